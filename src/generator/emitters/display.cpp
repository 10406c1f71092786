/*
** display.cpp: DISPLAY, REQUEST and POP_UP, and the initialisation of the
** action-bar and pull-down option fields (skeleton point 27).
**
** A screen command initialises its panel's texts once, presents the panel
** through the run-time panel manager X_Present_Panel with the panel's
** tables (built from the layout records by display_tables.cpp) and handles
** the key or button that ended it: the action bar, EXIT, CANCEL, the user
** buttons, ADD, CHANGE, DELETE and a user-controlled PROMPT.
*/
#include "generator/emitters/display_support.h"

#include <cstring>

#include "generator/core/model/definitions.h"
#include "generator/core/model/field_values.h"
#include "generator/core/model/gen_chains.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "generator/emitters/emit_support.h"
#include "generator/emitters/emitters.h"
#include "generator/emitters/list_support.h"

namespace {

GEN_DISPLAY_STATE& ds()
{
    return P3109_DisplayState();
}

bool unsupportedOption(const std::string& option)
{
    // A DISPLAY-family command with either of these options is reported as unsupported instead of
    // being generated.
    return option == "*OVERLAY" || option == "*NOREAD";
}

bool cs()
{
    return P3109_fCSharp();
}

/* A member of the function's run-time block: "pX_Fun->m" / "pX_Fun.m". */
std::string fun(std::string_view member)
{
    // Callers pass whole statement tails, such as "chChangeUsed == YES)", as the member text.
    return P3109_Deref("pX_Fun", member);
}

/* The list texts of the call, for a browse list. */
void setListTexts(GEN_PANEL& panel, const GEN_LIST_DEFINITION& list)
{
    const std::string& l = list.vectorName;
    /* C# reaches every list through its element of the list table */
    if (P3109_fZoph2Used() && !cs()) {
        // This branch goes with the X_CAST_LIST_FROM_NO line that P3109_EmitDisplay writes under
        // the same condition, using the same list number.
        panel.listFieldNumber = "(X_SHORT)X_LIST_COMMON_ELEMENT(sFld)";
        panel.listFieldVectors = "X_LIST_COMMON_ELEMENT(pX_Fld)";
        panel.listConditions = "X_LIST_COMMON_ELEMENT(pX_Cond)";
    } else {
        panel.listFieldNumber = "pX_List[" + l + "].sFld";
        panel.listFieldVectors = "pX_List[" + l + "].pX_Fld";
        panel.listConditions = "pX_List[" + l + "].pX_Cond";
    }
    panel.listArray = "pX_List";
    panel.listNumber = l;
}

void writeConditions(const GEN_PANEL& panel)
{
    // The panel's marked conditions and the browse list's marked conditions share one evaluation
    // array. With a count of 0, the function block gets no array at all.
    uint16_t count = P3109_usCountMarkedNames(panel.conditions);
    if (panel.pBrowse)
        count = static_cast<uint16_t>(count + P3109_usCountMarkedNames(panel.pBrowse->conditions));
    if (count == 0) {
        P3109_Line(fun("scX_CondEvaluate = 0;"));
        P3109_Line(fun(cs() ? "pX_CondEvaluate = null;" : "pX_CondEvaluate = pX_NULL;"));
        return;
    }
    if (cs()) {
        // The array is declared inside the brace block that P3109_EmitDisplay opens around the
        // panel call, so it lives for the X_Present_Panel call that reads it through pX_Fun.
        P3109_Line("X_COND_EVALUATE[] X_CondEvaluate = new X_COND_EVALUATE[" + std::to_string(count) + "];");
        P3109_Line("pX_Fun.scX_CondEvaluate = 0;");
        P3109_Line("pX_Fun.pX_CondEvaluate = X_CondEvaluate;");
    } else {
        P3109_Line("struct X_COND_EVALUATE X_CondEvaluate[" + std::to_string(count) + "];");
        P3109_Line("pX_Fun->scX_CondEvaluate = 0;");
        P3109_Line("pX_Fun->pX_CondEvaluate = &(X_CondEvaluate[0]);");
    }
    P3109_EmitConditionTest(panel.conditions, GEN_CONDITIONS_IDENTIFY);
    if (panel.pBrowse)
        P3109_EmitConditionTest(panel.pBrowse->conditions, GEN_CONDITIONS_IDENTIFY);
}

/* The C# form of the panel manager's call: the same arguments, the control
** block and lists as objects, null for none. */
void writePresentPanelCs(const GEN_PANEL& panel)
{
    const std::string pad = "                ";
    // The arguments keep the same order as the C call in writePresentPanel. Any text equal to
    // pX_NULL becomes null.
    P3109_Line("X_RUN_DLL.X_Present_Panel (X_PnlStr.X_UIM_SHOW_PANEL,");
    for (const char* argument : {"pX_Ids,", "pX_Pro,", "pX_Fun,"})
        P3109_Line(pad + argument);
    P3109_Line(pad + "pGlobal1." + panel.control + ",   ");
    P3109_Line(pad + "FunctionGlobalStatic3.scX_Fld, ");
    P3109_Line(pad + "pX_Fld, ");
    P3109_Line(pad + "pGlobal1.X_Cond,    ");
    for (const char* argument : {"X_FKey,", "pX_Pro.scX_ABar,", "pX_Pro.pX_ABar,"})
        P3109_Line(pad + argument);
    for (const std::string* text : {&panel.textCount, &panel.textTable, &panel.fieldCount, &panel.fieldTable,
                                    &panel.listFieldNumber, &panel.listFieldVectors, &panel.browseCount,
                                    &panel.browseTable, &panel.listConditions, &panel.listArray, &panel.listNumber})
        P3109_Line(pad + (*text == "pX_NULL" ? std::string("null") : *text) + ",    ");
    P3109_Line(pad + "FunctionGlobalStatic3.scExchange_Always,");
    P3109_Line(pad + "FunctionGlobalStatic3.Exchange_Always);");
}

void writePresentPanel(const GEN_PANEL& panel, bool fComponent)
{
    P3109_WriteComment("Invoke the panel manager");
    if (cs()) {
        // Each screen command takes the next web page number from the display state, so the
        // numbers rise by one per command until the state is reset.
        P3109_Line("pX_Fun.sWebPageNumber = " + std::to_string(ds().lWebPages++) + ";");
        P3109_Line("pX_Fun.sWebTextOffset = " + std::to_string(panel.lWebTextOffset) + ";");
        P3109_Line("pX_Fun.scX_PanelFldExt = " + panel.guiCount + ";");
        P3109_Line("pX_Fun.pX_PanelFldExt = " + (panel.guiTable == "pX_NULL" ? std::string("null") : panel.guiTable) +
                   ";");
        writePresentPanelCs(panel);
        return;
    }
    // In a component run, the C call is wrapped in X_Flip_to_ZOPH_Vec_Format before it and
    // X_Flop_to_ZOPHX_Vec_Format after it. Both use the pvTrackInfo locals that P3109_EmitDisplay
    // declares.
    if (fComponent)
        P3109_Line("X_Flip_to_ZOPH_Vec_Format(pX_Ids,pX_Pro,pX_Fun,pX_Fun->pX_Fld,pX_Fun->scX_Fld,&(pvTrackInfo1),"
                   "&(pvTrackInfo2),FALSE,FALSE);");
    P3109_Line("pX_Fun->sWebPageNumber = " + std::to_string(ds().lWebPages++) + ";");
    P3109_Line("pX_Fun->sWebTextOffset = " + std::to_string(panel.lWebTextOffset) + ";");
    P3109_Line("pX_Fun->scX_PanelFldExt = " + panel.guiCount + ";");
    P3109_Line("pX_Fun->pX_PanelFldExt = " + panel.guiTable + ";");
    const std::string pad = "                ";
    P3109_Line("X_Present_Panel (X_UIM_SHOW_PANEL,");
    for (const char* argument : {"pX_Ids,", "pX_Pro,", "pX_Fun,"})
        P3109_Line(pad + argument);
    P3109_Line(pad + "&(INSTANCE(" + panel.control + ")),   ");
    P3109_Line(pad + "INSTANCE_S3(scX_Fld), ");
    P3109_Line(pad + "pX_Fld, ");
    P3109_Line(pad + "INSTANCE(X_Cond),    ");
    for (const char* argument : {"X_FKey,", "pX_Pro->scX_ABar,", "pX_Pro->pX_ABar,"})
        P3109_Line(pad + argument);
    for (const std::string* text : {&panel.textCount, &panel.textTable, &panel.fieldCount, &panel.fieldTable,
                                    &panel.listFieldNumber, &panel.listFieldVectors, &panel.browseCount,
                                    &panel.browseTable, &panel.listConditions, &panel.listArray, &panel.listNumber})
        P3109_Line(pad + *text + ",    ");
    P3109_Line(pad + "INSTANCE_S3(scExchange_Always),");
    P3109_Line(pad + "INSTANCE_S3(Exchange_Always));");
    if (fComponent)
        P3109_Line("X_Flop_to_ZOPHX_Vec_Format(pX_Ids,pX_Pro,pX_Fun,pX_Fun->pX_Fld,pX_Fun->scX_Fld,&(pvTrackInfo1),"
                   "FALSE,&(pvTrackInfo2),FALSE,FALSE);");
}

/* The C# form of the action-bar handling: the run time's answer ends the
** routine the way its end value says, as the C macros do. */
void writeActionBarCs()
{
    P3109_Line("{");
    P3109_IndentIn();
    P3109_Line("int sAction = X_RUN_DLL.X_Handle_Action_Bar( pX_Ids, pX_Pro, pX_Fun );");
    // Inside a component routine, any answer other than normal end terminates the routine.
    // Elsewhere, the routine ends with the answer itself as its value.
    if (P3109_fInComponentRoutine())
        P3109_Line(P3109_Format("if (sAction != X_GloDef.X_SUBR_NORMAL_END) return X_TERMINATE_COMPONENT_ROUTINE(%s);",
                                GEN_COMPONENT_ROUTINE_ARGS));
    else
        P3109_Line("if (sAction != X_GloDef.X_SUBR_NORMAL_END) " + P3109_CSharpRoutineEnd("sAction"));
    P3109_IndentOut();
    P3109_Line("}");
}

/* One button: its comment, its test and the transfer to its target. */
void writeButton(const char* comment, const std::string& test, std::string_view target)
{
    P3109_WriteComment(comment);
    P3109_Line(test);
    P3109_Line("{");
    // The branch is written 3 columns deeper than the current indent, so it sits inside the braces
    // written around it.
    P3109_EmitBranchToTarget(target, static_cast<uint16_t>(g().out.usIndent + 3));
    P3109_Line("}");
}

bool enabled(const char* keyword)
{
    // A key counts as enabled only when the first value of its keyword is *YES.
    return P3109_Parm(keyword, 0) == "*YES";
}

/* A key whose target is not *NEXT. */
bool acting(const char* keyword)
{
    return enabled(keyword) && P3109_Parm(keyword, 1) != "*NEXT";
}

void writeButtons(const GEN_PANEL& panel)
{
    // The action bar is handled first, then each key in turn. Every key test is a separate if, and
    // a key whose target is *NEXT gets no test, so control simply falls through past it.
    P3109_WriteComment("Handle an item selected from any associated action bar");
    if (cs())
        writeActionBarCs();
    else if (P3109_fInComponentRoutine())
        P3109_Line("X_COMR_HANDLE_ACTION_BAR");
    else if (P3109_fInSubroutine())
        P3109_Line("X_SUBR_HANDLE_ACTION_BAR");
    else
        P3109_Line("X_MAIN_HANDLE_ACTION_BAR(" + P3109_ModuleName() + ")");
    /* the test that the panel ended by a key: C compares the key's text,
       C# the answer's string */
    const auto pressed = [](const std::string& key) {
        return cs() ? "if (pGlobal1.pX_UIM.vchAID == " + key + ")"
                    : "if (strcmp(INSTANCE(pX_UIM->vchAID)," + key + ") == 0)";
    };
    const auto aid = [](const char* key) { return (cs() ? std::string("X_PnlStr.") : std::string()) + key; };
    // A third EXIT_KEY value of *LOW selects the low exit key; any other value selects the high
    // one.
    if (enabled("EXIT_KEY"))
        writeButton("Handle the EXIT button",
                    pressed(aid(P3109_Parm("EXIT_KEY", 3) == "*LOW" ? "X_UIM_EXIT_LO_AID" : "X_UIM_EXIT_HI_AID")),
                    P3109_ParmField("EXIT_KEY", 1));
    if (enabled("MENU_KEY"))
        writeButton("Handle the CANCEL button", pressed(aid("X_UIM_CANCEL_AID")), P3109_ParmField("MENU_KEY", 1));
    // A user key's aid is written as a quoted string literal, because it is compared as text.
    for (const GEN_PANEL_USER_KEY& key : panel.userKeys)
        if (key.fEnabled && P3109_TrimRight(key.target) != "*NEXT")
            writeButton("Handle a User defined Button", pressed("\"" + key.aid + "\""), key.target);
    if (acting("ADD_KEY"))
        writeButton("Handle the ADD Button", pressed(aid("X_UIM_CREATE_AID")), P3109_ParmField("ADD_KEY", 1));
    // CHANGE and DELETE test flags set on the function block, not the key that ended the panel.
    if (acting("CHANGE_KEY"))
        writeButton("Handle usage of the CHANGE Button", "if (" + fun("chChangeUsed == YES)"),
                    P3109_ParmField("CHANGE_KEY", 1));
    if (acting("DELETE_KEY"))
        writeButton("Handle usage of the DELETE Button", "if (" + fun("chDeleteUsed == YES)"),
                    P3109_ParmField("DELETE_KEY", 1));
    const std::string prompt = P3109_Parm("PROMPT_KEY", 0), promptTarget = P3109_Parm("PROMPT_KEY", 1);
    // PROMPT accepts *YES or *DFT. A target of *AUTO, like *NEXT, gets no branch.
    if ((prompt == "*YES" || prompt == "*DFT") && promptTarget != "*NEXT" && promptTarget != "*AUTO")
        writeButton("Handle usage of a user controlled PROMPT", pressed(aid("X_UIM_PROMPT_AID")),
                    P3109_ParmField("PROMPT_KEY", 1));
}

void writeWebEventExit()
{
    // The web event exit is written only when the *WEBEVENT system flag is set. It branches to
    // *EXIT only while running as a server web job.
    if (!P3109_fSysFlag(SYSFLAG_WEBEVENT))
        return;
    P3109_WriteComment("Exit for *WEBEVENT display call only if running as web job");
    P3109_Line("{");
    const int16_t inner = static_cast<int16_t>(g().out.usIndent + 3);
    P3109_LineAt(inner, cs() ? "if (pX_Ids.chExecutionState == X_PnlStr.X_EXECUTION_STATE_SERVER_WEB_JOB )"
                             : "if (pX_Ids->chExecutionState == X_EXECUTION_STATE_SERVER_WEB_JOB )");
    P3109_LineAt(inner, "{");
    P3109_EmitBranchToTarget("*EXIT", static_cast<uint16_t>(inner + 3));
    P3109_LineAt(inner, "}");
    P3109_Line("}");
}

}  // namespace

GEN_DISPLAY_STATE& P3109_DisplayState()
{
    // One display state serves every screen command of the module. P3109_ResetDisplayEmitters
    // clears it, which also restarts the web page numbering.
    static GEN_DISPLAY_STATE s;
    return s;
}

void P3109_ResetDisplayEmitters()
{
    ds() = GEN_DISPLAY_STATE{};
}

void P3109_EmitDisplay()
{
    P3109_EmitCommandPrologue();
    // The options are checked before anything else is written, so an unsupported command gets only
    // its prologue and the unsupported-command output.
    if (unsupportedOption(P3109_Parm("OPTIONS", 0, 0)) || unsupportedOption(P3109_Parm("OPTIONS", 0, 1))) {
        P3109_EmitUnsupportedCommand();
        return;
    }
    GEN_PANEL& panel = ds().panel;
    panel = GEN_PANEL{};
    // The line number text makes the static flag name unique per command. For example, a text of
    // 150 gives fDialogue_150_Initialised.
    panel.number = g().lineNumberText;
    // Only the first letter of the command name is kept.
    panel.cCommand = P3109_CurrentCommandName()[0];
    const std::string browse = P3109_Parm("BROWSELIST", 0);
    // An empty BROWSELIST or *NONE means no browse list. A list name that cannot be found ends the
    // command after its prologue.
    if (!browse.empty() && browse != "*NONE") {
        panel.pBrowse = P3109_pFindListOrReport(browse);
        if (!panel.pBrowse)
            return;
        setListTexts(panel, *panel.pBrowse);
    }
    const std::string flag = "fDialogue_" + panel.number + "_Initialised";
    CGEN_AddStaticWorkingEntry(0, "X_BOOL " + flag, "INSTANCE(" + flag + ") = FALSE;", "public bool " + flag,
                               "pGlobal1." + flag + " = false;", GEN_STATIC_ALWAYS);

    P3109_WriteComment("Perform one time panel text initialisation logic");
    P3109_Line("if (!(" + P3109_Instance(flag) + "))");
    P3109_WriteOpenBrace();
    // The field tables are written inside the one-time block, guarded by the flag. They are passed
    // the panel before any of the call's texts are read by writePresentPanel.
    P3109_EmitPanelFieldTables(panel);
    P3109_Line(P3109_Instance(flag) + (cs() ? " = true;" : " = TRUE;"));
    P3109_WriteCloseBrace();

    P3109_WriteOpenBrace();
    const FFC_CONTEXT* ctx = P3109_Context();
    // In a component run, the two tracking pointers declared here are used by the Flip and Flop
    // calls around the panel call.
    const bool component = ctx && ctx->lComponentRun != 0;
    if (component) {
        P3109_Line(cs() ? "object pvTrackInfo1 = null;" : "X_PVOID pvTrackInfo1 = pX_NULL;");
        P3109_Line(cs() ? "object pvTrackInfo2 = null;" : "X_PVOID pvTrackInfo2 = pX_NULL;");
    }
    writeConditions(panel);
    if (P3109_fZoph2Used() && !cs())
        P3109_Line("X_CAST_LIST_FROM_NO( pX_List, " + panel.listNumber + ", pX_Fun )");
    if (!panel.titleLine.empty()) {
        P3109_WriteComment("Set the panel title as per the function description");
        P3109_Line(panel.titleLine);
    }
    P3109_Line(fun("fAddPanelTitleAsWebText = ") + (panel.fAddTitleAsWebText ? "TRUE" : "FALSE") + ";");
    P3109_Line(fun("fWebPanelHasDescription = ") + (panel.fHasDescription ? "TRUE" : "FALSE") + ";");
    P3109_Line(fun("pWebTextTags ="));
    P3109_Line(cs() ? "   X_Get_Web_Text_Tags(FunctionGlobalStatic3.sLangNo, ref pX_Fun.lWebTextTagsLimit);"
                    : "   X_Get_Web_Text_Tags(INSTANCE_S3(sLangNo), &(pX_Fun->lWebTextTagsLimit));");
    writePresentPanel(panel, component);
    P3109_WriteCloseBrace();
    // After the panel call come the fatal error test, the mode reset, the handling of the ending
    // key and, last, the web event exit.
    P3109_EmitFatalErrorTest();
    P3109_EmitResetFunctionMode();
    writeButtons(panel);
    writeWebEventExit();
}

void P3109_EmitRequest()
{
    // REQUEST generates the same code as DISPLAY; only the first letter of the command name
    // recorded on the panel differs.
    P3109_EmitDisplay();
}

void P3109_EmitPopUp()
{
    // POP_UP generates the same code as DISPLAY; only the first letter of the command name
    // recorded on the panel differs.
    P3109_EmitDisplay();
}

void P3109_EmitActionBarOptionInit()
{
    GEN_MODULE_STATE& s = g();
    // cKeep is set to 'N' before the menu style check, so it is also set when nothing is written.
    s.skel.cKeep = 'N';
    const FFC_PROCESS_DEFINITION* process = s.args.pProcess;
    if (!process || process->cMenuStyle != 'A')
        return;
    const uint16_t saved = s.out.usIndent;
    // The skeleton point's column becomes the indent while the options are written, and the saved
    // indent is restored afterwards.
    s.out.usIndent = s.skel.usColumn;
    struct Option {
        const char* head;
        const char* comment;
        const char* source;
    };
    const bool c = !cs();
    for (const Option& o : {Option{"AB", "Initialise action bar option value ABxOPT",
                                   c ? "pX_Ids->pX_UIM->vchABOpt" : "pX_Ids.pX_UIM.vchABOpt"},
                            Option{"PD", "Initialise pull down option value PDxOPT",
                                   c ? "pX_Ids->pX_UIM->vchPDOpt" : "pX_Ids.pX_UIM.vchPDOpt"}}) {
        GEN_FIELD_INFO field;
        // Each of the AB and PD option fields is initialised only when the field is used, from the
        // matching option text in the run time's UIM block.
        if (!P3109_fFindUsedField(P3109_SpecialFieldName(o.head, "OPT"), field))
            continue;
        P3109_WriteComment(o.comment);
        P3109_WriteSetFromVchar(field, o.source);
    }
    s.out.usIndent = saved;
}
