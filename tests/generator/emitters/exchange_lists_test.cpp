// The exchange lists of CALL, SUBMIT, TRANSFER and EXCHANGE hold at most
// 200 fields once their groups are expanded (a group counts its members, a
// name given again counts again). A list of 200 is generated and compiles;
// one of 201 is refused at its line by the check (DCM0305), never left to
// the generator, which once stopped with its internal error.
#include "fault_jobs.h"

namespace emitters_test {
namespace {

using ExchangeListJobs = FaultJobs;

/* #ZQ001 .. #ZQ201 defined, and the groups XG_A (#ZQ001 .. #ZQ100) and
** XG_B (#ZQ101 .. #ZQ200): lines 1 to 204; the command under test is line
** 205. */
std::vector<std::string> exchangeFunction(const std::string& command)
{
    const auto name = [](int i) {
        char n[8];
        std::snprintf(n, sizeof n, "#ZQ%03d", i);
        return std::string(n);
    };
    const auto group = [&](const char* group, int from, int to) {
        std::string fields;
        for (int i = from; i <= to; ++i)
            fields += (i == from ? "" : " ") + name(i);
        return "GROUP_BY NAME(" + std::string(group) + ") FIELDS(" + fields + ")";
    };
    std::vector<std::string> lines = {"FUNCTION OPTIONS(*DIRECT)"};
    for (int i = 1; i <= 201; ++i)
        lines.push_back("DEFINE FIELD(" + name(i) + ") TYPE(*CHAR) LENGTH(1)");
    lines.push_back(group("XG_A", 1, 100));
    lines.push_back(group("XG_B", 101, 200));
    lines.push_back(command);
    lines.push_back("CHANGE FIELD(XG_B) TO(*NULL)");  // every group is used
    lines.push_back("RETURN");
    return lines;
}

TEST_F(ExchangeListJobs, AListPastTwoHundredFieldsOnceItsGroupsAreExpandedIsRefusedAtItsLine)
{
    struct Row {
        const char* function;
        std::string command;
        const char* refusal;  // nullptr: generated and compiled
    };
    const char* callPast = "DCM0305 F Line 205 CALL: Parameter EXCHANGE takes at most +0000200 entries.";
    const std::vector<Row> rows = {
        {"XLCALL0", "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) EXCHANGE(XG_A XG_B)", nullptr},
        {"XLCALL1", "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) EXCHANGE(XG_A XG_B #ZQ201)", callPast},
        {"XLCALP1", "CALL PROCESS(DEMOPRC) FUNCTION(DEMOMIN) EXCHANGE(#ZQ201 XG_B XG_A)", callPast},
        // a group given again counts again
        {"XLCALR0", "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) EXCHANGE(XG_A XG_A)", nullptr},
        {"XLCALR1", "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) EXCHANGE(XG_A #ZQ201 XG_A)", callPast},
        {"XLSUB0", "SUBMIT PROCESS(DEMOPRC) FUNCTION(DEMOMIN) EXCHANGE(XG_A XG_B)", nullptr},
        {"XLSUB1", "SUBMIT PROCESS(DEMOPRC) FUNCTION(DEMOMIN) EXCHANGE(XG_A XG_B #ZQ201)",
         "DCM0305 F Line 205 SUBMIT: Parameter EXCHANGE takes at most +0000200 entries."},
        {"XLTRN0", "TRANSFER TOFUNCTION(DEMOMIN) EXCHANGE(XG_A XG_B)", nullptr},
        {"XLTRN1", "TRANSFER TOFUNCTION(DEMOMIN) EXCHANGE(XG_A XG_B #ZQ201)",
         "DCM0305 F Line 205 TRANSFER: Parameter EXCHANGE takes at most +0000200 entries."},
        {"XLEXC0", "EXCHANGE FIELDS(XG_A XG_B)", nullptr},
        {"XLEXC1", "EXCHANGE FIELDS(XG_A XG_B #ZQ201)",
         "DCM0305 F Line 205 EXCHANGE: Parameter FIELDS takes at most +0000200 entries."},
        {"XLALW0", "EXCHANGE FIELDS(XG_A XG_B) OPTION(*ALWAYS)", nullptr},
        {"XLALW1", "EXCHANGE FIELDS(XG_A XG_B #ZQ201) OPTION(*ALWAYS)",
         "DCM0305 F Line 205 EXCHANGE: Parameter FIELDS takes at most +0000200 entries."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.function);
        addFunction("DEMOPRC", row.function, exchangeFunction(row.command));
        job(row.function);
        if (row.refusal) {
            EXPECT_TRUE(has(out_, row.refusal)) << out_;
            EXPECT_EQ(errors, 1) << out_;
            EXPECT_FALSE(has(out_, "Internal error")) << out_;
            EXPECT_FALSE(std::filesystem::exists(sourceDir() / (std::string(row.function) + ".C")));
            continue;
        }
        EXPECT_EQ(errors, 0) << out_;
        EXPECT_EQ(gcc(row.function), "");
        // the list holds every field: 200 vector entries
        const std::string code = c(row.function);
        const size_t head = code.find("asExchange_");
        ASSERT_NE(head, std::string::npos);
        const std::string vector = code.substr(head, code.find('}', head) - head);
        size_t entries = 0;
        for (size_t at = vector.find("V_FIELD_ZQ"); at != std::string::npos; at = vector.find("V_FIELD_ZQ", at + 1))
            ++entries;
        EXPECT_EQ(entries, 200u);
    }
    // the C# set of a list of 200 compiles too
    EXPECT_EQ(mcs("XLCALL0"), "");
}

}  // namespace
}  // namespace emitters_test
