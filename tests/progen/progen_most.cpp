// The most-entries parts of the writer: in a most-entries seed (one in 25,
// MostEntriesSeed), commands that give every list keyword the most entries
// the keyword table allows, where the drawn statements reach the most only
// by chance or not at all: fields defined and overridden with ten input and
// ten output attributes, a report of twenty detail lines whose heading,
// lines, break and foot place a hundred fields and fifty texts, a built-in
// of fifty arguments and fifty return values, screens and pop-ups of a
// hundred fields, fifty texts, five user keys and ten options, the file
// commands with twenty keys and a hundred fields, a join of ten files,
// KEEP_ of twenty fields by twenty, a validation block, messages with twenty
// values, calls and submitted jobs with fifty parameters and two hundred
// fields exchanged, IF_STATUS of ten statuses. They are drawn from a stream
// of their own, so that the seed's other commands stay as they were.
#include "progen_writer.h"

namespace progen {

using std::to_string;

namespace {

/* The attribute codes a field of any kind takes (the kind's own, LC or RZ,
** apart), each once in a list. */
const std::vector<std::string> kAttributes = {"HI", "RI", "UL", "BL",  "ND",  "PC",  "CS",  "FE", "ME",
                                              "MF", "RL", "AB", "RED", "BLU", "GRN", "WHT", "YLW"};

}  // namespace

std::vector<std::string> Writer::mostRecord(size_t n)
{
    std::vector<std::string> data;
    if (p_.files.empty())
        return data;
    for (const std::string& d : p_.files.front().fields)
        data.push_back(renamed_.count(d) ? renamed_.at(d) : d);
    return exactly(data, n);
}

void Writer::mostDefinitions()
{
    const size_t before = p_.lines.size();
    std::swap(r_, mostSide_);
    // ten input and ten output attributes, of a field defined and of one overridden (no screen shows
    // them: the writer does not know them)
    const auto attributes = [&](const std::string& own) {
        std::vector<std::string> codes = exactly(kAttributes, own.empty() ? 10 : 9);
        if (!own.empty())
            codes.insert(codes.begin() + rnd(0, int(codes.size())), own);
        std::string s;
        for (const std::string& c : codes)
            s += (s.empty() ? "" : " ") + c;
        return s;
    };
    const auto headings = [&] { return " COLHDG(" + phrase(20) + " " + phrase(20) + " " + phrase(20) + ")"; };
    names_.insert({"PGDM", "PGDN"});
    emit("DEFINE FIELD(#PGDM) TYPE(*CHAR) LENGTH(" + number(1, 60) + ")" + headings() + " INPUT_ATR(" +
             attributes("LC") + ") OUTPUT_ATR(" + attributes("") + ")",
         false);
    emit("DEFINE FIELD(#PGDN) TYPE(*DEC) LENGTH(9) DECIMALS(2) INPUT_ATR(" + attributes("RZ") + ") OUTPUT_ATR(" +
             attributes("") + ")",
         false);
    emit("OVERRIDE FIELD(#PGDN)" + headings() + " INPUT_ATR(" + attributes("RZ") + ") OUTPUT_ATR(" + attributes("") +
             ")",
         false);
    if (inComponent_) {
        // what a function's definitions give (progen_gen.cpp) and a component's do not: an array of a
        // hundred entries on ten index fields (of the dictionary: at most three characters), a group
        // of a hundred fields of every kind; at language level two (lists need it) twenty-one working lists (the
        // first of a hundred fields: twenty to hand over besides) and a browse list
        std::string indexes;
        for (const char* n : {"PGX", "PGW", "PGV", "PGU", "PGT", "PGS", "PGQ", "PGP", "PGO", "PGN"}) {
            if (!fieldAt_.count(n)) {
                names_.insert(n);
                fieldAt_[n] = p_.fields.size();
                p_.fields.push_back({n, 'P', 3, 0, false, ""});
            }
            indexes += (indexes.empty() ? "" : " ") + ref(n);
        }
        emit("DEF_ARRAY NAME(#PGY) INDEXES(" + indexes + ") OF_FIELDS(" + hashed(exactly(twins_, 100)) + ")", false);
        const std::vector<std::string> all = allFields();
        emit("GROUP_BY NAME(XG_PGM) FIELDS(" + hashed(exactly(all, 100)) + ")", false);
        mostList_ = levelTwo_ ? p_.lines.size() : 0;  // (a component of language level one defines no list)
        for (int i = 1; i <= 21 && levelTwo_; ++i)
            emit("DEF_LIST NAME(#PGLM" + to_string(i) + ") FIELDS(" +
                     (i == 1 ? hashed(exactly(all, 100)) : fields(all, 5)) + ") TYPE(*WORKING) ENTRYS(" +
                     one({"10", "50", "9999"}) + ")",
                 false);
        if (levelTwo_)
            emit("DEF_LIST NAME(#PGLMB) FIELDS(" + fields(screenFields(), 4) + ") TYPE(*BROWSE)", false);
    }
    // a function's report after the drawn ones (none when they take the nine): a heading, a first detail line, a
    // break and a foot of a hundred fields side by side with fifty texts below them, nineteen more
    // detail lines, all printed by one PRINT (mostStatements)
    const int n = reports_.empty() ? 1 : reports_.back().number + 1;
    const std::vector<std::string> item = reportFields();
    if (!inComponent_ && n <= 9 && twins_.size() >= 100 && !item.empty()) {
        mostReport_ = n;
        const std::string num = " REPORT_NUM(" + to_string(n) + ")";
        const auto texts = [&] {
            std::string s;
            for (int i = 0; i < 50; ++i)
                s += (i ? " (" : "(") + quote(text(rnd(1, 12))) + " " + to_string(3 + i / 10) + " " +
                     to_string(2 + i % 10 * 20) + ")";
            return " TEXTS(" + s + ")";
        };
        const std::string across = " DESIGN(*ACROSS) IDENTIFY(*NOID)";
        emit(expand("DEF_REPORT" + num + " FORMSIZE({=88|66|72} 255) OVERFLOW({I60-64})"), false);
        emit("DEF_HEAD NAME(#PGMHEAD) FIELDS(" + hashed(exactly(twins_, 100)) + ")" + across + texts() + num, false);
        emit("DEF_LINE NAME(#PGMLIN1) FIELDS(" + hashed(exactly(twins_, 100)) + ")" + across + texts() + num, false);
        for (int i = 2; i <= 20; ++i)
            emit("DEF_LINE NAME(#PGMLIN" + to_string(i) + ") FIELDS(" + fields(item, 5) + ")" + num, false);
        const std::vector<std::string> by = exactly(twins_, 100);
        emit("DEF_BREAK NAME(#PGMBRK) FIELDS(" + hashed(by) + ") TRIGGER_BY(" + one({"*LEADING", "*TRAILING"}) +
                 ") TRIG_FLDS(" + hashed({by.begin(), by.begin() + 20}) + ")" + across + texts() + num,
             false);
        emit("DEF_FOOT NAME(#PGMFOOT) FIELDS(" + hashed(exactly(twins_, 100)) + ")" + across + texts() + num, false);
        for (int i = 1; i <= 20; ++i)
            names_.insert("PGMLIN" + to_string(i));
        names_.insert({"PGMHEAD", "PGMBRK", "PGMFOOT"});
    }
    std::swap(r_, mostSide_);
    mostLines_ += p_.lines.size() - before;
}

void Writer::mostStatements()
{
    const size_t before = p_.lines.size();
    std::swap(r_, mostSide_);
    const bool bareWas = bare_;
    bare_ = true;  // no label stands on these
    const std::vector<std::string> all = allFields();
    const auto twenty = [&] {  // the data of a message: twenty fields, some marked whether shown
        std::string d;
        for (const std::string& f : exactly(all, 20))
            d += (d.empty() ? "" : " ") + (chance(30) ? "(" + ref(f) + " " + one({"Y", "N"}) + ")" : ref(f));
        return " MSGID(PG0000" + number(1, 9) + ") MSGFILE(PGMSGF) MSGDTA(" + d + ")";
    };
    // a command inside each block: a field given a value of its kind (no multilingual variable, which
    // would be the function's first and change what the seed's own commands draw after it)
    const auto changed = [&] {
        const std::string f = pick(all);
        emit("CHANGE FIELD(" + ref(f) + ") TO(" + valueFor(field(f)) + ")", false);
    };
    emit("CHANGE FIELD(#PGDM) TO(*DEFAULT)", false);
    emit("CHANGE FIELD(#PGDN) TO(*DEFAULT)", false);
    // a hundred fields that may be null tested
    std::vector<std::string> nul;
    for (const Field& f : p_.fields)
        if (f.nullable)
            nul.push_back(f.name);
    emit("IF_NULL FIELD(" + hashed(exactly(nul, 100)) + ")", false);
    changed();
    emit("ENDIF", false);
    // a component's array, group and lists (mostDefinitions): an element set, the group changed, the
    // first list sorted on its hundred fields, the browse list shown and its entries of ten states
    // selected
    std::vector<std::string> working;  // the lists to hand over: twenty
    if (inComponent_) {
        emit("CHANGE FIELD(#PGX) TO(" + number(1, 100) + ")", false);
        emit("CHANGE FIELD(#PGY#PGX) TO(*DEFAULT)", false);
        emit("CHANGE FIELD(XG_PGM) TO(*DEFAULT)", false);
    }
    if (inComponent_ && levelTwo_) {
        std::string by;
        for (const std::string& f : NamesIn(p_.lines[mostList_]))
            if (fieldAt_.count(f))
                by += (by.empty() ? "(" : " (") + ref(f) + " " +
                      one({"*ASCEND", "*DESCEND", "*ASCENDING", "*DESCENDING"}) + ")";
        emit("SORT_LIST NAMED(#PGLM1) BY_FIELDS(" + by + ")", false);
        emit("DISPLAY FIELDS(" + ref(pick(twins_)) + ") BROWSELIST(#PGLMB)", false);
        emit("SELECTLIST NAMED(#PGLMB) GET_ENTRYS(*SELECT *ALTERED *NOTNULL *CHANGE *ALL *DISPLAY *ADD *DELETE *CHANGE "
             "*ADD)",
             false);
        changed();
        emit("ENDSELECT", false);
        for (int i = 2; i <= 21; ++i)
            working.push_back("PGLM" + to_string(i));
    } else if (!inComponent_) {
        for (const List& l : lists_)
            if (!l.browse && working.size() < 20)
                working.push_back(l.name);
        // a function's browse list: its entries of ten states selected
        for (const List& l : lists_)
            if (l.browse) {
                emit("SELECTLIST NAMED(" + ref(l.name) +
                         ") GET_ENTRYS(*SELECT *ALTERED *NOTNULL *CHANGE *ALL *DISPLAY *ADD *DELETE *CHANGE *ADD)",
                     false);
                changed();
                emit("ENDSELECT", false);
                break;
            }
    }
    // a built-in of fifty arguments and fifty return values
    const Builtin& wide = Builtins().back();
    std::string args, results;
    for (const BuiltinValue& v : wide.arguments)
        args += (args.empty() ? "" : " ") + builtinValue(v, true, false);
    for (const BuiltinValue& v : wide.returns)
        results += (results.empty() ? "" : " ") + builtinValue(v, false, false);
    emit("USE BUILTIN(" + std::string(wide.name) + ") WITH_ARGS(" + args + ") TO_GET(" + results + ")", false);
    // a hundred fields changed to one value
    emit("CHANGE FIELD(" + hashed(exactly(twins_, 100)) + ") TO(" + valueFor(field(twins_.front())) + ")", false);
    // screens (not in a web event function's main routine, which ends at its one screen): a hundred
    // fields side by side with fifty texts below them and five user keys, and one field with ten
    // options, each of DISPLAY, REQUEST and a pop-up sized to show them
    if (!(webEvent_ && inMain_)) {
        const std::string keys = " USER_KEYS((1 " + phrase(8) + ") (2 " + phrase(8) + ") (5 " + phrase(8) + ") (6 " +
                                 phrase(8) + ") (9 " + phrase(8) + "))";
        const std::string options = " OPTIONS(*OVERLAY *OVERLAY *OVERLAY *OVERLAY *OVERLAY *OVERLAY *OVERLAY *OVERLAY "
                                    "*OVERLAY *OVERLAY)";
        for (const std::string cmd : {"DISPLAY", "REQUEST", "POP_UP"}) {
            const bool pop = cmd == "POP_UP";
            std::string texts;
            for (int i = 0; i < 50; ++i)
                texts += (i ? " (" : "(") + quote(text(rnd(1, 8))) + " " + to_string((pop ? 6 : 10) + i / 5) + " " +
                         to_string(2 + i % 5 * 15) + ")";
            emit(cmd + " FIELDS(" + hashed(exactly(twins_, 100)) + ") DESIGN(*ACROSS) IDENTIFY(*NOID) TEXTS(" + texts +
                     ")" + keys + (pop ? " AT_LOC(2 3) DIMENSIONS(75 21)" : ""),
                 false);
            // (a pop-up's field without identification: three lines of headings would not fit it)
            emit(cmd + " FIELDS(" + ref(pick(twins_)) + ")" + options +
                     (pop ? " IDENTIFY(*NOID) AT_LOC(2 3) DIMENSIONS(30 8)" : ""),
                 false);
        }
    }
    // the file commands on the first file: its twenty keys, a hundred of its fields
    if (!p_.files.empty() && p_.files.front().keys.size() >= 20 && p_.files.front().fields.size() >= 100) {
        const File& f = p_.files.front();
        std::string key;
        for (const std::string& k : f.keys)
            key += (key.empty() ? "" : " ") + keyValue(k);
        const std::string by = " WITH_KEY(" + key + ")";
        emit("FETCH FIELDS(" + hashed(mostRecord(100)) + ") FROM_FILE(" + f.name + ")" + by, false);
        emit("SELECT FIELDS(" + hashed(mostRecord(100)) + ") FROM_FILE(" + f.name + ")" + by, false);
        // in a function with reports, values kept over the rows: of twenty fields by twenty
        if (inComponent_ || mostReport_ || !reports_.empty())
            for (const std::string kind : {"TOTAL", "COUNT", "AVG", "MAX", "MIN"}) {
                const bool numeric = kind == "TOTAL" || kind == "AVG";
                std::vector<std::string> results;
                for (const std::string& n : kind == "MAX" || kind == "MIN" ? all : ofTypes(numberKinds()))
                    if (n != num_[0] && n != num_[1])
                        results.push_back(n);
                emit("KEEP_" + kind + " OF_FIELD(" + hashed(exactly(numeric ? ofTypes(numberKinds()) : all, 20)) +
                         ") IN_FIELD(" + ref(byKind(results)) + ") BY_FIELD(" + hashed(exactly(all, 20)) + ")",
                     false);
            }
        emit("ENDSELECT", false);
        emit("INSERT FIELDS(" + hashed(mostRecord(100)) + ") TO_FILE(" + f.name + ")", false);
        emit("UPDATE FIELDS(" + hashed(mostRecord(100)) + ") IN_FILE(" + f.name + ")" + by, false);
        emit("DELETE FROM_FILE(" + f.name + ")" + by, false);
        emit("CHECK_FOR FOR_FILE(" + f.name + ")" + by, false);
        emit("BROWSE FIELDS(" + hashed(mostRecord(100)) + ") FROM_FILE(" + f.name + ")" + by, false);
        // a validation block: each check with a message of twenty values, a number checked in fifty
        // ranges and against fifty values, a program called with fifty parameters, a file checked on
        // its twenty keys; a hundred fields in error; then the test of its outcome
        const std::vector<std::string> numbers = ofTypes("PS", false);
        const std::string number = ref(numbers.empty() ? num_[0] : pick(numbers));
        std::string ranges, values, parms;
        for (int i = 0; i < 50; ++i) {
            const int lo = rnd(-50, 50);
            ranges += (i ? " (" : "(") + to_string(lo) + " " + to_string(lo + rnd(0, 99)) + ")";
            values += (i ? " " : "") + to_string(rnd(-99, 99));
            parms += (i ? " " : "") + (chance(80) ? ref(pick(all)) : to_string(rnd(0, 999)));
        }
        emit("BEGINCHECK", false);
        emit("RANGECHECK FIELD(" + number + ") RANGE(" + ranges + ")" + twenty(), false);
        emit("VALUECHECK FIELD(" + number + ") WITH_LIST(" + values + ")" + twenty(), false);
        emit("CONDCHECK FIELD(" + number + ") COND(" + condition() + ")" + twenty(), false);
        emit("DATECHECK FIELD(" + ref(date_) + ")" + twenty(), false);
        emit("CALLCHECK FIELD(" + number + ") BY_CALLING(PGCHK PGLIB) PROG_PARM(" + parms + ")" + twenty(), false);
        emit("FILECHECK FIELD(" + ref(f.keys.front()) + ") USING_FILE(" + f.name + ") WITH_KEY(" + key + ")" + twenty(),
             false);
        emit("SET_ERROR FOR_FIELD(" + hashed(exactly(all, 100)) + ")" + twenty(), false);
        emit("ON_ERROR IF_ERROR(*NEXT)" + twenty(), false);
        emit("ENDCHECK IF_ERROR(*NEXT)" + twenty(), false);
        emit("IF_ERROR" + twenty(), false);
        changed();
        emit("ENDIF", false);
    }
    // a join of ten files, a hundred of their columns
    if (p_.files.size() >= 10) {
        std::string files;
        std::vector<std::string> columns;
        for (size_t i = 0; i < 10; ++i) {
            files += (i ? " (" : "(") + p_.files[i].name + " " + std::string(1, char('A' + i)) + ")";
            for (const std::string& c : p_.files[i].fields)
                // (a large object is no column SELECT_SQL selects: PRC0047)
                if (std::find(columns.begin(), columns.end(), c) == columns.end() &&
                    FamilyOf(field(c).type) != Family::Lob)
                    columns.push_back(c);
        }
        if (columns.size() >= 100) {
            emit("SELECT_SQL FIELDS(" + hashed(exactly(columns, 100)) + ") FROM_FILES(" + files + ")", false);
            changed();
            emit("ENDSELECT", false);
        }
    }
    // ten statuses, ten not
    emit("IF_STATUS IS(*OKAY *ERROR *NORECORD *ENDFILE *EQUALKEY *BEGINFILE *VALERROR *NOTEQUALKEY *OKAY *ERROR) "
         "IS_NOT(*ERROR *VALERROR *NOTEQUALKEY *NORECORD *ENDFILE *BEGINFILE *EQUALKEY *OKAY *ERROR *VALERROR)",
         false);
    changed();
    emit("ENDIF", false);
    // messages of twenty values, each command under a test (a function's: no component ends so)
    for (const std::string cmd : {"ABORT", "EXIT", "MENU"}) {
        if (inComponent_)
            break;
        emit("IF COND(" + condition() + ")", false);
        emit(cmd + twenty(), false);
        emit("ENDIF", false);
    }
    // fields exchanged, calls and a submitted job with fifty parameters and two hundred fields
    // exchanged, a call handing over twenty data structures (the files, some more than once)
    emit("EXCHANGE FIELDS(" + hashed(exactly(all, 200)) + ")", false);
    emit("CALL PGM(PGCALL1) PARMS(" + hashed(exactly(all, 50)) + ") EXCHANGE(" + hashed(exactly(all, 200)) + ")",
         false);
    emit("SUBMIT PGM(PGBATCH) PARMS(" + hashed(exactly(all, 50)) + ") EXCHANGE(" + hashed(exactly(all, 200)) + ")",
         false);
    std::string ds;
    for (size_t i = 0; i < 20 && !p_.files.empty(); ++i)
        ds += (i ? " " : "") + p_.files[i % p_.files.size()].name;
    emit("CALL PROCESS(*DIRECT) FUNCTION(DEMOMIN)" + (working.empty() ? "" : " PASS_LST(" + hashed(working) + ")") +
             (ds.empty() ? "" : " PASS_DS(" + ds + ")"),
         false);
    // a component's transfer to a function (a function's own ends its main routine: function())
    if (inComponent_) {
        emit("IF COND(" + condition() + ")", false);
        emit("TRANSFER TOFUNCTION(DEMOPRC/DEMOMIN) EXCHANGE(" + hashed(exactly(all, 200)) + ")", false);
        emit("ENDIF", false);
    }
    // a function's printing: a hundred fields, and the twenty lines of the most-entries report
    if (!inComponent_) {
        emit("UPRINT FIELDS(" + hashed(exactly(twins_, 100)) + ")", false);
        if (mostReport_) {
            std::string lines;
            for (int i = 1; i <= 20; ++i)
                lines += (i > 1 ? " " : "") + ref("PGMLIN" + to_string(i));
            emit("PRINT LINE(" + lines + ") REPORT_NUM(" + to_string(mostReport_) + ")", false);
            emit("ENDPRINT REPORT_NUM(" + to_string(mostReport_) + ")", false);
        }
    }
    bare_ = bareWas;
    std::swap(r_, mostSide_);
    mostLines_ += p_.lines.size() - before;
}

}  // namespace progen
