// The negative mode of the components: a valid component with one of its
// declarations made to conflict with an earlier one or to point nowhere,
// which the check must refuse at that line, naming the earlier line or
// the routine that is not there.
#include <algorithm>

#include "progen.h"

namespace progen {

namespace {

/* One way to spoil a declaration: the line to spoil, what the spoiled
** line says, and what the finding at it says. */
struct Spoil {
    size_t component, line;
    std::string text, says;
    bool insert;  // a further line inserted after `line` (else the line replaced)
};

/* The declarations of a component that can be spoiled: a member (DEFINE_COM)
** declared again with another class, a property, an event, a method,
** property or web routine, or a routine's map declared again, and a
** property whose GET or SET names a routine that is not there. */
void candidates(const Program& p, size_t ci, std::vector<Spoil>& out)
{
    const std::vector<std::string>& lines = p.components[ci].lines;
    const auto at = [](size_t i) { return "line " + std::to_string(i + 1) + " declares it first"; };
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto [cmd, kws] = SplitLine(lines[i]);
        std::map<std::string, std::string> kw(kws.begin(), kws.end());
        if (cmd == "DEFINE_COM" && kw.count("NAME"))
            out.push_back({ci, i,
                           "DEFINE_COM CLASS(" + std::string(kw["CLASS"] == "#PRIM_NMBR" ? "#PRIM_ALPH" : "#PRIM_NMBR") +
                               ") NAME(" + kw["NAME"] + ")",
                           at(i), true});
        else if ((cmd == "DEFINE_PTY" || cmd == "DEFINE_EVT") && kw.count("NAME"))
            out.push_back({ci, i, cmd + " NAME(" + kw["NAME"] + ")" + (cmd == "DEFINE_PTY" ? " GET(*AUTO #CUSTNO)" : ""),
                           at(i), true});
        else if (cmd == "DEFINE_MAP" && kw.count("NAME"))
            out.push_back({ci, i, "DEFINE_MAP FOR(*INPUT) CLASS(#CUSTNO) NAME(" + kw["NAME"] + ")", at(i), true});
        // a routine declared again: a routine of the same name after the
        // component's own, before END_COM
        if ((cmd == "MTHROUTINE" || cmd == "PTYROUTINE" || cmd == "WEBROUTINE") && kw.count("NAME") &&
            lines.size() >= 2)
            out.push_back({ci, lines.size() - 2, cmd + " NAME(" + kw["NAME"] + ")", at(i), true});
        if (cmd == "DEFINE_PTY")
            for (const char* accessor : {"GET", "SET"})
                if (kw.count(accessor) && Tokens(kw[accessor]).size() == 1) {
                    std::string spoiled = lines[i];
                    const std::string was = std::string(accessor) + "(" + kw[accessor] + ")";
                    spoiled.replace(spoiled.find(was), was.size(), std::string(accessor) + "(PGNOSUCHR)");
                    out.push_back({ci, i, spoiled, "names " + std::string(accessor) + " routine PGNOSUCHR", false});
                }
    }
}

}  // namespace

Negative MakeComponentNegative(Program& p, uint64_t seed)
{
    std::vector<Spoil> spoils;
    for (size_t ci = 0; ci < p.components.size(); ++ci)
        candidates(p, ci, spoils);
    if (spoils.empty())
        return {};
    std::mt19937_64 r(seed * 6271u + 29u);
    const Spoil& s = spoils[std::uniform_int_distribution<size_t>(0, spoils.size() - 1)(r)];
    std::vector<std::string>& lines = p.components[s.component].lines;
    // a routine declared again stands with its end, as a routine does
    if (s.insert) {
        const bool routine = s.text.find("ROUTINE ") != std::string::npos;
        lines.insert(lines.begin() + long(s.line) + 1, s.text);
        if (routine)
            lines.insert(lines.begin() + long(s.line) + 2, "ENDROUTINE");
        return {s.line + 2, p.components[s.component].name, s.says, {}};
    }
    lines[s.line] = s.text;
    return {s.line + 1, p.components[s.component].name, s.says, {}};
}

}  // namespace progen
