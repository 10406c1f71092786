// The generator of random table definitions (tests/progen/ctdgen.h), the
// tool that scripts/progen --table-definitions runs:
//   ctdgen --show SEED                 the case of a seed
//   ctdgen [OPTIONS] --one SEED|FILE   one seed or case, a line per section and variant
//   ctdgen [OPTIONS] --seeds A-B [--jobs N]
//                                      a batch: per section and variant the seeds that
//                                      passed and failed, and which reader judged how many
//                                      statements
//   ctdgen [OPTIONS] --reduce SEED|FILE [--to DIR]
//                                      a failing case reduced (calls left out while the same
//                                      section fails alike) and kept as DIR/NAME.case
//   ctdgen [OPTIONS] --cases DIR       the kept cases again: one with a "# fault:" line must
//                                      still fail, any other must pass
// OPTIONS: --env FILE (the environment file, default the sample's), --parser
// FILE (the sqlglot helper), --sections A,B (only those).
#include "../ctdgen.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace ctdgen;

namespace {

std::string readFile(const std::string& path)
{
    // Reads the whole file as bytes; a path that cannot be opened gives an empty string, with no
    // error reported here.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A non-empty argument made only of digits is a seed and is drawn fresh, so "42" gives draw(42);
// anything else is read as a case file, and a parse error is printed with the path and reported as
// false.
bool load(const std::string& what, Case& c)
{
    if (!what.empty() && std::all_of(what.begin(), what.end(), ::isdigit)) {
        c = draw(std::strtoull(what.c_str(), nullptr, 10));
        return true;
    }
    std::string error;
    if (!readCase(readFile(what), c, error)) {
        std::fprintf(stderr, "ctdgen: %s: %s\n", what.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Names an outcome's row: section "foo" stays "foo" without internal names and becomes "foo
// internal" with them, so the two variants of a section never share a row.
std::string variant(const Outcome& o)
{
    return o.section + (o.internal ? " internal" : "");
}

// Each run gets its own scratch directory, removed afterwards, so runs never see each other's
// files; a directory that cannot be made ends the process with status 2.
std::vector<Outcome> runOne(const Case& c, RunOptions options)
{
    // mkdtemp rewrites the X's in place, so the template must be a writable array and not a string
    // literal.
    char scratch[] = "/tmp/ctdgen.XXXXXX";
    if (!::mkdtemp(scratch)) {
        std::perror("ctdgen: mkdtemp");
        std::exit(2);
    }
    options.scratch = scratch;
    std::vector<Outcome> out = run(c, options);
    std::filesystem::remove_all(scratch);
    return out;
}

bool failed(const std::vector<Outcome>& outcomes)
{
    for (const Outcome& o : outcomes)
        if (!o.failures.empty())
            return true;
    return false;
}

// The first failure of a section and variant, without its statement texts:
// a reduced case must fail there alike.
std::string signature(const std::vector<Outcome>& outcomes)
{
    for (const Outcome& o : outcomes)
        if (!o.failures.empty()) {
            std::string f = o.failures.front();
            // Cuts at the earlier of the second colon or the first '[': "check: col x: got y
            // [stmt]" keeps "check: col x". With neither present, npos keeps the whole text.
            return variant(o) + ": " + f.substr(0, std::min(f.find(':', f.find(':') + 1), f.find('[')));
        }
    return "";
}

// Prints one line per section and variant with its readers' counts, then each failure indented
// below it; the exit status is 1 if any variant failed.
int one(const Case& c, const RunOptions& options)
{
    const std::vector<Outcome> outcomes = runOne(c, options);
    for (const Outcome& o : outcomes) {
        std::printf("%-20s %s", variant(o).c_str(), o.failures.empty() ? "ok" : "fail");
        for (const auto& [reader, n] : o.judged)
            std::printf(", %s %d", reader.c_str(), n);
        std::printf("\n");
        for (const std::string& f : o.failures)
            std::printf("  %s\n", f.c_str());
    }
    return failed(outcomes) ? 1 : 0;
}

// Forks jobs workers that each write their results to their own file in a shared directory; the
// parent waits for all of them, then merges the files into one table per section and variant.
int batch(uint64_t from, uint64_t to, int jobs, const RunOptions& options)
{
    char dir[] = "/tmp/ctdgen-batch.XXXXXX";
    if (!::mkdtemp(dir))
        return 2;
    std::vector<pid_t> workers;
    for (int w = 0; w < jobs; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            FILE* out = std::fopen((std::string(dir) + "/" + std::to_string(w)).c_str(), "w");
            // Seeds are dealt round-robin: from 10 to 15 with 2 jobs, worker 0 runs 10, 12 and 14
            // and worker 1 runs 11, 13 and 15.
            for (uint64_t seed = from + static_cast<uint64_t>(w); seed <= to; seed += static_cast<uint64_t>(jobs)) {
                for (const Outcome& o : runOne(draw(seed), options)) {
                    // Outcome lines are "seed, variant, ok|fail, reader=n..." separated by tabs;
                    // failure lines start with "#" so the merge can tell them apart.
                    std::fprintf(out, "%llu\t%s\t%s", static_cast<unsigned long long>(seed), variant(o).c_str(),
                                 o.failures.empty() ? "ok" : "fail");
                    for (const auto& [reader, n] : o.judged)
                        std::fprintf(out, "\t%s=%d", reader.c_str(), n);
                    std::fprintf(out, "\n");
                    for (const std::string& f : o.failures)
                        std::fprintf(out, "#\t%llu\t%s\n", static_cast<unsigned long long>(seed), f.c_str());
                }
                // Flushing after each seed leaves every seed finished before a crash on disk, so
                // the merge can count what is missing.
                std::fflush(out);
            }
            std::fclose(out);
            ::_exit(0);
        }
        workers.push_back(pid);
    }
    int status = 0;
    for (pid_t p : workers) {
        int ws = 0;
        ::waitpid(p, &ws, 0);
        // A worker that crashed or exited non-zero makes the whole batch status 2.
        if (!WIFEXITED(ws) || WEXITSTATUS(ws) != 0)
            status = 2;
    }
    // One row per section and variant: seeds passed, the failing seeds in order, and statements
    // judged per reader summed over all seeds.
    struct Row {
        int passed = 0;
        std::set<uint64_t> failed;
        std::map<std::string, long> readers;
    };
    std::map<std::string, Row> rows;
    std::vector<std::string> order;
    std::map<uint64_t, std::string> firstFailure;
    std::set<uint64_t> seen;
    for (int w = 0; w < jobs; ++w) {
        std::istringstream in(readFile(std::string(dir) + "/" + std::to_string(w)));
        std::string line;
        while (std::getline(in, line)) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string x; std::getline(fields, x, '\t');)
                f.push_back(x);
            // Lines with fewer than three fields are cut short and are skipped; both outcome and
            // failure lines have at least three.
            if (f.size() < 3)
                continue;
            if (f[0] == "#") {
                const uint64_t seed = std::strtoull(f[1].c_str(), nullptr, 10);
                if (!firstFailure.count(seed))
                    firstFailure[seed] = line.substr(line.find('\t', 2) + 1);
                continue;
            }
            const uint64_t seed = std::strtoull(f[0].c_str(), nullptr, 10);
            // A seed counts as run once any of its outcome lines is read.
            seen.insert(seed);
            // Rows are listed in first-seen order here and sorted by name below.
            if (!rows.count(f[1]))
                order.push_back(f[1]);
            Row& row = rows[f[1]];
            if (f[2] == "ok")
                ++row.passed;
            else
                row.failed.insert(seed);
            for (size_t i = 3; i < f.size(); ++i) {
                // rfind splits at the last '=', so a reader name that contains '=' stays whole.
                const size_t eq = f[i].rfind('=');
                row.readers[f[i].substr(0, eq)] += std::atol(f[i].c_str() + eq + 1);
            }
        }
    }
    std::filesystem::remove_all(dir);
    std::sort(order.begin(), order.end());
    std::printf("%llu seeds (%llu-%llu), each in every section with and without internal names\n",
                static_cast<unsigned long long>(seen.size()), static_cast<unsigned long long>(from),
                static_cast<unsigned long long>(to));
    for (const std::string& name : order) {
        const Row& row = rows[name];
        std::printf("%-20s %5d passed", name.c_str(), row.passed);
        if (!row.failed.empty()) {
            std::printf(", failed:");
            int shown = 0;
            // The set is ordered, so the 30 lowest failing seeds are shown and the total is added
            // past that.
            for (uint64_t s : row.failed)
                if (shown++ < 30)
                    std::printf(" %llu", static_cast<unsigned long long>(s));
            if (row.failed.size() > 30)
                std::printf(" ... (%zu)", row.failed.size());
            // A failed row gives 1 unless a worker failure already set 2.
            status = status ? status : 1;
        }
        std::printf("; statements judged by");
        const char* sep = " ";
        for (const auto& [reader, n] : row.readers) {
            std::printf("%s%s %ld", sep, reader.c_str(), n);
            sep = ", ";
        }
        std::printf("\n");
    }
    int listed = 0;
    // At most 40 first failures are listed, lowest seed first.
    for (const auto& [seed, text] : firstFailure)
        if (listed++ < 40)
            std::printf("  seed %llu: %s\n", static_cast<unsigned long long>(seed), text.c_str());
    // Seeds with no outcome line at all are counted: from 10 to 15 with 5 seeds seen, 1 did not
    // finish.
    if (seen.size() != to - from + 1) {
        std::printf("%zu seeds did not run to their end\n", static_cast<size_t>(to - from + 1 - seen.size()));
        status = 1;
    }
    return status;
}

int reduce(const Case& start, const RunOptions& options, const std::string& to, const std::string& name)
{
    // The first failure of the full run is the target; every candidate must reproduce that exact
    // signature.
    const std::vector<Outcome> first = runOne(start, options);
    const std::string sig = signature(first);
    if (sig.empty()) {
        std::fprintf(stderr, "ctdgen: the case passes\n");
        return 1;
    }
    RunOptions narrow = options;
    // Only the failing section is rerun: "foo internal: ..." narrows to "foo", which still covers
    // both variants.
    narrow.onlySections = {sig.substr(0, sig.find_first_of(" :"))};
    Case c = start;
    // A candidate counts only if its first failure is the same one, not merely any failure.
    auto fails = [&](const Case& candidate) { return signature(runOne(candidate, narrow)) == sig; };
    // calls left out one at a time, the TABLE call kept
    for (size_t i = c.ops.size(); i-- > 0;) {
        if (c.ops[i].verb == "TABLE")
            continue;
        Case candidate = c;
        candidate.ops.erase(candidate.ops.begin() + static_cast<long>(i));
        if (fails(candidate))
            c = candidate;
    }
    // The text form is then tried as columns and kept if the failure holds.
    if (c.form == "text") {
        Case candidate = c;
        candidate.form = "columns";
        if (fails(candidate))
            c = candidate;
    }
    std::filesystem::create_directories(to);
    const std::string path = to + "/" + name + ".case";
    // The "# fault:" line is what --cases reads to expect a failure; the "# fails:" line records
    // the signature that was reduced against.
    std::ofstream(path) << "# fault: (name the fault, or remove this line once it is mended)\n# fails: " << sig << "\n"
                        << caseText(c);
    std::printf("%s: %zu calls left, fails at %s: %s\n", name.c_str(), c.ops.size(), sig.c_str(), path.c_str());
    return 0;
}

// Runs every .case file in name order: a file with a fault line must still fail, and any other
// must pass; any surprise makes the status 1, and an unreadable case stops everything with 2.
int cases(const std::string& dir, const RunOptions& options)
{
    int status = 0;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".case")
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        Case c;
        if (!load(path, c))
            return 2;
        // Known is judged by the fault line's text anywhere in the file, not by parsing.
        const bool known = readFile(path).find("# fault: ") != std::string::npos;
        const std::vector<Outcome> outcomes = runOne(c, options);
        const std::string name = std::filesystem::path(path).filename().string();
        if (known && failed(outcomes)) {
            std::printf("%s: still fails (known)\n", name.c_str());
        } else if (known) {
            std::printf("%s: no longer fails: mark it mended (remove its fault line)\n", name.c_str());
            status = 1;
        } else if (failed(outcomes)) {
            std::printf("%s: FAILS: %s\n", name.c_str(), signature(outcomes).c_str());
            status = 1;
        } else {
            std::printf("%s: passes\n", name.c_str());
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    RunOptions options;
    // Default paths hang off DQOV_SOURCE_DIR, fixed when the tool is built.
    const std::string top = DQOV_SOURCE_DIR;
    options.environmentFile = top + "/samples/root/X_VELMO/X_DBENV.DAT";
    options.parser = top + "/tests/progen/ctdgen-parse";
    std::string mode, what, to = top + "/tests/progen/cases/tables";
    int jobs = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument as this option's value and moves past it; an option at the
        // end with no value exits with 2.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ctdgen: %s wants a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--env")
            options.environmentFile = next();
        else if (a == "--parser")
            options.parser = next();
        else if (a == "--sections") {
            std::istringstream in(next());
            for (std::string s; std::getline(in, s, ',');)
                options.onlySections.push_back(s);
        } else if (a == "--jobs")
            jobs = std::max(1, std::atoi(next().c_str()));
        else if (a == "--to")
            to = next();
        else if (a == "--show" || a == "--one" || a == "--seeds" || a == "--reduce" || a == "--cases") {
            // Modes do not combine: the last one given wins.
            mode = a;
            what = next();
        } else {
            std::fprintf(stderr, "ctdgen: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    Case c;
    if (mode == "--show" && load(what, c)) {
        std::fputs(caseText(c).c_str(), stdout);
        return 0;
    }
    if (mode == "--one")
        return load(what, c) ? one(c, options) : 2;
    if (mode == "--seeds") {
        const size_t dash = what.find('-');
        const uint64_t from = std::strtoull(what.c_str(), nullptr, 10);
        // "7" runs seed 7 alone; "3-9" runs 3 through 9 inclusive.
        const uint64_t last = dash == std::string::npos ? from : std::strtoull(what.c_str() + dash + 1, nullptr, 10);
        return batch(from, last, jobs, options);
    }
    if (mode == "--reduce") {
        if (!load(what, c))
            return 2;
        // A seed names its case "seed42"; a file "x.case" is kept as "x-reduced".
        const std::string name = std::isdigit(static_cast<unsigned char>(what[0]))
                                     ? "seed" + what
                                     : std::filesystem::path(what).stem().string() + "-reduced";
        return reduce(c, options, to, name);
    }
    if (mode == "--cases")
        return cases(what, options);
    std::fprintf(stderr, "usage: ctdgen --show SEED | --one SEED|FILE | --seeds A-B [--jobs N] | --reduce SEED|FILE | "
                         "--cases DIR [--env FILE] [--parser FILE] [--sections A,B]\n");
    return 2;
}
