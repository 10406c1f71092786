// Check handlers of the validation commands: BEGINCHECK, ENDCHECK,
// ON_ERROR, IF_ERROR, SET_ERROR, DATECHECK, RANGECHECK, VALUECHECK,
// CONDCHECK and FILECHECK. Pass 1 records the fields used; pass 2 checks
// the operands, conditions and targets, when every label and field of the
// function is known.
#include "checker/checker.h"
#include "checker/expression_routines.h"
#include "checker/handlers.h"
#include "checker/operand_checks.h"
#include "checker/usage.h"
#include "params/value_entry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

using namespace checker;

namespace {

// Pass 1: the message text in use (the fields of the message data are
// recorded with every command's keywords).
void RecordMessage()
{
    NoteMessageText();
}

void CheckMessageData()
{
    CheckEntryValues("MSGDTA");
}

// The field a check command validates: its class for the values.
OperandInfo CheckedField()
{
    return CheckFieldOperand(Parm("FIELD"));
}

// A value of a value list as a condition names it: a name written without
// its name character is the dictionary field of that name, or else an
// alphanumeric literal ("A" is 'A').
std::string ConditionOperand(const std::string& value)
{
    const char first = value.empty() ? ' ' : value[0];
    if (first == '*' || first == '\'' || !FieldOf(value).empty() || LiteralClass(value))
        return value;
    FFC_FIELD_DEFINITION def;
    const char marker = G().ctx && G().ctx->cNatChar1 != ' ' ? G().ctx->cNatChar1 : '#';
    if (LookUpFieldDefinition(value, def))
        return std::string(1, marker) + Upper(value);
    return Quoted(value);
}

// A bound of a range as the condition compares it: blanks or zero (*BLANK,
// *ZERO, *NULL and their other spellings), which a condition tests for
// equality only, as the value they stand for in the field's class.
std::string RangeBound(const std::string& value, char typeClass)
{
    if (dqov::valueentry::KindOf(Upper(value)) == dqov::valueentry::kBlankOrZero)
        return typeClass == 'A' ? "' '" : "0";
    return ConditionOperand(value);
}

// The entries of a value list (a range's two bounds, or one value) that
// hold a special value written in place (*BLANK, *ZERO, *HIVAL, ...).
bool EntryIsSpecial(const char* keyword, int32_t entry, int columns)
{
    for (int column = 0; column < columns; ++column)
        if (NamesNoVectorEntry(Upper(ParmEntry(keyword, entry, column))))
            return true;
    return false;
}

// Whether every special value of the list takes an entry shaped as the
// field (*DEFAULT and *NAVAIL take none).
bool SpecialValuesTakeEntries(const char* keyword, int columns)
{
    for (int32_t i = 0; i < ParmCount(keyword); ++i)
        for (int column = 0; column < columns; ++column)
            if (const std::string value = Upper(ParmEntry(keyword, i, column));
                NamesNoVectorEntry(value) && !dqov::valueentry::IsSpecialValue(value))
                return false;
    return true;
}

// A special value has no vector entry of its own to hand the run time's
// checker. For a field the generator's writers of special values set (a
// field of the classic types, by its name alone), each special value named
// gets an entry shaped as the field, which the program sets to the value
// before the check: the list is checked as it stands, at any length the
// keyword takes. A list with a special value that takes no entry is left
// to the compiled condition, whose check refuses what it cannot compare.
bool RecordSpecialEntries(const char* keyword, int columns)
{
    const std::string field = FieldOf(Parm("FIELD"));
    FFC_FIELD_DEFINITION def;
    if (field.empty() || !LookUpFieldDefinition(field, def) || (def.cType != 'A' && def.cType != 'P' && def.cType != 'S') ||
        NeedsCompiledSpecialValue(field) || !SpecialValuesTakeEntries(keyword, columns))
        return false;
    for (int32_t i = 0; i < ParmCount(keyword); ++i)
        for (int column = 0; column < columns; ++column)
            if (const std::string value = Upper(ParmEntry(keyword, i, column)); dqov::valueentry::IsSpecialValue(value))
                RecordFieldUse(dqov::valueentry::EntryName(value, field), field, "SV");
    return true;
}

// The special values of a value list. A field of another kind (a type of
// the extended language, an array element, a component's property) is
// compared with them in a compiled condition: the field equal to one of
// the special values, or within one of the ranges that have a special
// bound; the other entries stay the run time checker's. A condition that
// takes more operands than a condition may hold is refused as such; a term
// that cannot be compiled on its own gives its own findings.
void CheckSpecialValues(const char* keyword, int columns, char typeClass)
{
    const int32_t count = ParmCount(keyword);
    if (RecordSpecialEntries(keyword, columns))
        return;
    const std::string field = Parm("FIELD");
    std::vector<std::string> terms;
    for (int32_t i = 0; i < count; ++i) {
        if (!EntryIsSpecial(keyword, i, columns))
            continue;
        const std::string term = columns == 1 ? field + " = " + ConditionOperand(Upper(ParmEntry(keyword, i, 0)))
                                              : "(" + field + " >= " + RangeBound(ParmEntry(keyword, i, 0), typeClass) +
                                                    " AND " + field +
                                                    " <= " + RangeBound(ParmEntry(keyword, i, 1), typeClass) + ")";
        /* a value named twice is tested once */
        if (std::find(terms.begin(), terms.end(), term) == terms.end())
            terms.push_back(term);
    }
    if (terms.empty())
        return;
    std::string condition;
    for (const std::string& term : terms)
        condition += (condition.empty() ? "" : " OR ") + term;
    if (AcceptConditionText(condition, nullptr)) {
        CheckCompiledCondition(condition);
        return;
    }
    for (const std::string& term : terms)
        if (!AcceptConditionText(term, nullptr)) {
            CheckConditionText(term);
            return;
        }
    Issue(Msg::SpecialValuesExceedCondition, dqov::text::Fixed(Trim(G().parsed.acName, 10), 10) +
                                                 dqov::text::Fixed(Upper(field), 11) + dqov::text::Fixed(keyword, 10));
}

// IF_ERROR and ON_ERROR test the error count of a validation block: the
// one they stand in, or the last one closed before them. Before any
// BEGINCHECK of the function there is no count to test, and the command is
// refused at its line.
void RequireValidationBlock()
{
    const Globals& g = G();
    if (!g.validationBlockSeen)
        Issue(Msg::CommandOutsideStructure, std::string("BEGINCHECK") + std::string(g.parsed.acName, 10));
}

}  // namespace

extern "C" {

// BEGINCHECK: the numeric field that counts the errors found, or *NONE.
void P3100_CheckBeginCheck(void)
{
    if (Pass() == 1)
        G().validationBlockSeen = true;
    std::string count = Parm("KEEP_COUNT");
    if (Given(count) && Pass() == 2)
        CheckFieldOperand(count, 'N');
}

// ENDCHECK and ON_ERROR: what follows a validation error: *LASTDIS, *NEXT,
// *RETURN or a label of the routine.
void P3100_CheckEndCheckOnError(void)
{
    if (Pass() == 1) {
        if (NameIs("ON_ERROR"))
            RequireValidationBlock();
        RecordMessage();
        return;
    }
    std::string target = Parm("IF_ERROR");
    if (!TargetValid(target, {"*LASTDIS", "*NEXT", "*RETURN"}))
        Issue(Msg::OnErrorTargetNotValid, Upper(target));
    CheckMessageData();
}

void P3100_CheckIfError(void)
{
    if (Pass() == 1) {
        RequireValidationBlock();
        RecordMessage();
        return;
    }
    CheckMessageData();
}

// SET_ERROR: the fields (or groups) put in error.
void P3100_CheckSetError(void)
{
    int32_t n = ParmCount("FOR_FIELD");
    if (Pass() == 1) {
        if (n <= 0) {
            Issue(Msg::ParameterHasNoEntry, "FOR_FIELD");
            return;
        }
        RecordMessage();
        return;
    }
    CheckFieldEntries("FOR_FIELD");
    CheckMessageData();
}

void P3100_CheckDateCheck(void)
{
    if (Pass() == 1) {
        RecordMessage();
        return;
    }
    CheckedField();
    CheckCheckAction("IF_VALID");
    CheckCheckAction("IF_INVALID");
    CheckMessageData();
}

// RANGECHECK: each range's bounds are values of the field's class (a short
// character's are texts, as the compiled comparison and the run time's
// checker compare them).
void P3100_CheckRangeCheck(void)
{
    int32_t ranges = ParmCount("RANGE");
    if (Pass() == 1) {
        RecordMessage();
        return;
    }
    OperandInfo field = CheckedField();
    for (int32_t i = 0; i < ranges; ++i)
        for (int element = 0; element < 2; ++element)
            CheckOperandValue(ParmEntry("RANGE", i, element), field.valid ? field.ValueClass() : ' ');
    if (field.valid)
        CheckSpecialValues("RANGE", 2, field.ValueClass());
    CheckCheckAction("IN_RANGE");
    CheckCheckAction("OUT_RANGE");
    CheckMessageData();
}

// VALUECHECK: the values of the list are of the field's class.
void P3100_CheckValueCheck(void)
{
    int32_t values = ParmCount("WITH_LIST");
    if (Pass() == 1) {
        RecordMessage();
        return;
    }
    OperandInfo field = CheckedField();
    for (int32_t i = 0; i < values; ++i)
        CheckOperandValue(ParmEntry("WITH_LIST", i), field.valid ? field.ValueClass() : ' ');
    if (field.valid)
        CheckSpecialValues("WITH_LIST", 1, field.ValueClass());
    CheckCheckAction("IN_LIST");
    CheckCheckAction("NOT_INLIST");
    CheckMessageData();
}

void P3100_CheckCondCheck(void)
{
    if (Pass() == 1) {
        RecordMessage();
        return;
    }
    CheckedField();
    std::string condition = Parm("COND");
    if (condition.empty())
        Issue(Msg::ParameterHasNoEntry, "COND");
    else
        CheckCompiledCondition(condition);
    CheckCheckAction("IF_TRUE");
    CheckCheckAction("IF_FALSE");
    CheckMessageData();
}

// FILECHECK: the common file check; the field checked and the outcomes.
void P3100_CheckFileCheck(void)
{
    P3100_CheckFileCommand(0);
    if (Pass() == 1) {
        RecordMessage();
        return;
    }
    CheckedField();
    CheckCheckAction("IN_FILE");
    CheckCheckAction("NOT_INFILE");
    CheckMessageData();
}

}  // extern "C"
