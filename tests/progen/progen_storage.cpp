// Generator of valid functions: the run subset's stores that the run step
// judges by the field's whole storage (its version, its SQL-null state, its
// lengths, its bytes): a field of every type letter, nullable or not, set
// to SQL null and then to one of its other special values or its default
// (a special value or a default ends the SQL null of a field that may hold
// it), and a long or a double given its highest or lowest value. Drawn
// apart from the seed's other choices.
#include "progen_writer.h"

namespace progen {

namespace {

/* The types whose fields hold their state in a field structure when they
** may be null: every type but alphanumeric, long and double. */
bool holdsState(const Field& f)
{
    return f.nullable && f.type != 'A' && f.type != 'L' && f.type != 'D';
}

/* A check's bound or value is an element of RANGE or WITH_LIST, which holds
** at most 20 characters, sign and decimal point included: a literal of a wide
** field is cut to that, first by its leading whole digits (at least one is
** kept), then by its last decimals. What is left still fits the field. */
std::string withinCheckElement(std::string v)
{
    constexpr size_t kElement = 20;
    const size_t from = v[0] == '-' ? 1 : 0;
    const size_t point = v.find('.');
    size_t whole = (point == std::string::npos ? v.size() : point) - from;
    while (v.size() > kElement && whole > 1) {
        v.erase(from, 1);
        --whole;
    }
    if (v.size() > kElement)
        v.resize(kElement);
    if (v.back() == '.')
        v.pop_back();
    return v;
}

}  // namespace

std::vector<std::string> Writer::specialValuesOf(const Field& f) const
{
    switch (FamilyOf(f.type)) {
    case Family::Number:
        // (a float's extremes lie past every value both runs show alike; a Boolean takes no *ZERO)
        if (f.type == 'F' || f.type == 'Y')
            return {"*NULL", "*DEFAULT"};
        return {"*NULL", "*ZERO", "*HIVAL", "*LOVAL", "*NAVAIL", "*DEFAULT"};
    case Family::String: return {"*NULL", "*BLANK", "*HIVAL", "*LOVAL", "*NAVAIL", "*DEFAULT"};
    case Family::Date:
    case Family::Time:
    case Family::Stamp: return {"*NULL", "*HIVAL", "*LOVAL", "*DEFAULT"};
    case Family::Boolean: return {"*NULL", "*DEFAULT"};
    case Family::Binary:
    case Family::Lob: return {"*NULL", "*HIVAL", "*LOVAL", "*NAVAIL", "*DEFAULT"};
    case Family::Stored: return {"*NULL", "*ZERO", "*HIVAL", "*LOVAL", "*NAVAIL", "*DEFAULT"};
    }
    return {"*DEFAULT"};
}

std::string Writer::keepOfList(const List& l)
{
    static const char* const kinds[] = {"KEEP_TOTAL", "KEEP_COUNT", "KEEP_AVG", "KEEP_MAX", "KEEP_MIN"};
    const std::string kind = kinds[rnd(0, 4)];
    // what is kept: numbers of the list (a count: fields of any type), or the function's numbers
    std::vector<std::string> of;
    for (const std::string& f : l.fields)
        if (kind == "KEEP_COUNT" || std::string("PSIFLD").find(field(f).type) != std::string::npos)
            of.push_back(f);
    if (of.empty())
        of = ofTypes("PS");
    // the result: a decimal of the classic sizes that cannot be null (its reset before the loop is
    // the classic blank or zero), wide enough for the sums
    std::vector<std::string> into;
    for (const std::string& f : ofTypes("PS", false))
        if (!own_.count(f) && f != index_ && f != index2_ && f != firstLoop_ && field(f).length >= 11 &&
            field(f).length <= 30 && field(f).decimals <= 9)
            into.push_back(f);
    if (of.empty() || into.empty())
        return "";
    std::string line = kind + " OF_FIELD(" + hashed(some(of, 2)) + ") IN_FIELD(" + ref(pick(into)) + ")";
    // the keys: fields of the list of any type, now and then none
    if (chance(75))
        line += " BY_FIELD(" + hashed(some(l.fields, 2)) + ")";
    return line;
}

bool Writer::decimalCheck()
{
    std::vector<std::string> checked, counters;
    for (const std::string& f : ofTypes("PS", false))
        if (!own_.count(f) && f != index_ && f != index2_ && f != firstLoop_) {
            checked.push_back(f);
            if (field(f).decimals == 0 && field(f).length >= 3 && field(f).length <= 30)
                counters.push_back(f);
        }
    if (checked.empty() || counters.empty())
        return false;
    const Field f = field(pick(checked));
    std::string counter = pick(counters);
    if (counter == f.name)
        return false;
    std::string check;
    if (chance(50)) {
        std::string ranges;
        for (int i = 0, n = rnd(1, 3); i < n; ++i) {
            const std::string lo = chance(25) ? one({"*LOVAL", "*ZERO"}) : withinCheckElement(numLiteral(f));
            const std::string hi = chance(25) ? one({"*HIVAL", "*ZERO"}) : withinCheckElement(numLiteral(f));
            ranges += (ranges.empty() ? "(" : " (") + lo + " " + hi + ")";
        }
        check = "RANGECHECK FIELD(" + ref(f.name) + ") RANGE(" + ranges + ")";
    } else {
        std::vector<std::string> values;
        for (int i = 0, n = rnd(1, 4); i < n; ++i)
            values.push_back(chance(35) ? one({"*HIVAL", "*LOVAL", "*ZERO"}) : withinCheckElement(numLiteral(f)));
        std::string list;
        for (const std::string& v : values)
            list += (list.empty() ? "" : " ") + v;
        check = "VALUECHECK FIELD(" + ref(f.name) + ") WITH_LIST(" + list + ")";
    }
    emit("BEGINCHECK KEEP_COUNT(" + ref(counter) + ")");
    emit(check);
    emit("ENDCHECK IF_ERROR(*NEXT)");
    return true;
}

bool Writer::storageForm()
{
    if (!subset_)
        return false;
    std::swap(r_, stores_);
    bool written = false;
    if (!selected_.empty() && chance(12)) {
        const std::string keep = keepOfList(selected_.back());
        if (!keep.empty()) {
            emit(keep);
            written = true;
        }
    } else if (chance(3)) {
        written = decimalCheck();
    } else if (chance(6)) {
        // any field but those only their own commands change (loops' and lists' counters, the
        // indexes of the arrays, whose elements are reached only in range)
        std::vector<std::string> from;
        for (const std::string& n : allFields())
            if (!own_.count(n) && n != index_ && n != index2_ && n != firstLoop_)
                from.push_back(n);
        // a long or a double now and then, for its extremes
        std::vector<std::string> stored = ofTypes("LD");
        const std::string name = !stored.empty() && chance(25) ? pick(stored) : from.empty() ? "" : pick(from);
        if (!name.empty()) {
            const Field f = field(name);
            if (holdsState(f) && chance(70))
                emit("CHANGE FIELD(" + ref(f.name) + ") TO(*SQLNULL)");
            emit("CHANGE FIELD(" + ref(f.name) + ") TO(" + pick(specialValuesOf(f)) + ")");
            written = true;
        }
    }
    std::swap(r_, stores_);
    return written;
}

}  // namespace progen
