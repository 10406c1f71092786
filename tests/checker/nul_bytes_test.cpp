// A NUL byte anywhere in a stored command - its label, its parameters, in
// a function's stored source or in a component's lines - is refused at the
// command's line: never cut away with what follows it, never taken for the
// end of the label or of the line.
#include <string>
#include <vector>

#include "tools_check_fixture.h"

namespace {

class NulBytes : public ToolsCheckFixture {
protected:
    // The finding lines ("<RED>" lines naming a line) of a check of the
    // function or component, and the check's error count.
    std::vector<std::string> check(const char* process, const char* function)
    {
        errors = warnings = 0;
        int32_t result = -9;
        std::vector<std::string> findings;
        for (const std::string& line : Lines(RunToolsJob(sys, process, function, 'C', errors, warnings, result)))
            if (line.rfind("<RED>", 0) == 0 && line.find("Line ") != std::string::npos)
                findings.push_back(line.substr(5));
        return findings;
    }
};

TEST_F(NulBytes, ANulByteInAStoredCommandIsRefusedAtItsLine)
{
    struct Case {
        const char* what;
        const char* process;
        const char* function;
        std::string store;    // statements that store the object
        std::string finding;  // the finding at the line, as shown
    };
    const std::string function = "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT) VALUES ('DEM', 'DEMOPRC', 'NULLBL');"
                                 "INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, SRCPRM) VALUES "
                                 "('DEM', 'DEMOPRC', 'NULLBL', 1, '', 'FUNCTION', 'OPTIONS(*DIRECT)'),";
    const std::string component =
        "DELETE FROM QV_OCS WHERE XCSCMP = 'NULCMP';"
        "INSERT INTO QV_OCD VALUES ('DEM', 'NULCMP', 0, '');"
        "INSERT INTO QV_OCS VALUES ('DEM', 'NULCMP', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'),"
        "('DEM', 'NULCMP', 2, 'MTHROUTINE NAME(CHECK)'),";
    const std::string componentEnd = "('DEM', 'NULCMP', 4, 'ENDROUTINE'), ('DEM', 'NULCMP', 5, 'END_COM');";
    const std::vector<Case> cases = {
        {"a NUL byte inside a function's label", "DEMOPRC", "NULLBL",
         function + "('DEM', 'DEMOPRC', 'NULLBL', 2, 'L' || char(0) || 'B', 'RETURN', '');",
         "Line 2 RETURN: Label L\\0B is not valid."},
        {"a NUL byte first in a function's label", "DEMOPRC", "NULLBL",
         function + "('DEM', 'DEMOPRC', 'NULLBL', 2, char(0) || 'AB', 'RETURN', '');",
         "Line 2 RETURN: Label \\0AB is not valid."},
        {"a NUL byte in a function's parameters", "DEMOPRC", "NULLBL",
         function + "('DEM', 'DEMOPRC', 'NULLBL', 2, '', 'CHANGE', 'FIELD(#CUSTNAM) TO(''a''' || char(0) || ')');",
         "Line 2 CHANGE: Character 0000023 of the command's parameters is a NUL byte"},
        {"a NUL byte in a component line's parameters", "NULCMP", "*COMP",
         component + "('DEM', 'NULCMP', 3, 'CHANGE FIELD(#CUSTNAM) TO(''x'')' || char(0) || ' TO(''y'')')," +
             componentEnd,
         "Line 3 CHANGE: Character 0000024 of the command's parameters is a NUL byte"},
        {"a NUL byte inside a component line's label", "NULCMP", "*COMP",
         component + "('DEM', 'NULCMP', 3, 'L' || char(0) || '1: CHANGE FIELD(#CUSTNAM) TO(''x'')')," + componentEnd,
         "Line 3 L: Character 0000001 of the command's parameters is a NUL byte"},
    };
    for (const Case& c : cases) {
        exec("DELETE FROM QV_F23 WHERE X23FMT = 'NULLBL'; DELETE FROM QV_SRC WHERE SRCFMT = 'NULLBL';"
             "DELETE FROM QV_OCD WHERE XCDCMP = 'NULCMP';" +
             c.store);
        const std::vector<std::string> f = check(c.process, c.function);
        std::string all;
        for (const std::string& line : f)
            all += line + "\n";
        ASSERT_EQ(f.size(), 1u) << c.what << "\n" << all;
        EXPECT_NE(f[0].find(c.finding), std::string::npos) << c.what << "\n" << all;
        EXPECT_EQ(errors, 1) << c.what << "\n" << all;
    }
}

}  // namespace
