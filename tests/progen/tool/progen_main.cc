// progen: writes the generated function of a seed (or a kept case) as case
// text, or stores it with its fields and files in a scratch repository;
// with --coverage, what a run of seeds produces of the keyword table.
//   progen --tables DB --seed N [--show]         the case text
//   --components                                 components of the seed (ZOPHX), not a function
//   progen --tables DB --seed N --store DB       stores function PROGEN of DEMOPRC (or the components,
//                                                whose names it prints: "component NAME")
//   --commands N: a function of about N commands (the seed's dictionary and choices); --name NAME: stored
//   as function NAME (else under the seed's own name, or PROGEN; printed: "function NAME")
//   progen --tables DB --case FILE --store DB    stores a kept case
//   progen --tables DB --coverage FROM-TO [-v]   commands, keyword elements and values produced; the
//                                                (element, field kind) pairs no value took; -v: what
//                                                was never produced, and each element's kinds and sizes;
//                                                the classes of construct (progen::ClassNames) produced
//   progen --switches                            the switches and the forms they hold back
//   progen --most FROM-TO                        the most-entries seeds of the range (progen::MostEntriesSeed)
//   --negative: one keyword value of the function changed to one outside its list ("negative LINE
//   KEYWORD VALUE" printed first; exit 3 when no command takes a listed keyword); with --components,
//   one declaration of a component made to conflict or point nowhere ("negative LINE COMPONENT
//   FINDING", what the finding at the line says; exit 3 when no component declares anything)
// --allow NAME (repeatable, or PROGEN_ALLOW=a,b) lets a held-back form be written.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "../progen.h"

namespace {

std::string joined(const std::set<std::string>& s)
{
    std::string out;
    for (const std::string& k : s)
        out += (out.empty() ? "" : " ") + k;
    return out;
}

bool takesFields(const std::pair<const std::string, std::set<std::string>>& e)
{
    for (const std::string& k : progen::FieldKinds())
        if (e.second.count(k))
            return true;
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // the arguments that take a value, with their values; --allow may come again
    std::map<std::string, std::string> arg = {{"--tables", ""},    {"--seed", "-1"},    {"--store", ""},
                                              {"--case", ""},      {"--coverage", ""},  {"--allow", ""},
                                              {"--commands", "0"}, {"--name", "PROGEN"}};
    bool verbose = false, components = false, named = false, negative = false;
    std::set<std::string> allow;
    std::stringstream env(std::getenv("PROGEN_ALLOW") ? std::getenv("PROGEN_ALLOW") : "");
    for (std::string a; std::getline(env, a, ',');)
        allow.insert(a);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (arg.count(a) && i + 1 < argc) {
            arg[a] = argv[++i];
            named = named || a == "--name";
            if (a == "--allow")
                allow.insert(arg[a]);
        } else if (a == "--switches") {
            for (const progen::Switch& s : progen::Switches())
                std::cout << s.name << "\t" << s.holds << "\n";
            return 0;
        } else if (a == "--most" && i + 1 < argc) {
            // the most-entries seeds of a range, one a line
            const std::string r = argv[++i];
            for (long long s = std::stoll(r), to = std::stoll(r.substr(r.find('-') + 1)); s <= to; ++s)
                if (progen::MostEntriesSeed(uint64_t(s), allow))
                    std::cout << s << "\n";
            return 0;
        } else if (a == "-v") {
            verbose = true;
        } else if (a == "--negative") {
            negative = true;
        } else if (a == "--components") {
            components = true;
        } else if (a != "--show") {
            std::cerr << "progen: " << (arg.count(a) ? a + " needs a value" : "unknown argument " + a) << "\n";
            return 2;
        }
    }
    allow.erase("");
    const std::string tables = arg["--tables"], store = arg["--store"], casePath = arg["--case"],
                      coverage = arg["--coverage"], seedText = arg["--seed"];
    try {
        const long long seed = std::stoll(seedText);
        const progen::Tables t = progen::LoadTables(tables);
        if (!coverage.empty()) {
            const long long from = std::stoll(coverage), to = std::stoll(coverage.substr(coverage.find('-') + 1));
            std::set<std::string> got;
            std::map<std::string, int> classes;  // the seeds that produced each
            progen::Reach reach;
            for (long long s = from; s <= to; ++s) {
                const progen::Program program = components ? progen::GenerateComponents(t, uint64_t(s), allow)
                                                           : progen::Generate(t, uint64_t(s), allow);
                for (const std::string& c : progen::Classes(program))
                    ++classes[c];
                const std::set<std::string> p = progen::Produced(t, program);
                got.insert(p.begin(), p.end());
                reach.add(progen::ValueReach(t, program));
            }
            const std::set<std::string> all = progen::Producible(t, components);
            int n[3] = {0, 0, 0}, of[3] = {0, 0, 0};
            std::vector<std::string> missing;
            for (const std::string& k : all) {
                const int kind = k.find('=') != std::string::npos ? 2 : k.find(' ') != std::string::npos ? 1 : 0;
                ++of[kind];
                if (got.count(k))
                    ++n[kind];
                else
                    missing.push_back(k);
            }
            std::cout << "commands " << n[0] << "/" << of[0] << ", keyword elements " << n[1] << "/" << of[1]
                      << ", allowed values " << n[2] << "/" << of[2] << "\n";
            const std::vector<std::string> unreached = progen::Unreached(reach);
            std::cout << "classes:";
            for (const auto& [c, n] : classes)
                std::cout << " [" << c << "] " << n;
            std::cout << "\n";
            std::cout << "elements taking fields " << std::count_if(reach.kinds.begin(), reach.kinds.end(), takesFields)
                      << ", (element, field kind) pairs never produced " << unreached.size() << "\n";
            if (verbose) {
                for (const std::string& m : missing)
                    std::cout << "never produced: " << m << "\n";
                for (const auto& [e, kinds] : reach.kinds)
                    std::cout << "took: " << e << ": " << joined(kinds) << " | " << joined(reach.sizes[e]) << "\n";
            }
            for (const std::string& u : unreached)
                std::cout << "never took: " << u << "\n";
            int lists = 0;
            const std::vector<std::string> short_ = progen::NeverAtMost(t, reach, lists, components);
            std::cout << "list keywords given their most entries " << lists - int(short_.size()) << "/" << lists
                      << "\n";
            for (const std::string& k : short_)
                std::cout << "never at its most: " << k << "\n";
            if (verbose)  // the most entries each list keyword seen was given
                for (const auto& [k, n] : reach.most)
                    std::cout << "most entries: " << k << ": " << n << "\n";
            // the component writer defines no field groups
            const std::vector<std::string> groups =
                components ? std::vector<std::string>{} : progen::GroupChangesMissing(reach);
            if (!components)
                std::cout << "group CHANGE value classes " << reach.groupChanges.size() << " produced, "
                          << groups.size() << " never\n";
            for (const std::string& c : groups)
                std::cout << "group CHANGE never took: " << c << "\n";
            // the classes of construct beyond the table's elements (routines, array elements, ...)
            if (components) {
                std::cout << "component classes "
                          << std::count_if(progen::ComponentClassNames().begin(), progen::ComponentClassNames().end(),
                                           [&](const std::string& c) { return classes.count(c) > 0; })
                          << "/" << progen::ComponentClassNames().size() << "\n";
                for (const std::string& c : progen::ComponentClassNames())
                    if (verbose || !classes.count(c))
                        std::cout << (classes.count(c) ? "class: " : "class never produced: ") << c << "\n";
            }
            if (!components) {
                std::cout << "classes "
                          << std::count_if(progen::ClassNames().begin(), progen::ClassNames().end(),
                                           [&](const std::string& c) { return classes.count(c) > 0; })
                          << "/" << progen::ClassNames().size() << "\n";
                for (const std::string& c : progen::ClassNames())
                    if (verbose || !classes.count(c))
                        std::cout << (classes.count(c) ? "class: " : "class never produced: ") << c << "\n";
            }
            return 0;
        }
        progen::Program p;
        if (!casePath.empty()) {
            std::stringstream b;
            b << std::ifstream(casePath).rdbuf();
            p = progen::ParseCase(b.str());
        } else if (seed >= 0) {
            p = components ? progen::GenerateComponents(t, uint64_t(seed), allow)
                           : progen::Generate(t, uint64_t(seed), allow, std::stoi(arg["--commands"]));
        } else {
            std::cerr << "progen: give --seed, --case or --coverage\n";
            return 2;
        }
        // one keyword value outside its list, said on the first line
        progen::Negative bad;
        if (negative && seed >= 0 && !components && (bad = progen::MakeNegative(t, p, uint64_t(seed))).line == 0) {
            std::cerr << "progen: seed " << seed << " has no keyword with a list of values\n";
            return 3;
        }
        if (negative && seed >= 0 && components && (bad = progen::MakeComponentNegative(p, uint64_t(seed))).line == 0) {
            std::cerr << "progen: seed " << seed << " has no component declaration to spoil\n";
            return 3;
        }
        if (negative)
            (store.empty() ? std::cerr : std::cout)
                << "negative " << bad.line << " " << bad.keyword << " " << bad.value << " " << bad.finding << "\n";
        if (store.empty()) {
            std::cout << progen::CaseText(p);
            return 0;
        }
        // the function's name: the one asked for, else the seed's own, else PROGEN
        const std::string name = named ? arg["--name"] : p.name.empty() ? "PROGEN" : p.name;
        sqlite3* db = nullptr;
        char* err = nullptr;
        if (sqlite3_open(store.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, progen::StoreSql(p, name).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::cerr << "progen: cannot store in " << store << ": " << (err ? err : sqlite3_errmsg(db)) << "\n";
            sqlite3_close(db);
            return 2;
        }
        sqlite3_close(db);
        if (progen::HasLists(p))
            std::cout << "lists\n";
        if (!p.lines.empty())
            std::cout << "function " << name << " " << progen::FileStem(name) << "\n";
        // the components the driver checks, generates and compiles: each, then the compound of them
        for (const progen::Component& c : p.components)
            std::cout << "component " << c.name << "\n";
        if (!p.compound.empty())
            std::cout << "component " << p.compound << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "progen: " << e.what() << "\n";
        return 2;
    }
}
