// Handlers of the validation, mode, substring, system-command, file-open
// and OVERRIDE commands on small functions checked end to end.
#include "checker_fixture.h"

#include <sqlite3.h>

#include <string>
#include <vector>

using checker_test::CheckJob;
using checker_test::Lines;
using checker_test::Message;
using checker_test::IdsOnLine;
using checker_test::OnLine;

namespace {

std::string IdOf(const std::vector<std::string>& line)
{
    return line.size() == 1 ? line[0].substr(0, 7) : "(" + std::to_string(line.size()) + " messages)";
}

TEST_F(CheckJob, ValidationBlocks)
{
    addFunction("TSTPRC", "VALID",
                {"FUNCTION OPTIONS(*DIRECT)",                                       // 1
                 "BEGINCHECK KEEP_COUNT(#CUSTNAM)",                                 // 2 not numeric
                 "RANGECHECK FIELD(#CREDIT) RANGE((0 1000) (5000 'X'))",            // 3 'X' not numeric
                 "VALUECHECK FIELD(#CUSTSTS) WITH_LIST(A I 'X') NOT_INLIST(L99)",   // 4 a label is no action
                 "CONDCHECK FIELD(#CREDIT) COND('#CREDIT > #CUSTNAM')",             // 5
                 "DATECHECK FIELD(#NOFLD)",                                         // 6
                 "FILECHECK FIELD(#CUSTNO) USING_FILE(CUSTMST) WITH_KEY(#CUSTNO)",  // 7
                 "ENDCHECK IF_ERROR(L10)",                                          // 8 defined below
                 "ON_ERROR IF_ERROR(*BAD)",                                         // 9
                 "SET_ERROR FOR_FIELD(#CUSTNO #NOFLD2)",                            // 10
                 "L10: RETURN"});
    prepare("TSTPRC", "VALID");
    run();
    std::vector<Message> all = messages();
    EXPECT_EQ(IdOf(OnLine(all, 2)), "DCM0402");
    EXPECT_EQ(IdOf(OnLine(all, 3)), "DCM0402");
    /* a check answers *NEXT, *ERROR or *ACCEPT: a label names no action the
       run-time checker can answer */
    EXPECT_EQ(OnLine(all, 4), (Lines{"PRC0007 VALUECHECK", "DCM0310 NOT_INLISTL99"}));
    EXPECT_EQ(IdOf(OnLine(all, 5)), "DCM0456");
    EXPECT_EQ(IdOf(OnLine(all, 6)), "DCM0401");
    EXPECT_TRUE(OnLine(all, 7).empty());
    EXPECT_TRUE(OnLine(all, 8).empty()) << "a label further down is known in pass 2";
    EXPECT_EQ(OnLine(all, 9), (Lines{"PRC0007 ON_ERROR", "DCM0310 IF_ERROR  *BAD"}));
    EXPECT_EQ(IdOf(OnLine(all, 10)), "DCM0401");
    for (const Message& m : all)
        EXPECT_NE(m.id, "DCM9898") << m.line;
}

TEST_F(CheckJob, ModesSubstringsAndSystemCommands)
{
    addFunction("TSTPRC", "MISC",
                {"FUNCTION OPTIONS(*DIRECT)",                             // 1
                 "SET_MODE TO(#CREDIT)",                                  // 2 not a mode
                 "SUBSTRING FIELD(#CUSTNAM 1 'A') INTO_FIELD(#CUSTSTS)",  // 3 length not numeric
                 "SUBSTRING FIELD(#CUSTNAM 1 5) INTO_FIELD(#CREDIT)",     // 4 target not alphanumeric
                 "EXEC_CPF COMMAND('DSPLIB') IF_ERROR(L77)",              // 5
                 "OPEN FILE(NOFILE)",                                     // 6
                 "CLOSE FILE(CUSTMST)",                                   // 7
                 "IF_NULL FIELD(#CUSTNO #NOFLD)",                         // 8
                 "ENDIF",                                                 // 9
                 "EXCHANGE FIELDS(#CUSTNO)",                              // 10
                 "RETURN"});
    prepare("TSTPRC", "MISC");
    run();
    std::vector<Message> all = messages();
    EXPECT_EQ(OnLine(all, 2), (Lines{"PRC0007 SET_MODE", "DCM0310 TO        #CREDIT"}));
    EXPECT_EQ(IdOf(OnLine(all, 3)), "DCM0402");
    EXPECT_EQ(IdOf(OnLine(all, 4)), "DCM0402");
    EXPECT_EQ(OnLine(all, 5), Lines{"PRC0112 IF_ERROR(L77)"});
    EXPECT_EQ(OnLine(all, 6), Lines{"PRC0182 NOFILE"});
    EXPECT_TRUE(OnLine(all, 7).empty());
    EXPECT_EQ(IdOf(OnLine(all, 8)), "DCM0401");
    EXPECT_TRUE(OnLine(all, 10).empty());
}

TEST_F(CheckJob, OverrideChangesTheFieldForLaterChecks)
{
    addFunction("TSTPRC", "OVRD",
                {"FUNCTION OPTIONS(*DIRECT)",                                  // 1
                 "OVERRIDE FIELD(#CUSTSTS) TYPE(*DEC) LENGTH(3) DECIMALS(0)",  // 2
                 "IF COND('#CUSTSTS > 5')",                                    // 3 numeric now
                 "ENDIF",                                                      // 4
                 "OVERRIDE FIELD(#NOFLD) LENGTH(3)",                           // 5
                 "OVERRIDE FIELD(#CUSTNO)",                                    // 6 nothing to change
                 "OVERRIDE FIELD(#CREDIT) LENGTH(1) DECIMALS(2)",              // 7 more decimals than digits
                 "RETURN"});
    prepare("TSTPRC", "OVRD");
    run();
    std::vector<Message> all = messages();
    EXPECT_TRUE(OnLine(all, 3).empty());
    EXPECT_EQ(OnLine(all, 5), Lines{"PRC0063 #NOFLD"});
    EXPECT_EQ(OnLine(all, 6), Lines{"PRC0069 #CUSTNO"});
    EXPECT_EQ(OnLine(all, 7), Lines{"PRC0064 #CREDIT"});
}

TEST_F(CheckJob, ModeCommandsAreAllowedInAFunction)
{
    // A function: the mode and key commands are allowed.
    addFunction("TSTPRC", "MODES", {"FUNCTION OPTIONS(*DIRECT)", "IF_MODE IS(*ADD)", "ENDIF", "RETURN"});
    prepare("TSTPRC", "MODES");
    run();
    EXPECT_TRUE(withId("PRC1052").empty());
}

}  // namespace

namespace {

TEST_F(CheckJob, CallsAndSubmits)
{
    addFunction("TSTPRC", "CALLS",
                {"FUNCTION OPTIONS(*DIRECT)",                                     // 1
                 "CALL PROCESS(*DIRECT) FUNCTION(CUSTLST)",                       // 2 a function of the partition
                 "CALL PROCESS(*DIRECT) FUNCTION(NOFUNC)",                        // 3
                 "CALL PROCESS(NOPROC) FUNCTION(*MENU)",                          // 4
                 "CALL PROCESS(DEMOPRC) FUNCTION(*MENU)",                         // 5
                 "CALL PGM(MYPGM) PROCESS(DEMOPRC)",                              // 6 program and process
                 "CALL PGM(MYPGM) PARMS(#CUSTNO) IF_ERROR(L9)",                   // 7 no such label
                 "CALL PROCESS(*DIRECT) FUNCTION(CUSTUPD) PASS_LST(#NOLIST)",     // 8
                 "SUBMIT PROCESS(DEMOPRC) FUNCTION(NOFUNC)",                      // 9
                 "SUBMIT",                                                        // 10 neither process nor program
                 "POINT FILE(NOFILE) TO_FILE(X)",                                 // 11
                 "CALLCHECK FIELD(#CUSTNO) BY_CALLING(CHKPGM) IF_INVALID(*BAD)",  // 12
                 "RETURN"});
    prepare("TSTPRC", "CALLS");
    run();
    std::vector<Message> all = messages();
    EXPECT_TRUE(OnLine(all, 2).empty());
    EXPECT_EQ(OnLine(all, 3), Lines{"PRC1038 FUNCTION(NOFUNC)"});
    EXPECT_EQ(OnLine(all, 4), Lines{"PRC1038 PROCESS(NOPROC)"});
    EXPECT_TRUE(OnLine(all, 5).empty());
    EXPECT_EQ(OnLine(all, 6), Lines{"PRC0163 PGM(MYPGM)"});
    EXPECT_EQ(OnLine(all, 7), Lines{"PRC0163 IF_ERROR(L9)"});
    EXPECT_EQ(OnLine(all, 8), Lines{"PRC1006 NOLIST"});
    EXPECT_EQ(OnLine(all, 9), Lines{"PRC0170 FUNCTION(NOFUNC)"});
    EXPECT_EQ(OnLine(all, 10), Lines{"PRC0170 PROCESS(*NONE)"});
    EXPECT_EQ(OnLine(all, 11), Lines{"PRC0178 FILE(NOFILE)"});
    EXPECT_EQ(OnLine(all, 12), (Lines{"PRC0007 CALLCHECK", "DCM0310 IF_INVALID*BAD"}));
}

}  // namespace

namespace {

TEST_F(CheckJob, BuiltInFunctionArgumentsAndResults)
{
    ASSERT_NO_FATAL_FAILURE(
        exec("INSERT INTO QV_F47 (X47BIF, X47IDN, X47ARG, X47RET) VALUES ('CONCAT', 1, 2, 1);"
             "INSERT INTO QV_F48 (X48BIF, X48AOR, X48SEQ, X48ROO, X48TYP) VALUES"
             " ('CONCAT', 'A', 1, 'R', 'A'), ('CONCAT', 'A', 2, 'O', 'A'), ('CONCAT', 'R', 1, 'R', 'A');"));
    addFunction("TSTPRC", "BIFS",
                {"FUNCTION OPTIONS(*DIRECT)",                                          // 1
                 "USE BUILTIN(CONCAT) WITH_ARGS(#CUSTNAM #CUSTSTS) TO_GET(#CUSTNAM)",  // 2
                 "USE BUILTIN(CONCAT) WITH_ARGS(#CREDIT) TO_GET(#CUSTNAM)",            // 3
                 "USE BUILTIN(CONCAT) WITH_ARGS(#CUSTNAM) TO_GET(#CREDIT)",            // 4
                 "USE BUILTIN(CONCAT)",                                                // 5 too few
                 "USE BUILTIN(NOBIF)",                                                 // 6
                 "RETURN"});
    prepare("TSTPRC", "BIFS");
    run();
    std::vector<Message> all = messages();
    EXPECT_TRUE(OnLine(all, 2).empty());
    EXPECT_EQ(OnLine(all, 3), Lines{"PRC0172 CONCAT"});
    EXPECT_EQ(OnLine(all, 4), Lines{"PRC0173 CONCAT"});
    EXPECT_EQ(OnLine(all, 5), Lines{"PRC0171 CONCAT"});
    EXPECT_EQ(OnLine(all, 6), Lines{"PRC0373 NOBIF"});
}

// A literal passed to a built-in is fitted to the argument's length and
// decimals of the catalogue (X48PLN, X48PDP) as a CHANGE fits it to a field:
// one wider, or with more decimals, is refused at its line rather than cut
// when the call moves it. A field is moved as it is; an argument of no length
// in the catalogue takes any literal of its class. The arguments: A 10,
// N 7,0, P 11,2, A of no length.
TEST_F(CheckJob, BuiltInLiteralsAreFittedToTheirArguments)
{
    ASSERT_NO_FATAL_FAILURE(
        exec("INSERT INTO QV_F47 (X47BIF, X47IDN, X47ARG, X47RET) VALUES ('FITS', 1, 4, 0);"
             "INSERT INTO QV_F48 (X48BIF, X48AOR, X48SEQ, X48ROO, X48TYP, X48PLN, X48PDP) VALUES"
             " ('FITS', 'A', 1, 'R', 'A', 10, 0), ('FITS', 'A', 2, 'R', 'N', 7, 0),"
             " ('FITS', 'A', 3, 'R', 'P', 11, 2), ('FITS', 'A', 4, 'R', 'A', 0, 0);"));
    const std::string text10(10, 'T');
    const std::string quotes10(20, '\'');  // ten quotes, each written twice
    struct Case {
        std::string arguments;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {"'" + text10 + "' 9999999 999999999.99 'A'", {}},  // every one at its width
        {"'A' -9999999 -0.01 'A'", {}},                     // signed, at the width
        {"'" + text10 + "X' 1 1 'A'", {"DCM0403"}},         // 11 characters into A 10
        {"'ABCDEFGHIJKLMNOP' 1 1 'A'", {"DCM0403"}},        // 16
        {"'" + quotes10 + "' 1 1 'A'", {}},                 // ten quotes: ten characters
        {"'A" + quotes10 + "' 1 1 'A'", {"DCM0403"}},       // eleven
        {"'A' 12345678 1 'A'", {"DCM0403"}},                // one digit past 7
        {"'A' 2147483648 1 'A'", {"DCM0403"}},              // 2^31
        {"'A' 1.5 1 'A'", {"DCM0404"}},                     // decimals into a whole number
        {"'A' 1 1.125 'A'", {"DCM0404"}},                   // three decimals into two
        {"'A' 1 1234567890.5 'A'", {"DCM0403"}},            // ten whole digits into nine
        {"'A' 1 1 '" + std::string(48, 'L') + "'", {}},     // no length: not fitted (48, the keyword's 50)
        {"#CUSTNAM #CUSTNO #CREDIT #CUSTNAM", {}},          // fields: moved, not fitted
        {"1 'A' 1 'A'", {"PRC0172", "PRC0172"}},            // another class: the type finding, each
    };
    std::vector<std::string> source = {"FUNCTION OPTIONS(*DIRECT)"};
    for (const Case& c : cases)
        source.push_back("USE BUILTIN(FITS) WITH_ARGS(" + c.arguments + ")");
    source.push_back("RETURN");
    addFunction("TSTPRC", "BIFFIT", source);
    prepare("TSTPRC", "BIFFIT");
    run();
    const std::vector<Message> all = messages();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(IdsOnLine(all, static_cast<uint32_t>(i + 2)), cases[i].ids) << "WITH_ARGS(" << cases[i].arguments << ")";
}

/* A value left out before one given: *N, *DFT or *DEFAULT for an argument
** and *N for a return value pass no value (the generated call hands the
** built-in V_NOT_AVAILABLE there); *DFT and *DEFAULT are no placeholder of
** a return value, which must be a field. */
TEST_F(CheckJob, BuiltInFunctionValuesLeftOut)
{
    ASSERT_NO_FATAL_FAILURE(
        exec("INSERT INTO QV_F47 (X47BIF, X47IDN, X47ARG, X47RET) VALUES ('PADN', 1, 3, 2);"
             "INSERT INTO QV_F48 (X48BIF, X48AOR, X48SEQ, X48ROO, X48TYP) VALUES"
             " ('PADN', 'A', 1, 'R', 'A'), ('PADN', 'A', 2, 'O', 'N'), ('PADN', 'A', 3, 'O', 'A'),"
             " ('PADN', 'R', 1, 'O', 'N'), ('PADN', 'R', 2, 'O', 'A');"));
    addFunction("TSTPRC", "BIFN",
                {"FUNCTION OPTIONS(*DIRECT)",                                              // 1
                 "USE BUILTIN(PADN) WITH_ARGS(#CUSTNAM *N #CUSTSTS) TO_GET(*N #CUSTNAM)",  // 2
                 "USE BUILTIN(PADN) WITH_ARGS(#CUSTNAM *DFT #CUSTSTS)",                    // 3
                 "USE BUILTIN(PADN) WITH_ARGS(#CUSTNAM *DEFAULT #CUSTSTS)",                // 4
                 "USE BUILTIN(PADN) WITH_ARGS(#CUSTNAM *DFT) TO_GET(*DFT #CUSTNAM)",       // 5
                 "RETURN"});
    prepare("TSTPRC", "BIFN");
    run();
    std::vector<Message> all = messages();
    EXPECT_TRUE(OnLine(all, 2).empty());
    EXPECT_TRUE(OnLine(all, 3).empty());
    EXPECT_TRUE(OnLine(all, 4).empty());
    EXPECT_FALSE(OnLine(all, 5).empty());
}

}  // namespace

namespace {

TEST_F(CheckJob, RenamedFileFieldsAreFieldsOfTheFunction)
{
    addFunction("TSTPRC", "RENS",
                {"FUNCTION OPTIONS(*DIRECT)",                                     // 1
                 "RENAME FILE(CUSTMSTL1) FIELDS((#CUSTNAM #CNAME) (#NOFLD #X))",  // 2
                 "RENAME FILE(NOFILE) FIELDS((#CUSTNO #CNO))",                    // 3
                 "IF COND('#CNAME = #CUSTNAM')",                                  // 4 the new name is known
                 "ENDIF",                                                         // 5
                 "RETURN"});
    prepare("TSTPRC", "RENS");
    run();
    std::vector<Message> all = messages();
    EXPECT_EQ(OnLine(all, 2), Lines{"PRC0205 NOFLD"});
    EXPECT_EQ(OnLine(all, 3), Lines{"PRC0205 FILE(NOFILE)"});
    EXPECT_TRUE(OnLine(all, 4).empty());
    FFC_WORK_RECORD r;
    std::memset(&r, ' ', sizeof r);
    std::memcpy(r.acKind, "RENAMETO  ", 10);
    ASSERT_EQ(WF_cReadFirst(&ctx, 12, &r, 1), '0');
    EXPECT_EQ(std::string(r.acName, 10), "CUSTMSTL1 ");
    EXPECT_EQ(std::string(r.acName + 20, 10), "CUSTNAM   ");
    EXPECT_EQ(std::string(r.acQualifier, 10), "CNAME     ");
    EXPECT_NE(WF_cReadNext(&ctx, 12, &r, 1), '0') << "one rename only";
}

}  // namespace

namespace {

TEST_F(CheckJob, TransferTargets)
{
    addFunction("TSTPRC", "XFER",
                {"FUNCTION OPTIONS(*DIRECT)",             // 1
                 "TRANSFER TOFUNCTION(*EXIT)",            // 2
                 "TRANSFER TOFUNCTION(DEMOPRC/CUSTLST)",  // 3
                 "TRANSFER TOFUNCTION(NOFUNC)",           // 4 not a function of TSTPRC
                 "TRANSFER TOFUNCTION(XFER)",             // 5 this very function
                 "TRANSFER TOFUNCTION(#CUSTNAM)",         // 6 a field naming the function
                 "RETURN"});
    prepare("TSTPRC", "XFER");
    run();
    std::vector<Message> all = messages();
    EXPECT_TRUE(OnLine(all, 2).empty());
    EXPECT_TRUE(OnLine(all, 3).empty());
    ASSERT_EQ(OnLine(all, 4).size(), 1u);
    EXPECT_NE(OnLine(all, 4).at(0).find("Illegal or invalid reference to NOFUNC in TRANSFER command at line 4."),
              std::string::npos);
    EXPECT_TRUE(OnLine(all, 5).empty());
    EXPECT_TRUE(OnLine(all, 6).empty());
}

}  // namespace
