// The operands of a component's commands, one resolution for every command:
// a member's property of every field type and a member of one of the
// component's records of every type are values and targets of IF, CHANGE,
// DOWHILE, DOUNTIL, CASE, WHEN, ASSIGN and expressions, generated, compiled
// and run in C and in C#; a property with no value of its own and a
// declaration that conflicts or points nowhere are refused at their line.
#include "generator/runs/run_fixture.h"

#include <cctype>

namespace runs_test {
namespace {

/* The fields of the component: one of every type. */
constexpr const char* kFields = "INSERT INTO QV_F03 (X03P_I, X03FLD, X03TYP, X03LEN, X03DEC) VALUES"
                                " ('DEM', 'PXPACK', 'P', 9, 2), ('DEM', 'PXSIGN', 'S', 7, 0),"
                                " ('DEM', 'PXALPH', 'A', 10, 0), ('DEM', 'PXINT1', 'I', 1, 0),"
                                " ('DEM', 'PXINT2', 'I', 2, 0), ('DEM', 'PXINT4', 'I', 4, 0),"
                                " ('DEM', 'PXINT8', 'I', 8, 0), ('DEM', 'PXFLT4', 'F', 4, 0),"
                                " ('DEM', 'PXFLT8', 'F', 8, 0), ('DEM', 'PXDATE', 'E', 10, 0),"
                                " ('DEM', 'PXBOOL', 'Y', 1, 0), ('DEM', 'PXNOTE', 'H', 40, 0),"
                                " ('DEM', 'PXSTMP', 'Z', 26, 0), ('DEM', 'PXTIME', 'M', 8, 0),"
                                " ('DEM', 'PXWIT', 'P', 9, 0);";

/* One block of the routine: the property P (of the class PXTYPES, over
** the field F, or a member whose class is the field) and the record member
** #OD.F, with five values of the type for the texts (empty for numbers and
** Booleans), and the value P and F end with as the run shows them. */
struct Block {
    const char* property; /* "#M.PK" */
    const char* field;    /* "PXPACK" */
    std::vector<std::string> values;
    std::string endProperty, endField;
};

/* The witness PXWIT adds a code at each branch: 1 the IF, 10 each pass of
** the DOWHILE, 100 each pass of the DOUNTIL, 1000 the second WHEN of the
** first CASE, 10000 the WHEN of the second; a store lost on the way takes
** another branch and leaves another sum. */
std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

/* The same inside a quoted condition, its quotes doubled. */
std::string inCondition(const std::string& text)
{
    return "''" + text + "''";
}

/* The two CASE blocks that end every block: the first's second WHEN (P
** `order` F) gives P F's value, its first (P = F) makes F `reset`; the
** second's WHEN (F = P) makes F `last`. */
std::vector<std::string> caseLines(const std::string& P, const std::string& F, const std::string& order,
                                   const std::string& reset, const std::string& last, const std::string& add)
{
    return {"CASE OF_FIELD(" + P + ")",
            "WHEN VALUE_IS('= " + F + "')",
            "ASSIGN " + F + " := " + reset,
            "WHEN VALUE_IS('" + order + " " + F + "')",
            "ASSIGN " + P + " := " + F,
            add + "1000')",
            "ENDCASE",
            "CASE OF_FIELD(" + F + ")",
            "WHEN VALUE_IS('= " + P + "')",
            "ASSIGN " + F + " := " + last,
            add + "10000')",
            "ENDCASE"};
}

/* The lines of a block followed by its CASE blocks. */
std::vector<std::string> withCases(std::vector<std::string> lines, const std::vector<std::string>& cases)
{
    lines.insert(lines.end(), cases.begin(), cases.end());
    return lines;
}

std::vector<std::string> blockLines(const Block& b)
{
    const std::string P = b.property, F = std::string("#OD.") + b.field;
    const std::string add = "CHANGE FIELD(#PXWIT) TO('#PXWIT + ";
    if (b.values.empty() && std::string(b.field) == "PXBOOL")
        /* P *HIVAL (true), F takes it; the IF (P = F and F not FACTIVE,
        ** which is false) makes P *LOVAL; the DOWHILE gives F P's value
        ** once, the DOUNTIL *HIVAL once; the first CASE's second WHEN (P <>
        ** F) gives P F's value (true); the second CASE's WHEN makes F 0 */
        return withCases({"CHANGE FIELD(" + P + ") TO(*HIVAL)", "CHANGE FIELD(" + F + ") TO(" + P + ")",
                          "IF COND('(" + P + " *EQ " + F + ") *AND (" + F + " *NE #FACTIVE)')", add + "1')",
                          "CHANGE FIELD(" + P + ") TO(*LOVAL)", "ENDIF", "DOWHILE COND('" + P + " *NE " + F + "')",
                          "CHANGE FIELD(" + F + ") TO(" + P + ")", add + "10')", "ENDWHILE",
                          "DOUNTIL COND('" + F + " *NE " + P + "')", "CHANGE FIELD(" + F + ") TO(*HIVAL)",
                          add + "100')", "ENDUNTIL"},
                         caseLines(P, F, "<>", "0", "0", add));
    if (b.values.empty())
        /* P 3, F 6 (P * 2); the IF (6 > 3) makes P 7; the DOWHILE counts P
        ** to 10 and F with it to 9 (three passes); the DOUNTIL adds 2 to F
        ** until it is 12 or more: 13 (two passes); the first CASE's second
        ** WHEN (10 < 13) gives P F's value, 13; the second CASE's WHEN (13
        ** = 13) makes F 20 */
        return withCases({"CHANGE FIELD(" + P + ") TO(3)", "CHANGE FIELD(" + F + ") TO('" + P + " * 2')",
                          "IF COND('" + F + " *GT " + P + "')", add + "1')",
                          "CHANGE FIELD(" + P + ") TO('" + F + " + 1')", "ENDIF", "DOWHILE COND('" + P + " *LT 10')",
                          "CHANGE FIELD(" + P + ") TO('" + P + " + 1')", "CHANGE FIELD(" + F + ") TO('" + F + " + 1')",
                          add + "10')", "ENDWHILE", "DOUNTIL COND('" + F + " *GE 12')",
                          "CHANGE FIELD(" + F + ") TO('" + F + " + 2')", add + "100')", "ENDUNTIL"},
                         caseLines(P, F, "<", "1", "20", add));
    /* texts, dates and times: P v0, F takes it; the IF (P = v0 and F = P)
    ** makes P v1; the DOWHILE gives F P's value once (v1 > v0); the
    ** DOUNTIL makes F v3 once (v3 >= v2); the first CASE's second WHEN (v1
    ** < v3) gives P F's value, v3; the second CASE's WHEN makes F v4 */
    const std::vector<std::string>& v = b.values;
    return withCases({"CHANGE FIELD(" + P + ") TO(" + quoted(v[0]) + ")", "CHANGE FIELD(" + F + ") TO(" + P + ")",
                      "IF COND('(" + P + " *EQ " + inCondition(v[0]) + ") *AND (" + F + " *EQ " + P + ")')",
                      add + "1')", "CHANGE FIELD(" + P + ") TO(" + quoted(v[1]) + ")", "ENDIF",
                      "DOWHILE COND('" + P + " *GT " + F + "')", "CHANGE FIELD(" + F + ") TO(" + P + ")", add + "10')",
                      "ENDWHILE", "DOUNTIL COND('" + F + " *GE " + inCondition(v[2]) + "')",
                      "CHANGE FIELD(" + F + ") TO(" + quoted(v[3]) + ")", add + "100')", "ENDUNTIL"},
                     caseLines(P, F, "<", quoted(v[0]), quoted(v[4]), add));
}

/* The blocks, by hand: a number ends with P 13 and F 20, a text with P v3
** and F v4, the Boolean with P true (1) and F 0. The witness is 11231 for
** each number (1 + 3 x 10 + 2 x 100 + 1000 + 10000) and 11111 for each of
** the others: 9 x 11231 + 6 x 11111 = 167745. */
const std::vector<Block>& blocks()
{
    static const std::vector<Block> b = {
        {"#M.PK", "PXPACK", {}, "13.00", "20.00"},
        {"#M.SG", "PXSIGN", {}, "13", "20"},
        {"#M.I1", "PXINT1", {}, "13", "20"},
        {"#M.I2", "PXINT2", {}, "13", "20"},
        {"#M.I4", "PXINT4", {}, "13", "20"},
        {"#M.I8", "PXINT8", {}, "13", "20"},
        {"#M.F4", "PXFLT4", {}, "13", "20"},
        {"#M.F8", "PXFLT8", {}, "13", "20"},
        {"#Q.Value", "PXINT2", {}, "13", "20"},
        {"#M.AL", "PXALPH", {"ABC", "ABD", "ABE", "ABF", "XYZ"}, "ABF       ", text("XYZ       ")},
        {"#M.VC", "PXNOTE", {"note a", "note b", "note c", "note d", "note z"}, "note d", text("note z")},
        {"#M.DT",
         "PXDATE",
         {"2026-01-31", "2026-02-01", "2026-03-01", "2026-03-15", "2026-12-24"},
         "2026-03-15",
         "2026-12-24"},
        {"#M.TM", "PXTIME", {"10:11:12", "10:11:13", "11:00:00", "11:30:00", "23:00:00"}, "11:30:00", "23:00:00"},
        {"#M.TS",
         "PXSTMP",
         {"2022-04-06 10:11:12.000000", "2022-04-06 10:11:13.000000", "2022-05-01 00:00:00.000000",
          "2022-05-02 00:00:00.000000", "2022-12-24 18:00:00.000000"},
         "2022-05-02 00:00:00.000000",
         "2022-12-24 18:00:00.000000"},
        {"#M.BL", "PXBOOL", {}, "1", "0"},
    };
    return b;
}

/* The rows of the SQL that store a component's source lines. */
std::string sourceRows(const std::string& component, const std::vector<std::string>& lines)
{
    std::string rows;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string text;
        for (char c : lines[i])
            text += c == '\'' ? std::string("''") : std::string(1, c);
        rows += std::string(rows.empty() ? "" : ",") + " ('DEM', '" + component + "', " + std::to_string(i + 1) +
                ", '" + text + "')";
    }
    return "INSERT INTO QV_OCS VALUES" + rows + ";";
}

/* The description of PXOPND: a document whose data record OD holds a
** member of every field of kFields but the witness. */
std::string recordRows()
{
    const char* members[] = {"PXPACK", "PXSIGN", "PXALPH", "PXINT1", "PXINT2", "PXINT4", "PXINT8",
                             "PXFLT4", "PXFLT8", "PXDATE", "PXBOOL", "PXNOTE", "PXSTMP", "PXTIME"};
    std::string nodes = " ('DEM', 'PXOPND', 1, 0, 0, 1, 1000), ('DEM', 'PXOPND', 2, 1, 1, 1, 1100),"
                        " ('DEM', 'PXOPND', 3, 2, 12, 1, 1320)";
    std::string words = " ('DEM', 'PXOPND', 2, 1, 'T', NULL, 'Order'), ('DEM', 'PXOPND', 2, 3, 'N', 1, NULL),"
                        " ('DEM', 'PXOPND', 3, 1, 'T', NULL, 'OD'), ('DEM', 'PXOPND', 3, 2, 'N', 12, NULL)";
    int place = 1;
    for (const char* m : members) {
        const std::string node = std::to_string(10 + place);
        nodes += ", ('DEM', 'PXOPND', " + node + ", 3, 5, " + std::to_string(place) + ", 1400)";
        words += ", ('DEM', 'PXOPND', " + node + ", 1, 'T', NULL, '" + m + "')";
        ++place;
    }
    return "INSERT INTO QV_OBN VALUES" + nodes + "; INSERT INTO QV_OBW VALUES" + words + ";";
}

class ComponentOperandRuns : public RunFixture, public testing::WithParamInterface<Target> {};

/* The class PXTYPES has a property over each field; PXOPND's routine RUN
** (line 4) runs a block for each property and record member of a type, and
** the run shows each by hand: the properties the run time holds, the
** record members (the component's fields) and the witness of the branches
** taken. */
TEST_P(ComponentOperandRuns, PropertiesAndRecordMembersOfEveryTypeAreValuesAndTargetsOfEveryCommand)
{
    std::vector<std::string> cls = {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)"};
    for (const Block& b : blocks())
        if (std::string(b.property).rfind("#M.", 0) == 0)
            cls.push_back("DEFINE_PTY NAME(" + std::string(b.property + 3) + ") GET(*AUTO #" + b.field +
                          ") SET(*AUTO #" + b.field + ")");
    cls.push_back("END_COM");
    std::vector<std::string> use = {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)", "DEFINE_COM CLASS(#PXTYPES) NAME(#M)",
                                    "DEFINE_COM CLASS(#PXINT2) NAME(#Q)", "MTHROUTINE NAME(RUN)"};
    for (const Block& b : blocks())
        for (const std::string& line : blockLines(b))
            use.push_back(line);
    use.push_back("ENDROUTINE");
    use.push_back("END_COM");
    exec(std::string(kFields) + sourceRows("PXTYPES", cls) + "INSERT INTO QV_OCD VALUES ('DEM', 'PXOPND', 256, '');" +
         sourceRows("PXOPND", use) + recordRows());

    const RunResult r = runComponentRoutines("PXOPND", {"Subroutine_XMTH_4"}, GetParam());
    ASSERT_TRUE(r.ran) << r.errors << r.output;
    EXPECT_EQ(r.linesStarting({"CALLED "}), (std::vector<std::string>{"CALLED 1 0 CALLER"})) << r.output;
    EXPECT_EQ(r["PXWIT"], "167745") << r.output;
    for (const Block& b : blocks()) {
        std::string property = std::string(b.property + 1);
        for (char& c : property)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(r.told("PROPERTY " + property), b.endProperty) << property << "\n" << r.output;
        /* a record member is shown as the component's field */
        EXPECT_EQ(r[b.field], b.endField) << b.field << "\n" << r.output;
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ComponentOperandRuns, testing::Values(Target::C, Target::CSharp), targetName);

using ComponentDeclarations = RunFixture;

/* A declaration that conflicts with an earlier one or points nowhere is
** refused at its line, naming the earlier declaration's line or the
** routine that is not there, and nothing is generated; one component a
** row, each otherwise sound (a map's name in another routine, and a
** routine named again in another kind, are no conflict). */
TEST_F(ComponentDeclarations, AConflictingOrDanglingDeclarationIsRefusedAtItsLine)
{
    struct Row {
        const char* component;
        std::vector<std::string> lines;  // after BEGIN_COM, before END_COM
        int line;                        // the line refused (0: none)
        const char* says;
    };
    const std::vector<Row> rows = {
        {"PXDGET", {"DEFINE_PTY NAME(AMOUNT) GET(NOSUCHR)"}, 2, "names GET routine NOSUCHR"},
        {"PXDSET", {"DEFINE_PTY NAME(AMOUNT) GET(*AUTO #CREDIT) SET(PUTAMT)"}, 2, "names SET routine PUTAMT"},
        {"PXDCOM",
         {"DEFINE_COM CLASS(#PRIM_NMBR) NAME(#COUNT)", "DEFINE_COM CLASS(#PRIM_ALPH) NAME(#COUNT)"},
         3,
         "line 2 declares it first (CLASS(#PRIM_NMBR))"},
        {"PXDMTH",
         {"MTHROUTINE NAME(DOIT)", "ENDROUTINE", "MTHROUTINE NAME(DOIT)", "ENDROUTINE"},
         4,
         "line 2 declares it first"},
        {"PXDPTY",
         {"DEFINE_PTY NAME(AMOUNT) GET(*AUTO #CREDIT)", "DEFINE_PTY NAME(AMOUNT) GET(*AUTO #ORDQTY)"},
         3,
         "line 2 declares it first"},
        {"PXDEVT", {"DEFINE_EVT NAME(DONE)", "DEFINE_EVT NAME(DONE)"}, 3, "line 2 declares it first"},
        {"PXDMAP",
         {"MTHROUTINE NAME(DOIT)", "DEFINE_MAP FOR(*INPUT) CLASS(#CUSTNO) NAME(#P1)",
          "DEFINE_MAP FOR(*OUTPUT) CLASS(#CUSTNAM) NAME(#P1)", "ENDROUTINE"},
         4,
         "line 3 declares it first (FOR(*INPUT) CLASS(#CUSTNO))"},
        {"PXDOK",
         {"MTHROUTINE NAME(DOIT)", "DEFINE_MAP FOR(*INPUT) CLASS(#CUSTNO) NAME(#P1)", "ENDROUTINE",
          "MTHROUTINE NAME(REDO)", "DEFINE_MAP FOR(*INPUT) CLASS(#CUSTNAM) NAME(#P1)", "ENDROUTINE",
          "DEFINE_PTY NAME(LEVEL) GET(GETLVL)", "PTYROUTINE NAME(GETLVL)",
          "DEFINE_MAP FOR(*OUTPUT) CLASS(#CUSTNO) NAME(#LVL)", "ENDROUTINE"},
         0,
         ""},
    };
    for (const Row& row : rows) {
        std::vector<std::string> lines = {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)"};
        lines.insert(lines.end(), row.lines.begin(), row.lines.end());
        lines.push_back("END_COM");
        exec(std::string("INSERT INTO QV_OCD VALUES ('DEM', '") + row.component + "', 256, '');" +
             sourceRows(row.component, lines));
        int32_t result = -9;
        errors = warnings = 0;
        const std::string out = RunToolsJob(sys, row.component, "*COMP", 'G', errors, warnings, result, false);
        if (row.line == 0) {
            EXPECT_EQ(errors, 0) << row.component << "\n" << out;
            continue;
        }
        EXPECT_EQ(errors, 1) << row.component << "\n" << out;
        std::string finding;
        std::istringstream shown(out);
        for (std::string l; std::getline(shown, l);)
            if (l.find(" Line " + std::to_string(row.line) + " ") != std::string::npos)
                finding = l;
        EXPECT_NE(finding.find(row.says), std::string::npos) << row.component << "\n" << out;
        EXPECT_FALSE(std::filesystem::exists(sourceDir() / (std::string(row.component) + ".C"))) << row.component;
    }
}

}  // namespace
}  // namespace runs_test
