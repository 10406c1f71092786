/*
** expr_assignments.cpp: an expression result stored into a field (by the
** target's layout and the source's value type, guarded against an SQL-null
** source), clearing a field to its empty value or to SQL null, and
** clearing a field's SQL-null state bit.
*/
#include "generator/expressions/expr_direct_code.h"
#include "generator/expressions/expr_opcode_traits.h"
#include "generator/expressions/expr_operand_info.h"
#include "generator/expressions/expr_routines.h"

namespace {

/* The operand and target texts of one assignment, with the source and
   target lengths as text and as numbers. */
struct Texts {
    std::string A, B, T, LSt, LTt;
    long LS = 0, LT = 0;
};

// Writes the store into a packed or signed target. On the iSeries it uses the native decimal type.
// Elsewhere it chooses a run-time vector setter by the result's value type, and the setter finds
// the field by its table and index.
void decimalTargetStore(ExprCode& c, const ExprOpTraits& t, const ExprFieldView& target, const EXPR_STATEMENT& s,
                        const Texts& x)
{
    // The table and index texts are joined as the two consecutive arguments that every run-time
    // setter below takes to locate the field.
    const std::string where = target.table() + ", " + target.index();
    if (c.iSeries()) {
        if (t.layout == ExprLayout::Packed) {
            // A packed target is assigned through a cast of its storage, e.g. length 7 with 2
            // decimals gives "*((decimal(7,2)*)( T )) = A;".
            c.Line(EXPR_FormatInto(c.formatted, "*((decimal(%d,%d)*)( %s )) = %s;", target.d.length, target.d.decimals, x.T.c_str(),
                               x.A.c_str()));
            return;
        }
        // A signed target first gets the value in B, then _CPYNV copies it from B's bytes into T.
        // Each control word is formatted from decimals then length, e.g. decimals 2 and length 7
        // give 0x02020700 for T and 0x03020700 for B.
        c.Put({x.B, " = ", x.A, ";"});
        c.Line(EXPR_FormatInto(c.formatted, "_CPYNV( 0x02%.2x%.2x00, ((X_CHAR*)( %s )), 0x03%.2x%.2x00, ((char*)( &%s )) );",
                           target.d.decimals, target.d.length, x.T.c_str(), target.d.decimals, target.d.length,
                           x.B.c_str()));
        return;
    }
    // Integer results go through the Long or LongLong setter as they are. Every other value type
    // falls to the double setter.
    switch (t.value) {
    case ExprValue::Long:
    case ExprValue::Int32: c.Put({"X_Vec_Set_from_Long( pX_Ids, pX_Pro, pX_Fun, ", where, ", ", x.A, " );"}); return;
    case ExprValue::LongLong:
    case ExprValue::Int64:
        c.Put({"X_Vec_Set_from_LongLong( pX_Ids, pX_Pro, pX_Fun, ", where, ", ", x.A, " );"});
        return;
    default:
        // The assign option is 16 for a Float64 result and the source operand's scale otherwise.
        // It is set on pX_Ids just before the double setter that follows.
        c.Line(t.value == ExprValue::Float64
                   ? "pX_Ids->chXVecAssignOption = ((X_CHAR) 16);"
                   : EXPR_Format("pX_Ids->chXVecAssignOption = ((X_CHAR) %d);", EXPR_lOperandScale(s.source)));
        c.Put({"X_Vec_Set_from_Double( pX_Ids, pX_Pro, pX_Fun, ", where, ", ", x.A, " );"});
        return;
    }
}

/* Dates, times and datetimes; a datetime is the 10-character date, a blank,
** the 8-character time (from offset 11) and a fraction. */
void dateStore(ExprCode& c, const ExprOpTraits& t, char targetLetter, const Texts& x)
{
    const std::string& T = x.T;
    const std::string& A = x.A;
    // Written as adjacent literals, so the generated C joins default date, blank, default time and
    // a zero fraction into one string at compile time.
    const std::string defaultDateTime = "X_DEFAULT_DATE \" \" X_DEFAULT_TIME \".000000000\"";
    // A date into a datetime: the 10 date characters are copied, then a blank, the default time
    // and the fraction fill the text from offset 10.
    auto toDateTimeFromDate = [&]() {
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", 10 );"});
        c.Put({"X_CPYBYTES( &(", T, "[10]), \" \" X_DEFAULT_TIME \".000000000\", 20 );"});
    };
    // A time into a datetime: the whole default datetime is written first, then the 8 time
    // characters are laid over it from offset 11.
    auto toDateTimeFromTime = [&]() {
        c.Put({"X_CPYBYTES( ", T, ", ", defaultDateTime, ", X_MAX_SIZE_DATETIME_LEN );"});
        c.Put({"X_CPYBYTES( &(", T, "[11]), ", A, ", 8 );"});
    };
    // The traits' layout gives the target kind when it is a date, time or datetime layout.
    // Otherwise (a dispatch layout) the target field's own type letter decides.
    const char layout = t.layout == ExprLayout::Date       ? 'E'
                        : t.layout == ExprLayout::Time     ? 'M'
                        : t.layout == ExprLayout::DateTime ? 'Z'
                                                           : targetLetter;
    // Each branch pairs one target kind with one source kind. A pair with no branch, such as a
    // time into a date, writes nothing.
    if (layout == 'E' && t.value == ExprValue::Date) {
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", X_MAX_SIZE_DATE_LEN );"},
              {"DqooDef.X_CPYBYTES( ref ", T, ", ", A, ", DqooDef.X_MAX_SIZE_DATE_LEN );"});
    } else if (layout == 'E' && t.value == ExprValue::DateTime) {
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", 10 );"}, {"DqooDef.X_CPYBYTES( ref ", T, ", ", A, ", 10 );"});
        // A datetime cut down to its date is ended right after the 10 date characters.
        c.Put({T, "[10] = END_OF_STRING;"});
    } else if (layout == 'M' && t.value == ExprValue::Time) {
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", X_MAX_SIZE_TIME_LEN );"},
              {"DqooDef.X_CPYBYTES( ref ", T, ", ", A, ", DqooDef.X_MAX_SIZE_TIME_LEN );"});
    } else if (layout == 'M' && t.value == ExprValue::DateTime) {
        // Both texts address the time part at offset 11. A dispatch source is indexed as an array,
        // the others by pointer arithmetic.
        c.Line(t.layout == ExprLayout::Dispatch ? "X_CPYBYTES( " + T + ", &(" + A + "[11]), 8 );"
                                                : "X_CPYBYTES( " + T + ", (" + A + " + 11), 8 );");
        // The extracted time is ended after its 8 characters.
        c.Put({T, "[8] = END_OF_STRING;"});
    } else if (layout == 'Z' && t.value == ExprValue::Date) {
        toDateTimeFromDate();
    } else if (layout == 'Z' && t.value == ExprValue::Time) {
        toDateTimeFromTime();
    } else if (layout == 'Z' && t.value == ExprValue::DateTime) {
        // a C# text is replaced, not changed in place: the target goes by reference
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", X_MAX_SIZE_DATETIME_LEN );"},
              {"DqooDef.X_CPYBYTES( ref ", T, ", ", A, ", DqooDef.X_MAX_SIZE_DATETIME_LEN );"});
    }
}

// Stores an Int32 or Int64 result into a field reached through a dispatch layout, choosing the
// store by the field's type letter.
void dispatchNumberStore(ExprCode& c, const ExprOpTraits& t, const ExprFieldView& target, const Texts& x)
{
    const EXPR_OPERAND_DESCRIPTOR& d = target.d;
    auto cast = [&](const char* type) { c.Put({x.T, " = ((", type, ")( ", x.A, " ));"}); };
    if (d.typeLetter == 'I') {
        // EXPR_WriteIntegerFieldStore returns false when it has no range for the field's length,
        // for instance an 8-byte field here. Only then is a plain X_INT64 cast written.
        if (!EXPR_WriteIntegerFieldStore(c, target, x.T, x.A))
            cast("X_INT64");
        return;
    }
    if (d.typeLetter == 'F') {
        // A float field of length 4 is X_FLT32; every other length is taken as X_FLT64.
        cast(d.length == 4 ? "X_FLT32" : "X_FLT64");
        return;
    }
    const std::string where = target.table() + ", " + target.index();
    // Any other field kind goes through the run-time setter, with the value cast to the setter's
    // type: Long for an Int32 result, LongLong otherwise.
    c.Line(t.value == ExprValue::Int32
               ? "X_Vec_Set_from_Long( pX_Ids, pX_Pro, pX_Fun, " + where + ", ((X_LONG)( " + x.A + " )) );"
               : "X_Vec_Set_from_LongLong( pX_Ids, pX_Pro, pX_Fun, " + where + ", ((X_LONGLONG)( " + x.A + " )) );");
}

// Stores a string result into a fixed alpha target. The source's string class cls picks how its
// length is found: at run time for classes 3, 8, 11 and 9, from the compiled lengths for the rest.
void alphaTargetStore(ExprCode& c, int16_t cls, const Texts& x, const EXPR_OPERAND_NODE* source)
{
    const std::string& T = x.T;
    const std::string& A = x.A;
    // Fills all LT target bytes with the alpha blank, so a shorter source leaves the tail blank.
    auto blank = [&]() {
        c.Put({"memset( ", T, ", X_CLEAR_ALPHA, ", x.LTt, " );"},
              {"X_DEFS.X_MEMSET( ref ", T, ", X_DEFS.X_CLEAR_ALPHA, ", x.LTt, " );"});
    };
    /* C# copies the one byte into the target's storage: handing the target
       the source's storage would share it (and lose the target's blanks) */
    auto oneCharacter = [&]() {
        if (c.cs()) {
            c.Put({"//ORIGINAL LINE= *(", T, ") = *(", A, ");"});
            c.Put({"X_DEFS.X_COPYBYTES( ref ", T, ", ", A, ", 1 );"});
        } else {
            c.Put({"*(", T, ") = *(", A, ");"});
        }
    };
    auto copy = [&](const std::string& length) {
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", ", length, " );"},
              {"X_DEFS.X_COPYBYTES( ref ", T, ", ", A, ", ", length, " );"});
    };
    // Class 3 measures the source with strlen in the generated code. The braces scope iLength. For
    // example, a 10-byte target and "abc" give iLength 3: blank 10 bytes, copy 3. A source of 10
    // or more copies just 10 bytes.
    switch (cls) {
    case 3:
        c.Open();
        c.Put({"X_LONG iLength = strlen( ", A, " );"}, {"int iLength = ", A, ".Length;"});
        c.Put({"if ( iLength >= ", x.LTt, " ) X_CPYBYTES( ", T, ", ", A, ", ", x.LTt, " );"},
              {"if ( iLength >= ", x.LTt, " ) X_DEFS.X_COPYBYTES( ref ", T, ", ", A, ", ", x.LTt, " );"});
        c.Line("else");
        c.Open();
        blank();
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", iLength );"}, {"X_DEFS.X_COPYBYTES( ref ", T, ", ", A, ", iLength );"});
        c.Close();
        c.Close();
        return;
    case 8:
    case 11:
        // Classes 8 and 11 hand the whole truncate-or-pad work to the run time's fixed-char
        // getter.
        c.Put(
            {"X_VAR_VarChar_GetAsFixedChar( pX_Ids, pX_Pro, pX_Fun, ((X_FLD_CHAR *)", A, "), ", T, ", ", x.LTt, " );"});
        return;
    case 9:
        // Class 9 does the same as class 3, with the run-time length read from the source's
        // sLength instead of strlen.
        c.Put({"if ( ", A, "->sLength >= ", x.LTt, " ) X_CPYBYTES( ", T, ", ", A, "->vchData, ", x.LTt, " );"},
              {"if ( ", A, ".sLength >= ", x.LTt, " ) X_DEFS.X_COPYBYTES( ref ", T, ", ", A, "->vchData, ", x.LTt,
               " );"});
        c.Line("else");
        c.Open();
        blank();
        c.Put({"X_CPYBYTES( ", T, ", ", A, "->vchData, ", A, "->sLength );"},
              {"X_DEFS.X_COPYBYTES( ref ", T, ", ", A, "->vchData, ", A, "->sLength );"});
        c.Close();
        return;
    default: break;
    }
    const long maximum = EXPR_lOperandMaxLength(source);
    // A class-0 source whose compiled length is shorter than the target, with the target shorter
    // than the source's maximum, gets a run-time test on the source's length text. For example, LS
    // 5, LT 8 and maximum 20 blank 8 bytes, then copy 8 or LSt bytes.
    if (cls == 0 && x.LT > x.LS && x.LT < maximum) {
        c.Put({"memset( ", T, ", X_CLEAR_ALPHA, ", x.LTt, " );"});
        c.Put({"if ( ", x.LSt, " > ", x.LTt, ") X_CPYBYTES( ", T, ", ", A, ", ", x.LTt, " );"});
        c.Put({"else X_CPYBYTES( ", T, ", ", A, ", ", x.LSt, " );"});
        return;
    }
    // A target longer than the source is blanked first. A one-byte source is stored as one byte, a
    // zero-length source leaves only the blanks, and any other copies LS bytes.
    if (x.LT > x.LS) {
        blank();
        if (x.LS == 1)
            oneCharacter();
        else if (x.LS != 0)
            copy(x.LSt);
        return;
    }
    // A target no longer than the source takes just its own LT bytes, cutting the rest. For
    // example, LS 12 and LT 8 copy 8 bytes.
    if (x.LS == 1)
        oneCharacter();
    else
        copy(x.LTt);
}

// Stores a string result into a short-char target, which holds sLength and a terminated vchData of
// at most LT characters.
void shortCharTargetStore(ExprCode& c, int16_t cls, const Texts& x)
{
    const std::string& T = x.T;
    const std::string& A = x.A;
    const std::string lt = std::to_string(x.LT);
    // Writes the else branch for a source too long for the target. It copies LT bytes, ends
    // vchData at LT and sets sLength to LT.
    auto cut = [&](const std::string& from) {
        c.Line("else");
        c.Open();
        c.Put({"X_CPYBYTES( ", T, "->vchData, ", from, ", ", lt, " );"});
        c.Put({T, "->vchData[", lt, "] = END_OF_STRING;"});
        c.Put({T, "->sLength = ", lt, ";"});
        c.Close();
    };
    // Classes 0 and 4 to 7 use a run-time call that copies into vchData and returns the length
    // stored.
    if (cls == 0 || (cls >= 4 && cls <= 7)) {
        c.Put({T, "->sLength = X_VAR_ShortChar_SetFromFixedChar( pX_Ids, pX_Pro, pX_Fun, ", A, ", ", x.LSt, ", ", T,
               "->vchData, ", lt, " );"});
    } else if (cls == 3) {
        // sLength takes the measured length first. The strcpy runs only if that fits, else the cut
        // resets it. For example, LT 5 and "abcdefg" give sLength 7, then the cut stores "abcde"
        // and 5.
        c.Put({T, "->sLength = strlen( ", A, " );"});
        c.Put({"if ( ", T, "->sLength <= ", lt, " ) strcpy( ", T, "->vchData, ", A, " );"});
        cut(A);
    } else if (cls == 8 || cls == 11) {
        c.Put({T, "->sLength = X_VAR_VarChar_GetAsShortChar( pX_Ids, pX_Pro, pX_Fun, ((X_FLD_CHAR *)", A, "), ", T,
               "->vchData, ", lt, " );"});
    } else if (cls == 9) {
        // When the target is longer than the source's compiled length, a class-9 source is copied
        // whole without a run-time check.
        if (x.LT > x.LS) {
            c.Put({"strcpy( ", T, "->vchData, ", A, "->vchData );"});
            c.Put({T, "->sLength = ", A, "->sLength;"});
        } else {
            c.Put({T, "->sLength = ", A, "->sLength;"});
            c.Put({"if ( ", T, "->sLength <= ", lt, " ) strcpy( ", T, "->vchData, ", A, "->vchData );"});
            cut(A + "->vchData");
        }
    } else if (x.LT <= x.LS) {
        c.Put({"X_CPYBYTES( ", T, "->vchData, ", A, ", ", lt, " );"});
        c.Put({T, "->vchData[", lt, "] = END_OF_STRING;"});
        c.Put({T, "->sLength = ", lt, ";"});
    } else {
        c.Put({"strcpy( ", T, "->vchData, ", A, " );"});
        c.Put({T, "->sLength = ", x.LSt, ";"});
    }
}

void varcharTargetStore(ExprCode& c, int16_t cls, const Texts& x)
{
    // The varchar run-time calls take the target as an X_FLD_CHAR pointer, so every call below
    // gets the cast text.
    const std::string T = "((X_FLD_CHAR *)" + x.T + ")";
    const std::string& A = x.A;
    // Classes 0 to 3 pass the source as an X_VCHAR pointer. The later branches pass pointer and
    // length, the source varchar itself, or fixed bytes of LSt length.
    if (cls <= 3)
        c.Put({"X_VAR_VarChar_SetFromVchar( pX_Ids, pX_Pro, pX_Fun, ((X_VCHAR*) ", A, "), ", T, " );"});
    else if (cls == 4 || cls == 6)
        c.Put({"X_VAR_VarChar_SetFromChar( pX_Ids, pX_Pro, pX_Fun, ", A, ", ", x.LSt, ", ", T, " );"});
    else if (cls == 8 || cls == 11)
        c.Put({"X_VAR_VarChar_Assign( pX_Ids, pX_Pro, pX_Fun, ((X_FLD_CHAR *)", A, "), ", T, " );"});
    else if (cls == 9)
        c.Put({"X_VAR_VarChar_SetFromChar( pX_Ids, pX_Pro, pX_Fun, ", A, "->vchData, ", A, "->sLength, ", T, " );"});
    else
        c.Put({"X_VAR_VarChar_SetFromFixedChar( pX_Ids, pX_Pro, pX_Fun, ", A, ", ", x.LSt, ", ", T, " );"});
}

// Stores a string or binary result into a varbinary target through the run-time varbinary calls,
// choosing the source's form by its string class.
void binaryTargetStore(ExprCode& c, int16_t cls, const Texts& x)
{
    const std::string& T = x.T;
    const std::string& A = x.A;
    if (cls <= 3) {
        c.Put({"X_VAR_VarBinary_SetFromPointer( pX_Ids, pX_Pro, pX_Fun, ((X_VOID*)( ", A, " )), ", x.LSt, ", ", T,
               " );"});
    } else if (cls == 8 || cls == 11) {
        // Varchar sources give up their current size and data pointer through two run-time calls.
        // The braces scope the two locals holding them.
        c.Open();
        c.Line("X_ULONG  ulLength;");
        c.Line("X_PVCHAR pvchString;");
        c.Put({"X_VAR_VarChar_GetCurSize( pX_Ids, pX_Pro, pX_Fun, ((X_FLD_CHAR *)", A, "), &ulLength );"});
        c.Put({"X_VAR_VarChar_GetAsVchar( pX_Ids, pX_Pro, pX_Fun, ((X_FLD_CHAR *)", A, "), &pvchString );"});
        c.Put({"X_VAR_VarBinary_SetFromPointer( pX_Ids, pX_Pro, pX_Fun, ((X_VOID*) pvchString), ulLength, ", T, " );"});
        c.Close();
    } else if (cls == 9) {
        c.Put({"X_VAR_VarBinary_SetFromPointer( pX_Ids, pX_Pro, pX_Fun, ((X_VOID*)( ", A, "->vchData )), ", A,
               "->sLength, ", T, " );"});
    } else if (cls == 10) {
        c.Put({"X_VAR_VarBinary_Assign( pX_Ids, pX_Pro, pX_Fun, ", A, ", ", T, " );"});
    } else {
        c.Put({"X_VAR_VarBinary_SetFromPointer( pX_Ids, pX_Pro, pX_Fun, ((X_VOID*) ", A, "), ", x.LSt, ", ", T, " );"});
    }
}

// Stores a string result as a LOB file name of at most X_MAX_SIZE_LOB_FILE_NAME characters.
void lobTargetStore(ExprCode& c, int16_t cls, const Texts& x)
{
    const std::string& T = x.T;
    const std::string& A = x.A;
    // The end-of-string goes right after the longest file name, closing any copy of that many
    // bytes.
    const std::string terminate = "*( " + T + " + X_MAX_SIZE_LOB_FILE_NAME ) = END_OF_STRING;";
    if (cls == 0 || cls == 5 || cls == 7) {
        c.Put({"X_VAR_ShortChar_SetFromFixedChar( pX_Ids, pX_Pro, pX_Fun, ", A, ", ", x.LSt, ", ", T,
               ", X_MAX_SIZE_LOB_FILE_NAME );"});
    } else if (cls == 3) {
        c.Put({"strcpy( ", T, ", ", A, " );"});
    } else if (cls == 4 || cls == 6) {
        // When the target is no longer than the source, the largest name length is copied;
        // otherwise LSt bytes are. Either way the text is then ended at the largest name length.
        c.Line(x.LT <= x.LS ? "X_CPYBYTES( " + T + ", " + A + ", X_MAX_SIZE_LOB_FILE_NAME );"
                            : "X_CPYBYTES( " + T + ", " + A + ", " + x.LSt + " );");
        c.Line(terminate);
    } else if (cls == 8 || cls == 11) {
        c.Put({"X_VAR_VarChar_GetAsShortChar( pX_Ids, pX_Pro, pX_Fun, ((X_FLD_CHAR *)", A, "), ", T,
               ", X_MAX_SIZE_LOB_FILE_NAME );"});
    } else if (cls == 9) {
        // A class-9 source shorter than the target is copied whole. Otherwise its run-time sLength
        // decides between a whole copy and a cut at the largest name length.
        if (x.LT > x.LS) {
            c.Put({"strcpy( ", T, ", ", A, "->vchData );"});
        } else {
            c.Put({"if ( ", A, "->sLength <= X_MAX_SIZE_LOB_FILE_NAME ) strcpy( ", T, ", ", A, "->vchData );"});
            c.Line("else");
            c.Line("{");
            c.Put({"   X_CPYBYTES( ", T, ", ", A, "->vchData, X_MAX_SIZE_LOB_FILE_NAME );"});
            c.Put({"   ", terminate});
            c.Line("}");
        }
    } else if (x.LT <= x.LS) {
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", X_MAX_SIZE_LOB_FILE_NAME );"});
        c.Line(terminate);
    } else {
        c.Put({"strcpy( ", T, ", ", A, " );"});
    }
}

// Tells whether the result can go to a string-like target. Character layouts take only string
// values; the binary layout also takes binary values. Every other layout answers false, and
// writeStore then writes nothing.
bool isStringSource(const ExprOpTraits& t)
{
    switch (t.layout) {
    case ExprLayout::Alpha:
    case ExprLayout::String:
    case ExprLayout::Lob:
    case ExprLayout::ShortChar:
    case ExprLayout::Dispatch: return t.value == ExprValue::String;
    case ExprLayout::Binary: return t.value == ExprValue::String || t.value == ExprValue::Binary;
    default: return false;
    }
}

// Writes the store of a Pull operation's result into the target. It goes by target layout first
// and by value type second. A layout and value type that match no case write nothing.
void writeStore(ExprCode& c, const EXPR_STATEMENT& s, const ExprOpTraits& t, const ExprFieldView& target,
                const Texts& x)
{
    if (t.kind != ExprOpKind::Pull)
        return;
    if (t.layout == ExprLayout::Packed || t.layout == ExprLayout::Signed) {
        decimalTargetStore(c, t, target, s, x);
        return;
    }
    auto cast = [&](const char* type) { c.Put({x.T, " = ((", type, ")( ", x.A, " ));"}); };
    switch (t.layout) {
    case ExprLayout::Int8:
    case ExprLayout::IntU8:
    case ExprLayout::Int16:
    case ExprLayout::Int32:
        // Small integer layouts take only an Int32 result, stored through the range-checked
        // integer store.
        if (t.value == ExprValue::Int32)
            EXPR_WriteIntegerFieldStore(c, target, x.T, x.A);
        return;
    // An Int64 result from a floating-point source uses the range-checked store with the exclusive
    // 8-byte bounds. If that writes nothing, or the source is not floating, a plain X_INT64 cast
    // is written.
    case ExprLayout::Int64:
        /* a floating-point value coerced to the field's kind must fit it */
        if (t.value == ExprValue::Int64 && !(EXPR_IsFloatingSource(s.source) &&
                                             EXPR_WriteIntegerFieldStore(c, target, x.T, x.A, true)))
            cast("X_INT64");
        return;
    case ExprLayout::Float32:
        if (t.value == ExprValue::Float64)
            cast("X_FLT32");
        return;
    case ExprLayout::Float64:
        if (t.value == ExprValue::Float64)
            cast("X_FLT64");
        return;
    case ExprLayout::Boolean:
        // In C, any nonzero result becomes TRUE; C# assigns the result as it is.
        if (t.value == ExprValue::Boolean)
            /* C#'s Boolean values are bool already */
            c.Put({x.T, " = ( ( ( ", x.A, " ) == 0 ) ? FALSE : TRUE );"}, {x.T, " = ( ", x.A, " );"});
        return;
    default: break;
    }
    const bool dateSource = t.value == ExprValue::Date || t.value == ExprValue::Time || t.value == ExprValue::DateTime;
    // A dispatch layout reaches this point too, and dateStore then falls back to the field's type
    // letter.
    if ((t.layout == ExprLayout::Date || t.layout == ExprLayout::Time || t.layout == ExprLayout::DateTime ||
         t.layout == ExprLayout::Dispatch) &&
        dateSource) {
        dateStore(c, t, target.d.typeLetter, x);
        return;
    }
    if (t.layout == ExprLayout::Dispatch && (t.value == ExprValue::Int32 || t.value == ExprValue::Int64)) {
        dispatchNumberStore(c, t, target, x);
        return;
    }
    if (!isStringSource(t))
        return;
    // The source's string class picks the form within each target store. The target's type letter
    // picks which store runs, and letters with no store write nothing.
    const int16_t cls = EXPR_sOperandStringClass(c.gen.Fields(), s.source);
    switch (target.d.typeLetter) {
    case '1':
    case 'H': varcharTargetStore(c, cls, x); return;
    case '2':
    case 'B': binaryTargetStore(c, cls, x); return;
    case '3':
    case '4': lobTargetStore(c, cls, x); return;
    case 'A': alphaTargetStore(c, cls, x, s.source); return;
    case 'U': shortCharTargetStore(c, cls, x); return;
    default: return;
    }
}

}  // namespace

// Writes a range-checked store of A into the integer field: an in-range value is cast to the
// field's type, and any other goes to the run time's double setter. It returns false and writes
// nothing for a non-integer field or a length with no range.
bool EXPR_WriteIntegerFieldStore(ExprCode& c, const ExprFieldView& f, const std::string& T, const std::string& A,
                                 bool fFloating)
{
    // A cast type and bounds. low and high are inclusive; when below is set it replaces high as an
    // exclusive upper bound.
    struct Range {
        const char *type, *low, *high, *below;
    };
    const EXPR_OPERAND_DESCRIPTOR& d = f.d;
    if (d.typeLetter != 'I')
        return false;
    /* an 8-byte integer takes every whole number of 8 bytes as it is; a
    ** floating-point value is tested against the powers of two that bound
    ** it, which a double holds exactly (the highest 8-byte integer has no
    ** double: the test below it is strict) */
    const Range range = d.length == 1 && d.unsignedInt ? Range{"X_UINT8", "0", "X_UINT8_HIVAL", nullptr}
                        : d.length == 1                ? Range{"X_INT8", "X_INT8_LOVAL", "X_INT8_HIVAL", nullptr}
                        : d.length == 2                ? Range{"X_INT16", "X_INT16_LOVAL", "X_INT16_HIVAL", nullptr}
                        : d.length == 4                ? Range{"X_INT32", "X_INT32_LOVAL", "X_INT32_HIVAL", nullptr}
                        : d.length == 8 && fFloating
                            ? Range{"X_INT64", "-9223372036854775808.0", nullptr, "9223372036854775808.0"}
                            : Range{};
    // A length of 8 without fFloating, or a length other than 1, 2, 4 or 8, leaves every member
    // null.
    if (range.type == nullptr)
        return false;
    /* the value is tested as it is (a whole number, a double or, on the
    ** iSeries, a decimal), so that nothing is converted before it is known
    ** to fit; the run time's store takes any value as a double, at the
    ** decimals a double holds, and cuts it to the field's whole number */
    if (range.below != nullptr)
        c.Put({"if ( ( ", A, " ) >= ", range.low, " && ( ", A, " ) < ", range.below, " ) ", T, " = ((", range.type,
               ")( ", A, " ));"});
    else
        c.Put({"if ( ( ", A, " ) >= ", range.low, " && ( ", A, " ) <= ", range.high, " ) ", T, " = ((", range.type,
               ")( ", A, " ));"});
    c.Line("else");
    c.Open();
    // Option 16 is the same one decimalTargetStore sets before its double setter for a Float64
    // result.
    c.Line("pX_Ids->chXVecAssignOption = ((X_CHAR) 16);");
    c.Put({"X_Vec_Set_from_Double( pX_Ids, pX_Pro, pX_Fun, ", f.table(), ", ", f.index(), ", ((X_DOUBLE)( ", A,
           " )) );"});
    c.Close();
    return true;
}

// Tells whether an instruction node yields a floating-point value. A coercion is judged by the
// type it converts from, so a Double coerced to Int64 still counts; a non-instruction or null node
// does not.
bool EXPR_IsFloatingSource(const EXPR_OPERAND_NODE* node)
{
    if (node == nullptr || !EXPR_IsInstruction(node))
        return false;
    const ExprOpTraits& t = EXPR_OpTraits(node->opcode);
    const ExprValue v = t.kind == ExprOpKind::Coerce ? t.source : t.value;
    return v == ExprValue::Float64 || v == ExprValue::Double;
}

// Writes one assignment. It writes the operand declarations, then an SQL-null guard where the
// source can be null, then the store. It then clears the target's null bit, sets the vector index
// and field dispatch, and for command routines loads the IO status. When a guard was opened, these
// steps stay inside its else block.
void EXPR_WriteAssignment(ExprCode& c, const EXPR_STATEMENT& s)
{
    // The statement's operation is the target instruction; without one nothing is written.
    EXPR_OPERAND_NODE* targetInstruction = s.operation;
    if (targetInstruction == nullptr)
        return;
    const ExprOpTraits& t = EXPR_OpTraits(targetInstruction->opcode);
    const ExprFieldView& source = EXPR_ViewField(c, s.source);
    const ExprFieldView& target = EXPR_ViewField(c, targetInstruction);

    EXPR_WriteOperationDeclarations(c, s.source, s);
    EXPR_WriteFieldPointerDeclarations(c, targetInstruction, target, false);

    Texts x;
    // A vector or dispatch source field has its statements written ahead of the guard, and a
    // vector target likewise. Their texts then stand outside the if/else, while the other operands
    // are written inside the else block.
    const bool early = source.field && (source.vector() || source.d.dispatch);
    if (early)
        x.A = EXPR_WriteCompareStatements(c, &s, s.source);
    if (target.vector())
        x.B = EXPR_WriteCompareStatements(c, &s, targetInstruction);

    /* a source that may be null and holds its null state (a field held
       with its field information): its null clears the target */
    bool guarded = false;
    /* a result computed from an operand that may be null carries its null
       in its own flag (bSqlnull<n>): a sum with a null operand is null, and
       so is the field it is stored into, as it is for a null field moved */
    const std::string resultNull = source.field ? std::string() : EXPR_BuildSqlNullTestText(c, s.source, &s);
    // A full field source that can be SQL null is tested on its field-state bit. A computed result
    // is tested on the null text built for it.
    if ((source.field && source.d.sqlNull && source.full()) || !resultNull.empty()) {
        if (!resultNull.empty())
            c.Put({"if ( ", resultNull, " )"});
        else
            c.Put({"if ( ( ", EXPR_BuildFieldPointerText(c, source), "->bFieldState & FsIsSqlNull ) != 0 )"},
                  {"if ( ( ", EXPR_BuildFieldPointerText(c, source),
                   ".bFieldState & (int)XFIELDSTATE.FsIsSqlNull ) != 0 )"});
        c.Open();
        // Form 1 clears the target to its empty value and, when it can hold SQL null, sets its
        // null bit, which is why the null branch has no store.
        EXPR_WriteFieldClear(c, targetInstruction, target, 1);
        EXPR_WriteSetFieldDataDispatch(c.gen, target.d, targetInstruction, c.stream, c.indent, 1);
        c.Close();
        c.Line("else");
        c.Open();
        guarded = true;
    }
    if (!early)
        x.A = EXPR_WriteCompareStatements(c, &s, s.source);
    if (!target.vector())
        x.B = EXPR_WriteCompareStatements(c, &s, targetInstruction);

    // A field target is written through its access text; any other target uses the instruction
    // text B.
    x.T = target.field ? EXPR_BuildFieldAccessText(c, target) : x.B;
    x.LS = EXPR_lOperandLength(s.source);
    x.LT = target.d.length;
    x.LSt = EXPR_OperandLengthText(c, s.source);
    x.LTt = target.d.LengthText();
    /* a field moved into itself keeps its value: the copy onto its own
       bytes (undefined for the run time's byte copy) is left out */
    if (target.field && x.A != x.T)
        writeStore(c, s, t, target, x);

    // Runs after the store, and inside the else block when guarded, so only a stored value clears
    // the null bit.
    EXPR_WriteClearSqlNull(c, target, targetInstruction, 1);
    EXPR_WriteVectorSetIndex(c.gen, targetInstruction, target.d, c.stream, c.indent, 1);
    EXPR_WriteSetFieldDataDispatch(c.gen, target.d, targetInstruction, c.stream, c.indent, 1);
    if (c.routine.kind == EXPR_ROUTINE_COMMAND)
        EXPR_WriteIoStatusLoad(c.gen, targetInstruction, c.stream, c.indent);
    if (guarded)
        c.Close();
}

// Writes the clearing of a field's SQL-null bit. Nothing is written when flag is 0 or the target
// is not a full field instruction that can hold SQL null.
void EXPR_WriteClearSqlNull(ExprCode& c, const ExprFieldView& f, EXPR_OPERAND_NODE* target, int flag)
{
    if (flag == 0 || !EXPR_IsInstruction(target) || !f.field || !f.full() || !f.d.sqlNull)
        return;
    const std::string p = EXPR_BuildFieldPointerText(c, f);
    c.Put({p, "->bFieldState &= ~FsIsSqlNull;"}, {p, ".bFieldState &= ~((int)XFIELDSTATE.FsIsSqlNull);"});
}

namespace {

/* C#: the bytes of a packed or signed field set through the run time's fills
** and byte stores: on the field structure's digits (member), or on the
** storage the field's element holds. */
void csClearDecimalBytes(ExprCode& c, const ExprFieldView& f, const std::string& on, bool member)
{
    // N is the digit count. A packed field takes N/2+1 bytes: for N 7 that is 4 bytes, three of
    // X_CLEAR_PACK and the terminator at byte 3. A signed field takes N bytes of X_CLEAR_SIGN.
    const int32_t N = f.d.length;
    const std::string data = member ? on + ".fchData" : on;
    auto fill = [&](const char* value, int32_t length) {
        c.Line(
            EXPR_Format(member ? "X_DEFS.X_MEMSET( %s, X_DEFS.%s, %d );" : "X_DEFS.X_MEMSET( ref %s, X_DEFS.%s, %d );",
                        data.c_str(), value, length));
    };
    auto set = [&](int32_t at, const char* value) {
        c.Line(member ? EXPR_Format("%s[%d] = X_DEFS.%s;", data.c_str(), at, value)
                      : EXPR_Format("X_DEFS.X_SETBYTE( %s, %d, X_DEFS.%s );", data.c_str(), at, value));
    };
    if (f.d.typeLetter == 'P') {
        const int32_t B = N / 2 + 1;
        // A packed field of one byte (N 0 or 1) has only its terminator, so the fill is left out.
        if (B > 1)
            fill("X_CLEAR_PACK", B - 1);
        set(B - 1, "X_PACK_TERMINATOR");
    } else {
        fill("X_CLEAR_SIGN", N);
    }
    // An indexed field also gets its element's sIndexVOV reset to 0.
    if (f.d.indexed)
        c.Put({f.table(), "[", f.index(), "].sIndexVOV = 0;"});
}

void clearDecimalBytes(ExprCode& c, const ExprFieldView& f, const std::string& on, bool member)
{
    // Only C# off the iSeries uses the run-time fills. The C and iSeries texts are written inline
    // below.
    if (c.cs() && !c.iSeries()) {
        csClearDecimalBytes(c, f, on, member);
        return;
    }
    const int32_t N = f.d.length;
    const std::string data = member ? on + "->fchData" : on;
    // A member field is filled from the address of its first digit byte; a plain field's text is
    // already that address.
    const std::string first = member ? "&( " + on + "->fchData[0] )" : on;
    if (c.iSeries() && f.d.typeLetter == 'P') {
        c.Line(EXPR_FormatInto(c.formatted, "*((decimal(%d,%d)*)( %s )) = 0;", f.d.length, f.d.decimals,
                           EXPR_BuildFieldAccessText(c, f).c_str()));
    } else if (f.d.typeLetter == 'P') {
        // For example, N 4 gives B 3: two bytes of X_CLEAR_PACK by memset, then the terminator at
        // byte 2. B of 1 or 2 is written as direct byte stores.
        const int32_t B = N / 2 + 1;
        if (B == 1) {
            c.Put({data, "[0] = X_PACK_TERMINATOR;"});
        } else if (B == 2) {
            c.Put({data, "[0] = X_CLEAR_PACK;"});
            c.Put({data, "[1] = X_PACK_TERMINATOR;"});
        } else {
            c.Line(EXPR_FormatInto(c.formatted, "memset( %s, X_CLEAR_PACK, %d );", first.c_str(), B - 1));
            c.Line(EXPR_FormatInto(c.formatted, "%s[%d] = X_PACK_TERMINATOR;", data.c_str(), B - 1));
        }
    } else if (N == 1 || N == 2) {
        c.Put({data, "[0] = X_CLEAR_SIGN;"});
        if (N == 2)
            c.Put({data, "[1] = X_CLEAR_SIGN;"});
    } else {
        c.Line(EXPR_FormatInto(c.formatted, "memset( %s, X_CLEAR_SIGN, %d );", first.c_str(), N));
    }
    if (f.d.indexed)
        c.Put({f.table(), "[", f.index(), "].sIndexVOV = 0;"});
}

// Clears a full field, reached through its field structure, to its empty value by type letter.
// When the field can hold SQL null, form 0 then clears its null bit and any other form sets it.
void clearFullField(ExprCode& c, const ExprFieldView& f, int form)
{
    const std::string A = EXPR_BuildFieldAccessText(c, f);
    const std::string P = EXPR_BuildFieldPointerText(c, f);
    switch (f.d.typeLetter) {
    case '1':
    case 'H':
        c.Put({"X_VAR_VarChar_Release( pX_Ids, pX_Pro, pX_Fun, ((X_FLD_CHAR *)", A, ") );"},
              {"X_VAR_DLL.X_VAR_VarChar_Release( pX_Ids, pX_Pro, pX_Fun, ", A, " );"});
        break;
    case '2':
    case 'B':
        c.Put({"X_VAR_VarBinary_Release( pX_Ids, pX_Pro, pX_Fun, ", A, " );"},
              {"X_VAR_DLL.X_VAR_VarBinary_Release( pX_Ids, pX_Pro, pX_Fun, ", A, " );"});
        break;
    case '3':
    case '4':
        // The C text zeroes the name and the byte after its longest length.
        c.Put({"memset( ", P, "->vchFileName, 0, (X_MAX_SIZE_LOB_FILE_NAME + 1) );"}, {P, ".vchFileName = \"\";"});
        break;
    case 'E':
        c.Put({"X_CPYBYTES( ", P, "->vchDate, X_DEFAULT_DATE, X_MAX_SIZE_DATE_LEN );"},
              {"DqooDef.X_CPYBYTES_STR( ref ", P, ".vchDate, DqooDef.X_DEFAULT_DATE, DqooDef.X_MAX_SIZE_DATE_LEN );"});
        break;
    case 'F':
        /* a C# double literal does not convert to a float field */
        c.Put({A, " = 0.0;"}, {A, " = 0;"});
        break;
    case 'I': c.Put({A, " = 0;"}); break;
    case 'M':
        c.Put({"X_CPYBYTES( ", P, "->vchTime, X_DEFAULT_TIME, X_MAX_SIZE_TIME_LEN );"},
              {"DqooDef.X_CPYBYTES_STR( ref ", P, ".vchTime, DqooDef.X_DEFAULT_TIME, DqooDef.X_MAX_SIZE_TIME_LEN );"});
        break;
    case 'Z':
        c.Put({"X_CPYBYTES( ", P,
               "->vchDateTime, X_DEFAULT_DATE \" \" X_DEFAULT_TIME \".000000000\", X_MAX_SIZE_DATETIME_LEN );"},
              {"DqooDef.X_CPYBYTES_STR( ref ", P,
               ".vchDateTime, DqooDef.X_DEFAULT_DATE + \" \" + DqooDef.X_DEFAULT_TIME + "
               "\".000000000\", DqooDef.X_MAX_SIZE_DATETIME_LEN );"});
        break;
    case 'U':
        c.Put({A, (c.cs() ? ".sLength = 0;" : "->sLength = 0;")});
        c.Put({A, (c.cs() ? ".vchData[0] = END_OF_STRING;" : "->vchData[0] = END_OF_STRING;")});
        break;
    case 'Y': c.Put({A, " = FALSE;"}); break;
    case 'P':
    case 'S': clearDecimalBytes(c, f, P, true); break;
    default:
        // A type letter with no clear writes an untranslatable marker into the output instead of
        // code.
        c.Line(EXPR_Untranslatable("?GenerateVectorAssignSqlnull?", "an SQL-null store into a field of no known kind"));
        break;
    }
    if (!f.d.sqlNull)
        return;
    if (form == 0)
        c.Put({P, "->bFieldState &= ~FsIsSqlNull;"}, {P, ".bFieldState &= ~((int)XFIELDSTATE.FsIsSqlNull);"});
    else
        c.Put({P, "->bFieldState |= FsIsSqlNull;"}, {P, ".bFieldState |= (int)XFIELDSTATE.FsIsSqlNull;"});
}

// Clears a plain field's storage: an alpha field to blanks, a packed or signed field through
// clearDecimalBytes, and any other letter to the untranslatable marker.
void clearPlainField(ExprCode& c, const ExprFieldView& f)
{
    std::string A = EXPR_BuildFieldAccessText(c, f);
    const int32_t N = f.d.length;
    /* C#: the element of an array that the run time's index application
       answers is no variable the fills can take by reference; it is held
       in a local and filled there */
    const bool held = c.cs() && f.vector() && !f.pointerVariable;
    // The braces scope pElement, and every write below then goes through it.
    if (held) {
        c.Open();
        c.Put({"object pElement = X_RUN_DLL.X_Vec_Apply_Index( pX_Ids, pX_Pro, pX_Fun, ", f.table(), ", ", f.index(),
               " );"});
        A = "pElement";
    }
    switch (f.d.typeLetter) {
    case 'A':
        /* C# fills a field of one byte as a longer one: the blank is no storage */
        if (N < 2 && !c.cs())
            c.Put({A, "[0] = X_CLEAR_ALPHA;"});
        else
            c.Line(EXPR_FormatInto(c.formatted, "memset( %s, X_CLEAR_ALPHA, %d );", A.c_str(), N),
                   EXPR_Format("X_DEFS.X_MEMSET( ref %s, X_DEFS.X_CLEAR_ALPHA, %d );", A.c_str(), N));
        break;
    case 'P':
    case 'S': clearDecimalBytes(c, f, A, false); break;
    default:
        c.Line(EXPR_Untranslatable("?GenerateVectorAssignSqlnull?", "an SQL-null store into a field of no known kind"));
        break;
    }
    if (held)
        c.Close();
}

}  // namespace

// Writes the clearing of a target field for an assignment and always returns 1. Nothing is written
// for a non-instruction or non-field target. Form 1 marks an SQL-null store.
int EXPR_WriteFieldClear(ExprCode& c, EXPR_OPERAND_NODE* target, const ExprFieldView& f, int form)
{
    if (!EXPR_IsInstruction(target) || !f.field)
        return 1;
    if (f.full())
        clearFullField(c, f, form);
    else
        clearPlainField(c, f);
    // In SQL-null assign mode 'S', an SQL-null store into a field that cannot hold null writes a
    // fatal error call. The error names the node's field reference when there is one, else the
    // index text.
    if (form == 1 && c.gen.SqlNullAssignMode() == 'S' && (!f.full() || !f.d.sqlNull)) {
        const std::string name = f.d.node != nullptr && f.d.node->fieldRef != nullptr ? f.d.node->fieldRef : f.index();
        c.Line(EXPR_FormatInto(c.formatted, "X_Fatal_Error( pX_Ids, pX_Pro, pX_Fun, pX_NULL, X_TEXT(1076), \"%s\" );", name.c_str()),
               EXPR_Format("X_RUN_DLL.X_Fatal_Error( pX_Ids, pX_Pro, pX_Fun, null, X_RUN_DLL.X_TEXT(1076), \"%s\" );",
                           name.c_str()));
    }
    return 1;
}
