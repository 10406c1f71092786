// The generator of random table definitions: from a seed, a table
// definition drawn from every column type and length up to the limits of the
// sample environment file's sections and one past them, keys, indexes,
// views, append clauses, and names and texts of the stored-values fuzz's
// hostile classes (quotes, line ends, control characters, the longest value
// and one past it). A seed's definition is a case: a text of one call a line
// of the table-definition library's exported entries, which a failing seed is
// kept as (reduced) under tests/progen/cases/tables/.
//
// Each case runs, for every section of the environment file and with and
// without internal names, through the exported entries alone: built column
// by column or read from a definition text the generator writes itself;
// every message read back through a buffer too small and one large enough
// and counted; the definition written, read back and compared with what was
// given; and every statement builder's output judged by the program that
// reads it: SQLite in memory, PostgreSQL and MariaDB (scripts/with-services),
// sqlglot's T-SQL and Oracle dialects (Debian's python3-sqlglot), or, for the
// products none of these reads, the text the statement rules give, worked out
// here apart from the library.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ctdgen {

// One call of a case: its verb and its values (texts escaped in the case
// text: \\, \t, \r, \n and \xNN).
struct Op {
    std::string verb;
    std::vector<std::string> args;
};

// A case: how the definition is built ("columns": column by column through
// the adders; "text": from a definition text the generator writes) and its calls.
struct Case {
    uint64_t seed = 0;
    std::string form = "columns";
    std::vector<Op> ops;
};

Case draw(uint64_t seed);
std::string caseText(const Case& c);
// Reads a case text; false with the reason when a line is not a call.
bool readCase(const std::string& text, Case& c, std::string& error);
std::string escape(const std::string& value);
std::string unescape(const std::string& value);

// The capabilities of one section as the environment file gives them (read
// here apart from the library: KEY=value lines, keys upper-cased, the first
// of a key in force).
struct Section {
    std::string name;
    std::map<std::string, std::string> keys;
    bool has(const std::string& key) const { return keys.count(key) != 0; }
    std::string text(const std::string& key, const std::string& missing = "") const;
    long long number(const std::string& key, long long missing) const;
    bool yes(const std::string& key, bool missing) const;
};
std::vector<Section> readEnvironment(const std::string& text);
// The file with USE_INTERNAL_NAMES=Y in every section.
std::string withInternalNames(const std::string& text);

// What a seed did in one section and variant: which reader judged its
// statements, how many, and what failed (empty when it passed).
struct Outcome {
    std::string section;
    bool internal = false;
    std::map<std::string, int> judged;  // reader -> statements it judged
    std::vector<std::string> failures;
};

struct RunOptions {
    std::string environmentFile;          // the sample environment file
    std::string parser;                   // the sqlglot helper (tests/progen/ctdgen-parse)
    std::string scratch;                  // a folder of the run's files
    std::vector<std::string> onlySections;  // empty: every section
};

// Runs a case in every section and variant.
std::vector<Outcome> run(const Case& c, const RunOptions& options);

}  // namespace ctdgen
