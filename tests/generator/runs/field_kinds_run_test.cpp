// Fields of the kinds the language's dictionary gives beyond alphanumeric
// and decimal ones, run in C (under the sanitizers) and in C#: a long and a
// double held in a working list beside a varying text (each entry its own
// copy, the list's member its own size), sort keys of one character and of
// more compared as bytes, integer targets of every width that stop with "does
// not fit" whatever the value's kind, and the special values of the kinds of
// characters and numbers. Each value is worked out by hand from the source.
#include "generator/runs/run_fixture.h"

namespace runs_test {
namespace {

class FieldKindRuns : public RunFixture, public testing::WithParamInterface<Target> {
protected:
    RunResult run(const std::string& name, const std::vector<std::string>& body)
    {
        std::vector<std::string> lines = {"FUNCTION OPTIONS(*DIRECT)"};
        lines.insert(lines.end(), body.begin(), body.end());
        lines.push_back("RETURN");
        addFunction("DEMORUN", name, lines);
        return runFunction("DEMORUN", name.c_str(), false, "", GetParam());
    }
};

// A long (9 digits) and a double (15 digits) in a working list: the list's
// member is the 8 bytes of the C type, and the field's byte length (its
// digits) is no measure of it; the varying text beside them is copied into
// each entry and back, each holding its own (ASan finds a text shared and
// released twice). The entries are read by SELECTLIST, whose body changes
// the text without an update: the entries keep theirs.
TEST_P(FieldKindRuns, LongDoubleAndVaryingTextInAWorkingList)
{
    dictionary({{"FKLONG", 'L', 9, 0, false},
                {"FKDBL", 'D', 15, 2, false},
                {"FKKEY", 'A', 5, 0, false},
                {"FKTEXT", 'H', 20, 0, false},
                {"FKCNT", 'P', 7, 0, false},
                {"FKSEEN", 'P', 3, 0, false}});
    const RunResult r =
        run("RUNKLST", {"DEF_LIST NAME(#FKLIST) FIELDS(#FKLONG #FKDBL #FKKEY #FKTEXT) TYPE(*WORKING) ENTRYS(5) "
                        "COUNTER(#FKCNT)",
                        "CHANGE FIELD(#FKKEY) TO('AB')", "CHANGE FIELD(#FKTEXT) TO('first')",
                        "ADD_ENTRY TO_LIST(#FKLIST)", "CHANGE FIELD(#FKKEY) TO('CD')",
                        "CHANGE FIELD(#FKTEXT) TO('second')", "ADD_ENTRY TO_LIST(#FKLIST)",
                        "SELECTLIST NAMED(#FKLIST)", "CHANGE FIELD(#FKSEEN) TO('#FKSEEN + 1')",
                        "CHANGE FIELD(#FKTEXT) TO('third')", "ENDSELECT", "GET_ENTRY NUMBER(1) FROM_LIST(#FKLIST)"});
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    EXPECT_EQ(r["FKCNT"], "2");
    EXPECT_EQ(r["FKSEEN"], "2");
    EXPECT_EQ(r["FKTEXT"], text("first")) << "entry 1 read back last";
    EXPECT_EQ(r["FKKEY"], text("AB   "));
    EXPECT_EQ(r["FKLIST.1.FKTEXT"], text("first"));
    EXPECT_EQ(r["FKLIST.2.FKTEXT"], text("second")) << "the body's change is no update";
    EXPECT_EQ(r["FKLIST.2.FKKEY"], text("CD   "));
    EXPECT_EQ(r["FKLIST.1.FKLONG"], "0");
    EXPECT_EQ(r["FKLIST.2.FKDBL"], "0");
}

// SORT_LIST orders alphanumeric keys as their bytes, unsigned, whatever
// their length: *HIVAL (X'FF') after 'a', in the one-byte key as in the
// two-byte one (a one-byte key compared as a plain, signed char put it
// first).
TEST_P(FieldKindRuns, SortKeysOfOneByteAndMoreCompareAsUnsignedBytes)
{
    dictionary({{"FKONE", 'A', 1, 0, false}, {"FKTWO", 'A', 2, 0, false}, {"FKN", 'P', 7, 0, false}});
    const RunResult r = run("RUNKSRT", {"DEF_LIST NAME(#FKSORT) FIELDS(#FKONE #FKTWO) TYPE(*WORKING) ENTRYS(9) "
                                        "COUNTER(#FKN)",
                                        "CHANGE FIELD(#FKONE) TO(*HIVAL)", "CHANGE FIELD(#FKTWO) TO(*HIVAL)",
                                        "ADD_ENTRY TO_LIST(#FKSORT)", "CHANGE FIELD(#FKONE) TO('a')",
                                        "CHANGE FIELD(#FKTWO) TO('ab')", "ADD_ENTRY TO_LIST(#FKSORT)",
                                        "CHANGE FIELD(#FKONE) TO('B')", "CHANGE FIELD(#FKTWO) TO('B')",
                                        "ADD_ENTRY TO_LIST(#FKSORT)", "SORT_LIST NAMED(#FKSORT) BY_FIELDS((#FKONE *ASCEND))"});
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    EXPECT_EQ(r["FKSORT.1.FKONE"], text("B"));
    EXPECT_EQ(r["FKSORT.2.FKONE"], text("a"));
    EXPECT_EQ(r["FKSORT.3.FKONE"], text("\\xFF")) << "X'FF' is the highest byte";
    EXPECT_EQ(r["FKSORT.3.FKTWO"], text("\\xFF\\xFF")) << "the entries move whole";
}

// Every integer target ends the program with "does not fit" when the value
// does not fit it, whatever its width (1 to 8 bytes) and the value's kind
// (a float, a sum of integers, a packed number): the field keeps what it
// held. One function per row; each sets the target to 7 first.
TEST_P(FieldKindRuns, IntegerTargetsStopWhenTheValueDoesNotFit)
{
    dictionary({{"FKI1", 'I', 1, 0, false},
                {"FKI2", 'I', 2, 0, false},
                {"FKI4", 'I', 4, 0, false},
                {"FKI8", 'I', 8, 0, false},
                {"FKI8B", 'I', 8, 0, false},
                {"FKF8", 'F', 8, 0, false},
                {"FKP31", 'P', 31, 0, false}});
    struct Row {
        const char* name;
        const char* target;
        std::vector<std::string> setUp;
        const char* value;
        const char* fatal;  // the value the run says does not fit
    };
    const std::vector<Row> rows = {
        {"RUNKIA", "FKI8", {"CHANGE FIELD(#FKF8) TO(10000000000)", "CHANGE FIELD(#FKF8) TO('#FKF8 * 10000000000')"},
         "#FKF8", "100000000000000000000"},
        {"RUNKIB", "FKI8", {"CHANGE FIELD(#FKI8B) TO(9223372036854775807)"}, "'#FKI8B + 1'", "9223372036854775808"},
        {"RUNKIC", "FKI8", {"CHANGE FIELD(#FKI8B) TO(-9223372036854775807)"}, "'#FKI8B - 2'", "-9223372036854775809"},
        {"RUNKID", "FKI1", {"CHANGE FIELD(#FKI2) TO(127)"}, "'#FKI2 + 1'", "128"},
        {"RUNKIE", "FKI4", {"CHANGE FIELD(#FKP31) TO(2147483648)"}, "#FKP31", "2147483648"},
        {"RUNKIF", "FKI8", {"CHANGE FIELD(#FKP31) TO(9999999999999999999)"}, "#FKP31", "9999999999999999999"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> body = {std::string("CHANGE FIELD(#") + row.target + ") TO(7)"};
        body.insert(body.end(), row.setUp.begin(), row.setUp.end());
        body.push_back(std::string("CHANGE FIELD(#") + row.target + ") TO(" + row.value + ")");
        const RunResult r = run(row.name, body);
        ASSERT_TRUE(r.ran) << row.name << r.output << r.errors;
        EXPECT_EQ(r.linesStarting({"FATAL "}).front(),
                  std::string("FATAL ") + row.fatal + " does not fit " + row.target)
            << row.name << r.output;
        EXPECT_EQ(r[row.target], "7") << row.name << ": the target keeps its value";
    }
}

// The special values of the kinds of characters and numbers: *NAVAIL of an
// alphanumeric field is "N/AVAIL" cut to its length (blank up to two
// characters), of a short character field the same (empty up to two);
// *HIVAL of a varying text its length of X'FF'; *LOVAL of an integer the
// least its bytes hold, *HIVAL of a float its type's largest value.
TEST_P(FieldKindRuns, SpecialValuesOfCharacterAndNumberKinds)
{
    dictionary({{"FKU10", 'U', 10, 0, false},
                {"FKU2", 'U', 2, 0, false},
                {"FKU5", 'U', 5, 0, false},
                {"FKH3", 'H', 3, 0, false},
                {"FKA5", 'A', 5, 0, false},
                {"FKA9", 'A', 9, 0, false},
                {"FKA1", 'A', 1, 0, false},
                {"FKI2L", 'I', 2, 0, false},
                {"FKI8H", 'I', 8, 0, false},
                {"FKF4H", 'F', 4, 0, false}});
    const RunResult r =
        run("RUNKSPC", {"CHANGE FIELD(#FKU10) TO(*NAVAIL)", "CHANGE FIELD(#FKU2) TO(*NAVAIL)",
                        "CHANGE FIELD(#FKU5) TO(*NAVAIL)", "CHANGE FIELD(#FKH3) TO(*HIVAL)",
                        "CHANGE FIELD(#FKA5) TO(*NAVAIL)", "CHANGE FIELD(#FKA9) TO(*NAVAIL)",
                        "CHANGE FIELD(#FKA1) TO('X')", "CHANGE FIELD(#FKA1) TO(*NAVAIL)",
                        "CHANGE FIELD(#FKI2L) TO(*LOVAL)", "CHANGE FIELD(#FKI8H) TO(*HIVAL)",
                        "CHANGE FIELD(#FKF4H) TO(*HIVAL)"});
    ASSERT_TRUE(r.ran) << r.output << r.errors;
    EXPECT_EQ(r["FKU10"], text("N/AVAIL"));
    EXPECT_EQ(r["FKU2"], text(""));
    EXPECT_EQ(r["FKU5"], text("N/AVA"));
    EXPECT_EQ(r["FKH3"], text("\\xFF\\xFF\\xFF"));
    EXPECT_EQ(r["FKA5"], text("N/AVA"));
    EXPECT_EQ(r["FKA9"], text("N/AVAIL  "));
    EXPECT_EQ(r["FKA1"], text(" "));
    EXPECT_EQ(r["FKI2L"], "-32768");
    EXPECT_EQ(r["FKI8H"], "9223372036854775807");
    EXPECT_EQ(r["FKF4H"], "3.40282346638529e+38");
}

INSTANTIATE_TEST_SUITE_P(Targets, FieldKindRuns, testing::Values(Target::C, Target::CSharp), targetName);

}  // namespace
}  // namespace runs_test
