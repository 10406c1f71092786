// Keyword values in whole jobs: a value outside its keyword's list stops the
// job at its line with nothing generated, where it was once read as another
// value (an abort, a *NEXT, a commit by file, a lock, a browse list, a
// label the program does not have); the listed values are generated as
// they read, and the program compiles in C and C#.
#include "fault_jobs.h"

namespace emitters_test {
namespace {

using KeywordValueJobs = FaultJobs;

TEST_F(KeywordValueJobs, AValueOutsideItsListStopsTheJobAtItsLine)
{
    addFunction("DEMOPRC", "KVBAD",
                {"FUNCTION OPTIONS(*DIRECT)",                                                        // 1
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) IO_ERROR(*BOGUS)",    // 2
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) NOT_FOUND(*NEXTT)",   // 3
                 "SELECT FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) LOCK(*BOGUS) GENERIC(*NOO)",           // 4
                 "ENDSELECT",                                                                       // 5
                 "MESSAGE MSGTXT('Saved') TYPE(*STATSU)",                                           // 6
                 "INSERT FIELDS(#CUSTNO #CUSTNAM) TO_FILE(CUSTMST) AUTOCOMMIT(*YESS)",              // 7
                 "DEF_LIST NAME(#KVL) FIELDS(#CUSTNO) TYPE(*BOGUS)",                                // 8
                 "DISPLAY FIELDS(#CUSTNO) EXIT_KEY(*YESS) PROMPT_KEY(*DFTT)",                       // 9
                 "CALL PGM(KVPGM) EXIT_USED(*NEXTT) MENU_USED(*MENUU)",                             // 10
                 "EXCHANGE FIELDS(#CUSTNO) OPTION(*ALWAYSS)",                                       // 11
                 "IF_KEY WAS(*ENTERR)",                                                             // 12
                 "ENDIF",                                                                           // 13
                 "RETURN"});
    job("KVBAD");
    for (const char* finding :
         {"DCM0310 F Line 2 FETCH: Value *BOGUS is not allowed for parameter IO_ERROR.",
          "DCM0310 F Line 3 FETCH: Value *NEXTT is not allowed for parameter NOT_FOUND.",
          "DCM0310 F Line 4 SELECT: Value *BOGUS is not allowed for parameter LOCK.",
          "DCM0310 F Line 4 SELECT: Value *NOO is not allowed for parameter GENERIC.",
          "DCM0310 F Line 6 MESSAGE: Value *STATSU is not allowed for parameter TYPE.",
          "DCM0310 F Line 7 INSERT: Value *YESS is not allowed for parameter AUTOCOMMIT.",
          "DCM0310 F Line 8 DEF_LIST: Value *BOGUS is not allowed for parameter TYPE.",
          "DCM0310 F Line 9 DISPLAY: Value *YESS is not allowed for parameter EXIT_KEY.",
          "DCM0310 F Line 9 DISPLAY: Value *DFTT is not allowed for parameter PROMPT_KEY.",
          "DCM0310 F Line 10 CALL: Value *NEXTT is not allowed for parameter EXIT_USED.",
          "DCM0310 F Line 10 CALL: Value *MENUU is not allowed for parameter MENU_USED.",
          "DCM0310 F Line 11 EXCHANGE: Value *ALWAYSS is not allowed for parameter OPTION.",
          "DCM0310 F Line 12 IF_KEY: Value *ENTERR is not allowed for parameter WAS."})
        EXPECT_TRUE(has(out_, finding)) << finding << "\n" << out_;
    EXPECT_GE(errors, 13) << out_;
    EXPECT_FALSE(std::filesystem::exists(sourceDir() / "KVBAD.C"));
}

// A label stands where an action's list takes one: the program branches to
// it. The exit and menu requests of a called function, the end of a SELECT
// and a record not found each take theirs; the listed switches are written
// as they read (the message kinds, the lock, the browse list, the commit
// request).
TEST_F(KeywordValueJobs, ListedValuesAndLabelsAreGeneratedAsTheyRead)
{
    const std::string c = generated(
        "KVGOOD", {"FUNCTION OPTIONS(*DIRECT)",
                   "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) NOT_FOUND(L10) LOCK(*YES)",
                   "MESSAGE MSGTXT('Saved') TYPE(*STATUS)", "MESSAGE MSGTXT('Busy') TYPE(*WINDOWBUZ)",
                   "CALL PGM(KVPGM) EXIT_USED(L10) MENU_USED(*EXIT)",
                   "DEF_LIST NAME(#KVB) FIELDS(#CUSTNO) TYPE(*BROWSE) ENTRYS(20)",
                   "INSERT FIELDS(#CUSTNO #CUSTNAM) TO_FILE(CUSTMST) AUTOCOMMIT(*NO)", "L10: RETURN"});
    ASSERT_FALSE(c.empty()) << out_;
    EXPECT_TRUE(has(c, "X_MESSAGE_TYPE_STATUS")) << c;
    EXPECT_TRUE(has(c, "X_MESSAGE_TYPE_WINDOW")) << c;
    EXPECT_TRUE(has(c, "chLock = YES;")) << c;
    EXPECT_TRUE(has(c, "goto X_Label_L10")) << c;
    EXPECT_TRUE(has(c, "X_DBM_COMMIT_NO")) << c;
    // the warnings of the window form and of the commit request
    EXPECT_TRUE(has(out_, "PRC1010")) << out_;
    EXPECT_TRUE(has(out_, "PRC1015")) << out_;
    expectClean("KVGOOD");
}

}  // namespace
}  // namespace emitters_test
