// Every keyword whose values the language enumerates takes only them: a
// value outside its list is refused at its line (DCM0310, and the command
// is not checked further, PRC0007), never read as another value; every
// listed value checks clean. Driven by the value lists of the parameter
// definitions, so a keyword given a list is covered here at once: each
// command with one needs a place in a function below.
#include "checker_fixture.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "params/fixed_text.h"
#include "params/parsed_command.h"

using checker_test::CheckJob;
using checker_test::Message;
using checker_test::OnLine;
using namespace dqov::cmdparm;

namespace {

/* Where a command (or one keyword of it, "CMD KW") stands in a function
** that checks clean: the lines before it, the command with '%' where the
** keyword goes, the lines after it; '@' is the number of the case, which
** makes the names it defines its own. */
struct Place {
    std::vector<std::string> before;
    std::string line;
    std::vector<std::string> after;
};

const std::map<std::string, Place>& Places()
{
    static const std::map<std::string, Place> places = {
        {"SELECT", {{}, "SELECT FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {"ENDSELECT"}}},
        // a block of records is read by the file's order, not by key values
        {"SELECT OPTIONS", {{}, "SELECT FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) %", {"ENDSELECT"}}},
        {"FETCH", {{}, "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {}}},
        {"INSERT", {{}, "INSERT FIELDS(#CUSTNO #CUSTNAM) TO_FILE(CUSTMST) %", {}}},
        {"UREQUEST", {{}, "UREQUEST FIELDS(#CUSTNO) %", {}}},
        {"UDISPLAY", {{}, "UDISPLAY FIELDS(#CUSTNO) %", {}}},
        {"SET_MODE", {{}, "SET_MODE %", {}}},
        {"IF_MODE", {{}, "IF_MODE %", {"ENDIF"}}},
        {"CHANGE", {{}, "CHANGE FIELD(#CREDIT) TO(1) %", {}}},
        {"DELETE", {{}, "DELETE FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {}}},
        {"UPDATE", {{}, "UPDATE FIELDS(#CUSTNAM) IN_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {}}},
        {"CHECK_FOR", {{}, "CHECK_FOR FOR_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {}}},
        {"MESSAGE", {{}, "MESSAGE MSGTXT('Text') %", {}}},
        {"ABORT", {{}, "ABORT MSGTXT('Text') %", {}}},
        {"EXIT", {{}, "EXIT MSGTXT('Text') %", {}}},
        {"MENU", {{}, "MENU MSGTXT('Text') %", {}}},
        {"ENDCHECK", {{"BEGINCHECK"}, "ENDCHECK MSGTXT('Text') %", {}}},
        {"ON_ERROR", {{"BEGINCHECK"}, "ON_ERROR MSGTXT('Text') %", {"ENDCHECK"}}},
        {"IF_ERROR", {{"BEGINCHECK"}, "IF_ERROR MSGTXT('Text') %", {"ENDIF", "ENDCHECK"}}},
        {"SET_ERROR", {{"BEGINCHECK"}, "SET_ERROR FOR_FIELD(#CREDIT) MSGTXT('Text') %", {"ENDCHECK"}}},
        {"DATECHECK", {{"BEGINCHECK"}, "DATECHECK FIELD(#CREDIT) %", {"ENDCHECK"}}},
        {"RANGECHECK", {{"BEGINCHECK"}, "RANGECHECK FIELD(#CREDIT) RANGE((0 1000)) %", {"ENDCHECK"}}},
        {"VALUECHECK", {{"BEGINCHECK"}, "VALUECHECK FIELD(#CREDIT) WITH_LIST(1 2) %", {"ENDCHECK"}}},
        {"CONDCHECK", {{"BEGINCHECK"}, "CONDCHECK FIELD(#CREDIT) COND('#CREDIT > 0') %", {"ENDCHECK"}}},
        {"FILECHECK",
         {{"BEGINCHECK"}, "FILECHECK FIELD(#CUSTNO) USING_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {"ENDCHECK"}}},
        {"CALLCHECK", {{"BEGINCHECK"}, "CALLCHECK FIELD(#CUSTNO) BY_CALLING(CHKPGM) %", {"ENDCHECK"}}},
        {"CALL", {{}, "CALL PGM(KWPGM) %", {}}},
        {"UPRINT", {{}, "UPRINT FIELDS(#CUSTNO) %", {}}},
        {"ENDPRINT",
         {{"DEF_LINE NAME(#KWN@) FIELDS(#CUSTNO)", "PRINT LINE(#KWN@)"}, "ENDPRINT %", {}}},
        {"REQUEST", {{}, "REQUEST FIELDS(#CUSTNO) %", {}}},
        {"DISPLAY", {{}, "DISPLAY FIELDS(#CUSTNO) %", {}}},
        {"POP_UP", {{}, "POP_UP FIELDS(#CUSTNO) %", {}}},
        {"DEF_LIST", {{}, "DEF_LIST NAME(#KWL@) FIELDS(#CUSTNO) %", {}}},
        {"ADD_ENTRY", {{"DEF_LIST NAME(#KWL@) FIELDS(#CUSTNO)"}, "ADD_ENTRY TO_LIST(#KWL@) %", {}}},
        {"INZ_LIST", {{"DEF_LIST NAME(#KWL@) FIELDS(#CUSTNO)"}, "INZ_LIST NAMED(#KWL@) %", {}}},
        {"UPD_ENTRY", {{"DEF_LIST NAME(#KWL@) FIELDS(#CUSTNO)"}, "UPD_ENTRY IN_LIST(#KWL@) %", {}}},
        {"SELECTLIST",
         {{"DEF_LIST NAME(#KWB@) FIELDS(#CUSTNO) TYPE(*BROWSE)"}, "SELECTLIST NAMED(#KWB@) %", {"ENDSELECT"}}},
        {"IF_STATUS", {{}, "IF_STATUS %", {"ENDIF"}}},
        {"EXCHANGE", {{}, "EXCHANGE FIELDS(#CUSTNO) %", {}}},
        {"EXEC_CPF", {{}, "EXEC_CPF COMMAND('DSPLIB') %", {}}},
        {"EXEC_OS400", {{}, "EXEC_OS400 CPFCMD('DSPLIB') %", {}}},
        {"DEF_HEAD", {{}, "DEF_HEAD NAME(#KWH@) FIELDS(#CUSTNO) %", {}}},
        {"DEF_FOOT", {{}, "DEF_FOOT NAME(#KWF@) FIELDS(#CUSTNO) %", {}}},
        {"DEF_LINE", {{}, "DEF_LINE NAME(#KWD@) FIELDS(#CUSTNO) %", {}}},
        {"DEF_BREAK", {{}, "DEF_BREAK NAME(#KWR@) FIELDS(#CUSTNO) %", {}}},
        {"CLOSE", {{}, "CLOSE FILE(CUSTMST) %", {}}},
        {"LOC_ENTRY",
         {{"DEF_LIST NAME(#KWL@) FIELDS(#CUSTNO)"}, "LOC_ENTRY IN_LIST(#KWL@) WHERE('#CUSTNO = 1') %", {}}},
        {"SORT_LIST", {{"DEF_LIST NAME(#KWL@) FIELDS(#CUSTNO)"}, "SORT_LIST NAMED(#KWL@) %", {}}},
        {"IF_KEY", {{}, "IF_KEY %", {"ENDIF"}}},
        {"BROWSE", {{}, "BROWSE FIELDS(#CUSTNO) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {}}},
        {"OPEN", {{}, "OPEN FILE(CUSTMST) %", {}}},
        {"DEF_COND", {{}, "DEF_COND NAME(*KWC@) COND('#CREDIT > 0') %", {}}},
        {"SELECT_SQL", {{}, "SELECT_SQL FIELDS(#CUSTNO) FROM_FILES((CUSTMST)) %", {"ENDSELECT"}}},
    };
    return places;
}

std::vector<std::string> Words(const char* text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

/* One value of one keyword's element, written as the source would. */
struct Case {
    std::string command, keyword, value, text;
};

/* The keyword with `value` as element e, the other elements their
** defaults (a list's entry of a field and its order: a field of the file). */
std::string Written(const ParamDef& p, int e, const std::string& value)
{
    if (p.layout == 'R' && p.elementCount == 2)
        return std::string(p.keyword) + "((#CUSTNO " + value + "))";
    if (p.layout != 'S' || p.elementCount == 1)
        return std::string(p.keyword) + "(" + value + ")";
    std::vector<std::string> parts = Words(p.defaults);
    parts.resize(static_cast<size_t>(e) + 1, "*NONE");
    parts[static_cast<size_t>(e)] = value;
    std::string out = std::string(p.keyword) + "(";
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? " " : "") + parts[i];
    return out + ")";
}

/* The values outside an element's list: a special value of no meaning, one
** a letter longer than a listed one (read as that one by a compare over its
** length), and, where no name may stand, a plain name. */
std::vector<std::string> Outside(const std::vector<std::string>& listed, bool names)
{
    std::vector<std::string> out = {"*BOGUS"};
    for (const std::string& v : listed)
        if (v[0] == '*' && v.size() < 10) {
            out.push_back(v + "X");
            break;
        }
    if (!names)
        out.push_back("BOGUS");
    return out;
}

/* Every keyword's element with a list, and the flag sets of the commands
** placed here: its listed values ('good') and values outside ('bad'). */
void Cases(std::vector<Case>& good, std::vector<Case>& bad, std::string& unplaced)
{
    for (const CommandDef& c : kCommands) {
        for (int i = 0; i < c.count; ++i) {
            const ParamDef& p = c.params[i];
            // FUNCTION's options stand on the function's first line, which
            // every function here has: their list is the preparation's test's
            if (p.keyword[0] == '@' || std::string_view(c.name) == "FUNCTION")
                continue;
            for (int e = 0; e < p.elementCount; ++e) {
                const bool flags = p.layout == 'F';
                if (flags ? e > 0 || !*p.values() : !*p.values(e))
                    continue;
                if (!Places().count(c.name)) {
                    unplaced += std::string(c.name) + " " + p.keyword + "\n";
                    continue;
                }
                std::vector<std::string> listed;
                bool names = false;
                for (const std::string& v : Words(flags ? p.values() : p.values(e))) {
                    names = names || v == "&LABEL" || v == "&FIELD" || v == "&NUMBER";
                    if (v == "&LABEL")
                        listed.push_back("L10");
                    else if (v[0] != '&')
                        listed.push_back(v);
                }
                if (flags)
                    names = true;  // a flag set takes a number after *BLOCK
                for (const std::string& v : listed)  // a block size is given with *BLOCK
                    good.push_back({c.name, p.keyword, v, Written(p, e, v == "*BLOCK" ? v + " 50" : v)});
                for (const std::string& v : Outside(listed, names))
                    bad.push_back({c.name, p.keyword, v, Written(p, e, v)});
            }
        }
    }
}

/* The lines of a function: FUNCTION first, each case's command with the
** lines it needs, and the label the listed label forms name; the line of
** each case. */
std::vector<std::string> Function(const std::vector<Case>& cases, size_t from, size_t to,
                                  std::vector<uint32_t>& lines)
{
    std::vector<std::string> f = {"FUNCTION OPTIONS(*DIRECT)"};
    for (size_t k = from; k < to; ++k) {
        const auto keyword = Places().find(cases[k].command + " " + cases[k].keyword);
        const Place& at = keyword != Places().end() ? keyword->second : Places().at(cases[k].command);
        const auto own = [&](std::string line) {
            for (size_t n = line.find('@'); n != std::string::npos; n = line.find('@'))
                line.replace(n, 1, std::to_string(k));
            return line;
        };
        for (const std::string& b : at.before)
            f.push_back(own(b));
        std::string line = own(at.line);
        line.replace(line.find('%'), 1, cases[k].text);
        f.push_back(line);
        lines.push_back(static_cast<uint32_t>(f.size()));
        for (const std::string& a : at.after)
            f.push_back(own(a));
    }
    f.push_back("L10: RETURN");
    return f;
}

}  // namespace

TEST_F(CheckJob, EveryEnumeratedKeywordHasAPlaceInTheTest)
{
    std::vector<Case> good, bad;
    std::string unplaced;
    Cases(good, bad, unplaced);
    EXPECT_EQ(unplaced, "");
    // the keywords the issue found read as other values are among them
    for (const char* k : {"MESSAGE TYPE", "FETCH IO_ERROR", "FETCH VAL_ERROR", "FETCH NOT_FOUND", "DELETE NOT_FOUND",
                          "SELECT END_FILE", "OPEN IO_ERROR", "SELECT GENERIC", "FETCH ISSUE_MSG", "FETCH CHECK_ONLY",
                          "SELECT_SQL DISTINCT", "CHANGE ROUND_UP", "INSERT AUTOCOMMIT", "SELECT LOCK",
                          "FETCH RETURN_RRN", "IF_MODE IS", "IF_STATUS IS", "IF_KEY WAS", "CALL EXIT_USED",
                          "CALL MENU_USED", "DISPLAY EXIT_KEY", "DISPLAY PROMPT_KEY", "DEF_LIST TYPE",
                          "EXCHANGE OPTION", "SORT_LIST BY_FIELDS", "ENDCHECK TYPE", "SET_ERROR TYPE",
                          "DATECHECK IF_VALID", "VALUECHECK IN_LIST", "FILECHECK IN_FILE", "CALLCHECK IF_INVALID",
                          "OPEN QRYSLT", "POP_UP MENU_KEY", "REQUEST ADD_KEY"}) {
        bool found = false;
        for (const Case& c : bad)
            found = found || c.command + " " + c.keyword == k;
        EXPECT_TRUE(found) << k;
    }
}

// A value outside its keyword's list is refused at its line; the refusal
// names the keyword and the value as written.
TEST_F(CheckJob, AValueOutsideItsListIsRefusedAtItsLine)
{
    std::vector<Case> good, bad;
    std::string unplaced;
    Cases(good, bad, unplaced);
    ASSERT_GT(bad.size(), 100u);
    std::vector<uint32_t> lines;
    addFunction("DEMOIO", "KWOUT", Function(bad, 0, bad.size(), lines));
    prepare("DEMOIO", "KWOUT");
    run();
    const std::vector<Message> all = messages();
    for (size_t k = 0; k < bad.size(); ++k) {
        const std::vector<std::string> on = OnLine(all, lines[k]);
        const std::string refusal = "DCM0310 " + dqov::text::Fixed(bad[k].keyword, 10) + bad[k].value;
        bool refused = false, stopped = false;
        for (const std::string& m : on) {
            refused = refused || m == refusal;
            stopped = stopped || m.rfind("PRC0007", 0) == 0;
        }
        EXPECT_TRUE(refused && stopped) << bad[k].command << " " << bad[k].text << " line " << lines[k] << ": "
                                        << ::testing::PrintToString(on);
    }
}

// Every listed value of every keyword checks clean. The values of one
// command go into functions of a few commands each, so that the screens and
// report lines of a function stay within their panel and page.
TEST_F(CheckJob, EveryListedValueChecksClean)
{
    std::vector<Case> good, bad;
    std::string unplaced;
    Cases(good, bad, unplaced);
    ASSERT_GT(good.size(), 200u);
    int jobs = 0;
    for (size_t from = 0; from < good.size();) {
        size_t to = from + 1;
        while (to < good.size() && to - from < 8 && good[to].command == good[from].command)
            ++to;
        std::vector<uint32_t> lines;
        const std::string function = "KW" + std::to_string(++jobs);
        addFunction("DEMOIO", function, Function(good, from, to, lines));
        prepare("DEMOIO", function);
        run();
        const std::vector<Message> all = messages();
        for (size_t k = from; k < to; ++k) {
            const std::vector<std::string> on = OnLine(all, lines[k - from]);
            EXPECT_TRUE(on.empty()) << good[k].command << " " << good[k].text << ": " << ::testing::PrintToString(on);
        }
        from = to;
    }
}

// Where a list takes a field or a label, the handler finds it: a record
// number keyword names a field of the function, and the exit and menu
// requests of a called function a label of the routine.
TEST_F(CheckJob, FieldsAndLabelsStandingForListedValuesAreFound)
{
    addFunction("DEMOIO", "KWFLD",
                {"FUNCTION OPTIONS(*DIRECT)",                                                           // 1
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) RETURN_RRN(NOFIELD)",    // 2
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) RETURN_RRN(#IORRN)",     // 3
                 "CALL PGM(KWPGM) EXIT_USED(L99) MENU_USED(L10)",                                       // 4
                 "CALL PGM(KWPGM) EXIT_USED(*MENU) MENU_USED(L98)",                                     // 5
                 "L10: RETURN"});
    prepare("DEMOIO", "KWFLD");
    run();
    const std::vector<Message> all = messages();
    EXPECT_EQ(OnLine(all, 2), checker_test::Lines{"PRC1196 FETCH     RETURN_RRNNOFIELD"});
    EXPECT_TRUE(OnLine(all, 3).empty()) << ::testing::PrintToString(OnLine(all, 3));
    EXPECT_EQ(OnLine(all, 4), checker_test::Lines{"PRC0163 EXIT_USED(L99)"});
    EXPECT_EQ(OnLine(all, 5), checker_test::Lines{"PRC0163 MENU_USED(L98)"});
}
