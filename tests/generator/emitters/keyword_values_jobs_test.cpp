// Keyword values in whole jobs: a value outside its keyword's list stops the
// job at its line with nothing generated, where it was once read as another
// value (an abort, a *NEXT, a commit by file, a lock, a browse list, a
// label the program does not have, a keyword's none); the listed values are
// generated as they read, and the program compiles in C and C#.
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

// Values that were once taken as their keyword's none or default (a window
// field, a list's counter, the status field, the standard heading, a file,
// a job) and names of nothing (a key's condition, a label of an I/O error
// of CLOSE, a substring's length) stop the job at their line: the program
// would otherwise have done without them, or not compiled.
TEST_F(KeywordValueJobs, ValuesOnceTakenAsTheirNoneStopTheJobAtTheirLine)
{
    addFunction("DEMOPRC", "KVNONE",
                {"FUNCTION OPTIONS(*DIRECT)",                                                        // 1
                 "MESSAGE MSGTXT('Busy') TYPE(*WINDOW) WINDOW_FLD(*BOGUS)",                          // 2
                 "DEF_LIST NAME(#KVL) FIELDS(#CUSTNO) COUNTER(*NONEE)",                              // 3
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) IO_STATUS(*STATUSS)",  // 4
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(*BOGUS) WITH_KEY(#CUSTNO)",                       // 5
                 "DISPLAY FIELDS(#CUSTNO) STD_HEAD(*BOGUS)",                                         // 6
                 "DISPLAY FIELDS(#CUSTNO) ADD_KEY(*YES *NEXT *NOCOND)",                              // 7
                 "SUBSTRING FIELD(#CUSTNAM 1 *ENDD) INTO_FIELD(#CUSTNAM 2)",                         // 8
                 "CLOSE FILE(CUSTMST) IO_ERROR(L99)",                                                // 9
                 "SUBMIT PGM(KVPGM) JOB(*BOGUS)",                                                    // 10
                 "RETURN"});
    job("KVNONE");
    for (const char* finding : {"DCM0310 F Line 2 MESSAGE: Value *BOGUS is not allowed for parameter WINDOW_FLD.",
                                "DCM0310 F Line 3 DEF_LIST: Value *NONEE is not allowed for parameter COUNTER.",
                                "DCM0310 F Line 4 FETCH: Value *STATUSS is not allowed for parameter IO_STATUS.",
                                "DCM0310 F Line 5 FETCH: Value *BOGUS is not allowed for parameter FROM_FILE.",
                                "DCM0310 F Line 6 DISPLAY: Value *BOGUS is not allowed for parameter STD_HEAD.",
                                "DCM0310 F Line 7 DISPLAY: Value *NOCOND is not allowed for parameter ADD_KEY.",
                                "DCM0406 F Line 8 SUBSTRING: System variable *ENDD is not known.",
                                "PRC0025 F Line 9 CLOSE: IO_ERROR label L99 is not defined in this routine.",
                                "DCM0310 F Line 10 SUBMIT: Value *BOGUS is not allowed for parameter JOB."})
        EXPECT_TRUE(has(out_, finding)) << finding << "\n" << out_;
    EXPECT_FALSE(std::filesystem::exists(sourceDir() / "KVNONE.C"));
}

// The same keywords with their listed values, fields, conditions and labels
// are generated as they read: the heading left out, a key enabled by its
// condition, the I/O errors of CLOSE and ENDPRINT branching to their label.
TEST_F(KeywordValueJobs, ListedValuesOfTheNoneKeywordsAreGeneratedAsTheyRead)
{
    const std::string c =
        generated("KVNONOK", {"FUNCTION OPTIONS(*DIRECT)", "DEF_COND NAME(*KVC) COND('#CUSTNO > 0')",
                              "DISPLAY FIELDS(#CUSTNO) STD_HEAD(*NO) ADD_KEY(*YES *NEXT *KVC)",
                              "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) IO_STATUS(*STATUS)",
                              "SUBSTRING FIELD(#CUSTNAM 2 *END) INTO_FIELD(#CUSTNAM 1 *END)",
                              "CLOSE FILE(CUSTMST) IO_ERROR(L10)", "DEF_LINE NAME(#KVLN) FIELDS(#CUSTNO)", "DEF_REPORT",
                              "PRINT LINE(#KVLN)", "ENDPRINT IO_ERROR(L10)", "L10: RETURN"});
    ASSERT_FALSE(c.empty()) << out_;
    // the panel's control block: the command's letter, then the heading's
    EXPECT_TRUE(has(c, "{'D','N',")) << c;
    EXPECT_TRUE(has(c, "goto X_Label_L10")) << c;
    expectClean("KVNONOK");
}

}  // namespace
}  // namespace emitters_test
