// Report and cursor prototypes, the temporary storage count, the fast-maths
// test, resource references and definitions, member objects, the component
// exchange vector and the evaluation cases.
#include "checked_access.h"
#include "generator/core/tables_fixture.h"

#include "dqov/runcontrol/x_tree.h"
#include "generator/core/components/report_prototypes.h"
#include "generator/core/model/component_model.h"
#include "generator/core/model/definitions.h"
#include "generator/core/model/field_info.h"
#include "generator/core/output/static_lists.h"
#include "generator/core/points/resource_definitions.h"

namespace gencore_test {
namespace {

// Adds nothing to TablesFixture; each test relies on its begin(), header(), stg() and mainText()
// captures and on the shared ctx.
class ReportsResources : public TablesFixture {};

TEST_F(ReportsResources, PrototypesOfAPrintedReport)
{
    begin();
    // The prototypes are named by sNumber and not by the slot index: slot 2 with sNumber 3 gives
    // Open_Report_3 and the other names ending in 3.
    GEN_REPORT_SLOT& slot = P3109_Definitions().reports[2];
    slot.sNumber = 3;
    slot.cKind = 'P';
    P3109_WriteReportPrototypes();
    EXPECT_EQ(header(), " \n   /* ----------------------------------------------------- */\n"
                        "   /* Prototypes for report open/close/handling subroutines */\n"
                        "   /* ----------------------------------------------------- */\n \n"
                        "   F_VOID_FUNCTION Open_Report_3 (FUNCTION_STD_ARGS);\n"
                        "   F_VOID_FUNCTION Close_Report_3 (FUNCTION_STD_ARGS);\n"
                        "   F_VOID_FUNCTION Print_Headings_3 (FUNCTION_STD_ARGS);\n"
                        "   F_VOID_FUNCTION Print_Footings_3 (X_SHORT, FUNCTION_STD_ARGS);\n");
    // A LINE entry yields Print_Line_ORDLN and a TRAI entry yields Print_Trailing_TOTAL; the HEAD
    // entry's name is not checked here.
    slot.printLines = {{"LINE", "ORDLN"}, {"TRAI", "TOTAL"}, {"HEAD", "IGNORED"}};
    // The size is taken after the first call, so the +1 check below counts only what this second
    // call adds.
    const size_t before = CGEN_StaticWorkingList(0).size();
    P3109_WriteReportPrototypes();
    EXPECT_NE(header().find("   F_VOID_FUNCTION Print_Line_ORDLN (FUNCTION_STD_ARGS);\n"
                            "   F_VOID_FUNCTION Print_Trailing_TOTAL (FUNCTION_STD_ARGS);\n"),
              std::string::npos);
    // Exactly one static declaration is added: the break counter named after the trailing line
    // TOTAL.
    ASSERT_EQ(CGEN_StaticWorkingList(0).size(), before + 1);
    EXPECT_EQ(checked::Last(CGEN_StaticWorkingList(0)).cDeclaration, "X_ULONG ulBreakCountTOTAL");
}

TEST_F(ReportsResources, CursorPrototypesOnlyWithCursors)
{
    begin();
    // With no SQL cursors counted, the call writes no header text and adds no static entry.
    const size_t before = CGEN_StaticWorkingList(0).size();
    P3109_WriteCursorPrototypes();
    EXPECT_EQ(header(), "");
    EXPECT_EQ(CGEN_StaticWorkingList(0).size(), before);
    // The close-cursor array is sized by sSqlCursorCount, so a count of 2 gives pfCloseCursor[2].
    P3109_State().sSqlCursorCount = 2;
    P3109_WriteCursorPrototypes();
    EXPECT_NE(header().find("   F_VOID_FUNCTION X_Close_Cursors (FUNCTION_STD_ARGS, X_LONG);\n"), std::string::npos);
    EXPECT_EQ(checked::Last(CGEN_StaticWorkingList(0)).cDeclaration, "PFNCURSORCLS pfCloseCursor[2]");
    P3109_State().emit.sTempStoreAreas = 4;
    P3109_WriteTempStoreCount();
    std::string define = "#define V_TEMP_STORE_AREAS";
    // The define name is padded with blanks to 60 characters, so the value from sTempStoreAreas,
    // here 4, starts in column 61.
    define.resize(60, ' ');
    EXPECT_NE(stg().find(define + "4"), std::string::npos) << stg();
}

TEST_F(ReportsResources, FastMathsOfOrdinaryNumericFields)
{
    begin();
    // A packed field of length 7 with kind FL is refused fast maths while cFastMaths is not 'Y'.
    GEN_FIELD_INFO f;
    f.cType = 'P';
    f.lLength = 7;
    f.fieldName = "AMOUNT    ";
    f.acKind[0] = 'F';
    f.acKind[1] = 'L';
    EXPECT_FALSE(P3109_fFastMathsAllowed(f));
    f.cFastMaths = 'Y';
    EXPECT_TRUE(P3109_fFastMathsAllowed(f));
    f.cFastMaths = 'N';
    // Even with cFastMaths back at 'N', this process name alone turns the answer to true.
    P3109_State().process = "QTW$ORD";
    EXPECT_TRUE(P3109_fFastMathsAllowed(f));
    // Length 31 stops the generation. The message names the field without its trailing blanks:
    // AMOUNT.
    f.lLength = 31;
    const std::string text = expectFatal([&] { P3109_fFastMathsAllowed(f); });
    EXPECT_NE(text.find("Internal error: Fast_Maths_Allowed() unexpected use of ZOPHX Field AMOUNT"), std::string::npos)
        << text;
}

TEST_F(ReportsResources, ResourceReferences)
{
    begin();
    GEN_RESOURCE data;
    // Type 1201 is written as RCDATA. The bytes are paired into 16-bit words with the second byte
    // high: 0x01,0x02 gives 0x0201, and the odd 0x03 gives 0x0003.
    data.lType = 1201;
    data.usIdentifier = 7;
    data.data = {0x01, 0x02, 0x03};
    int32_t counter = 0;
    P3109_WriteResourceReference(data, main_->stream(), counter);
    EXPECT_EQ(mainText(), "     7   RCDATA \n      BEGIN\n0x0201,\n0x0003\n      END\n");
    EXPECT_EQ(counter, 1);

    GEN_RESOURCE empty;
    P3109_WriteResourceReference(empty, main_->stream(), counter);
    EXPECT_EQ(counter, 1) << "a resource without data counts for nothing";

    // Type 1130 is written to a file in the source directory. The file name carries 2, one past
    // the counter's value of 1 before the call, and the listing quotes that name after BITMAP.
    GEN_RESOURCE bitmap;
    bitmap.lType = 1130;
    bitmap.usIdentifier = 12;
    bitmap.data = {'B', 'M'};
    // Only the text this call appends is searched.
    const std::string before = mainText();
    P3109_WriteResourceReference(bitmap, main_->stream(), counter);
    EXPECT_EQ(bitmap.referenceName, "DEMOMIN_Ref_Bitmap_2.BMP");
    EXPECT_EQ(readFile(sourceDir() / "DEMOMIN_Ref_Bitmap_2.BMP"), "BM");
    const std::string listing = mainText().substr(before.size());
    EXPECT_NE(listing.find("     12   BITMAP   \""), std::string::npos) << listing;
    EXPECT_NE(listing.find("DEMOMIN_Ref_Bitmap_2.BMP\""), std::string::npos) << listing;
}

TEST_F(ReportsResources, ResourceDefinitionsAndMemberObjects)
{
    // These settings make a component run of a compound component; the model below has one member
    // build and its own icon.
    ctx.lComponentRun = 1;
    ctx.lFunctionRun = 0;
    ctx.lCompoundComponent = 1;
    GEN_COMPONENT_MODEL model;
    model.lMemberBuilds = 1;
    model.fOwnIcon = true;
    GEN_MODEL_COMPONENT component;
    // The third value chooses the storage: false gives "static const", true gives "static" alone.
    // Entries are written in order of their first number, so oMembers lists name (1), value (2),
    // routine (3).
    GEN_MEMBER_OBJECT_GROUP one{"X_MEMBER", "oOnly", false, {{1, "only", 6, "", "", false, 0}}};
    // Kind 2 with "Customer" becomes a reference to an auchU array, kind 1 with "12" becomes the
    // literal 12, and kind 13 with 42 becomes Component_Evaluation_Routine_42. In oOnly, kind 6
    // with nothing becomes pX_NULL.
    GEN_MEMBER_OBJECT_GROUP group{"X_MEMBER",
                                  "oMembers",
                                  true,
                                  {{3, "routine", 13, "", "", false, 42},
                                   {1, "name", 2, "Customer", "", false, 0},
                                   {2, "value", 1, "12", "", false, 0}}};
    component.groups = {one, group};
    model.components = {component};
    ctx.pComponentDefinitions = &model;
    begin();
    std::unique_ptr<Capture> ddc = std::make_unique<Capture>();
    P3109_WriteResourceDefinitions(main_->stream(), ddc->stream(), GEN_NO_STREAM);
    const std::string rc = mainText();
    // With a single member build no member-build includes are written, and with fOwnIcon true no
    // ICON line is written.
    EXPECT_EQ(rc.find("Resources from member builds"), std::string::npos);
    EXPECT_EQ(rc.find("ICON"), std::string::npos);
    EXPECT_NE(rc.find("*** Start of Resource Definitions ***"), std::string::npos);
    const std::string d = plain(ddc->text());
    EXPECT_NE(d.find("static const X_MEMBER oOnly = {\n   /* only */ pX_NULL };\n"), std::string::npos) << d;
    const size_t members = d.find("static  X_MEMBER oMembers = {\n");
    ASSERT_NE(members, std::string::npos) << d;
    EXPECT_NE(d.find("   /* name */ &(auchU", members), std::string::npos) << d;
    EXPECT_NE(d.find(" ,\n   /* value */ 12 ,\n   /* routine */ Component_Evaluation_Routine_42 };\n", members),
              std::string::npos)
        << d;

    // Two member builds give one include per build, 00000001.RC and 00000002.RC, and fOwnIcon
    // false brings in an ICON line with identifier 1.
    model.lMemberBuilds = 2;
    model.fOwnIcon = false;
    P3109_WriteResourceDefinitions(main_->stream(), GEN_NO_STREAM, GEN_NO_STREAM);
    const std::string rc2 = mainText().substr(rc.size());
    EXPECT_NE(rc2.find("#include \"00000001.RC\"\n#include \"00000002.RC\"\n"), std::string::npos) << rc2;
    EXPECT_NE(rc2.find("     1   ICON   \""), std::string::npos) << rc2;
    ddc.reset();
}

TEST_F(ReportsResources, ExchangeVectorAndEvaluationCases)
{
    ctx.lComponentRun = 1;
    ctx.lFunctionRun = 0;
    useField("CUSTNO", "FL", "CUSTNO");
    begin();
    P3109_WriteComponentExchangeVector();
    // Without the trees in ctx, the exchange vector is not written at all.
    EXPECT_EQ(mainText(), "") << "no exchange tree";

    RBTREE *names = nullptr, *exchange = nullptr;
    // The names tree is keyed by a 51-byte case-insensitive name plus an int32 owner and holds 56
    // bytes of data. The exchange tree is keyed by an int32 number and holds a pointer to a names
    // entry plus two flag bytes.
    ASSERT_EQ(RBTree_CreateTree(&names, 1000), 0);
    RBTree_DefineKey(names, RBT_TYPE_STRING_NC, 51);
    RBTree_DefineKey(names, RBT_TYPE_INT32, 4);
    RBTree_DefineData(names, RBT_TYPE_BYTES, 56);
    ASSERT_EQ(RBTree_CreateTree(&exchange, 1000), 0);
    RBTree_DefineKey(exchange, RBT_TYPE_INT32, 4);
    RBTree_DefineData(exchange, RBT_TYPE_POINTER, sizeof(void*));
    RBTree_DefineData(exchange, RBT_TYPE_BYTES, 2);
    ctx.pNameTree = names;
    ctx.pReferenceTree1 = exchange;
    P3109_WriteComponentExchangeVector();
    // Empty trees still produce one placeholder element: number 0, V_NOT_AVAILABLE.
    EXPECT_EQ(mainText(), "   {  ((X_USHORT)(0)),  ((X_SHORT)(V_NOT_AVAILABLE)) } \n");

    // The key is NUL-padded to 51 bytes and the data blank-padded to 56 bytes, matching the sizes
    // defined above. The exchange entry stores the address of the names entry it refers to.
    auto add = [&](int32_t number, const std::string& field, const char* flags) {
        char key[51] = {};
        std::memcpy(key, field.data(), field.size());
        int32_t owner = 0;
        std::string data = field;
        data.resize(56, ' ');
        const void* nk[] = {key, &owner};
        const void* nd[] = {data.data()};
        RBTREE_ENTRY* entry = RBTree_PutEntry(names, nk, nd);
        const void* ek[] = {&number};
        const void* ed[] = {&entry, flags};
        RBTree_PutEntry(exchange, ek, ed);
    };
    // CUSTNO, made known by useField, maps to its field constant plus V_MAXIMUM_VALUE. NOFIELD is
    // not known and maps to V_NOT_AVAILABLE; every element after the first is led by "  , ".
    add(5, "CUSTNO", "YY");
    add(9, "NOFIELD", "NN");
    const std::string before = mainText();
    P3109_WriteComponentExchangeVector();
    EXPECT_EQ(mainText().substr(before.size()),
              "    {  ((X_USHORT)(5)),  ((X_SHORT)(V_FIELD_CUSTNO + V_MAXIMUM_VALUE))  } \n"
              "  , {  ((X_USHORT)(9)),  ((X_SHORT)(V_NOT_AVAILABLE))  } \n");
    const size_t cases = mainText().size();
    // A case is written for exchange number 5 and closed by break; the unmatched number 9 gets no
    // case.
    P3109_WriteEvaluationCases();
    const std::string written = mainText().substr(cases);
    EXPECT_EQ(written.substr(0, 8), "case 5:\n") << written;
    EXPECT_EQ(written.substr(written.size() - 7), "break;\n") << written;
    EXPECT_EQ(written.find("case 9:"), std::string::npos);
    // The ctx pointers are cleared before the trees are destroyed, so ctx never refers to freed
    // trees.
    ctx.pNameTree = nullptr;
    ctx.pReferenceTree1 = nullptr;
    RBTree_DestroyTree(exchange);
    RBTree_DestroyTree(names);
}

}  // namespace
}  // namespace gencore_test
