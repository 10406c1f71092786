// Functions whose names hold the characters that end or escape a string
// literal, or end a comment: the skeletons' name points write each so that
// gcc takes the C (-Wall -Werror) and mcs the C# set, and the literal keeps
// the value a name of its length has (the name, blank-padded to its room).
#include "gen_fixture.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "generator/compile_c.h"

namespace gencore_test {
namespace {

class FunctionNames : public JobFixture {
protected:
    /* Generates function NAME of DEMOPRC (a RETURN) in C, and in C# when
    ** asked; the job's output. */
    std::string generate(const std::string& name, bool csharp)
    {
        addFunction("DEMOPRC", name, {"FUNCTION OPTIONS(*DIRECT)", "RETURN"});
        int32_t result = -9;
        errors = warnings = 0;
        const std::string out = RunToolsJob(sys, "DEMOPRC", name.c_str(), 'G', errors, warnings, result, csharp);
        EXPECT_EQ(result, 0) << out;
        EXPECT_EQ(errors, 0) << out;
        return out;
    }

    /* The lines of a generated file that begin with PREFIX. */
    std::vector<std::string> linesStarting(const std::filesystem::path& file, const std::string& prefix)
    {
        std::vector<std::string> out;
        std::istringstream in(readFile(file));
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) {
                while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                    line.pop_back();
                out.push_back(line);
            }
        return out;
    }

    std::string mcs(const std::string& stem) { return gentest::compileGeneratedCSharp(sourceDir(), stem, dir_); }
};

/* K"Z: the quote as a hexadecimal escape, the literal broken after it, and
** the name padded to the seven characters of its room: "K\x22""Z    ".
** The comment of the file's head shows the name as it stands. */
TEST_F(FunctionNames, QuoteInTheNameIsEscapedInItsRoom)
{
    const std::string out = generate("K\"Z", false);
    const std::filesystem::path c = sourceDir() / "K_Z.C";
    ASSERT_TRUE(std::filesystem::exists(c)) << out;
    EXPECT_EQ(linesStarting(c, "#define X_FUNCTION_NAME"),
              std::vector<std::string>{"#define X_FUNCTION_NAME     \"K\\x22\"\"Z    \""});
    EXPECT_EQ(linesStarting(c, "/*  Function  :"),
              std::vector<std::string>{"/*  Function  : K\"Z" + std::string(50, ' ') + "*/"});
    EXPECT_EQ(gentest::compileGeneratedFunction(sourceDir(), "K_Z", dir_), "");
}

/* Characters to escape filling the seven characters: the escapes take more
** room than the seven the skeleton gives, and the closing quote moves right;
** a comment closer in the name is split, so that the comment goes on. (The
** apostrophe, which the fixture's statement cannot store, is progen's.) */
TEST_F(FunctionNames, EscapesLongerThanTheRoomMoveTheRestOfTheLine)
{
    const std::string name = "P*/\\?\"Z";
    const std::string out = generate(name, true);
    const std::filesystem::path c = sourceDir() / "P_____Z.C";
    ASSERT_TRUE(std::filesystem::exists(c)) << out;
    EXPECT_EQ(linesStarting(c, "#define X_FUNCTION_NAME"),
              std::vector<std::string>{"#define X_FUNCTION_NAME     \"P*/\\x5C\"\"\\x3F\"\"\\x22\"\"Z\""});
    EXPECT_EQ(linesStarting(c, "/*  Function  :"),
              std::vector<std::string>{"/*  Function  : P* /\\?\"Z" + std::string(45, ' ') + "*/"});
    EXPECT_EQ(gentest::compileGeneratedFunction(sourceDir(), "P_____Z", dir_), "");
    /* the C# set: the name in C#'s escapes, and the set compiles */
    const std::filesystem::path cs = sourceDir() / "C#" / "P_____Z" / "P_____Z.cs";
    ASSERT_TRUE(std::filesystem::exists(cs)) << out;
    EXPECT_NE(readFile(cs).find("\"DEMOPRC\",\"P*/\\\\?\\\"Z\""), std::string::npos) << readFile(cs);
    EXPECT_EQ(mcs("P_____Z"), "");
}

/* K<U+2028>Z, its middle character as the three bytes of its UTF-8 form
** (E2 80 A8), as a name is stored: gcc takes the bytes in a literal and in
** a comment as they stand, while C# reads U+2028 as a line end. In the C#
** set the literals hold it as the escape \u2028, the same text, and the
** line comment that names the function shows blanks for it; the comment
** that repeats a command holding U+2029 (a CHANGE's literal) shows blanks
** too, so the set compiles. */
TEST_F(FunctionNames, CharactersCSharpReadsAsALineEnd)
{
    const std::string name = "K\xE2\x80\xA8Z";
    addFunction("DEMOPRC", name,
                {"FUNCTION OPTIONS(*DIRECT)", "DEFINE FIELD(#LNEND) TYPE(*CHAR) LENGTH(8)",
                 "CHANGE FIELD(#LNEND) TO('''A\xE2\x80\xA9"
                 "B''')",
                 "RETURN"});
    int32_t result = -9;
    errors = warnings = 0;
    const std::string out = RunToolsJob(sys, "DEMOPRC", name.c_str(), 'G', errors, warnings, result, true);
    ASSERT_EQ(result, 0) << out;
    const std::filesystem::path cs = sourceDir() / "C#" / "K___Z" / "K___Z.cs";
    ASSERT_TRUE(std::filesystem::exists(cs)) << out;
    const std::string text = readFile(cs);
    EXPECT_NE(text.find("\"DEMOPRC\",\"K\\u2028Z\""), std::string::npos) << text;
    EXPECT_EQ(linesStarting(cs, "//  VELMO generated class of function"),
              std::vector<std::string>{"//  VELMO generated class of function K   Z"});
    EXPECT_NE(text.find("// CHANGE FIELD(#LNEND) TO('''A   B''')"), std::string::npos) << text;
    for (const char* lineEnd : {"\xE2\x80\xA8", "\xE2\x80\xA9"})
        EXPECT_EQ(text.find(lineEnd), std::string::npos) << text;
    EXPECT_EQ(mcs("K___Z"), "");
    EXPECT_EQ(gentest::compileGeneratedFunction(sourceDir(), "K___Z", dir_), "");
}

/* A name holding '%' and digits: the name is no skeleton directive. */
TEST_F(FunctionNames, PercentInTheNameIsNoDirective)
{
    const std::string out = generate("PG%5N", false);
    const std::filesystem::path c = sourceDir() / "PG_5N.C";
    ASSERT_TRUE(std::filesystem::exists(c)) << out;
    EXPECT_EQ(linesStarting(c, "#define X_FUNCTION_NAME"),
              std::vector<std::string>{"#define X_FUNCTION_NAME     \"PG%5N  \""});
    EXPECT_EQ(gentest::compileGeneratedFunction(sourceDir(), "PG_5N", dir_), "");
}

/* A name that begins with a digit makes no identifier: the object's C name,
** which names its program, namespace and class as well as its files, gets
** an 'X' in front (its first eight characters kept). A component whose
** module identifier begins with a digit is refused: the module names its
** files as it stands. Each generated set compiles with gcc and mcs. */
TEST_F(FunctionNames, NamesBeginningWithADigitGetAnXInFront)
{
    const struct {
        bool component;
        const char* name;
        const char* module; /* a component's module identifier */
        const char* stem;   /* "" when the generation is refused */
        bool mcs;           /* the C# set compiled too */
    } rows[] = {
        {false, "9A", "", "X9A", true},
        {false, "1234567", "", "X1234567", false},
        {true, "9COMP", "", "X9COMP", true},
        {true, "98765432XY", "", "X9876543", false},
        {true, "CMPMOD", "9MOD", "", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.component)
            exec(std::string("INSERT INTO QV_OCD VALUES ('DEM', '") + r.name + "', 0, '" + r.module +
                 "');INSERT INTO QV_OCS VALUES ('DEM', '" + r.name + "', 1, 'BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)'), "
                 "('DEM', '" + r.name + "', 2, 'END_COM');");
        else
            addFunction("DEMOPRC", r.name, {"FUNCTION OPTIONS(*DIRECT)", "RETURN"});
        int32_t result = -9;
        errors = warnings = 0;
        const std::string out = RunToolsJob(sys, r.component ? r.name : "DEMOPRC", r.component ? "*COMP" : r.name,
                                            'G', errors, warnings, result, true);
        if (*r.stem == '\0') {
            EXPECT_EQ(errors, 1) << out;
            EXPECT_NE(out.find(std::string("ERROR : Name ") + r.name + " cannot name files"), std::string::npos)
                << out;
            EXPECT_FALSE(std::filesystem::exists(sourceDir() / (std::string(r.module) + ".C")));
            continue;
        }
        EXPECT_EQ(result, 0) << out;
        EXPECT_EQ(errors, 0) << out;
        ASSERT_TRUE(std::filesystem::exists(sourceDir() / (std::string(r.stem) + ".C"))) << out;
        EXPECT_EQ(r.component ? gentest::compileGeneratedC(sourceDir() / (std::string(r.stem) + ".C"), r.stem, dir_)
                              : gentest::compileGeneratedFunction(sourceDir(), r.stem, dir_),
                  "");
        if (r.mcs)
            EXPECT_EQ(mcs(r.stem), "");
    }
}

/* A partition names the folder of its generated files and stands in the
** generated program's partition literal: one whose characters are no name
** (a backslash or slash, which would lead into another folder or out of
** its own, a quote, which would end the literal, a blank) is refused
** before anything is written or made below the root. */
TEST_F(FunctionNames, PartitionsThatCannotNameAFolderAreRefused)
{
    const auto entries = [this] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir_ / "root"))
            names.insert(e.path().string());
        return names;
    };
    for (const char* partition : {"Q\"\\", "\\..", "A/B", "A B"}) {
        SCOPED_TRACE(partition);
        std::string p = partition;
        for (size_t at = p.find('\''); at != std::string::npos; at = p.find('\'', at + 2))
            p.insert(at, 1, '\'');
        exec("INSERT INTO QV_F20 (X20P_I, X20MOD, X20MUS, X20RCL, X20SP1) VALUES ('" + p +
             "', 'PPRC', ' ', 'L', '');INSERT INTO QV_F60 (X60P_I, X60PLN, X60DBC, X60RLT, X60KDS, X60KLG, X60PHM, "
             "X60PRM, X60PEM, X60CHR, X60DLN) VALUES ('" + p +
             "', 'ENG', 'N', 'N', '', 'English', 'Help', 'Prompt', 'Error', '1140 1252 ', 'Y');"
             "INSERT INTO QV_F23 (X23P_I, X23MOD, X23FMT, X23SP1, X23SQL, X23APM) VALUES ('" + p +
             "', 'PPRC', 'PFN', '', 'N', 'Y');INSERT INTO QV_SRC (SRCP_I, SRCMOD, SRCFMT, SRCSEQ, SRCLBL, SRCCMD, "
             "SRCPRM) VALUES ('" + p + "', 'PPRC', 'PFN', 1, '', 'FUNCTION', 'OPTIONS(*DIRECT)'), ('" + p +
             "', 'PPRC', 'PFN', 2, '', 'RETURN', '');INSERT INTO QV_F03 (X03P_I, X03FLD, X03TYP, X03LEN, X03DEC, "
             "X03SP1, X03IAT, X03OAT) SELECT '" + p + "', X03FLD, X03TYP, X03LEN, X03DEC, X03SP1, X03IAT, X03OAT "
             "FROM QV_F03 WHERE X03P_I = 'DEM' AND X03FLD LIKE 'IO$%';");
        FFC_InitToolsSystemDefinition(&sys, partition, "ENG");
        sys.pCommandNames = P3100_pParserCommandTable();
        const std::set<std::string> before = entries();
        int32_t result = -9;
        errors = warnings = 0;
        const std::string out = RunToolsJob(sys, "PPRC", "PFN", 'G', errors, warnings, result, true);
        EXPECT_EQ(errors, 1) << out;
        EXPECT_NE(out.find(std::string("ERROR : Partition ") + partition + " cannot name the folder"),
                  std::string::npos)
            << out;
        EXPECT_EQ(entries(), before);
    }
}

}  // namespace
}  // namespace gencore_test
