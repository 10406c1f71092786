// Check handlers of the structure and flow commands: ELSE, GOTO, RETURN,
// CASE, CONTINUE, LEAVE, SUBROUTINE, ENDROUTINE and EXECUTE, and the
// handlers of commands without a check of their own.
#include "checker/checker.h"
#include "checker/handlers.h"
#include "checker/operand_checks.h"
#include "checker/usage.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/run_driver.h"
#include "dqov/runcontrol/workfile.h"
#include "platform/escape/escape.h"

using namespace checker;

namespace {

// Parameters a subroutine takes and an EXECUTE passes (the PARMS and
// WITH_PARMS lists hold at most 50 entries).
constexpr int32_t kRoutineParmsMax = 50;

void SetRoutine(std::string_view name)
{
    Pad(G().currentRoutine, sizeof G().currentRoutine, name);
}

std::string CurrentRoutine()
{
    return Trim(G().currentRoutine, sizeof G().currentRoutine);
}

// An EXECUTE argument is an operand moved into (or out of) the parameter at
// its place: it must be of the parameter's class, an alphanumeric value for
// an alphanumeric parameter and a number for a numeric one (a quoted text is
// an alphanumeric literal, never an expression). A special value written in
// place (*BLANK, *ZERO ...) has no place in the field vector to move from or
// into.
void CheckArgument(const std::string& routine, int32_t index, const std::string& argument)
{
    int32_t position = index + 1;
    char digits[7];
    FIX_LongToDigits(&position, 7, digits);
    std::string key = routine;
    key.resize(10, ' ');
    FFC_WORK_RECORD& p = G().record2;
    BlankRecordKey(p, WR_USRSUBP, key + std::string(digits, 7));
    FFC_FIELD_DEFINITION def;
    if (!CheckPassedValue("WITH_PARMS", argument))
        return;
    if (argument.empty() || !FindRecord(p, 2) || !LookUpFieldDefinition(Trim(p.acData + 1, 10), def))
        return;
    const char typeClass = P3100_chTypeClass(def.cType);
    // A literal is fitted to the parameter as a CHANGE fits it to its field:
    // one wider than the parameter, or with more decimals, would be cut at
    // run time without a word. A field is moved as a CHANGE moves it.
    const bool literal = OperandIsLiteral(argument);
    CheckOperandValue(argument, typeClass, literal ? def.lLength : 0, literal ? def.lDecimals : 0);
}

// Every routine becomes a function of the program named by its name made
// an identifier: a component routine by its label ("*MTH_4" as XMTH_4), a
// SUBROUTINE by its own name. Two names that become one identifier (a
// SUBROUTINE XMTH_4 beside the method routine at line 4) would be one
// function defined twice: the later routine is refused, naming both.
void ClaimRoutineIdentifier(const std::string& name)
{
    Globals& g = G();
    const char national[3] = {g.ctx->cNatChar1 != ' ' ? g.ctx->cNatChar1 : '\0',
                              g.ctx->cNatChar2 != ' ' ? g.ctx->cNatChar2 : '\0',
                              g.ctx->cNatChar3 != ' ' ? g.ctx->cNatChar3 : '\0'};
    const std::string identifier = esc::CIdentifier(name, std::min<size_t>(name.size(), 10), national);
    const auto [at, claimed] = g.routineIdentifiers.emplace(identifier, name);
    if (claimed || at->second == name)
        return;
    Issue(Msg::IdentifiersCollide, dqov::text::Fixed(at->second, 50) + dqov::text::Fixed(name, 50) +
                                       dqov::text::Fixed("Subroutine_" + identifier, 32));
}

}  // namespace

extern "C" {

// The closers and middle parts whose structure check is all they need,
// and the commands that take no check of their own.
void P3100_CheckEndSelect(void) {}
void P3100_CheckEndIf(void) {}
void P3100_CheckEndWhile(void) {}
void P3100_CheckEndUntil(void) {}
void P3100_CheckIfStatus(void) {}
void P3100_CheckOtherwise(void) {}
void P3100_CheckEndCase(void) {}
void P3100_CheckEndLoop(void) {}
void P3100_CheckCommit(void) {}
void P3100_CheckRollback(void) {}

// ELSE: a second ELSE under the same IF does not follow its IF.
void P3100_CheckElse(void)
{
    Globals& g = G();
    if (Pass() != 1 || g.depth < 1 || g.depth > kStackLimit)
        return;
    const StackLevel& top = g.stack[g.depth];
    if (std::memcmp(top.name, "IF        ", 10) == 0 && top.middleCount > 1)
        Issue(Msg::ElseWithoutIf, Trim(g.parsed.acName, 10));
}

// The label that "*FIRST" names once pass 1 has resolved the references:
// the program's first label, "" when the program has none.
static std::string FirstLabelTarget()
{
    const Globals& g = G();
    if (g.labelReferences.empty() || g.labelReferences.front() == "*FIRST    ")
        return {};
    return Trim(g.labelReferences.front().data(), g.labelReferences.front().size());
}

// GOTO: the label must be a LABEL record of the current routine. "*FIRST"
// is resolved after pass 1: in pass 2 the command is given the first label
// of the program in its place, which the generator then jumps to; a program
// without labels has nothing to jump to, and neither has a GOTO without a
// label (GOTO alone, or LABEL()).
void P3100_CheckGoto(void)
{
    Globals& g = G();
    std::string label = Upper(Parm("LABEL"));
    if (Pass() == 1) {
        if (label.find('_') != std::string::npos)
            Issue(Msg::LabelNotValid, label);
        else if (label == "*FIRST")
            g.labelReferences.push_back("*FIRST    ");
        return;
    }
    // LABEL has no default: a GOTO that names none jumps nowhere
    if (label.empty()) {
        Issue(Msg::GotoLabelNotDefined, "(none)");
        return;
    }
    if (label == "*FIRST") {
        const std::string first = FirstLabelTarget();
        if (first.empty()) {
            Issue(Msg::GotoLabelNotDefined, label);
            return;
        }
        SetParmEntry("LABEL", 0, 0, first);
        label = first;
    }
    if (label.size() > 3 || label.find('_') != std::string::npos) {
        Issue(Msg::GotoLabelNotDefined, label);
        return;
    }
    FFC_WORK_RECORD& r = g.record2;
    BlankRecordKey(r, WR_LABEL, label, std::string_view(g.currentRoutine, 10));
    if (!FindRecord(r, 3))
        Issue(Msg::GotoLabelNotDefined, label);
}

void P3100_CheckReturn(void) {}
// CONTINUE and LEAVE: a condition, when given, is checked as IF's is.
void P3100_CheckContinue(void)
{
    if (!Parm("COND").empty())
        P3100_CheckIf();
}

void P3100_CheckLeave(void)
{
    if (!Parm("COND").empty())
        P3100_CheckIf();
}

void P3100_CheckSubroutine(char cKind)
{
    Globals& g = G();
    // A component routine carries its formatted label in the name field of
    // the SUBROUTINE layout and takes no parameters.
    bool subroutine = cKind == 'S';
    std::string name = subroutine ? Upper(Parm("NAME")) : Trim(g.parsed.acParms, 10);
    if (!subroutine && g.ctx->lComponentChecking)
        P3100_sParseComponentCommand();
    // A routine is opened outside every other: one opened inside another
    // would be written inside the other's code, where no routine can stand.
    if (Pass() == 1 && g.routineDepth > 0) {
        const std::string command = Trim(g.parsed.acName, 10);
        P3100_ReportIllegalReference(static_cast<uint32_t>(command.size()), command.c_str());
    }
    // one routine scope at a time: a SUBROUTINE or a component routine
    g.inSubroutine = subroutine;
    g.inRoutine = !subroutine;
    ++g.routineDepth;
    g.ctx->ulLabelNumber = P31O2_ulPushLabelNumber(g.ctx);
    SetRoutine(name);
    WriteAbortLabel();
    // the opener's label is the routine's own (see the structure check)
    P3100_RecordLabel();
    if (Pass() != 1)
        return;
    FFC_WORK_RECORD& r = g.record2;
    if (!BlankNewRecord(r, WR_USRSUBR, name, Msg::ExecuteNotValid))
        return;
    ClaimRoutineIdentifier(name);
    auto* data = reinterpret_cast<WR_USRSUBR_DATA*>(r.acData);
    data->usModule = 0;
    int32_t line = g.parsed.sLine;
    FIX_LongToDigits(&line, 7, data->acLine);
    data->cEnded = 'N';
    int32_t count = subroutine ? std::max<int32_t>(0, std::min<int32_t>(ParmCount("PARMS"), kRoutineParmsMax)) : 0;
    for (int32_t i = 0; i < count; ++i) {
        int32_t position = i + 1;
        FFC_WORK_RECORD p;
        char digits[7];
        FIX_LongToDigits(&position, 7, digits);
        std::string key = name;
        key.resize(10, ' ');
        BlankRecord(p, WR_USRSUBP, key + std::string(digits, 7));
        std::string direction = Upper(ParmEntry("PARMS", i, 1));
        p.acData[0] = direction == "*RETURNED" ? 'T' : direction == "*BOTH" ? 'B' : 'R';
        Pad(p.acData + 1, 10, Upper(ParmEntry("PARMS", i, 0)));
        P3100_WriteRecord(p);
    }
    FIX_LongToDigits(&count, 3, data->acParmCount);
    P3100_WriteRecord(r);
}

void P3100_CheckSubroutineCommand(void)
{
    P3100_CheckSubroutine('S');
}

void P3100_CheckEndRoutine(void)
{
    Globals& g = G();
    if (Pass() == 1) {
        FFC_WORK_RECORD& r = g.record2;
        BlankRecordKey(r, WR_USRSUBR, std::string_view(g.currentRoutine, sizeof g.currentRoutine));
        if (WF_cReadFirst(g.ctx, 3, &r, 2) == '0') {
            reinterpret_cast<WR_USRSUBR_DATA*>(r.acData)->cEnded = 'Y';
            WF_cUpdate(g.ctx, 3, &r);
        }
    }
    g.inSubroutine = false;
    g.inRoutine = false;
    if (g.routineDepth > 0)
        --g.routineDepth;
    if (g.routineDepth == 0)
        SetRoutine("*MAIN");
    g.ctx->ulLabelNumber = P31O2_ulPopLabelNumber(g.ctx);
}

// EXECUTE: the subroutine must be defined in the function (checked in pass 2,
// when every SUBROUTINE has been seen) and take at least as many parameters
// as are passed; the fields passed are used.
void P3100_CheckExecute(void)
{
    Globals& g = G();
    int32_t passed = std::max<int32_t>(0, std::min<int32_t>(ParmCount("WITH_PARMS"), kRoutineParmsMax));
    if (Pass() == 1) {
        NoteExecute(Upper(Parm("SUBROUTINE")));
        return;
    }
    std::string name = Upper(Parm("SUBROUTINE"));
    FFC_WORK_RECORD& r = g.record2;
    BlankRecordKey(r, WR_USRSUBR, name);
    if (name.empty() || !FindRecord(r, 2)) {
        Issue(Msg::ExecuteNotValid, name);
        return;
    }
    const auto* data = reinterpret_cast<const WR_USRSUBR_DATA*>(r.acData);
    const int32_t taken = FIX_lDigitsToLong(data->acParmCount, 3, nullptr);
    if (passed > taken)
        Issue(Msg::ExecuteNotValid, name);
    for (int32_t i = 0; i < std::min(passed, taken); ++i)
        CheckArgument(name, i, ParmEntry("WITH_PARMS", i));
}

}  // extern "C"

// ---- loops entered again from inside themselves ----
//
// A SELECT or SELECT_SQL loop keeps its request block and its cursor in the
// function's instance, one of each for the loop, and registers its close
// in a table of one place for each such loop: a loop that a subroutine
// executed inside it enters again would take the open loop's block, write
// past the table and leave the outer loop a block its inner close freed.
// So a loop is refused at its line when a subroutine executed inside it
// (directly or through the subroutines that one executes) executes the
// routine the loop stands in.

void checker::NoteCursorLoopOpened()
{
    Globals& g = G();
    Globals::CursorLoop loop;
    loop.line = g.parsed.sLine;
    loop.subLine = g.parsed.sSubLine;
    loop.command = Trim(g.parsed.acName, 10);
    loop.routine = CurrentRoutine();
    g.cursorLoops.push_back(std::move(loop));
}

void checker::NoteExecute(const std::string& subroutine)
{
    Globals& g = G();
    if (subroutine.empty())
        return;
    const std::string routine = CurrentRoutine();
    g.routineExecutes[routine].insert(subroutine);
    /* the loops open here are the SELECT levels of the structure stack */
    for (int i = 1; i <= std::min(g.depth, kStackLimit); ++i)
        for (Globals::CursorLoop& loop : g.cursorLoops)
            if (loop.line == g.stack[i].line && loop.subLine == g.stack[i].subLine && loop.routine == routine)
                loop.executes.insert(subroutine);
}

void checker::P3100_CheckLoopReentry()
{
    Globals& g = G();
    for (const Globals::CursorLoop& loop : g.cursorLoops) {
        /* the main routine is entered once */
        if (loop.routine.empty() || loop.routine == "*MAIN")
            continue;
        std::set<std::string> reached;
        std::vector<std::string> pending(loop.executes.begin(), loop.executes.end());
        while (!pending.empty()) {
            const std::string routine = pending.back();
            pending.pop_back();
            if (!reached.insert(routine).second)
                continue;
            if (auto it = g.routineExecutes.find(routine); it != g.routineExecutes.end())
                pending.insert(pending.end(), it->second.begin(), it->second.end());
        }
        if (reached.count(loop.routine))
            IssueAt(loop.line, loop.command, Msg::LoopEnteredAgain, loop.command + std::string(10 - std::min<size_t>(loop.command.size(), 10), ' ') + loop.routine);
    }
}

