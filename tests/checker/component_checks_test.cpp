// The checks of a component's commands through the run driver: unknown
// classes, components, features and fields are findings at the lines that
// name them; a name declared further down is known; language level two
// comes from the component's kind word; the commands stand inside the
// component's block.
#include <sqlite3.h>

#include <iterator>
#include <string>
#include <vector>

#include "tools_check_fixture.h"

namespace {

class ComponentChecks : public ToolsCheckFixture {
protected:
    // Stores a component of these lines, with its kind word.
    void store(const std::string& name, const std::vector<std::string>& lines, int kind = 0)
    {
        std::string sql = "DELETE FROM QV_OCS WHERE XCSCMP = '" + name + "'; DELETE FROM QV_OCD WHERE XCDCMP = '" +
                          name + "'; INSERT INTO QV_OCD VALUES ('DEM', '" + name + "', " + std::to_string(kind) +
                          ", '');";
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string text = lines[i];
            for (size_t at = text.find('\''); at != std::string::npos; at = text.find('\'', at + 2))
                text.insert(at, 1, '\'');
            sql += "INSERT INTO QV_OCS VALUES ('DEM', '" + name + "', " + std::to_string(i + 1) + ", '" + text + "');";
        }
        exec(sql);
    }

    // The finding lines ("<RED>" lines) of a check of the component.
    std::vector<std::string> check(const char* component, int32_t& result)
    {
        errors = warnings = 0;
        std::vector<std::string> findings;
        for (const std::string& line : Lines(RunToolsJob(sys, component, "*COMP", 'C', errors, warnings, result)))
            if (line.rfind("<RED>", 0) == 0 && line.find("Line ") != std::string::npos)
                findings.push_back(line.substr(5));
        return findings;
    }
};

bool Has(const std::vector<std::string>& findings, const std::string& text)
{
    for (const std::string& f : findings)
        if (f.find(text) != std::string::npos)
            return true;
    return false;
}

std::string Joined(const std::vector<std::string>& findings)
{
    std::string all;
    for (const std::string& f : findings)
        all += f + "\n";
    return all;
}

TEST_F(ComponentChecks, UnknownNamesAreFindingsAtTheirLines)
{
    store("BADNAMES", {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",          // 1
                       "DEFINE_COM CLASS(#NOCLASS) NAME(#ONE)",        // 2
                       "DEFINE_COM CLASS(#PRIM_TIMR) NAME(#TIMER)",    // 3
                       "DEFINE_EVT NAME(DONE)",                        // 4
                       "MTHROUTINE NAME(RUN)",                         // 5
                       "SET COM(#NOSUCHCMP) VALUE(#NOSUCHFLD)",        // 6
                       "SET COM(#TIMER) NOPROPERTY(5)",                // 7
                       "SIGNAL EVENT(NOEVENT)",                        // 8
                       "INVOKE METHOD(#TIMER.NOMETHOD)",               // 9
                       "SIGNAL EVENT(DONE) NOPARM(1)",                 // 10
                       "SET COM(#LATE) VALUE(#CUSTNO)",                // 11: declared below
                       "ENDROUTINE",                                   // 12
                       "EVTROUTINE HANDLING(#TIMER.NOEVENT)",          // 13
                       "ENDROUTINE",                                   // 14
                       "DEFINE_COM CLASS(#PRIM_ALPH) NAME(#LATE)",     // 15
                       "END_COM"});
    int32_t result = -9;
    const std::vector<std::string> f = check("BADNAMES", result);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Has(f, "Line 2 DEFINE_COM: Name of class or component NOCLASS is not valid for use in this context"))
        << Joined(f);
    EXPECT_TRUE(Has(f, "Line 6 SET: Name of class or component NOSUCHCMP is not valid")) << Joined(f);
    EXPECT_TRUE(Has(f, "Line 6 SET: Field NOSUCHFLD is not defined in the dictionary.")) << Joined(f);
    EXPECT_TRUE(Has(f, "Line 7 SET: Reference to name TIMER.NOPROPERTY is out of scope")) << Joined(f);
    EXPECT_TRUE(Has(f, "Line 8 SIGNAL: Reference to name NOEVENT is out of scope")) << Joined(f);
    EXPECT_TRUE(Has(f, "Line 9 INVOKE: Reference to name TIMER.NOMETHOD is out of scope")) << Joined(f);
    EXPECT_TRUE(Has(f, "Line 10 SIGNAL: Reference to name DONE.NOPARM is out of scope")) << Joined(f);
    EXPECT_TRUE(Has(f, "Line 13 EVTROUTINE: Reference to name TIMER.NOEVENT is out of scope")) << Joined(f);
    // a member declared further down, and a field of the dictionary, are known
    EXPECT_FALSE(Has(f, "Line 11")) << Joined(f);
    EXPECT_EQ(errors, 8) << Joined(f);
    EXPECT_EQ(f.size(), 8u) << Joined(f);
}

// The component DEMOORD uses ASSIGN (lines 19 and 29), PERFORM (30 and 43)
// and IMPORT (11): clean with its kind word of level two (256), refused at
// those lines when the kind word's second byte is not 1.
TEST_F(ComponentChecks, LevelTwoComesFromTheKindWord)
{
    int32_t result = -9;
    std::vector<std::string> f = check("DEMOORD", result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(errors, 0) << Joined(f);
    EXPECT_EQ(warnings, 0);

    for (int kind : {0, 0x0200, 0x0001}) {
        exec("UPDATE QV_OCD SET XCDKND = " + std::to_string(kind) + " WHERE XCDCMP = 'DEMOORD'");
        f = check("DEMOORD", result);
        EXPECT_EQ(errors, 5) << kind << "\n" << Joined(f);
        for (const char* line : {"Line 11 IMPORT: Command IMPORT", "Line 19 ASSIGN: Command ASSIGN",
                                 "Line 29 _ASSIGN: Command _ASSIGN", "Line 30 PERFORM: Command PERFORM",
                                 "Line 43 _PERFORM: Command _PERFORM"})
            EXPECT_TRUE(Has(f, std::string(line) + " is not allowed in this kind of object.")) << kind << " "
                                                                                                << Joined(f);
    }
    // any other bits beside a second byte of 1
    exec("UPDATE QV_OCD SET XCDKND = " + std::to_string(0x7F0105) + " WHERE XCDCMP = 'DEMOORD'");
    f = check("DEMOORD", result);
    EXPECT_EQ(errors, 0) << Joined(f);
    // a component without a definition row is of level one
    exec("DELETE FROM QV_OCD WHERE XCDCMP = 'DEMOORD'");
    f = check("DEMOORD", result);
    EXPECT_EQ(errors, 5) << Joined(f);
}

TEST_F(ComponentChecks, CommandsStandInsideTheComponentsBlock)
{
    store("BLOCKS", {"DEFINE_EVT NAME(EARLY)",                    // 1: before the block
                     "BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",       // 2
                     "BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",       // 3: a second block
                     "DEFINE_EVT NAME(INSIDE)",                   // 4
                     "END_COM",                                   // 5
                     "DEFINE_EVT NAME(LATE)"});                   // 6: after the block
    int32_t result = -9;
    const std::vector<std::string> f = check("BLOCKS", result);
    EXPECT_TRUE(Has(f, "Line 1 DEFINE_EVT: Illegal or invalid reference to DEFINE_EVT in DEFINE_EVT command at line 1"))
        << Joined(f);
    EXPECT_TRUE(Has(f, "Line 3 BEGIN_COM: Illegal or invalid reference to BEGIN_COM")) << Joined(f);
    EXPECT_TRUE(Has(f, "Line 6 DEFINE_EVT: Illegal or invalid reference to DEFINE_EVT")) << Joined(f);
    EXPECT_FALSE(Has(f, "Line 4")) << Joined(f);
    // two blocks opened, one closed
    EXPECT_TRUE(Has(f, "Line 2 BEGIN_COM: Command END_COM is expected to close the structure opened by BEGIN_COM"))
        << Joined(f);
    EXPECT_EQ(errors, 4) << Joined(f);
}

// BEGIN_COM inside a SUBROUTINE is reported in pass 1 only, inside a
// PTYROUTINE in both passes (here a second block as well); in neither case
// does the object layer parse it. (A parse in pass 2, the first of its line,
// made its class the component's base class: the component's own event
// CreateInstance, inherited from PRIM_OBJT, was then out of scope at line 5.)
TEST_F(ComponentChecks, BeginComInsideARoutineIsNeverParsed)
{
    struct Row {
        const char* component;
        std::vector<std::string> lines;
        const char* at;
        size_t count;
    };
    const Row rows[] = {
        {"SUBRBC",
         {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",             // 1
          "SUBROUTINE NAME(EARLY)",                          // 2
          "BEGIN_COM ROLE(*EXTENDS #PRIM_TIMR)",             // 3: inside the SUBROUTINE
          "ENDROUTINE",                                      // 4
          "EVTROUTINE HANDLING(#COM_OWNER.CreateInstance)",  // 5
          "ENDROUTINE",                                      // 6
          "END_COM"},                                        // 7
         "Line 3 BEGIN_COM: Illegal or invalid reference to BEGIN_COM in BEGIN_COM command at line 3",
         1},
        {"PTYBC",
         {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",             // 1
          "DEFINE_PTY NAME(SIZE) GET(GETSIZE)",              // 2
          "PTYROUTINE NAME(GETSIZE)",                        // 3
          "BEGIN_COM ROLE(*EXTENDS #PRIM_TIMR)",             // 4: inside the PTYROUTINE
          "ENDROUTINE",                                      // 5
          "EVTROUTINE HANDLING(#COM_OWNER.CreateInstance)",  // 6
          "ENDROUTINE",                                      // 7
          "END_COM"},                                        // 8
         "Line 4 BEGIN_COM: Illegal or invalid reference to BEGIN_COM in BEGIN_COM command at line 4",
         2},
    };
    for (const Row& row : rows) {
        store(row.component, row.lines);
        int32_t result = -9;
        const std::vector<std::string> f = check(row.component, result);
        size_t count = 0;
        for (const std::string& finding : f)
            count += finding.find(row.at) != std::string::npos ? 1 : 0;
        EXPECT_EQ(count, row.count) << row.component << "\n" << Joined(f);
        EXPECT_FALSE(Has(f, "EVTROUTINE")) << row.component << "\n" << Joined(f);
    }
}

// A routine opens outside every other: a method, property or event
// routine or a SUBROUTINE opened inside another routine is refused at its
// line (its code would stand inside the other's). A label on a routine's
// opener is the routine's own: a GOTO within the routine reaches it.
TEST_F(ComponentChecks, ARoutineInsideARoutineIsRefused)
{
    struct Row {
        const char* component;
        std::vector<std::string> lines;
        const char* finding;  // "" none
    };
    const Row rows[] = {
        {"MTHMTH",
         {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)", "MTHROUTINE NAME(M1)", "MTHROUTINE NAME(M2)",
          "CHANGE FIELD(#WRKCNT) TO(1)", "ENDROUTINE", "ENDROUTINE", "END_COM"},
         "Line 3 MTHROUTINE: Illegal or invalid reference to MTHROUTINE in MTHROUTINE command at line 3"},
        {"SUBMTH",
         {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)", "MTHROUTINE NAME(M1)", "SUBROUTINE NAME(S1)",
          "CHANGE FIELD(#WRKCNT) TO(1)", "ENDROUTINE", "ENDROUTINE", "END_COM"},
         "Line 3 SUBROUTINE: Illegal or invalid reference to SUBROUTINE in SUBROUTINE command at line 3"},
        {"MTHSUB",
         {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)", "SUBROUTINE NAME(S1)", "MTHROUTINE NAME(M1)",
          "CHANGE FIELD(#WRKCNT) TO(1)", "ENDROUTINE", "ENDROUTINE", "END_COM"},
         "Line 3 MTHROUTINE: Illegal or invalid reference to MTHROUTINE in MTHROUTINE command at line 3"},
        {"MTHLBL",
         {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)", "L1: MTHROUTINE NAME(M1)", "CHANGE FIELD(#WRKCNT) TO('#WRKCNT + 1')",
          "IF COND('#WRKCNT < 3')", "GOTO LABEL(L1)", "ENDIF", "ENDROUTINE", "MTHROUTINE NAME(M2)",
          "CHANGE FIELD(#WRKCNT) TO(1)", "ENDROUTINE", "END_COM"},
         ""},
    };
    for (const Row& row : rows) {
        store(row.component, row.lines);
        int32_t result = -9;
        const std::vector<std::string> f = check(row.component, result);
        if (*row.finding == '\0') {
            EXPECT_TRUE(f.empty()) << row.component << "\n" << Joined(f);
            continue;
        }
        ASSERT_EQ(f.size(), 1u) << row.component << "\n" << Joined(f);
        EXPECT_NE(f[0].find(row.finding), std::string::npos) << row.component << "\n" << Joined(f);
    }
}

// A routine becomes a function of the program named by its name made an
// identifier: a property routine at line 4 by its label *PTY_4, as XPTY_4,
// which a SUBROUTINE of that name would also become. The later of the two
// is refused, naming both (the program defined the function twice).
TEST_F(ComponentChecks, RoutinesThatBecomeOneIdentifierAreRefused)
{
    store("SAMEID", {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)", "DEFINE_PTY NAME(P1) GET(G1)", "* the routine at line 4",
                     "PTYROUTINE NAME(G1)", "EXECUTE SUBROUTINE(XPTY_4)", "ENDROUTINE", "SUBROUTINE NAME(XPTY_4)",
                     "CHANGE FIELD(#WRKCNT) TO(1)", "ENDROUTINE", "END_COM"});
    int32_t result = -9;
    const std::vector<std::string> f = check("SAMEID", result);
    ASSERT_EQ(f.size(), 1u) << Joined(f);
    EXPECT_TRUE(Has(f, "PRC1253 F Line 7 SUBROUTINE: The names *PTY_4 and XPTY_4 both become the identifier "
                       "Subroutine_XPTY_4 in the generated code; rename one of them."))
        << Joined(f);
}

// A component's lines reach the check as they are stored: a command name
// longer than ten characters names no command (cut to ten it was read as
// the command of its first ten letters), and a line longer than the object
// layer reads is refused with its whole length (cut where it was read, the
// rest of it was neither checked nor generated).
TEST_F(ComponentChecks, LinesAreReadWholeWithTheirNames)
{
    store("LONGNAME", {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)", "DEFINE_PTY NAME(P1) GET(G1)",
                       "PTYROUTINEABC NAME(G1)", "CHANGE FIELD(#WRKCNT) TO(1)", "ENDROUTINE_OF_G1", "END_COM"});
    int32_t result = -9;
    std::vector<std::string> f = check("LONGNAME", result);
    EXPECT_TRUE(Has(f, "PRC1059 F Line 3 ")) << Joined(f);
    EXPECT_TRUE(Has(f, "PRC1059 F Line 5 ")) << Joined(f);

    const std::string line = "CHANGE FIELD(#WRKCNT)" + std::string(39980, ' ') + "TO(1)";
    store("LONGLINE", {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)", "MTHROUTINE NAME(M1)", line, "ENDROUTINE", "END_COM"});
    f = check("LONGLINE", result);
    ASSERT_EQ(f.size(), 1u) << Joined(f);
    EXPECT_TRUE(Has(f, "PRC1408 F Line 3 CHANGE: The command's text is " +
                           std::to_string(line.size() - std::string("CHANGE ").size()) + " characters long"))
        << Joined(f);
}

// A routine left open at the end of the source does not reach into the
// next pass: the routine-scope flags are cleared as each pass starts, so
// pass 2 finds the BEGIN_COM of line 1 outside every routine. Only pass 1's
// findings of the open routine stand: END_COM inside it, and the routine
// not closed (with the structure findings its closer meets).
TEST_F(ComponentChecks, RoutineLeftOpenEndsWithItsPass)
{
    store("OPENRTN", {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",  // 1
                      "DEFINE_EVT NAME(DONE)",                // 2
                      "MTHROUTINE NAME(RUN)",                 // 3
                      "SIGNAL EVENT(DONE)",                   // 4
                      "END_COM"});                            // 5
    int32_t result = -9;
    const std::vector<std::string> f = check("OPENRTN", result);
    EXPECT_FALSE(Has(f, "Illegal or invalid reference to BEGIN_COM")) << Joined(f);
    EXPECT_TRUE(Has(f, "Line 5 END_COM: Illegal or invalid reference to END_COM in END_COM command at line 5"))
        << Joined(f);
    EXPECT_TRUE(Has(f, "Line 3 MTHROUTINE: Command ENDROUTINE is expected to close the structure opened by "
                       "MTHROUTINE"))
        << Joined(f);
}

// A component is called through its routines: its generated module has no
// parameters from a caller, so a FUNCTION command in it receives no working
// list and no data structure. Each is refused at the FUNCTION's line
// (PRC0265), at either language level; a FUNCTION of options only stands.
TEST_F(ComponentChecks, AComponentReceivesNoListNorDataStructure)
{
    for (int kind : {0, 256}) {
        store("RCVLIST", {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",                   // 1
                          "FUNCTION OPTIONS(*DIRECT) RCV_LIST(#CUSTLIST #ORDLIST)",  // 2
                          "MTHROUTINE NAME(RUN)",                                  // 3
                          "CHANGE FIELD(#CUSTNO) TO(1)",                           // 4
                          "ENDROUTINE",                                            // 5
                          "END_COM"},                                              // 6
              kind);
        int32_t result = -9;
        std::vector<std::string> f = check("RCVLIST", result);
        EXPECT_TRUE(Has(f, "Line 2 FUNCTION: FUNCTION option is not valid: RCV_LIST in a component")) << Joined(f);
        EXPECT_EQ(errors, 1) << Joined(f);
        store("RCVDS", {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",           // 1
                        "MTHROUTINE NAME(RUN)",                          // 2
                        "CHANGE FIELD(#CUSTNO) TO(1)",                   // 3
                        "ENDROUTINE",                                    // 4
                        "FUNCTION OPTIONS(*DIRECT) RCV_DS(CUSTMST)",     // 5
                        "END_COM"},                                      // 6
              kind);
        f = check("RCVDS", result);
        EXPECT_TRUE(Has(f, "Line 5 FUNCTION: FUNCTION option is not valid: RCV_DS in a component")) << Joined(f);
        EXPECT_EQ(errors, 1) << Joined(f);
        store("OPTIONS", {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",  // 1
                          "FUNCTION OPTIONS(*DIRECT)",            // 2
                          "MTHROUTINE NAME(RUN)",                 // 3
                          "CHANGE FIELD(#CUSTNO) TO(1)",          // 4
                          "ENDROUTINE",                           // 5
                          "END_COM"},                             // 6
              kind);
        f = check("OPTIONS", result);
        EXPECT_EQ(errors, 0) << kind << "\n" << Joined(f);
    }
}

// A short character ('U') takes and gives texts wherever it stands: a map's
// value and a member's value (a member whose class is the field) take the
// values the field itself takes as CHANGE's target, as CASE's subject and
// as RANGECHECK's and VALUECHECK's field, and refuse the same ones (a
// number, a number among a range's bounds). The rows stand in one
// component, each at its line.
TEST_F(ComponentChecks, ShortCharacterOperandsTakeTextsFieldOrNot)
{
    exec("INSERT INTO QV_F03 (X03P_I, X03FLD, X03TYP, X03LEN, X03DEC, X03SP1) VALUES"
         " ('DEM', 'SHCHR', 'U', 18, 0, ''), ('DEM', 'SHCHR2', 'U', 5, 0, '');");
    const char* const kNumber = "The expression gives a result of class N where class A is expected.";
    const char* const kBound = "Operand 9 is of type class N where type class A is expected.";
    const char* const kCompare = "cannot be compared or combined: their types differ.";
    const struct {
        const char* line;    /* {} stands for the operand */
        const char* finding; /* "" clean */
        int findings;        /* at its line */
    } rows[] = {
        {"CHANGE FIELD({}) TO('abc')", "", 0},
        {"CHANGE FIELD({}) TO('5')", "", 0},
        {"CHANGE FIELD({}) TO(#SHCHR2)", "", 0},
        {"CHANGE FIELD({}) TO(5)", kNumber, 1},
        {"CHANGE FIELD({}) TO(*BLANK)", "", 0},
        {"CHANGE FIELD({}) TO(*HIVAL)", "", 0},
        {"CHANGE FIELD({}) TO(*LOVAL)", "", 0},
        {"CHANGE FIELD({}) TO(*DEFAULT)", "", 0},
        {"CASE OF_FIELD({})", "", 0},
        {"WHEN VALUE_IS('= ''abc''' '= #SHCHR2')", "", 0},
        {"WHEN VALUE_IS('= 5')", kCompare, 1},
        {"ENDCASE", "", 0},
        {"RANGECHECK FIELD({}) RANGE((1 9))", kBound, 2},
        {"RANGECHECK FIELD({}) RANGE((*LOVAL 9))", kBound, 2},
        {"RANGECHECK FIELD({}) RANGE((*LOVAL *HIVAL))", "", 0},
        {"RANGECHECK FIELD({}) RANGE(('1' '9') (*LOVAL 'M'))", "", 0},
        {"VALUECHECK FIELD({}) WITH_LIST('1' *BLANK)", "", 0},
        {"VALUECHECK FIELD({}) WITH_LIST(1)", "Operand 1 is of type class N where type class A is expected.", 1},
    };
    for (const char* operand : {"#SHCHR", "#MP.Value", "#MB.Value"}) {
        std::vector<std::string> lines = {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",              // 1
                                          "DEFINE_COM CLASS(#SHCHR) NAME(#MB)",               // 2
                                          "MTHROUTINE NAME(RUN)",                             // 3
                                          "DEFINE_MAP FOR(*INPUT) CLASS(#SHCHR) NAME(#MP)"};  // 4
        const size_t first = lines.size() + 1;
        for (const auto& row : rows) {
            std::string line = row.line;
            if (const size_t at = line.find("{}"); at != std::string::npos)
                line.replace(at, 2, operand);
            lines.push_back(line);
        }
        lines.push_back("ENDROUTINE");
        lines.push_back("END_COM");
        store("SHCHARS", lines);
        int32_t result = -9;
        const std::vector<std::string> f = check("SHCHARS", result);
        int32_t all = 0;
        for (size_t i = 0; i < std::size(rows); ++i) {
            const std::string at = "Line " + std::to_string(first + i) + " ";
            int found = 0;
            bool named = !*rows[i].finding;
            for (const std::string& finding : f)
                if (finding.find(at) != std::string::npos) {
                    ++found;
                    named = named || finding.find(rows[i].finding) != std::string::npos;
                }
            all += rows[i].findings;
            EXPECT_TRUE(named) << operand << ": " << lines[first + i - 1] << "\n" << Joined(f);
            EXPECT_EQ(found, rows[i].findings) << operand << ": " << lines[first + i - 1] << "\n" << Joined(f);
        }
        EXPECT_EQ(errors, all) << operand << "\n" << Joined(f);
    }
}

}  // namespace
