/* Operand, value and condition checks of the handlers: the parameter
 * subsystem's operand and expression checks run for the current command,
 * their findings replayed as checker messages of the command. */
#ifndef DQOV_CHECKER_OPERAND_CHECKS_H
#define DQOV_CHECKER_OPERAND_CHECKS_H

#include <stddef.h>
#include <stdint.h>
#include <string>
#include <string_view>

#include "dqov/runcontrol/definitions.h"
#include "params/field_texts.h"
#include "runcontrol/message_table.h"

namespace checker {

/* What an accepted operand turned out to be. */
struct OperandInfo {
    bool valid = false;
    char typeClass = ' '; /* 'A' or 'N' ('L' never) */
    char type = ' ';      /* the field's type code; 'A'/'P' for literals */
    int32_t length = 0;
    int32_t decimals = 0;
    bool field = false;   /* the operand is a field */
    std::string resolved; /* the resolved operand */

    /* The class of the values the operand takes and gives: that of its
       type, the one rule of the expression check, so that a short
       character takes and gives texts whether it is a field, a property
       or a member's or a map's value. */
    char ValueClass() const { return type == ' ' ? typeClass : ExpressionValueClass(type); }
};

/* Checks one operand against an expected type class ('A', 'N' or ' ' for
 * either); with lLength above 0 also its length and decimals. A blank
 * operand is not valid and is not reported. */
OperandInfo CheckOperandValue(const std::string& operand, char typeClass = ' ', int32_t length = 0,
                              int32_t decimals = 0);
/* A literal written in an argument list: a quoted text or a number. */
bool OperandIsLiteral(std::string_view argument);
/* Checks an argument passed to a parameter of type class `typeClass` ('A' or
 * 'N') of `length` and `decimals`: a literal of that class is fitted to them
 * as a CHANGE fits it to its field (one wider, or with more decimals, is
 * refused at the line: it would be cut at run time without a word); any other
 * value is checked as an operand of either class. */
OperandInfo CheckPassedLiteral(const std::string& argument, char typeClass, int32_t length, int32_t decimals);
/* Checks an operand that must be a field of the function or the
 * dictionary (no literal, no system variable). */
OperandInfo CheckFieldOperand(const std::string& operand, char typeClass = ' ');
/* Checks an operand that must be a numeric field; a field of the other
 * type class is the command's own finding `msg` with `data`. */
OperandInfo CheckNumericField(const std::string& operand, dqov::Msg msg, std::string_view data);
/* Checks the entries of a list parameter of the current command: every
 * entry as a value of either class (CheckEntryValues), or the entries that
 * name a field as fields (CheckFieldEntries). */
void CheckEntryValues(const char* keyword);
void CheckFieldEntries(const char* keyword);
/* A value the program hands on by its place in the program's field vector
 * (a called program's or function's parameters, a check program's, a
 * subroutine's arguments, key values): a special value written in place
 * (*BLANK, *ZERO, *HIVAL ...) has no place there, so nothing would be
 * handed on: it is refused at the command's line (PRC1196, the command, the
 * keyword and the value) and gives false. CheckPassedValues checks every
 * entry of a list parameter so, and the others as CheckEntryValues does. */
bool CheckPassedValue(const char* keyword, const std::string& value);
/* The current command's value of a keyword that it cannot use as written
 * (PRC1196: the command, the keyword and the value, 10, 10 and 50
 * characters). */
void IssueUnusableValue(std::string_view keyword, std::string_view value);

/* The most a whole number the generated code holds in its work variable
 * takes: an entry number or a substring's position or length is held in
 * 16 bits (X_SHORT), in 32 bits when the job uses the second language
 * level. */
int32_t HeldNumberMost();
/* Whether the value is a number written in place (a sign, digits and a
 * point only) that lies past what the work variable holds: above
 * HeldNumberMost(), or below its negated most less one. */
bool NumberPastHeld(const std::string& value);

/* The value as an alphanumeric literal operand: wrapped in quotes, each
   quote in it doubled, whatever it holds (a list entry is always a value,
   even one that begins and ends with a quote). */
std::string Quoted(const std::string& value);
/* The same, but a value that still holds its quotes (a CHANGE value the
   parameter preparation left quoted) is a literal operand already. */
std::string QuotedLiteral(const std::string& value);
void CheckPassedValues(const char* keyword);
/* The fields an exchange list holds at most, a group counting its members
 * and a name given again counting again. */
inline constexpr size_t kExchangedMost = 200;
/* The names of an exchange list (EXCHANGE's FIELDS, the EXCHANGE of CALL,
 * SUBMIT and TRANSFER): each a field group, or else a field of the function
 * or the dictionary (no literal, no system variable, no other name). The
 * answer is the count of fields they name, each group's members counted. */
size_t CheckExchangedNames(const char* keyword);
/* The same, and a list that names more fields than the program's exchange
 * list holds is refused at its line (DCM0305): a group's members push it
 * past the most only once the group is expanded. */
void CheckExchangeList(const char* keyword);
struct CheckedExpression;
/* Checks a condition; true when the check found no error. The accepted
 * expression goes to `accepted` when given. */
bool CheckConditionText(const std::string& text, CheckedExpression* accepted = nullptr);
/* Checks a condition whose refusal is the command's own finding `msg` with
 * `data`, issued before the check's findings that say why. */
bool CheckConditionTextAs(const std::string& text, dqov::Msg msg, std::string_view data,
                          CheckedExpression* accepted = nullptr);
/* The same check without findings, for a condition whose own command
 * reports them. */
bool AcceptConditionText(const std::string& text, CheckedExpression* accepted);
/* Checks an expression of type 'A' or 'N' whose result goes into a field of
 * the given length and decimals; true when the check found no error. */
bool CheckExpressionText(const std::string& text, char type, int32_t length, int32_t decimals,
                         CheckedExpression* accepted = nullptr);
/* The same check whose refusal is the command's own finding `msg` with
 * `data`, issued before the check's findings that say why. */
bool CheckExpressionTextAs(const std::string& text, char type, int32_t length, int32_t decimals, dqov::Msg msg,
                           std::string_view data, CheckedExpression* accepted = nullptr);
/* What an expression is, checked without reporting: whether it checks
 * clean, computes something, and names an operand that is no literal (a
 * field, system variable, condition ...). */
struct ExpressionShape {
    bool valid = false;
    bool computes = false;
    bool namesOperand = false;
};
ExpressionShape ExpressionShapeOf(const std::string& text, char type, int32_t length, int32_t decimals);
/* Looks a field (with or without the name character) up in the function
 * and the dictionary. */
bool LookUpField(const std::string& name, char& type, int32_t& length, int32_t& decimals);
/* The same with the whole definition. */
bool LookUpFieldDefinition(std::string_view name, FFC_FIELD_DEFINITION& def);

}  // namespace checker

#endif
