// The generator's own evaluation routines at insertion point 14 and the
// statement evaluation table of an I/O command.
#include "emit_fixture.h"

#include "generator/core/components/description_tables.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "platform/dqoo/dqoo_fixture.h"

namespace emitters_test {
namespace {

class Evaluation : public EmitterFixture {
protected:
    void SetUp() override
    {
        EmitterFixture::SetUp();
        field("A");
        field("B");
        command("IF");
        current(*commands_.back());
    }
    void TearDown() override
    {
        DQOO_FCC_ClearExpressions();
        EmitterFixture::TearDown();
    }
    /* A condition of the chain, written at point 14. */
    std::vector<std::string> routine(const std::string& condition)
    {
        P3109_pszMakeEvaluationName(condition, GEN_EVAL_LOGICAL, 1000, condition, GEN_EVAL_UNNAMED, GEN_EVAL_NEW, 0);
        return texts(lines([] { P3109_EmitEvaluationRoutines(); }));
    }
};

TEST_F(Evaluation, SingleComparisonAnswersDirectly)
{
    const std::vector<std::string> r = routine("#A > #B");
    const std::vector<std::string> expected = {"E_YES_NO_FUNCTION Evaluation_Routine_1 (FUNCTION_STD_ARGS)",
                                               "{",
                                               " ",
                                               "if (X_Vec_Compare (pX_Ids,pX_Pro,pX_Fun,",
                                               "   pX_Fld,V_FIELD_A,pX_Fld,V_FIELD_B) > 0)",
                                               "   return(YES);",
                                               "else",
                                               "   return(NO);",
                                               "}",
                                               "#endif"};
    const auto head = std::find(r.begin(), r.end(), expected.front());
    ASSERT_NE(head, r.end());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), head));
    EXPECT_EQ(r.front(), "#if ((defined(X_32BIT_COMPILER)) || (defined(X_MODULE_COMPONENT_EVALUATE)))");
}

TEST_F(Evaluation, JoinsOfComparisonsShareWorkResults)
{
    const std::vector<std::string> r = routine("(#A > #B) AND (#A < #B) OR (#A = #B)");
    EXPECT_NE(std::find(r.begin(), r.end(), "   INSTANCE_S2(LogicalResult_1) = YES;"), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(), "if ((INSTANCE_S2(LogicalResult_1) == YES)"), r.end());
    EXPECT_NE(std::find(r.begin(), r.end(), " && (INSTANCE_S2(LogicalResult_2) == YES))"), r.end());
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind(" || (", 0) == 0; }), 1);
    EXPECT_EQ(
        std::count_if(r.begin(), r.end(), [](const std::string& l) { return l.rfind("return(INSTANCE_S2(", 0) == 0; }),
        1);
    /* the logical results are static variables of the second list */
    const std::deque<GEN_STATIC_ENTRY>& list1 = CGEN_StaticWorkingList(1);
    EXPECT_NE(std::find_if(list1.begin(), list1.end(),
                           [](const GEN_STATIC_ENTRY& e) { return e.cDeclaration == "X_YES_NO LogicalResult_1"; }),
              list1.end());
    /* an operand index beyond the table names nothing */
    GEN_FIELD_INFO info;
    EXPECT_EQ(P3109_FormatEvaluationWorkResult(199, info), "");
}

TEST_F(Evaluation, NineStatementEvaluationsInLinesOfFour)
{
    std::string fixture = "EVALUATIONS 1";
    for (int i = 1; i <= 9; ++i) {
        field("E" + std::to_string(i));
        fixture += " E" + std::to_string(i);
    }
    char error[256] = {};
    ASSERT_EQ(DQOO_FCC_LoadExpressionFixture(fixture.c_str(), error, sizeof error), 0) << error;
    state.lLine = 1;
    const std::vector<std::string> t = texts(lines([] { P3109_EmitStatementEvaluations("X_DBM_Fch_1", ""); }));
    const auto head = std::find(t.begin(), t.end(), "static const X_SHORT asX_Evaluations_0001[] =");
    ASSERT_NE(head, t.end());
    EXPECT_EQ(*(head + 2), "   V_FIELD_E1, V_FIELD_E2, V_FIELD_E3, V_FIELD_E4,");
    EXPECT_EQ(*(head + 3), "   V_FIELD_E5, V_FIELD_E6, V_FIELD_E7, V_FIELD_E8,");
    EXPECT_EQ(*(head + 4), "   V_FIELD_E9");
    EXPECT_EQ(*(head + 5), "};");
    EXPECT_EQ(t.back(), "}");

    /* a statement none of whose fields is known writes nothing */
    ASSERT_EQ(DQOO_FCC_LoadExpressionFixture("EVALUATIONS 2 NOFIELD", error, sizeof error), 0) << error;
    state.lLine = 2;
    EXPECT_TRUE(lines([] { P3109_EmitStatementEvaluations("", "X_DBM_Fch_2"); }).empty());
}

// The enumeration's callback on its own: the first known field opens the
// table, four fields make a line, the fifth starts the next line after the
// full one is written with its comma; a field that is not used is skipped.
TEST_F(Evaluation, GroupEntriesOpenTheTableAndFillLinesOfFour)
{
    for (const char* name : {"E1", "E2", "E3", "E4", "E5"})
        field(name);
    GEN_EVALUATION_GROUP table;
    table.name = "X_Evaluations_0007";
    table.line = table.name;
    DQOO_STATEMENT_EVALUATION e{};
    const auto entry = [&](const char* name) {
        std::memset(e.achFieldName, ' ', sizeof e.achFieldName);
        std::memcpy(e.achFieldName, name, std::strlen(name));
        EXPECT_EQ(P3109_EmitEvaluationGroupEntry(&e, &table, nullptr), 0);
    };
    const std::vector<std::string> t = texts(lines([&] {
        entry("NOFIELD");
        for (const char* name : {"E1", "E2", "E3", "E4", "NOFIELD", "E5"})
            entry(name);
    }));
    EXPECT_EQ(t, (std::vector<std::string>{"", "/* Evaluation Group Definition : X_Evaluations_0007 */", "{",
                                           "X_SHORT sCurrent;", "", "static const X_SHORT asX_Evaluations_0007[] =",
                                           "{", "   V_FIELD_E1, V_FIELD_E2, V_FIELD_E3, V_FIELD_E4,"}));
    EXPECT_EQ(table.line, "   V_FIELD_E5");
    EXPECT_EQ(table.lState, 1);
    EXPECT_EQ(P3109_EmitEvaluationGroupEntry(nullptr, &table, nullptr), 0);
    EXPECT_EQ(P3109_EmitEvaluationGroupEntry(&e, nullptr, nullptr), 0);
}

/* A routine whose table cannot name an operand: a push (opcode 136,
** PUSH_INT64_VECTOR_AS_INT64) of a field of the component's records (node
** 1019) that no record holds. */
const char* const kUnnamed = R"(
ROUTINE cond kind=120 number=7 stack=2
EXPRESSION
CODE push
INSTRUCTION push opcode=136 operand=member
NODE member kind=1019 component=NOSUCH
)";

/* A construct the writers cannot translate is written where it stands as
** text that does not compile ("???"), and the job ends with PRC1252 at the
** command whose code holds it: the routine's caller (the IF of line 2, which
** the command loop noted), once for the command however often its code
** holds one, the IF's name and the construct in the finding. */
TEST_F(Evaluation, AConstructNoWriterTranslatesEndsTheJobAtTheCommandThatCallsIt)
{
    char error[200] = "";
    ASSERT_EQ(DQOO_FCC_LoadExpressionFixture(kUnnamed, error, sizeof error), 0) << error;
    FFC_PARSED_COMMAND& caller = command("IF", "IF COND('#NOSUCH.F > 0')");
    current(caller);
    GEN_MODULE_STATE& g = P3109_State();
    g.skel.sPoint = 1;
    P3109_NoteRoutineCaller(7);
    current(*commands_.front()); /* another command is current when the routines are written */
    g.skel.sPoint = 14;
    const std::vector<std::string> written = texts(lines([] { P3109_EmitEvaluationRoutines(); }));
    EXPECT_NE(std::find_if(written.begin(), written.end(),
                           [](const std::string& l) { return l.find("X_COMP_OPCODE_PUSH_INT64_VECTOR_AS_INT64") !=
                                                                  std::string::npos &&
                                                              l.find("???") != std::string::npos; }),
              written.end())
        << testing::PrintToString(written);
    /* the findings, with their lines and commands */
    struct Finding {
        std::string id;
        uint32_t line;
        std::string command, text;
    };
    std::vector<Finding> found;
    RS_ListMessageGroups(
        &ctx,
        [](const FFC_MESSAGE_GROUP* group, void* user) {
            for (uint32_t i = 0; i < group->ulCount; ++i) {
                const FFC_CHECK_MESSAGE* m = group->apMessages[i];
                std::string command(m->acCommand, sizeof m->acCommand), text(m->acText, sizeof m->acText);
                command.erase(command.find_last_not_of(' ') + 1);
                text.erase(text.find_last_not_of(' ') + 1);
                static_cast<std::vector<Finding>*>(user)->push_back({std::string(m->acMsgId, 7), m->ulLine, command,
                                                                     text});
            }
        },
        &found);
    std::vector<Finding> unwritable;
    for (const Finding& f : found)
        if (f.id == "PRC1252")
            unwritable.push_back(f);
    ASSERT_EQ(unwritable.size(), 1u);
    EXPECT_EQ(unwritable[0].line, static_cast<uint32_t>(caller.sLine));
    EXPECT_EQ(unwritable[0].command, "IF");
    EXPECT_EQ(unwritable[0].text.substr(0, 10), "IF        ");
    // the table's row of the operand it cannot name: the 64-bit push
    EXPECT_NE(unwritable[0].text.find("Opcode 136 has an operand it cannot write (PUSH_INT64_VECTOR_AS_INT64)"),
              std::string::npos)
        << unwritable[0].text;
    EXPECT_GT(P3109_CheckState()->stats.lFatalTotal, 0);
}

}  // namespace
}  // namespace emitters_test
