// Loader of the expression fixture format (described in dqoo_fixture.h).
// Lines are read in order; references to ids are collected as fix-ups and
// resolved once every line is read, so an id may be used before it is
// defined.  The pointer arrays of the records are set last, when their
// contents are complete.

#include "platform/dqoo/dqoo_fixture.h"
#include "platform/dqoo/dqoo_store.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The only exception type the load entry point catches; fail() throws it with the line number put
// in front of the message, so every load error names its line.
struct FixtureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One blank-separated word of a fixture line, with quoted parts already unfolded into plain text.
struct Word {
    std::string text;
    // Set only when the word's first character is a quote, so a word such as text='a b' stays
    // unquoted and members() can still split it at '='.
    bool quoted = false;  // the whole word was one quoted literal
};

[[noreturn]] void fail(int line, const std::string& what)
{
    throw FixtureError("line " + std::to_string(line) + ": " + what);
}

// Splits a line at whitespace outside quotes. A quote may start mid-word and the quoted part joins
// the word, so text='a b' gives the one word "text=a b". Inside quotes '' stands for one quote, so
// 'it''s' gives it's. A quote still open at the end of the line fails with the line number.
std::vector<Word> splitWords(const std::string& line, int lineNo)
{
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size())
            break;
        Word w;
        w.quoted = line[i] == '\'';
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] != '\'') {
                w.text.push_back(line[i++]);
                continue;
            }
            ++i;  // a quoted part: up to the closing quote, '' is one quote
            for (;;) {
                if (i >= line.size())
                    fail(lineNo, "quoted value not closed");
                if (line[i] == '\'') {
                    // A quote followed directly by another is an escaped quote; any other quote
                    // closes the quoted part and scanning of the same word goes on.
                    if (i + 1 < line.size() && line[i + 1] == '\'') {
                        w.text.push_back('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                w.text.push_back(line[i++]);
            }
        }
        words.push_back(std::move(w));
    }
    return words;
}

// The name=value members of a line, from word `from` on.
struct Members {
    // Pairs in the order written; duplicates are kept as separate items.
    std::vector<std::pair<std::string, std::string>> items;
    // Parallel to items: set by find(), checked by checkAllUsed().
    std::vector<bool> used;
    int line = 0;

    // Returns the first item with the name and marks only that one as used, so a member written
    // twice leaves the second unused and checkAllUsed() then refuses it as unknown.
    const std::string* find(const char* name)
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].first == name) {
                used[i] = true;
                return &items[i].second;
            }
        return nullptr;
    }
    // Tests presence without marking the item used, so callers can refuse exclusive groups before
    // any value is read.
    bool has(const char* name) const
    {
        for (const auto& item : items)
            if (item.first == name)
                return true;
        return false;
    }
    // Called after every find() of a record: any member not read, whether misspelled, duplicated
    // or not valid for this record, fails the load.
    void checkAllUsed() const
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (!used[i])
                fail(line, "unknown member " + items[i].first);
    }
};

// Each word from `from` on must hold '=' after at least one character and must not start with a
// quote. It is split at the first '=', so "a=b=c" gives name a and value "b=c", and "a=" gives an
// empty value.
Members members(const std::vector<Word>& words, size_t from, int line)
{
    Members m;
    m.line = line;
    for (size_t i = from; i < words.size(); ++i) {
        const size_t eq = words[i].quoted ? std::string::npos : words[i].text.find('=');
        if (eq == std::string::npos || eq == 0)
            fail(line, "expected name=value, found " + words[i].text);
        m.items.emplace_back(words[i].text.substr(0, eq), words[i].text.substr(eq + 1));
        m.used.push_back(false);
    }
    return m;
}

// std::stoll with base 0 takes decimal, 0x hex and leading-0 octal ("010" is 8). The whole string
// must be used ("12x" fails), and empty, malformed and overflowing values all end as "not a
// number".
long long toNumber(const std::string& s, int line)
{
    try {
        size_t used = 0;
        const long long v = std::stoll(s, &used, 0);
        if (used != s.size())
            throw std::invalid_argument(s);
        return v;
    } catch (const std::exception&) {
        fail(line, "not a number: " + s);
    }
}

/* A number of a member held in T: one T cannot hold is refused naming the
** line, as it would be cut into another value. */
template <typename T> T numberOf(const std::string& s, int line)
{
    // The check is done in long long before narrowing: for uint32_t, "-1" is below 0 and
    // "4294967296" is above the maximum, and both fail instead of wrapping.
    const long long v = toNumber(s, line);
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max()))
        fail(line, "out of range: " + s + " (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
                       std::to_string(std::numeric_limits<T>::max()) + ")");
    return static_cast<T>(v);
}

// A kind-3 reference written as letter + 7 digits, or 7 digits alone.
std::string referenceKey(const std::string& s, bool withLetter, int line)
{
    // With the letter the key is 8 characters, and only the last 7 are tested as digits, so
    // "A1234567" passes and "A123456" fails. Without the letter it is exactly 7 digits. The string
    // is returned unchanged as the key.
    const size_t digits = withLetter ? 1 : 0;
    bool good = s.size() == 7 + digits;
    for (size_t i = digits; good && i < s.size(); ++i)
        good = std::isdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!good)
        fail(line, "expected " + std::string(withLetter ? "a letter and " : "") + "7 digits, found " + s);
    return s;
}

// Receives the fixture one line at a time through line(), building records straight into the
// store, and must get finish() once after the last line. The fix-ups and builds hold addresses of
// elements of the store's containers, so those addresses have to stay valid while later lines add
// elements.
class Loader {
public:
    explicit Loader(dqoo::ExpressionStore& store) : store_(store) {}

    void line(const std::string& text, int lineNo);

    // Resolves ids in three passes (operand slots, CODE/WORK entries, then REFERENCE elements that
    // name a routine), each failing on an id never defined. Only then does it copy each vector's
    // size and data() into its record. This is done last because a vector may still grow, and move
    // its storage, while lines are read.
    void finish()
    {
        for (const NodeFixup& f : nodeFixups_)
            *f.slot = lookupNode(f.id, f.line);
        for (const ArrayFixup& f : arrayFixups_)
            (*f.array)[f.index] = lookupNode(f.id, f.line);
        for (const RoutineFixup& f : routineFixups_) {
            auto it = routineIds_.find(f.id);
            if (it == routineIds_.end())
                fail(f.line, "routine " + f.id + " is not defined");
            (*f.list)[f.index] = it->second;
        }
        for (const ExpressionBuild& b : expressionBuilds_) {
            b.expression->instructionCount = static_cast<uint32_t>(b.code->size());
            b.expression->instructions = b.code->data();
            b.expression->workCount = static_cast<uint32_t>(b.work->size());
            b.expression->work = b.work->data();
            b.expression->variantCount = static_cast<uint32_t>(b.variants->size());
            b.expression->variants = b.variants->data();
        }
        for (const VariantBuild& b : variantBuilds_) {
            b.variant->statementCount = static_cast<uint32_t>(b.statements->size());
            b.variant->statements = b.statements->data();
        }
        for (const RoutineBuild& b : routineBuilds_) {
            b.routine->expressionCount = static_cast<uint32_t>(b.expressions->size());
            b.routine->expressions = b.expressions->data();
        }
    }

private:
    // One record kind of the format: its keyword and the member reading it.
    using Words = std::vector<Word>;
    // Pairs a keyword with a captureless lambda that calls the matching private reader.
    struct Record {
        std::string_view keyword;
        void (*read)(Loader&, const Words&, int);
    };
    static const Record kRecords[];

    // A node pointer field inside a record, filled with the node of that id by finish().
    struct NodeFixup {
        EXPR_OPERAND_NODE** slot;
        std::string id;
        int line;
    };
    // Kept as vector plus index, not an element address, because later words of the same CODE or
    // WORK list may make the vector reallocate.
    struct ArrayFixup {
        std::vector<EXPR_OPERAND_NODE*>* array;
        size_t index;
        std::string id;
        int line;
    };
    // A nullptr placeholder in a REFERENCE list, to be replaced by the ROUTINE of that id.
    struct RoutineFixup {
        std::vector<EXPR_PCODE_ROUTINE*>* list;
        size_t index;
        std::string id;
        int line;
    };
    // The vectors whose sizes and data pointers finish() copies into the expression.
    struct ExpressionBuild {
        EXPR_EXPRESSION* expression;
        std::vector<EXPR_OPERAND_NODE*>* code;
        std::vector<EXPR_OPERAND_NODE*>* work;
        std::vector<EXPR_VARIANT*>* variants;
    };
    struct VariantBuild {
        EXPR_VARIANT* variant;
        std::vector<EXPR_STATEMENT*>* statements;
    };
    struct RoutineBuild {
        EXPR_PCODE_ROUTINE* routine;
        std::vector<EXPR_EXPRESSION*>* expressions;
    };

    // NODE and INSTRUCTION ids share this map, so either kind can be referred to by any node
    // member.
    EXPR_OPERAND_NODE* lookupNode(const std::string& id, int line) const
    {
        auto it = nodeIds_.find(id);
        if (it == nodeIds_.end())
            fail(line, "node " + id + " is not defined");
        return it->second;
    }

    // An absent member leaves the slot as the zero the record was cleared to; a present one is
    // queued with its line for finish().
    void refer(EXPR_OPERAND_NODE** slot, Members& m, const char* name)
    {
        if (const std::string* id = m.find(name))
            nodeFixups_.push_back({slot, *id, m.line});
    }

    // Reads NODE and INSTRUCTION lines. The id is registered before the members are checked, which
    // causes no harm because any failure aborts the whole load. INSTRUCTION needs opcode and
    // allows only operand and flags. NODE needs kind and allows the rest, with the exclusive
    // groups refused up front.
    void node(const std::vector<Word>& w, int line, bool instruction)
    {
        if (w.size() < 2)
            fail(line, "id missing");
        const std::string& id = w[1].text;
        if (nodeIds_.count(id) != 0)
            fail(line, "duplicate id " + id);
        EXPR_OPERAND_NODE& n = store_.nodes.emplace_back();
        // The record is zeroed so every member not written reads as 0 or null.
        std::memset(&n, 0, sizeof n);
        nodeIds_[id] = &n;
        Members m = members(w, 2, line);
        if (instruction) {
            n.kind = EXPR_TAG_INSTRUCTION;
            const std::string* op = m.find("opcode");
            if (op == nullptr)
                fail(line, "opcode missing");
            n.opcode = numberOf<uint32_t>(*op, line);
            refer(&n.operand, m, "operand");
            if (const std::string* v = m.find("flags"))
                n.instructionFlags = numberOf<uint32_t>(*v, line);
            m.checkAllUsed();
            return;
        }
        const std::string* kind = m.find("kind");
        if (kind == nullptr)
            fail(line, "kind missing");
        n.kind = numberOf<int32_t>(*kind, line);
        /* members that share their room in the record: one of each group */
        if (m.has("maxlength") && m.has("vector"))
            fail(line, "maxlength and vector share their room");
        // The bools add up as 0 or 1, so writing any two of the five members gives 2 and fails.
        if (m.has("packed") + m.has("component") + m.has("bool") + m.has("list") + m.has("record") > 1)
            fail(line, "only one of packed, component, bool, list and record");
        if (const std::string* v = m.find("value"))
            n.value = numberOf<uint32_t>(*v, line);
        if (const std::string* v = m.find("second"))
            n.second = numberOf<uint32_t>(*v, line);
        if (const std::string* v = m.find("maxlength"))
            n.maxLength = numberOf<int32_t>(*v, line);
        if (const std::string* v = m.find("field"))
            n.fieldRef = store_.keepText(*v);
        if (const std::string* v = m.find("component"))
            n.componentFieldRef = store_.keepText(*v);
        if (const std::string* v = m.find("dispatch"))
            n.dispatchOp = numberOf<int32_t>(*v, line);
        if (const std::string* v = m.find("vector"))
            n.resultVectorIndex = numberOf<uint32_t>(*v, line);
        if (const std::string* v = m.find("pull"))
            n.pullOperand = numberOf<int32_t>(*v, line);
        if (const std::string* v = m.find("flags"))
            n.flags = numberOf<uint32_t>(*v, line);
        if (const std::string* v = m.find("text"))
            n.valueText = store_.keepText(*v);
        // The pointer targets a fresh element of store_.booleans, not a field of the node.
        if (const std::string* v = m.find("bool"))
            n.booleanValue = &store_.booleans.emplace_back(numberOf<int32_t>(*v, line));
        if (const std::string* v = m.find("packed"))
            n.packedText = store_.keepText(*v);
        if (const std::string* v = m.find("list"))
            n.listName = store_.keepText(*v);
        if (const std::string* v = m.find("record"))
            n.recordRef = store_.keepText(*v);
        m.checkAllUsed();
    }

    // kind and number are required and stack is optional. The id is registered only after the
    // members pass. Opening a routine closes any open expression and variant, so CODE, WORK and
    // VARIANT need a new EXPRESSION under it.
    void routine(const std::vector<Word>& w, int line)
    {
        if (w.size() < 2)
            fail(line, "id missing");
        const std::string& id = w[1].text;
        if (routineIds_.count(id) != 0)
            fail(line, "duplicate routine id " + id);
        EXPR_PCODE_ROUTINE& r = store_.routines.emplace_back();
        std::memset(&r, 0, sizeof r);
        Members m = members(w, 2, line);
        const std::string* kind = m.find("kind");
        const std::string* number = m.find("number");
        if (kind == nullptr || number == nullptr)
            fail(line, "kind and number are required");
        r.kind = numberOf<int32_t>(*kind, line);
        r.number = numberOf<int32_t>(*number, line);
        if (const std::string* v = m.find("stack"))
            r.operandStackSize = numberOf<uint32_t>(*v, line);
        m.checkAllUsed();
        routineIds_[id] = &r;
        store_.routineOrder.push_back(&r);
        // Each routine gets its own expression vector, filled by later EXPRESSION lines and copied
        // into the routine by finish().
        routineBuilds_.push_back({&r, &store_.expressionArrays.emplace_back()});
        expressionOpen_ = false;
        variantOpen_ = false;
    }

    // Appends the expression to the last ROUTINE and opens it for CODE, WORK and VARIANT. The
    // first node vector made here is the code list and the second is the work list, matching the
    // member order of ExpressionBuild.
    void expression(const std::vector<Word>& w, int line)
    {
        if (routineBuilds_.empty())
            fail(line, "EXPRESSION outside a ROUTINE");
        EXPR_EXPRESSION& e = store_.expressions.emplace_back();
        std::memset(&e, 0, sizeof e);
        Members m = members(w, 1, line);
        refer(&e.result, m, "result");
        m.checkAllUsed();
        routineBuilds_.back().expressions->push_back(&e);
        expressionBuilds_.push_back({&e, &store_.nodeArrays.emplace_back(), &store_.nodeArrays.emplace_back(),
                                     &store_.variantArrays.emplace_back()});
        expressionOpen_ = true;
        variantOpen_ = false;
    }

    // Every word after the keyword is a node id. Repeated CODE or WORK lines append to the same
    // list, e.g. "CODE a b" then "CODE c" give three entries. Each entry is nullptr until finish()
    // resolves it.
    void codeList(const std::vector<Word>& w, int line, bool code)
    {
        if (!expressionOpen_)
            fail(line, std::string(code ? "CODE" : "WORK") + " outside an EXPRESSION");
        std::vector<EXPR_OPERAND_NODE*>* array = code ? expressionBuilds_.back().code : expressionBuilds_.back().work;
        for (size_t i = 1; i < w.size(); ++i) {
            arrayFixups_.push_back({array, array->size(), w[i].text, line});
            array->push_back(nullptr);
        }
    }

    // Requires an open expression, appends the variant to it and opens it for STATEMENT lines,
    // until the next VARIANT, EXPRESSION or ROUTINE.
    void variant(const std::vector<Word>& w, int line)
    {
        if (!expressionOpen_)
            fail(line, "VARIANT outside an EXPRESSION");
        EXPR_VARIANT& v = store_.variants.emplace_back();
        std::memset(&v, 0, sizeof v);
        Members m = members(w, 1, line);
        const std::string* tag = m.find("tag");
        if (tag == nullptr)
            fail(line, "tag missing");
        v.tag = numberOf<uint32_t>(*tag, line);
        m.checkAllUsed();
        expressionBuilds_.back().variants->push_back(&v);
        variantBuilds_.push_back({&v, &store_.statementArrays.emplace_back()});
        variantOpen_ = true;
    }

    // kind is required. The six node members are all optional, but source and field may not both
    // be given.
    void statement(const std::vector<Word>& w, int line)
    {
        if (!variantOpen_)
            fail(line, "STATEMENT outside a VARIANT");
        EXPR_STATEMENT& s = store_.statements.emplace_back();
        std::memset(&s, 0, sizeof s);
        Members m = members(w, 1, line);
        const std::string* kind = m.find("kind");
        if (kind == nullptr)
            fail(line, "kind missing");
        s.kind = numberOf<int32_t>(*kind, line);
        if (m.has("source") && m.has("field"))
            fail(line, "source and field share their room");
        refer(&s.operation, m, "operation");
        refer(&s.result, m, "result");
        refer(&s.left, m, "left");
        refer(&s.right, m, "right");
        refer(&s.source, m, "source");
        refer(&s.field, m, "field");
        m.checkAllUsed();
        variantBuilds_.back().statements->push_back(&s);
    }

    // The key needs the letter form and may appear only once. The element list stays current until
    // the next REFERENCE, because no other record clears currentReference_.
    void reference(const std::vector<Word>& w, int line)
    {
        if (w.size() != 2)
            fail(line, "REFERENCE takes one reference");
        const std::string key = referenceKey(w[1].text, true, line);
        if (store_.references.count(key) != 0)
            fail(line, "duplicate reference " + key);
        currentReference_ = &store_.references[key];
    }

    // Has two forms. routine=id stands alone, since checkAllUsed runs before any other member is
    // read, and refers to a ROUTINE. Otherwise an inline routine record is built, with kind
    // required. That inline record enters neither routineIds_ nor routineOrder.
    void element(const std::vector<Word>& w, int line)
    {
        if (currentReference_ == nullptr)
            fail(line, "ELEMENT outside a REFERENCE");
        Members m = members(w, 1, line);
        if (const std::string* id = m.find("routine")) {
            m.checkAllUsed();
            routineFixups_.push_back({currentReference_, currentReference_->size(), *id, line});
            currentReference_->push_back(nullptr);
            return;
        }
        EXPR_PCODE_ROUTINE& e = store_.routines.emplace_back();
        std::memset(&e, 0, sizeof e);
        const std::string* kind = m.find("kind");
        if (kind == nullptr)
            fail(line, "kind or routine missing");
        e.kind = numberOf<int32_t>(*kind, line);
        if (const std::string* v = m.find("number"))
            e.number = numberOf<int32_t>(*v, line);
        if (const std::string* v = m.find("stack"))
            e.operandStackSize = numberOf<uint32_t>(*v, line);
        if (const std::string* v = m.find("code")) {
            if (v->size() != 1)
                fail(line, "code is one character");
            e.code = (*v)[0];
        }
        refer(&e.node, m, "node");
        if (const std::string* v = m.find("first"))
            e.first = numberOf<int32_t>(*v, line);
        if (const std::string* v = m.find("second"))
            e.second = numberOf<int32_t>(*v, line);
        if (const std::string* v = m.find("third"))
            e.third = numberOf<int32_t>(*v, line);
        m.checkAllUsed();
        currentReference_->push_back(&e);
    }

    // text is required and may hold at most 65535 characters. second must fit 16 bits. A later
    // LITERAL with the same key replaces the earlier one.
    void literal(const std::vector<Word>& w, int line)
    {
        if (w.size() < 2)
            fail(line, "reference missing");
        const std::string key = referenceKey(w[1].text, true, line);
        Members m = members(w, 2, line);
        const std::string* text = m.find("text");
        if (text == nullptr)
            fail(line, "text missing");
        if (text->size() > 0xFFFF)
            fail(line, "literal longer than 65535 characters");
        dqoo::Literal lit{*text, 0};
        if (const std::string* v = m.find("second"))
            lit.second = numberOf<uint16_t>(*v, line);
        m.checkAllUsed();
        store_.literals[key] = lit;
    }

    void attributes(const std::vector<Word>& w, int line)
    {
        // The word count must be even: keyword, number, then field and attribute pairs, e.g.
        // "ATTRIBUTES 1234567 F1 A1 F2 A2" is 6 words. The pairs are plain words, not name=value
        // members.
        if (w.size() < 2 || w.size() % 2 != 0)
            fail(line, "ATTRIBUTES takes a number and pairs of field and attributes");
        const std::string key = referenceKey(w[1].text, false, line);
        // Lines with the same number append to one list.
        std::vector<dqoo::Attribute>& list = store_.attributeLists[key];
        for (size_t i = 2; i + 1 < w.size(); i += 2)
            list.push_back({w[i].text, w[i + 1].text});
    }

    // The key is 7 digits without a letter, and text is required. A later PENDING line with the
    // same key replaces the earlier text.
    void pending(const std::vector<Word>& w, int line)
    {
        if (w.size() < 2)
            fail(line, "number missing");
        const std::string key = referenceKey(w[1].text, false, line);
        Members m = members(w, 2, line);
        const std::string* text = m.find("text");
        if (text == nullptr)
            fail(line, "text missing");
        m.checkAllUsed();
        store_.pending[key] = *text;
    }

    // The handle must be above 0. Each following word is a field name of 1 to 10 characters,
    // stored blank-padded.
    void evaluations(const std::vector<Word>& w, int line)
    {
        if (w.size() < 2)
            fail(line, "statement handle missing");
        const int32_t handle = numberOf<int32_t>(w[1].text, line);
        if (handle <= 0)
            fail(line, "a statement handle is above 0");
        std::vector<DQOO_STATEMENT_EVALUATION>& list = store_.evaluations[handle];
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i].text.empty() || w[i].text.size() > 10)
                fail(line, "field name of 1 to 10 characters expected: " + w[i].text);
            DQOO_STATEMENT_EVALUATION e;
            std::memset(&e, 0, sizeof e);
            e.lStatement = handle;
            // Numbering continues from the list's size, so a second line for the same handle goes
            // on where the first stopped: two names, then one more, give 1, 2, 3.
            e.lSequence = static_cast<int32_t>(list.size() + 1);
            std::memset(e.achFieldName, ' ', sizeof e.achFieldName);
            std::memcpy(e.achFieldName, w[i].text.data(), w[i].text.size());
            list.push_back(e);
        }
    }

    dqoo::ExpressionStore& store_;
    std::map<std::string, EXPR_OPERAND_NODE*> nodeIds_;
    std::map<std::string, EXPR_PCODE_ROUTINE*> routineIds_;
    std::vector<NodeFixup> nodeFixups_;
    std::vector<ArrayFixup> arrayFixups_;
    std::vector<RoutineFixup> routineFixups_;
    std::vector<ExpressionBuild> expressionBuilds_;
    std::vector<VariantBuild> variantBuilds_;
    std::vector<RoutineBuild> routineBuilds_;
    // Element list of the last REFERENCE; null until one is read.
    std::vector<EXPR_PCODE_ROUTINE*>* currentReference_ = nullptr;
    // Nesting state: ROUTINE clears both flags, EXPRESSION sets expressionOpen_ and clears
    // variantOpen_, and VARIANT sets variantOpen_.
    bool expressionOpen_ = false;
    bool variantOpen_ = false;
};

// Keywords match exactly and are case-sensitive; line() searches this table in order.
const Loader::Record Loader::kRecords[] = {
    {"NODE", [](Loader& l, const Words& w, int n) { l.node(w, n, false); }},
    {"INSTRUCTION", [](Loader& l, const Words& w, int n) { l.node(w, n, true); }},
    {"ROUTINE", [](Loader& l, const Words& w, int n) { l.routine(w, n); }},
    {"EXPRESSION", [](Loader& l, const Words& w, int n) { l.expression(w, n); }},
    {"CODE", [](Loader& l, const Words& w, int n) { l.codeList(w, n, true); }},
    {"WORK", [](Loader& l, const Words& w, int n) { l.codeList(w, n, false); }},
    {"VARIANT", [](Loader& l, const Words& w, int n) { l.variant(w, n); }},
    {"STATEMENT", [](Loader& l, const Words& w, int n) { l.statement(w, n); }},
    {"REFERENCE", [](Loader& l, const Words& w, int n) { l.reference(w, n); }},
    {"ELEMENT", [](Loader& l, const Words& w, int n) { l.element(w, n); }},
    {"LITERAL", [](Loader& l, const Words& w, int n) { l.literal(w, n); }},
    {"ATTRIBUTES", [](Loader& l, const Words& w, int n) { l.attributes(w, n); }},
    {"PENDING", [](Loader& l, const Words& w, int n) { l.pending(w, n); }},
    {"EVALUATIONS", [](Loader& l, const Words& w, int n) { l.evaluations(w, n); }},
};

// Blank lines and lines whose first word starts with '#' are skipped. Any other first word must be
// a keyword of kRecords.
void Loader::line(const std::string& text, int lineNo)
{
    const std::vector<Word> words = splitWords(text, lineNo);
    if (words.empty() || words[0].text[0] == '#')
        return;
    const std::string& key = words[0].text;
    for (const Record& r : kRecords)
        if (key == r.keyword) {
            r.read(*this, words, lineNo);
            return;
        }
    fail(lineNo, "unknown keyword " + key);
}

// snprintf cuts the text to size - 1 characters and always ends it with a terminator.
void setError(char* buffer, size_t size, const std::string& text)
{
    if (buffer != nullptr && size > 0)
        std::snprintf(buffer, size, "%s", text.c_str());
}

}  // namespace

// Returns 0 on success and -1 on failure. A missing text or a FixtureError installs an empty
// store, never the partly built one, and fromFixture is set only after finish() has succeeded.
// Trailing '\r' is removed so CRLF text reads like LF text. Line numbers start at 1.
extern "C" long DQOO_FCC_LoadExpressionFixture(const char* pszText, char* pszError, size_t cbError)
{
    setError(pszError, cbError, "");
    auto store = std::make_unique<dqoo::ExpressionStore>();
    if (pszText == nullptr) {
        dqoo::replaceStore(std::move(store));
        setError(pszError, cbError, "no fixture text");
        return -1;
    }
    try {
        Loader loader(*store);
        std::istringstream in(pszText);
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            loader.line(text, lineNo);
        }
        loader.finish();
        store->fromFixture = true;
    } catch (const FixtureError& e) {
        dqoo::replaceStore(std::make_unique<dqoo::ExpressionStore>());
        setError(pszError, cbError, e.what());
        return -1;
    }
    dqoo::replaceStore(std::move(store));
    return 0;
}

extern "C" long DQOO_FCC_LoadExpressionFixtureFile(const char* pszPath, char* pszError, size_t cbError)
{
    // Opened in binary so the '\r' handling is left to the text loader.
    std::ifstream in(pszPath != nullptr ? pszPath : "", std::ios::binary);
    if (!in) {
        dqoo::replaceStore(std::make_unique<dqoo::ExpressionStore>());
        setError(pszError, cbError, std::string("cannot read ") + (pszPath != nullptr ? pszPath : "(null)"));
        return -1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return DQOO_FCC_LoadExpressionFixture(text.str().c_str(), pszError, cbError);
}

// Installs an empty store, dropping every loaded record.
extern "C" void DQOO_FCC_ClearExpressions(void)
{
    dqoo::replaceStore(std::make_unique<dqoo::ExpressionStore>());
}
