// Functions whose values only a run shows: dates, times and timestamps
// carried through conversions into one another and compared, and whole
// numbers of ten digits and more (past what 32 bits hold) in arithmetic.
// Each value is worked out by hand from the source.
#include "generator/runs/run_fixture.h"

namespace runs_test {
namespace {

using ValueRuns = RunFixture;

// #FDATE, #TXDATE are dates, #FTIME, #TXTIME times, #FSTAMP, #TXSTAMP
// timestamps of the dictionary (shown as their characters). A timestamp is the date, a blank, the
// time and a fraction of nine digits (29 characters). The highest value
// of a timestamp is 9999-12-31 at 23:59:59.999999999, of a date
// 9999-12-31, of a time 23:59:59: the stamps start at their highest, so
// that a conversion that left a character unwritten shows it.
TEST_F(ValueRuns, DatesTimesAndTimestampsConvertedAndCompared)
{
    addFunction("DEMORUN", "RUNDTCV",
                {"FUNCTION OPTIONS(*DIRECT)",
                 "DEFINE FIELD(#DTSAME) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "DEFINE FIELD(#DTLESS) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "DEFINE FIELD(#DTTIME) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "DEFINE FIELD(#DTTSAME) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "DEFINE FIELD(#DTNONE) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "CHANGE FIELD(#FSTAMP #TXSTAMP) TO(*HIVAL)",
                 "CHANGE FIELD(#FTIME) TO(*HIVAL)",
                 "CHANGE FIELD(#FDATE) TO(*HIVAL)",
                 "CHANGE FIELD(#FSTAMP) TO('#FDATE')",
                 "CHANGE FIELD(#TXSTAMP) TO('#FTIME')",
                 "CHANGE FIELD(#TXDATE) TO('#TXSTAMP')",
                 "CHANGE FIELD(#TXTIME) TO('#FSTAMP')",
                 "IF COND('#FDATE = #FSTAMP')",
                 "CHANGE FIELD(#DTSAME) TO(1)",
                 "ENDIF",
                 "IF COND('#TXDATE < #TXSTAMP')",
                 "CHANGE FIELD(#DTLESS) TO(1)",
                 "ENDIF",
                 "IF COND('#FTIME > #TXTIME')",
                 "CHANGE FIELD(#DTTIME) TO(1)",
                 "ENDIF",
                 "IF COND('#FTIME = #TXSTAMP')",
                 "CHANGE FIELD(#DTTSAME) TO(1)",
                 "ENDIF",
                 "IF COND('#TXDATE = #TXSTAMP')",
                 "CHANGE FIELD(#DTNONE) TO(1)",
                 "ENDIF",
                 "RETURN"});
    const RunResult r = runFunction("DEMORUN", "RUNDTCV");
    ASSERT_TRUE(r.ran) << r.output;
    EXPECT_EQ(r["FTIME"], "23:59:59");
    EXPECT_EQ(r["FDATE"], "9999-12-31");
    /* the date, a blank and midnight: all 29 characters written */
    EXPECT_EQ(r["FSTAMP"], "9999-12-31 00:00:00.000000000");
    /* the default date, then the time from the twelfth character on */
    EXPECT_EQ(r["TXSTAMP"], "0001-01-01 23:59:59.000000000");
    /* the first ten characters; the eight after the blank */
    EXPECT_EQ(r["TXDATE"], "0001-01-01");
    EXPECT_EQ(r["TXTIME"], "00:00:00");
    /* a date is a timestamp at midnight (TXDATE before TXSTAMP on its
       day); a time one of the default date */
    EXPECT_EQ(r["DTSAME"], "1");
    EXPECT_EQ(r["DTLESS"], "1");
    EXPECT_EQ(r["DTTIME"], "1");
    EXPECT_EQ(r["DTTSAME"], "1");
    EXPECT_EQ(r["DTNONE"], "0") << "the date is midnight, the stamp 23:59:59";
}

// *HIVAL and *LOVAL of floats, dates and timestamps are the highest and
// lowest values each holds: a float's largest magnitude, positive or
// negative; the date 9999-12-31 and that day's last moment; above and below
// any value a program compares them with. (The floats are cleared before
// the end: the values shown are the flags and the dates.)
using SpecialValueRuns = TargetRuns;

TEST_P(SpecialValueRuns, HighAndLowValuesOfFloatsAndDatesAreTheirExtremes)
{
    addFunction("DEMORUN", "RUNHILO",
                {"FUNCTION OPTIONS(*DIRECT)",
                 "DEFINE FIELD(#HVFLT) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "DEFINE FIELD(#LVFLT) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "DEFINE FIELD(#HVDBL) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "DEFINE FIELD(#LVDBL) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "DEFINE FIELD(#HVDATE) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "DEFINE FIELD(#HVSTMP) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "CHANGE FIELD(#FRATE) TO(*HIVAL)", "IF COND('#FRATE > 1000000')", "CHANGE FIELD(#HVFLT) TO(1)", "ENDIF",
                 "CHANGE FIELD(#FRATE) TO(*LOVAL)", "IF COND('#FRATE < -1000000')", "CHANGE FIELD(#LVFLT) TO(1)",
                 "ENDIF", "CHANGE FIELD(#FAMOUNT) TO(*HIVAL)", "IF COND('#FAMOUNT > 1000000')",
                 "CHANGE FIELD(#HVDBL) TO(1)", "ENDIF", "CHANGE FIELD(#FAMOUNT) TO(*LOVAL)",
                 "IF COND('#FAMOUNT < -1000000')", "CHANGE FIELD(#LVDBL) TO(1)", "ENDIF",
                 "CHANGE FIELD(#FRATE #FAMOUNT) TO(0)", "CHANGE FIELD(#FDATE) TO(*HIVAL)",
                 "CHANGE FIELD(#TXDATE) TO(*LOVAL)", "IF COND('#FDATE > ''9999-12-30''')",
                 "CHANGE FIELD(#HVDATE) TO(1)", "ENDIF", "CHANGE FIELD(#FSTAMP) TO(*HIVAL)",
                 "CHANGE FIELD(#TXSTAMP) TO(*LOVAL)", "IF COND('#FSTAMP > ''9999-12-31 23:59:59.000000000''')",
                 "CHANGE FIELD(#HVSTMP) TO(1)", "ENDIF", "RETURN"});
    const RunResult r = runFunction("DEMORUN", "RUNHILO", false, "", GetParam());
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    for (const char* flag : {"HVFLT", "LVFLT", "HVDBL", "LVDBL", "HVDATE", "HVSTMP"})
        EXPECT_EQ(r[flag], "1") << flag;
    EXPECT_EQ(r["FDATE"], "9999-12-31");
    EXPECT_EQ(r["TXDATE"], "0001-01-01");
    EXPECT_EQ(r["FSTAMP"], "9999-12-31 23:59:59.999999999");
    EXPECT_EQ(r["TXSTAMP"], "0001-01-01 00:00:00.000000000");
}

INSTANTIATE_TEST_SUITE_P(Targets, SpecialValueRuns, testing::Values(Target::C, Target::CSharp), targetName);

// Characters outside ASCII in the source (bytes of the partition's code
// page, 1252: 0xE9 is an e with an acute accent) reach the field as the
// bytes they are, in C as in C#: a literal whole at its length in the code
// page (its UTF-8 form in the text strings file is two bytes), a repeated
// character as its byte (C# reads its source as UTF-8), and a control
// character likewise. Values worked from the source: "a", 0xE9, "b" and a
// blank in the 4 characters of R6B.
using NativeCharacterRuns = TargetRuns;

TEST_P(NativeCharacterRuns, CharactersOutsideAsciiAreStoredAsTheirBytes)
{
    dictionary({{"R6A", 'A', 3, 0, false}, {"R6B", 'A', 4, 0, false}, {"R6C", 'A', 1, 0, false},
                {"R6D", 'A', 2, 0, false}, {"R6E", 'A', 2, 0, false}});
    addFunction("DEMORUN", "RUNNATV",
                {"FUNCTION OPTIONS(*DIRECT)", "CHANGE FIELD(#R6A) TO(*ALL'\xE9')", "CHANGE FIELD(#R6B) TO('a\xE9" "b')",
                 "CHANGE FIELD(#R6C) TO('\xE9')", "CHANGE FIELD(#R6D) TO(*ALL'\x01')",
                 "CHANGE FIELD(#R6E) TO(*ALL'\xFF')", "RETURN"});
    const RunResult r = runFunction("DEMORUN", "RUNNATV", false, "", GetParam());
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    EXPECT_EQ(r["R6A"], "[\\xE9\\xE9\\xE9]");
    EXPECT_EQ(r["R6B"], "[a\\xE9b ]");
    EXPECT_EQ(r["R6C"], "[\\xE9]");
    EXPECT_EQ(r["R6D"], "[\\x01\\x01]");
    EXPECT_EQ(r["R6E"], "[\\xFF\\xFF]");
}

INSTANTIATE_TEST_SUITE_P(Targets, NativeCharacterRuns, testing::Values(Target::C, Target::CSharp), targetName);

// A field's value read into the whole-number variables of a command: the
// position and length of a SUBSTRING and the entry number of a GET_ENTRY,
// from fields of every kind that has a direct or a native-decimal read
// (integers of 2, 4 and 8 bytes, floats of 4 and 8, packed of 9,2 and of
// 31,5, nullable packed, signed). Each field holds 3: the two characters
// from position 3 of "ABCDEFGHIJ" are "CD" (shown as "[CD]"), entry 3 of
// (7, 8, 9) is 9.
using ConversionRuns = TargetRuns;

TEST_P(ConversionRuns, FieldsOfEveryKindReadAsPositionsAndEntryNumbers)
{
    const char* fields[] = {"FINT2", "FCOUNT", "FINT8", "FRATE", "FAMOUNT", "FPACKED", "FBIGDEC", "FNULLAMT",
                            "FSIGNED"};
    std::vector<std::string> source = {"FUNCTION OPTIONS(*DIRECT)",
                                       "DEFINE FIELD(#CVSRC) TYPE(*CHAR) LENGTH(10)",
                                       "DEFINE FIELD(#CVNUM) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                                       "DEFINE FIELD(#CVTWO) TYPE(*DEC) LENGTH(3) DECIMALS(0)",
                                       "DEF_LIST NAME(#CVL) FIELDS(#CVNUM) TYPE(*WORKING) ENTRYS(10)",
                                       "CHANGE FIELD(#CVSRC) TO('ABCDEFGHIJ')",
                                       "CHANGE FIELD(#CVTWO) TO(2)"};
    for (const char* n : {"7", "8", "9"}) {
        source.push_back(std::string("CHANGE FIELD(#CVNUM) TO(") + n + ")");
        source.push_back("ADD_ENTRY TO_LIST(#CVL)");
    }
    for (size_t i = 0; i < std::size(fields); ++i) {
        const std::string f = fields[i], n = std::to_string(i);
        source.push_back("DEFINE FIELD(#CVS" + n + ") TYPE(*CHAR) LENGTH(2)");
        source.push_back("DEFINE FIELD(#CVE" + n + ") TYPE(*DEC) LENGTH(3) DECIMALS(0)");
        source.push_back("CHANGE FIELD(#" + f + ") TO(3)");
        source.push_back("SUBSTRING FIELD(#CVSRC #" + f + " #CVTWO) INTO_FIELD(#CVS" + n + ")");
        source.push_back("GET_ENTRY NUMBER(#" + f + ") FROM_LIST(#CVL)");
        source.push_back("CHANGE FIELD(#CVE" + n + ") TO(#CVNUM)");
    }
    source.push_back("RETURN");
    addFunction("DEMORUN", "RUNCONV", source);
    const RunResult r = runFunction("DEMORUN", "RUNCONV", false, "", GetParam());
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    for (size_t i = 0; i < std::size(fields); ++i) {
        SCOPED_TRACE(fields[i]);
        EXPECT_EQ(r["CVS" + std::to_string(i)], "[CD]");
        EXPECT_EQ(r["CVE" + std::to_string(i)], "9");
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ConversionRuns, testing::Values(Target::C, Target::CSharp), targetName);

// Dictionary defaults of packed and signed fields set back by *DEFAULT:
// a value of up to 15 significant digits, which a double holds exactly,
// and values of 16 to 31 digits, which must arrive digit for digit (they
// were carried through a double: -123456789012345678901.0123456789 came
// back as -123456789012345683968.0000000000, and a whole number of 16
// digits was refused as no value of its field).
using DefaultRuns = TargetRuns;

TEST_P(DefaultRuns, DictionaryDefaultsKeepEveryDigit)
{
    struct Row {
        const char* field;
        char type;
        int length, decimals;
        const char* stored; /* X03DFT */
        const char* shown;  /* worked out by hand */
    };
    const Row rows[] = {
        {"DVA", 'P', 31, 10, "-123456789012345678901.0123456789", "-123456789012345678901.0123456789"},
        {"DVB", 'P', 31, 0, "1234567890123456", "1234567890123456"},
        {"DVC", 'S', 20, 2, "1234567890123456.78", "1234567890123456.78"},
        {"DVD", 'P', 17, 2, "123456789012345.6", "123456789012345.60"},
        {"DVE", 'P', 15, 0, "999999999999999", "999999999999999"},
        {"DVF", 'P', 11, 2, "-12.5", "-12.50"},
        {"DVG", 'P', 30, 9, ".000000001", "0.000000001"},
    };
    std::string sql = "INSERT INTO QV_F03 (X03P_I, X03FLD, X03TYP, X03LEN, X03DEC, X03SP1, X03IAT, X03OAT, X03DFT) VALUES ";
    std::string names;
    for (const Row& r : rows) {
        sql += std::string(names.empty() ? "" : ", ") + "('DEM', '" + r.field + "', '" + r.type + "', " +
               std::to_string(r.length) + ", " + std::to_string(r.decimals) + ", '', '', '', '" + r.stored + "')";
        names += std::string(names.empty() ? "#" : " #") + r.field;
    }
    exec(sql + ";");
    addFunction("DEMORUN", "RUNDFLT",
                {"FUNCTION OPTIONS(*DIRECT)", "CHANGE FIELD(" + names + ") TO(*ZERO)",
                 "CHANGE FIELD(" + names + ") TO(*DEFAULT)", "RETURN"});
    const RunResult r = runFunction("DEMORUN", "RUNDFLT", false, "", GetParam());
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    for (const Row& row : rows)
        EXPECT_EQ(r[row.field], row.shown) << row.stored;
}

INSTANTIATE_TEST_SUITE_P(Targets, DefaultRuns, testing::Values(Target::C, Target::CSharp), targetName);

// Whole numbers of 10, 11 and 18 digits: sums, differences and products
// past 2,147,483,647; nine digits at their highest.
TEST_F(ValueRuns, WholeNumbersOfTenDigitsAndMore)
{
    addFunction("DEMORUN", "RUNBIG",
                {"FUNCTION OPTIONS(*DIRECT)",
                 "DEFINE FIELD(#BGA) TYPE(*DEC) LENGTH(10) DECIMALS(0)",
                 "DEFINE FIELD(#BGB) TYPE(*DEC) LENGTH(10) DECIMALS(0)",
                 "DEFINE FIELD(#BGC) TYPE(*DEC) LENGTH(11) DECIMALS(0)",
                 "DEFINE FIELD(#BGS) TYPE(*SIGNED) LENGTH(10) DECIMALS(0)",
                 "DEFINE FIELD(#BGN) TYPE(*DEC) LENGTH(9) DECIMALS(0)",
                 "DEFINE FIELD(#BGQ) TYPE(*DEC) LENGTH(18) DECIMALS(0)",
                 "DEFINE FIELD(#BGF) TYPE(*DEC) LENGTH(1) DECIMALS(0)",
                 "CHANGE FIELD(#BGA) TO(4000000000)",
                 "CHANGE FIELD(#BGB) TO('#BGA + 1234567890')",
                 "CHANGE FIELD(#BGC) TO('#BGB * 3')",
                 "CHANGE FIELD(#BGS) TO('#BGA - 9000000000')",
                 "CHANGE FIELD(#BGN) TO(999999999)",
                 "CHANGE FIELD(#BGN) TO('#BGN - 1')",
                 "CHANGE FIELD(#BGQ) TO('#BGB * 100000000')",
                 "IF COND('#BGA > 3000000000')",
                 "CHANGE FIELD(#BGF) TO(1)",
                 "ENDIF",
                 "RETURN"});
    const RunResult r = runFunction("DEMORUN", "RUNBIG");
    ASSERT_TRUE(r.ran) << r.output;
    EXPECT_EQ(r["BGA"], "4000000000");
    /* 4,000,000,000 + 1,234,567,890 */
    EXPECT_EQ(r["BGB"], "5234567890");
    /* 5,234,567,890 * 3 */
    EXPECT_EQ(r["BGC"], "15703703670");
    /* 4,000,000,000 - 9,000,000,000 */
    EXPECT_EQ(r["BGS"], "-5000000000");
    EXPECT_EQ(r["BGN"], "999999998");
    /* 5,234,567,890 * 100,000,000 */
    EXPECT_EQ(r["BGQ"], "523456789000000000");
    EXPECT_EQ(r["BGF"], "1");
}

}  // namespace
}  // namespace runs_test
