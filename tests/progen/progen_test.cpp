// The generator of valid functions: what it writes, what it produces of the
// keyword table over a batch, and the kept regression cases replayed by the
// driver (tests/progen/cases; a case marked with a fault must still fail at
// its step, any other must pass every step).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "params/parsed_command.h"
#include "progen/progen.h"
#include "support/commands.h"
#include "support/files.h"
#include "support/scratch.h"

namespace {

const progen::Tables& tables()
{
    static const progen::Tables t = progen::LoadTables(testsupport::sampleRepository().string());
    return t;
}

TEST(Progen, TablesAreTheOnesTheCheckerLoads)
{
    // every command with parameters in the keyword table, with the widths of
    // the parameter definitions
    const progen::Param* to = tables().param("CHANGE", "TO");
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->elements.at(0).kind, 'X');
    EXPECT_EQ(to->elements.at(0).dflt, "*NULL");
    const progen::Param* design = tables().param("DISPLAY", "DESIGN");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->values, (std::vector<std::string>{"*ACROSS", "*DOWN"}));
    EXPECT_EQ(tables().commands.size(), dqov::cmdparm::kCommands.size());
}

TEST(Progen, ASeedWritesTheSameFunctionOfTwentyToTwoHundredCommands)
{
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        EXPECT_EQ(progen::CaseText(p), progen::CaseText(progen::Generate(tables(), seed))) << seed;
        EXPECT_GE(p.lines.size(), 20u) << seed;
        // the routines aim at two hundred; the declarations, the reports' ends,
        // up to twelve routines' frames and the last statement of each routine
        // (a nested CASE of many WHENs may run past its aim) come on top
        // (and the lines of each report past the second: up to nine)
        const long reports = std::count_if(p.lines.begin(), p.lines.end(),
                                           [](const std::string& l) { return l.rfind("DEF_REPORT", 0) == 0; });
        EXPECT_LE(p.lines.size(), 400u + 16 * size_t(std::max(0L, reports - 2))) << seed;
        EXPECT_EQ(p.lines.front().rfind("FUNCTION OPTIONS(", 0), 0u) << seed;
        // the case text reads back as the same program
        EXPECT_EQ(progen::CaseText(progen::ParseCase(progen::CaseText(p))), progen::CaseText(p)) << seed;
    }
}

/* The classes the keyword table does not tell come out of a batch: GOTO
** *FIRST, functions of the seed's own included two and three deep, and
** names of the seed's own holding each character a literal or a comment
** of the generated code must escape, and bytes above 127 (the UTF-8 form
** of characters C# reads as a line end). An included function is stored with
** the program, and the name a seed draws is the one it is stored under. */
TEST(Progen, ABatchWritesJumpsToTheFirstLabelNestedIncludesAndOwnNames)
{
    std::map<std::string, int> seen;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        for (const std::string& c : progen::Classes(p))
            ++seen[c];
        for (const progen::Included& f : p.included) {
            EXPECT_LE(f.name.size(), 7u);
            EXPECT_NE(progen::StoreSql(p, "PROGEN").find("'DEMOPRC', '" + f.name + "', 1, "), std::string::npos)
                << seed << " " << f.name;
        }
    }
    for (const char* c : {"GOTO *FIRST", "INCLUDE depth 1", "INCLUDE depth 2", "INCLUDE depth 3", "name with \"",
                          "name with '", "name with \\", "name with ?", "name with %", "name with *", "name with /", "name with a byte above 127"})
        EXPECT_GT(seen[c], 0) << c;
    EXPECT_EQ(seen.count("INCLUDE depth 4"), 0u);
    EXPECT_EQ(progen::FileStem("PG\"NAME"), "PG_NAME");
    EXPECT_EQ(progen::FileStem("%2"), "X2");
}

/* A seed's function of a given size (the bench's progen mix): about that
   many commands, from the dictionary and files of the seed's own function,
   and the seed's own function is the same as asked without a size. */
TEST(Progen, ASeedWritesAFunctionOfTheSizeAskedWithItsOwnDictionary)
{
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        const progen::Program own = progen::Generate(tables(), seed);
        EXPECT_EQ(progen::CaseText(progen::Generate(tables(), seed, {}, 0)), progen::CaseText(own)) << seed;
        for (const int size : {500, 2000}) {
            const progen::Program sized = progen::Generate(tables(), seed, {}, size);
            EXPECT_GE(sized.lines.size(), static_cast<size_t>(size)) << seed;
            EXPECT_LE(sized.lines.size(), static_cast<size_t>(size) * 11 / 10) << seed;
            EXPECT_EQ(sized.lines.front().rfind("FUNCTION OPTIONS(", 0), 0u) << seed;
            ASSERT_EQ(sized.fields.size(), own.fields.size()) << seed;
            for (size_t i = 0; i < own.fields.size(); ++i)
                EXPECT_EQ(sized.fields[i].name, own.fields[i].name) << seed;
            ASSERT_EQ(sized.files.size(), own.files.size()) << seed;
            for (size_t i = 0; i < own.files.size(); ++i)
                EXPECT_EQ(sized.files[i].name, own.files[i].name) << seed;
        }
    }
}

TEST(Progen, DictionaryHoldsEveryKindOfField)
{
    std::set<std::string> kinds;
    int files = 0, views = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        for (const progen::Field& f : p.fields) {
            kinds.insert(std::string(1, f.type) + (f.type == 'I' || f.type == 'F' ? std::to_string(f.length) : ""));
            if (f.nullable)
                kinds.insert("nullable");
            if (f.type == 'A' && f.length == 256)
                kinds.insert("A256");
            if (f.type == 'P' && f.length == 31)
                kinds.insert("P31");
        }
        for (const progen::File& f : p.files) {
            ++files;
            views += !f.views.empty();
        }
    }
    for (const char* k :
         {"A", "P", "S", "H", "E", "M", "Z", "I1", "I2", "I4", "I8", "F4", "F8", "Y", "nullable", "A256", "P31"})
        EXPECT_TRUE(kinds.count(k)) << k;
    EXPECT_GT(files, 0);
    EXPECT_GT(views, 0);
}

TEST(Progen, StoredFunctionNamesItsCommandsAndFields)
{
    progen::Program p =
        progen::ParseCase("FIELD PGA1 A 5 0 Y 'AB'\nFILE PGFILE1 KEYS PGA1 FIELDS PGA1 VIEW PGFILE1V PGA1\n"
                          "CMD FUNCTION OPTIONS(*DIRECT)\nCMD L10: CHANGE FIELD(#PGA1) TO('It''s')\n");
    const std::string sql = progen::StoreSql(p, "PROGEN");
    EXPECT_NE(sql.find("'PGA1', 'A', 5, 0, '', 'ASQN', '', '''AB''')"), std::string::npos) << sql;
    EXPECT_NE(sql.find("2, 'L10', 'CHANGE', 'FIELD(#PGA1) TO(''It''''s'')')"), std::string::npos) << sql;
    EXPECT_NE(sql.find("INSERT INTO QV_F15 (X15P_I, X15LGL, X15PFL, X15PLB) VALUES ('DEM', 'PGFILE1V', 'PGFILE1'"),
              std::string::npos);
    const std::set<std::string> produced = progen::Produced(tables(), p);
    EXPECT_TRUE(produced.count("CHANGE FIELD 1"));
    EXPECT_TRUE(produced.count("CHANGE TO 1"));
    EXPECT_TRUE(produced.count("FUNCTION OPTIONS=*DIRECT"));
    EXPECT_FALSE(produced.count("CHANGE ROUND_UP 1"));
    // a field a RENAME names a file's field with is the function's own, not the dictionary's
    p = progen::ParseCase(
        "FIELD PGA1 A 5 0 N\nFIELD PGP2 P 7 2 N\nFIELD PGR3 P 7 2 N\nFILE PGFILE1 KEYS PGA1 FIELDS PGA1 PGP2\n"
        "CMD FUNCTION OPTIONS(*DIRECT)\nCMD RENAME FILE(PGFILE1 *FIRST) FIELDS((#PGP2 #PGR3))\n");
    const std::string renamed = progen::StoreSql(p, "PROGEN");
    EXPECT_NE(renamed.find("VALUES ('DEM', 'PGP2', 'P', 7, 2"), std::string::npos) << renamed;
    EXPECT_EQ(renamed.find("'PGR3', 'P'"), std::string::npos) << renamed;
    EXPECT_TRUE(progen::Produced(tables(), p).count("RENAME FIELDS 2"));
}

/* A framed pop-up stands within a screen of 23 lines and 80 columns with a
** line above it and two columns each side, at least 3 wide and 5 high. */
TEST(Progen, PopUpWindowsLieWithinTheScreen)
{
    int windows = 0;
    for (uint64_t seed = 1; seed <= 150; ++seed)
        for (const std::string& l : progen::Generate(tables(), seed).lines) {
            if (l.rfind("POP_UP ", 0) != 0)
                continue;
            int line = 0, column = 0, width = 0, height = 0;
            const size_t at = l.find(" AT_LOC("), size = l.find(" DIMENSIONS(");
            ASSERT_TRUE(at != std::string::npos && size != std::string::npos) << l;
            ASSERT_EQ(std::sscanf(l.c_str() + at, " AT_LOC(%d %d)", &line, &column), 2) << l;
            ASSERT_EQ(std::sscanf(l.c_str() + size, " DIMENSIONS(%d %d)", &width, &height), 2) << l;
            EXPECT_GE(line, 2) << l;
            EXPECT_GE(column, 3) << l;
            EXPECT_LE(line + height, 23) << l;
            EXPECT_LE(width + column + 2, 80) << l;
            EXPECT_GE(width, 3) << l;
            EXPECT_GE(height, 5) << l;
            ++windows;
        }
    EXPECT_GT(windows, 25);
}

/* A label stands before ": " and is one to three letters and digits. */
TEST(Progen, LabelsOfOneToThreeCharacters)
{
    EXPECT_EQ(progen::LabelEnd("L: CHANGE FIELD(#A) TO(1)"), 3u);
    EXPECT_EQ(progen::LabelEnd("K12: RETURN"), 5u);
    EXPECT_EQ(progen::LabelEnd("CHANGE FIELD(#A) TO(1)"), 0u);
    EXPECT_EQ(progen::LabelEnd("L1234: RETURN"), 0u);
    EXPECT_EQ(progen::SplitLine("M2: IF COND('#A = 1')").first, "IF");
}

/* The names a value holds: with or without the national name character,
** not the words of its literals nor system variables. */
TEST(Progen, NamesInValuesAndExpressions)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(progen::NamesIn("#PGA1 QWERTYUIOP"), (V{"PGA1", "QWERTYUIOP"}));
    EXPECT_EQ(progen::NamesIn("'#PGA1 = ''NORTH'' AND *DATE > JQ'"), (V{"PGA1", "AND", "JQ"}));
    EXPECT_EQ(progen::NamesIn("'NORTH'"), V{});
}

/* The lists of the check commands reach the most entries the keyword
** table allows, and a CHANGE of a field group takes every class of value. */
TEST(Progen, ChecksReachTheirMostEntriesAndGroupsEveryValueClass)
{
    progen::Reach reach;
    for (uint64_t seed = 1; seed <= 500; ++seed)
        reach.add(progen::ValueReach(tables(), progen::Generate(tables(), seed)));
    for (const char* list : {"RANGECHECK RANGE", "VALUECHECK WITH_LIST", "CALLCHECK PROG_PARM"}) {
        const auto [command, keyword] = progen::SplitLine(list);
        const progen::Param* p = tables().param(command, std::string(list).substr(command.size() + 1));
        ASSERT_NE(p, nullptr) << list;
        EXPECT_EQ(reach.most[list], p->entries) << list;
    }
    EXPECT_EQ(reach.most["RANGECHECK RANGE"], 50);
    const std::vector<std::string> missing = progen::GroupChangesMissing(reach);
    EXPECT_TRUE(missing.empty()) << missing.front();
    int lists = 0;
    progen::NeverAtMost(tables(), reach, lists);
    EXPECT_GT(lists, 50);
}

/* Every element that takes a number takes every kind the check takes for one (a long, a double, a short
** character besides packed, signed, integer, float and Boolean), and one that takes an alphanumeric value
** every kind of that class (characters, bytes, large objects): the writer draws them there, not only
** elsewhere. */
TEST(Progen, NumberAndTextElementsTakeEveryKindOfTheirClass)
{
    progen::Reach reach;
    for (uint64_t seed = 1; seed <= 300; ++seed)
        reach.add(progen::ValueReach(tables(), progen::Generate(tables(), seed)));
    const struct {
        const char* element;
        const char* kinds;
    } rows[] = {
        {"BEGIN_LOOP USING 1", "L D U P I F"},     {"BEGIN_LOOP TO 1", "L D U"},
        {"GET_ENTRY NUMBER 1", "L D U"},           {"SUBSTRING FIELD 2", "L U"},
        {"DEF_ARRAY INDEXES 1", "L D U"},          {"DEF_ARRAY OF_FIELDS 1", "L D U 1 B 2 3 4"},
        {"SUBROUTINE PARMS 1", "L D U 1 B 2 3 4"}, {"RANGECHECK FIELD 1", "L D U 1 B 2 3 4"},
        {"SUBSTRING INTO_FIELD 1", "1 B 2 3 4"},   {"GET_ENTRY RET_STATUS 1", "B 3 4"},
    };
    for (const auto& row : rows)
        for (const std::string& k : progen::Tokens(row.kinds)) {
            EXPECT_TRUE(reach.kinds[row.element].count(k)) << row.element << ": " << k;
            EXPECT_EQ(progen::Refused(row.element, k), nullptr) << row.element << ": " << k;
        }
}

/* The negative mode's definitions that meet one of their kind: over a batch
** a field is given twice to one array and to a second, twice to a list,
** and a list is defined again; the line holds the field (or the list) more
** than once where the finding says it. */
TEST(Progen, NegativeDefinitionsMeetOneOfTheirKind)
{
    std::map<std::string, int> seen;
    for (uint64_t seed = 9; seed <= 2400; seed += 24) {
        progen::Program p = progen::Generate(tables(), seed);
        const progen::Negative n = progen::MakeNegative(tables(), p, seed);
        ASSERT_TRUE(n.finding == "PRC1421" || n.finding == "PRC1422" || n.finding == "PRC1423") << seed << n.finding;
        ASSERT_GT(n.line, 1u) << seed;
        const std::string& line = p.lines[n.line - 1];
        const auto count = [](const std::string& text, const std::string& word) {
            int k = 0;
            for (const std::string& t : progen::Tokens(text))
                k += t == word;
            return k;
        };
        std::string form = n.finding;
        if (n.finding == "PRC1423") {
            EXPECT_EQ(line, p.lines[n.line - 2]) << seed << ": the list's definition again";
        } else {
            const std::string keyword = n.finding == "PRC1421" ? "OF_FIELDS" : "FIELDS";
            const auto keywords = progen::SplitLine(line).second;
            const auto at = std::find_if(keywords.begin(), keywords.end(), [&](const auto& k) { return k.first == keyword; });
            ASSERT_NE(at, keywords.end()) << seed << ": " << line;
            const int times = count(at->second, n.value);
            if (times == 1) {
                /* a second array over the field of the array before it */
                EXPECT_EQ(n.finding, "PRC1421") << seed;
                EXPECT_NE(p.lines[n.line - 2].find(n.value), std::string::npos) << seed;
                form += " second array";
            } else {
                EXPECT_EQ(times, 2) << seed << ": " << line;
            }
        }
        ++seen[form];
    }
    EXPECT_GT(seen["PRC1421"], 0);
    EXPECT_GT(seen["PRC1421 second array"], 0);
    EXPECT_GT(seen["PRC1422"], 0);
    EXPECT_GT(seen["PRC1423"], 0);
}

/* The negative mode's value lists: a seed in eight fills one of its
** function's value lists up to a length its keyword takes (the table's
** most: 50 values or ranges, 20 keys or message data) with a special value
** at one position or at all of them; over a batch the checked lists are
** among them, lists reach their most, and both forms are written. */
TEST(Progen, NegativeValueListsHoldSpecialValuesUpToTheirMost)
{
    std::set<std::string> kinds;
    int atMost = 0, everywhere = 0, once = 0;
    for (uint64_t seed = 7; seed <= 800; seed += 8) {
        progen::Program p = progen::Generate(tables(), seed);
        const progen::Negative n = progen::MakeNegative(tables(), p, seed);
        if (n.finding.rfind("special-", 0) != 0)
            continue;
        ASSERT_GT(n.line, 0u) << seed;
        const auto [command, keywords] = progen::SplitLine(p.lines[n.line - 1]);
        const auto list = std::find_if(keywords.begin(), keywords.end(),
                                       [&](const auto& k) { return k.first == n.keyword; });
        ASSERT_NE(list, keywords.end()) << seed << ": " << p.lines[n.line - 1];
        const std::vector<std::string> entries = progen::Tokens(list->second);
        const progen::Param* param = tables().param(command, n.keyword);
        ASSERT_NE(param, nullptr) << command << " " << n.keyword;
        EXPECT_GE(entries.size(), 1u) << seed;
        EXPECT_LE(entries.size(), size_t(param->entries)) << seed;
        const auto holds = [&](const std::string& e) { return e.find(n.value) != std::string::npos; };
        const long special = std::count_if(entries.begin(), entries.end(), holds);
        EXPECT_GE(special, 1) << seed << ": " << p.lines[n.line - 1];
        kinds.insert(command + " " + n.keyword);
        atMost += entries.size() == size_t(param->entries);
        everywhere += entries.size() > 1 && size_t(special) == entries.size();
        once += special == 1 && entries.size() > 1;
        EXPECT_EQ(n.finding, n.keyword == "WITH_LIST" || n.keyword == "RANGE" ? "special-PRC1411" : "special-any");
    }
    EXPECT_TRUE(kinds.count("VALUECHECK WITH_LIST") && kinds.count("RANGECHECK RANGE")) << kinds.size();
    EXPECT_GT(kinds.size(), 4u);
    EXPECT_GT(atMost, 0);
    EXPECT_GT(everywhere, 0);
    EXPECT_GT(once, 0);
}

/* The negative mode's operands added to a file command's field list (a
** system variable, a field of another file) stand in it within the most
** entries FIELDS takes: a list already at its most gives up its last entry,
** so that the change, not the list's length, is what the check sees. */
TEST(Progen, NegativeFieldsStayWithinTheirMost)
{
    int seen = 0;
    for (uint64_t seed = 1; seed <= 1600; ++seed) {
        if (seed % 8 != 3 && seed % 8 != 5)
            continue;
        progen::Program p = progen::Generate(tables(), seed);
        const progen::Negative n = progen::MakeNegative(tables(), p, seed);
        if (n.keyword != "FIELDS")
            continue;
        const auto [command, keywords] = progen::SplitLine(p.lines[n.line - 1]);
        const auto list = std::find_if(keywords.begin(), keywords.end(), [](const auto& k) { return k.first == "FIELDS"; });
        ASSERT_NE(list, keywords.end()) << seed;
        const std::vector<std::string> entries = progen::Tokens(list->second);
        const progen::Param* param = tables().param(command, "FIELDS");
        ASSERT_NE(param, nullptr) << command;
        EXPECT_LE(entries.size(), size_t(param->entries)) << seed << ": " << p.lines[n.line - 1];
        EXPECT_EQ(entries.back(), n.value) << seed;
        ++seen;
    }
    EXPECT_GT(seen, 50);
}

/* The negative mode's structures and key values: a seed in sixteen puts a
** WHEN or a second OTHERWISE right after an OTHERWISE, or a SUBROUTINE
** right after another's opener (each the line the check must refuse), and
** one in sixteen more writes a literal its key field cannot hold as the
** first key value of a FETCH or SELECT; over a batch each form is written. */
TEST(Progen, NegativeStructuresAndKeysStandWhereTheCheckRefusesThem)
{
    std::set<std::string> forms;
    for (uint64_t seed = 4; seed <= 1600; seed += 8) {
        progen::Program p = progen::Generate(tables(), seed);
        const progen::Negative n = progen::MakeNegative(tables(), p, seed);
        if (n.finding != "PRC1431" && n.finding != "DCM9898" && n.finding != "DCM0403" && n.finding != "DCM0404")
            continue;
        ASSERT_GT(n.line, 1u) << seed;
        const std::string at = p.lines[n.line - 1];
        const std::string before = progen::SplitLine(p.lines[n.line - 2]).first;
        if (n.finding == "PRC1431") {
            EXPECT_EQ(before, "OTHERWISE") << seed;
            forms.insert(progen::SplitLine(at).first + " after OTHERWISE");
        } else if (n.finding == "DCM9898") {
            EXPECT_EQ(progen::SplitLine(at).first, "SUBROUTINE") << seed;
            EXPECT_EQ(before, "SUBROUTINE") << seed;
            forms.insert("SUBROUTINE in SUBROUTINE");
        } else {
            EXPECT_NE(at.find("WITH_KEY(" + n.value), std::string::npos) << seed << ": " << at;
            forms.insert(n.finding);
        }
    }
    // (a key field with decimals is rare among the seeds' files: its DCM0404 is not asked of the batch)
    forms.erase("DCM0404");
    EXPECT_EQ(forms, (std::set<std::string>{"OTHERWISE after OTHERWISE", "WHEN after OTHERWISE",
                                            "SUBROUTINE in SUBROUTINE", "DCM0403"}));
}

/* The negative mode's forms the generator could not write: one seed in 32
** writes two subroutines whose names become one identifier (the line of
** the second, PRC1253) or an open query over every file (its line,
** PRC0182); over a batch both are written. */
TEST(Progen, NegativeFormsTheGeneratorCannotWriteStandAtTheirLine)
{
    std::set<std::string> forms;
    for (uint64_t seed = 8; seed <= 1600; seed += 32) {
        progen::Program p = progen::Generate(tables(), seed);
        const progen::Negative n = progen::MakeNegative(tables(), p, seed);
        ASSERT_TRUE(n.finding == "PRC1253" || n.finding == "PRC0182") << seed << " " << n.finding;
        ASSERT_GT(n.line, 1u) << seed;
        const std::string& at = p.lines[n.line - 1];
        if (n.finding == "PRC1253") {
            EXPECT_EQ(at, "SUBROUTINE NAME(PNEG_1)") << seed;
            EXPECT_EQ(p.lines[n.line - 3], "SUBROUTINE NAME(PNEG-1)") << seed;
        } else {
            EXPECT_EQ(at.rfind("OPEN FILE(*ALL) USE_OPTION(*OPNQRYF)", 0), 0u) << seed << ": " << at;
        }
        forms.insert(n.finding);
    }
    EXPECT_EQ(forms, (std::set<std::string>{"PRC0182", "PRC1253"}));
}

/* The negative mode's numbers past their width: a seed in four of the
** keyword values writes one into a number its keyword holds to a width (the
** keyword table's 'W' rows); over a batch each is past the element's most or
** below its least, with the finding that says so, and the 16-bit and 32-bit
** edges are among them. */
TEST(Progen, NegativeNumbersArePastTheirKeywordsWidth)
{
    std::set<std::string> keywords, values;
    for (uint64_t seed = 2; seed <= 800; seed += 4) {
        progen::Program p = progen::Generate(tables(), seed);
        const progen::Negative n = progen::MakeNegative(tables(), p, seed);
        if (n.finding.rfind("width-", 0) != 0)
            continue;
        ASSERT_GT(n.line, 0u) << seed;
        const std::string command = progen::SplitLine(p.lines[n.line - 1]).first;
        const progen::Param* param = tables().param(command, n.keyword);
        ASSERT_NE(param, nullptr) << command << " " << n.keyword;
        const long long v = std::stoll(n.value);
        bool past = false;
        for (const progen::Element& e : param->elements)
            if (e.highest >= e.lowest)
                past = past || v > e.highest || v < e.lowest;
        EXPECT_TRUE(past) << seed << ": " << p.lines[n.line - 1];
        EXPECT_TRUE(n.finding == "width-DCM0304" || n.finding == "width-DCM0310") << n.finding;
        EXPECT_NE(p.lines[n.line - 1].find(n.value), std::string::npos) << seed;
        keywords.insert(n.keyword);
        values.insert(n.value);
    }
    EXPECT_GT(keywords.size(), 5u);
    EXPECT_TRUE(values.count("32768") || values.count("65536") || values.count("2147483648")) << values.size();
}

/* The kinds a value takes: the fields it names by their type letters and
** size classes, literals by their form, expressions as such. */
TEST(Progen, ValueReachTellsKindsAndSizes)
{
    const progen::Program p = progen::ParseCase(
        "FIELD PGE1 E 10 0 N\nFIELD JQWERTYUIO I 8 0 Y\nFIELD PGA3 A 256 0 N\n"
        "CMD FUNCTION OPTIONS(*DIRECT)\n"
        "CMD IF COND('(#PGE1 > ''2024-01-31'') OR (JQWERTYUIO <= -3)')\n"
        "CMD CHANGE FIELD(#PGA3) TO('It''s')\n"
        "CMD CHANGE FIELD(JQWERTYUIO) TO(-2.5)\n");
    const progen::Reach r = progen::ValueReach(tables(), p);
    using S = std::set<std::string>;
    EXPECT_EQ(r.kinds.at("IF COND 1"), (S{"E", "I", "null", "expression"}));
    EXPECT_EQ(r.sizes.at("IF COND 1"), (S{"E", "I8"}));
    EXPECT_EQ(r.kinds.at("CHANGE FIELD 1"), (S{"A", "I", "null"}));
    EXPECT_EQ(r.sizes.at("CHANGE FIELD 1"), (S{"A256+", "I8"}));
    EXPECT_EQ(r.kinds.at("CHANGE TO 1"), (S{"'literal", "9literal"}));
    EXPECT_EQ(r.sizes.at("CHANGE TO 1"), (S{"'2-50", "9negative"}));
    // an element that took fields asks every kind but the ones the product refuses it
    const std::vector<std::string> unreached = progen::Unreached(r);
    EXPECT_NE(std::find(unreached.begin(), unreached.end(), "IF COND 1: Y"), unreached.end());
    progen::Reach line;
    line.kinds["DEF_LINE FIELDS 1"] = {"A"};
    for (const std::string& u : progen::Unreached(line))
        EXPECT_TRUE(u == "DEF_LINE FIELDS 1: P" || u == "DEF_LINE FIELDS 1: S" || u == "DEF_LINE FIELDS 1: null") << u;
    EXPECT_NE(progen::Refused("DEF_LINE FIELDS 1", "E"), nullptr);
    EXPECT_NE(progen::Refused("BEGIN_LOOP TO 1", "A"), nullptr);
    EXPECT_EQ(progen::Refused("BEGIN_LOOP TO 1", "I"), nullptr);
}

/* The writer names fields with names of every length (up to ten
** characters, those of ten written without the national name character),
** labels with one to three characters, and writes values of every kind:
** extended kinds in conditions, CASE over every kind with lists and
** ranges, nested, and counts up to the keyword table's limits. */
TEST(Progen, WriterReachesEveryKindLengthAndCount)
{
    std::set<size_t> fieldLengths, labelLengths;
    std::set<char> caseKinds, conditionKinds;
    size_t mostFields = 0, mostMsgData = 0, mostParms = 0, mostWhen = 0;
    bool nestedCase = false, range = false, bareName = false, join = false, french = false;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        std::map<std::string, char> type;
        for (const progen::Field& f : p.fields) {
            fieldLengths.insert(f.name.size());
            type[f.name] = f.type;
        }
        french = french || (p.french && !p.texts.empty());
        int caseDepth = 0;
        for (const std::string& l : p.lines) {
            if (const size_t at = progen::LabelEnd(l))
                labelLengths.insert(at - 2);
            const auto [cmd, keywords] = progen::SplitLine(l);
            caseDepth += (cmd == "CASE") - (cmd == "ENDCASE");
            nestedCase = nestedCase || (cmd == "CASE" && caseDepth > 1);
            for (const auto& [kw, v] : keywords) {
                const size_t entries = progen::Tokens(v).size();
                if (kw == "FIELDS" && (cmd == "FETCH" || cmd == "SELECT" || cmd == "INSERT"))
                    mostFields = std::max(mostFields, entries);
                if (kw == "MSGDTA")
                    mostMsgData = std::max(mostMsgData, entries);
                if (kw == "PARMS" && cmd == "SUBROUTINE")
                    mostParms = std::max(mostParms, entries);
                if (kw == "VALUE_IS") {
                    mostWhen = std::max(mostWhen, entries);
                    range = range || v.find(" AND ") != std::string::npos;
                }
                if (kw == "FROM_FILES")
                    join = join || entries > 1;
                for (const std::string& n : progen::NamesIn(v)) {
                    bareName = bareName || (n.size() == 10 && type.count(n) && v.find("#" + n) == std::string::npos);
                    // (an array's index, of any numeric kind, names the element, no value compared)
                    if (n == "PGX" || n == "PGW")
                        continue;
                    if (type.count(n) && cmd == "CASE")
                        caseKinds.insert(type.at(n));
                    if (type.count(n) && cmd == "IF")
                        conditionKinds.insert(type.at(n));
                }
            }
        }
    }
    EXPECT_EQ(fieldLengths, (std::set<size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(labelLengths, (std::set<size_t>{1, 2, 3}));
    // every kind of the dictionary but those the refusals table keeps out: a CASE compares no long,
    // double or bytes, a condition reaches no long or double
    EXPECT_EQ(caseKinds, (std::set<char>{'A', 'P', 'S', 'E', 'M', 'Z', 'I', 'F', 'Y', 'H', '1', 'U', '3', '4'}));
    EXPECT_EQ(conditionKinds,
              (std::set<char>{'A', 'P', 'S', 'E', 'M', 'Z', 'I', 'F', 'Y', 'H', '1', 'U', 'B', '2', '3', '4'}));
    EXPECT_GT(mostFields, 20u);
    EXPECT_GT(mostMsgData, 10u);
    EXPECT_GT(mostParms, 10u);
    EXPECT_GT(mostWhen, 8u);
    EXPECT_TRUE(nestedCase);
    EXPECT_TRUE(range);
    EXPECT_TRUE(bareName);
    EXPECT_TRUE(join);
    EXPECT_TRUE(french);
}

/* The forms the writer draws apart (their own random stream) for the kinds a rare element
** would otherwise seldom take: a varying-characters field as a text value, the definition of a
** field of bytes given by OVERRIDE, and the end of a function with a window field, a record
** number returned and an update by record number, all before the main routine's last command. */
TEST(Progen, FormsDrawnApartReachRareKindsInTheMainRoutine)
{
    bool varyingValue = false, bytesOverride = false, fetchWhereLong = false;
    std::set<std::string> apart;  // the commands written before the main routine's last command
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        std::map<std::string, char> type;
        for (const progen::Field& f : p.fields)
            type[f.name] = f.type;
        const auto kindOf = [&](const std::string& v) {
            const std::vector<std::string> n = progen::NamesIn(v);
            return n.size() == 1 && type.count(n[0]) ? type.at(n[0]) : ' ';
        };
        size_t mainEnd = p.lines.size();  // the first line past the main routine
        for (size_t i = 0; i < p.lines.size() && mainEnd == p.lines.size(); ++i)
            if (p.lines[i].rfind("SUBROUTINE ", 0) == 0)
                mainEnd = i;
        for (size_t i = 0; i < p.lines.size(); ++i) {
            const auto [cmd, kws] = progen::SplitLine(p.lines[i]);
            for (const auto& [kw, v] : kws) {
                varyingValue = varyingValue || (cmd == "CHANGE" && kw == "TO" && kindOf(v) == '1');
                bytesOverride = bytesOverride || (cmd == "OVERRIDE" && kw == "REFFLD" && kindOf(v) == 'H');
            }
            // a window field at the end of a function under a test of the status: the last three lines
            // before the main routine's own last command
            if (p.lines[i] == "IF_STATUS IS(*ERROR)" && i + 3 < mainEnd && p.lines[i + 2] == "ENDIF" &&
                p.lines[i + 1].find(" WINDOW_FLD(#") != std::string::npos) {
                // (or before the FETCH by a condition drawn after it)
                const bool fetchAfter = i + 5 == mainEnd && p.lines[i + 3].rfind("FETCH ", 0) == 0;
                EXPECT_TRUE(i + 4 == mainEnd || fetchAfter) << seed << ": " << p.lines[i + 1];
                apart.insert(progen::SplitLine(p.lines[i + 1]).first);
            }
            if ((cmd == "FETCH" && p.lines[i].find(" RETURN_RRN(#") != std::string::npos) ||
                (cmd == "UPDATE" && p.lines[i].find(" WITH_RRN(#") != std::string::npos))
                if (i + 2 == mainEnd)
                    apart.insert(cmd);
            // a condition on a long of the file, the file command's last draw of the main routine
            if (cmd == "FETCH" && i + 2 == mainEnd)
                for (const auto& [kw, v] : kws)
                    if (kw == "WHERE") {
                        const std::vector<std::string> n = progen::NamesIn(v);
                        fetchWhereLong = fetchWhereLong || (!n.empty() && type.count(n[0]) && type.at(n[0]) == 'L');
                    }
        }
    }
    EXPECT_TRUE(fetchWhereLong);
    EXPECT_TRUE(varyingValue);
    EXPECT_TRUE(bytesOverride);
    EXPECT_EQ(apart, (std::set<std::string>{"ABORT", "EXIT", "MENU", "FETCH", "UPDATE"}));
}

/* Components: each begins with BEGIN_COM and ends with END_COM; they hold
** members, properties, events, methods, event routines and web routines with
** their maps; the commands of language level two stand only in components
** of that level; some seeds give compound components. */
TEST(Progen, ComponentsOfBothLevelsAndCompounds)
{
    std::set<std::string> commands;
    int compounds = 0, levelTwo = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        const progen::Program p = progen::GenerateComponents(tables(), seed);
        ASSERT_FALSE(p.components.empty()) << seed;
        EXPECT_TRUE(p.lines.empty()) << seed;
        compounds += !p.compound.empty();
        for (const progen::Component& c : p.components) {
            ASSERT_GE(c.lines.size(), 2u) << seed;
            EXPECT_EQ(c.lines.front().rfind("BEGIN_COM ", 0), 0u) << seed;
            EXPECT_EQ(c.lines.back(), "END_COM") << seed;
            levelTwo += c.kind == 256;
            for (const std::string& l : c.lines) {
                const std::string cmd = progen::SplitLine(l).first;
                commands.insert(cmd);
                // web routines stand in Web Application Modules only
                if (cmd == "WEBROUTINE") {
                    EXPECT_EQ(c.lines.front(), "BEGIN_COM ROLE(*EXTENDS #PRIM_WAM)") << seed;
                }
                if (c.kind == 256)
                    continue;
                for (const char* two : {"ASSIGN", "_ASSIGN", "PERFORM", "_PERFORM", "IMPORT", "ATTRIBUTE", "WEBROUTINE",
                                        "WEB_MAP"})
                    EXPECT_NE(cmd, two) << seed << ": " << l;
            }
        }
        // the case text reads back as the same components
        EXPECT_EQ(progen::CaseText(progen::ParseCase(progen::CaseText(p))), progen::CaseText(p)) << seed;
    }
    for (const char* c : {"DEFINE_COM", "DEFINE_PTY", "DEFINE_EVT", "DEFINE_MAP", "MTHROUTINE", "PTYROUTINE",
                          "EVTROUTINE", "SUBROUTINE", "SET", "INVOKE", "SIGNAL", "FOR", "IF_REF", "SET_REF", "ASSIGN",
                          "_ASSIGN", "PERFORM", "_INVOKE", "IMPORT", "ATTRIBUTE", "WEBROUTINE", "WEB_MAP"})
        EXPECT_TRUE(commands.count(c)) << c;
    EXPECT_GT(compounds, 0);
    EXPECT_GT(levelTwo, 0);
}

/* What the generator does not write yet, each with the reason: a form a
** switch holds back (a known fault, tests/progen/FAULTS.md) or a form not
** built yet. Anything else of the keyword table not produced over 1,000
** seeds fails the test; so does an entry of this list once it is produced. */
const std::map<std::string, const char*> kNotProduced = {
    {"UDISPLAY", "switch urequest: a check that generation follows refuses it (PRC1193)"},
    {"UREQUEST", "switch urequest: a check that generation follows refuses it (PRC1193)"},
};

/* The reason an item is not produced, nullptr when it must be. */
const char* notProduced(const std::string& item)
{
    for (const auto& [k, why] : kNotProduced) {
        const bool whole = k.find(' ') == std::string::npos && k == item.substr(0, item.find(' '));
        const bool keyword = item.rfind(k + " ", 0) == 0 || item == k;
        if (whole || keyword)
            return why;
    }
    return nullptr;
}

/* Every command of functions and every keyword element of the keyword
** table is produced in a batch of 1,000 seeds (generation only). */
TEST(Progen, ThousandSeedsProduceEveryCommandAndKeywordElement)
{
    std::set<std::string> got;
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        const std::set<std::string> p = progen::Produced(tables(), progen::Generate(tables(), seed));
        got.insert(p.begin(), p.end());
    }
    std::string missing, listed;
    for (const std::string& k : progen::Producible(tables())) {
        if (k.find('=') != std::string::npos)
            continue;  // allowed values: reported by scripts/progen --coverage
        const char* why = notProduced(k);
        if (!got.count(k) && !why)
            missing += k + "\n";
        if (got.count(k) && why)
            listed += k + " (" + why + ")\n";
    }
    EXPECT_EQ(missing, "") << "never produced over 1,000 seeds";
    EXPECT_EQ(listed, "") << "produced now: take them off the list of what is not produced";
}

/* Key values of every file command and of FILECHECK are fields of any kind
** of the key's class, fields that may be null among them; a field defined
** like one that may be null may be null itself; array elements and
** indexes and subroutine parameters may be null. Over 300 seeds. */
TEST(Progen, FieldsThatMayBeNullWhereTheTablesTakeThem)
{
    progen::Reach r;
    for (uint64_t seed = 1; seed <= 300; ++seed)
        r.add(progen::ValueReach(tables(), progen::Generate(tables(), seed)));
    for (const char* e : {"BROWSE WITH_KEY 1", "CHECK_FOR WITH_KEY 1", "DELETE WITH_KEY 1", "FETCH WITH_KEY 1",
                          "SELECT WITH_KEY 1", "UPDATE WITH_KEY 1", "FILECHECK WITH_KEY 1", "DEFINE FIELD 1",
                          "DEF_ARRAY INDEXES 1", "DEF_ARRAY OF_FIELDS 1", "SUBROUTINE PARMS 1", "EXECUTE WITH_PARMS 1"})
        EXPECT_TRUE(r.kinds[e].count("null")) << e;
    for (const char* k : {"A", "P", "E", "F", "Y", "H"})
        EXPECT_TRUE(r.kinds["FILECHECK WITH_KEY 1"].count(k)) << k;
}

/* A field EXECUTE passes for a parameter is of the parameter's layout: of
** its kind, length and decimals, and it may be null exactly when the
** parameter may (a field that may be null is laid out otherwise). */
TEST(Progen, PassedFieldsAreOfTheParametersLayout)
{
    int passed = 0, nullable = 0, literals = 0, shortCharacters = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        std::map<std::string, const progen::Field*> byName;
        for (const progen::Field& f : p.fields)
            byName.emplace(f.name, &f);
        std::map<std::string, std::vector<std::string>> params;  // a subroutine, its parameters
        const std::vector<std::string> lines = progen::AllLines(p);
        for (const std::string& l : lines) {
            const auto [cmd, kws] = progen::SplitLine(l);
            if (cmd != "SUBROUTINE")
                continue;
            std::string name;
            std::vector<std::string> ps;
            for (const auto& [kw, v] : kws)
                if (kw == "NAME")
                    name = v;
                else if (kw == "PARMS")
                    for (const std::string& t : progen::Tokens(v))
                        ps.push_back(progen::NamesIn(t).front());
            params[name] = ps;
        }
        for (const std::string& l : lines) {
            const auto [cmd, kws] = progen::SplitLine(l);
            if (cmd != "EXECUTE")
                continue;
            std::string name, values;
            for (const auto& [kw, v] : kws) {
                if (kw == "SUBROUTINE")
                    name = v;
                if (kw == "WITH_PARMS")
                    values = v;
            }
            const std::vector<std::string> vs = progen::Tokens(values);
            ASSERT_LE(vs.size(), params[name].size()) << seed << ": " << l;
            for (size_t i = 0; i < vs.size() && !values.empty(); ++i) {
                const auto v = byName.find(vs[i].substr(vs[i][0] == '#'));
                const progen::Field& want = *byName.at(params[name][i]);
                if (v == byName.end()) {
                    // a literal: of at most 50 characters with its quotes (DCM0304), and a quoted text only for
                    // a parameter of the alphanumeric type class (short characters are numeric: DCM0402)
                    EXPECT_LE(vs[i].size(), 50u) << seed << ": " << l;
                    if (std::string("1234ABEHMZ").find(want.type) == std::string::npos) {
                        EXPECT_NE(vs[i][0], '\'') << seed << ": " << want.type << " " << l;
                    }
                    ++literals;
                    shortCharacters += want.type == 'U';
                    continue;
                }
                EXPECT_EQ(std::make_tuple(v->second->type, v->second->length, v->second->decimals, v->second->nullable),
                          std::make_tuple(want.type, want.length, want.decimals, want.nullable))
                    << seed << ": " << l;
                ++passed;
                nullable += want.nullable;
            }
        }
    }
    EXPECT_GT(passed, 100);
    EXPECT_GT(nullable, 10);
    EXPECT_GT(literals, 100);
    EXPECT_GT(shortCharacters, 0);
}

/* A checked list holds a special value only for a field whose kind takes
** one there: no open range (*LOVAL, *HIVAL) on a long, a double, a signed
** or packed number of the extended language, bytes or a Boolean (a short
** character's ranges take them, its bounds being texts); no special value
** among the values of a long, a double or those numbers (the check refuses
** them: PRC1810, DCM0456). */
TEST(Progen, CheckedListsHoldSpecialValuesOnlyWhereTheirKindTakesThem)
{
    const struct {
        const char* command;
        const char* refusing;
    } rows[] = {{"RANGECHECK", "LDNCB2Y"}, {"VALUECHECK", "LDNC"}};
    std::map<std::string, int> special, refusingKinds;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        std::map<std::string, char> kind;
        for (const progen::Field& f : p.fields)
            kind["#" + f.name] = kind[f.name] = f.type;
        for (const std::string& l : progen::AllLines(p)) {
            const auto [cmd, kws] = progen::SplitLine(l);
            for (const auto& row : rows) {
                if (cmd != row.command)
                    continue;
                char type = ' ';
                bool holds = false;
                for (const auto& [kw, v] : kws) {
                    if (kw == "FIELD" && kind.count(v))
                        type = kind[v];
                    if ((kw == "RANGE" || kw == "WITH_LIST") && v.find("*") != std::string::npos)
                        holds = true;
                }
                const bool refusing = type != ' ' && std::string(row.refusing).find(type) != std::string::npos;
                refusingKinds[cmd] += refusing;
                special[cmd] += holds;
                EXPECT_FALSE(refusing && holds) << seed << ": " << l;
            }
        }
    }
    for (const auto& row : rows)
        EXPECT_GT(special[row.command], 5) << row.command;
    // RANGECHECK checks fields of those kinds (with closed ranges); VALUECHECK checks fields the writer's
    // commands reached, of none of them
    EXPECT_GT(refusingKinds["RANGECHECK"], 5);
}

/* A function of the flow-and-data subset runs to its end: its loops count
** a few rounds on fields no other command changes, at most three deep in
** a routine; its GOTOs go to a label further on, or back under a counter
** of at most two jumps; an entry is added only after an entry its list has. */
TEST(Progen, FlowAndDataFunctionsEnd)
{
    auto starts = [](const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; };
    auto holds = [](const std::string& s, const std::string& p) { return s.find(p) != std::string::npos; };
    auto bare = [](const std::string& n) { return n.empty() || n[0] != '#' ? n : n.substr(1); };
    auto field = [&](const std::string& l, const std::string& kw) {  // NAME of KW(#NAME ...) or KW(NAME ...)
        const size_t at = l.find(" " + kw + "(");
        if (at == std::string::npos)
            return std::string();
        const size_t from = at + kw.size() + 2;
        return bare(l.substr(from, l.find_first_of(" )'", from) - from));
    };
    // a name stands in a line as a whole word, with or without the national name character
    auto names = [](const std::string& l, const std::string& f) {
        const std::vector<std::string> in = progen::NamesIn(l);
        return std::find(in.begin(), in.end(), f) != in.end();
    };
    const std::set<std::string> opens = {"DOWHILE", "DOUNTIL", "BEGIN_LOOP", "SELECTLIST"};
    const std::set<std::string> closes = {"ENDWHILE", "ENDUNTIL", "END_LOOP", "ENDSELECT"};
    int loops = 0, gotos = 0, afters = 0;
    std::vector<uint64_t> seeds(300);
    std::iota(seeds.begin(), seeds.end(), 1);
    // 5179: a Boolean array index, so the first level's loops count on a field of their own,
    // which a routine executed in such a loop was once given to return into
    seeds.push_back(5179);
    for (const uint64_t seed : seeds) {
        std::vector<std::string> l = progen::Generate(tables(), seed, {progen::kFlowAndData}).lines;
        std::map<std::string, size_t> labels;
        for (size_t i = 0; i < l.size(); ++i) {
            if (const size_t at = progen::LabelEnd(l[i]))
                labels[l[i].substr(0, at - 2)] = i, l[i] = l[i].substr(at);
        }
        std::set<std::string> counters;
        int depth = 0;
        for (size_t i = 0; i < l.size(); ++i) {
            const std::string& c = l[i];
            const std::string cmd = c.substr(0, c.find(' ')), at = std::to_string(seed) + ": " + c;
            if (cmd == "DOWHILE" || cmd == "DOUNTIL") {
                const size_t cond = c.find("COND('") + 6;
                const std::string f = bare(c.substr(cond, c.find(' ', cond) - cond));
                ASSERT_TRUE(i > 0 && i + 1 < l.size()) << seed;
                const std::string n = c.substr(cond, c.find(' ', cond) - cond);
                EXPECT_TRUE(starts(l[i - 1], "CHANGE FIELD(" + n + ") TO(0)")) << at;
                EXPECT_TRUE(starts(l[i + 1], "CHANGE FIELD(" + n + ") TO('" + n + " + 1')")) << at;
                EXPECT_TRUE(c.back() == ')' && c[c.size() - 3] >= '1' && c[c.size() - 3] <= '3') << at;
                counters.insert(f);
            }
            if (cmd == "BEGIN_LOOP") {
                EXPECT_NE(std::string("234").find(c.at(c.find(" TO(") + 4)), std::string::npos) << at;
                counters.insert(field(c, "USING"));
            }
            depth += int(opens.count(cmd)) - int(closes.count(cmd));
            EXPECT_LE(depth, 3) << at;
            loops += opens.count(cmd) && cmd != "SELECTLIST";
            if (cmd == "GOTO") {
                const size_t at = c.find("LABEL(") + 6;
                const std::string target = c.substr(at, c.find(')', at) - at);
                // *FIRST: the program's first label, in the order of its lines
                size_t to = labels.empty() ? 0 : labels.begin()->second;
                for (const auto& [name, line] : labels)
                    to = std::min(to, line);
                const bool back = (target == "*FIRST" ? to : labels.at(target)) < i;
                EXPECT_TRUE(!back ||
                            (holds(l[i - 2], "COND('") && holds(l[i - 2], " < 2')") && holds(l[i - 1], " + 1')")))
                    << at;
                gotos += back;
            }
            if (cmd == "ADD_ENTRY" && holds(c, " AFTER(")) {
                const std::string a = field(c, "AFTER");
                EXPECT_TRUE(starts(l[i - 1], "IF COND('(") && holds(l[i - 1], a + " >= 0) AND (") &&
                            holds(l[i - 1], a + " <= "))
                    << at;
                ++afters;
            }
        }
        // the loop fields change only where their loops count them
        for (const std::string& c : l)
            for (const std::string& f : counters) {
                const bool named = names(c, f);
                const bool counts = field(c, "FIELD") == f && c.find("CHANGE FIELD(") == 0 &&
                                    c.find(' ', 13) > c.find(')') &&  // the one field changed
                                    (holds(c, ") TO(0)") || holds(c, ") TO('") || holds(c, ") TO(1)") ||
                                     holds(c, ") TO(2)") || holds(c, ") TO(3)"));  // an array's index, at the start
                const bool reads = starts(c, "DO") || starts(c, "DEFINE ") || starts(c, "BEGIN_LOOP") || starts(c, "IF COND('") ||
                                   starts(c, "IF_NULL ") ||  // an array's index that may be null
                                   holds(c, "FIELD(#PGY#" + f + ")") || starts(c, "DEF_ARRAY");
                EXPECT_TRUE(!named || counts || reads) << seed << ": " << c;
            }
    }
    EXPECT_GT(loops, 100);
    EXPECT_GT(gotos, 0);
    EXPECT_GT(afters, 0);
}

/* The run subset writes no form whose result the run time decides: UPD_ENTRY
** only of the entry just read, ADD_ENTRY only to a list with room, INZ_LIST of
** no more entries than it holds, no entry added inside a SELECTLIST's body or
** in a routine executed there, no date, time or timestamp compared with one of
** another kind, no label within a SELECTLIST, no *NULL
** against a date, time, timestamp or fixed characters, no quotient as a
** float's whole value, and a value that may not fit its numeric field only
** under a test that it does. */
TEST(Progen, RunSeedsWriteNoFormLeftToTheRunTime)
{
    auto starts = [](const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; };
    auto holds = [](const std::string& s, const std::string& p) { return s.find(p) != std::string::npos; };
    auto inside = [](const std::string& l, const std::string& kw) {  // the text of KW(...), its brackets matched
        const size_t at = l.find(" " + kw + "(");
        if (at == std::string::npos)
            return std::string();
        size_t i = at + kw.size() + 2;
        for (int depth = 1; i < l.size(); ++i)
            if ((depth += (l[i] == '(') - (l[i] == ')')) == 0)
                break;
        return l.substr(at + kw.size() + 2, i - at - kw.size() - 2);
    };
    auto bare = [](std::string n) { return n.empty() || n[0] != '#' ? n : n.substr(1); };
    // the operator outside brackets that a quoted expression's value comes of last
    auto outer = [](const std::string& e) {
        char op = 0;
        int depth = 0;
        for (size_t i = 1; i + 1 < e.size(); ++i) {
            depth += (e[i] == '(') - (e[i] == ')');
            if (depth == 0 && e[i - 1] == ' ' && e[i + 1] == ' ' && std::string("+-*/").find(e[i]) != std::string::npos)
                op = e[i];
        }
        return op;
    };
    // the most whole digits of a value of + - * over fields and numbers (a sum one more than its
    // larger side, a product the two sides' together), -1 for any other value (a quotient, a float)
    const auto wholeDigits = [](const std::string& value, const std::map<std::string, progen::Field>& kinds) {
        static const std::regex token(R"(\s*(\(|\)|[-+*/](?= )|[-+]?[0-9.]+|#?[A-Z0-9_@$]+))");
        std::vector<std::string> t;
        const std::string e = value[0] == '\'' ? value.substr(1, value.size() - 2) : value;
        for (std::sregex_iterator m(e.begin(), e.end(), token), end; m != end; ++m)
            t.push_back((*m)[1]);
        size_t at = 0;
        bool unknown = false;
        std::function<int()> sum;
        const std::function<int()> factor = [&]() {
            if (at >= t.size())
                return unknown = true, 0;
            const std::string x = t[at++];
            if (x == "(") {
                const int v = sum();
                unknown |= at >= t.size() || t[at++] != ")";
                return v;
            }
            if (std::isdigit(static_cast<unsigned char>(x.back()))) {
                const std::string d = x.substr(x[0] == '-' || x[0] == '+');
                if (std::all_of(d.begin(), d.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)) || ch == '.'; }))
                    return int(d.find('.') == std::string::npos ? d.size() : d.find('.'));
            }
            const auto f = kinds.find(x[0] == '#' ? x.substr(1) : x);
            if (f == kinds.end() || std::string("IPS").find(f->second.type) == std::string::npos)
                return unknown = true, 0;
            const progen::Field& d = f->second;
            return d.type != 'I' ? d.length - d.decimals : d.length == 1 ? 3 : d.length == 2 ? 5 : d.length == 4 ? 10 : 19;
        };
        const auto term = [&]() {
            int v = factor();
            while (at < t.size() && (t[at] == "*" || t[at] == "/")) {
                unknown |= t[at++] == "/";
                v += factor();
            }
            return v;
        };
        sum = [&]() {
            int v = term();
            while (at < t.size() && (t[at] == "+" || t[at] == "-")) {
                ++at;
                v = std::max(v, term()) + 1;
            }
            return v;
        };
        const int v = sum();
        return unknown || at != t.size() ? -1 : v;
    };
    std::map<std::string, int> seen;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed, {progen::kFlowAndData});
        std::map<std::string, progen::Field> kinds;
        for (const progen::Field& f : p.fields)
            kinds[f.name] = f;
        std::map<std::string, std::pair<int, std::string>> lists;  // ENTRYS and COUNTER
        std::vector<std::string> subjects;  // of the CASEs the command stands in
        int selecting = 0;
        // routines executed inside a SELECTLIST's body, then those they execute, and what each adds
        std::set<std::string> selected;
        std::map<std::string, std::vector<std::string>> executes;
        std::set<std::string> adding;
        std::string routine;
        std::vector<std::string> l;  // the commands without their labels
        for (const std::string& c : p.lines)
            l.push_back(c.substr(progen::LabelEnd(c)));
        for (size_t i = 0; i < l.size(); ++i) {
            const std::string& c = l[i];
            const std::string cmd = c.substr(0, c.find(' ')), at = std::to_string(seed) + ": " + c;
            const std::string before = i > 0 ? l[i - 1] : "";
            if (cmd == "DEF_ARRAY")  // an element is of its fields' kind
                kinds[bare(inside(c, "NAME"))] = kinds.at(progen::NamesIn(inside(c, "OF_FIELDS")).front());
            if (cmd == "DEF_LIST")
                lists[bare(inside(c, "NAME"))] = {std::stoi(inside(c, "ENTRYS")), inside(c, "COUNTER")};
            EXPECT_FALSE(selecting > 0 && progen::LabelEnd(p.lines[i]) > 0) << at;
            selecting += (cmd == "SELECTLIST") - (cmd == "ENDSELECT");
            const bool adds = cmd == "ADD_ENTRY" || cmd == "INZ_LIST";
            EXPECT_FALSE(selecting > 0 && adds) << at;  // an entry for each one deleted: no end
            if (cmd == "SUBROUTINE")
                routine = bare(inside(c, "NAME"));
            if (cmd == "EXECUTE" && selecting > 0)
                selected.insert(inside(c, "SUBROUTINE"));
            if (cmd == "EXECUTE" && !routine.empty())
                executes[routine].push_back(inside(c, "SUBROUTINE"));
            if (adds && !routine.empty())
                adding.insert(routine);
            if (cmd == "UPD_ENTRY") {
                const std::string list = inside(c, "IN_LIST");
                size_t j = i - 1;
                while (j > 0 && !starts(l[j], "IF_STATUS"))
                    --j;
                EXPECT_TRUE(i - j <= 4 && l[j] == "IF_STATUS IS(*OKAY)" && starts(l[j - 1], "GET_ENTRY") &&
                            inside(l[j - 1], "FROM_LIST") == list)
                    << at;
                ++seen["UPD_ENTRY"];
            }
            if (cmd == "ADD_ENTRY") {
                const auto& [most, counter] = lists.at(bare(inside(c, "TO_LIST")));
                EXPECT_TRUE(starts(before, "IF COND('(" + counter + " < " + std::to_string(most) + ")")) << at;
                ++seen["ADD_ENTRY"];
            }
            if (cmd == "INZ_LIST") {
                EXPECT_LE(std::stoi(inside(c, "NUM_ENTRYS")), lists.at(bare(inside(c, "NAMED"))).first) << at;
                ++seen["INZ_LIST"];
            }
            if (cmd == "CASE")  // a field, or an array element (of its array's kind)
                subjects.push_back(progen::NamesIn(inside(c, "OF_FIELD")).front());
            if (cmd == "ENDCASE")
                subjects.pop_back();
            // a date, time or timestamp field compared only with one of its own kind
            static const std::regex compared(R"(#?([A-Z0-9_@$]+) (?:=|<>|<=|>=|<|>|\*EQ|\*NE|\*LT|\*GT|\*LE|\*GE) #([A-Z0-9_@$]+))");
            static const std::regex whenCompared(R"('(?:=|<>|<=|>=|<|>|\*EQ|\*NE|\*LT|\*GT|\*LE|\*GE) #([A-Z0-9_@$]+))");
            auto kindOf = [&](const std::string& n) {
                const auto k = kinds.find(n);
                return k == kinds.end() || std::string("EMZ").find(k->second.type) == std::string::npos ? 0 : k->second.type;
            };
            for (std::sregex_iterator m(c.begin(), c.end(), compared), end; m != end; ++m) {
                const char a = kindOf((*m)[1]), b = kindOf((*m)[2]);
                EXPECT_FALSE(a && b && a != b) << at;
                seen["dated"] += a && b && a == b;
            }
            if (cmd == "WHEN")
                for (std::sregex_iterator m(c.begin(), c.end(), whenCompared), end; m != end; ++m) {
                    const char a = kindOf(subjects.back()), b = kindOf((*m)[1]);
                    EXPECT_FALSE(a && b && a != b) << at;
                }
            const bool dated = cmd == "WHEN" && std::string("EMZH").find(kinds.at(subjects.back()).type) != std::string::npos;
            EXPECT_FALSE(dated && holds(c, "*NULL")) << at;
            for (const auto& [name, f] : kinds) {
                if (std::string("EMZH").find(f.type) == std::string::npos)
                    continue;
                for (const char* op : {" = *NULL", " <> *NULL", " *EQ *NULL", " *NE *NULL"}) {
                    // the name a part of a longer one only
                    for (size_t from = c.find(name + op); from != std::string::npos; from = c.find(name + op, from + 1)) {
                        EXPECT_TRUE(from > 0 && std::isalnum(static_cast<unsigned char>(c[from - 1]))) << at;
                    }
                }
            }
            if (cmd != "CHANGE" || starts(inside(c, "FIELD"), "XG_"))
                continue;
            const std::string target = inside(c, "FIELD"), to = inside(c, "TO");
            const auto known = kinds.find(progen::NamesIn(target).front());  // an array element: the array's
            if (known == kinds.end() || to.empty() || to == "'" + target + " + 1'")  // a loop's count
                continue;
            const progen::Field& into = known->second;
            if (into.type == 'F' && to[0] == '\'') {
                EXPECT_NE(outer(to), '/') << at;
                seen["float"] += outer(to) != 0;
            }
            // a float field too: a product repeated in a loop would take it past its range
            // (a sum or product that cannot reach past the field's range may stand without it)
            if (std::string("PSIF").find(into.type) != std::string::npos && (to[0] == '\'' || kinds.count(bare(to)))) {
                const bool tested = starts(before, "IF COND('(") && holds(before, ") < ") && holds(before, ") > -");
                const int room = into.type == 'I'   ? (into.length == 1 ? 2 : into.length == 2 ? 4 : into.length == 4 ? 9 : 18)
                                 : into.type == 'F' ? -1
                                                    : into.length - into.decimals;
                const int digits = wholeDigits(to, kinds);
                EXPECT_TRUE(tested || (room >= 0 && digits >= 0 && digits + holds(c, "ROUND_UP(*YES)") <= room)) << at;
                ++seen[tested ? "fits" : "bounded"];
            }
        }
        // nor in a routine executed there, however deep
        for (std::vector<std::string> work(selected.begin(), selected.end()); !work.empty();) {
            const std::string r = work.back();
            work.pop_back();
            EXPECT_FALSE(adding.count(r)) << seed << ": " << r << " adds an entry and is executed in a SELECTLIST";
            for (const std::string& callee : executes[r])
                if (selected.insert(callee).second)
                    work.push_back(callee);
        }
        seen["selected"] += static_cast<int>(selected.size());
    }
    for (const char* form : {"UPD_ENTRY", "ADD_ENTRY", "INZ_LIST", "float", "fits", "bounded", "selected", "dated"})
        EXPECT_GT(seen[form], 5) << form;
}

TEST(Progen, KeptCasesReplay)
{
    const std::filesystem::path build = std::filesystem::path(testsupport::toolPath()).parent_path();
    const std::string command = std::string(DQOV_SOURCE_DIR) + "/scripts/progen --build '" + build.string() +
                                "' --cases '" + DQOV_SOURCE_DIR + "/tests/progen/cases' > '" +
                                (build / "progen-cases.log").string() + "' 2>&1";
    const int rc = std::system(command.c_str());
    EXPECT_EQ(rc, 0) << testsupport::readFile(build / "progen-cases.log");
}

}  // namespace

/* The dictionary gives every kind a dictionary field has (the long, the
** double, short and varying characters, fixed and varying bytes, large
** objects beside the others), nullable too, and so does the flow-and-data
** subset, whose test run times hold them all; the negative mode's class of kinds puts a
** field of a refused kind where the refusals table says it is refused. */
TEST(Progen, DictionaryGivesEveryKindAndTheNegativeModeItsRefusals)
{
    std::set<char> kinds, runKinds, nullKinds;
    std::map<std::string, int> refused;  // by finding, the changes made
    for (uint64_t seed = 1; seed <= 120; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        for (const progen::Field& f : p.fields) {
            kinds.insert(f.type);
            if (f.nullable)
                nullKinds.insert(f.type);
        }
        for (const progen::Field& f : progen::Generate(tables(), seed, {progen::kFlowAndData}).fields)
            runKinds.insert(f.type);
        progen::Program spoiled = p;
        const progen::Negative n = progen::KindNegative(spoiled, seed);
        if (n.line == 0)
            continue;
        ++refused[n.finding];
        // the line names the field of the refused kind in the keyword's bracket
        const std::string& line = spoiled.lines[n.line - 1];
        EXPECT_NE(line.find(" " + n.keyword + "(" + n.value), std::string::npos) << seed << ": " << line;
        const std::string name = n.value.substr(1);
        const auto f = std::find_if(p.fields.begin(), p.fields.end(), [&](const progen::Field& d) { return d.name == name; });
        ASSERT_NE(f, p.fields.end()) << seed;
        const std::string command = progen::SplitLine(line).first;
        const std::string element = command + " " + n.keyword + " 1";
        EXPECT_NE(progen::Refused(element == "CHANGE FIELD 1" ? "CHANGE TO 1" : element, std::string(1, f->type)),
                  nullptr)
            << seed << ": " << element << " " << f->type;
    }
    for (char k : std::string("APSLDEMZIFYH1UB234"))
        EXPECT_TRUE(kinds.count(k)) << k;
    for (char k : std::string("LDU1B234"))
        EXPECT_TRUE(runKinds.count(k)) << k;
    EXPECT_TRUE(nullKinds.count('L') || nullKinds.count('U')) << "the new kinds may be null";
    EXPECT_GT(refused["PRC1810"], 0);
    EXPECT_GT(refused["PRC0047"] + refused["PRC0058"] + refused["PRC0064"], 0);
    EXPECT_GT(refused["PRC0158"] + refused["DCM0402"], 0) << "a text where a number is taken, or a number where a text is";
}

/* A short character takes texts wherever it stands: the component writer
** names one that is no field (a map's or a member's value, a property over
** the field) as CHANGE's target and CASE's subject, and the function writer
** bounds a short character's RANGECHECK by texts, at times by *LOVAL or
** *HIVAL, never by a number. */
TEST(Progen, ShortCharactersThatAreNoFieldAreTargetsAndTheirBoundsTexts)
{
    const auto valueOf = [](const std::vector<std::pair<std::string, std::string>>& kws, const std::string& kw) {
        for (const auto& [k, v] : kws)
            if (k == kw)
                return v;
        return std::string();
    };
    int targets = 0;
    for (uint64_t seed = 1; seed <= 120; ++seed) {
        const progen::Program p = progen::GenerateComponents(tables(), seed);
        std::set<std::string> shortChars, named;
        for (const progen::Field& f : p.fields)
            if (f.type == 'U')
                shortChars.insert("#" + f.name);
        std::map<std::string, std::set<std::string>> properties;  // a component's properties over one
        for (const progen::Component& c : p.components)
            for (const std::string& l : c.lines) {
                const auto [cmd, kws] = progen::SplitLine(l);
                const std::vector<std::string> get = progen::Tokens(valueOf(kws, "GET"));
                if (cmd == "DEFINE_PTY" && get.size() == 2 && get[0] == "*AUTO" && shortChars.count(get[1]))
                    properties["#" + c.name].insert(valueOf(kws, "NAME"));
                if (cmd == "DEFINE_MAP" || cmd == "DEFINE_COM") {
                    const std::string cls = valueOf(kws, "CLASS"), name = valueOf(kws, "NAME");
                    if (shortChars.count(cls))
                        named.insert(name + ".Value");
                    for (const std::string& property : properties[cls])
                        named.insert(name + "." + property);
                }
                if ((cmd == "CHANGE" && named.count(valueOf(kws, "FIELD"))) ||
                    (cmd == "CASE" && named.count(valueOf(kws, "OF_FIELD"))))
                    ++targets;
            }
    }
    EXPECT_GT(targets, 3);
    int ranges = 0, open = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        std::set<std::string> shortChars;
        for (const progen::Field& f : p.fields)
            if (f.type == 'U')
                shortChars.insert(f.name), shortChars.insert("#" + f.name);
        for (const std::string& l : progen::AllLines(p)) {
            const auto [cmd, kws] = progen::SplitLine(l);
            if (cmd != "RANGECHECK" || !shortChars.count(valueOf(kws, "FIELD")))
                continue;
            ++ranges;
            const std::string v = valueOf(kws, "RANGE");
            for (const std::string& range : progen::Tokens(v))  // "(FROM TO)"
                for (const std::string& b : progen::Tokens(range.substr(1, range.size() - 2)))
                    EXPECT_TRUE(b[0] == '\'' || b == "*LOVAL" || b == "*HIVAL") << seed << ": " << l;
            open += v.find("*LOVAL") != std::string::npos || v.find("*HIVAL") != std::string::npos;
        }
    }
    EXPECT_GT(ranges, 3);
    EXPECT_GT(open, 0);
}

/* The run subset judges fields by their whole storage: over its seeds it
** gives a field of every type letter SQL null and then another special
** value or its default (nullable fields of the kinds that hold a state),
** longs and doubles their highest and lowest values, KEEP_ commands inside
** SELECTLIST bodies with keys, and check blocks of decimals of widths past a
** double's digits whose bounds are special values, each counted. */
TEST(Progen, RunSubsetWritesTheStoresOfWholeStorage)
{
    std::set<char> afterSqlNull, specialKinds;
    std::set<std::string> keeps;
    bool longExtreme = false, doubleExtreme = false, keyed = false, wideCheck = false, specialBound = false;
    int checks = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed, {progen::kFlowAndData});
        std::map<std::string, char> type;
        for (const progen::Field& f : p.fields)
            type[f.name] = f.type;
        std::string sqlNulled;
        bool selecting = false;
        for (const std::string& line : p.lines) {
            // the command and its keywords, a label before them left out
            const size_t colon = line.find(": ");
            const std::string l = colon != std::string::npos && colon <= 3 ? line.substr(colon + 2) : line;
            const std::string cmd = l.substr(0, l.find(' ')), rest = l.find(' ') == std::string::npos ? "" : l.substr(l.find(' '));
            const size_t at = rest.find("FIELD(#");
            const std::string name = at == std::string::npos ? "" : rest.substr(at + 7, rest.find(')', at) - at - 7);
            if (cmd == "CHANGE" && rest.find("TO(*SQLNULL)") != std::string::npos)
                sqlNulled = name;
            else if (cmd == "CHANGE" && name == sqlNulled && !name.empty() && rest.find("TO(*") != std::string::npos)
                afterSqlNull.insert(type[name]);
            if (cmd == "CHANGE" && (rest.find("TO(*HIVAL)") != std::string::npos || rest.find("TO(*LOVAL)") != std::string::npos)) {
                specialKinds.insert(type[name]);
                longExtreme = longExtreme || type[name] == 'L';
                doubleExtreme = doubleExtreme || type[name] == 'D';
            }
            if (cmd == "SELECTLIST")
                selecting = true;
            if (cmd.rfind("KEEP_", 0) == 0) {
                EXPECT_TRUE(selecting) << seed << ": " << l;
                keeps.insert(cmd);
                keyed = keyed || rest.find("BY_FIELD(") != std::string::npos;
            }
            if (cmd == "RANGECHECK" || cmd == "VALUECHECK") {
                for (const progen::Field& f : p.fields)
                    wideCheck = wideCheck || (rest.find("FIELD(#" + f.name + ")") != std::string::npos &&
                                              (f.type == 'P' || f.type == 'S') && f.length > 15);
                specialBound = specialBound || rest.find("*HIVAL") != std::string::npos ||
                               rest.find("*LOVAL") != std::string::npos;
                // every bound and value is an element of at most 20 characters, sign and point included
                const size_t list = rest.find(cmd == "RANGECHECK" ? "RANGE(" : "WITH_LIST(");
                ASSERT_NE(list, std::string::npos) << seed << ": " << l;
                std::string value;
                int depth = 1;
                for (size_t i = rest.find('(', list) + 1; i < rest.size() && depth > 0; ++i) {
                    const char c = rest[i];
                    if (c == ' ' || c == '(' || c == ')') {
                        EXPECT_LE(value.size(), 20u) << seed << ": " << l;
                        value.clear();
                        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
                    } else {
                        value += c;
                    }
                }
                ++checks;
            }
        }
    }
    for (char k : std::string("PSIEHUB234"))
        EXPECT_TRUE(afterSqlNull.count(k)) << k << " given SQL null and then a special value";
    EXPECT_TRUE(longExtreme && doubleExtreme);
    EXPECT_EQ(keeps.size(), 5u) << "every KEEP_ command";
    EXPECT_TRUE(keyed);
    EXPECT_TRUE(wideCheck) << "a check of a decimal of more than 15 digits";
    EXPECT_TRUE(specialBound);
    EXPECT_GT(checks, 0);
}
