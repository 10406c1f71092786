// Component properties resolved through the description of the sample
// component DEMOCOMP: a content root with the Customer document (proxy,
// document and identifier records) and its dispatch record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "checker/checker.h"
#include "dqov/params/dqov_check.h"
#include "dqov/runcontrol/definitions.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/named_lists.h"
#include "dqov/runcontrol/run_driver.h"
#include "platform/dqoo/dqoo.h"
#include "platform/dqoo/objlayer_repo.h"
#include "queued_messages.h"

namespace {

using Msgs = std::vector<std::pair<std::string, std::string>>;
// Checks that the component flavours of the operand check (Component_P8007) and the expression
// check (Component_P8015) resolve "#scope.member" operands against the description built for
// DEMOCOMP from a sample repository, and that the classic flavour does not. SetUp zeroes a run
// context, starts a DQOO build of DEMOCOMP in partition DEM and hands it to P3100_SetBuildHandle,
// where the checks look for it. TearDown clears that handle before ending the build. Check fills
// one operand block and runs the check, Take drains the findings queued on kQueue, and Resolved
// reads back the resolved name.
constexpr const char* kQueue = "PRPTEST   ";

class ComponentProperty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zeroing first leaves every context field not set below empty. The character fields are
        // then filled to their full width without terminators, blank-padded as "ENG " and
        // "DEMOCOMP  " show.
        std::memset(&ctx, 0, sizeof ctx);
        std::memcpy(ctx.acPartition, "DEM", 3);
        std::memcpy(ctx.acLanguage, "ENG ", 4);
        std::memcpy(ctx.acObjectName, "DC@F23    ", 10);
        std::memcpy(ctx.acComponent, "DEMOCOMP  ", 10);
        ctx.lComponentRun = 1;
        ctx.cDecimalPoint = '.';
        ctx.cNatChar1 = '#';
        DQOO_BUILD_REQUEST request{};
        request.pszObjectName = "DEMOCOMP";
        request.pszFunctionName = "*COMP";
        request.pszPartition = "DEM";
        uint32_t passes = 0;
        int32_t start = 0;
        ASSERT_EQ(DQOO_FCC_StartBuild(build(), &request, &passes, &start), 0);
        // The handle is published only after StartBuild succeeded. Without it the checks have no
        // description and refuse scoped operands with DCM0408, as
        // NoBuildNoDescriptionAndARegisteredLookup shows.
        P3100_SetBuildHandle(build());
        DC_SetExpressionQueue(kQueue);
    }
    void TearDown() override
    {
        // Cleared before EndBuild so that no check reads the handle of an ended build.
        P3100_SetBuildHandle(nullptr);
        DQOO_FCC_EndBuild(build());
        P31O2_FreeRunContext(&ctx);
    }
    // The build lives in the 64 zeroed, 8-aligned bytes of handle, and every DQOO and P3100 call
    // reaches it through this cast.
    FCC_BUILD_HANDLE* build() { return reinterpret_cast<FCC_BUILD_HANDLE*>(handle); }

    // Returns what Component_P8007 returns: 0 when the operand is accepted, 1 when a finding was
    // queued. length and decimals are the size the operand must fit: CUSTNO (7,0) passes with 7 or
    // 9 and is refused with 5.
    int16_t Check(const std::string& operand, char cls, int32_t length = 0, int32_t decimals = 0)
    {
        // Blank fill, then the operand without a terminator, since its length travels in
        // usOperandLength.
        std::memset(&b, ' ', sizeof b);
        std::memcpy(b.acOperand, operand.data(), operand.size());
        b.usOperandLength = static_cast<uint16_t>(operand.size());
        b.cTypeClass = cls;
        b.lLength = length;
        b.lDecimals = decimals;
        b.cFlag = 'Y';
        std::memcpy(b.acOptions, "YYYYYYYY", 8);
        return Component_P8007(&ctx, &b, kQueue, 1, 1, 1, 1);
    }
    // The queue is named here without the blanks that pad kQueue to ten characters.
    Msgs Take() { return TakeQueuedMessages(ctx, "PRPTEST"); }
    std::string Resolved() const
    {
        // Trims trailing blanks. On an all-blank field find_last_not_of gives npos, npos + 1 wraps
        // to 0, and the result is empty.
        std::string s(b.acResolved, sizeof b.acResolved);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }

    // The sample repository the build reads. AFieldTheComponentDefinesGivesTheType edits its
    // description table through exec and then rebuilds.
    objlayer_test::SampleRepository repo;
    alignas(8) unsigned char handle[64] = {};
    FFC_CONTEXT ctx;
    DC_OPERAND_BLOCK b;
};

TEST_F(ComponentProperty, RecordFieldsOfTheComponentAndOfItsDocumentsAndRecords)
{
    /* a member of one of the component's records is the component's field
       of its name: a field wherever a field is one */
    ASSERT_EQ(Check("#DEMOCOMP.CustNo", 'N', 7, 0), 0);
    // FL: the member resolves as a field of the component, with the repository field's type and
    // size.
    EXPECT_EQ(std::string(b.acCode, 2), "FL");
    EXPECT_EQ(b.sOperandKind, DC_OPERAND_FIELD);
    EXPECT_EQ(b.cTypeCode, 'P') << "the type of the repository's field CUSTNO";
    EXPECT_EQ(b.lResultLength, 7);
    EXPECT_EQ(b.sResultDecimals, 0);
    EXPECT_EQ(Resolved(), "CUSTNO");
    // A declared length of 9 still takes the 7-digit field; only a shorter length is refused, as
    // at the end of this test.
    ASSERT_EQ(Check("#Customer.CUSTNO", 'N', 9, 0), 0) << "the document names a scope";
    EXPECT_EQ(Resolved(), "CUSTNO");
    ASSERT_EQ(Check("#CustomerId.CUSTNO", 'N', 7, 0), 0) << "so does a record";
    EXPECT_EQ(Take(), Msgs{});

    EXPECT_EQ(Check("#CustomerId.CUSTNAME", 'A'), 1) << "the identifier record holds CUSTNO only";
    // The finding's data is the operand upper-cased and blank-padded to 20 characters; this
    // operand fills all 20.
    EXPECT_EQ(Take(), (Msgs{{"DCM0408", "#CUSTOMERID.CUSTNAME"}}));
    EXPECT_EQ(Check("#DEMOCOMP.NOSUCH", 'A'), 1);
    EXPECT_EQ(Take(), (Msgs{{"DCM0408", "#DEMOCOMP.NOSUCH    "}}));
    EXPECT_EQ(Check("#DEMOCMP2.CUSTNO", 'N'), 1) << "another component's scope is not in this description";
    EXPECT_EQ(Take(), (Msgs{{"DCM0408", "#DEMOCMP2.CUSTNO    "}}));
    EXPECT_EQ(Check("#DEMOCOMP.Address", 'A'), 1) << "a pointer member is no field";
    EXPECT_EQ(Take(), (Msgs{{"DCM0408", "#DEMOCOMP.ADDRESS   "}}));
    EXPECT_EQ(Check("#DEMOCOMP.CUSTNO", 'A'), 1);
    // The data ends with the class asked for, A, followed by N.
    EXPECT_EQ(Take(), (Msgs{{"DCM0402", "#DEMOCOMP.CUSTNO    AN"}}));
    EXPECT_EQ(Check("#DEMOCOMP.CUSTNO", 'N', 5, 0), 1);
    // Declared length 5 against the field's 7, each written as a sign and seven digits.
    EXPECT_EQ(Take(), (Msgs{{"DCM0403", "#DEMOCOMP.CUSTNO    +0000005+0000007"}}));
}

TEST_F(ComponentProperty, AFieldTheComponentDefinesGivesTheType)
{
    /* the document record's member CUSTNAME is no field of the dictionary:
       only the component's own definition of it makes it one */
    P3100_SetBuildHandle(nullptr);
    // The handle is cleared and the build ended before the table changes, so the rebuild below
    // reads the new text.
    DQOO_FCC_EndBuild(build());
    // Puts the text CUSTNAME in the description row with these keys, giving the component a member
    // CUSTNAME that the dictionary does not define.
    repo.exec("UPDATE QV_OBW SET XBWTXT = 'CUSTNAME' WHERE XBWP_I = 'DEM' AND XBWCMP = 'DEMOCOMP' "
              "AND XBWNID = 8 AND XBWWRD = 1");
    DQOO_BUILD_REQUEST request{};
    request.pszObjectName = "DEMOCOMP";
    request.pszFunctionName = "*COMP";
    request.pszPartition = "DEM";
    uint32_t passes = 0;
    int32_t start = 0;
    ASSERT_EQ(DQOO_FCC_StartBuild(build(), &request, &passes, &start), 0);
    P3100_SetBuildHandle(build());

    // Declared length 30.
    EXPECT_EQ(Check("#DEMOCOMP.CUSTNAME", 'A', 30), 1) << "CUSTNAME has no definition yet";
    EXPECT_EQ(Take(), (Msgs{{"DCM0408", "#DEMOCOMP.CUSTNAME  "}}));
    FFC_FIELD_DEFINITION def;
    std::memset(&def, ' ', sizeof def);
    std::memcpy(def.acName, "CUSTNAME", 8);
    def.cType = 'A';
    def.lLength = 25;
    def.lDecimals = 0;
    FFC_FIELD_TEXT text;
    std::memset(&text, ' ', sizeof text);
    // Defining CUSTNAME on the context as A 25 makes it a field. The same check then passes, with
    // the declared 30 taking the 25 characters; TearDown ends this second build.
    ASSERT_EQ(Put_Function_Field(&ctx, 'C', &def, &text), 0);
    ASSERT_EQ(Check("#DEMOCOMP.CUSTNAME", 'A', 30), 0);
    EXPECT_EQ(b.cTypeCode, 'A');
    EXPECT_EQ(b.lResultLength, 25);
}

TEST_F(ComponentProperty, NoBuildNoDescriptionAndARegisteredLookup)
{
    // Without a build handle there is no description, so even CUSTNO is not found.
    P3100_SetBuildHandle(nullptr);
    EXPECT_EQ(Check("#DEMOCOMP.CUSTNO", 'N'), 1);
    EXPECT_EQ(Take(), (Msgs{{"DCM0408", "#DEMOCOMP.CUSTNO    "}}));
    P3100_SetBuildHandle(build());
    // The lookup receives the property upper-cased ("Width" arrives as "WIDTH"). It answers 1 and
    // fills type, length and decimals for a property it knows, and 0 otherwise.
    DC_SetComponentPropertyLookup(
        [](void*, const char*, const char* prop, char* type, int32_t* len, int32_t* dec) -> int32_t {
            if (std::string(prop) != "WIDTH")
                return 0;
            *type = 'S', *len = 4, *dec = 0;
            return 1;
        },
        nullptr);
    // While a lookup is registered the description is not consulted, so CUSTNO, which the lambda
    // does not know, is refused.
    EXPECT_EQ(Check("#DEMOCOMP.CUSTNO", 'N'), 1) << "a registered lookup stands instead of the description";
    EXPECT_EQ(Take(), (Msgs{{"DCM0408", "#DEMOCOMP.CUSTNO    "}}));
    EXPECT_EQ(Check("#PANEL.Width", 'N', 4), 0);
    // Unregistering here also keeps the lookup away from the tests that follow.
    DC_SetComponentPropertyLookup(nullptr, nullptr);
    EXPECT_EQ(Check("#DEMOCOMP.CUSTNO", 'N'), 0) << "NULL restores the description";
}

TEST_F(ComponentProperty, ExpressionsOfTheComponentFlavour)
{
    const std::string text = "#DEMOCOMP.CUSTNO * 2 > 100 AND #Customer.CUSTNO <> 0";
    DC_EXPRESSION_REQUEST req;
    std::memset(&req, 0, sizeof req);
    req.pchText = text.data();
    req.ulTextLength = static_cast<uint32_t>(text.size());
    std::memcpy(req.acWorkPrefix, "@@@@@@", 6);
    req.cExpectedType = 'L';
    DC_CHECK_OPTIONS options;
    std::memset(&options, ' ', sizeof options);
    std::memset(options.acOptions, 'Y', 8);
    options.lReserved = 0;
    DC_OPERAND_LIST list{};
    alignas(8) char tokens[DC_TOKEN_TABLE_SIZE];
    ASSERT_EQ(Component_P8015(&ctx, &options, &req, &list, 1, tokens, nullptr, nullptr, 1, 0), 0);
    // Text operands are numbered first. aOperands[0] is #DEMOCOMP.CUSTNO and aOperands[3] is
    // #Customer.CUSTNO, the fourth operand in the text.
    EXPECT_EQ(std::string(req.aOperands[0].acClass, 2), "FL") << "a record's member is the component's field";
    EXPECT_EQ(req.aOperands[0].cType, 'P');
    EXPECT_EQ(req.aOperands[0].lLength, 7);
    EXPECT_EQ(std::string(req.aOperands[3].acClass, 2), "FL");
    // The operand list also carries the field's length 7.
    EXPECT_EQ(list.a[0].sLength, 7);
    EXPECT_EQ(Take(), Msgs{});
    // DC_P8015 queues one DCM0408 for each scoped operand, in text order.
    ASSERT_NE(DC_P8015(&ctx, &options, &req, &list, 1, tokens, nullptr), 0) << "the classic flavour has none";
    EXPECT_EQ(Take(), (Msgs{{"DCM0408", "#DEMOCOMP.CUSTNO    "}, {"DCM0408", "#CUSTOMER.CUSTNO    "}}));
}

}  // namespace
