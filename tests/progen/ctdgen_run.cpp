// The generator of random table definitions: a case run through the
// library's exported entries in every section and variant, and its
// statements judged by the program that reads them.
#include "ctdgen_model.h"

#include "dqov/tables/dqov_tables.h"

#include <libpq-fe.h>
#include <mysql.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

namespace ctdgen {

namespace {

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, because
// nothing is copied into the string stream.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream truncates the file, writes the text and is closed at the end of the
// statement, so a later reader of the same path sees all of it.
void writeAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// ---- the readers ----------------------------------------------------------

// A database that runs statements: "" when one ran, else its message.
class Database {
public:
    // Virtual, so the unique_ptr<Database> in runSection destroys the Sqlite, Postgres or Maria it
    // holds, closing that connection.
    virtual ~Database() = default;
    // Runs one string that may hold several statements. Returns "" on success and otherwise the
    // server's message, which runSection puts into a failure.
    virtual std::string exec(const std::string& sql) = 0;
    // Set by a constructor when the connection or its setup fails; runSection reads it before it
    // runs any statement and stops the section if it is not empty.
    std::string error;
};

class Sqlite : public Database {
public:
    // An in-memory database starts empty for each instance and vanishes on close, so SQLite needs
    // no cleanup and no ServerLock.
    Sqlite() { sqlite3_open(":memory:", &db_); }
    ~Sqlite() override { sqlite3_close(db_); }
    // sqlite3_exec runs every statement in the string in turn and stops at the first error. The
    // message it gives is allocated by SQLite and must be freed with sqlite3_free.
    std::string exec(const std::string& sql) override
    {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
            return "";
        // A failure that came with no message is still reported as "error", so an empty string
        // only ever means success.
        std::string text = message ? message : "error";
        sqlite3_free(message);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

class Postgres : public Database {
public:
    // The connection string comes from the environment; when it is unset or empty, conn_ stays
    // null and only error is set.
    Postgres()
    {
        const char* info = std::getenv("DQOV_PG_CONNINFO");
        if (!info || !*info) {
            error = "DQOV_PG_CONNINFO is not set: run through scripts/with-services";
            return;
        }
        conn_ = PQconnectdb(info);
        // Only after a good connection are notices turned off, so a statement's notices do not
        // come back as extra output.
        if (PQstatus(conn_) != CONNECTION_OK)
            error = PQerrorMessage(conn_);
        else
            exec("SET client_min_messages = ERROR");
    }
    ~Postgres() override
    {
        if (conn_)
            PQfinish(conn_);
    }
    std::string exec(const std::string& sql) override
    {
        PGresult* r = PQexec(conn_, sql.c_str());
        const ExecStatusType status = PQresultStatus(r);
        // A SELECT ends in PGRES_TUPLES_OK and DDL ends in PGRES_COMMAND_OK; both count as
        // success, and any other status gives the connection's error text.
        std::string text = (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) ? "" : PQerrorMessage(conn_);
        // Each result is cleared whatever its status, so repeated exec calls hold no results.
        PQclear(r);
        return text;
    }

private:
    PGconn* conn_ = nullptr;
};

// MariaDB in ANSI_QUOTES mode, as a site delimiting identifiers with double
// quotes configures it; a database of its own for the tables of no collection.
class Maria : public Database {
public:
    // Connects to the local server on the port from the environment. CLIENT_MULTI_STATEMENTS lets
    // one exec carry statements split by semicolons, as the CREATE DATABASE and USE pair below
    // needs.
    Maria()
    {
        const char* port = std::getenv("DQOV_MARIADB_PORT");
        if (!port || !*port) {
            error = "DQOV_MARIADB_PORT is not set: run through scripts/with-services";
            return;
        }
        conn_ = mysql_init(nullptr);
        // The port text is read with atoi, so a port that is not a number becomes 0.
        if (!mysql_real_connect(conn_, "127.0.0.1", "root", "", nullptr, static_cast<unsigned>(std::atoi(port)),
                                nullptr, CLIENT_MULTI_STATEMENTS))
            error = mysql_error(conn_);
        else
            error = exec("SET SESSION sql_mode = 'ANSI_QUOTES,STRICT_ALL_TABLES'");
        // The database is made and chosen only if both the connection and the session mode
        // succeeded, so error keeps the first failure.
        if (error.empty())
            error = exec("CREATE DATABASE IF NOT EXISTS ctdgen; USE ctdgen");
    }
    ~Maria() override
    {
        if (conn_)
            mysql_close(conn_);
    }
    // Every result of a multi-statement string is stored and freed. mysql_next_result returns 0
    // while more follow, so the loop ends after the last one or at the first failing statement,
    // which mysql_errno then reports.
    std::string exec(const std::string& sql) override
    {
        if (mysql_real_query(conn_, sql.data(), sql.size()) != 0)
            return mysql_error(conn_);
        do {
            if (MYSQL_RES* r = mysql_store_result(conn_))
                mysql_free_result(r);
        } while (mysql_next_result(conn_) == 0);
        return mysql_errno(conn_) ? mysql_error(conn_) : "";
    }

private:
    MYSQL* conn_ = nullptr;
};

// A server's objects have the names the cases give: one run at a time
// holds them (a lock of every process of the generator, one a server).
class ServerLock {
public:
    // There is one lock file for each server name, and flock with LOCK_EX blocks until no other
    // process holds that file. Processes testing different servers therefore run side by side,
    // while two on the same server take turns.
    explicit ServerLock(const std::string& server)
    {
        fd_ = ::open(("/tmp/dqov-ctdgen-" + server + ".lock").c_str(), O_CREAT | O_RDWR, 0666);
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    // Closing the descriptor releases the flock, so the lock lasts as long as this object.
    ~ServerLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

private:
    int fd_ = -1;
};

// sqlglot's dialects, through the helper, started once a process.
class Parser {
public:
    // The in pipe carries requests to the helper's stdin and the out pipe carries its answers from
    // its stdout. If the helper is empty or a pipe fails, to_ and from_ stay null and every judge
    // call returns a fail.
    explicit Parser(const std::string& helper)
    {
        int in[2], out[2];
        if (helper.empty() || ::pipe(in) != 0 || ::pipe(out) != 0)
            return;
        // The child maps the pipe ends onto descriptors 0 and 1 and replaces itself with python3
        // running the helper. Exit code 127 means execl failed.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            // argv[0] whole: a python3 named bare finds its prefix on the PATH (a version
            // manager's first), where Debian's sqlglot is not
            ::execl("/usr/bin/python3", "/usr/bin/python3", helper.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        // The parent's ends are wrapped in stdio streams, so a request can be written with fprintf
        // and an answer read as a line with fgets.
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    // to_ is closed before waitpid. The helper then sees end of input on stdin and can exit;
    // waiting first could block forever on a helper still reading.
    ~Parser()
    {
        if (to_)
            std::fclose(to_);
        if (from_)
            std::fclose(from_);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }
    // "ok", "fail REASON" or "unread REASON"
    std::string judge(const std::string& dialect, const std::string& sql)
    {
        // Without a running helper each statement fails, rather than being left unread.
        if (!to_ || !from_)
            return "fail the sqlglot helper did not start";
        // A request is a header line holding the dialect and the byte count, followed by exactly
        // that many bytes of SQL with no newline. For example, "tsql 27\n" is followed by 27
        // bytes. The helper answers with one line.
        std::fprintf(to_, "%s %zu\n", dialect.c_str(), sql.size());
        std::fwrite(sql.data(), 1, sql.size(), to_);
        std::fflush(to_);
        // fgets stops after 4095 characters, so a longer answer is cut and its rest is left for
        // the next read.
        char line[4096];
        if (!std::fgets(line, sizeof line, from_))
            return "fail the sqlglot helper ended";
        std::string answer = line;
        // Trailing newlines are stripped, so "ok" compares equal to the answer line "ok\n".
        while (!answer.empty() && answer.back() == '\n')
            answer.pop_back();
        return answer;
    }

private:
    // -1 means no child was forked, and the destructor waits only on a positive pid.
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// The function-local static is built on the first call only. The helper named there is the one
// used for the whole process; later arguments have no effect.
Parser& parser(const std::string& helper)
{
    static Parser p(helper);
    return p;
}

// ---- the case through the exported entries ---------------------------------

X_CTD_TABLE_DEFINITION* build(const Case& c, const Model& m, bool fromText, const std::string& textPath,
                              const X_CTD_CAPABILITY_TABLE* caps, const std::string& section)
{
    // Stays null when the ops hold no TABLE verb, and the caller reports that as "no record".
    X_CTD_TABLE_DEFINITION* r = nullptr;
    if (fromText) {
        // A copy is made because definitionText takes the model by reference and sets its Z
        // decimals; the given model must stay as it is for the later comparisons.
        Model written = m;
        writeAll(textPath, definitionText(written));
        X_CTD_ReadDefinition(textPath.c_str(), &r, 1, 1, caps, section.c_str());
        return r;
    }
    // a gives argument i as a C string. ch gives its first character, or NUL for an empty
    // argument, for the adders' single-character parameters.
    auto a = [](const Op& op, size_t i) { return op.args[i].c_str(); };
    auto ch = [](const std::string& v) { return v.empty() ? '\0' : v[0]; };
    // Ops are applied in order; any op that comes before the first TABLE is skipped, because r is
    // still null.
    for (const Op& op : c.ops) {
        if (op.verb == "TABLE") {
            // Argument 8 is read as a 16-bit number and arguments 5 to 7 as single characters;
            // text that is not a number reads as 0 through atoi.
            X_CTD_CreateTableDefinition(&r, a(op, 0), a(op, 1), a(op, 2), a(op, 3), 0,
                                        static_cast<int16_t>(std::atoi(a(op, 8))), "", "", "", "", nullptr, "",
                                        a(op, 4), ch(op.args[5]), ch(op.args[6]), ch(op.args[7]));
        } else if (!r) {
            continue;
        } else if (op.verb == "COLUMN") {
            // Numeric arguments go through strtoull or atoi, so text that is not a number becomes
            // 0, the same value the model sees in the text form.
            X_CTD_AddColumn(r, a(op, 0), a(op, 1), ch(op.args[2]),
                            static_cast<uint32_t>(std::strtoull(a(op, 3), nullptr, 10)),
                            static_cast<uint32_t>(std::strtoull(a(op, 4), nullptr, 10)), std::atoi(a(op, 5)),
                            static_cast<uint32_t>(std::atoi(a(op, 6))), a(op, 7),
                            static_cast<uint32_t>(std::atoi(a(op, 8))), ch(op.args[9]),
                            static_cast<uint16_t>(std::atoi(a(op, 10))));
        } else if (op.verb == "KEY") {
            X_CTD_AddPrimaryKeyColumn(r, a(op, 0), a(op, 1));
        } else if (op.verb == "INDEX") {
            X_CTD_AddIndex(r, a(op, 0), std::atoi(a(op, 1)));
        } else if (op.verb == "INDEXKEY") {
            X_CTD_AddKeyToLastIndex(r, a(op, 0), std::atoi(a(op, 1)));
        } else if (op.verb == "INDEXAPPEND") {
            X_CTD_AddIndexAppendClause(r, a(op, 0), a(op, 1), a(op, 2));
        } else if (op.verb == "APPEND") {
            X_CTD_AddAppendClause(r, a(op, 0), a(op, 1));
        } else if (op.verb == "VIEW") {
            X_CTD_AddView(r, a(op, 0), a(op, 1), a(op, 2), a(op, 3));
        } else if (op.verb == "MANY") {
            // MANY expands into n repeated adder calls: n columns, n keys, n views, or, for any
            // other kind, n columns whose names hold a newline.
            const std::string kind = op.args[0];
            // n comes from strtoul, so a count that is not a number makes no calls.
            const size_t n = std::strtoul(a(op, 1), nullptr, 10);
            for (size_t i = 0; i < n; ++i) {
                const std::string tag = std::to_string(i);
                if (kind == "columns")
                    X_CTD_AddColumn(r, ("C" + tag).c_str(), "", 'I', 0, 0, 0, 0, "", 0, 0, 0);
                else if (kind == "keys") {
                    // For keys, the first pass adds one column C0 and one index IX. Every pass
                    // then adds C0 as a key of that index, so IX ends with n keys that all name
                    // C0.
                    if (i == 0) {
                        X_CTD_AddColumn(r, "C0", "", 'I', 0, 0, 0, 0, "", 0, 0, 0);
                        X_CTD_AddIndex(r, "IX", 0);
                    }
                    X_CTD_AddKeyToLastIndex(r, "C0", 0);
                } else if (kind == "views")
                    X_CTD_AddView(r, ("V" + tag).c_str(), "", "SELECT * FROM T", "");
                else
                    X_CTD_AddColumn(r, ("C\n" + tag).c_str(), "", 'I', 0, 0, 0, 0, "", 0, 0, 0);
            }
        }
    }
    // The caller owns the record and frees it with X_CTD_FreeTableDefinition.
    return r;
}

// Reads every message back, each through a buffer of 8 bytes or of 300 in
// turn: a cut message is its first 7 characters and the length returned is
// its whole length; the counts are those of the list, stopped at 65,535.
void checkMessages(X_CTD_TABLE_DEFINITION* r, const std::vector<std::string>& expected, const std::string& when,
                   std::vector<std::string>& failures)
{
    // k is both the message's position and its parity: even positions read through 8 bytes and odd
    // ones through 300. A 20-character message at k = 0 must come back as its first 7 characters
    // with the length 20.
    size_t k = 0;
    size_t counts[3] = {};
    char last = 0;
    for (;; ++k) {
        char text[300];
        const size_t size = k % 2 ? 300 : 8;
        // 'Y' on the first call starts again from the first message; after that, 'N' moves on to
        // the next one.
        const size_t length = X_CTD_NextMessage(r, text, size, k == 0 ? 'Y' : 'N', 'N');
        if (length == 0) {
            if (text[0])
                failures.push_back(when + ": no message left but a text given");
            break;
        }
        if (k >= expected.size()) {
            failures.push_back(when + ": a message more than expected: " + text);
            break;
        }
        const std::string& e = expected[k];
        // The length returned must be the whole expected length. The text must be the expected
        // text cut to size - 1 characters, which for the 300-byte buffer is the whole of any
        // message shorter than 300.
        if (length != e.size() || std::string(text) != e.substr(0, size - 1)) {
            failures.push_back(when + ": message " + std::to_string(k + 1) + " is [" + escape(text) + "] of " +
                               std::to_string(length) + ", expected [" + escape(e) + "]");
            break;
        }
        // Only messages beginning "(0387)" or "(0388)" are counted as warnings; every other one
        // has level 0. The expected information and fatal counts are therefore zero.
        const char level = e.rfind("(0387)", 0) == 0 || e.rfind("(0388)", 0) == 0 ? 'W' : 0;
        if (level == 'W')
            ++counts[1];
        // Holds the level of the last message read, which must match the character
        // X_CTD_CountMessages returns.
        last = level;
    }
    // A short list is reported only when nothing else failed, so a stop on a mismatch above is not
    // reported twice.
    if (k < expected.size() && failures.empty())
        failures.push_back(when + ": " + std::to_string(k) + " messages of " + std::to_string(expected.size()));
    // Each count starts at 9, a value no expected count has here, so a count the library fails to
    // write shows up as a mismatch.
    uint16_t information = 9, warnings = 9, fatal = 9;
    const char said = X_CTD_CountMessages(r, &information, &warnings, &fatal);
    // The warnings expected are capped at 65,535 because the counts come back as uint16_t. For
    // example, 70,000 warnings must read as 65,535.
    if (warnings != std::min<size_t>(counts[1], 65535) || information != 0 || fatal != 0 || said != last)
        failures.push_back(when + ": counted " + std::to_string(information) + "/" + std::to_string(warnings) + "/" +
                           std::to_string(fatal) + " last " + std::string(1, said ? said : '0') + ", expected 0/" +
                           std::to_string(std::min<size_t>(counts[1], 65535)) + "/0");
}

// The numbers of the record's messages ("(0392) ..." 392, the fallback text
// of 657 657, "FATAL - Empty table" 884).
std::vector<int> numbers(X_CTD_TABLE_DEFINITION* r)
{
    // Message texts are mapped to numbers. "(0392) ..." gives 392 because atoi skips the leading
    // zeros. The two other known forms are mapped as described above, and any other text gives -1,
    // which no rule expects.
    std::vector<int> out;
    char text[300];
    for (size_t length = X_CTD_NextMessage(r, text, sizeof text, 'Y', 'N'); length;
         length = X_CTD_NextMessage(r, text, sizeof text, 'N', 'N')) {
        if (text[0] == '(')
            out.push_back(std::atoi(text + 1));
        else if (std::strncmp(text, "UNEXPECTED MESSAGE NUMBER ", 26) == 0)
            out.push_back(std::atoi(text + 26));
        else if (std::strncmp(text, "FATAL - Empty table", 19) == 0)
            out.push_back(884);
        else
            out.push_back(-1);
    }
    return out;
}

// Formats the numbers for a failure message: {392 657}, or {} when there are none.
std::string list(const std::vector<int>& v)
{
    std::string s;
    for (int n : v)
        s += (s.empty() ? "" : " ") + std::to_string(n);
    return "{" + s + "}";
}

// A statement of a builder that leaves the record as it was: its length
// asked without a buffer, then written into one of its size (the terminator
// left out: "") and one byte more (the text).
using ConstBuilder = std::function<size_t(char*, size_t)>;
// (A buffer of statements each ended by its NUL holds NULs inside: `several`.)
std::string built(const ConstBuilder& f, const std::string& what, std::vector<std::string>& failures,
                  bool several = false)
{
    // A one-byte buffer can hold no statement, only its terminator; it is used to ask for the
    // length. A length of 0 means the builder has no statement, and nothing more is checked.
    char probe[1] = {'x'};
    const size_t length = f(probe, sizeof probe);
    if (length == 0)
        return {};
    // The buffer is filled with 'x' rather than zeros, so a terminator that was never written
    // cannot pass the check that follows.
    std::vector<char> exact(length + 1, 'x');
    // The second call must give the same length and put the NUL exactly at length. Unless several
    // statements are expected, no NUL may come earlier.
    if (f(exact.data(), length + 1) != length || exact[length] != '\0' ||
        (!several && std::strlen(exact.data()) != length)) {
        failures.push_back(what + ": the length answered is not the statement's");
        return {};
    }
    if (length > 0) {
        // This buffer is one byte too small for the statement with its terminator, so the builder
        // must write only an empty string. For a 20-byte statement in 20 bytes, byte 0 must be
        // NUL.
        std::vector<char> short_(length, 'x');
        f(short_.data(), length);
        if (short_[0] != '\0')
            failures.push_back(what + ": a statement that does not fit was written");
    }
    // The length is taken from the answer, not from strlen, so the NUL-separated primary-key
    // statements survive whole.
    return std::string(exact.data(), length);
}

// A statement of a builder that changes the record: built once into a buffer large enough.
std::string builtOnce(const ConstBuilder& f, const std::string& what, std::vector<std::string>& failures)
{
    // (not cleared: only the pages a statement takes are touched)
    constexpr size_t kBig = 16u << 20;
    // One 16 MiB buffer is shared by every call in the process. It is allocated once, because the
    // longest lists give statements too large for the stack.
    static std::unique_ptr<char[]> big(new char[kBig]);
    // Each builder here is called only once, because building changes the record, so a second call
    // would not give the same statement.
    const size_t length = f(big.get(), kBig);
    // A length at or past the buffer means the statement did not fit. strlen must also agree with
    // the length, so the text ends where the library says it does.
    if (length >= kBig || std::strlen(big.get()) != length) {
        failures.push_back(what + ": the length answered is not the statement's");
        return {};
    }
    return std::string(big.get(), length);
}

// These message numbers mark a record whose statements are not to be run. runSection uses the
// answer to skip the servers and sqlglot and judge the text alone.
bool fatal(const std::vector<int>& messages)
{
    for (int n : messages)
        if (n == 389 || n == 390 || n == 884 || n == 910 || n == 911 || n == 912 || n == 913 || n == 914 || n == 915)
            return true;
    return false;
}


// One section and variant, in a process of its own: the services library
// loads the environment file and the current DBMS (DQOV_DBENV_FILE,
// DQOV_DBMS) once a process, as a connection's.
void runSection(const Case& c, const Model& given, bool fromText, const Section& s, bool internal,
                const std::string& file, const RunOptions& options, std::vector<Outcome>& outcomes)
{
    {
        {
            // Each section and variant gets one Outcome holding its failures and its counts of
            // statements judged by each reader.
            Outcome o;
            o.section = s.name;
            o.internal = internal;
            std::vector<std::string>& fail = o.failures;
            ::setenv("DQOV_DBENV_FILE", file.c_str(), 1);
            ::setenv("DQOV_DBMS", s.name.c_str(), 1);
            // Asked only after the two setenv calls, because the library reads the environment
            // file and the DBMS once per process. Each section therefore runs in a forked child of
            // its own.
            const X_CTD_CAPABILITY_TABLE* caps = SMISC_sGetDBMSTypes();
            const X_CTD_DBMS_INFO* dbms = SSQL_pGetDBMSInfo();
            // A copy of the section, with USE_INTERNAL_NAMES forced to Y for the internal variant,
            // is given to the statement rules so they use the same names as the library.
            Section section = s;
            if (internal)
                section.keys["USE_INTERNAL_NAMES"] = "Y";
            const std::string where = s.name + (internal ? " internal" : "");

            // the record, and what its building said
            const std::string textPath = options.scratch + "/given.ctd";
            // Built through the adders or from the written text, depending on the case's form.
            X_CTD_TABLE_DEFINITION* r = build(c, given, fromText, textPath, caps, s.name);
            if (!r) {
                fail.push_back(where + ": no record");
                outcomes.push_back(o);
                return;
            }
            // For the text form, the expected record is what the reader makes of the text, with
            // its own messages and record-number key.
            const Model held = fromText ? afterRead(given, s) : given;
            // The building messages are checked and then cleared, so they do not mix with the
            // messages of the statements that follow.
            checkMessages(r, held.messages, where + " building", fail);
            X_CTD_ClearMessages(r);

            // written, read back and written again
            {
                // Copied because definitionText sets Z decimals on the model it is given, and held
                // must stay unchanged for the statement rules.
                Model expected = held;
                const std::string first = options.scratch + "/first.ctd", second = options.scratch + "/second.ctd";
                // The record is written by the library and compared with the generator's own
                // writer run on the same model.
                X_CTD_WriteDefinition(first.c_str(), r);
                const std::string text = readAll(first);
                if (text != definitionText(expected))
                    fail.push_back(where + ": the definition written is not the text of what was given");
                X_CTD_TABLE_DEFINITION* back = nullptr;
                // Read back through the section's reader. The messages expected then are the
                // reader's, which afterRead gives for the expected model.
                X_CTD_ReadDefinition(first.c_str(), &back, 1, 1, caps, s.name.c_str());
                Model read = afterRead(expected, s);
                checkMessages(back, read.messages, where + " reading back", fail);
                X_CTD_WriteDefinition(second.c_str(), back);
                // The second write must match the text of the model after reading, so a write,
                // read and write cycle gives stable text.
                if (readAll(second) != definitionText(read))
                    fail.push_back(where + ": the definition read back is not written alike");
                X_CTD_FreeTableDefinition(&back);
                o.judged["text"] += 1;
            }
            // Lists at their 16-bit maximum are checked by CREATE TABLE text alone. No other
            // statement is built and no server runs one.
            if (given.many) {
                // a list at its 16-bit most: the statement of every entry taken, no server runs it
                const std::string create =
                    builtOnce([&](char* out, size_t size) { return X_CTD_BuildCreateTable(r, caps, dbms, out, size); },
                              where + " CREATE TABLE", fail);
                Statements e = statements(held, section, internal);
                if (create != e.createTable)
                    fail.push_back(where + ": CREATE TABLE of the longest lists differs from the statement rules'");
                o.judged["the statement rules' text"] += 1;
                X_CTD_FreeTableDefinition(&r);
                outcomes.push_back(o);
                return;
            }

            // The statements: the expected ones of the statement rules, the
            // library's, and each judged.
            Statements e = statements(held, section, internal);
            // The three collection commands get 64 KiB buffers each; one size is passed for all
            // three, since they are equal.
            std::string coll[3];
            {
                std::vector<char> b0(1 << 16), b1(1 << 16), b2(1 << 16);
                X_CTD_BuildCollectionCommands(r, caps, dbms, b0.data(), b1.data(), b2.data(), b0.size());
                coll[0] = b0.data();
                coll[1] = b1.data();
                coll[2] = b2.data();
            }
            // Cleared again, so numbers() below sees only the messages CREATE TABLE adds.
            X_CTD_ClearMessages(r);
            const std::string create = builtOnce(
                [&](char* out, size_t size) { return X_CTD_BuildCreateTable(r, caps, dbms, out, size); },
                where + " CREATE TABLE", fail);
            // These numbers must equal the rules' exactly, in order and including repeats.
            const std::vector<int> said = numbers(r);
            if (said != e.createMessages)
                fail.push_back(where + ": CREATE TABLE said " + list(said) + ", the rules give " +
                               list(e.createMessages));
            std::vector<std::string> indexes, dropIndexes, views, dropViews;
            // The loop goes one index past the last. With 2 indexes, positions 0 and 1 are real
            // and position 2 must give empty CREATE and DROP statements; that is checked below,
            // and the extra entries are then dropped.
            for (size_t i = 0; i <= e.indexes.size(); ++i) {
                indexes.push_back(builtOnce(
                    [&](char* out, size_t size) {
                        return X_CTD_BuildCreateIndex(r, caps, dbms, static_cast<uint16_t>(i), out, size);
                    },
                    where + " CREATE INDEX", fail));
                dropIndexes.push_back(built(
                    [&](char* out, size_t size) {
                        return X_CTD_DropIndexStatement(r, caps, dbms, static_cast<uint16_t>(i), out, size, 1);
                    },
                    where + " DROP INDEX", fail));
            }
            if (!indexes.back().empty() || !dropIndexes.back().empty())
                fail.push_back(where + ": an index past the record's last built a statement");
            indexes.pop_back();
            dropIndexes.pop_back();
            // Views are also asked for one past the last, and the extra entry is dropped after the
            // loop.
            for (size_t i = 0; i <= e.views.size(); ++i) {
                views.push_back(built(
                    [&](char* out, size_t size) {
                        return X_CTD_BuildCreateView(r, caps, dbms, static_cast<uint16_t>(i), out, size);
                    },
                    where + " CREATE VIEW", fail));
                dropViews.push_back(built(
                    [&](char* out, size_t size) {
                        return X_CTD_DropViewStatement(r, caps, dbms, static_cast<uint16_t>(i), out, size);
                    },
                    where + " DROP VIEW", fail));
            }
            views.pop_back();
            dropViews.pop_back();
            std::vector<std::string> key;
            {
                uint16_t count = 0;
                // several is true because the answer holds each statement followed by its own NUL;
                // the count of statements comes back through count.
                const std::string both = built(
                    [&](char* out, size_t size) {
                        return X_CTD_BuildPrimaryKeyStatements(r, caps, dbms, nullptr, 1, 1, &count, out, size);
                    },
                    where + " primary key", fail, true);
                std::vector<char> buffer(both.size() + 1);
                // Built again into a buffer of the checked size, so the statements can be split at
                // their NULs.
                X_CTD_BuildPrimaryKeyStatements(r, caps, dbms, nullptr, 1, 1, &count, buffer.data(), buffer.size());
                // Each statement runs from at to its NUL. For example, "ALTER ... DROP ...\0ALTER
                // ... ADD ..." with a count of 2 gives two entries, and the loop stops once count
                // are held.
                for (size_t at = 0; at < both.size() || (at == 0 && count);) {
                    key.emplace_back(buffer.data() + at);
                    at += key.back().size() + 1;
                    if (key.size() >= count)
                        break;
                }
                if (key.size() != count)
                    fail.push_back(where + ": primary key: " + std::to_string(count) + " statements counted, " +
                                   std::to_string(key.size()) + " held");
            }
            // No capability table is passed to the record-number block builder.
            const std::string block = built(
                [&](char* out, size_t size) { return X_CTD_BuildOracleRrnoBlock(r, nullptr, dbms, out, size); },
                where + " record-number block", fail);
            // The copy and its DROP use the prefix SAV, and the table's own DROP uses none; the
            // refill below uses the same prefix, so it reads from the copy just made.
            const std::string copy = built(
                [&](char* out, size_t size) { return X_CTD_BuildTableCopy(r, caps, dbms, "SAV", out, size); },
                where + " table copy", fail);
            const std::string dropCopy = built(
                [&](char* out, size_t size) {
                    return X_CTD_DropPrefixedTableStatement(r, caps, dbms, "SAV", out, size);
                },
                where + " DROP TABLE of the copy", fail);
            const std::string dropTable = built(
                [&](char* out, size_t size) {
                    return X_CTD_DropPrefixedTableStatement(r, caps, dbms, nullptr, out, size);
                },
                where + " DROP TABLE", fail);
            // the refill takes the record as CREATE TABLE left it, the old one as given
            // (MariaDB's CAST takes none of the column types: its refill is of the same types)
            X_CTD_TABLE_DEFINITION* old = s.name == "MYSQL" ? nullptr : build(c, given, fromText, textPath, caps, s.name);
            // The refill inserts from the SAV copy into the table as CREATE TABLE left it; old is
            // the record as it was first given. For MYSQL, r stands for both.
            const std::string refill = builtOnce(
                [&](char* out, size_t size) {
                    return X_CTD_BuildInsertFromCopy(r, old ? old : r, caps, dbms, "SAV", out, size);
                },
                where + " refill", fail);
            X_CTD_FreeTableDefinition(&old);
            std::string createName, splitTable, splitCollection;
            {
                // The buffer starts with "X " and the library appends the qualified name after it,
                // which is why the server run takes substr(2).
                char name[1024] = "X ";
                X_CTD_AppendCreateName(r, caps, dbms, name, sizeof name);
                createName = name;
                char t[1024] = "", co[1024] = "";
                // The split name comes back as two buffers, the table and the collection, which
                // are compared below as "collection|table".
                X_CTD_AppendSplitName(r, dbms, t, sizeof t, co, sizeof co);
                splitTable = t;
                splitCollection = co;
            }

            // the reader of each section
            const bool executed = s.name == "SQLITE" || s.name == "POSTGRESQL" || s.name == "MYSQL";
            // SQLITE, POSTGRESQL and MYSQL are run on real databases. ORACLE and MSSQLS are parsed
            // by sqlglot as oracle or tsql. Every other section is judged only against the
            // statement rules' text.
            const bool parsed = s.name == "ORACLE" || s.name == "MSSQLS";
            struct Statement {
                std::string what, sql, expected;
            };
            // Every statement is paired with the text the rules expect; the non-executed path
            // judges all of them from this list.
            std::vector<Statement> all;
            all.push_back({"CREATE TABLE", create, e.createTable});
            for (size_t i = 0; i < indexes.size(); ++i)
                all.push_back({"CREATE INDEX", indexes[i], e.indexes[i]});
            for (size_t i = 0; i < views.size(); ++i)
                all.push_back({"CREATE VIEW", views[i], e.views[i]});
            // Pairs are made up to the shorter list, and a difference in count is reported on its
            // own.
            for (size_t i = 0; i < key.size() && i < e.primaryKey.size(); ++i)
                all.push_back({"primary key", key[i], e.primaryKey[i]});
            if (key.size() != e.primaryKey.size())
                fail.push_back(where + ": " + std::to_string(key.size()) + " primary-key statements, the rules give " +
                               std::to_string(e.primaryKey.size()));
            all.push_back({"table copy", copy, e.copy});
            all.push_back({"refill", refill, e.refill});
            all.push_back({"DROP TABLE of the copy", dropCopy, e.dropCopy});
            for (size_t i = 0; i < views.size(); ++i)
                all.push_back({"DROP VIEW", dropViews[i], e.dropViews[i]});
            for (size_t i = 0; i < dropIndexes.size(); ++i)
                all.push_back({"DROP INDEX", dropIndexes[i], e.dropIndexes[i]});
            all.push_back({"DROP TABLE", dropTable, e.dropTable});
            all.push_back({"record-number block", block, e.oracleBlock});
            for (int k = 0; k < 3; ++k)
                all.push_back({"collection command", coll[k], e.collection[k]});
            all.push_back({"qualified name", createName, e.createName});
            // Joined with "|" so a single comparison covers both parts and shows both in one
            // failure.
            all.push_back({"split name", splitCollection + "|" + splitTable, e.splitCollection + "|" + e.splitTable});

            // A fatal message from CREATE TABLE means no statement is parsed or run; the text
            // alone is judged.
            const bool stop = fatal(said);
            (void)c;
            if (!executed) {
                // sqlglot's dialect reads what it can; the statement rules judge the rest
                for (const Statement& st : all) {
                    // A statement neither built nor expected is neither counted nor judged.
                    if (st.sql.empty() && st.expected.empty())
                        continue;
                    // Stays "unread" for sections with no parser, for names that are not
                    // statements and after a fatal message.
                    std::string verdict = "unread";
                    // a statement after a fatal message is not run: the rules' text judges it
                    if (parsed && !st.sql.empty() && st.what != "qualified name" && st.what != "split name" && !stop)
                        verdict = parser(options.parser).judge(s.name == "ORACLE" ? "oracle" : "tsql", st.sql);
                    // An "ok" counts once for the dialect. A "fail REASON" becomes a failure with
                    // its reason after the five characters "fail ". An "unread" from the helper is
                    // neither.
                    if (verdict == "ok")
                        o.judged["sqlglot " + std::string(s.name == "ORACLE" ? "oracle" : "tsql")] += 1;
                    else if (verdict.rfind("fail", 0) == 0)
                        fail.push_back(where + ": " + st.what + ": sqlglot: " + verdict.substr(5) + ": " + escape(st.sql));
                    // The text is compared whatever sqlglot said. A matching text counts for the
                    // rules only when sqlglot did not already accept it.
                    if (st.sql != st.expected)
                        fail.push_back(where + ": " + st.what + " [" + escape(st.sql) + "], the rules give [" +
                                       escape(st.expected) + "]");
                    else if (verdict != "ok")
                        o.judged["the statement rules' text"] += 1;
                }
                X_CTD_FreeTableDefinition(&r);
                outcomes.push_back(o);
                return;
            }

            // the statements the rules give for the products run here are
            // compared too, but for the extensions they carry
            for (const Statement& st : all)
                if (st.what != "refill" && st.sql != st.expected &&
                    !(s.name == "SQLITE" && st.what == "CREATE VIEW"))
                    fail.push_back(where + ": " + st.what + " [" + escape(st.sql) + "], the rules give [" +
                                   escape(st.expected) + "]");
            // The statements are compared above even when none is run, so a fatal record is still
            // judged by its text.
            if (stop) {
                o.judged["not run: a fatal message"] += 1;
                X_CTD_FreeTableDefinition(&r);
                outcomes.push_back(o);
                return;
            }
            // Declared before db, so the connection is closed before the lock is released when
            // both leave scope.
            std::unique_ptr<ServerLock> lock;
            std::unique_ptr<Database> db;
            if (s.name == "SQLITE")
                db = std::make_unique<Sqlite>();
            else {
                lock = std::make_unique<ServerLock>(s.name);
                if (s.name == "POSTGRESQL")
                    db = std::make_unique<Postgres>();
                else
                    db = std::make_unique<Maria>();
            }
            // The reader's name keys the judged counts and starts each refusal message.
            const std::string reader = s.name == "SQLITE" ? "SQLite" : s.name == "POSTGRESQL" ? "PostgreSQL" : "MariaDB";
            // A connection that failed ends the section with one failure naming the reader.
            if (!db->error.empty()) {
                fail.push_back(where + ": " + reader + ": " + db->error);
                X_CTD_FreeTableDefinition(&r);
                outcomes.push_back(o);
                return;
            }
            // The internal variant uses the dtalib name when the record has one; otherwise the
            // collection is used.
            const std::string library = internal && !held.dtalib.empty() ? held.dtalib : held.collection;
            std::vector<std::string> cleanup;
            // PostgreSQL DDL is transactional, so the ROLLBACK after the run removes everything,
            // whether the run succeeded or failed.
            if (s.name == "POSTGRESQL")
                db->exec("BEGIN");
            // MariaDB's DDL is not undone: what a failed run leaves is dropped
            if (s.name == "MYSQL") {
                // These drops run only if this run added a failure, removing what MariaDB kept of
                // the failed statements.
                cleanup.push_back("DROP DATABASE IF EXISTS ctdgen");
                if (!library.empty())
                    cleanup.push_back("DROP DATABASE IF EXISTS " + quoted(library));
            }
            // Failures from the comparisons above are not counted when deciding whether to clean
            // up.
            const size_t failuresBefore = fail.size();
            // A 393 among the CREATE TABLE messages excuses the server refusing CREATE TABLE.
            bool warned = false;
            for (int n : said)
                warned = warned || n == 393;
            // An empty statement counts as success and is not counted as judged. A refusal is
            // recorded with the server's message and the statement, and returns false so that the
            // && chain stops.
            auto run = [&](const std::string& what, const std::string& sql) {
                if (sql.empty())
                    return true;
                const std::string error = db->exec(sql);
                o.judged[reader] += 1;
                if (error.empty())
                    return true;
                fail.push_back(where + ": " + reader + " refused the " + what + ": " + error + ": " + escape(sql));
                return false;
            };
            // the collection: the library's commands, or made here when it
            // refused them for a name that could end a command
            bool ready = run("collection command", coll[0]) && run("collection command", coll[1]);
            // When the library gave no first collection command but a collection is named, the
            // schema or database is made here, so that the qualified CREATE TABLE has somewhere to
            // go; its result is not checked.
            if (ready && coll[0].empty() && !library.empty() && s.name != "SQLITE" && dbms)
                db->exec(std::string(s.name == "POSTGRESQL" ? "CREATE SCHEMA IF NOT EXISTS " : "CREATE DATABASE IF NOT EXISTS ") +
                         quoted(library));
            // Run directly rather than through run(), so a refusal after a 393 warning is not a
            // failure.
            if (ready) {
                const std::string error = db->exec(create);
                o.judged[reader] += 1;
                if (!error.empty()) {
                    ready = false;
                    // a column past the DBMS's limits is warned of (393): the server may refuse it
                    if (!warned)
                        fail.push_back(where + ": " + reader + " refused CREATE TABLE: " + error + ": " + escape(create));
                }
            }
            if (ready) {
                ready = run("collection command", coll[2]);
                // every column stands under the name the statements give it
                std::string names;
                // A column marked ignore is left out only when the section answers no to
                // IGNORE_NATIVE_SUPPORT, with true given to yes as its second argument.
                for (const MColumn& col : e.after.columns)
                    if (!(col.ignore && !section.yes("IGNORE_NATIVE_SUPPORT", true)))
                        names += (names.empty() ? "" : ", ") + quoted(internal ? col.internal : col.name);
                // WHERE 1 = 0 reads no rows but makes the server resolve each column name;
                // substr(2) drops the "X " put before the qualified name.
                ready = ready && run("column names", "SELECT " + names + " FROM " + createName.substr(2) + " WHERE 1 = 0");
                for (const std::string& sql : indexes)
                    ready = ready && run("CREATE INDEX", sql);
                // Each view is then queried by its name: 12 is the length of "CREATE VIEW ", so
                // for "CREATE VIEW \"V0\" AS SELECT ..." the name taken is "\"V0\"".
                for (const std::string& sql : views)
                    ready = ready && run("CREATE VIEW", sql) &&
                            run("view", "SELECT COUNT(*) FROM " + sql.substr(12, sql.find(" AS ") - 12));
                for (const std::string& sql : key)
                    ready = ready && run("primary-key statement", sql);
                // The chain stops at the first refusal, so a later statement that depends on the
                // copy or the table is never run and reported twice.
                ready = ready && run("table copy", copy) && run("refill", refill) && run("DROP TABLE", dropCopy);
                for (const std::string& sql : dropViews)
                    ready = ready && run("DROP VIEW", sql);
                for (const std::string& sql : dropIndexes)
                    ready = ready && run("DROP INDEX", sql);
                ready = ready && run("DROP TABLE", dropTable);
            }
            // Ends the transaction opened by BEGIN, so the next case on the server finds none of
            // these objects.
            if (s.name == "POSTGRESQL")
                db->exec("ROLLBACK");
            // Only a run that added failures needs MariaDB's objects dropped; a run that succeeded
            // dropped its own.
            if (fail.size() != failuresBefore)
                for (const std::string& sql : cleanup)
                    db->exec(sql);
            X_CTD_FreeTableDefinition(&r);
            outcomes.push_back(o);
        }
    }
}

}  // namespace

// Each section named in the environment file is run in both variants, plain and internal. Each run
// happens in a forked child whose findings come back through a pipe as lines.
std::vector<Outcome> run(const Case& c, const RunOptions& options)
{
    std::vector<Outcome> outcomes;
    // The plain environment text gives the sections, and its internal-names form is written once
    // to a scratch file for the internal variant.
    const std::string plain = readAll(options.environmentFile);
    const std::string internalFile = options.scratch + "/internal.dat";
    writeAll(internalFile, withInternalNames(plain));
    const Model given = model(c);
    // Lists at their maximum are always built through the adders, even when the case is in text
    // form.
    const bool fromText = c.form == "text" && !given.many;
    parser(options.parser);  // started here, once, for every section's process
    for (const Section& s : readEnvironment(plain)) {
        // An empty onlySections runs every section; otherwise only the sections it names are run.
        if (!options.onlySections.empty() &&
            std::find(options.onlySections.begin(), options.onlySections.end(), s.name) == options.onlySections.end())
            continue;
        for (bool internal : {false, true}) {
            // a list at its 16-bit most is the same in every section: the
            // native one and one of the others judge it
            if (given.many && s.name != "SQLITE" && s.name != "DB2400") {
                Outcome o;
                o.section = s.name;
                o.internal = internal;
                o.judged["lists at their most: judged in SQLITE and DB2400"] += 1;
                outcomes.push_back(o);
                continue;
            }
            int channel[2];
            if (::pipe(channel) != 0)
                return outcomes;
            // Flushed before the fork, so output buffered in the parent is not written a second
            // time by the child.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(channel[0]);
                // The child exits through _exit. That skips static destructors such as the Parser
                // it inherited, which would otherwise close the pipes it shares with the parent
                // and wait on the helper.
                std::vector<Outcome> mine;
                runSection(c, given, fromText, s, internal, internal ? internalFile : options.environmentFile,
                           options, mine);
                // A judged count becomes the line "J\treader\tn" and a failure becomes "F\t"
                // followed by its escaped text. The parent reads these back with unescape.
                std::string text;
                for (const Outcome& o : mine) {
                    for (const auto& [reader, n] : o.judged)
                        text += "J\t" + reader + "\t" + std::to_string(n) + "\n";
                    for (const std::string& f : o.failures)
                        text += "F\t" + escape(f) + "\n";
                }
                // Partial writes are continued from where they stopped; a write that fails drops
                // the rest.
                for (size_t at = 0; at < text.size();) {
                    const ssize_t n = ::write(channel[1], text.data() + at, text.size() - at);
                    if (n <= 0)
                        break;
                    at += static_cast<size_t>(n);
                }
                ::_exit(0);
            }
            ::close(channel[1]);
            // Read until end of file before waitpid; a child whose output fills the pipe would
            // otherwise block and never exit.
            std::string text;
            char buffer[65536];
            for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
                text.append(buffer, static_cast<size_t>(n));
            ::close(channel[0]);
            int status = 0;
            ::waitpid(pid, &status, 0);
            // The child's outcomes are merged into one for this section and variant.
            Outcome o;
            o.section = s.name;
            o.internal = internal;
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) {
                if (line.rfind("J\t", 0) == 0) {
                    // The reader's name runs from column 2 to the next tab, and its count after
                    // that tab is added to any count already held.
                    const size_t tab = line.find('\t', 2);
                    o.judged[line.substr(2, tab - 2)] += std::atoi(line.c_str() + tab + 1);
                } else if (line.rfind("F\t", 0) == 0) {
                    o.failures.push_back(unescape(line.substr(2)));
                }
            }
            // Exiting with a status other than 0, or on a signal, adds a failure carrying the
            // signal's number, or 0 when no signal ended the child.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                o.failures.push_back(s.name + (internal ? " internal" : "") + ": the run ended by signal " +
                                     std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0));
            outcomes.push_back(o);
        }
    }
    // There is one outcome for each section and variant run or noted. A failing pipe returns the
    // outcomes gathered so far.
    return outcomes;
}

}  // namespace ctdgen
