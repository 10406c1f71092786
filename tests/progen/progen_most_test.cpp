// The most-entries seeds (one in 25): over them alone, every list keyword of
// the keyword table is given the most entries the table allows, by the
// function writer and by the component writer, but the ones each writer
// cannot give, which the coverage names with the reason; the other seeds
// never write the most-entries parts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "progen/progen.h"
#include "support/scratch.h"

namespace {

const progen::Tables& tables()
{
    static const progen::Tables t = progen::LoadTables(testsupport::sampleRepository().string());
    return t;
}

/* The list keywords never at their most over the reach, each said with
** the reason it cannot be (the rest, which could, are a fault). */
std::set<std::string> cannotReach(const progen::Reach& reach, bool components, int& lists)
{
    std::set<std::string> out;
    for (const std::string& k : progen::NeverAtMost(tables(), reach, lists, components)) {
        const size_t why = k.find(": cannot reach: ");
        EXPECT_NE(why, std::string::npos) << (components ? "components: " : "functions: ") << k;
        out.insert(k.substr(0, k.find(':')));
    }
    return out;
}

TEST(ProgenMost, TheMostEntriesSeedsGiveEveryListKeywordItsMost)
{
    progen::Reach functions, components;
    int seeds = 0;
    for (uint64_t seed = 1; seed <= 1000; ++seed) {
        if (!progen::MostEntriesSeed(seed, {}))
            continue;
        ++seeds;
        functions.add(progen::ValueReach(tables(), progen::Generate(tables(), seed)));
        components.add(progen::ValueReach(tables(), progen::GenerateComponents(tables(), seed)));
    }
    EXPECT_GT(seeds, 25);
    int lists = 0;
    // a function: all but the commands the generator has no code for
    EXPECT_EQ(cannotReach(functions, false, lists), (std::set<std::string>{"UDISPLAY FIELDS", "UREQUEST FIELDS"}));
    EXPECT_EQ(lists, 100);
    // a component: all but those and the commands refused in a component (messages, reports,
    // function keys and modes, RENAME, a FUNCTION's received lists)
    EXPECT_EQ(cannotReach(components, true, lists),
              (std::set<std::string>{"ABORT MSGDTA",    "DEF_BREAK FIELDS", "DEF_BREAK TEXTS", "DEF_BREAK TRIG_FLDS",
                                     "DEF_FOOT FIELDS", "DEF_FOOT TEXTS",   "DEF_HEAD FIELDS", "DEF_HEAD TEXTS",
                                     "DEF_LINE FIELDS", "DEF_LINE TEXTS",   "EXIT MSGDTA",     "FUNCTION RCV_LIST",
                                     "IF_KEY WAS",      "IF_MODE IS",       "MENU MSGDTA",     "MESSAGE MSGDTA",
                                     "PRINT LINE",      "RENAME FIELDS",    "UDISPLAY FIELDS", "UPRINT FIELDS",
                                     "UREQUEST FIELDS"}));
    // what the table allows and no more (the built-in of the most arguments among them)
    EXPECT_EQ(functions.most["USE WITH_ARGS"], 50);
    EXPECT_EQ(functions.most["USE TO_GET"], 50);
    EXPECT_EQ(components.most["SELECT_SQL FROM_FILES"], 10);
    for (const auto& [keyword, most] : functions.most) {
        const auto [command, words] = progen::SplitLine(keyword);
        if (const progen::Param* p = tables().param(command, keyword.substr(command.size() + 1))) {
            EXPECT_LE(most, p->entries) << keyword;
        }
    }
}

/* The built-in of the most arguments is catalogued last, and only the
** most-entries seeds call it; every other seed's USE draws among the others
** as it did. */
TEST(ProgenMost, OnlyTheMostEntriesSeedsCallTheWideBuiltIn)
{
    const progen::Builtin& wide = progen::Builtins().back();
    EXPECT_EQ(std::string(wide.name), "PG_BIF_W");
    EXPECT_EQ(wide.arguments.size(), 50u);
    EXPECT_EQ(wide.returns.size(), 50u);
    int most = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        const progen::Program p = progen::Generate(tables(), seed);
        bool calls = false;
        for (const std::string& l : p.lines)
            calls = calls || l.rfind("USE BUILTIN(PG_BIF_W)", 0) == 0;
        EXPECT_EQ(calls, progen::MostEntriesSeed(seed, {})) << seed;
        most += calls;
    }
    EXPECT_GT(most, 0);
}

}  // namespace
