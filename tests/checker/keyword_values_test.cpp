// Every keyword whose values the language enumerates takes only them: a
// value outside its list is refused at its line (DCM0310, and the command
// is not checked further, PRC0007), never read as another value; every
// listed value checks clean. Driven by the value lists of the parameter
// definitions, so a keyword given a list is covered here at once: each
// command with one needs a place in a function below (a test fails until it
// has one).
#include "checker_fixture.h"

#include <algorithm>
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
** keyword goes, the lines after it; '@' is the case's own two letters,
** which make the names it defines its own. FUNCTION's keywords stand on
** the function's first line. */
struct Place {
    std::vector<std::string> before;
    std::string line;
    std::vector<std::string> after;
};

const std::map<std::string, Place>& Places()
{
    static const std::map<std::string, Place> places = {
        {"SELECT", {{}, "SELECT FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {"ENDSELECT"}}},
        // the file of a file command: named, or the first (no key values then)
        {"SELECT FROM_FILE", {{}, "SELECT FIELDS(#CUSTNAM) %", {"ENDSELECT"}}},
        {"FETCH FROM_FILE", {{}, "FETCH FIELDS(#CUSTNAM) %", {}}},
        {"INSERT TO_FILE", {{}, "INSERT FIELDS(#CUSTNO #CUSTNAM) %", {}}},
        {"DELETE FROM_FILE", {{}, "DELETE %", {}}},
        {"UPDATE IN_FILE", {{}, "UPDATE FIELDS(#CUSTNAM) %", {}}},
        {"CHECK_FOR FOR_FILE", {{}, "CHECK_FOR %", {}}},
        {"BROWSE FROM_FILE", {{}, "BROWSE FIELDS(#CUSTNO) %", {}}},
        {"FILECHECK USING_FILE", {{"BEGINCHECK"}, "FILECHECK FIELD(#CUSTNO) %", {"ENDCHECK"}}},
        {"RENAME", {{}, "RENAME % FIELDS((#CUSTNAM #KWN@))", {}}},
        {"POINT", {{}, "POINT FILE(CUSTMST) %", {"FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)"}}},
        {"POINT FILE", {{}, "POINT %", {"FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)"}}},
        {"CLOSE FILE", {{}, "CLOSE %", {}}},
        {"SUBMIT", {{}, "SUBMIT PGM(KWPGM) %", {}}},
        {"DEF_ARRAY",
         {{"DEFINE FIELD(#I@) TYPE(*DEC) LENGTH(3) DECIMALS(0)"},
          "DEF_ARRAY NAME(#A@) INDEXES(#I@) OF_FIELDS(#CREDIT) %",
          {}}},
        {"FUNCTION", {{}, "FUNCTION OPTIONS(*DIRECT) %", {}}},
        // a block of records is read by the file's order, not by key values
        {"SELECT OPTIONS", {{}, "SELECT FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) %", {"ENDSELECT"}}},
        {"FETCH", {{}, "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {}}},
        // a record read by its number is not read by key values too
        {"FETCH WITH_RRN", {{}, "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) %", {}}},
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
        {"ENDPRINT", {{"DEF_LINE NAME(#KWN@) FIELDS(#CUSTNO)", "PRINT LINE(#KWN@)"}, "ENDPRINT %", {}}},
        {"REQUEST", {{}, "REQUEST FIELDS(#CUSTNO) %", {}}},
        {"DISPLAY", {{}, "DISPLAY FIELDS(#CUSTNO) %", {}}},
        // a framed window from line 1 leaves no room for its frame
        {"POP_UP", {{}, "POP_UP FIELDS(#CUSTNO) AT_LOC(3 5) %", {}}},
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
        // a foot's lines start below the report's last line
        {"DEF_FOOT",
         {{"DEF_REPORT FORMSIZE(66 132) OVERFLOW(60) LAST_LINE(40)"}, "DEF_FOOT NAME(#KWF@) FIELDS(#CUSTNO) %", {}}},
        {"DEF_LINE", {{}, "DEF_LINE NAME(#KWD@) FIELDS(#CUSTNO) %", {}}},
        {"DEF_BREAK", {{}, "DEF_BREAK NAME(#KWR@) FIELDS(#CUSTNO) %", {}}},
        {"CLOSE", {{}, "CLOSE FILE(CUSTMST) %", {}}},
        {"LOC_ENTRY",
         {{"DEF_LIST NAME(#KWL@) FIELDS(#CUSTNO)"}, "LOC_ENTRY IN_LIST(#KWL@) WHERE('#CUSTNO = 1') %", {}}},
        {"SORT_LIST", {{"DEF_LIST NAME(#KWL@) FIELDS(#CUSTNO)"}, "SORT_LIST NAMED(#KWL@) %", {}}},
        {"IF_KEY", {{}, "IF_KEY %", {"ENDIF"}}},
        {"BROWSE", {{}, "BROWSE FIELDS(#CUSTNO) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) %", {}}},
        {"OPEN", {{}, "OPEN FILE(CUSTMST) %", {"FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)"}}},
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
            // FUNCTION's options choose what the function is (a built-in,
            // a web event): one alone does not make a function that checks
            // clean, so their list is the preparation's test's
            if (p.keyword[0] == '@' || (std::string_view(c.name) == "FUNCTION" && p.layout == 'F'))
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
                    names = names || v == "&LABEL" || v == "&FIELD" || v == "&NAME" || v == "&NUMBER";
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

/* The lines of a function: FUNCTION first (a FUNCTION case's own line),
** each case's command with the lines it needs, and the label the listed
** label forms name; the line of each case. */
std::vector<std::string> Function(const std::vector<Case>& cases, size_t from, size_t to,
                                  std::vector<uint32_t>& lines)
{
    std::vector<std::string> f = {"FUNCTION OPTIONS(*DIRECT)"};
    for (size_t k = from; k < to; ++k) {
        const auto keyword = Places().find(cases[k].command + " " + cases[k].keyword);
        const Place& at = keyword != Places().end() ? keyword->second : Places().at(cases[k].command);
        // two letters of the case's own (names of an array take three characters)
        const std::string letters = {char('A' + k / 26 % 26), char('A' + k % 26)};
        const auto own = [&](std::string line) {
            for (size_t n = line.find('@'); n != std::string::npos; n = line.find('@'))
                line.replace(n, 1, letters);
            return line;
        };
        if (cases[k].command == "FUNCTION") {
            std::string line = own(at.line);
            f[0] = line.replace(line.find('%'), 1, cases[k].text);
            lines.push_back(1);
            continue;
        }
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

/* The functions the cases go into, as ranges of cases: up to `most` cases
** of one command in each (of any command when `mixed`), a FUNCTION case
** alone (it takes the function's first line). */
std::vector<std::pair<size_t, size_t>> Batches(const std::vector<Case>& cases, size_t most, bool mixed)
{
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t from = 0; from < cases.size();) {
        size_t to = from + 1;
        if (cases[from].command != "FUNCTION")
            while (to < cases.size() && to - from < most && cases[to].command != "FUNCTION" &&
                   (mixed || cases[to].command == cases[from].command))
                ++to;
        out.emplace_back(from, to);
        from = to;
    }
    return out;
}

}  // namespace

TEST_F(CheckJob, EveryEnumeratedKeywordHasAPlaceInTheTest)
{
    std::vector<Case> good, bad;
    std::string unplaced;
    Cases(good, bad, unplaced);
    EXPECT_EQ(unplaced, "");
    // the keywords the issue found read as other values are among them
    for (const char* k :
         {"MESSAGE TYPE", "FETCH IO_ERROR", "FETCH VAL_ERROR", "FETCH NOT_FOUND", "DELETE NOT_FOUND", "SELECT END_FILE",
          "OPEN IO_ERROR", "SELECT GENERIC", "FETCH ISSUE_MSG", "FETCH CHECK_ONLY", "SELECT_SQL DISTINCT",
          "CHANGE ROUND_UP", "INSERT AUTOCOMMIT", "SELECT LOCK", "FETCH RETURN_RRN", "IF_MODE IS", "IF_STATUS IS",
          "IF_KEY WAS", "CALL EXIT_USED", "CALL MENU_USED", "DISPLAY EXIT_KEY", "DISPLAY PROMPT_KEY", "DEF_LIST TYPE",
          "EXCHANGE OPTION", "SORT_LIST BY_FIELDS", "ENDCHECK TYPE", "SET_ERROR TYPE", "DATECHECK IF_VALID",
          "VALUECHECK IN_LIST", "FILECHECK IN_FILE", "CALLCHECK IF_INVALID", "OPEN QRYSLT", "POP_UP MENU_KEY",
          "REQUEST ADD_KEY",
          // and the keywords that took a special value of no meaning as their none or
          // their default: the fields a list or a message may name, the status field,
          // a POINT's redirections, the standard heading, the browse list, the received
          // data structure, a file command's file, libraries and job attributes
          "DEF_LIST COUNTER", "DEF_LIST TOP_ENTRY", "DEF_LIST SCROLL_TXT", "MESSAGE WINDOW_FLD", "FETCH IO_STATUS",
          "CLOSE IO_STATUS", "ENDPRINT IO_STATUS", "SELECT_SQL IO_STATUS", "POINT TO_FILE", "POINT TO_MEMBER",
          "DISPLAY STD_HEAD", "POP_UP BROWSELIST", "FUNCTION RCV_DS", "DEF_ARRAY OVERLAYING", "FETCH FROM_FILE",
          "INSERT TO_FILE", "CLOSE FILE", "FILECHECK USING_FILE", "CALL PGM_LIB", "SUBMIT JOB", "SUBMIT OUTQ"}) {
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
    // every function stored before the first job, which then reads the
    // repository as it stands
    std::vector<std::pair<size_t, size_t>> batches = Batches(bad, bad.size(), true);
    std::vector<std::vector<uint32_t>> lines(batches.size());
    for (size_t b = 0; b < batches.size(); ++b)
        addFunction("DEMOIO", "KWOUT" + std::to_string(b),
                    Function(bad, batches[b].first, batches[b].second, lines[b]));
    for (size_t b = 0; b < batches.size(); ++b) {
        prepare("DEMOIO", "KWOUT" + std::to_string(b));
        run();
        ASSERT_NE(output.find("Checking ended"), std::string::npos) << output;
        const std::vector<Message> all = messages();
        for (size_t k = batches[b].first; k < batches[b].second; ++k) {
            const uint32_t line = lines[b][k - batches[b].first];
            const std::vector<std::string> on = OnLine(all, line);
            const std::string refusal = "DCM0310 " + dqov::text::Fixed(bad[k].keyword, 10) + bad[k].value;
            bool refused = false, stopped = false;
            for (const std::string& m : on) {
                refused = refused || m == refusal;
                stopped = stopped || m.rfind("PRC0007", 0) == 0;
            }
            EXPECT_TRUE(refused && stopped)
                << bad[k].command << " " << bad[k].text << " line " << line << ": " << ::testing::PrintToString(on);
        }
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
    std::vector<std::pair<size_t, size_t>> batches = Batches(good, 8, false);
    std::vector<std::vector<uint32_t>> lines(batches.size());
    for (size_t b = 0; b < batches.size(); ++b)
        addFunction("DEMOIO", "KW" + std::to_string(b), Function(good, batches[b].first, batches[b].second, lines[b]));
    for (size_t b = 0; b < batches.size(); ++b) {
        prepare("DEMOIO", "KW" + std::to_string(b));
        run();
        // the job ran to its end: a function it could not load says nothing at any line
        ASSERT_NE(output.find("Checking ended"), std::string::npos) << output;
        const std::vector<Message> all = messages();
        for (size_t k = batches[b].first; k < batches[b].second; ++k) {
            const std::vector<std::string> on = OnLine(all, lines[b][k - batches[b].first]);
            EXPECT_TRUE(on.empty()) << good[k].command << " " << good[k].text << ": " << ::testing::PrintToString(on);
        }
    }
}

// Where a list takes a field or a label, the handler finds it: a record
// number keyword names a field of the function, the exit and menu requests
// of a called function and the I/O error of any command a label of the
// routine; a screen key's condition (no list: a name the function gives)
// is one a DEF_COND defines.
TEST_F(CheckJob, FieldsAndLabelsStandingForListedValuesAreFound)
{
    // the functions stored before the first job, which then reads the
    // repository as it stands; an I/O error of the commands whose handler
    // is not the common file check goes to a label of the routine too
    addFunction("DEMOIO", "KWLBL",
                {"FUNCTION OPTIONS(*DIRECT)",                                    // 1
                 "OPEN FILE(CUSTMST) IO_ERROR(L99)",                             // 2
                 "CLOSE FILE(CUSTMST) IO_ERROR(L98)",                            // 3
                 "DEF_LINE NAME(#KWLN) FIELDS(#CUSTNO)",                         // 4
                 "PRINT LINE(#KWLN)",                                            // 5
                 "ENDPRINT IO_ERROR(L97)",                                       // 6
                 "UPRINT FIELDS(#CUSTNO) IO_ERROR(L96)",                         // 7
                 "OPEN FILE(CUSTMST) IO_ERROR(L10)",                             // 8
                 "CLOSE FILE(CUSTMST) IO_ERROR(L10)",                            // 9
                 "ENDPRINT IO_ERROR(L10)",                                       // 10
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO)",  // 11
                 "L10: RETURN"});
    addFunction("DEMOIO", "KWFLD",
                {"FUNCTION OPTIONS(*DIRECT)",                                                           // 1
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) RETURN_RRN(NOFIELD)",    // 2
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(#CUSTNO) RETURN_RRN(#IORRN)",     // 3
                 "CALL PGM(KWPGM) EXIT_USED(L99) MENU_USED(L10)",                                       // 4
                 "CALL PGM(KWPGM) EXIT_USED(*MENU) MENU_USED(L98)",                                     // 5
                 "L10: RETURN"});
    addFunction("DEMOIO", "KWCND",
                {"FUNCTION OPTIONS(*DIRECT)",                                                            // 1
                 "DEF_COND NAME(*KWC) COND('#CREDIT > 0')",                                              // 2
                 "DISPLAY FIELDS(#CUSTNO) ADD_KEY(*YES *NEXT *NOCOND)",                                  // 3
                 "DISPLAY FIELDS(#CUSTNO) USER_KEYS((5 'Text' *NEXT *NOCOND))",                          // 4
                 "DISPLAY FIELDS(#CUSTNO) ADD_KEY(*YES *NEXT *KWC) USER_KEYS((5 'Text' *NEXT *KWC))",    // 5
                 "DISPLAY FIELDS(#CUSTNO) EXIT_KEY(*YES *EXIT *KWC *LOW) PROMPT_KEY(*DFT *AUTO *NONE)",  // 6
                 "RETURN"});
    prepare("DEMOIO", "KWLBL");
    run();
    std::vector<Message> all = messages();
    EXPECT_EQ(OnLine(all, 2), checker_test::Lines{"PRC0025 L99"});
    EXPECT_EQ(OnLine(all, 3), checker_test::Lines{"PRC0025 L98"});
    EXPECT_EQ(OnLine(all, 6), checker_test::Lines{"PRC0025 L97"});
    EXPECT_EQ(OnLine(all, 7), checker_test::Lines{"PRC0025 L96"});
    for (uint32_t line : {8u, 9u, 10u})
        EXPECT_TRUE(OnLine(all, line).empty()) << line << ": " << ::testing::PrintToString(OnLine(all, line));

    prepare("DEMOIO", "KWFLD");
    run();
    all = messages();
    EXPECT_EQ(OnLine(all, 2), checker_test::Lines{"PRC1196 FETCH     RETURN_RRNNOFIELD"});
    EXPECT_TRUE(OnLine(all, 3).empty()) << ::testing::PrintToString(OnLine(all, 3));
    EXPECT_EQ(OnLine(all, 4), checker_test::Lines{"PRC0163 EXIT_USED(L99)"});
    EXPECT_EQ(OnLine(all, 5), checker_test::Lines{"PRC0163 MENU_USED(L98)"});

    prepare("DEMOIO", "KWCND");
    run();
    all = messages();
    EXPECT_EQ(OnLine(all, 3), checker_test::Lines{"DCM0310 ADD_KEY   *NOCOND"});
    EXPECT_EQ(OnLine(all, 4), checker_test::Lines{"DCM0310 USER_KEYS *NOCOND"});
    for (uint32_t line : {5u, 6u})
        EXPECT_TRUE(OnLine(all, line).empty()) << line << ": " << ::testing::PrintToString(OnLine(all, line));
}

namespace {

/* The keywords whose list takes a name (&NAME) of something the function
** or the partition must have: a list shown, a data structure received, a
** file. The other names (libraries, job attributes) are taken as written. */
bool NamesSomethingOfTheFunction(std::string_view keyword)
{
    for (const char* k : {"BROWSELIST", "RCV_DS", "FROM_FILE", "TO_FILE", "IN_FILE", "FOR_FILE", "USING_FILE", "FILE"})
        if (keyword == k)
            return true;
    return false;
}

}  // namespace

// Where a keyword's list takes a field, a label or a name of the function
// in place of its values, a name that names none is refused at its line,
// the finding naming it: never passed on as nothing, nor left for the
// generation to refuse.
TEST_F(CheckJob, ANameStandingForAListedValueNamesWhatTheFunctionHas)
{
    // a name of no field, label, list, structure or file of the sample
    const std::string none = "ZZ9";
    std::vector<Case> cases;
    for (const CommandDef& c : kCommands) {
        // UREQUEST and UDISPLAY reach no check of their own: their names
        // are left to the generation, which refuses the command itself
        if (!Places().count(c.name) || std::string_view(c.name) == "UREQUEST" || std::string_view(c.name) == "UDISPLAY")
            continue;
        for (int i = 0; i < c.count; ++i) {
            const ParamDef& p = c.params[i];
            if (p.keyword[0] == '@' || p.layout == 'F')
                continue;
            for (int e = 0; e < p.elementCount; ++e) {
                const std::vector<std::string> forms = Words(p.values(e));
                auto takes = [&](const char* form) {
                    return std::find(forms.begin(), forms.end(), form) != forms.end();
                };
                if (takes("&FIELD") || takes("&LABEL") || (takes("&NAME") && NamesSomethingOfTheFunction(p.keyword)))
                    cases.push_back({c.name, p.keyword, none, Written(p, e, none)});
            }
        }
    }
    // the forms of the status, record number, list, screen, message, query,
    // array, POINT, outcome and branch keywords, and the named ones
    ASSERT_GT(cases.size(), 80u);
    std::vector<std::pair<size_t, size_t>> batches = Batches(cases, cases.size(), true);
    std::vector<std::vector<uint32_t>> lines(batches.size());
    for (size_t b = 0; b < batches.size(); ++b)
        addFunction("DEMOIO", "KWNAM" + std::to_string(b),
                    Function(cases, batches[b].first, batches[b].second, lines[b]));
    for (size_t b = 0; b < batches.size(); ++b) {
        prepare("DEMOIO", "KWNAM" + std::to_string(b));
        run();
        ASSERT_NE(output.find("Checking ended"), std::string::npos) << output;
        const std::vector<Message> all = messages();
        for (size_t k = batches[b].first; k < batches[b].second; ++k) {
            const uint32_t line = lines[b][k - batches[b].first];
            // the handler's finding: the parameters themselves take the
            // name (no PRC0007 for the command)
            bool refused = false, prepared = true;
            for (const Message& m : all) {
                refused = refused || (m.line == line && m.severity == 'F' && m.data.find(none) != std::string::npos);
                prepared = prepared && !(m.line == line && m.id == "PRC0007");
            }
            refused = refused && prepared;
            EXPECT_TRUE(refused) << cases[k].command << " " << cases[k].text << " line " << line << ": "
                                 << ::testing::PrintToString(OnLine(all, line));
        }
    }
}

// What a command hands on by its place in the program's fields, the names
// it exchanges, the list a screen browses, the file a file command reads
// and the values a WHEN compares: a value the program could not hand on,
// or a name of nothing, is refused at its line by the check alone.
TEST_F(CheckJob, ValuesTheProgramCannotHandOnAreRefusedAtTheirLines)
{
    addFunction("DEMOIO", "KWPASS",
                {"FUNCTION OPTIONS(*DIRECT)",                                           // 1
                 "DEF_LIST NAME(#KWBL) FIELDS(#CUSTNO) TYPE(*BROWSE)",                  // 2
                 "DISPLAY FIELDS(#CUSTNO) BROWSELIST(#KWBL)",                           // 3
                 "DISPLAY FIELDS(#CUSTNO) BROWSELIST(#KWNOLST)",                        // 4
                 "EXCHANGE FIELDS(*BOGUS)",                                             // 5
                 "EXCHANGE FIELDS(#CUSTNO KWNOFLD) OPTION(*ALWAYS)",                    // 6
                 "CALL PGM(KWPGM) PARMS(*BLANK #CUSTNO) EXCHANGE(*DATE)",               // 7
                 "SUBMIT PGM(KWPGM) PARMS(*BOGUS 'A' 5 KWNOFLD)",                       // 8
                 "TRANSFER TOFUNCTION(*NEXT) EXCHANGE(KWNOFLD)",                        // 9
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST) WITH_KEY(*ZERO)",           // 10
                 "FETCH FIELDS(#CUSTNAM)",                                              // 11
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(*FIRST)",                            // 12
                 "FETCH FIELDS(#CUSTNAM) FROM_FILE(CUSTMST *FIRST) WITH_KEY(#CUSTNO)",  // 13
                 "CASE OF_FIELD(#CREDIT)",                                              // 14
                 "WHEN",                                                                // 15
                 "WHEN VALUE_IS('= 1')",                                                // 16
                 "ENDCASE",                                                             // 17
                 "CALL PGM(KWPGM) NUM_LEN(*CALC)",                                      // 18
                 "BEGINCHECK",                                                          // 19
                 "CALLCHECK FIELD(#CUSTNO) BY_CALLING(CHKPGM) PROG_PARM(*HIVAL)",       // 20
                 "ENDCHECK",                                                            // 21
                 "EXECUTE SUBROUTINE(KWS) WITH_PARMS(*BLANK)",                          // 22
                 "EXECUTE SUBROUTINE(KWS) WITH_PARMS(#CUSTNAM)",                        // 23
                 "RETURN",                                                              // 24
                 "SUBROUTINE NAME(KWS) PARMS((#CUSTNAM *RECEIVED))",                    // 25
                 "ENDROUTINE"});
    prepare("DEMOIO", "KWPASS");
    run();
    ASSERT_NE(output.find("Checking ended"), std::string::npos) << output;
    const std::vector<Message> all = messages();
    using checker_test::Lines;
    const std::map<uint32_t, Lines> expected = {
        {4, {"PRC1006 KWNOLST"}},
        {5, {"DCM0406 *BOGUS"}},
        {6, {"DCM0401 KWNOFLD"}},
        {7, {"PRC1196 CALL      PARMS     *BLANK", "DCM0410 *DATE               SV"}},
        {8, {"DCM0406 *BOGUS", "DCM0401 KWNOFLD"}},
        {9, {"DCM0401 KWNOFLD"}},
        {10, {"PRC1196 FETCH     WITH_KEY  *ZERO"}},
        // the file left out is the keyword's default, which names no file
        {11, {"PRC1196 FETCH     FROM_FILE *FIRST"}},
        {12, {"PRC0007 FETCH", "DCM0310 FROM_FILE *FIRST"}},
        {15, {"PRC0181 VALUE_IS"}},
        // *DEFINED is the one way a 3GL program receives its numbers
        {18, {"PRC0007 CALL", "DCM0310 NUM_LEN   *CALC"}},
        {20, {"PRC1196 CALLCHECK PROG_PARM *HIVAL"}},
        {22, {"PRC1196 EXECUTE   WITH_PARMS*BLANK"}},
    };
    for (uint32_t line = 1; line <= 26; ++line) {
        const auto it = expected.find(line);
        EXPECT_EQ(OnLine(all, line), it == expected.end() ? Lines{} : it->second) << "line " << line;
    }
}

// A received data structure, and one passed, is a file of the partition
// whose fields make its record: a name of no file, or of a view (no fields
// of its own), is refused at its line; the structure of a file is taken.
TEST_F(CheckJob, ADataStructureReceivedOrPassedIsOneOfThePartition)
{
    addFunction("DEMOIO", "KWRCV1", {"FUNCTION OPTIONS(*DIRECT) RCV_DS(#KWNODS)", "RETURN"});
    addFunction("DEMOIO", "KWRCV2",
                {"FUNCTION OPTIONS(*DIRECT) RCV_DS(CUSTMSTL1)",
                 "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) PASS_DS(#KWNODS)",
                 "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) PASS_DS(CUSTMSTL1)", "RETURN"});
    addFunction("DEMOIO", "KWRCV3",
                {"FUNCTION OPTIONS(*DIRECT) RCV_DS(#DEMDS)", "CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN) PASS_DS(#DEMDS)",
                 "RETURN"});
    using checker_test::Lines;
    prepare("DEMOIO", "KWRCV1");
    run();
    EXPECT_EQ(OnLine(messages(), 1), Lines{"PRC0265 RCV_DS(KWNODS)"});
    prepare("DEMOIO", "KWRCV2");
    run();
    std::vector<Message> all = messages();
    EXPECT_EQ(OnLine(all, 1), Lines{"PRC0265 RCV_DS(CUSTMSTL1)"});
    EXPECT_EQ(OnLine(all, 2), Lines{"PRC0163 PASS_DS(KWNODS)"});
    EXPECT_EQ(OnLine(all, 3), Lines{"PRC0163 PASS_DS(CUSTMSTL1)"});
    prepare("DEMOIO", "KWRCV3");
    run();
    all = messages();
    for (uint32_t line : {1u, 2u, 3u})
        EXPECT_EQ(OnLine(all, line), Lines{}) << "line " << line;
}
