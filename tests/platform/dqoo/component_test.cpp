// Builds, checks, component source and the component description, on the
// sample repository.

#include "platform/dqoo/dqoo.h"
#include "platform/dqoo/dqoo_bom.h"
#include "platform/dqoo/objlayer_repo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The build handle is the run driver's block; the object layer only uses its
// address.
struct HandleBlock {
    alignas(8) unsigned char bytes[64] = {};
    FCC_BUILD_HANDLE* get() { return reinterpret_cast<FCC_BUILD_HANDLE*>(bytes); }
};

// The collector is handed only the line, with no context argument, so delivered lines are kept
// here. SetUp clears the vector so each test sees only its own delivery.
std::vector<std::string> g_lines;

int32_t collectLine(const DQOO_SOURCE_LINE* line)
{
    g_lines.push_back(std::to_string(line->ulNumber) + "|" + line->pszLabel + "|" + line->pszName + "|" +
                      line->pszParameters);
    return 1;
}

// Each test gets its own sample repository and handle. TearDown ends the build even in tests that
// never started one, or that ended it themselves.
class ComponentBuild : public ::testing::Test {
protected:
    objlayer_test::SampleRepository repo;
    HandleBlock block;
    // Members are initialised in declaration order, so block must stay declared before handle or
    // get() would read an unbuilt block.
    FCC_BUILD_HANDLE* handle = block.get();
    uint32_t passes = 0;
    // Starting from 0 and -1 lets a test see that StartBuild wrote both outputs.
    int32_t buildStart = -1;

    long start(const char* object, const char* function = "*COMP")
    {
        DQOO_BUILD_REQUEST request{};
        request.pszObjectName = object;
        request.pszFunctionName = function;
        request.pszPartition = "DEM";
        return DQOO_FCC_StartBuild(handle, &request, &passes, &buildStart);
    }
    void SetUp() override { g_lines.clear(); }
    void TearDown() override { DQOO_FCC_EndBuild(handle); }
};

TEST_F(ComponentBuild, SourceLinesComeBackInOrder)
{
    ASSERT_EQ(0, start("DEMOCOMP"));
    EXPECT_EQ(1u, passes);
    EXPECT_EQ(0, buildStart);
    // Retrieval pushes the lines through collectLine one by one, in line-number order.
    ASSERT_EQ(0, DQOO_FCC_RetrieveCompoundComponentZOPHX(handle, collectLine));
    const std::vector<std::string> expected = {
        "1||BEGIN_COM|ROLE(*EXTENDS #PRIM_OBJT)",
        "2||DEFINE_PTY|NAME(CUSTNAME) GET(GETNAME)",
        "3||*|Property routine of the customer name",
        "4||PTYROUTINE|NAME(GETNAME)",
        "5||DEFINE_MAP|FOR(*OUTPUT) CLASS(#CUSTNAM) NAME(#PROPERTY)",
        "6||SET|#PROPERTY VALUE(#CUSTNAM)",
        "7||ENDROUTINE|",
        "8||MTHROUTINE|NAME(CHECK)",
        "9||IF|COND('#CUSTNO *EQ 0')",
        "10|L1|CHANGE|FIELD(#CUSTNAM) TO('Customer number isn''t set')",
        "11||ENDIF|",
        "12||ENDROUTINE|",
        "13||END_COM|",
    };
    EXPECT_EQ(expected, g_lines);
}

TEST_F(ComponentBuild, CollectorCanStopTheDelivery)
{
    ASSERT_EQ(0, start("DEMOCOMP"));
    EXPECT_EQ(DQOO_ERR_STOPPED, DQOO_FCC_RetrieveCompoundComponentZOPHX(
                                    handle, [](const DQOO_SOURCE_LINE* l) { return l->ulNumber < 3 ? 1 : 0; }));
    EXPECT_EQ(DQOO_ERR_ARGUMENT, DQOO_FCC_RetrieveCompoundComponentZOPHX(handle, nullptr));
}

TEST_F(ComponentBuild, UnknownComponentAndUnstartedBuild)
{
    HandleBlock otherBlock;
    FCC_BUILD_HANDLE* other = otherBlock.get();
    // No build was started on this block, so retrieval fails before any component is looked up.
    EXPECT_EQ(DQOO_ERR_NO_BUILD, DQOO_FCC_RetrieveCompoundComponentZOPHX(other, collectLine));
    // Starting a build of an unknown component succeeds; only retrieval reports
    // DQOO_ERR_NOT_FOUND.
    ASSERT_EQ(0, start("NOSUCHCOMP"));
    EXPECT_EQ(DQOO_ERR_NOT_FOUND, DQOO_FCC_RetrieveCompoundComponentZOPHX(handle, collectLine));
    FCC_BUILD_HANDLE* h = handle;
    // root is preset to a non-null pointer so the test proves that a failing call resets it to
    // nullptr.
    BOM_DESCRIPTION_NODE* root = reinterpret_cast<BOM_DESCRIPTION_NODE*>(other);
    EXPECT_EQ(DQOO_ERR_NOT_FOUND, DQOO_FCC_BOM_RetrieveDescription(&h, &root));
    EXPECT_EQ(nullptr, root);
}

TEST_F(ComponentBuild, CompoundComponentHasOnePassPerMember)
{
    ASSERT_EQ(0, start("DEMOSUITE"));
    EXPECT_EQ(2u, passes);
    // DEMOSUITE yields two passes and a buildStart of 2, where DEMOCOMP gave 1 and 0.
    EXPECT_EQ(2, buildStart);
    DQOO_START_REQUEST request{};
    request.pszComponentName = "DEMOSUITE";
    request.usMode = DQOO_MODE_TOOLS;
    // The first checking round delivers DEMOCOMP's 13 lines. After EndChecking, a second
    // EndChecking without a new start is refused with DQOO_ERR_NO_CHECK.
    ASSERT_EQ(0, DQOO_FCC_StartChecking(handle, &request));
    ASSERT_EQ(0, DQOO_FCC_RetrieveCompoundComponentZOPHX(handle, collectLine));
    EXPECT_EQ(13u, g_lines.size());  // DEMOCOMP
    ASSERT_EQ(0, DQOO_FCC_EndChecking());
    EXPECT_EQ(DQOO_ERR_NO_CHECK, DQOO_FCC_EndChecking());

    g_lines.clear();
    // The same request started again delivers the suite's own source, which defines and invokes
    // DEMOCOMP.
    ASSERT_EQ(0, DQOO_FCC_StartChecking(handle, &request));
    ASSERT_EQ(0, DQOO_FCC_RetrieveCompoundComponentZOPHX(handle, collectLine));
    EXPECT_EQ((std::vector<std::string>{"1||BEGIN_COM|ROLE(*EXTENDS #PRIM_OBJT)",
                                        "2||DEFINE_COM|CLASS(#DEMOCOMP) NAME(#DEMOCOMP)", "3||INVOKE|#DEMOCOMP.CHECK",
                                        "4||END_COM|"}),
              g_lines);
    EXPECT_EQ(0, DQOO_FCC_EndChecking());
}

TEST_F(ComponentBuild, FunctionBuildHasNoDescription)
{
    // A build of function DEMOFN on object DEMOPRC takes one pass, and it has no description to
    // retrieve.
    ASSERT_EQ(0, start("DEMOPRC", "DEMOFN"));
    EXPECT_EQ(1u, passes);
    EXPECT_EQ(0, buildStart);
    FCC_BUILD_HANDLE* h = handle;
    BOM_DESCRIPTION_NODE* root = nullptr;
    EXPECT_EQ(DQOO_ERR_NOT_FOUND, DQOO_FCC_BOM_RetrieveDescription(&h, &root));
    EXPECT_EQ(nullptr, root);
}

// Renders a node and its lists as text, in list order.
void render(const BOM_DESCRIPTION_NODE* node, int depth, std::string& out)
{
    // Each output line is two spaces per depth followed by the kind. The kind decides which words
    // hold the text, the number, and the count of the child list. For 1100, words 1 and 2 give
    // "Customer / Customer document", word 3 gives "#1", and word 12 counts the children.
    out += std::string(depth * 2, ' ') + std::to_string(node->lKind);
    switch (node->lKind) {
    case 1100:
        out += " " + std::string(BOM_Text(node, 1)) + " / " + BOM_Text(node, 2) + " #" +
               std::to_string(BOM_Number(node, 3)) + "\n";
        for (intptr_t i = 0; i < BOM_Number(node, 12); ++i)
            render(BOM_Child(node, 12, i), depth + 1, out);
        return;
    case 1300:
    case 1320:
    case 1330:
        out += " " + std::string(BOM_Text(node, 1)) + " #" + std::to_string(BOM_Number(node, 2)) + "\n";
        for (intptr_t i = 0; i < BOM_Number(node, 5); ++i)
            render(BOM_Child(node, 5, i), depth + 1, out);
        return;
    case 1520:
        out += " " + std::string(BOM_Text(node, 1)) + " #" + std::to_string(BOM_Number(node, 2)) + "\n";
        for (intptr_t i = 0; i < BOM_Number(node, 4); ++i)
            render(BOM_Child(node, 4, i), depth + 1, out);
        return;
    // Kinds 1400 and 1410 are printed as leaves, from word 1 and word 2 respectively.
    case 1400: out += " " + std::string(BOM_Text(node, 1)) + "\n"; return;
    case 1410: out += " " + std::string(BOM_Text(node, 2)) + "\n"; return;
    // Any other kind, including the root's 1000, keeps its child list at word 1.
    default:
        out += "\n";
        for (intptr_t i = 0; i < BOM_Number(node, 1); ++i)
            render(BOM_Child(node, 1, i), depth + 1, out);
    }
}

TEST_F(ComponentBuild, DescriptionTreeComesBackInOrder)
{
    ASSERT_EQ(0, start("DEMOCOMP"));
    FCC_BUILD_HANDLE* h = handle;
    BOM_DESCRIPTION_NODE* root = nullptr;
    ASSERT_EQ(0, DQOO_FCC_BOM_RetrieveDescription(&h, &root));
    ASSERT_NE(nullptr, root);
    std::string text;
    render(root, 0, text);
    EXPECT_EQ("1000\n"
              "  1100 Customer / Customer document #1\n"
              "    1300 CustomerProxy #1\n"
              "      1400 CUSTNO\n"
              "      1400 CUSTNAM\n"
              "    1320 CustomerData #2\n"
              "      1400 CUSTNO\n"
              "      1400 CUSTNAM\n"
              "      1410 Address\n"
              "    1330 CustomerId #3\n"
              "      1400 CUSTNO\n"
              "  1520 CustomerData #2\n"
              "    1400 CUSTNO\n"
              "    1400 CUSTNAM\n",
              text);
    // The root's first word holds the same 1000 that render printed as its kind.
    EXPECT_EQ(1000, root->aWord[0].lNumber);
    EXPECT_EQ(0, BOM_Number(BOM_Child(root, 1, 0), 4));  // no member list
    // Asked again, the same tree comes back.
    BOM_DESCRIPTION_NODE* again = nullptr;
    ASSERT_EQ(0, DQOO_FCC_BOM_RetrieveDescription(&h, &again));
    // Pointer equality shows that a second request returns the tree already built for this build,
    // not a new one.
    EXPECT_EQ(root, again);
}

TEST_F(ComponentBuild, BrokenDescriptionIsNotDelivered)
{
    // A node whose parent does not exist.
    repo.exec("INSERT INTO QV_OBN VALUES ('DEM', 'DEMOCOMP', 99, 77, 1, 1, 1400)");
    // The row inserted above names parent 77, which has no row, so the whole description is
    // refused and root stays null.
    ASSERT_EQ(0, start("DEMOCOMP"));
    FCC_BUILD_HANDLE* h = handle;
    BOM_DESCRIPTION_NODE* root = nullptr;
    EXPECT_EQ(DQOO_ERR_REPOSITORY, DQOO_FCC_BOM_RetrieveDescription(&h, &root));
    EXPECT_EQ(nullptr, root);
}

/* A description as deep as the walks of it take (1,000 levels below the
** root) is delivered whole; one level deeper is refused with its own code,
** not cut at a depth of its walks (32 levels were, without a word). */
TEST_F(ComponentBuild, DescriptionIsDeliveredToItsDeepestLevelAndRefusedPastIt)
{
    // Runs once with exactly DQOO_BOM_LEVELS_MOST levels, which must come back whole, and once
    // with one level more, which must be refused.
    for (const int levels : {DQOO_BOM_LEVELS_MOST, DQOO_BOM_LEVELS_MOST + 1}) {
        SCOPED_TRACE(levels);
        /* a chain of containers below the root, node 1000 + k at level k */
        repo.exec("DELETE FROM QV_OBN WHERE XBNNID > 1000");
        std::string sql = "INSERT INTO QV_OBN VALUES ";
        // For 3 levels the rows are (1001, parent 1, ..., 9), (1002, parent 1001, ..., 1) and
        // (1003, parent 1002, ..., 1), all of kind 1000.
        for (int k = 1; k <= levels; ++k)
            sql += std::string(k > 1 ? ", " : "") + "('DEM', 'DEMOCOMP', " + std::to_string(1000 + k) + ", " +
                   std::to_string(k == 1 ? 1 : 999 + k) + ", 1, " + (k == 1 ? "9" : "1") + ", 1000)";
        repo.exec(sql);
        ASSERT_EQ(0, start("DEMOCOMP"));
        FCC_BUILD_HANDLE* h = handle;
        BOM_DESCRIPTION_NODE* root = nullptr;
        const long rc = DQOO_FCC_BOM_RetrieveDescription(&h, &root);
        if (levels > DQOO_BOM_LEVELS_MOST) {
            EXPECT_EQ(DQOO_ERR_TOO_DEEP, rc);
            EXPECT_EQ(nullptr, root);
        } else {
            ASSERT_EQ(0, rc);
            /* the chain's last node, at the deepest level */
            const BOM_DESCRIPTION_NODE* node = root;
            int depth = 0;
            // Begins at the root's last child and then follows each node's first child while the
            // kind is 1000. It stops at a node with an empty list or at a node of another kind,
            // counting one level per step.
            for (const BOM_DESCRIPTION_NODE* next = BOM_Child(node, 1, BOM_Number(node, 1) - 1);
                 next != nullptr && BOM_Number(next, 1) >= 0 && next->lKind == 1000;
                 next = BOM_Number(next, 1) > 0 ? BOM_Child(next, 1, 0) : nullptr) {
                node = next;
                ++depth;
            }
            // depth equals levels only if every link down to node 1000 + levels was delivered.
            EXPECT_EQ(levels, depth);
        }
        DQOO_FCC_EndBuild(handle);
    }
}

TEST_F(ComponentBuild, DescriptionCycleIsNotDelivered)
{
    // Two nodes that are each other's parent, unreachable from the root.
    repo.exec("INSERT INTO QV_OBN VALUES ('DEM', 'DEMOCOMP', 98, 99, 1, 1, 1000);"
              "INSERT INTO QV_OBN VALUES ('DEM', 'DEMOCOMP', 99, 98, 1, 1, 1000);");
    ASSERT_EQ(0, start("DEMOCOMP"));
    FCC_BUILD_HANDLE* h = handle;
    BOM_DESCRIPTION_NODE* root = nullptr;
    EXPECT_EQ(DQOO_ERR_REPOSITORY, DQOO_FCC_BOM_RetrieveDescription(&h, &root));
}

TEST_F(ComponentBuild, StartCheckingNeedsAStartedBuild)
{
    DQOO_START_REQUEST request{};
    HandleBlock otherBlock;
    FCC_BUILD_HANDLE* other = otherBlock.get();
    // The check for a started build comes first; the zeroed request is never looked at here.
    EXPECT_EQ(DQOO_ERR_NO_BUILD, DQOO_FCC_StartChecking(other, &request));
    ASSERT_EQ(0, start("DEMOCOMP"));
    EXPECT_EQ(DQOO_ERR_ARGUMENT, DQOO_FCC_StartChecking(handle, nullptr));
    // A started build accepts a zeroed request, and the round it opens is ended straight away.
    EXPECT_EQ(0, DQOO_FCC_StartChecking(handle, &request));
    EXPECT_EQ(0, DQOO_FCC_EndChecking());
}

}  // namespace
