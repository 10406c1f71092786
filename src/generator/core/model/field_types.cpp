/*
** field_types.cpp: type letters and the names generated code uses for them.
*/
#include "generator/core/model/field_types.h"

#include <cstring>

#include "generator/core/output/gen_state.h"
#include "generator/core/output/services.h"

namespace {

// The letters that only the extended language uses. P3109_fIsZophxOnlyType searches this string,
// and namesOf and P3109_GetFieldStorageSize give each of these letters its own kind and size. 'P'
// and 'S' are not in it, so they need the extended handling only as big decimals.
constexpr char kZophxOnlyTypes[] = "H1UB2YEMZIF34";

/* The names of one kind of storage of the extended language. */
struct KindNames {
    // The runtime structure's name. C# also uses it as the class name, and with "_SIZE" appended
    // as the size constant (P3109_MemberSizeText).
    const char* kind;
    // The value member that generated code reads or writes, e.g. "iInt32" for a 4-byte integer.
    const char* member;
    const char* cast; /* C type of a direct assignment, "" none */
};

// The names returned for any letter or length without a kind. Callers detect it by comparing kind
// against kUnknown.kind with strcmp, so this kind text must differ from every real kind.
constexpr KindNames kUnknown{"X_FLD_UNKNOWN", "lValueNameUnknown", ""};

// Only the 1-byte integer has an unsigned kind; fUnsigned is ignored for other lengths. An
// unsigned 'I' of 4 still gives X_FLD_INT32, and a length of 3 gives kUnknown.
KindNames integerNames(int32_t lLength, bool fUnsigned)
{
    switch (lLength) {
    case 1:
        return fUnsigned ? KindNames{"X_FLD_UINT8", "uiInt8", "X_UINT8"} : KindNames{"X_FLD_INT8", "iInt8", "X_INT8"};
    case 2: return {"X_FLD_INT16", "iInt16", "X_INT16"};
    case 4: return {"X_FLD_INT32", "iInt32", "X_INT32"};
    case 8: return {"X_FLD_INT64", "iInt64", "X_INT64"};
    default: return kUnknown;
    }
}

// Maps a type letter to its names. 'F' of length 4 gets the 32-bit kind and every other length, 8
// or 0 alike, gets the 64-bit one. 'A', 'D' and 'L' fall to kUnknown even when a field reaches
// here through marker 'E'.
KindNames namesOf(char cType, int32_t lLength, bool fUnsigned, bool fNational)
{
    switch (cType) {
    case 'H':
    case '1': return {fNational ? "X_FLD_NCHAR" : "X_FLD_CHAR", "pvData", ""};
    case 'B':
    case '2': return {"X_FLD_BINARY", "pvData", ""};
    case '3': return {"X_FLD_CLOB", "vchFileName", ""};
    case '4': return {"X_FLD_BLOB", "vchFileName", ""};
    case 'E': return {"X_FLD_DATE", "vchDate", ""};
    case 'M': return {"X_FLD_TIME", "vchTime", ""};
    case 'Z': return {"X_FLD_DATETIME", "vchDateTime", ""};
    case 'F':
        return lLength == 4 ? KindNames{"X_FLD_FLT32", "dFloat32", "X_FLT32"}
                            : KindNames{"X_FLD_FLT64", "dFloat64", "X_FLT64"};
    case 'I': return integerNames(lLength, fUnsigned);
    case 'U': return {"X_FLD_SHORT_CHAR", "vchData", ""};
    case 'Y': return {"X_FLD_BOOL", "fBool", ""};
    case 'P': return {"X_FLD_PACKED", "fchData", ""};
    case 'S': return {"X_FLD_SIGNED", "fchData", ""};
    default: return kUnknown;
    }
}

// Names a field only when it needs the extended handling. A 'P' of 7 digits and 2 decimals that is
// not nullable and not marked 'E' gets kUnknown, even though namesOf has a packed kind.
KindNames fieldNames(const GEN_FIELD_INFO& f)
{
    if (!P3109_fNeedsZophxHandling(f))
        return kUnknown;
    return namesOf(f.cType, f.lLength, f.fUnsigned(), f.fNational());
}

struct SubtypeRow {
    char type;
    const char* subtype;
};

// Searched in order by P3109_pszComponentSubtypeName. It also covers 'A', 'D' and 'L'. 'C' and 'N'
// have no row and fall to X_SUBTYPE_COMPONENT_UNKNOWN.
constexpr SubtypeRow kComponentSubtypes[] = {
    {'H', "X_SUBTYPE_COMPONENT_CHAR"},    {'1', "X_SUBTYPE_COMPONENT_CHAR"},    {'B', "X_SUBTYPE_COMPONENT_BINARY"},
    {'2', "X_SUBTYPE_COMPONENT_BINARY"},  {'3', "X_SUBTYPE_COMPONENT_CLOB"},    {'4', "X_SUBTYPE_COMPONENT_BLOB"},
    {'E', "X_SUBTYPE_COMPONENT_DATE"},    {'M', "X_SUBTYPE_COMPONENT_TIME"},    {'Z', "X_SUBTYPE_COMPONENT_DATETIME"},
    {'F', "X_SUBTYPE_COMPONENT_FLOAT"},   {'I', "X_SUBTYPE_COMPONENT_INTEGER"}, {'U', "X_SUBTYPE_COMPONENT_SHORT_CHAR"},
    {'Y', "X_SUBTYPE_COMPONENT_BOOLEAN"}, {'P', "X_SUBTYPE_COMPONENT_PACKED"},  {'S', "X_SUBTYPE_COMPONENT_SIGNED"},
    {'A', "X_SUBTYPE_COMPONENT_ALPHA"},   {'D', "X_SUBTYPE_COMPONENT_DOUBLE"},  {'L', "X_SUBTYPE_COMPONENT_LONG"},
};

bool plainMarker(char cResolved)
{
    // These markers do not make a field a component: blank, NUL and 'L'.
    return cResolved == ' ' || cResolved == '\0' || cResolved == 'L';
}

}  // namespace

bool P3109_fIsZophxOnlyType(char cType)
{
    // strchr also finds the terminating NUL, so without the '\0' test a NUL letter would count as
    // extended-only.
    return cType != '\0' && std::strchr(kZophxOnlyTypes, cType) != nullptr;
}

bool P3109_fIsBigDecimal(char cType, int32_t lLength, int16_t sDecimals, bool fExtendedSize)
{
    // Big means 31 digits or more, or 10 decimals or more. A 'P' of 30 digits with 9 decimals is
    // not big; 31 digits is. The flag alone makes any 'P' or 'S' big.
    return (cType == 'P' || cType == 'S') && (lLength > 30 || sDecimals > 9 || fExtendedSize);
}

bool P3109_fIsExtendedField(const GEN_FIELD_INFO& field)
{
    return field.cResolved == 'E';
}

bool P3109_fIsSpecialVectorField(const GEN_FIELD_INFO& field)
{
    // Marker 'E' is tested before the subscript, so an indexed extended field still counts. An
    // indexed field of any other kind never does.
    if (P3109_fIsExtendedField(field))
        return true;
    if (field.fIndexed)
        return false;
    return field.fKind("SV") || field.fKind("NL") || field.fKind("AL") || (field.fKind("FL") && field.fMangled);
}

int P3109_fNeedsZophxHandling(const GEN_FIELD_INFO& field)
{
    // The nullable flag is passed as fExtendedSize, so any nullable 'P' or 'S' counts: a nullable
    // 'S' of 5 digits gives 1. The result is the bool expression as 0 or 1.
    return P3109_fIsBigDecimal(field.cType, field.lLength, field.sDecimals, field.fNullable()) ||
           P3109_fIsZophxOnlyType(field.cType) || field.cResolved == 'E';
}

bool P3109_fIsComponentField(const GEN_FIELD_INFO& field)
{
    // For example, a field marked 'E' is a component even without the component flag.
    return field.fComponent || !plainMarker(field.cResolved);
}

void P3109_GetFieldStorageSize(char cType, int32_t lLength, int16_t sDecimals, bool fNullable, bool, bool fNational,
                               uint32_t& ulSize)
{
    // Same threshold as P3109_fIsBigDecimal, with nullable as the flag. Big decimals add 11 bytes.
    const bool big = lLength >= 31 || sDecimals > 9 || fNullable;
    // A negative length is clamped to 0 before the unsigned conversion. 'P', 'S', 'U' and the
    // default case use this clamped value.
    const uint32_t length = lLength > 0 ? static_cast<uint32_t>(lLength) : 0;
    switch (cType) {
    // Two digits per byte plus one: 7 digits give 7/2+1 = 4 bytes, and 31 digits give 15+1+11 =
    // 27.
    case 'P': ulSize = length / 2 + 1 + (big ? 11 : 0); return;
    case 'S': ulSize = length + (big ? 11 : 0); return;
    case 'H':
    case '1': ulSize = fNational ? 20 : 16; return;
    case 'B':
    case '2': ulSize = 16; return;
    case '3':
    case '4': ulSize = 268; return;
    case 'E':
    case 'M': ulSize = 20; return;
    case 'F': ulSize = lLength == 4 ? 12 : 16; return;
    case 'I':
        // Lengths other than 1, 2, 4 and 8 leave ulSize as the caller set it.
        if (lLength == 1 || lLength == 2 || lLength == 4)
            ulSize = 12;
        else if (lLength == 8)
            ulSize = 16;
        return;
    case 'U': ulSize = length + 12; return;
    case 'Y': ulSize = 12; return;
    case 'Z': ulSize = 40; return;
    // Any other letter takes its clamped length as its byte count.
    default: ulSize = length; return;
    }
}

std::string P3109_MemberSizeText(const GEN_FIELD_INFO& field, std::string_view member, bool fCSharp)
{
    /* C# has no sizeof of a class: the run time's size of the field's kind,
       or for a decimal, whose C member holds its digits, the field's byte
       length (the structure's size and its digits) */
    if (P3109_fNeedsZophxHandling(field)) {
        // A C# decimal that needs the handling is sized by the name "BYTE_LEN_" followed by its
        // vectorName.
        if (fCSharp && (field.cType == 'P' || field.cType == 'S'))
            return "BYTE_LEN_" + field.vectorName;
        // For other extended fields, C# uses the kind's constant, e.g. "DqooDef.X_FLD_DATE_SIZE".
        // C uses sizeof of the member expression itself.
        return fCSharp ? "DqooDef." + std::string(fieldNames(field).kind) + "_SIZE"
                       : "sizeof( " + std::string(member) + " )";
    }
    if (field.cType == 'D')
        return fCSharp ? "DqooDef.X_DOUBLE_SIZE" : "sizeof(X_DOUBLE)";
    if (field.cType == 'L')
        return fCSharp ? "DqooDef.X_LONG_SIZE" : "sizeof(X_LONG)";
    // For a plain field, its byte length as a literal: usByteLength 10 gives "10".
    return std::to_string(field.usByteLength);
}

std::string P3109_MemberClearLine(const GEN_FIELD_INFO& field, std::string_view member, bool fCSharp,
                                  std::string_view descriptor)
{
    /* C# clears the member's object in place through the list field's
       descriptor, which holds it, as the vector's fields are cleared: the
       run time clears the structure and makes its digits anew */
    if (fCSharp) {
        const std::string d(descriptor);
        // For descriptor "X_Fld_L1[3]" this gives "X_DEFS.X_MEMSET( ref X_Fld_L1[3].pField, 0,
        // X_Fld_L1[3].sByteLen );". The member text is not used.
        return "X_DEFS.X_MEMSET( ref " + d + ".pField, 0, " + d + ".sByteLen );";
    }
    // For a 'D' member "r.x" this gives "memset( &(r.x), 0, sizeof(X_DOUBLE) );".
    return "memset( &(" + std::string(member) + "), 0, " + P3109_MemberSizeText(field, member, false) + " );";
}

std::string P3109_MemberAddressText(const GEN_FIELD_INFO& field, std::string_view member)
{
    // 'L' member "r.x" gives "(X_PDICTIONARY_FIELD) &(r.x)". A 5-byte 'A' gives "&(r.x[0])", and a
    // 1-byte one gives "&(r.x)".
    const bool cast = field.cType == 'L' || field.cType == 'D' || P3109_fNeedsZophxHandling(field);
    const bool whole = cast || field.usByteLength == 1;
    return std::string(cast ? "(X_PDICTIONARY_FIELD) &(" : "&(") + std::string(member) + (whole ? ")" : "[0])");
}

const char* P3109_pszDictionaryTypeName(char cType, bool fCSharp)
{
    switch (cType) {
    case 'A': return fCSharp ? "string" : "ALPHA";
    case 'D': return fCSharp ? "double" : "DOUBLE";
    case 'L': return fCSharp ? "int" : "LONG";
    case 'P': return fCSharp ? "byte" : "PACKED";
    // Every letter other than 'A', 'D', 'L' and 'P' falls here, including 'S' and the extended
    // letters.
    default: return fCSharp ? "byte" : "SIGNED";
    }
}

const char* P3109_pszFieldKindName(const GEN_FIELD_INFO& field)
{
    // This accessor and the next two go through fieldNames, so a field without extended handling
    // gets the kUnknown texts; its cast is "".
    return fieldNames(field).kind;
}

const char* P3109_pszValueMemberName(const GEN_FIELD_INFO& field)
{
    return fieldNames(field).member;
}

const char* P3109_pszDirectCastType(const GEN_FIELD_INFO& field)
{
    return fieldNames(field).cast;
}

std::string P3109_MakeDeclarationByType(char cType, std::string_view prefix, std::string_view name, int32_t lLength,
                                        bool fUnsigned, bool fNational)
{
    // Letters outside kZophxOnlyTypes give an empty declaration, even 'P' and 'S', which namesOf
    // knows.
    if (!P3109_fIsZophxOnlyType(cType))
        return {};
    const std::string variable = std::string(prefix) + std::string(name);
    // Short character is declared as a byte array: lLength 20, prefix "c" and name "NAME" give
    // "X_DICTIONARY_ALPHA cNAME[ sizeof( X_FLD_SHORT_CHAR ) + 20 ]".
    if (cType == 'U')
        return "X_DICTIONARY_ALPHA " + variable + "[ sizeof( X_FLD_SHORT_CHAR ) + " + std::to_string(lLength) + " ]";
    const KindNames n = namesOf(cType, lLength, fUnsigned, fNational);
    // An unknown size, such as 'I' of 3 bytes, gives an empty declaration instead of
    // X_FLD_UNKNOWN.
    if (std::strcmp(n.kind, kUnknown.kind) == 0)
        return {};
    return std::string(n.kind) + " " + variable;
}

std::string P3109_MakeCSharpDeclarationByType(char cType, std::string_view prefix, std::string_view name,
                                              int32_t lLength, bool fUnsigned, bool fNational)
{
    if (!P3109_fIsZophxOnlyType(cType))
        return {};
    const KindNames n = namesOf(cType, lLength, fUnsigned, fNational);
    if (std::strcmp(n.kind, kUnknown.kind) == 0)
        return {};
    return "public " + std::string(n.kind) + " " + std::string(prefix) + std::string(name) + " = new " + n.kind + "()";
}

std::string P3109_FieldStructureName(const GEN_FIELD_INFO& field)
{
    const KindNames n = fieldNames(field);
    // Empty instead of "X_FLD_UNKNOWN", so callers can test for a field held as bytes by
    // emptiness.
    return std::strcmp(n.kind, kUnknown.kind) == 0 ? std::string() : std::string(n.kind);
}

std::string P3109_MakeCSharpDecimalDeclaration(const GEN_FIELD_INFO& field, std::string_view prefix)
{
    // Unlike the letter-based builders, this one takes its name from the field's localName.
    if ((field.cType != 'P' && field.cType != 'S') || !P3109_fNeedsZophxHandling(field))
        return {};
    const std::string kind = fieldNames(field).kind;
    return "public " + kind + " " + std::string(prefix) + field.localName + " = new " + kind + "()";
}

std::string P3109_MakeFieldDeclaration(const GEN_FIELD_INFO& field, bool fPrefix)
{
    // Non-extended letters give an empty string.
    return P3109_MakeDeclarationByType(field.cType, fPrefix ? "c" : "", field.localName, field.lLength,
                                       field.fUnsigned(), field.fNational());
}

const char* P3109_pszComponentSubtypeName(char cUsage, const GEN_FIELD_INFO* pField, bool fForce)
{
    // Marker 'E' wins over everything, fForce included.
    if (pField && pField->cResolved == 'E')
        return "X_SUBTYPE_COMPONENT_EVALUATION";
    // A null field takes this path unless forced. A forced null field finds no row and gets
    // X_SUBTYPE_COMPONENT_UNKNOWN.
    if (!fForce && (!pField || !P3109_fIsComponentField(*pField)))
        return P3109_pszFieldSubtypeName(cUsage);
    for (const SubtypeRow& row : kComponentSubtypes)
        if (pField && row.type == pField->cType)
            return row.subtype;
    return "X_SUBTYPE_COMPONENT_UNKNOWN";
}

const char* P3109_pszComponentTypeName(const GEN_FIELD_INFO& field, bool fForce)
{
    // A forced or component field gets the generic component type; any other field gets its
    // letter's constant.
    if (fForce || P3109_fIsComponentField(field))
        return "X_TYPE_COMPONENT";
    return P3109_pszFieldTypeConstName(field.cType);
}

std::string P3109_pszFieldTypeName(const GEN_FIELD_INFO* pField)
{
    // A null or plain field gets the literal "0".
    if (!pField || (!P3109_fNeedsZophxHandling(*pField) && pField->cResolved != 'E'))
        return "0";
    // For C#, the base name and each flag are qualified. A nullable, unsigned field in C gives
    // "LL2FIELD | LL2NULLABLE | LL2UNSINT", and flags always appear in this order.
    const std::string prefix = P3109_State().cTarget == GEN_TARGET_CSHARP ? "DqooDef." : "";
    std::string name = prefix + "LL2FIELD";
    auto add = [&](bool condition, const char* flag) {
        if (condition)
            name += " | " + prefix + flag;
    };
    add(pField->fNullable(), "LL2NULLABLE");
    // Fixed character is decided by the declared letter, not by cType.
    add(pField->cDeclaredType == 'H', "LL2FIXEDCHAR");
    add(pField->fUnsigned(), "LL2UNSINT");
    add(pField->lSutc != 0, "LL2SUTCDT");
    add(pField->lDutc != 0, "LL2DUTCDT");
    return name;
}

std::string GEN_FIELD_INFO::DisplayName() const
{
    // An "FL" entry with a non-blank field name shows that name. Any other entry shows its operand
    // text, or, when that is blank, its operand name.
    std::string name = P3109_TrimRight(fieldName);
    if (!name.empty() && fKind("FL"))
        return name;
    name = P3109_TrimRight(operandText);
    return name.empty() ? P3109_TrimRight(operandName) : name;
}
