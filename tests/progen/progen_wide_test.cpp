// The writer's further forms: every class of construct is produced over a
// batch, in the run subset those with a meaning at run time; routines reach
// themselves only through a counter that ends the recursion; the run subset
// reads array elements only through an index set once within the array; a
// built-in's list is a working list and a placeholder stands only before a
// value given; and the classes a hand-written function holds.
#include <algorithm>
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "progen/progen.h"
#include "support/files.h"
#include "support/scratch.h"

namespace {

const progen::Tables& tables()
{
    static const progen::Tables t = progen::LoadTables(testsupport::sampleRepository().string());
    return t;
}

std::set<std::string> classesOf(uint64_t from, uint64_t to, const std::set<std::string>& allowed)
{
    std::set<std::string> got;
    for (uint64_t seed = from; seed <= to; ++seed) {
        const std::set<std::string> c = progen::Classes(progen::Generate(tables(), seed, allowed));
        got.insert(c.begin(), c.end());
    }
    return got;
}

TEST(ProgenWide, EveryClassIsProducedAndTheRunSubsetsOnes)
{
    const std::set<std::string> all = classesOf(1, 1000, {});
    for (const std::string& c : progen::ClassNames())
        EXPECT_TRUE(all.count(c)) << c;
    // what the test run times give a meaning: routines, array elements, CASE and named conditions
    const std::set<std::string> run = classesOf(1, 500, {progen::kFlowAndData});
    for (const char* c : {"EXECUTE of an earlier routine", "EXECUTE guarded recursion", "RETURN in a subroutine",
                          "array element in a condition", "array element as CASE subject", "array element in WHEN",
                          "array element in an expression", "array of two index fields", "WHEN of several values",
                          "WHEN range", "DEF_COND of named conditions"})
        EXPECT_TRUE(run.count(c)) << c;
    // and none of those without (files, reports, built-ins)
    for (const char* c : {"USE list argument", "three to nine reports", "SELECT_SQL column expression"})
        EXPECT_FALSE(run.count(c)) << c;
}

/* The routines' EXECUTEs form no cycle but a routine's own EXECUTE of
** itself, which stands within IF COND('#D < n') after CHANGE FIELD(#D)
** TO('#D + 1'), D a field no other command names. */
TEST(ProgenWide, RoutinesReachThemselvesOnlyUnderACounter)
{
    int recursions = 0, earlier = 0;
    for (const bool subset : {false, true})
        for (uint64_t seed = 1; seed <= 300; ++seed) {
            const progen::Program p = progen::Generate(tables(), seed, subset ? std::set<std::string>{progen::kFlowAndData}
                                                                                : std::set<std::string>{});
            std::map<std::string, std::set<std::string>> calls;
            std::map<std::string, size_t> at;
            std::string routine = "*MAIN";
            for (size_t i = 0; i < p.lines.size(); ++i) {
                const auto [cmd, kws] = progen::SplitLine(p.lines[i]);
                std::map<std::string, std::string> kw(kws.begin(), kws.end());
                if (cmd == "SUBROUTINE")
                    at[routine = kw["NAME"]] = i;
                if (cmd != "EXECUTE")
                    continue;
                const std::string to = kw["SUBROUTINE"];
                if (to != routine) {
                    calls[routine].insert(to);
                    earlier += at.count(to) > 0;
                    continue;
                }
                ++recursions;
                const std::string at_ = std::to_string(seed) + ": " + p.lines[i];
                ASSERT_GE(i, 2u) << at_;
                static const std::regex test(R"(IF COND\('(#?[A-Z0-9]+) (<|\*LT) [12]'\))");
                std::smatch m;
                ASSERT_TRUE(std::regex_match(p.lines[i - 2], m, test)) << at_;
                const std::string d = m[1];
                EXPECT_EQ(p.lines[i - 1], "CHANGE FIELD(" + d + ") TO('" + d + " + 1')") << at_;
                EXPECT_EQ(p.lines[i + 1], "ENDIF") << at_;
                int named = 0;  // the counter stands in these two lines only
                const std::regex word("(^|[^A-Z0-9_@$])" + (d[0] == '#' ? d.substr(1) : d) + "([^A-Z0-9_@$]|$)");
                for (const std::string& l : p.lines)
                    for (std::sregex_iterator w(l.begin(), l.end(), word), end; w != end; ++w)
                        ++named;
                EXPECT_EQ(named, 3) << at_;
            }
            // no routine reaches itself through others
            for (const auto& [from, _] : calls) {
                std::set<std::string> seen;
                std::vector<std::string> work(calls[from].begin(), calls[from].end());
                while (!work.empty()) {
                    const std::string r = work.back();
                    work.pop_back();
                    EXPECT_NE(r, from) << seed << ": " << from << " reaches itself";
                    if (r != from && seen.insert(r).second)
                        work.insert(work.end(), calls[r].begin(), calls[r].end());
                }
            }
        }
    EXPECT_GT(recursions, 20);
    EXPECT_GT(earlier, 20);
}

/* The run subset names an array element as an operand only through the
** second index, which the function sets once to 1, 2 or 3 and no command
** changes after: every element it reads lies within the array. */
TEST(ProgenWide, RunSeedsReadElementsThroughTheSecondIndex)
{
    int read = 0;
    static const std::regex element(R"(#PGY#([A-Z0-9]+))");
    for (uint64_t seed = 1; seed <= 500; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed, {progen::kFlowAndData});
        int set = 0;
        for (const std::string& line : p.lines) {
            const std::string l = line.substr(progen::LabelEnd(line));
            if (l.rfind("CHANGE FIELD(#PGW) TO(", 0) == 0) {
                static const std::regex once(R"(CHANGE FIELD\(#PGW\) TO\([123]\)( ROUND_UP\(\*(YES|NO)\))?)");
                EXPECT_TRUE(std::regex_match(l, once)) << seed << ": " << l;
                ++set;
                continue;
            }
            // other commands name it as an element's index only (or define it)
            if (l.rfind("DEF_ARRAY", 0) != 0) {
                for (const std::string& n : progen::NamesIn(std::regex_replace(l, element, "")))
                    EXPECT_NE(n, "PGW") << seed << ": " << l;
            }
            // an element as CHANGE's target may be the first index's (under its range test); any other the second's
            const std::string read_ = l.rfind("CHANGE FIELD(#PGY", 0) == 0 ? l.substr(l.find(") TO(")) : l;
            for (std::sregex_iterator m(read_.begin(), read_.end(), element), end; m != end; ++m) {
                if (l.rfind("DEF_ARRAY", 0) == 0)
                    break;
                EXPECT_EQ((*m)[1], "PGW") << seed << ": " << l;
                ++read;
            }
        }
        EXPECT_LE(set, 1) << seed;
    }
    EXPECT_GT(read, 50);
}

/* A built-in's list argument or receiver names a working list the function
** defines; a placeholder (*N, *DFT, *DEFAULT) stands for an optional value
** that a later given one follows. */
TEST(ProgenWide, BuiltinListsAndPlaceholders)
{
    int lists = 0, placeholders = 0, none = 0;
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        std::set<std::string> working;
        for (const std::string& l : p.lines) {
            const auto [cmd, kws] = progen::SplitLine(l);
            std::map<std::string, std::string> kw(kws.begin(), kws.end());
            if (cmd == "DEF_LIST" && kw["TYPE"] != "*BROWSE")
                working.insert(progen::NamesIn(kw["NAME"]).front());
            if (cmd != "USE")
                continue;
            for (const progen::Builtin& b : progen::Builtins()) {
                if (kw["BUILTIN"] != b.name)
                    continue;
                none += b.arguments.empty() && !kw.count("WITH_ARGS");
                for (const auto& [values, of, argument] :
                     {std::make_tuple(progen::Tokens(kw["WITH_ARGS"]), &b.arguments, true),
                      std::make_tuple(progen::Tokens(kw["TO_GET"]), &b.returns, false)}) {
                    ASSERT_LE(values.size(), of->size()) << seed << ": " << l;
                    for (size_t i = 0; i < values.size(); ++i) {
                        const std::string& v = values[i];
                        if (v == "*N" || (argument && (v == "*DFT" || v == "*DEFAULT"))) {
                            EXPECT_TRUE((*of)[i].optional && i + 1 < values.size()) << seed << ": " << l;
                            ++placeholders;
                        } else if ((*of)[i].type == 'L') {
                            EXPECT_TRUE(working.count(progen::NamesIn(v).front())) << seed << ": " << l;
                            ++lists;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(lists, 10);
    EXPECT_GT(placeholders, 10);
    EXPECT_GT(none, 5);
}

/* The classes of a function written by hand, each worked out from its lines. */
TEST(ProgenWide, ClassesOfAFunction)
{
    progen::Program p;
    p.lines = {"FUNCTION OPTIONS(*DIRECT)",
               "DEF_ARRAY NAME(#QA) INDEXES(#QI #QJ) OF_FIELDS(#Q1 #Q2)",
               "DEF_COND NAME(*QC) COND('#QA#QI > 1')",
               "DEF_COND NAME(*QD) COND('*QC OR (#Q1 = 2)')",
               "DEF_REPORT REPORT_NUM(9) FORMSIZE(66 132)",
               "CASE OF_FIELD(#Q1)",
               "WHEN VALUE_IS('= 1' '> 2 AND #Q1 < 5')",
               "ENDCASE",
               "USE BUILTIN(PG_BIF_0) TO_GET(#Q1)",
               "USE BUILTIN(PG_BIF_L) WITH_ARGS(#QL *N 'x') TO_GET(#Q2)",
               "SELECT_SQL FIELDS(#Q1 (#Q2 'COUNT(*)')) FROM_FILES((QF))",
               "ENDSELECT",
               "RETURN",
               "SUBROUTINE NAME(S1)",
               "ENDROUTINE",
               "SUBROUTINE NAME(S2)",
               "EXECUTE SUBROUTINE(S1)",
               "EXECUTE SUBROUTINE(S2)",
               "RETURN",
               "ENDROUTINE"};
    EXPECT_EQ(progen::Classes(p),
              (std::set<std::string>{"array of two index fields", "array element in a condition",
                                     "DEF_COND of named conditions", "report 9", "WHEN of several values", "WHEN range",
                                     "USE of no argument", "USE list argument", "USE argument placeholder",
                                     "SELECT_SQL column expression", "EXECUTE of an earlier routine",
                                     "EXECUTE guarded recursion", "RETURN in a subroutine"}));
}

/* The component writer puts every kind of member property a field of its
** own holds, and a member's property and a record's member of every field
** type, into every command that takes an operand, over a batch; and every
** record member it names is a member of the record named. */
TEST(ProgenWide, TheComponentWriterPutsMemberPropertiesIntoEveryCommand)
{
    std::set<std::string> got;
    int checked = 0;
    const std::vector<std::string> wanted = progen::ComponentClassNames();
    const auto all = [&] {
        return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& c) { return got.count(c) > 0; });
    };
    // seeds until every class is reached (the more kinds the dictionary
    // gives, the more seeds a rare pair of kind and command takes)
    for (uint64_t seed = 1; seed <= 2000 && !(seed > 600 && all()); ++seed) {
        const progen::Program p = progen::GenerateComponents(tables(), seed, {});
        const std::set<std::string> c = progen::Classes(p);
        got.insert(c.begin(), c.end());
        for (const progen::Component& comp : p.components) {
            std::map<std::string, std::set<std::string>> members;
            for (const progen::Record& r : comp.records)
                members[r.name].insert(r.members.begin(), r.members.end());
            static const std::regex use(R"(#([A-Z0-9]+)\.([A-Z0-9_@$]+)\b)");
            for (const std::string& line : comp.lines)
                for (std::sregex_iterator u(line.begin(), line.end(), use), end; u != end; ++u)
                    if (members.count((*u)[1])) {
                        EXPECT_TRUE(members[(*u)[1]].count((*u)[2])) << "seed " << seed << ": " << line;
                        ++checked;
                    }
        }
    }
    for (const std::string& c : progen::ComponentClassNames())
        EXPECT_TRUE(got.count(c)) << c;
    EXPECT_GT(checked, 10);
}

/* The classes a hand-written component set holds: the value of a number
** holder in a condition and in an expression, of a text holder as CHANGE's
** target and CASE's subject, of a field-class member in a loop test and
** as CHANGE's value, and a property the class PGA defines in WHEN. */
TEST(ProgenWide, TheClassesOfMemberPropertiesAComponentHolds)
{
    progen::Program p;
    p.fields = {{"PGP1", 'I', 4, 0, false, ""}, {"PGD1", 'E', 10, 0, false, ""}};
    progen::Component a, b;
    a.name = "PGA";
    a.lines = {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)", "DEFINE_PTY NAME(RT) GET(*AUTO #PGP1)", "END_COM"};
    b.name = "PGB";
    b.records = {{"RC", {"PGD1"}}};
    b.lines = {"BEGIN_COM ROLE(*EXTENDS #PRIM_OBJT)",
               "DEFINE_COM CLASS(#PRIM_NMBR) NAME(#N)",
               "DEFINE_COM CLASS(#PRIM_ALPH) NAME(#T)",
               "DEFINE_COM CLASS(#PGP1) NAME(#F)",
               "DEFINE_COM CLASS(#PGA) NAME(#R)",
               "MTHROUTINE NAME(GO)",
               "IF COND('#N.Value *GT 1')",
               "ENDIF",
               "CHANGE FIELD(#PGP1) TO('#N.Value * 2')",
               "CHANGE FIELD(#T.Value) TO(ABC)",
               "CASE OF_FIELD(#T.Value)",
               "WHEN VALUE_IS('= ABC')",
               "ENDCASE",
               "DOWHILE COND('#F.Value *LT 3')",
               "CHANGE FIELD(#PGP1) TO(#F.Value)",
               "ENDWHILE",
               "CASE OF_FIELD(#PGP1)",
               "WHEN VALUE_IS('= #R.RT')",
               "ENDCASE",
               "CASE OF_FIELD(#RC.PGD1)",
               "WHEN VALUE_IS('= ''2026-01-31''')",
               "ENDCASE",
               "ASSIGN #RC.PGD1 := #PGD1",
               "ENDROUTINE",
               "END_COM"};
    p.components = {a, b};
    /* by kind of member, and by field type: the number holder's value is
    ** packed, the text holder's alphanumeric, F's value and R's property RT
    ** (*AUTO #PGP1) an integer, the record RC's member PGD1 a date */
    EXPECT_EQ(progen::Classes(p),
              (std::set<std::string>{
                  "member number holder's value in a condition", "member number holder's value in an expression",
                  "member text holder's value as CHANGE target", "member text holder's value as CASE subject",
                  "member field-class member's value in a loop test",
                  "member field-class member's value as CHANGE value", "member property a class defines in WHEN",
                  "property of type P in a condition", "property of type P in an expression",
                  "property of type A as CHANGE target", "property of type A as CASE subject",
                  "property of type I in a loop test", "property of type I as CHANGE value", "property of type I in WHEN",
                  "record member of type E as CASE subject", "record member of type E in ASSIGN"}));
}

}  // namespace
