// Web Application Module enumeration on the sample component.

#include "platform/dqoo/dqoo.h"
#include "platform/dqoo/dqoo_wam.h"
#include "platform/dqoo/objlayer_repo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// 64 zeroed, 8-aligned bytes that stand in the role of the build handle; each test constructs a
// fresh one.
struct HandleBlock {
    alignas(8) unsigned char bytes[64] = {};
    FCC_BUILD_HANDLE* get() { return reinterpret_cast<FCC_BUILD_HANDLE*>(bytes); }
};

// One string per callback, in call order. Tests compare the whole list or search it.
std::vector<std::string> g_events;
// Each module handed to countWebAccess; onStartWam checks that it receives the latest one.
std::vector<void*> g_modules;

// Shows a null string as (null), so absent texts are visible in the expected events.
std::string text(const char* p)
{
    return p == nullptr ? "(null)" : p;
}

// Checks that user is the &g_events given to EnumerateWebAccessModules, that no argument was
// passed, and that the module is the one countWebAccess just recorded.
long onStartWam(void* module, void* argument, void* user, void* record)
{
    const auto* w = static_cast<const WamInfo*>(record);
    EXPECT_EQ(&g_events, user);
    EXPECT_EQ(nullptr, argument);
    EXPECT_EQ(g_modules.back(), module);
    g_events.push_back("WAM " + std::string(w->szName) + " inline=" + std::to_string(w->ulInline) +
                       " numeric=" + std::to_string(w->ulNumericValidation) + " layout=" + text(w->pszLayoutWeblet));
    return 0;
}
long onStartWebRoutine(void*, void*, void*, void* record)
{
    const auto* r = static_cast<const WebRoutineInfo*>(record);
    g_events.push_back("WR " + std::string(r->szName) + " '" + r->szDescription + "' " + r->szServiceName + " " +
                       std::to_string(r->ulResponseType));
    return 0;
}
// Prints every member of the field record in a fixed order. The keyboard shift is cast to one
// character, so a blank shift reads "shift=  mode", and picklist entries follow in their order as
// caption:value.
std::string describeField(const FieldInfo* f)
{
    std::string s = std::string(f->szName) + " len=" + std::to_string(f->ulMaxLength) +
                    " digits=" + std::to_string(f->sTotalDigits) + "," + std::to_string(f->sFractionDigits) +
                    " dec=" + f->chDecimalSeparator + " type=" + f->chType +
                    " shift=" + static_cast<char>(f->ulKeyboardShift) + " mode=" + std::to_string(f->ulFieldMode) +
                    " cap=" + std::to_string(f->ulCaptionReference) + " for=" + std::to_string(f->ulUsedFor) +
                    " per=" + std::to_string(f->ulPersistence) + " inp=" + std::to_string(f->ulInputOperation) +
                    " attr=" + std::to_string(f->ulAttributes) + " weblet=" + text(f->pszWeblet) +
                    " desc=" + text(f->pszDescription) + " label=" + text(f->pszLabel) +
                    " head=" + text(f->pszHeading1) + "/" + text(f->pszHeading2) + "/" + text(f->pszHeading3) +
                    " sample=" + text(f->pszSampleValue);
    for (uint32_t i = 0; i < f->ulPicklistCount; ++i)
        s += " pick=" + std::string(f->pPicklist[i].pszCaption) + ":" + f->pPicklist[i].pszValue;
    return s;
}
long onField(void*, void*, void*, void* record)
{
    g_events.push_back("F " + describeField(static_cast<const FieldInfo*>(record)));
    return 0;
}
long onColumn(void*, void*, void*, void* record)
{
    g_events.push_back("C " + describeField(static_cast<const FieldInfo*>(record)));
    return 1;  // a callback's own failure does not stop the walk
}
std::string describeList(const ListInfo* l)
{
    return std::string(l->szName) + " for=" + std::to_string(l->ulMapFor) + " mode=" + std::to_string(l->ulMode) +
           " inline=" + std::to_string(l->ulInline) + " format=" + std::to_string(l->ulOutputFormat);
}
long onListStart(void*, void*, void*, void* record)
{
    g_events.push_back("L " + describeList(static_cast<const ListInfo*>(record)));
    return 0;
}
long onListEnd(void*, void*, void*, void* record)
{
    g_events.push_back("E " + describeList(static_cast<const ListInfo*>(record)));
    return 0;
}
// The end-of-module call carries no record.
long onEndWam(void*, void*, void*, void* record)
{
    EXPECT_EQ(nullptr, record);
    g_events.push_back("END");
    return 0;
}

// Called once per module. It records the module and passes it to the enumerator with the seven
// callbacks in this order, returning the enumerator's result.
long countWebAccess(void* user, void* module, void* argument, WebAccessModuleEnumerator enumerate)
{
    g_modules.push_back(module);
    return enumerate(module, argument, user, onStartWam, onStartWebRoutine, onField, onListStart, onColumn, onListEnd,
                     onEndWam);
}

/* The build of the sample component started on the block, and its web
** access modules walked into g_events and g_modules: the walk's result. */
long WalkSampleComponent(HandleBlock& block)
{
    // Builds DEMOCOMP as *COMP in partition DEM.
    DQOO_BUILD_REQUEST request{};
    request.pszObjectName = "DEMOCOMP";
    request.pszFunctionName = "*COMP";
    request.pszPartition = "DEM";
    uint32_t passes = 0;
    int32_t value = 0;
    // A failed start returns -1 before the globals are cleared, so earlier events stay in place.
    if (DQOO_FCC_StartBuild(block.get(), &request, &passes, &value) != 0)
        return -1;
    g_events.clear();
    g_modules.clear();
    // The build is left open; each caller ends it with DQOO_FCC_EndBuild.
    return DQOO_FCC_EnumerateWebAccessModules(block.get(), countWebAccess, &g_events);
}

TEST(WebAccessModules, SampleComponentIsWalkedInOrder)
{
    objlayer_test::SampleRepository repo;
    HandleBlock block;
    ASSERT_EQ(0, WalkSampleComponent(block));
    // The sample component has one module, walked as WAM, then each routine with its fields, a
    // list framed by L and E with its columns, and END once at the close.
    ASSERT_EQ(1u, g_modules.size());
    const std::vector<std::string> expected = {
        "WAM CustomerWAM inline=1 numeric=2 layout=demo_layout",
        "WR ShowCustomer 'Show one customer' ShowCustomerService 3",
        "F CUSTNO len=7 digits=7,0 dec=. type=P shift=  mode=1 cap=1 for=1 per=0 inp=0 attr=0 weblet=(null) "
        "desc=Customer number label=Customer head=Customer/number/(null) sample=1234567",
        "F CUSTNAM len=40 digits=0,0 dec=. type=A shift=X mode=2 cap=2 for=2 per=1 inp=1 attr=3 weblet=std_dropdown "
        "desc=Customer name label=Name head=Customer/name/(null) sample=(null) pick=Smith:SMITH pick=Jones:JONES",
        "L CUSTLIST for=2 mode=2 inline=1 format=1",
        "C CUSTNO len=7 digits=7,0 dec=. type=P shift=  mode=2 cap=3 for=2 per=0 inp=0 attr=0 weblet=(null) "
        "desc=Customer number label=Customer head=Customer/number/(null) sample=(null)",
        "C CREDIT len=11 digits=11,2 dec=, type=S shift=  mode=2 cap=3 for=2 per=0 inp=0 attr=32 weblet=(null) "
        "desc=Credit limit label=Credit head=Credit/limit/(null) sample=(null)",
        "E CUSTLIST for=2 mode=2 inline=1 format=1",
        "WR Ping 'Answer a ping' PingService 2",
        "F CUSTSTS len=1 digits=0,0 dec=. type=A shift=  mode=2 cap=0 for=2 per=0 inp=0 attr=0 weblet=(null) "
        "desc=(null) label=(null) head=(null)/(null)/(null) sample=(null)",
        "END",
    };
    EXPECT_EQ(expected, g_events);

    // The handle stays usable until the build ends.
    g_events.clear();
    // Walks the single module directly with only the start and end callbacks, giving two events.
    EXPECT_EQ(0, DQOO_FCC_EnumerateWebAccessModule(g_modules[0], nullptr, &g_events, onStartWam, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, onEndWam));
    EXPECT_EQ(2u, g_events.size());
    // The module pointer is kept past EndBuild; once the build has ended, using it is refused as
    // ARGUMENT.
    void* stale = g_modules[0];
    ASSERT_EQ(0, DQOO_FCC_EndBuild(block.get()));
    EXPECT_EQ(DQOO_ERR_ARGUMENT, DQOO_FCC_EnumerateWebAccessModule(stale, nullptr, nullptr, onStartWam, nullptr,
                                                                   nullptr, nullptr, nullptr, nullptr, onEndWam));
}

/* A web routine's name, description and service are held whole up to the
** 1,024 characters of their text (a description of 257 was cut to 255); a
** longer one refuses the read rather than be handed on cut. */
TEST(WebAccessModules, RoutineTextsAreWholeUpToTheirWidth)
{
    struct Row {
        const char* column;
        size_t length;
        long result;
    };
    for (const Row& r : {Row{"XWRDES", 257, 0}, Row{"XWRDES", DQOO_WAM_TEXT_WIDTH, 0},
                         Row{"XWRDES", DQOO_WAM_TEXT_WIDTH + 1, DQOO_ERR_REPOSITORY},
                         Row{"XWRSRV", DQOO_WAM_TEXT_WIDTH, 0},
                         Row{"XWRSRV", DQOO_WAM_TEXT_WIDTH + 1, DQOO_ERR_REPOSITORY}}) {
        SCOPED_TRACE(std::string(r.column) + " " + std::to_string(r.length));
        // Each row constructs its own SampleRepository before its UPDATE changes the Ping routine.
        objlayer_test::SampleRepository repo;
        const std::string text(r.length, 'W');
        repo.exec(std::string("UPDATE QV_OWR SET ") + r.column + " = '" + text +
                  "' WHERE XWRCMP = 'DEMOCOMP' AND XWRNAM = 'Ping'");
        HandleBlock block;
        EXPECT_EQ(r.result, WalkSampleComponent(block));
        if (r.result == 0) {
            // XWRDES shows up as the routine's description and XWRSRV as its service name, which
            // fixes where the long text must appear.
            const std::string routine = std::string(r.column) == "XWRDES" ? "WR Ping '" + text + "' PingService 2"
                                                                          : "WR Ping 'Answer a ping' " + text + " 2";
            EXPECT_NE(std::find(g_events.begin(), g_events.end(), routine), g_events.end());
        }
        // The build is ended whether or not the walk succeeded.
        DQOO_FCC_EndBuild(block.get());
    }
}

// A field's record holds its name in 10 characters and its digits in 16
// bits: what does not fit refuses the read instead of being cut or wrapped.
TEST(WebAccessModules, FieldNamesAndDigitsFitTheirRecordOrRefuseTheRead)
{
    struct Row {
        const char* set;
        const char* seen;  // the start of the field's event, when walked
        long result;
    };
    // CUSTNUMBER has 10 characters and fits, while 11 characters are refused. 32767 is the largest
    // digit count kept; 32768 and negative values are refused.
    for (const Row& r : {Row{"XWFNAM = 'CUSTNUMBER'", "CUSTNUMBER len=7 digits=7,0", 0},
                         Row{"XWFNAM = 'CUSTNUMBER1'", nullptr, DQOO_ERR_REPOSITORY},
                         Row{"XWFDIG = 32767, XWFFRC = 32767", "CUSTNO len=7 digits=32767,32767", 0},
                         Row{"XWFDIG = 32768", nullptr, DQOO_ERR_REPOSITORY},
                         Row{"XWFFRC = -1", nullptr, DQOO_ERR_REPOSITORY},
                         Row{"XWFLEN = -1", nullptr, DQOO_ERR_REPOSITORY}}) {
        SCOPED_TRACE(r.set);
        objlayer_test::SampleRepository repo;
        repo.exec(std::string("UPDATE QV_OWF SET ") + r.set +
                  " WHERE XWFCMP = 'DEMOCOMP' AND XWFWRN = 'ShowCustomer' AND XWFNAM = 'CUSTNO' AND XWFKND = 'F'");
        HandleBlock block;
        EXPECT_EQ(r.result, WalkSampleComponent(block));
        if (r.result != 0) {
            // the refusal says which field of which routine
            EXPECT_NE(std::string(SSQL_pszLastError()).find("web routine ShowCustomer has a field CUST"),
                      std::string::npos)
                << SSQL_pszLastError();
        }
        if (r.seen) {
            // A row passes if its text follows "F " anywhere in an event or begins an event.
            const bool found = std::any_of(g_events.begin(), g_events.end(), [&](const std::string& e) {
                return e.find(std::string("F ") + r.seen) != std::string::npos ||
                       e.rfind(r.seen, 0) == 0;
            });
            EXPECT_TRUE(found) << ::testing::PrintToString(g_events);
        }
        DQOO_FCC_EndBuild(block.get());
    }
}

/* A stored number is handed on whole or the read is refused: a negative
** length or code was handed on as a number past four thousand million
** (-1 as 4294967295), and 32,768 digits as -32,768. */
TEST(WebAccessModules, StoredNumbersAreHandedOnWholeOrRefused)
{
    struct Row {
        const char* set;   // the column and value set
        const char* where; // the row of the sample component
        long result;
        const char* kept;  // what the walk hands on when it is kept
    };
    // The %s is replaced by the row's set clause. The rows cover field rows (QV_OWF), routine rows
    // (QV_OWR) and module rows (QV_OWM).
    const char* field = "QV_OWF SET %s WHERE XWFCMP = 'DEMOCOMP' AND XWFNAM = 'CUSTNO'";
    // 2147483647 is kept whole, while -1 and -2147483648 are refused rather than handed on.
    for (const Row& r : {Row{"XWFLEN = 2147483647", field, 0, "F CUSTNO len=2147483647 digits=7,0 "},
                         Row{"XWFLEN = -1", field, DQOO_ERR_REPOSITORY, nullptr},
                         Row{"XWFDIG = 32767", field, 0, "F CUSTNO len=7 digits=32767,0 "},
                         Row{"XWFDIG = 32768", field, DQOO_ERR_REPOSITORY, nullptr},
                         Row{"XWFFRC = -1", field, DQOO_ERR_REPOSITORY, nullptr},
                         Row{"XWFMOD = -1", field, DQOO_ERR_REPOSITORY, nullptr},
                         Row{"XWFATR = -2147483648", field, DQOO_ERR_REPOSITORY, nullptr},
                         Row{"XWFFMT = -1", field, DQOO_ERR_REPOSITORY, nullptr},
                         Row{"XWRRSP = -1", "QV_OWR SET %s WHERE XWRCMP = 'DEMOCOMP' AND XWRNAM = 'Ping'",
                             DQOO_ERR_REPOSITORY, nullptr},
                         Row{"XWMINL = -1", "QV_OWM SET %s WHERE XWMCMP = 'DEMOCOMP' AND XWMNAM = 'CustomerWAM'",
                             DQOO_ERR_REPOSITORY, nullptr},
                         Row{"XWMNUM = 4", "QV_OWM SET %s WHERE XWMCMP = 'DEMOCOMP' AND XWMNAM = 'CustomerWAM'", 0,
                             "WAM CustomerWAM inline=1 numeric=4 "},
                         Row{"XWMNUM = -1", "QV_OWM SET %s WHERE XWMCMP = 'DEMOCOMP' AND XWMNAM = 'CustomerWAM'",
                             DQOO_ERR_REPOSITORY, nullptr}}) {
        SCOPED_TRACE(r.set);
        objlayer_test::SampleRepository repo;
        std::string update = std::string("UPDATE ") + r.where;
        update.replace(update.find("%s"), 2, r.set);
        repo.exec(update);
        HandleBlock block;
        EXPECT_EQ(r.result, WalkSampleComponent(block));
        // A kept value must begin one of the events.
        if (r.kept != nullptr)
            EXPECT_NE(std::find_if(g_events.begin(), g_events.end(),
                                   [&](const std::string& e) { return e.rfind(r.kept, 0) == 0; }),
                      g_events.end());
        DQOO_FCC_EndBuild(block.get());
    }
}

// Covers two cases on one block: DEMOCMP2 has no modules, so the callback never runs and the
// result is 0; with DEMOCOMP, the callback's 7 stops the walk after one module and becomes the
// result.
TEST(WebAccessModules, ObjectWithoutWamsAndStoppingCallback)
{
    objlayer_test::SampleRepository repo;
    HandleBlock block;
    DQOO_BUILD_REQUEST request{};
    request.pszObjectName = "DEMOCMP2";
    request.pszFunctionName = "*COMP";
    request.pszPartition = "DEM";
    uint32_t passes = 0;
    int32_t value = 0;
    ASSERT_EQ(0, DQOO_FCC_StartBuild(block.get(), &request, &passes, &value));
    int calls = 0;
    const auto count = [](void* user, void*, void*, WebAccessModuleEnumerator) -> long {
        ++*static_cast<int*>(user);
        return 7;
    };
    EXPECT_EQ(0, DQOO_FCC_EnumerateWebAccessModules(block.get(), count, &calls));
    EXPECT_EQ(0, calls);
    DQOO_FCC_EndBuild(block.get());

    request.pszObjectName = "DEMOCOMP";
    // The same block starts a second build once the first has ended.
    ASSERT_EQ(0, DQOO_FCC_StartBuild(block.get(), &request, &passes, &value));
    EXPECT_EQ(7, DQOO_FCC_EnumerateWebAccessModules(block.get(), count, &calls));
    EXPECT_EQ(1, calls);
    DQOO_FCC_EndBuild(block.get());
}

}  // namespace
