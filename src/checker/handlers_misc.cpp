// Check handlers of the mode and key commands (SET_MODE, IF_MODE, IF_KEY),
// IF_NULL, EXCHANGE, SUBSTRING, EXEC_CPF and EXEC_OS400, OPEN, CLOSE and
// BROWSE.
#include "checker/checker.h"
#include "checker/handlers.h"
#include "checker/operand_checks.h"
#include "checker/usage.h"
#include "params/fixed_text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

using namespace checker;
using dqov::text::Fixed;
using dqov::text::Signed7;

namespace {

// A value written as a number below 1 (a sign, digits and a point only).
bool NumberBelowOne(const std::string& value)
{
    if (value.empty() || value.find_first_not_of("+-.0123456789") != std::string::npos)
        return false;
    return std::strtod(value.c_str(), nullptr) < 1;
}

}  // namespace

extern "C" {

// SET_MODE: one of the four modes, which the program sets.
void P3100_CheckSetMode(void)
{
    if (!NotInComponent())
        return;
    std::string mode = Upper(Parm("TO"));
    if (Pass() == 1)
        return;
    if (mode.empty())
        Issue(Msg::ParameterHasNoEntry, "TO");
    else if (mode != "*DISPLAY" && mode != "*ADD" && mode != "*CHANGE" && mode != "*DELETE")
        IssueUnusableValue("TO", mode);
}

void P3100_CheckIfMode(void)
{
    NotInComponent();
}

void P3100_CheckIfKey(void)
{
    NotInComponent();
}

// IF_NULL: the fields (or groups) tested; any other value (a literal, an
// expression) names nothing whose value the program could test.
void P3100_CheckIfNull(void)
{
    if (Pass() == 1) {
        if (ParmCount("FIELD") <= 0)
            Issue(Msg::ParameterHasNoEntry, "FIELD");
        return;
    }
    for (int32_t i = 0; i < ParmCount("FIELD"); ++i) {
        const std::string entry = ParmEntry("FIELD", i);
        if (!entry.empty() && !NamesFieldGroup(entry))
            CheckFieldOperand(entry);
    }
}

// EXCHANGE: the fields (or groups) put on the exchange list.
void P3100_CheckExchange(void)
{
    const bool always = Upper(Parm("OPTION")) == "A";
    if (Pass() == 1) {
        /* the fields exchanged always, for every call the function makes */
        if (always) {
            Globals& g = G();
            for (int32_t i = 0; i < ParmCount("FIELDS"); ++i) {
                const std::string name = ParmEntry("FIELDS", i);
                if (name.empty())
                    continue;
                FFC_WORK_RECORD& r = g.record2;
                BlankRecord(r, WR_EXCHALL, NameOf(name));
                P3100_WriteRecord(r);
            }
        }
        return;
    }
    if (!always) {
        CheckExchangeList("FIELDS");
        return;
    }
    /* the exchange list of the fields exchanged always holds at most 200
     * fields (a group for each of its members, a name given again again,
     * as the list is made of every such command's): the command that takes
     * the function's count past it is refused, not left to the generator */
    Globals& g = G();
    const size_t before = g.exchangedAlwaysFields;
    g.exchangedAlwaysFields += CheckExchangedNames("FIELDS");
    if (before <= kExchangedMost && g.exchangedAlwaysFields > kExchangedMost)
        Issue(Msg::TooManyParameterEntries, Fixed("FIELDS", 10) + Signed7(long(kExchangedMost)));
}

// SUBSTRING: a value (with start and length) moved into a part of an
// alphanumeric field; starts and lengths are numeric. A part starts at
// position 1 or later and takes one character or more.
void P3100_CheckSubstring(void)
{
    std::string source = Parm("FIELD", 0), target = Parm("INTO_FIELD", 0);
    if (Pass() == 1) {
        if (target.empty())
            Issue(Msg::SubstringNotValid, "INTO_FIELD");
        for (const char* keyword : {"FIELD", "INTO_FIELD"})
            for (int element = 1; element < 3; ++element)
                if (const std::string value = Parm(keyword, element); NumberBelowOne(value))
                    Issue(Msg::SubstringNotValid,
                          std::string(keyword) + (element == 1 ? " position " : " length ") + value);
                else if (NumberPastHeld(value))
                    // the program holds a position and a length in 16 bits
                    // (32 at the second language level): no field reaches it
                    Issue(Msg::SubstringNotValid, std::string(keyword) + (element == 1 ? " position " : " length ") +
                                                      value + " is more than " + std::to_string(HeldNumberMost()));
        return;
    }
    CheckOperandValue(source);
    CheckFieldOperand(target, 'A');
    // a position or length is a number or a numeric field or system
    // variable; a length may also reach to the end of the field (*END)
    for (const char* keyword : {"FIELD", "INTO_FIELD"})
        for (int element = 1; element < 3; ++element) {
            std::string value = Parm(keyword, element);
            if (!value.empty() && !(element == 2 && Upper(value) == "*END"))
                CheckOperandValue(value, 'N');
        }
}

// EXEC_CPF and EXEC_OS400: the command text and what follows an error.
void P3100_CheckExecCommand(void)
{
    const char* textKeyword = NameIs("EXEC_OS400") ? "CPFCMD" : "COMMAND";
    if (Pass() == 1) {
        if (Parm(textKeyword).empty())
            Issue(Msg::ExecCommandNotValid, textKeyword);
        return;
    }
    std::string target = Upper(Parm("IF_ERROR"));
    if (target.empty() || target == "*ABORT" || target == "*NEXT" || target == "*RETURN")
        return;
    if (target[0] == '*' || !LabelKnown(target))
        Issue(Msg::ExecCommandNotValid, "IF_ERROR(" + target + ")");
}

// OPEN: every file (*ALL) or one file of the partition; a label its I/O
// error goes to is one of the routine. An open query names the one file it
// selects from: every file (*ALL) is no table the I/O module could open.
void P3100_CheckOpen(void)
{
    std::string file = Upper(Parm("FILE", 0)), library = Upper(Parm("FILE", 1));
    if (Pass() == 2) {
        CheckActionLabels();
        return;
    }
    if (file == "*ALL" && Upper(Parm("USE_OPTION")) == "*OPNQRYF")
        Issue(Msg::OpenNotValid, "FILE(*ALL) USE_OPTION(*OPNQRYF)");
    if (file.empty() || file == "*ALL")
        return;
    char kind = ' ';
    if (!FileKnown(file, library, kind)) {
        Issue(Msg::OpenNotValid, file);
        return;
    }
    RecordFileUse(file, library);
}

// CLOSE: every file (*ALL) or one file; the status field is used; a label
// its I/O error goes to is one of the routine.
void P3100_CheckClose(void)
{
    if (Pass() != 1) {
        CheckActionLabels();
        return;
    }
    std::string file = Upper(Parm("FILE", 0));
    if (!file.empty() && file != "*ALL")
        RecordNamedFile(file, Upper(Parm("FILE", 1)));
}

void P3100_CheckBrowse(void)
{
    P3100_CheckFileCommand(0);
}

}  // extern "C"
