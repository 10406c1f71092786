/*
** expr_special_values.cpp: the special-value stores of direct code (a
** field set to *NULL, SQL null, its high or low value, or "not available")
** and the move between two fields of identical layout.
*/
#include "generator/expressions/expr_direct_code.h"
#include "generator/expressions/expr_opcode_traits.h"
#include "generator/expressions/expr_operand_info.h"
#include "generator/expressions/expr_routines.h"

namespace {

/* How a typed target is addressed: its structure, and whether that name is
** already a pointer type (the alphanumeric data pointer). */
struct TargetType {
    // Name of the structure type the emitted cast uses; nullptr marks a layout with no typed
    // target, which valueStore answers with an "Instruction" line.
    const char* structure;
    // True when the structure name already denotes a pointer type, so the cast must not add a "*"
    // to it.
    bool pointerType;
};

// Packed and Signed fall to the default here, but valueStore sends them to decimalStore before it
// calls this. For a Lob the type letter chooses the structure: '3' gives the CLOB one, any other
// letter the BLOB one.
TargetType targetType(ExprLayout layout, char typeLetter)
{
    switch (layout) {
    case ExprLayout::IntU8: return {"X_FLD_UINT8", false};
    case ExprLayout::Int8: return {"X_FLD_INT8", false};
    case ExprLayout::Int16: return {"X_FLD_INT16", false};
    case ExprLayout::Int32: return {"X_FLD_INT32", false};
    case ExprLayout::Int64: return {"X_FLD_INT64", false};
    case ExprLayout::Float32: return {"X_FLD_FLT32", false};
    case ExprLayout::Float64: return {"X_FLD_FLT64", false};
    case ExprLayout::Boolean: return {"X_FLD_BOOL", false};
    case ExprLayout::Date: return {"X_FLD_DATE", false};
    case ExprLayout::Time: return {"X_FLD_TIME", false};
    case ExprLayout::DateTime: return {"X_FLD_DATETIME", false};
    case ExprLayout::Alpha: return {"X_PDICTIONARY_FIELD", true};
    case ExprLayout::String: return {"X_FLD_CHAR", false};
    case ExprLayout::Binary: return {"X_FLD_BINARY", false};
    case ExprLayout::Lob: return {typeLetter == '3' ? "X_FLD_CLOB" : "X_FLD_BLOB", false};
    case ExprLayout::ShortChar: return {"X_FLD_SHORT_CHAR", false};
    default: return {nullptr, false};
    }
}

// Decides only whether valueStore emits X_Vec_Set_Index for an indexed field; Boolean, Packed and
// Signed count as numeric here, while dates, times and the character layouts do not.
bool isNumericLayout(ExprLayout l)
{
    return l == ExprLayout::IntU8 || l == ExprLayout::Int8 || l == ExprLayout::Int16 || l == ExprLayout::Int32 ||
           l == ExprLayout::Int64 || l == ExprLayout::Float32 || l == ExprLayout::Float64 || l == ExprLayout::Boolean ||
           l == ExprLayout::Packed || l == ExprLayout::Signed;
}

/* C#: the value of an alphanumeric field, through the fills and copies of
** the run time on the field's element of the vector T. */
void csAlphaValue(ExprCode& c, ExprValue value, const std::string& T, int32_t N)
{
    // High and low values fill all N bytes of the element with the run time's high or low fill
    // byte, and nothing else is written.
    if (value == ExprValue::HiVal || value == ExprValue::LoVal) {
        c.Line(EXPR_FormatInto(c.formatted, "X_DEFS.X_MEMSET( %s, %s, %d );", T.c_str(),
                           value == ExprValue::HiVal ? "X_DEFS.HIVAL" : "X_DEFS.X_CLEAR_ALPHA_LOVAL", N));
        return;
    }
    // For the not-available value a field of up to 2 bytes or over 7 is first blanked; one of 3 to
    // 7 bytes needs no fill, since the copy below covers all of it. Example: N = 10 fills 10
    // blanks and overwrites the first 7 with "N/AVAIL"; N = 5 copies only "N/AVA"; N = 2 stays
    // blank.
    if (N <= 2 || N > 7)
        c.Line(EXPR_FormatInto(c.formatted, "X_DEFS.X_MEMSET( %s, X_DEFS.X_CLEAR_ALPHA, %d );", T.c_str(), N));
    if (N > 2)
        c.Line(EXPR_FormatInto(c.formatted, "DqooDef.X_MEMCPY( %s, \"N/AVAIL\", %d );", T.c_str(), N > 7 ? 7 : N));
}

/* The highest date a date or timestamp holds. */
constexpr const char* kHighestDate = "9999-12-31";

/* The value lines of a typed target; T the target text, N its length. */
void typedValue(ExprCode& c, ExprLayout layout, ExprValue value, const std::string& T, int32_t N)
{
    // When neither flag is set the value is "not available"; the integer, float and boolean cases
    // below emit nothing for it.
    const bool hi = value == ExprValue::HiVal, lo = value == ExprValue::LoVal;
    // C# reaches a field structure's members with "." and C reaches them through a pointer with
    // "->"; the date, lob, short char and alpha C texts below write "->" themselves.
    const char* m = c.cs() ? "." : "->";
    // Emits "T<access>member = v;" as one statement.
    auto member = [&](const char* name, const char* v) { c.Put({T, m, name, " = ", v, ";"}); };
    switch (layout) {
    // The unsigned byte's low value is the literal 0 rather than a named constant.
    case ExprLayout::IntU8:
        if (hi)
            member("uiInt8", "X_UINT8_HIVAL");
        if (lo)
            member("uiInt8", "0");
        return;
    case ExprLayout::Int8:
        if (hi)
            member("iInt8", "X_INT8_HIVAL");
        if (lo)
            member("iInt8", "X_INT8_LOVAL");
        return;
    case ExprLayout::Int16:
        if (hi)
            member("iInt16", "X_INT16_HIVAL");
        if (lo)
            member("iInt16", "X_INT16_LOVAL");
        return;
    case ExprLayout::Int32:
        if (hi)
            member("iInt32", "X_INT32_HIVAL");
        if (lo)
            member("iInt32", "X_INT32_LOVAL");
        return;
    case ExprLayout::Int64:
        if (hi)
            member("iInt64", "X_INT64_HIVAL");
        if (lo)
            member("iInt64", "X_INT64_LOVAL");
        return;
    /* a float's highest and lowest values are the type's largest
       magnitude, positive and negative */
    case ExprLayout::Float32:
        // In C the float limits are written as literals; C#'s MinValue is the most negative finite
        // value, matching the negated literal of the C text.
        if (hi)
            member("dFloat32", c.cs() ? "float.MaxValue" : "3.402823466e+38F");
        if (lo)
            member("dFloat32", c.cs() ? "float.MinValue" : "-3.402823466e+38F");
        return;
    case ExprLayout::Float64:
        if (hi)
            member("dFloat64", c.cs() ? "double.MaxValue" : "1.7976931348623157e+308");
        if (lo)
            member("dFloat64", c.cs() ? "double.MinValue" : "-1.7976931348623157e+308");
        return;
    case ExprLayout::Boolean:
        if (hi)
            member("fBool", "TRUE");
        if (lo)
            member("fBool", "FALSE");
        return;
    /* the highest date is the last day of the year 9999, the lowest the
       default date */
    case ExprLayout::Date:
        // Each Put here is given two texts: the first is the C statement, the second the C# one,
        // which passes the member by ref to the run time's byte copy.
        if (hi)
            c.Put({"X_CPYBYTES( ", T, "->vchDate, \"", kHighestDate, "\", X_MAX_SIZE_DATE_LEN );"},
                  {"DqooDef.X_CPYBYTES_STR( ref ", T, ".vchDate, \"", kHighestDate,
                   "\", DqooDef.X_MAX_SIZE_DATE_LEN );"});
        if (lo)
            c.Put({"X_CPYBYTES( ", T, "->vchDate, X_DEFAULT_DATE, X_MAX_SIZE_DATE_LEN );"},
                  {"DqooDef.X_CPYBYTES_STR( ref ", T,
                   ".vchDate, DqooDef.X_DEFAULT_DATE, DqooDef.X_MAX_SIZE_DATE_LEN );"});
        return;
    case ExprLayout::Time:
        // Unlike the date case, the C text uses the access string m, so its member access follows
        // the target language.
        if (hi)
            c.Put({"X_CPYBYTES( ", T, m, "vchTime, \"23:59:59\", X_MAX_SIZE_TIME_LEN );"},
                  {"DqooDef.X_CPYBYTES_STR( ref ", T, ".vchTime, \"23:59:59\", DqooDef.X_MAX_SIZE_TIME_LEN );"});
        if (lo)
            c.Put({"X_CPYBYTES( ", T, m, "vchTime, X_DEFAULT_TIME, X_MAX_SIZE_TIME_LEN );"},
                  {"DqooDef.X_CPYBYTES_STR( ref ", T,
                   ".vchTime, DqooDef.X_DEFAULT_TIME, DqooDef.X_MAX_SIZE_TIME_LEN );"});
        return;
    case ExprLayout::DateTime:
        // The C text relies on adjacent string literals joining at compile time into "9999-12-31
        // 23:59:59.999999999"; the C# text joins the same pieces with "+".
        if (hi)
            c.Put({"X_CPYBYTES( ", T, "->vchDateTime, \"", kHighestDate,
                   "\" \" \" \"23:59:59\" \".999999999\", X_MAX_SIZE_DATETIME_LEN );"},
                  {"DqooDef.X_CPYBYTES_STR( ref ", T, ".vchDateTime, \"", kHighestDate,
                   "\" + \" \" + \"23:59:59\" + \".999999999\", DqooDef.X_MAX_SIZE_DATETIME_LEN );"});
        // The low timestamp joins the default date and time with a space and nine zero fraction
        // digits, so in C both X_DEFAULT_DATE and X_DEFAULT_TIME must expand to string literals
        // for the join to compile.
        if (lo)
            c.Put({"X_CPYBYTES( ", T,
                   "->vchDateTime, X_DEFAULT_DATE \" \" X_DEFAULT_TIME \".000000000\", X_MAX_SIZE_DATETIME_LEN );"},
                  {"DqooDef.X_CPYBYTES_STR( ref ", T,
                   ".vchDateTime, DqooDef.X_DEFAULT_DATE + \" \" + DqooDef.X_DEFAULT_TIME + "
                   "\".000000000\", DqooDef.X_MAX_SIZE_DATETIME_LEN );"});
        return;
    case ExprLayout::String:
    case ExprLayout::Binary: {
        const bool binary = layout == ExprLayout::Binary;
        // High and low repeat one byte N times; the doubled backslash leaves the escape "\xFF" or
        // "\x01" in the emitted text rather than a raw byte in this source.
        if (hi || lo) {
            c.Line(EXPR_FormatInto(c.formatted, "X_VAR_VarChar_Repeat( pX_Ids, pX_Pro, pX_Fun, \"%s\", %d, %s );",
                               hi ? "\\xFF" : "\\x01", N, T.c_str()));
        } else if (N >= 3) {
            // For N of 3 or more the whole 7-byte "N/AVAIL" is set, whatever N is.
            c.Line(EXPR_FormatInto(c.formatted, binary ? "X_VAR_VarBinary_SetFromPointer( pX_Ids, pX_Pro, pX_Fun, \"N/AVAIL\", 7, %s );"
                                      : "X_VAR_VarChar_SetFromChar( pX_Ids, pX_Pro, pX_Fun, \"N/AVAIL\", 7, %s );",
                               T.c_str()));
        } else {
            // A field under 3 bytes gets no text for the not-available value: its value is
            // released.
            c.Line(EXPR_FormatInto(c.formatted, binary ? "X_VAR_VarBinary_Release( pX_Ids, pX_Pro, pX_Fun, %s );"
                                      : "X_VAR_VarChar_Release( pX_Ids, pX_Pro, pX_Fun, %s );",
                               T.c_str()));
        }
        return;
    }
    /* the value is the file name's: the structure's version and state
       before it stay as they are */
    case ExprLayout::Lob:
        // High and low fill X_MAX_SIZE_LOB_FILE_NAME bytes of the name and put a terminator right
        // after them, so the name buffer holds one byte more than that size.
        if (hi || lo) {
            c.Put({"memset( ", T, "->vchFileName", (hi ? ", HIVAL, " : ", X_CLEAR_ALPHA_LOVAL, "),
                   "X_MAX_SIZE_LOB_FILE_NAME );"});
            c.Put({T, "->vchFileName[ X_MAX_SIZE_LOB_FILE_NAME ] = 0;"});
        } else {
            // Not available first sets the whole buffer, terminator byte included, to LOVAL, so
            // every byte after the 7 copied ones stays LOVAL.
            c.Put({"memset( ", T, "->vchFileName, LOVAL, ( X_MAX_SIZE_LOB_FILE_NAME + 1 ) );"});
            c.Put({"X_CPYBYTES( ", T, "->vchFileName, \"N/AVAIL\", 7 );"});
        }
        return;
    case ExprLayout::Alpha:
        // C# alpha stores go through csAlphaValue and return here, so every branch below in this
        // case produces C text.
        if (c.cs()) {
            csAlphaValue(c, value, T, N);
            return;
        }
        // A one-byte field takes a single byte store for each of the three values.
        if (N < 2) {
            c.Put({T, (hi ? "[0] = HIVAL;" : lo ? "[0] = X_CLEAR_ALPHA_LOVAL;" : "[0] = X_CLEAR_ALPHA;")});
        } else if (hi) {
            c.Line(EXPR_FormatInto(c.formatted, "memset( %s, HIVAL, %d );", T.c_str(), N),
                   EXPR_Format("X_DEFS.X_MEMSET( ref %s, X_DEFS.HIVAL, %d );", T.c_str(), N));
        } else if (lo) {
            c.Line(EXPR_FormatInto(c.formatted, "memset( %s, X_CLEAR_ALPHA_LOVAL, %d );", T.c_str(), N),
                   EXPR_Format("X_DEFS.X_MEMSET( ref %s, X_DEFS.X_CLEAR_ALPHA_LOVAL, %d );", T.c_str(), N));
        } else if (N == 2) {
            // Not available in a two-byte field is two blanks, as in the C# form.
            c.Put({T, "[0] = X_CLEAR_ALPHA;"});
            c.Put({T, "[1] = X_CLEAR_ALPHA;"});
        } else if (N <= 7) {
            // For 3 to 7 bytes the text is cut to the field's length: N = 4 copies "N/AV".
            c.Line(EXPR_FormatInto(c.formatted, "memcpy( %s, \"N/AVAIL\", %d );", T.c_str(), N),
                   EXPR_Format("X_DEFS.X_CPYBYTES( ref %s, \"N/AVAIL\", %d );", T.c_str(), N));
        } else {
            // Over 7 bytes the whole field is blanked first, then the 7 characters are copied into
            // its start.
            c.Line(EXPR_FormatInto(c.formatted, "memset( %s, X_CLEAR_ALPHA, %d );", T.c_str(), N),
                   EXPR_Format("X_DEFS.X_MEMSET( ref %s, X_DEFS.X_CLEAR_ALPHA, %d );", T.c_str(), N));
            c.Line(EXPR_FormatInto(c.formatted, "memcpy( %s, \"N/AVAIL\", 7 );", T.c_str()),
                   EXPR_Format("X_DEFS.X_COPYBYTES( ref %s, \"N/AVAIL\", 7 );", T.c_str()));
        }
        return;
    case ExprLayout::ShortChar:
        // High and low set the length to the full N, fill N data bytes and terminate at index N,
        // so vchData holds at least N + 1 bytes.
        if (hi || lo) {
            c.Line(EXPR_FormatInto(c.formatted, "%s->sLength = %d;", T.c_str(), N));
            c.Line(EXPR_FormatInto(c.formatted, "memset( %s->vchData, %s, %d );", T.c_str(),
                               hi ? "X_CLEAR_ALPHA_HIVAL" : "X_CLEAR_ALPHA_LOVAL", N));
            c.Line(EXPR_FormatInto(c.formatted, "%s->vchData[%d] = END_OF_STRING;", T.c_str(), N));
        } else if (N < 3) {
            // Under 3 bytes the not-available value is the empty string, with length 0.
            c.Put({T, "->sLength = 0;"});
            c.Put({T, "->vchData[0] = END_OF_STRING;"});
        } else if (N <= 6) {
            // 3 to 6 bytes take the first N characters with length N: N = 5 gives "N/AVA" with
            // sLength 5, then the terminator.
            c.Line(EXPR_FormatInto(c.formatted, "%s->sLength = %d;", T.c_str(), N));
            c.Line(EXPR_FormatInto(c.formatted, "memcpy( %s->vchData, \"N/AVAIL\", %d );", T.c_str(), N));
            c.Line(EXPR_FormatInto(c.formatted, "%s->vchData[%d] = END_OF_STRING;", T.c_str(), N));
        } else {
            // 7 bytes or more hold the whole text with length 7; strcpy writes the terminator.
            c.Put({T, "->sLength = 7;"});
            c.Put({"strcpy( ", T, "->vchData, \"N/AVAIL\" );"});
        }
        return;
    default: return;
    }
}

/* The nines of a packed or signed field at its high or low value, through
** the data pointer pField. */
void packedNines(ExprCode& c, bool packed, bool hi, int32_t N)
{
    // Packed decimal holds two digits per byte, with the sign in the last byte's low nibble, so N
    // digits need B = N / 2 + 1 bytes.
    if (packed) {
        const int32_t B = N / 2 + 1;
        // The sign text carries the statement's ";", so it ends every store it is appended to.
        const std::string sign = hi ? "'\\x90' | X_PACKED_POSITIVE;" : "'\\x90' | X_PACKED_NEGATIVE;";
        // B is 1 for N of 0 or 1: a single byte holding one nine and the sign.
        if (B == 1) {
            c.Put({"pField[0] = ", sign});
            return;
        }
        if (B == 2) {
            // An even digit count leaves the first byte's high nibble unused, so it is 0: N = 2
            // writes 0x09 then 0x9 with the sign, N = 3 writes 0x99 then 0x9 with the sign.
            c.Line(N % 2 == 0 ? "pField[0] = '\\x09';" : "pField[0] = '\\x99';");
            c.Put({"pField[1] = ", sign});
            return;
        }
        // Example N = 6, B = 4: byte 0 is 0x09, the 2 bytes after it 0x99, byte 3 the sign byte,
        // six nines in all. Example N = 5, B = 3: bytes 0 and 1 are 0x99, byte 2 the sign byte.
        if (N % 2 == 0) {
            c.Line("pField[0] = '\\x09';");
            c.Line(EXPR_FormatInto(c.formatted, "memset( ( pField + 1 ), '\\x99', %d );", B - 2));
        } else {
            c.Line(EXPR_FormatInto(c.formatted, "memset( pField, '\\x99', %d );", B - 1));
        }
        c.Line(EXPR_FormatInto(c.formatted, "pField[%d] = %s", B - 1, sign.c_str()));
        return;
    }
    // The zoned high value is the character '9' in every one of the N bytes, with no negative
    // mark.
    if (hi) {
        if (N == 1)
            c.Line("pField[0] = '9';");
        else
            c.Line(EXPR_FormatInto(c.formatted, "memset( pField, '9', %d );", N),
                   EXPR_Format("X_DEFS.MEMSET( ref pField, '9', %d );", N));
        return;
    }
    // The low value is negative: the last byte keeps the digit 9 in its low nibble combined with
    // X_SIGNED_NEGATIVE, and every earlier byte is '9'.
    if (N == 1) {
        c.Line("pField[0] = '\\x09' | X_SIGNED_NEGATIVE;");
    } else if (N == 2) {
        c.Line("pField[0] = '9';");
        c.Line("pField[1] = '\\x09' | X_SIGNED_NEGATIVE;");
    } else {
        c.Line(EXPR_FormatInto(c.formatted, "memset( pField, '9', %d );", N - 1));
        c.Line(EXPR_FormatInto(c.formatted, "pField[%d] = '\\x09' | X_SIGNED_NEGATIVE;", N - 1));
    }
}

/* C#: the nines through the run time's fill and byte store on the storage
** object pField (a packed field structure's digits, or the field's bytes). */
void csPackedNines(ExprCode& c, bool packed, bool hi, int32_t N)
{
    // Fills length bytes at the start of pField through the run time's memset.
    auto fill = [&](const char* value, int32_t length) {
        c.Line(EXPR_FormatInto(c.formatted, "X_DEFS.X_MEMSET( ref pField, %s, %d );", value, length));
    };
    // Stores one byte at offset at of pField.
    auto set = [&](int32_t at, const std::string& value) {
        c.Line(EXPR_FormatInto(c.formatted, "X_DEFS.X_SETBYTE( pField, %d, %s );", at, value.c_str()));
    };
    // Builds the same bytes as packedNines in another order: the fill covers bytes 0 to B - 2,
    // then an even N overwrites byte 0 with 0x09, which must come after the fill to survive.
    // Example N = 4, B = 3: two bytes of 0x99, byte 0 becomes 0x09, byte 2 takes the sign.
    if (packed) {
        const int32_t B = N / 2 + 1;
        if (B > 1)
            fill("0x99", B - 1);
        if (B > 1 && N % 2 == 0)
            set(0, "0x09");
        set(B - 1, hi ? "(byte)( 0x90 | X_DEFS.X_PACKED_POSITIVE )" : "(byte)( 0x90 | X_DEFS.X_PACKED_NEGATIVE )");
        return;
    }
    if (hi) {
        fill("'9'", N);
        return;
    }
    // For N = 1 there is no fill; only the sign byte is set.
    if (N > 1)
        fill("'9'", N - 1);
    set(N - 1, "(byte)( 0x09 | X_DEFS.X_SIGNED_NEGATIVE )");
}

// C# store of a packed or signed field's high or low value: it binds pField, writes the nines,
// then updates the SQL null state, the vector index and the dispatch as the field's description
// asks.
void csDecimalStore(ExprCode& c, const ExprOpTraits& t, const ExprFieldView& f)
{
    const bool packed = t.layout == ExprLayout::Packed;
    const char* structure = packed ? "X_FLD_PACKED" : "X_FLD_SIGNED";
    // A vector field's storage is reached through the run time's index application; any other
    // field is read as table[index].pField.
    const std::string storage =
        f.vector() ? "X_RUN_DLL.X_Vec_Apply_Index( pX_Ids, pX_Pro, pX_Fun, " + f.table() + ", " + f.index() + " )"
                   : f.table() + "[" + f.index() + "].pField";
    // The emitted block keeps pField and pFldDecimal local, so several stores in one routine do
    // not declare them twice.
    c.Open();
    // In the VECTOR2 form the storage is the field structure and the digits are its fchData;
    // otherwise the storage is the digits themselves.
    if (t.vector2) {
        c.Line(EXPR_FormatInto(c.formatted, "%s pFldDecimal = ((%s)( %s ));", structure, structure, storage.c_str()));
        c.Line("object pField = pFldDecimal.fchData;");
    } else {
        c.Put({"object pField = ", storage, ";"});
    }
    csPackedNines(c, packed, t.value == ExprValue::HiVal, f.d.length);
    // Only the VECTOR2 form binds the structure holding bFieldState, so the SQL null flag is
    // cleared only there.
    if (f.d.sqlNull && t.vector2)
        c.Line("pFldDecimal.bFieldState &= ~((int)XFIELDSTATE.FsIsSqlNull);");
    if (f.d.indexed)
        c.Put({"X_Vec_Set_Index( pX_Ids, pX_Pro, pX_Fun, ", f.table(), ", ", f.index(), " );"});
    if (f.d.dispatch)
        c.Put({"X_VAR_DLL.X_VAR_SetFldDataUsingDispatchOperation( pX_Ids, pX_Pro, pX_Fun, ", f.table(), ", ", f.index(),
               " );"});
    c.Close();
}

// C store of a packed or signed high or low value; the steps are those of the C# form, with each
// declaration written over two emitted lines.
void decimalStore(ExprCode& c, const ExprOpTraits& t, const ExprFieldView& f)
{
    if (c.cs()) {
        csDecimalStore(c, t, f);
        return;
    }
    const bool packed = t.layout == ExprLayout::Packed;
    const char* structure = packed ? "X_FLD_PACKED" : "X_FLD_SIGNED";
    const char* pointer = packed ? "pFldPacked" : "pFldSigned";
    const std::string applied = "X_Vec_Apply_Index( pX_Ids, pX_Pro, pX_Fun, " + f.table() + ", " + f.index() + " )";
    const std::string plain = f.table() + "[" + f.index() + "].pField";
    c.Open();
    // Emits "X_PDICTIONARY_FIELD" and "   pField = ...;" as two lines that together form one
    // declaration.
    if (!t.vector2) {
        c.Line("X_PDICTIONARY_FIELD");
        c.Line(f.vector() ? "   pField = ((X_PDICTIONARY_FIELD)( " + applied + " ));" : "   pField = " + plain + ";");
    } else {
        // The VECTOR2 form declares the structure pointer first, then points pField at its first
        // digit byte, so packedNines writes into fchData.
        c.Line(structure);
        c.Line(EXPR_FormatInto(c.formatted, "   *%s = ((%s*)( %s ));", pointer, structure, (f.vector() ? applied : plain).c_str()));
        c.Line("X_PDICTIONARY_FIELD");
        c.Line(EXPR_FormatInto(c.formatted, "   pField = ((X_PDICTIONARY_FIELD)( &( %s->fchData[0] ) ));", pointer));
    }
    packedNines(c, packed, t.value == ExprValue::HiVal, f.d.length);
    /* only the VECTOR2 form has the field structure that holds the state */
    if (f.d.sqlNull && t.vector2)
        c.Line(EXPR_FormatInto(c.formatted, "%s->bFieldState = ((XFIELDSTATE)( %s->bFieldState & (~FsIsSqlNull) ));", pointer, pointer));
    if (f.d.indexed)
        c.Put({"X_Vec_Set_Index( pX_Ids, pX_Pro, pX_Fun, ", f.table(), ", ", f.index(), " );"});
    if (f.d.dispatch)
        c.Put({"X_VAR_SetFldDataUsingDispatchOperation( pX_Ids, pX_Pro, pX_Fun, ", f.table(), ", ", f.index(), " );"});
    c.Close();
}

// Stores a high, low or not-available value in a non-decimal field: picks the target text T,
// writes the value through typedValue, then clears the SQL null state, sets the vector index and
// dispatches as the field needs.
void valueStore(ExprCode& c, const EXPR_STATEMENT& s, const ExprOpTraits& t, const ExprFieldView& f)
{
    if (t.layout == ExprLayout::Packed || t.layout == ExprLayout::Signed) {
        decimalStore(c, t, f);
        return;
    }
    const TargetType type = targetType(t.layout, f.d.typeLetter);
    if (type.structure == nullptr) {
        c.Line("Instruction");
        return;
    }
    // The cast below is built with "%%s", so its first format leaves a "%s" that the second format
    // fills: Int32 in C becomes ((X_FLD_INT32*)( %s )).
    const std::string applied = "X_Vec_Apply_Index( pX_Ids, pX_Pro, pX_Fun, " + f.table() + ", " + f.index() + " )";
    const std::string plain = f.table() + "[" + f.index() + "].pField";
    /* A cast to a structure type does not compile: every cast is to a
    ** pointer (the alphanumeric data pointer type is one already). */
    const std::string cast = type.pointerType || c.cs() ? EXPR_Format("((%s)( %%s ))", type.structure)
                                                        : EXPR_Format("((%s*)( %%s ))", type.structure);
    std::string T;
    // C# alpha stores address the field's element rather than its pField, because csAlphaValue
    // hands that element to the run time's fills and copies.
    if (c.cs() && t.layout == ExprLayout::Alpha) {
        /* the run time's fills and copies take the field's element of the vector */
        if (f.vector()) {
            c.Open();
            c.Put(
                {"X_FLD pField = X_RUN_DLL.X_GET_INDEX( pX_Ids, pX_Pro, pX_Fun, ", f.table(), ", ", f.index(), " );"});
            T = "pField";
        } else {
            T = f.table() + "[" + f.index() + "]";
        }
    } else if (f.vector() && c.cs()) {
        // Every vector branch opens a block for its pField declaration; the Close at the end
        // repeats the same f.vector() test, so blocks stay balanced.
        c.Open();
        c.Put({std::string(type.structure), " pField = ", EXPR_Format(cast.c_str(), ("X_RUN_DLL." + applied).c_str()),
               ";"});
        T = "pField";
    } else if (f.vector()) {
        // The C declaration is split over two lines; an alphanumeric target is already a pointer
        // type, so its name gets no "*".
        c.Open();
        c.Line(type.structure);
        c.Put({std::string(type.pointerType ? "      pField = " : "      *pField = "),
               EXPR_Format(cast.c_str(), applied.c_str()), ";"});
        T = "pField";
    } else {
        // A non-vector field needs no declaration: T is the cast expression itself, e.g.
        // ((X_FLD_INT32*)( tbl[i].pField )), to which typedValue appends "->iInt32 = ...".
        T = EXPR_Format(cast.c_str(), plain.c_str());
    }
    typedValue(c, t.layout, t.value, T, f.d.length);
    const ExprLayout l = t.layout;
    /* a value stored ends the field's SQL null, whatever its kind: every
       field that may be null but an alphanumeric one holds its state */
    if (f.d.sqlNull && l != ExprLayout::Alpha) {
        // In C#, only these five layouts take the dotted, int-cast form; every other layout, in
        // either language, gets the arrow form.
        const bool csForm = l == ExprLayout::IntU8 || l == ExprLayout::Int8 || l == ExprLayout::Int16 ||
                            l == ExprLayout::Date || l == ExprLayout::DateTime;
        if (c.cs() && csForm)
            c.Put({T, ".bFieldState = (int)((XFIELDSTATE)( ", T, ".bFieldState & (~(int)XFIELDSTATE.FsIsSqlNull) ));"});
        else
            c.Put({T, "->bFieldState = ((XFIELDSTATE)( ", T, "->bFieldState & (~FsIsSqlNull) ));"});
    }
    // An indexed field gets X_Vec_Set_Index only when its layout is numeric.
    if (f.d.indexed && isNumericLayout(l))
        c.Put({"X_Vec_Set_Index( pX_Ids, pX_Pro, pX_Fun, ", f.table(), ", ", f.index(), " );"});
    if (f.d.dispatch) {
        const std::string set =
            "X_VAR_SetFldDataUsingDispatchOperation( pX_Ids, pX_Pro, pX_Fun, " + f.table() + ", " + f.index() + " );";
        // In C# the dispatch call takes the X_VAR_DLL. prefix only for the two byte layouts.
        c.Line(c.cs() && (l == ExprLayout::IntU8 || l == ExprLayout::Int8) ? "X_VAR_DLL." + set : set);
    }
    // Closes the block that any of the vector branches above opened.
    if (f.vector())
        c.Close();
    (void)s;
}

// Names the per-field length constant from the index text: an index text of 12 gives BYTE_LEN_12.
std::string byteLength(const ExprFieldView& f)
{
    return "BYTE_LEN_" + f.index();
}

/* Field pointer k of an identical move, and the text that addresses it. */
std::string movePointer(ExprCode& c, const ExprFieldView& f, int k)
{
    // k numbers the declared pointers (1 for the source, 2 for the target), so both can be
    // declared in one scope; no block is opened here, so they stay visible to the move that
    // follows.
    const std::string applied = "X_Vec_Apply_Index( pX_Ids, pX_Pro, pX_Fun, " + f.table() + ", " + f.index() + " )";
    if (f.vector()) {
        // A full field is addressed as its X_FLD_INFO structure, any other as the raw data
        // pointer.
        if (f.full()) {
            c.Line("X_FLD_INFO");
            c.Line(EXPR_FormatInto(c.formatted, "   *pField%d = ((X_FLD_INFO*)( %s ));", k, applied.c_str()));
        } else {
            c.Line("X_PDICTIONARY_FIELD");
            c.Line(EXPR_FormatInto(c.formatted, "   pField%d = ((X_PDICTIONARY_FIELD)( %s ));", k, applied.c_str()));
        }
        return EXPR_Format("pField%d", k);
    }
    // A field inside a record: pRecord<k> is the record's entry in the table under its record
    // name, and the field's address is the data record's base plus the offset table entry at the
    // field's index.
    if (f.d.record) {
        c.Line("X_FLD_RECORD");
        c.Line(EXPR_FormatInto(c.formatted, "   *pRecord%d = ((X_FLD_RECORD*)( %s[%s].pField ));", k, f.table().c_str(),
                           f.d.recordName.c_str()));
        const std::string offset = EXPR_Format(
            "((X_PDICTIONARY_FIELD)( pRecord%d->pDataRecord )) + pRecord%d->pDescription->pOffsetTable[ %s ]", k, k,
            f.index().c_str());
        if (f.full()) {
            c.Line("X_FLD_INFO");
            c.Line(EXPR_FormatInto(c.formatted, "   *pField%d = ((X_FLD_INFO*)( %s ));", k, offset.c_str()));
        } else {
            c.Line("X_PDICTIONARY_FIELD");
            c.Line(EXPR_FormatInto(c.formatted, "   pField%d = ( %s );", k, offset.c_str()));
        }
        return EXPR_Format("pField%d", k);
    }
    // A plain field is addressed directly, with nothing declared.
    return f.table() + "[" + f.index() + "].pField";
}

// Copies a varying character or binary field through the run time's assign and keeps the target's
// SQL null state in step with the source's.
void varyingMove(ExprCode& c, const ExprFieldView& source, const ExprFieldView& target, const std::string& S,
                 const std::string& D, bool binary)
{
    const char* type = binary ? "X_FLD_BINARY" : "X_FLD_CHAR";
    const char* release = binary ? "X_VAR_VarBinary_Release" : "X_VAR_VarChar_Release";
    const char* assign = binary ? "X_VAR_VarBinary_Assign" : "X_VAR_VarChar_Assign";
    // Written wherever a value reaches a target that can be null, since a copied value is not
    // null.
    const std::string clear = EXPR_Format("((%s*)( %s ))->bFieldState &= ~FsIsSqlNull;", type, D.c_str());
    const std::string copy = EXPR_Format("%s( pX_Ids, pX_Pro, pX_Fun, ((%s*)( %s )), ((%s*)( %s )) );", assign, type,
                                         S.c_str(), type, D.c_str());
    // A source that cannot be null needs no test at run time.
    if (!source.d.sqlNull) {
        c.Line(copy);
        if (target.d.sqlNull)
            c.Line(clear);
        return;
    }
    // For a source that can be null the emitted code tests its state at run time: a null source
    // releases the target's value and, when the target can be null, marks it so; any other source
    // is copied and the flag cleared.
    c.Line(EXPR_FormatInto(c.formatted, "if ( ( ((%s*)( %s ))->bFieldState & FsIsSqlNull ) != 0 )", type, S.c_str()));
    c.Line("{");
    c.Line(EXPR_FormatInto(c.formatted, "   %s( pX_Ids, pX_Pro, pX_Fun, ((%s*)( %s )) );", release, type, D.c_str()));
    if (target.d.sqlNull)
        c.Line(EXPR_FormatInto(c.formatted, "   ((%s*)( %s ))->bFieldState |= FsIsSqlNull;", type, D.c_str()));
    c.Line("}");
    c.Line("else");
    c.Line("{");
    c.Put({"   ", copy});
    if (target.d.sqlNull)
        c.Line(clear);
    c.Line("}");
}

}  // namespace

// The target is s.operation, and a null operation looks up opcode 0. Only a Pull-kind operation on
// a field is handled; anything else writes an "Instruction" line, as does any value but the five
// below.
void EXPR_WriteSpecialValueStore(ExprCode& c, const EXPR_STATEMENT& s)
{
    EXPR_OPERAND_NODE* target = s.operation;
    const ExprOpTraits& t = EXPR_OpTraits(target != nullptr ? target->opcode : 0);
    const ExprFieldView& f = EXPR_ViewField(c, target);
    if (t.kind != ExprOpKind::Pull || !f.field) {
        c.Line("Instruction");
        return;
    }
    switch (t.value) {
    // *NULL and SQL null both go through the field clear, whose last argument is 1 for SQL null
    // and 0 for *NULL; the pointer declarations must precede the setup that assigns them, and the
    // dispatch follows the clear.
    case ExprValue::Null:
    case ExprValue::SqlNull:
        EXPR_WriteFieldPointerDeclarations(c, target, f, false);
        EXPR_WriteFieldPointerSetup(c, f, target, &s);
        EXPR_WriteFieldClear(c, target, f, t.value == ExprValue::SqlNull ? 1 : 0);
        EXPR_WriteSetFieldDataDispatch(c.gen, f.d, target, c.stream, c.indent, 1);
        return;
    // The high, low and not-available values share valueStore, which picks the text by layout.
    case ExprValue::HiVal:
    case ExprValue::LoVal:
    case ExprValue::NAvail: valueStore(c, s, t, f); return;
    default: c.Line("Instruction"); return;
    }
}

// Copies between two fields of identical layout, choosing the copy by the traits' VECTOR2 flag and
// suffix, then sets the target's vector index and dispatch and, in a command routine, loads the
// I/O status.
void EXPR_WriteIdenticalFieldMove(ExprCode& c, const EXPR_STATEMENT& s)
{
    EXPR_OPERAND_NODE* targetInstruction = s.operation;
    const ExprOpTraits& t = EXPR_OpTraits(targetInstruction != nullptr ? targetInstruction->opcode : 0);
    const ExprFieldView& target = EXPR_ViewField(c, targetInstruction);
    ExprFieldView source;
    // The source is described from s.source into its own view; a zero return means it is not a
    // field.
    source.field = EXPR_DescribeOperand(c.gen.Fields(), source.d, s.source) != 0;
    if (!target.field || !source.field || t.layout != ExprLayout::Identical) {
        c.Line("Instruction");
        return;
    }
    // The source pointer is bound before the target, giving pField1 and pField2 where declarations
    // are needed.
    const std::string S = movePointer(c, source, 1);
    const std::string D = movePointer(c, target, 2);
    // A dispatched target gets the dispatch get call before the copy, paired with the set dispatch
    // written at the end.
    if (target.d.dispatch)
        c.Put({"X_VAR_GetFldDataUsingDispatchOperation( pX_Ids, pX_Pro, pX_Fun, pX_Fld, ", target.index(), " );"});
    const std::string LS = byteLength(source), LD = byteLength(target);
    const std::string clearTarget = "((X_FLD_INFO*)( " + D + " ))->bFieldState &= ~FsIsSqlNull;";
    // Without VECTOR2 the target's byte length LD bounds the copy. Suffix 'A' or 'B' copies from
    // the digits of a packed or signed source structure; a one-byte target is a single byte
    // assignment.
    if (!t.vector2) {
        if (t.suffix == 'A')
            c.Put({"X_CPYBYTES( ", D, ", ((X_FLD_PACKED*)( ", S, " ))->fchData, ", LD, " );"});
        else if (t.suffix == 'B')
            c.Put({"X_CPYBYTES( ", D, ", ((X_FLD_SIGNED*)( ", S, " ))->fchData, ", LD, " );"});
        else if (target.d.length == 1)
            c.Put({"*(", D, ") = *(", S, ");"});
        else
            c.Put({"X_CPYBYTES( ", D, ", ", S, ", ", LD, " );"});
    } else if (t.suffix == 0) {
        // VECTOR2 with no suffix copies the source's LS bytes; the target's null flag is cleared
        // only when the source can be null and the target cannot.
        c.Put({"X_CPYBYTES( ", D, ", ", S, ", ", LS, " );"});
        if (source.d.sqlNull && !target.d.sqlNull)
            c.Line(clearTarget);
    } else if (t.suffix == 'A' || t.suffix == 'B') {
        // Suffix 'A' or 'B' copies LS bytes into the digits of the target's packed or signed
        // structure.
        c.Put({"X_CPYBYTES( ((", std::string(t.suffix == 'A' ? "X_FLD_PACKED" : "X_FLD_SIGNED"), "*)( ", D,
               " ))->fchData, ", S, ", ", LS, " );"});
        if (target.d.sqlNull)
            c.Line(clearTarget);
    } else {
        // Any other suffix is a varying move, and 'D' selects the binary one.
        varyingMove(c, source, target, S, D, t.suffix == 'D');
    }
    // These follow the copy in this order: the vector index, the set dispatch, then the I/O status
    // for a command routine.
    EXPR_WriteVectorSetIndex(c.gen, targetInstruction, target.d, c.stream, c.indent, 1);
    EXPR_WriteSetFieldDataDispatch(c.gen, target.d, targetInstruction, c.stream, c.indent, 1);
    if (c.routine.kind == EXPR_ROUTINE_COMMAND)
        EXPR_WriteIoStatusLoad(c.gen, targetInstruction, c.stream, c.indent);
}
