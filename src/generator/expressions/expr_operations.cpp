/*
** expr_operations.cpp: one evaluation operation of a direct-code variant:
** its SQL-null bookkeeping in three-valued logic, the guard that gives the
** result its default when an operand is null, and the statement of the
** operation itself (logic, short-circuit blocks, When tests and subject
** loads, arithmetic with its division guard, rounding, comparisons, value
** tests and date coercions).
*/
#include "generator/expressions/expr_direct_code.h"
#include "generator/expressions/expr_opcode_traits.h"
#include "generator/expressions/expr_operand_info.h"
#include "generator/expressions/expr_routines.h"

namespace {

// How a non-complete operation treats a null result. None is used when
// EXPR_WriteSqlNullResultLogic left R empty, so no guard is written. Field is used when the result
// is a field with a state text, so a null result clears that field. Flag covers every other
// non-empty R: the guard gives the result a default value.
enum class NullMode { None, Flag, Field };

// One operation with the texts it needs, built once by EXPR_WriteOperation and passed to every
// writer below. R is filled by EXPR_WriteSqlNullResultLogic. Mode and result are set right after
// that, before any writer reads them.
struct Operation {
    const EXPR_STATEMENT& s;
    uint32_t opcode;
    const ExprOpTraits& t;
    // Comes from c.Number(op) and ends the names of the per-operation work variables the writers
    // use: dDifference, decOperand and ulCurSize.
    int32_t n; /* the operation's work number */
    /* the value texts of the operands and the result, kept by the variant's writers */
    const std::string& A;
    const std::string& B;
    const std::string& T;
    // The result's null test, or "bSqlnullResult", or empty when the operation has no null
    // bookkeeping.
    std::string R;
    NullMode mode = NullMode::None;
    // Null until EXPR_WriteOperation sets it from EXPR_ViewField; bitClear, writeGuard and
    // writeShortCircuitEnd dereference it without a check.
    const ExprFieldView* result = nullptr; /* the result's view, kept by the variant's writers */
};

const char* comparatorText(ExprComparator cmp)
{
    switch (cmp) {
    case ExprComparator::Eq: return "==";
    case ExprComparator::Lt: return "<";
    case ExprComparator::Le: return "<=";
    case ExprComparator::Gt: return ">";
    case ExprComparator::Ge: return ">=";
    case ExprComparator::Ne: return "!=";
    default: return EXPR_Untranslatable("???", "a comparison of no comparator");
    }
}

// The mask handed to EXPR_BuildCompareText for string comparisons. Only the Eq and Ne texts have a
// DqooDef-qualified C# form; the other comparators give the same text for both targets. An unknown
// comparator gives "0".
const char* stringMask(ExprComparator cmp, bool cs)
{
    switch (cmp) {
    case ExprComparator::Eq: return cs ? "DqooDef.X_VAR_COMPARE_MASK_EQUAL" : "X_VAR_COMPARE_MASK_EQUAL";
    case ExprComparator::Lt: return "X_VAR_COMPARE_MASK_LESS";
    case ExprComparator::Le: return "(X_VAR_COMPARE_MASK_LESS | X_VAR_COMPARE_MASK_EQUAL)";
    case ExprComparator::Gt: return "X_VAR_COMPARE_MASK_GREATER";
    case ExprComparator::Ge: return "(X_VAR_COMPARE_MASK_GREATER | X_VAR_COMPARE_MASK_EQUAL)";
    case ExprComparator::Ne:
        return cs ? "(DqooDef.X_VAR_COMPARE_MASK_LESS | DqooDef.X_VAR_COMPARE_MASK_GREATER)"
                  : "(X_VAR_COMPARE_MASK_LESS | X_VAR_COMPARE_MASK_GREATER)";
    default: return "0";
    }
}

// True for operations that write their own statements with no guard and no compare-statement pass:
// opcodes numbered from BEGIN_ORIF through END_ANDIF, subject loads, and When tests whose value is
// neither Variant nor Binary.
bool isCompleteForm(const Operation& o)
{
    if (o.opcode >= EXPR_OP_LOGICAL_BEGIN_ORIF && o.opcode <= EXPR_OP_LOGICAL_END_ANDIF)
        return true;
    if (o.t.kind == ExprOpKind::SubjectLoad)
        return true;
    if (o.t.kind != ExprOpKind::WhenTrue && o.t.kind != ExprOpKind::WhenAllFalse)
        return false;
    return o.t.value != ExprValue::Variant && o.t.value != ExprValue::Binary;
}

/* The result's field, unless it is a packed or signed field outside the
** iSeries variant (whose store goes through its numeric work variable). */
bool resultTakesStateWork(const ExprFieldView& f)
{
    // When this is true, EXPR_WriteOperation ends with the set-field dispatch for the result, and
    // clears its null state first unless the mode is Flag or the form is complete.
    return f.field && !f.numericWork();
}

void bitClear(ExprCode& c, Operation& o)
{
    // The last argument is 0 when the result goes through its numeric work variable and 1
    // otherwise.
    EXPR_WriteClearSqlNull(c, *o.result, o.s.result, o.result->numericWork() ? 0 : 1);
}

// Field mode writes "if ( R ) { clear the field } else {". Flag mode writes "if ( R ) T =
// default;" then "else {". Either way the else block is left open for the operation's statement.
// EXPR_WriteOperation closes it: before the vector set for Flag, after the set-field dispatch for
// Field. None writes nothing.
void writeGuard(ExprCode& c, Operation& o)
{
    if (o.mode == NullMode::Field) {
        c.Put({"if ( ", o.R, " )"});
        c.Open();
        EXPR_WriteFieldClear(c, o.s.result, *o.result, 1);
        c.Close();
        c.Line("else");
        c.Open();
        return;
    }
    if (o.mode != NullMode::Flag)
        return;
    const std::string& R = o.R;
    const std::string& T = o.T;
    // The tail of a generated X_CPYBYTES call that copies the default date, a space, the default
    // time and nine fraction zeros into a timestamp.
    constexpr std::string_view datetime =
        "X_DEFAULT_DATE \" \" X_DEFAULT_TIME \".000000000\", X_MAX_SIZE_DATETIME_LEN );";
    const ExprOpKind k = o.t.kind;
    // The default depends on the opcode. Coercions copy the default of their target type. Numeric
    // forms, the precise-decimal coercion and the current size get 0. Everything else gets FALSE.
    if (o.opcode == EXPR_OP_COERCE_DATE_TO_DATETIME || o.opcode == EXPR_OP_COERCE_TIME_TO_DATETIME)
        c.Put({"if ( ", R, " ) X_CPYBYTES( ", T, ", ", datetime},
              {"if ( ", R, " ) DqooDef.X_CPYBYTES( ref ", T, ", ", datetime});
    else if (o.opcode == EXPR_OP_COERCE_DATETIME_TO_DATE)
        c.Put({"if ( ", R, " ) X_CPYBYTES( ", T, ", X_DEFAULT_DATE, X_MAX_SIZE_DATE_LEN );"},
              {"if ( ", R, " ) DqooDef.X_CPYBYTES( ", T, ", X_DEFAULT_DATE, X_MAX_SIZE_DATE_LEN );"});
    else if (o.opcode == EXPR_OP_COERCE_DATETIME_TO_TIME)
        c.Put({"if ( ", R, " ) X_CPYBYTES( ", T, ", X_DEFAULT_TIME, X_MAX_SIZE_TIME_LEN );"},
              {"if ( ", R, " ) DqooDef.X_CPYBYTES( ", T, ", X_DEFAULT_TIME, X_MAX_SIZE_TIME_LEN );"});
    /* a rounding's result is a number as an arithmetic one is: FALSE is no
       number in C# (a value rounded from a null operand into a field) */
    else if (o.opcode == EXPR_OP_COERCE_DECIMAL_TO_PRECISE_DECIMAL || o.opcode == EXPR_OP_STRING_CUR_SIZE ||
             ((k == ExprOpKind::Arithmetic || k == ExprOpKind::Round) && o.t.value != ExprValue::Variant))
        c.Put({"if ( ", R, " ) ", T, " = 0;"});
    else
        c.Put({"if ( ", R, " ) ", T, " = FALSE;"});
    // The operation's own statement follows inside this else block, so it runs only when the
    // result is not null.
    c.Line("else");
    c.Open();
}

// Closes the block opened by the matching BEGIN_ORIF or BEGIN_ANDIF, where the right side B
// decided T, and adds the else branch for the skipped right side. ORIF reaches that branch only
// when its left side was true, so T = TRUE; ANDIF reaches it only when the left was false, so T =
// FALSE. For example, in "A ORIF B" with A true, the begin's "if ( !( A ) )" is skipped and the
// else gives TRUE.
void writeShortCircuitEnd(ExprCode& c, Operation& o)
{
    const bool orif = o.opcode == EXPR_OP_LOGICAL_END_ORIF;
    const std::string& T = o.T;
    // A result field with a state text also needs its null bit cleared in the else branch, so that
    // branch becomes a block instead of one line.
    const bool stateField = o.result->field && EXPR_BuildFieldStateText(c.gen.Fields(), o.s.result, nullptr) != 0;
    switch (o.mode) {
    case NullMode::None:
        c.Put({T, " = ", o.B, ";"});
        bitClear(c, o);
        c.Close();
        if (stateField) {
            c.Line("else");
            c.Open();
            c.Put({T, (orif ? " = TRUE;" : " = FALSE;")});
            bitClear(c, o);
            c.Close();
        } else {
            c.Put({"else ", T, (orif ? " = TRUE;" : " = FALSE;")});
        }
        return;
    // A null result gets FALSE in place of B's value. The else line needs no bit clear here.
    case NullMode::Flag:
        c.Put({T, " = ( ( ", o.R, " ) ? FALSE : ", o.B, " );"});
        bitClear(c, o);
        c.Close();
        c.Put({"else ", T, (orif ? " = TRUE;" : " = FALSE;")});
        return;
    // Inside the begin's block, a null result clears the field, otherwise it takes B and its null
    // bit is cleared. Then two closes end the inner else and the begin's if.
    case NullMode::Field:
        c.Put({"if ( ", o.R, " )"});
        c.Open();
        EXPR_WriteFieldClear(c, o.s.result, *o.result, 1);
        c.Close();
        c.Line("else");
        c.Open();
        c.Put({T, " = ", o.B, ";"});
        bitClear(c, o);
        c.Close();
        c.Close();
        // For ORIF a true left side makes the result TRUE whatever the right side is.
        if (orif) {
            c.Line("else");
            c.Open();
            c.Put({T, " = TRUE;"});
            bitClear(c, o);
            c.Close();
            return;
        }
        // For ANDIF a left side that was not true leaves the result null when the left side was
        // null, and FALSE otherwise.
        c.Put({"else if ( ", EXPR_BuildSqlNullTestText(c, o.s.left, &o.s), " )"});
        c.Open();
        EXPR_WriteFieldClear(c, o.s.result, *o.result, 1);
        c.Close();
        c.Line("else");
        c.Open();
        c.Put({T, " = FALSE;"});
        bitClear(c, o);
        c.Close();
        return;
    }
}

// WhenTrue makes the generated routine return TRUE when A holds. For a string of class 11 it first
// releases the varchar held in operandStack[1]. WhenAllFalse writes only that release, and only
// for such a string.
void writeWhenTest(ExprCode& c, Operation& o)
{
    const bool cs = c.cs();
    if (o.t.kind == ExprOpKind::WhenTrue) {
        if (o.t.value != ExprValue::String) {
            c.Put({"if ( ", o.A, " ) return TRUE;"});
            return;
        }
        // Class 11 is the only string class whose value must be released before the routine
        // leaves.
        if (EXPR_sOperandStringClass(c.gen.Fields(), o.s.operation) == 11)
            c.Put({"if ( ", o.A,
                   " ) { X_VAR_VarChar_Release( pX_Ids, pX_Pro, pX_Fun, operandStack[1].m_String.m_FldChar ); "
                   "return TRUE; }"},
                  {"if ( ", o.A,
                   " ) { X_VAR_DLL.X_VAR_VarChar_Release( pX_Ids, pX_Pro, pX_Fun, "
                   "operandStack[1].m_String.m_FldChar ); return true; }"});
        else
            c.Put({"if ( ", o.A, " ) return TRUE;"}, {"if ( ", o.A, " ) return true;"});
        return;
    }
    if (o.t.value == ExprValue::String && EXPR_sOperandStringClass(c.gen.Fields(), o.s.operation) == 11)
        c.Put({std::string(cs ? "X_VAR_DLL." : ""),
               "X_VAR_VarChar_Release( pX_Ids, pX_Pro, pX_Fun, operandStack[1].m_String.m_FldChar );"});
}

// Loads the When group's subject. A boolean-subject routine only records the subject's null state
// in ulSubjectState. Other routines reset operandStack[0], set the state of operandStack[1] and,
// where needed, its decimals or string type. Both kinds then copy A into T.
void writeSubjectLoad(ExprCode& c, Operation& o)
{
    EXPR_WriteCompareStatements(c, &o.s, o.s.left);
    const std::string& N = EXPR_BuildSqlNullTestText(c, o.s.left, &o.s);
    const std::string& T = EXPR_BuildFactorValueText(c, o.s.operation, &o.s);
    if (c.routine.kind == EXPR_ROUTINE_BOOLEAN_SUBJECT) {
        if (!N.empty())
            c.Put({"ulSubjectState = ( ( ", N, " ) ? FsIsSqlNull : 0 );"});
    } else {
        c.Line("operandStack[0].m_State = 0;");
        c.Line("operandStack[0].m_Boolean = FALSE;");
        // Without a null test the subject is never null, so its state is plain 0.
        c.Line(N.empty() ? "operandStack[1].m_State = 0;"
                         : "operandStack[1].m_State = ( ( " + N + " ) ? FsIsSqlNull : 0 );");
        const int32_t decimals = EXPR_lOperandScale(o.s.operation);
        const ExprValue v = o.t.value;
        // On the iSeries variant, numeric subjects go into a packed slot: Packed63 when the
        // operand is longer than 31 digits (a length of 40 selects m_Packed63), Packed31
        // otherwise.
        if (c.iSeries() &&
            (v == ExprValue::Double || v == ExprValue::Packed31 || v == ExprValue::Packed63 || v == ExprValue::Decimal))
            c.Line(EXPR_FormatInto(c.formatted, EXPR_lOperandLength(o.s.operation) > 31 ? "operandStack[1].m_Packed63.m_Decimals = %d;"
                                                                       : "operandStack[1].m_Packed31.m_Decimals = %d;",
                               decimals));
        else if (v == ExprValue::Double)
            c.Line(EXPR_FormatInto(c.formatted, "operandStack[1].m_Double.m_Decimals = %d;", decimals));
        // The string slot's type follows the left operand's string class. Only the default class
        // also needs an explicit length.
        if (v == ExprValue::String) {
            switch (EXPR_sOperandStringClass(c.gen.Fields(), o.s.left)) {
            case 3: c.Line("operandStack[1].m_String.m_Type = X_VAR_STACK_STRING_ELEMENT_TYPE_VAR_CHAR;"); break;
            case 9: c.Line("operandStack[1].m_String.m_Type = X_VAR_STACK_STRING_ELEMENT_TYPE_FLD_SHORT_CHAR;"); break;
            case 8:
            case 11: c.Line("operandStack[1].m_String.m_Type = X_VAR_STACK_STRING_ELEMENT_TYPE_FLD_CHAR;"); break;
            default:
                c.Line("operandStack[1].m_String.m_Type = X_VAR_STACK_STRING_ELEMENT_TYPE_CHAR;");
                c.Put({"operandStack[1].m_String.m_Length = ", EXPR_BuildVarCharLengthText(o.s.left, c.cs()), ";"});
                break;
            }
        }
    }
    // Dates, times and timestamps are character arrays, so they are copied with memcpy at their
    // maximum size; other values are assigned.
    switch (o.t.value) {
    case ExprValue::Date: c.Put({"memcpy( ", T, ", ", o.A, ", X_MAX_SIZE_DATE_LEN );"}); return;
    case ExprValue::Time: c.Put({"memcpy( ", T, ", ", o.A, ", X_MAX_SIZE_TIME_LEN );"}); return;
    case ExprValue::DateTime: c.Put({"memcpy( ", T, ", ", o.A, ", X_MAX_SIZE_DATETIME_LEN );"}); return;
    default: c.Put({T, " = ", o.A, ";"}); return;
    }
}

// BEGIN_ORIF opens a block that runs only when A is false, so the right side is evaluated only
// when needed; BEGIN_ANDIF opens one that runs only when A is true. Both blocks stay open for
// writeShortCircuitEnd.
void writeCompleteForm(ExprCode& c, Operation& o)
{
    switch (o.opcode) {
    case EXPR_OP_LOGICAL_BEGIN_ORIF:
        c.Put({"if ( !( ", o.A, " ) )"});
        c.Open();
        return;
    case EXPR_OP_LOGICAL_BEGIN_ANDIF:
        c.Put({"if ( ", o.A, " )"});
        c.Open();
        return;
    case EXPR_OP_LOGICAL_END_ORIF:
    case EXPR_OP_LOGICAL_END_ANDIF: writeShortCircuitEnd(c, o); return;
    default: break;
    }
    if (o.t.kind == ExprOpKind::SubjectLoad)
        writeSubjectLoad(c, o);
    else
        writeWhenTest(c, o);
}

/* The C type an arithmetic operation computes in where its operands may be
** narrower than it: the 64-bit whole numbers and the floating-point forms.
** nullptr for the others (the LONG and INT32 forms, whose operands are never
** wider, and every form of the iSeries variant, which computes in decimals). */
const char* widenedType(const ExprCode& c, ExprValue v)
{
    // The iSeries variant computes in decimals, so it never casts.
    if (c.iSeries())
        return nullptr;
    switch (v) {
    case ExprValue::LongLong: return "X_LONGLONG";
    case ExprValue::Int64: return "X_INT64";
    case ExprValue::Double: return "X_DOUBLE";
    case ExprValue::Float64: return "X_FLT64";
    default: return nullptr;
    }
}

/* An operand of an arithmetic operation as a value of the operation's own
** type: an integer field of fewer bytes (every integer field in a
** floating-point operation) and a 32-bit integer constant in a 64-bit
** operation are cast first, so that the operation is done in its own
** width and not in the operand's (an I 4 field holding 2,147,483,647 plus 1
** is 2,147,483,648 in a LONGLONG sum, not a 32-bit overflow). */
std::string widened(ExprCode& c, const Operation& o, EXPR_OPERAND_NODE* node, const std::string& text)
{
    // A missing node, an empty text, or a form with no widened type leaves the text as it is.
    const char* type = widenedType(c, o.t.value);
    if (type == nullptr || node == nullptr || text.empty())
        return text;
    const bool floating = o.t.value == ExprValue::Double || o.t.value == ExprValue::Float64;
    bool narrower = false;
    // Only instruction nodes are checked; any other node is never cast.
    if (EXPR_IsInstruction(node)) {
        const ExprOpTraits& t = EXPR_OpTraits(node->opcode);
        // A 32-bit constant is cast only in a 64-bit integer operation. In a floating-point one it
        // is not cast at all.
        if (t.kind == ExprOpKind::ConstantPush)
            narrower = !floating && t.source == ExprValue::Int32Constant;
        else if (const ExprFieldView& f = EXPR_ViewField(c, node); f.field && f.d.typeLetter == 'I')
            narrower = floating || f.d.length < 8;
    }
    // For example, an I 4 field in a LongLong sum becomes "((X_LONGLONG)( text ))".
    return narrower ? "((" + std::string(type) + ")( " + text + " ))" : text;
}

// The left text first passes through EXPR_BuildDecimalCastText, then both operands are widened to
// the operation's type. The cast for the whole value comes from EXPR_GetNativeTypeName when it
// finds one.
void writeArithmetic(ExprCode& c, Operation& o)
{
    std::string decimalCast;
    const std::string A = widened(c, o, o.s.left, EXPR_BuildDecimalCastText(c, o.s, o.A, decimalCast));
    const std::string B = widened(c, o, o.s.right, o.B);
    std::string cast;
    const bool typed = EXPR_GetNativeTypeName(c, o.s, cast);
    const char* op = o.t.arith == ExprArith::Plus       ? "+"
                     : o.t.arith == ExprArith::Minus    ? "-"
                     : o.t.arith == ExprArith::Multiply ? "*"
                                                        : "/";
    /* T = ((cast)( A op B )), or T = ( A op B ); a division tests B first;
    ** into an integer field the value is stored only when it fits */
    const ExprFieldView& field = EXPR_ViewField(c, o.s.result);
    const bool floating = o.t.value == ExprValue::Double || o.t.value == ExprValue::Float64;
    // An integer result field needs a checked store when it is narrower than 8 bytes, or whenever
    // the operation is floating. A Double division into an I 4 field, for example, is stored
    // through EXPR_WriteIntegerFieldStore.
    const bool integer = typed && field.d.typeLetter == 'I' && (field.d.length < 8 || floating);
    const std::string value = "( " + A + " " + op + " " + B + " )";
    if (o.t.arith != ExprArith::Divide) {
        if (integer)
            EXPR_WriteIntegerFieldStore(c, field, o.T, value, floating);
        else if (typed)
            c.Put({o.T, " = ((", cast, ")( ", A, " ", op, " ", B, " ));"});
        else
            c.Put({o.T, " = ( ", A, " ", op, " ", B, " );"});
        return;
    }
    // The divisor is tested before dividing. The tested text is B as widened, the same text used
    // in the division.
    if (integer) {
        c.Put({"if ( ", B, " != 0 )"});
        c.Open();
        EXPR_WriteIntegerFieldStore(c, field, o.T, value, floating);
        c.Close();
    } else if (typed) {
        c.Put({"if ( ", B, " != 0 ) ", o.T, " = ((", cast, ")( ", A, " ", op, " ", B, " ));"});
    } else {
        c.Put({"if ( ", B, " != 0 ) ", o.T, " = ( ", A, " ", op, " ", B, " );"});
    }
    // A zero divisor calls the run time's fatal error, naming "Evaluation" and the routine's
    // number, and the result then gets 0.
    c.Line("else");
    c.Line("{");
    const ExprDigits number(c.routine.number);
    c.Put({"   X_Fatal_Error( pX_Ids, pX_Pro, pX_Fun, \"Evaluation ", number, "\", X_TEXT(11) );"},
          {"   X_RUN_DLL.X_Fatal_Error( pX_Ids, pX_Pro, pX_Fun, \"Evaluation ", number,
           "\", X_RUN_DLL.X_TEXT(11), \"\" );"});
    c.Put({"   ", o.T, " = 0;"});
    c.Line("}");
}

// When the result keeps fewer decimals than the left operand (dR < dL), or the value is Float64,
// the value is first moved half a unit of the result away from zero. The sign test picks -K for a
// negative A, so a value of -2.5 rounded to scale 0 moves further from zero instead of towards it.
void writeRounding(ExprCode& c, Operation& o)
{
    const int32_t dR = EXPR_lOperandScale(o.s.result), dL = EXPR_lOperandScale(o.s.left);
    std::string cast;
    const bool typed = EXPR_GetNativeTypeName(c, o.s, cast);
    /* a floating-point value has no scale of its own: it is always moved
    ** by half a unit of the result, with a binary constant */
    const bool floating = o.t.value == ExprValue::Float64;
    if (dR < dL || floating) {
        // The constant K is in decimal form only on the iSeries variant and never for Float64.
        const std::string K = EXPR_HalfUnit(dR, c.iSeries() && !floating);
        const std::string sum = "( " + o.A + " + ( ( " + o.A + " < 0 ) ? -" + K + " : " + K + " ) )";
        /* a rounded value stored into an integer field must fit it */
        if (typed && EXPR_WriteIntegerFieldStore(c, EXPR_ViewField(c, o.s.result), o.T, sum,
                                                 floating || o.t.value == ExprValue::Double))
            return;
        c.Line(typed ? o.T + " = ((" + cast + ")( " + sum + " ));" : o.T + " = " + sum + ";");
        return;
    }
    // With no decimals to drop, the value is copied unchanged, through the same integer-field
    // check.
    if (typed && EXPR_WriteIntegerFieldStore(c, EXPR_ViewField(c, o.s.result), o.T, o.A,
                                             floating || o.t.value == ExprValue::Double))
        return;
    c.Line(typed ? o.T + " = ((" + cast + ") " + o.A + ");" : o.T + " = " + o.A + ";");
}

/* A timestamp field shorter than 29 characters compared with a literal,
** which comes completed to 29: the field holds its own characters only (its
** tail past them is no text), and stands for the instant those characters
** give, its missing fraction digits zero. The two compare over the field's
** length, then the literal's tail against the completion's own tail (the
** field's value widened as the literal was). Any other pair is left to the
** full-width compare; false then. */
bool writeShortStampCompare(ExprCode& c, Operation& o, const std::string& cmp)
{
    // The 29-character completion that the literal was given. Its substring from the field's
    // length is the tail the field is measured against.
    static const std::string kCompletion = "0001-01-01 00:00:00.000000000";
    const EXPR_OPERAND_NODE* left = EXPR_pUnwrap(const_cast<EXPR_OPERAND_NODE*>(o.s.left));
    const EXPR_OPERAND_NODE* right = EXPR_pUnwrap(const_cast<EXPR_OPERAND_NODE*>(o.s.right));
    if (left == nullptr || right == nullptr)
        return false;
    // Exactly one side must be a string literal, or the full-width compare is used.
    const bool literalLeft = left->kind == EXPR_NODE_STRING_CONSTANT && right->kind != EXPR_NODE_STRING_CONSTANT;
    const bool literalRight = right->kind == EXPR_NODE_STRING_CONSTANT && left->kind != EXPR_NODE_STRING_CONSTANT;
    if (!literalLeft && !literalRight)
        return false;
    const int32_t field = EXPR_lOperandLength(literalLeft ? right : left);
    // Only fields of 10 to 28 characters take this path. For example, a field of 19 gives L =
    // "19", rest = "10" and a tail that starts at index 19.
    if (field < 10 || field >= 29)
        return false;
    const std::string L = std::to_string(field), rest = std::to_string(29 - field);
    const std::string tail = "\"" + kCompletion.substr(static_cast<size_t>(field)) + "\"";
    const std::string& literal = literalLeft ? o.A : o.B;
    std::string head, after;
    if (c.cs()) {
        head = "DqooDef.X_MEMCMP( " + o.A + ", " + o.B + ", " + L + " )";
        // The literal's tail is compared after its first L characters. The C# form negates the
        // result when the literal is on the right, and the C form swaps the memcmp arguments, so
        // in both the sign still reads as A against B.
        after = std::string(literalLeft ? "" : "-") + "DqooDef.X_MEMCMP( " + literal + ", " + L + ", " + tail + ", " +
                rest + " )";
    } else {
        head = "memcmp( " + o.A + ", " + o.B + ", " + L + " )";
        after = literalLeft ? "memcmp( ( " + literal + " + " + L + " ), " + tail + ", " + rest + " )"
                            : "memcmp( " + tail + ", ( " + literal + " + " + L + " ), " + rest + " )";
    }
    // The head compare decides when it is non-zero; only on equal heads does the tail compare
    // decide.
    c.Line(o.T + " = ( ( " + head + " != 0 ? " + head + " : " + after + " ) " + cmp + " 0 );");
    return true;
}

// Outside the iSeries variant, doubles compare with the tolerance K on dDifference<n>. Eq means
// within ±K, and Ne means outside it. Lt and Gt need a difference outside K and the strict
// comparison. Le and Ge take the default branch: within K, or the strict comparison, where first
// is "<" for Le.
void writeComparison(ExprCode& c, Operation& o)
{
    const std::string cmp = comparatorText(o.t.comparator);
    switch (o.t.value) {
    case ExprValue::Double:
        if (!c.iSeries()) {
            /* the difference within the rounding constant K (eq) or outside it
               (ne), and the plain comparison of its first character (ab) */
            const std::string K = EXPR_BuildRoundingConstant(c, o.s);
            const ExprDigits n(o.n);
            const std::string_view first = std::string_view(cmp).substr(0, 1);
            switch (o.t.comparator) {
            case ExprComparator::Eq:
                c.Put({o.T, " = ( ( dDifference", n, " >= -", K, " ) && ( dDifference", n, " <= +", K, " ) );"});
                return;
            case ExprComparator::Ne:
                c.Put({o.T, " = ( ( dDifference", n, " < -", K, " ) || ( dDifference", n, " > +", K, " ) );"});
                return;
            case ExprComparator::Lt:
            case ExprComparator::Gt:
                c.Put({o.T, " = ( ( ( dDifference", n, " < -", K, " ) || ( dDifference", n, " > +", K, " ) ) && ( ",
                       o.A, " ", first, " ", o.B, " ) );"});
                return;
            default:
                c.Put({o.T, " = ( ( ( dDifference", n, " >= -", K, " ) && ( dDifference", n, " <= +", K, " ) ) || ( ",
                       o.A, " ", first, " ", o.B, " ) );"});
                return;
            }
        }
        // An iSeries double falls through to the plain comparison at the end.
        break;
    case ExprValue::Date:
    case ExprValue::Time:
    case ExprValue::DateTime: {
        // Date, time and timestamp values compare as characters over 10, 8 or 29 bytes.
        const int length = o.t.value == ExprValue::Date ? 10 : o.t.value == ExprValue::Time ? 8 : 29;
        if (o.t.value == ExprValue::DateTime && writeShortStampCompare(c, o, cmp))
            return;
        c.Line(EXPR_FormatInto(c.formatted, "%s = ( %s( %s, %s, %d ) %s 0 );", o.T.c_str(), c.cs() ? "DqooDef.X_MEMCMP" : "memcmp",
                           o.A.c_str(), o.B.c_str(), length, cmp.c_str()));
        return;
    }
    case ExprValue::String:
        // Strings compare through EXPR_BuildCompareText, which takes the comparator and its mask.
        c.Put({o.T, " = ", EXPR_BuildCompareText(c, o.s, cmp, stringMask(o.t.comparator, c.cs())), ";"});
        return;
    default: break;
    }
    // Any other value, iSeries doubles included, uses the plain operator.
    c.Put({o.T, " = ( ", o.A, " ", cmp, " ", o.B, " );"});
}

// Tests a string for the language's *NULL value in a way that depends on its string class. Classes
// 4 to 7 compare against blanks over the length L. Class 3 takes its length from strlen, and class
// 9 from its vchData and sLength. Classes 8 and 11 pass the operand as a field character pointer.
// Every other class uses L. Classes 3 and 9 have one form only, written for both targets.
void writeStringNullTest(ExprCode& c, Operation& o)
{
    const std::string L = EXPR_BuildVarCharLengthText(o.s.left, c.cs());
    const std::string& T = o.T;
    const std::string& A = o.A;
    switch (EXPR_sOperandStringClass(c.gen.Fields(), o.s.left)) {
    case 4:
    case 5:
    case 6:
    case 7:
        c.Put({T, " = ( memcmp( ", A, ", X_ALPHA_BLANK_STRING, ", L, " ) == 0 );"},
              {T, " = ( DqooDef.X_MEMCMP( ", A, ", DqooDef.X_ALPHA_BLANK_STRING, ", L, " ) == 0 );"});
        return;
    case 3:
        c.Put({T, " = X_VAR_VarChar_StringCompare( pX_Ids, pX_Pro, pX_Fun, ", A, ", strlen( ", A,
               " ), pX_NULL, \"\", 0, pX_NULL, X_VAR_COMPARE_MASK_EQUAL );"});
        return;
    case 9:
        c.Put({T, " = X_VAR_VarChar_StringCompare( pX_Ids, pX_Pro, pX_Fun, ", A, "->vchData, ", A,
               "->sLength, pX_NULL, \"\", 0, pX_NULL, X_VAR_COMPARE_MASK_EQUAL );"});
        return;
    case 8:
    case 11:
        c.Put({T, " = X_VAR_VarChar_StringCompare( pX_Ids, pX_Pro, pX_Fun, pX_NULL, 0, ((X_FLD_CHAR *)", A,
               "), \"\", 0, pX_NULL, X_VAR_COMPARE_MASK_EQUAL );"},
              {T, " = X_VAR_DLL.X_VAR_VarChar_StringCompare( pX_Ids, pX_Pro, pX_Fun, null, 0, ", A,
               ", \"\", 0, null, DqooDef.X_VAR_COMPARE_MASK_EQUAL );"});
        return;
    default:
        c.Put({T, " = X_VAR_VarChar_StringCompare( pX_Ids, pX_Pro, pX_Fun, ", A, ", ", L,
               ", pX_NULL, \"\", 0, pX_NULL, X_VAR_COMPARE_MASK_EQUAL );"},
              {T, " = X_VAR_DLL.X_VAR_VarChar_StringCompare( pX_Ids, pX_Pro, pX_Fun, ", A, ", ", L,
               ", null, \"\", 0, null, DqooDef.X_VAR_COMPARE_MASK_EQUAL );"});
        return;
    }
}

/* The value tests (the language's *NULL value); false for other kinds. */
bool writeValueTest(ExprCode& c, Operation& o)
{
    const std::string& T = o.T;
    const std::string& A = o.A;
    const char* memcmpName = c.cs() ? "DqooDef.X_MEMCMP" : "memcmp";
    // zero writes "T = ( A == value );", and defaultCompare writes a memcmp of A against a default
    // value over a given length.
    auto zero = [&](const char* value) { c.Put({T, " = ( ", A, " == ", value, " );"}); };
    auto defaultCompare = [&](const char* value, const char* length) {
        c.Line(EXPR_FormatInto(c.formatted, "%s = ( %s( %s, %s, %s ) == 0 );", T.c_str(), memcmpName, A.c_str(), value, length));
    };
    // Explicit is-null opcodes are matched first. After them, any IsNull kind is matched by its
    // value type.
    switch (o.opcode) {
    case EXPR_OP_STRING_IS_NULL: writeStringNullTest(c, o); return true;
    case EXPR_OP_DATE_IS_NULL: defaultCompare("X_DEFAULT_DATE", "X_MAX_SIZE_DATE_LEN"); return true;
    case EXPR_OP_TIME_IS_NULL: defaultCompare("X_DEFAULT_TIME", "X_MAX_SIZE_TIME_LEN"); return true;
    case EXPR_OP_DATETIME_IS_NULL:
        defaultCompare("X_DEFAULT_DATE \" \" X_DEFAULT_TIME \".000000000\"", "X_MAX_SIZE_DATETIME_LEN");
        return true;
    case EXPR_OP_BOOLEAN_IS_TRUE: c.Put({T, " = ", A, ";"}); return true;
    // Both IS_FALSE and IS_NULL write T = ( A == FALSE ).
    case EXPR_OP_BOOLEAN_IS_FALSE:
    case EXPR_OP_BOOLEAN_IS_NULL: zero("FALSE"); return true;
    default: break;
    }
    if (o.t.kind != ExprOpKind::IsNull)
        return false;
    switch (o.t.value) {
    case ExprValue::Long:
    case ExprValue::LongLong:
    case ExprValue::Packed31:
    case ExprValue::Packed63:
    // On the iSeries variant, decimal-like values compare with the constant "0D".
    case ExprValue::Decimal: zero(c.iSeries() ? "0D" : "0"); return true;
    case ExprValue::Double: zero(c.iSeries() ? "0D" : "0.0"); return true;
    case ExprValue::Int32:
    case ExprValue::Int64: zero("0"); return true;
    case ExprValue::Float64: zero("0.0"); return true;
    case ExprValue::Date: defaultCompare("X_DEFAULT_DATE", "X_MAX_SIZE_DATE_LEN"); return true;
    case ExprValue::Time: defaultCompare("X_DEFAULT_TIME", "X_MAX_SIZE_TIME_LEN"); return true;
    case ExprValue::DateTime:
        defaultCompare("X_DEFAULT_DATE \" \" X_DEFAULT_TIME \".000000000\"", "X_MAX_SIZE_DATETIME_LEN");
        return true;
    case ExprValue::Boolean: zero("FALSE"); return true;
    case ExprValue::String: writeStringNullTest(c, o); return true;
    default: return false;
    }
}

void writeKind(ExprCode& c, Operation& o)
{
    const std::string& T = o.T;
    const std::string& A = o.A;
    switch (o.opcode) {
    case EXPR_OP_LOGICAL_NOT: c.Put({T, " = !( ", A, " );"}); return;
    case EXPR_OP_LOGICAL_OR: c.Put({T, " = ( ", A, " || ", o.B, " );"}); return;
    case EXPR_OP_LOGICAL_AND: c.Put({T, " = ( ", A, " && ", o.B, " );"}); return;
    case EXPR_OP_LOGICAL_IS_SQLNULL:
    case EXPR_OP_LOGICAL_IS_NOT_SQLNULL: {
        const bool is = o.opcode == EXPR_OP_LOGICAL_IS_SQLNULL;
        const std::string& N = EXPR_BuildSqlNullTestText(c, o.s.left, &o.s);
        // An operand with no null test can never be null, so the answer is a constant.
        if (N.empty())
            c.Put({T, (is ? " = FALSE;" : " = TRUE;")});
        else
            c.Line(is ? T + " = " + N + ";" : T + " = !( " + N + " );");
        return;
    }
    case EXPR_OP_COERCE_DECIMAL_TO_PRECISE_DECIMAL:
        c.Line(EXPR_FormatInto(c.formatted, "decOperand%d = %s;", o.n, A.c_str()));
        // The result is copied out of the work variable only when the result is a different node
        // from the operation itself.
        if (o.s.result != o.s.operation)
            c.Line(EXPR_FormatInto(c.formatted, "%s = decOperand%d;", T.c_str(), o.n));
        return;
    case EXPR_OP_STRING_CUR_SIZE:
        if (o.s.result != o.s.operation)
            c.Line(EXPR_FormatInto(c.formatted, "%s = ulCurSize%d;", T.c_str(), o.n));
        return;
    case EXPR_OP_COERCE_DATE_TO_DATETIME:
        // The date fills the first 10 characters, and the rest is copied from the default-time
        // literal starting at index 10.
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", 10 );"});
        c.Put({"X_CPYBYTES( &(", T, "[10]), \" \" X_DEFAULT_TIME \".000000000\", 20 );"});
        return;
    case EXPR_OP_COERCE_TIME_TO_DATETIME:
        // The whole default timestamp is written first, then the time overwrites the 8 characters
        // at index 11, after the date and its space.
        c.Put({"X_CPYBYTES( ", T, ", X_DEFAULT_DATE \" \" X_DEFAULT_TIME \".000000000\", X_MAX_SIZE_DATETIME_LEN );"});
        c.Put({"X_CPYBYTES( &(", T, "[11]), ", A, ", 8 );"});
        return;
    case EXPR_OP_COERCE_DATETIME_TO_DATE:
        c.Put({"X_CPYBYTES( ", T, ", ", A, ", 10 );"});
        // Only the date part is kept, and the terminator at index 10 ends it.
        c.Put({T, "[10] = END_OF_STRING;"});
        return;
    case EXPR_OP_COERCE_DATETIME_TO_TIME:
        // The 8 time characters start at index 11 of the timestamp, and the terminator at index 8
        // ends them.
        c.Put({"X_CPYBYTES( ", T, ", &(", A, "[11]), 8 );"});
        c.Put({T, "[8] = END_OF_STRING;"});
        return;
    // A plain operation writes no statement of its own.
    case EXPR_OP_PLAIN_OPERATION: return;
    default: break;
    }
    const ExprOpKind k = o.t.kind;
    if (k == ExprOpKind::Arithmetic && o.t.value != ExprValue::Variant) {
        writeArithmetic(c, o);
        return;
    }
    if (k == ExprOpKind::Round && o.t.value != ExprValue::Variant) {
        writeRounding(c, o);
        return;
    }
    if (k == ExprOpKind::Compare && o.t.value != ExprValue::Variant && o.t.value != ExprValue::Binary) {
        writeComparison(c, o);
        return;
    }
    if (writeValueTest(c, o))
        return;
    if (o.s.operation == o.s.left)
        c.Put({T, " = ", A, ";"});
    else if (o.s.right != nullptr)
        c.Put({T, " ", EXPR_Untranslatable("???", "an operation of no direct form"), " ( ", A, " ??? ", o.B, " );"});
    else
        c.Put({T, " ", EXPR_Untranslatable("???", "an operation of no direct form"), " ", A, ";"});
}

}  // namespace

// Sets R and writes its assignment in three-valued logic. If the result is missing or is a field,
// R is "bSqlnullResult" only when the instruction has the SQLNULL flag. Otherwise R is the
// result's own null test. An empty R writes nothing, and the caller then uses NullMode::None.
void EXPR_WriteSqlNullResultLogic(ExprCode& c, const EXPR_STATEMENT& s, std::string& R)
{
    R.clear();
    if (s.operation == nullptr)
        return;
    /* the texts are kept by the variant's writers (empty for a missing operand) */
    const std::string& NL = EXPR_BuildSqlNullTestText(c, s.left, &s);
    const std::string& NR = EXPR_BuildSqlNullTestText(c, s.right, &s);
    const ExprFieldView& result = EXPR_ViewField(c, s.result);
    if (s.result == nullptr || result.field)
        R = (s.operation->instructionFlags & EXPR_INSTR_FLAG_SQLNULL) != 0 ? "bSqlnullResult" : "";
    else
        R = EXPR_BuildSqlNullTestText(c, s.result, &s);
    // A non-instruction operation keeps R but gets no assignment.
    if (R.empty() || s.operation->kind != EXPR_TAG_INSTRUCTION)
        return;
    const std::string& VL = EXPR_BuildFactorValueText(c, s.left, &s);
    const std::string& VR = EXPR_BuildFactorValueText(c, s.right, &s);
    // l and r tell whether each side can be null at all.
    const bool l = !NL.empty(), r = !NR.empty();
    /* the result flag cleared: put together only where it is written */
    const auto none = [&c, &R]() { c.Put({R, " = FALSE;"}); };
    /* the result flag copied from one side's null flag, when that side has one */
    const auto copied = [&c, &R, &none](bool has, const std::string& N) {
        if (has)
            c.Put({R, " = ", N, ";"});
        else
            none();
    };
    switch (s.operation->opcode) {
    // OR is null when one side is null and the other is not true. For example, NL = 1, NR = 0 and
    // VR true give ( 1 & ( 0 | 0 ) ) | 0, which is 0: null OR true is true. The bitwise operators
    // evaluate both sides.
    case EXPR_OP_LOGICAL_OR:
        if (l && r)
            c.Put({R, " = ( ", NL, " & ( ", NR, " | !( ", VR, " ) ) ) | ( ", NR, " & !( ", VL, " ) );"});
        else if (l)
            c.Put({R, " = ( ", NL, " & !( ", VR, " ) );"});
        else if (r)
            c.Put({R, " = ( ", NR, " & !( ", VL, " ) );"});
        else
            none();
        return;
    // AND is null when one side is null and the other is not false. NL = 1, NR = 0 and VR false
    // give 0: null AND false is false.
    case EXPR_OP_LOGICAL_AND:
        if (l && r)
            c.Put({R, " = ( ", NL, " & ( ", NR, " | ", VR, " ) ) | ( ", NR, " & ", VL, " );"});
        else if (l)
            c.Put({R, " = ( ", NL, " & ", VR, " );"});
        else if (r)
            c.Put({R, " = ( ", NR, " & ", VL, " );"});
        else
            none();
        return;
    // At a begin only the left side has been evaluated, so its null flag is copied.
    case EXPR_OP_LOGICAL_BEGIN_ORIF:
    case EXPR_OP_LOGICAL_BEGIN_ANDIF: copied(l, NL); return;
    // This is like OR, except that a null right side alone makes the result null.
    case EXPR_OP_LOGICAL_END_ORIF:
        if (l && r)
            c.Put({R, " = ( ", NL, " & ( ", NR, " | !( ", VR, " ) ) ) | ( ", NR, " );"});
        else if (l)
            c.Put({R, " = ( ", NL, " & !( ", VR, " ) );"});
        else if (r)
            c.Put({R, " = ", NR, ";"});
        else
            none();
        return;
    // ANDIF's end copies the right side's null flag.
    case EXPR_OP_LOGICAL_END_ANDIF: copied(r, NR); return;
    case EXPR_OP_LOGICAL_IS_SQLNULL:
    // Null tests always give a non-null boolean.
    case EXPR_OP_LOGICAL_IS_NOT_SQLNULL: none(); return;
    // Any other operation is null when either operand is null.
    default:
        if (l && r)
            c.Put({R, " = ( ", NL, " | ", NR, " );"});
        else if (l)
            c.Put({R, " = ", NL, ";"});
        else if (r)
            c.Put({R, " = ", NR, ";"});
        else
            none();
        return;
    }
}

// Writes one operation in order. The get-field-data dispatches and field pointers come ahead of
// the null-result logic. Next come the guard and compare statements, then the statement itself,
// the vector set and the result's field store, with the guard blocks closed around them.
void EXPR_WriteOperation(ExprCode& c, const EXPR_STATEMENT& s)
{
    EXPR_OPERAND_NODE* op = s.operation;
    if (op == nullptr)
        return;
    // The value texts are built once here; R, the mode and the result view are filled in below.
    Operation o{s,
                op->opcode,
                EXPR_OpTraits(op->opcode),
                c.Number(op),
                EXPR_BuildFactorValueText(c, s.left, &s),
                EXPR_BuildFactorValueText(c, s.right, &s),
                EXPR_BuildFactorValueText(c, s.result, &s),
                {},
                NullMode::None,
                {}};
    // An operand that is not an instruction is written as a text line naming its kind, and nothing
    // else is written for it.
    if (op->kind != EXPR_TAG_INSTRUCTION) {
        c.Line(EXPR_FormatInto(c.formatted, "Unknown evaluation operation kind %ld", static_cast<long>(op->kind)));
        return;
    }
    // These four calls come before EXPR_WriteSqlNullResultLogic, so their output precedes the null
    // tests in the generated code.
    EXPR_WriteGetFieldDataDispatch(c, s.left, &s);
    EXPR_WriteGetFieldDataDispatch(c, s.right, &s);
    EXPR_WriteFieldPointerBeforeNullTest(c, s.left, &s);
    EXPR_WriteFieldPointerBeforeNullTest(c, s.right, &s);
    EXPR_WriteSqlNullResultLogic(c, s, o.R);
    o.result = &EXPR_ViewField(c, s.result);
    // The mode follows from R and from whether the result field has a state text.
    if (!o.R.empty())
        o.mode = o.result->field && EXPR_BuildFieldStateText(c.gen.Fields(), s.result, nullptr) != 0 ? NullMode::Field
                                                                                                     : NullMode::Flag;
    const bool complete = isCompleteForm(o);
    if (complete) {
        writeCompleteForm(c, o);
    } else {
        /* a field that the guard clears or gives its default (a value
           rounded from a null operand into an array element) is reached
           before the guard: its pointer is set there */
        const bool resultFirst = o.mode != NullMode::None && o.result->field &&
                                 (o.t.kind == ExprOpKind::Round || o.t.kind == ExprOpKind::Arithmetic);
        if (resultFirst)
            EXPR_WriteCompareStatements(c, &s, s.result);
        writeGuard(c, o);
        /* the texts read again are the kept ones already in o */
        EXPR_WriteCompareStatements(c, &s, s.left);
        EXPR_WriteCompareStatements(c, &s, s.right);
        if (!resultFirst)
            EXPR_WriteCompareStatements(c, &s, s.result);
        writeKind(c, o);
    }

    // A Flag guard is closed before the vector set and the field store, so they run in both
    // branches. A Field guard is closed after them, so they run only when the field was not
    // cleared.
    const bool guarded = !complete && o.mode != NullMode::None;
    if (guarded && o.mode == NullMode::Flag)
        c.Close();
    EXPR_WriteVectorSet(c, s);
    if (resultTakesStateWork(*o.result)) {
        // The null state is cleared only for non-complete forms in None or Field mode; in Flag
        // mode nothing is cleared here.
        if (!complete && o.mode != NullMode::Flag)
            EXPR_WriteClearSqlNull(c, *o.result, s.result, 1);
        EXPR_WriteSetFieldDataDispatch(c.gen, o.result->d, s.result, c.stream, c.indent, 1);
    }
    if (guarded && o.mode == NullMode::Field)
        c.Close();
}
