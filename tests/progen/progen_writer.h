// The writer of valid functions and components: one object per seed. Its
// parts are written in three files: progen_kinds.cpp (names, the
// dictionary, files, and values of every kind: literals, operands,
// conditions, expressions), progen_gen.cpp (the function: its header and
// its statements) and progen_com.cpp (components).
#ifndef DQOV_TESTS_PROGEN_PROGEN_WRITER_H
#define DQOV_TESTS_PROGEN_PROGEN_WRITER_H

#include <algorithm>
#include <random>

#include "progen.h"

namespace progen {

/* What a field's value is, for what may be compared with it or moved into
** it: numbers (P S I F), strings (A H U 1), dates (E), times (M), timestamps
** (Z), Booleans (Y), byte strings (B 2), large objects (3 4), and the long
** and double of the dictionary (L D), which a list, a file's record, a data
** structure and an exchange move whole but no expression reaches (the
** instruction table has no operation of their storage: PRC1810). */
enum class Family { Number, String, Date, Time, Stamp, Boolean, Binary, Lob, Stored };
Family FamilyOf(char type);

class Writer {
public:
    /* commands: a function of about that many commands (0: the seed's own size) */
    Writer(const Tables& t, uint64_t seed, const std::set<std::string>& allowed, int commands = 0)
        : t_(t), r_(seed), side_(seed ^ 0x1c1dedf0c5ULL), mostSide_(seed ^ 0x6d6f7374ULL), kinds_(seed ^ 0x6b696e6473ULL),
          rare_(seed ^ 0x72617265ULL), stores_(seed ^ 0x73746f726573ULL),
          allow_(allowed),
          subset_(allowed.count(kFlowAndData) > 0), names_(t.taken)
    {
        commands_ = commands;
        mostDrawn_ = MostEntriesSeed(seed, allowed);
    }

    Program function();
    Program components();

private:
    void rareForms();
    void bytesTwin();
    std::string includedFunction(int level);
    struct Sub {
        std::string name;
        std::vector<std::pair<std::string, std::string>> params;  // field, *RECEIVED/*RETURNED/*BOTH
        int level = 0;  // the subset: the deepest loop level it is executed at
        bool selecting = false;  // the subset: executed, at some depth, inside a SELECTLIST's body
        std::string counter;     // the counter of its recursion (recursion()), "" none
    };
    struct List {
        std::string name;
        std::vector<std::string> fields;
        bool browse;
        std::string counter;
        int most = 9999;  // the entries it holds at most (ENTRYS)
    };
    struct Report {
        int number;
        std::string line;                 // the DEF_LINE printed
        std::vector<std::string> breaks;  // its DEF_BREAK names
        std::vector<std::string> byFields;
    };

    // ---- draws (progen_kinds.cpp) ------------------------------------------
    int rnd(int a, int b) { return std::uniform_int_distribution<int>(a, b)(r_); }
    bool chance(int pct) { return rnd(1, 100) <= pct; }
    template <typename T> T pick(const std::vector<T>& v) { return v[static_cast<size_t>(rnd(0, int(v.size()) - 1))]; }
    std::string one(const std::vector<std::string>& v) { return pick(v); }
    std::string any(const std::vector<std::string>& v) { return v.empty() ? "" : pick(v); }
    std::string number(int a, int b) { return std::to_string(rnd(a, b)); }
    std::string text(int n) { return textAt(n, unsigned(rnd(0, 70))); }
    std::string phrase(int most) { return quote(text(rnd(1, most))); }
    /* a count from 1 to most: mostly a few, at times up to the limit */
    int spread(int most);
    bool on(const std::string& s) const { return allow_.count(s) > 0; }
    std::vector<std::string> some(std::vector<std::string> from, int most);
    /* exactly n of the names (all, when fewer), in a drawn order */
    std::vector<std::string> exactly(std::vector<std::string> from, size_t n);
    /* a most-entries function: at times (half the draws) the table's most, else the draw given */
    bool full() { return most_ && chance(50); }
    std::string fields(const std::vector<std::string>& from, int most) { return hashed(some(from, most)); }
    static std::string hashed(const std::vector<std::string>& names);
    /* a field or list named in a command: with the national name character
    ** before it, or a name of ten characters without (the character would
    ** make it longer than a name may be written) */
    static std::string ref(const std::string& name) { return name.size() >= 10 ? name : "#" + name; }
    /* the fields a text names */
    std::vector<std::string> named(const std::string& text) const;
    static std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // ---- names, the dictionary and the files (progen_kinds.cpp) -----------
    std::string newName(int length);
    std::string fieldName(char type);
    std::string addField(char type, int len, int dec = 0, bool nullable = false, const std::string& dft = "");
    void known(const Field& f);
    const Field& field(const std::string& n) const;
    void dictionary();
    void dictionaryField();
    void moreKinds();
    std::string moreKind(char type, bool nullable);
    void files();
    std::string keyField();
    std::string dataField(const std::vector<std::string>& taken);
    std::vector<std::pair<std::string, std::string>> pickParams();
    std::vector<std::string> allFields() const { return joined(joined(alpha_, num_), ext_); }
    /* the fields an expression reaches: all but the dictionary's longs and doubles */
    std::vector<std::string> reached() const;
    /* the function's fields of the family, or of the type letters */
    std::vector<std::string> ofFamily(Family f, bool nullable = true) const;
    std::vector<std::string> ofTypes(const std::string& types, bool nullable = true) const;
    /* the type letters the check takes where a number is taken (its numeric type class: a long, a
    ** double and a short character besides the numbers and the Boolean), and where an alphanumeric
    ** value is (characters, dates, times, bytes, large objects); the flow-and-data subset leaves the
    ** short character out of the first, whose text the test run times hold no number in, and has no
    ** bytes or large objects */
    std::string numberKinds() const { return subset_ ? "PSIFYLD" : "PSIFYLDU"; }
    std::string textKinds() const { return subset_ ? "AEMZH1" : "AEMZH1B234"; }
    /* one of the fields, each kind (and a field that may be null) as likely as another; for an
    ** element ("COMMAND KEYWORD", or a keyword alone), of a kind it has taken least often so far in
    ** the function, so that an element written a few times takes a few kinds */
    std::string byKind(const std::vector<std::string>& from, const std::string& element = "");
    /* the value of a key field: itself, a field of its class of any kind, or a literal */
    std::string keyValue(const std::string& key);

    // ---- values of every kind (progen_kinds.cpp) --------------------------
    std::string numLiteral(const Field& f);
    std::string anyNumber();
    std::string alphaLiteral(int max) { return quote(text(chance(20) ? max : rnd(1, max))); }
    std::string dateText();
    std::string timeText();
    std::string stampText(size_t most = 29);
    std::string literal(Family f, const Field* fit);
    std::string systemVariable(Family f, const Field* fit);
    std::string numField() { return ref(pick(num_)); }
    std::string alphaField() { return ref(pick(alpha_)); }
    std::string operandFor(const Field& left, bool fieldsOnly = false);
    std::string comparator(const Field& left);
    std::string comparison();
    std::string conditionText(int& budget, int depth);
    std::string condition(size_t most = 900);
    std::string arithmetic(int& budget, int depth, bool wholeOnly);
    int wholeDigits(const std::string& e) const;
    /* the decimal digits of the largest value an integer of so many bytes holds */
    static int kIntegerDigits(int bytes) { return bytes == 1 ? 3 : bytes == 2 ? 5 : bytes == 4 ? 10 : 19; }
    std::string valueFor(const Field& f);
    std::string whenValue(const Field& subject);
    void caseOf(int depth);

    // ---- the function (progen_gen.cpp) ------------------------------------
    static bool has(const std::string& line, const std::string& keyword)
    {
        return line.find(" " + keyword + "(") != std::string::npos;
    }
    static size_t closing(const std::string& s, size_t i);
    static std::vector<std::string> split(const std::string& s, char sep);
    static bool among(const char* list, const std::string& word);
    bool outsideSubset(int form) const;
    bool outsideComponent(int form) const;
    std::string expand(const std::string& form, const Param* p = nullptr, const std::string& line = "");
    std::string value(const std::string& k, const Param* p, const std::string& line);
    static std::string element(const Param* p, const std::string& line);
    void command(const std::string& form);
    std::string enrich(const std::string& line);
    void emit(const std::string& written, bool more = true);
    void guarded(const std::string& cond, const std::string& line);
    std::string label() { return pick(labels_); }
    /* The subset: no entry is added to a list inside a SELECTLIST's body, nor in a routine executed
    ** there. An entry added for each one deleted keeps the selection from ever reaching its end. */
    bool addsNoEntry() const
    {
        return subset_ && (selecting_ > 0 || (curSub_ >= 0 && subs_[size_t(curSub_)].selecting));
    }
    std::string loopField() const { return level_ == 0 ? firstLoop_ : loopFields_[size_t(level_ - 1)]; }
    std::string target(const std::vector<std::string>& specials) { return inMain_ && chance(30) ? label() : pick(specials); }
    static int shown(const Field& d)
    {
        return d.type == 'P' || d.type == 'S' ? d.length + d.length / 3 + 2 : d.type == 'Y' ? 1 : d.length;
    }
    std::vector<std::string> screenFields();
    std::vector<std::string> reportFields();
    std::string msg();
    std::string msgData();
    static std::string editWord(int len, int dec);
    void header();
    void definitions();
    void lists();
    void reports();
    void block(int depth, int most);
    void nested(const std::string& open, int depth, int most, const std::string& close = "");
    void loop(int depth, const std::string& close);
    void statement(int depth);
    void change();
    void groupChange();
    void substring();
    void use();
    void keep();
    void io(int depth);
    void selectSql(int depth);
    void listOp(int depth);
    void updated(const List& l);
    static size_t outerOperator(const std::string& e);
    std::string fits(const std::string& value, const Field& into, bool round);
    void screen(int depth);
    std::string window(std::string s);
    std::string check();
    void validation(int depth);
    void execute(int from);
    void subroutine(size_t i, size_t target);
    bool nearEnd(size_t end) const;
    static constexpr int kShallow = 5;     // the depth whose blocks hold no further blocks
    static constexpr size_t kNearEnd = 40;  // lines before a sized routine's end written shallow
    std::string mtxt();

    // ---- stores into whole storage (progen_storage.cpp) -----------------------
    // the run subset, now and then (drawn apart): a field of any type letter, nullable or not, given
    // SQL null and then one of its other special values or its default, or a long or a double given
    // its extremes; false when none is written here
    bool storageForm();
    // the special values a field of its kind takes alone in the run subset (*SQLNULL aside)
    std::vector<std::string> specialValuesOf(const Field& f) const;
    // in a SELECTLIST body of the run subset: a KEEP_ command of the fields of its list, by keys of
    // any type
    std::string keepOfList(const List& l);
    // a check block of a decimal of any width (1 to 31 digits) whose errors a counter counts: a
    // RANGECHECK or VALUECHECK whose bounds and values are numbers and special values
    bool decimalCheck();

    // ---- further forms (progen_wide.cpp) ----------------------------------
    // a statement of the further forms (a RETURN out of a subroutine, a test or a CASE of an array
    // element, a named condition of named conditions); false when none fits here
    bool widened(int depth);
    // an array element named by an index in range (the subset: the second index, which no command
    // changes), of the family or of any kind (fam nullptr); "" when the function has none
    std::string element(const Family* fam = nullptr);
    // whether the array's elements are of a kind no expression or CHANGE takes (a long, a double, bytes, a
    // large object): the array is declared and its elements are named nowhere else
    bool elementless() const
    {
        const Family f = FamilyOf(field(arrayOf_).type);
        return f == Family::Stored || f == Family::Binary || f == Family::Lob;
    }
    // the element as a field of the array's kind, named as the element
    Field elementField(const std::string& e) const;
    // a comparison of an array element with a value of its kind
    std::string elementComparison();
    // whether routine `from` (-1: the main routine) may execute routine `to`: no routine comes to
    // execute itself but through a test (guarded recursion); the subset executes a routine already
    // written only at no deeper loop level and, in a SELECTLIST's body, one written for it
    bool callable(int from, size_t to) const;
    void called(int from, size_t to) { calls_[from].insert(to); }
    bool reaches(size_t from, int to) const;
    // the EXECUTE of the routine with its arguments
    std::string executeLine(Sub& s);
    // a routine executing itself under a counter of its own that ends the recursion
    void recursion(size_t i);
    // a condition joining named conditions (and a comparison), "" with none defined yet
    std::string conditionOfConditions();
    // the FIELDS of SELECT_SQL with column expressions into fields of their kind, and the GROUP_BY
    // the plain columns take; "" when the files have no column an expression fits
    std::pair<std::string, std::string> sqlColumns(const std::vector<std::string>& columns, const std::string& prefix);
    // a value of a USE: an argument or return value of a built-in, a working list for a list, a
    // placeholder for one left out that a later one follows
    std::string builtinValue(const BuiltinValue& v, bool argument, bool placeholder);
    std::string index2_;  // the array's second index field, "" none
    bool elementCase_ = false;  // the next CASE is of an array element
    std::map<int, std::set<size_t>> calls_;  // the routines each routine (-1 main) executes

public:
    /* What a class offers the component commands: properties, events and
    ** methods, the parameters of each event and method, and whether it is
    ** a collection (FOR walks it). */
    struct Features {
        std::vector<std::string> properties, events, methods;
        std::map<std::string, std::vector<std::string>> parameters;
        bool collection = false;
        // by property, the field whose value it is (its *AUTO field, or
        // the class of the map its GET routine hands out or its SET
        // routine takes in); a property without one is absent
        std::map<std::string, std::string> valueOf;
    };

private:
    // ---- the most-entries parts (progen_most.cpp) --------------------------
    // A most-entries seed's commands that give every list keyword the most entries the keyword table
    // allows, where the drawn statements may not: written with draws of their own (mostSide_), so
    // that the seed's other commands stay as they were. mostDefinitions: fields defined and
    // overridden with every attribute, and a report whose lines are at their most (after the drawn
    // reports); mostStatements: the statements, in a function's main routine or a component's routine.
    void mostDefinitions();
    void mostStatements();
    // the fields of the first file under the names RENAME gave them, at most n
    std::vector<std::string> mostRecord(size_t n);
    int mostReport_ = 0;    // the number of the most-entries report, 0 none
    size_t mostList_ = 0;   // a component: the line of its first most-entries list (#PGLM1)
    size_t mostLines_ = 0;  // the lines the most-entries parts and bytesTwin() wrote, which the sizes drawn leave out

    // ---- components (progen_com.cpp) --------------------------------------
    struct Member {
        std::string name, cls;  // a member component and its class, or a map or a FOR item (no class)
    };
    void component(Component& c);
    void componentCommand(int depth);
    // an operand of a component that a command not dispatched reads or
    // stores: a member's property that a field of its own holds, or a
    // member of one of the component's records (the component's field);
    // the operand, its type (the field's, or the value holder's), and its
    // kind ('N' a number holder's value, 'T' a text holder's, 'F' the value
    // of a member whose class is a field, 'C' a property the member's class
    // defines, 'R' a record member)
    struct HeldProperty {
        std::string operand;
        Field f;
        char kind;
    };
    std::vector<HeldProperty> heldProperties() const;
    static bool Nameable(const HeldProperty& h);
    bool heldPropertyCommand(int depth);
    // the commands of one family of operand (numbers and texts, dates,
    // times and timestamps, Booleans); `store` sets the operand to a value
    // where CHANGE cannot name it ("" none)
    bool numberOrTextCommand(int depth, const HeldProperty& h, const std::vector<HeldProperty>& held);
    bool momentCommand(int depth, const HeldProperty& h, const std::vector<HeldProperty>& held);
    bool booleanCommand(int depth, const HeldProperty& h, const std::vector<HeldProperty>& held);
    std::string storeInto(const HeldProperty& h, const std::string& value) const;
    bool storeLoop(int depth, bool until, const std::string& operand, const std::string& value,
                   const std::string& store);
    std::vector<Record> records_;  // the data records of the component being written
    std::string ownArguments(const std::string& event);

    const Tables& t_;
    std::mt19937_64 r_;
    std::mt19937_64 side_;  // draws of the included functions, which leave r_'s draws as they were
    std::mt19937_64 mostSide_;  // draws of the most-entries parts (progen_most.cpp), apart from r_'s
    std::mt19937_64 kinds_;     // draws of the kinds of field moreKinds() adds, apart from r_'s
    std::mt19937_64 rare_;      // draws of the forms of rareForms() and its kin, apart from r_'s
    std::mt19937_64 stores_;    // draws of the run subset's stores into whole storage (progen_storage.cpp)
    std::vector<List> selected_;  // the lists whose SELECTLIST bodies are being written, the innermost last
    int gotoTurn_ = 0;      // the GOTO commands written: every third goes to *FIRST where it may
    bool mostDrawn_ = false;  // the seed is a most-entries seed
    bool most_ = false;       // writing a most-entries function (its dictionary and commands)
    size_t alwaysFields_ = 0;       // the fields EXCHANGE *ALWAYS has put on the exchange list
    size_t groupMembers_ = 0;       // the fields of the group group_
    bool groupStored_ = false;      // the group group_ may hold a long or a double: changed to *DEFAULT only
    std::vector<std::string> twins_;  // a most-entries function: 100 fields of one definition (A 1)
    std::set<std::string> allow_;
    bool subset_;  // the flow-and-data subset (kFlowAndData)
    int commands_ = 0;  // the size asked for, 0: the seed's own
    Program p_;
    std::vector<std::string> used_, alpha_, num_, ext_, conds_, labels_;
    // the subset's functions run to their end: loops of a few rounds, at most kLevels deep across the
    // routines a loop executes, each level counting on a field of its own (loopFields_, then the GOTO counter)
    static constexpr int kLevels = 3;
    std::vector<std::string> loopFields_;
    std::set<std::string> own_;    // the subset: fields no command but their own changes (loops', lists' counters)
    std::set<std::string> names_;  // every name given, of fields, lists and conditions
    std::map<std::string, size_t> fieldAt_;  // a field's place in p_.fields
    int level_ = 0;
    std::map<std::string, std::string> renamed_;  // a file's field, the name RENAME gave it
    std::map<std::string, std::map<std::string, int>> kindUse_;  // byKind: each element's kinds, how often taken
    std::string expanded_;   // expand: what the forms being expanded wrote so far (the line of a form's value)
    std::string comparing_;  // the element whose condition comparison() writes, its left fields by kind ("" none)
    std::string array_, arrayOf_, date_, rrn_, status_, counter_, index_, group_;
    std::string alike_;                      // a group of fields of one kind and size, "" none
    std::vector<std::string> alikeMembers_;  // its fields, which no other command names
    std::string firstLoop_;  // the subset's loops of level 0 count on it: the array's index unless a Boolean
    std::set<std::string> placed_;
    std::vector<Sub> subs_;
    std::vector<List> lists_;
    std::vector<Report> reports_;
    int curSub_ = -1, fileLoops_ = 0, fieldNo_ = 0, loops_ = 0;
    int selecting_ = 0;  // the subset: SELECTLIST bodies being written (no label stands in one)
    bool inMain_ = true, body_ = false, included_ = false, bare_ = false, webEvent_ = false, receives_ = false;
    // components
    bool inComponent_ = false, levelTwo_ = false;
    std::vector<Member> members_;
    std::vector<std::string> properties_, events_, methods_;
    Features ownFeatures_;                       // the features of the component being written
    std::map<std::string, Features> written_;  // of the components written before it
};

}  // namespace progen

#endif
