// The component writer: components (ZOPHX) of a seed over the dictionary
// and files of the function writer, each of language level one or two:
// member components of the environment's primitive classes and of the
// components written before it, properties read and set by routines or
// automatically through fields, events with parameters, methods with maps
// of every direction, event routines, web routines of Web Application
// Modules with their maps, subroutines, and in the routines the
// function writer's statements among the component commands (SET, INVOKE,
// PERFORM, SIGNAL, SET_REF, IF_REF, FOR, ASSIGN and their unnamed forms),
// and the members' properties a field of its own holds (the values of
// number and text holders and of members whose class is a field, the
// properties a member's class defines) and the members of the component's
// data records, of every field type, in conditions, loops, CASE and WHEN,
// CHANGE and ASSIGN targets and values and expressions.
// Two or three components may be the members of a compound component.
#include "progen_writer.h"

namespace progen {

using std::to_string;

namespace {

/* The primitive classes of the environment the components use (QV_OCL of
** the sample repository). */
using Features = Writer::Features;

const std::map<std::string, Features>& Primitives()
{
    static const std::map<std::string, Features> p = {
        {"PRIM_ACOL", {{"ItemCount"}, {}, {"Insert", "RemoveAll"}, {{"Insert", {"Item"}}}, true, {}}},
        {"PRIM_TIMR", {{"Interval"}, {"Tick"}, {"Start", "Stop"}, {}, false, {}}},
        {"PRIM_ALPH", {{"Value", "UpperCase"}, {}, {}, {}, false, {}}},
        {"PRIM_NMBR", {{"Value"}, {}, {"Round"}, {{"Round", {"Decimals"}}}, false, {}}},
    };
    return p;
}

}  // namespace

Program Writer::components()
{
    inComponent_ = true;
    inMain_ = false;
    written_.clear();
    most_ = mostDrawn_;  // a most-entries seed: its dictionary and files big enough (progen_most.cpp)
    dictionary();
    files();
    // a field of every kind the dictionary may lack, for the members'
    // properties and the records' members of every type
    static const std::vector<std::pair<char, int>> kKinds = {{'I', 1},  {'I', 2},  {'I', 4},  {'I', 8},
                                                             {'F', 4},  {'F', 8},  {'E', 10}, {'M', 8},
                                                             {'Z', 26}, {'H', 40}, {'Y', 1}};
    for (const auto& [type, length] : kKinds)
        if (std::none_of(ext_.begin(), ext_.end(), [&, type = type, length = length](const std::string& n) {
                return field(n).type == type && (type == 'H' || field(n).length == length);
            }))
            ext_.push_back(addField(type, length));
    const int count = chance(30) ? rnd(2, 3) : 1;
    for (int i = 0; i < count; ++i) {
        Component c;
        c.name = "PGCOMP" + to_string(i + 1);
        names_.insert(c.name);
        c.kind = chance(50) ? 256 : 0;
        component(c);
        p_.components.push_back(c);
    }
    if (count > 1 && chance(50)) {
        p_.compound = "PGSUITE";
        // the members of a compound are of language level two, as the compound is
        for (Component& c : p_.components)
            c.kind = 256;
    }
    written_.clear();
    return p_;
}

/* One component: its members, properties and events, then its routines. */
void Writer::component(Component& c)
{
    p_.lines.clear();
    members_.clear();
    properties_.clear();
    events_.clear();
    methods_.clear();
    conds_.clear();
    lists_.clear();
    subs_.clear();
    calls_.clear();
    labels_.clear();
    records_.clear();
    curSub_ = -1;
    level_ = 0;
    levelTwo_ = c.kind == 256;
    Features own;
    ownFeatures_ = own;
    // at language level two at times a Web Application Module: web routines with the fields their maps carry
    const bool wam = levelTwo_ && chance(25);
    const std::string base = wam ? "PRIM_WAM" : "PRIM_OBJT";
    emit("BEGIN_COM ROLE(*EXTENDS #" + base + ")", false);
    // member components: of the primitive classes, or of a component written before
    std::vector<std::string> classes;
    for (const auto& [name, f] : Primitives())
        classes.push_back(name);
    for (const auto& [name, f] : written_)
        classes.push_back(name);
    for (int i = 0, n = rnd(0, 5); i < n; ++i) {
        // a short name at times: "#M.PROPERTY" short enough for CHANGE's FIELD and CASE's OF_FIELD
        // a component written before at times rather than a primitive class
        std::vector<std::string> components;
        for (const auto& [name, f] : written_)
            components.push_back(name);
        const Member m{newName(chance(30) ? 1 : rnd(3, 9)),
                       !components.empty() && chance(40) ? pick(components) : pick(classes)};
        std::string extra;
        if (m.cls == "PRIM_TIMR" && chance(50))
            extra = " INTERVAL(" + number(100, 900) + ")";
        if (m.cls == "PRIM_ALPH" && chance(30))
            extra = " REFERENCE(*DYNAMIC)";
        emit("DEFINE_COM CLASS(#" + m.cls + ") NAME(#" + m.name + ")" + extra, false);
        members_.push_back(m);
    }
    // at times a member whose class is a field, of any kind: its value is
    // the field's type (a short name leaves "#NAME.Value" short enough for
    // CHANGE's FIELD and CASE's OF_FIELD)
    if (const std::vector<std::string> held = ofTypes("PSAIFEMZYHU", false); !held.empty() && chance(30)) {
        const Member m{newName(rnd(1, 3)), byKind(held)};
        emit("DEFINE_COM CLASS(" + ref(m.cls) + ") NAME(#" + m.name + ")", false);
        members_.push_back(m);
    }
    // at times data records of its description, of fields of every kind
    // (a short name leaves "#R.FIELD" short enough for CHANGE's FIELD and
    // CASE's OF_FIELD)
    for (int i = 0, n = chance(45) ? rnd(1, 2) : 0; i < n; ++i)
        records_.push_back({newName(rnd(1, 3)), some(allFields(), 14)});
    // at language level two: fields imported from the class it extends, attributes
    if (levelTwo_ && chance(40))
        emit("IMPORT FIELDS(" + fields(allFields(), spread(6)) + ") FROM(#" + base + ")", false);
    if (levelTwo_ && chance(40))
        emit("ATTRIBUTE NAME(" + newName(rnd(3, 10)) + ") VALUE(" + phrase(30) + ")", false);
    // definitions of the component: conditions, fields of its own
    for (int i = 0, n = rnd(0, 2); i < n; ++i) {
        const std::string cond = condition();
        conds_.push_back(chance(60) ? "*PGCOND" + to_string(i + 1) : "*" + newName(rnd(1, 9)));
        emit("DEF_COND NAME(" + conds_.back() + ") COND(" + cond + ")", false);
    }
    // at times an array of fields of any kind, indexed by a field of any kind the check takes for a number
    // (declared: the component names no element of it)
    if (!most_ && chance(30) && !names_.count("PGZ") && !names_.count("PZI")) {
        static const char* const kinds = "APSIFEMZHYLDU1B234";
        const char type = kinds[rnd(0, 17)], index = "PSIFYLDU"[rnd(0, 7)];
        const std::string n = index == 'P' || index == 'S' ? addField(index, 3, 0, chance(15))
                              : index == 'I'              ? addField('I', 4, 0, chance(15))
                              : index == 'F'              ? addField('F', 8, 0, chance(15))
                              : index == 'Y'              ? addField('Y', 1, 0, chance(15))
                                                          : moreKind(index, chance(15));
        const std::string f = type == 'A' || type == 'H' ? addField(type, rnd(1, 20))
                              : type == 'P' || type == 'S' ? addField(type, 7, 2)
                              : type == 'I'               ? addField('I', pick<int>({1, 2, 4, 8}))
                              : type == 'F'               ? addField('F', pick<int>({4, 8}))
                              : type == 'E'               ? addField('E', 10)
                              : type == 'M'               ? addField('M', 8)
                              : type == 'Z'               ? addField('Z', 26)
                              : type == 'Y'               ? addField('Y', 1)
                                                          : moreKind(type, false);
        p_.fields[fieldAt_.at(f)].nullable = chance(15);
        // (an index is named by at most three characters)
        const std::string i = "PZI";
        p_.fields[fieldAt_.at(n)].name = i;
        fieldAt_[i] = fieldAt_.at(n);
        fieldAt_.erase(n);
        names_.insert({"PGZ", i});
        emit("DEF_ARRAY NAME(#PGZ) INDEXES(" + ref(i) + ") OF_FIELDS(" + ref(f) + ")", false);
    }
    if (most_)  // fields, an array, a group and lists of the most entries (progen_most.cpp)
        mostDefinitions();
    // properties: read and set through fields, or by routines of their own
    struct PropertyRoutine {
        std::string routine, field, accessor, property;
    };
    std::vector<PropertyRoutine> propertyRoutines;
    for (int i = 0, n = rnd(0, 3); i < n; ++i) {
        const std::string name = newName(chance(30) ? rnd(2, 4) : rnd(3, 10)), f = pick(allFields());
        own.properties.push_back(name);
        std::string access;
        for (const char* accessor : {"GET", "SET"}) {
            if (chance(30))
                continue;
            if (chance(50)) {
                access += std::string(" ") + accessor + "(*AUTO " + ref(f) + ")";
                own.valueOf[name] = f;
            } else {
                const std::string routine = newName(rnd(3, 10));
                propertyRoutines.push_back({routine, f, accessor, name});
                access += std::string(" ") + accessor + "(" + routine + ")";
            }
        }
        if (access.empty())
            own.valueOf[name] = f;
        emit("DEFINE_PTY NAME(" + name + ")" + (access.empty() ? " GET(*AUTO " + ref(f) + ")" : access), false);
    }
    properties_ = own.properties;
    // events, each with parameters of fields of any kind
    for (int i = 0, n = rnd(0, 2); i < n; ++i) {
        const std::string name = newName(rnd(3, 10));
        own.events.push_back(name);
        emit("DEFINE_EVT NAME(" + name + ")", false);
        for (int k = 0, nk = rnd(0, 3); k < nk; ++k) {
            const std::string parameter = newName(rnd(3, 9));
            own.parameters[name].push_back(parameter);
            emit("DEFINE_MAP FOR(*INPUT) CLASS(" + ref(pick(allFields())) + ") NAME(#" + parameter + ")", false);
        }
    }
    events_ = own.events;
    // the methods, each with maps of every direction
    std::vector<std::vector<std::pair<std::string, std::string>>> methodMaps;
    for (int i = 0, n = rnd(1, 3); i < n; ++i) {
        const std::string name = newName(rnd(3, 10));
        own.methods.push_back(name);
        methodMaps.emplace_back();
        for (int k = 0, nk = rnd(0, 3); k < nk; ++k) {
            const std::string parameter = newName(rnd(3, 9));
            own.parameters[name].push_back(parameter);
            methodMaps.back().push_back({parameter, one({"*INPUT", "*INPUT", "*OUTPUT", "*BOTH"})});
        }
    }
    methods_ = own.methods;
    ownFeatures_ = own;
    for (int i = 0, n = rnd(0, 2); i < n; ++i)
        subs_.push_back({newName(rnd(3, 7)), pickParams(), 0, false, ""});
    const size_t target = size_t(rnd(20, 120));
    const auto body = [&](size_t most) {
        const size_t end = p_.lines.size() + most;
        while (p_.lines.size() < end)
            statement(1);
    };
    // property routines: the value handed out, or taken in
    for (const auto& [routine, f, accessor, property] : propertyRoutines) {
        emit("PTYROUTINE NAME(" + routine + ")", false);
        const std::string result = newName(rnd(3, 9));
        const bool get = chance(50);
        // the map tells what the property is when its direction is the
        // accessor's: handed out by GET, taken in by SET
        if ((accessor == "GET") == get)
            own.valueOf[property] = f;
        emit("DEFINE_MAP FOR(" + std::string(get ? "*OUTPUT" : "*INPUT") + ") CLASS(" + ref(f) + ") NAME(#" + result +
                 ")",
             false);
        members_.push_back({result, f});
        body(size_t(rnd(1, 4)));
        if (get)
            emit("SET COM(#" + result + ") VALUE(" + ref(f) + ")", false);
        else if (levelTwo_)
            emit("ASSIGN #" + f + " := #" + result + ".Value", false);
        members_.pop_back();
        emit("ENDROUTINE", false);
    }
    // methods
    for (size_t i = 0; i < methods_.size(); ++i) {
        emit("MTHROUTINE NAME(" + methods_[i] + ")", false);
        for (const auto& [parameter, direction] : methodMaps[i]) {
            emit("DEFINE_MAP FOR(" + direction + ") CLASS(" + ref(pick(allFields())) + ") NAME(#" + parameter + ")",
                 false);
            members_.push_back({parameter, ""});
        }
        body((target - std::min(target, p_.lines.size())) / (methods_.size() - i + 1) + 1);
        members_.resize(members_.size() - methodMaps[i].size());
        emit("ENDROUTINE", false);
    }
    // web routines: the fields each takes in, hands out, or both, or names only
    for (int i = 0, n = wam ? rnd(1, 3) : 0; i < n; ++i) {
        emit("WEBROUTINE NAME(" + newName(rnd(3, 10)) + ")" + (chance(50) ? " DESC(" + phrase(30) + ")" : ""), false);
        for (const char* direction : {"*INPUT", "*OUTPUT", "*BOTH", "*NONE"})
            if (chance(40))
                emit(std::string("WEB_MAP FOR(") + direction + ") FIELDS(" + fields(allFields(), spread(8)) + ")",
                     false);
        body(size_t(rnd(1, 6)));
        emit("ENDROUTINE", false);
    }
    // event routines: of the timer's tick, of a member component's event, of the component's own creation
    // (of the class it extends: a Web Application Module's is its session's end)
    std::vector<std::string> handled = {wam ? "#COM_OWNER.SessionInvalid" : "#COM_OWNER.CreateInstance"};
    for (const Member& m : members_) {
        if (m.cls == "PRIM_TIMR")
            handled.push_back("#" + m.name + ".Tick");
        else if (written_.count(m.cls))
            for (const std::string& e : written_.at(m.cls).events)
                handled.push_back("#" + m.name + "." + e);
    }
    for (int i = 0, n = rnd(0, 2); i < n; ++i) {
        emit("EVTROUTINE HANDLING(" + pick(handled) + ")", false);
        body(size_t(rnd(1, 6)));
        emit("ENDROUTINE", false);
    }
    inMain_ = false;
    for (size_t i = 0; i < subs_.size(); ++i)
        subroutine(i, p_.lines.size() + 10);
    if (most_) {  // the most-entries statements, in a method routine of their own that nothing invokes
        emit("MTHROUTINE NAME(PGMOST)", false);
        mostStatements();
        emit("ENDROUTINE", false);
    }
    emit("END_COM", false);
    c.lines = p_.lines;
    c.records = records_;
    p_.lines.clear();
    written_[c.name] = own;
}

/* One command acting on components: properties set, methods invoked,
** events signalled, references set and tested, collections walked,
** values assigned. */
void Writer::componentCommand(int depth)
{
    // the members of each kind of class, and the component itself
    std::vector<std::pair<std::string, Features>> with;  // a member and its class's features
    for (const Member& m : members_) {
        if (Primitives().count(m.cls))
            with.push_back({m.name, Primitives().at(m.cls)});
        else if (written_.count(m.cls))
            with.push_back({m.name, written_.at(m.cls)});
    }
    with.push_back({"COM_SELF", ownFeatures_});
    const auto& [member, f] = with[size_t(rnd(0, int(with.size()) - 1))];
    // a value: a field, a literal, or a property of a member component
    // (or of the component itself), which the dispatched commands read
    std::vector<std::string> properties;
    for (const auto& [m, mf] : with)
        for (const std::string& p : mf.properties)
            properties.push_back("#" + m + "." + p);
    for (const Record& r : records_)  // a record's member: the component's field
        for (const std::string& m : r.members)
            properties.push_back("#" + r.name + "." + m);
    const auto value = [&]() -> std::string {
        const std::vector<std::string> all = allFields();
        if (!properties.empty() && chance(15))
            return pick(properties);
        return chance(60) ? ref(pick(all)) : chance(50) ? number(0, 999) : phrase(20);
    };
    const auto arguments = [&](const std::string& feature) {
        std::string a;
        if (f.parameters.count(feature))
            for (const std::string& p : f.parameters.at(feature))
                if (chance(70))
                    a += " " + p + "(" + value() + ")";
        return a;
    };
    // a member's property where a field stands, which a field of its own
    // holds: a condition, a loop's test, a CASE, a CHANGE's target, its
    // value and an expression of it
    if (depth < 6 && chance(20) && heldPropertyCommand(depth))
        return;
    switch (rnd(0, 9)) {
    case 0:
        if (!f.properties.empty() && member != "COM_SELF")
            return emit("SET COM(#" + member + ") " + pick(f.properties) + "(" + value() + ")", false);
        [[fallthrough]];
    case 1:
        if (!f.methods.empty()) {
            const std::string method = pick(f.methods);
            // PERFORM and the forms without keywords (_INVOKE, _PERFORM) at language level two
            const std::string name = levelTwo_ ? one({"INVOKE", "PERFORM", "INVOKE"}) : "INVOKE";
            if (chance(30))
                return emit((levelTwo_ ? one({"_INVOKE", "_PERFORM"}) : "INVOKE") + " #" + member + "." + method,
                            false);
            return emit(name + " METHOD(#" + member + "." + method + ")" + arguments(method), false);
        }
        [[fallthrough]];
    case 2:
        if (!events_.empty()) {
            const std::string event = pick(events_);
            return emit("SIGNAL EVENT(" + event + ")" + ownArguments(event), false);
        }
        [[fallthrough]];
    case 3: {
        std::vector<std::string> collections;
        for (const Member& m : members_)
            if (m.cls == "PRIM_ACOL")
                collections.push_back(m.name);
        if (!collections.empty() && depth < 6) {
            const std::string item = newName(rnd(3, 9));
            emit("FOR EACH(#" + item + ") IN(#" + pick(collections) + ")", false);
            members_.push_back({item, ""});
            // at times the routine returns from within the loop, or from
            // a block within it: the loop's iterator is released
            if (chance(30)) {
                emit("IF COND(" + condition() + ")", false);
                if (chance(50) && depth < 5) {
                    emit("DOWHILE COND(" + condition() + ")", false);
                    emit("RETURN", false);
                    emit("ENDWHILE", false);
                } else {
                    emit("RETURN", false);
                }
                emit("ENDIF", false);
            }
            // at times it jumps past the loop's end to a label after it
            // (GOTO leaves the loop and releases its iterator too)
            std::string past;
            if (chance(20)) {
                int jumps = 0;
                for (const std::string& line : p_.lines)
                    jumps += line.find("GOTO LABEL(") != std::string::npos;
                if (jumps < 99) {
                    past = "G" + to_string(jumps + 1);
                    emit("IF COND(" + condition() + ")", false);
                    emit("GOTO LABEL(" + past + ")", false);
                    emit("ENDIF", false);
                }
            }
            block(depth, 2);
            members_.pop_back();
            emit("ENDFOR", false);
            if (!past.empty()) {
                const size_t first = p_.lines.size();
                change();
                p_.lines[first] = past + ": " + p_.lines[first];
            }
            return;
        }
    }
        [[fallthrough]];
    case 4:
        if (member != "COM_SELF" && depth < 6) {
            emit("IF_REF COM(#" + member + ") IS(" + one({"*NULL", "*NOT_NULL"}) + ")", false);
            block(depth, 2);
            return emit("ENDIF", false);
        }
        [[fallthrough]];
    case 5:
        if (member != "COM_SELF" && Primitives().count(members_.empty() ? "" : members_.front().cls)) {
            for (const Member& m : members_)
                if (m.cls == "PRIM_ALPH")
                    return emit("SET_REF COM(#" + m.name + ") TO(*CREATE_AS #PRIM_ALPH)", false);
        }
        [[fallthrough]];
    case 6:
        if (levelTwo_)  // ASSIGN and _ASSIGN at language level two
            // the object layer reads a name by its national name character, whatever its length
            return emit(one({"ASSIGN ", "_ASSIGN "}) + "#" + pick(allFields()) + " := " + value(), false);
        [[fallthrough]];
    default:
        for (const Member& m : members_)
            if (m.cls == "PRIM_ALPH" || m.cls == "PRIM_NMBR")
                return emit("SET COM(#" + m.name + ") VALUE(" + value() + ")", false);
        return change();
    }
}

/* The operands of the component that a command not dispatched reads and
** stores: the properties of the members that a field of its own holds (the
** value of a number holder, 30 digits and 9 decimals, or of a text holder,
** 256 characters; the value of a member whose class is a field; the
** properties a member's class defines whose value is a field), of the
** field's type whatever it is, and the members of the component's records
** (the component's fields of their names). */
std::vector<Writer::HeldProperty> Writer::heldProperties() const
{
    std::vector<HeldProperty> held;
    const std::vector<std::string> all = allFields();
    const auto add = [&](const std::string& operand, const Field& f, char kind) {
        Field h = f;
        h.name = operand;
        h.nullable = kind == 'R' && f.nullable;  // a property never holds SQL null
        held.push_back({operand, h, kind});
    };
    for (const Member& m : members_) {
        if (m.cls == "PRIM_NMBR") {
            Field f;
            f.type = 'P', f.length = 30, f.decimals = 9;
            add("#" + m.name + ".Value", f, 'N');
        } else if (m.cls == "PRIM_ALPH") {
            Field f;
            f.type = 'A', f.length = 256;
            add("#" + m.name + ".Value", f, 'T');
        } else if (written_.count(m.cls)) {
            for (const auto& [property, f] : written_.at(m.cls).valueOf)
                add("#" + m.name + "." + property, field(f), 'C');
        } else if (!m.cls.empty() && std::find(all.begin(), all.end(), m.cls) != all.end()) {
            add("#" + m.name + ".Value", field(m.cls), 'F');
        }
    }
    for (const Record& r : records_)
        for (const std::string& m : r.members)
            add("#" + r.name + "." + m, field(m), 'R');
    return held;
}

/* Whether CHANGE's FIELD and CASE's OF_FIELD may name the operand: a name of
** at most 10 characters (a short character that is no field of the
** component, a member's or a map's value or a property, takes texts there
** as the field does). */
bool Writer::Nameable(const HeldProperty& h)
{
    return h.operand.size() <= 10;
}

/* The operand set to a value where CHANGE cannot name it (not Nameable):
** a property or a member's value by the dispatched SET, a record's
** member by ASSIGN at language level two; "" when neither may. */
std::string Writer::storeInto(const HeldProperty& h, const std::string& value) const
{
    const std::string& v = h.operand;
    if (Nameable(h))
        return "CHANGE FIELD(" + v + ") TO(" + value + ")";
    if (h.kind != 'R')
        return "SET COM(#" + v.substr(1, v.find('.') - 1) + ") " + v.substr(v.find('.') + 1) + "(" + value + ")";
    return levelTwo_ ? "ASSIGN " + v + " := " + value : "";
}

/* A loop that stores `value` into the operand until it holds it: DOWHILE
** (it is not the value) or DOUNTIL (it is), its body the store (and, for
** DOUNTIL, statements after it); false when there is no store. */
bool Writer::storeLoop(int depth, bool until, const std::string& operand, const std::string& value,
                       const std::string& store)
{
    if (store.empty())
        return false;
    emit(std::string(until ? "DOUNTIL" : "DOWHILE") + " COND(" + quote(operand + (until ? " *EQ " : " *NE ") + value) +
             ")",
         false);
    emit(store, false);
    if (until)
        block(depth, 1);
    emit(until ? "ENDUNTIL" : "ENDWHILE", false);
    return true;
}

/* A command that is not dispatched with an operand of the component
** (heldProperties) where a field stands: IF, DOWHILE, DOUNTIL, CASE and
** WHEN, CHANGE of it and from it, expressions of numbers, and ASSIGN at
** language level two. False when the component has no such operand. */
bool Writer::heldPropertyCommand(int depth)
{
    const std::vector<HeldProperty> held = heldProperties();
    if (held.empty())
        return false;
    // each field type as likely as another, of the kinds a condition and
    // an expression take: no long or double (no expression reaches one),
    // no bytes and no large object (the refusals table)
    std::map<char, std::vector<size_t>> byType;
    for (size_t i = 0; i < held.size(); ++i) {
        const Family family = FamilyOf(held[i].f.type);
        if (family != Family::Stored && family != Family::Binary && family != Family::Lob)
            byType[held[i].f.type].push_back(i);
    }
    if (byType.empty())
        return false;
    auto type = byType.begin();
    std::advance(type, rnd(0, int(byType.size()) - 1));
    // a short character half the times there is one (rare among the
    // operands, and a kind whose class the check once split)
    if (byType.count('U') && chance(50))
        type = byType.find('U');
    const HeldProperty& h = held[pick(type->second)];
    switch (FamilyOf(h.f.type)) {
    case Family::Date:
    case Family::Time:
    case Family::Stamp: return momentCommand(depth, h, held);
    case Family::Boolean: return booleanCommand(depth, h, held);
    default: return numberOrTextCommand(depth, h, held);
    }
}

/* An operand of numbers (packed, signed, integers, floats) or of texts
** (fixed or varying). */
bool Writer::numberOrTextCommand(int depth, const HeldProperty& h, const std::vector<HeldProperty>& held)
{
    const std::string& v = h.operand;
    const bool text = FamilyOf(h.f.type) == Family::String;
    // CHANGE's FIELD and CASE's OF_FIELD name it only where Nameable: else it is a value only
    const bool target = Nameable(h);
    // the other operands of the same family, those a class defines, and field-class members' values
    std::vector<std::string> others, defined, fieldValues;
    for (const HeldProperty& o : held)
        if ((FamilyOf(o.f.type) == Family::String) == text && FamilyOf(o.f.type) == FamilyOf(h.f.type) &&
            o.operand != v) {
            others.push_back(o.operand);
            if (o.kind == 'C')
                defined.push_back(o.operand);
            if (o.kind == 'F')
                fieldValues.push_back(o.operand);
        }
    // a WHEN value: another operand, one a class defines half the time there is one, else a
    // field-class member's value half the time there is one (both rarer among the others)
    const auto whenOther = [&]() {
        if (!defined.empty() && chance(50))
            return pick(defined);
        return !fieldValues.empty() && chance(50) ? pick(fieldValues) : pick(others);
    };
    // at language level two at times ASSIGN: of a value to the operand, or of the operand to a field
    if (levelTwo_ && chance(15)) {
        const std::vector<std::string> same = ofFamily(FamilyOf(h.f.type), false);
        if (chance(50) || same.empty())
            emit("ASSIGN " + v + " := " +
                     (!others.empty() && chance(30) ? pick(others)
                      : text                        ? literal(Family::String, &h.f)
                                                    : numLiteral(h.f)),
                 false);
        else
            emit("ASSIGN #" + pick(same) + " := " + v, false);
        return true;
    }
    if (text) {
        Field fit = h.f;
        fit.length = std::min(fit.length, 20);
        const std::vector<std::string> texts = ofTypes("AH", false);
        const auto value = [&]() {
            if (!others.empty() && chance(20))
                return pick(others);
            if (!texts.empty() && chance(40))
                return ref(pick(texts));
            return literal(Family::String, &fit);
        };
        const std::string literalValue = literal(Family::String, &fit);
        const std::string store = storeInto(h, literalValue);
        const int form = rnd(0, 5);
        switch (form) {
        case 0: {
            const std::string right = chance(15) ? "*BLANK" : value();
            const std::string cmp = right == "*BLANK" ? one({"*EQ", "*NE", "=", "<>"}) : comparator(h.f);
            emit("IF COND(" + quote(v + " " + cmp + " " + right) + ")", false);
            block(depth, 2);
            emit("ENDIF", false);
            return true;
        }
        case 1:
        case 2: return storeLoop(depth, form == 2, v, literalValue, store);
        case 3:
            if (target) {
                const std::string to =
                    chance(20) ? (h.f.type == 'A' || h.f.type == 'U' ? one({"*BLANKS", "*HIVAL", "*LOVAL"}) : "*BLANKS")
                               : value();
                emit("CHANGE FIELD(" + v + ") TO(" + to + ")", false);
                return true;
            }
            [[fallthrough]];
        case 4:
            if (!texts.empty()) {
                emit("CHANGE FIELD(" + ref(pick(texts)) + ") TO(" + v + ")", false);
                return true;
            }
            [[fallthrough]];
        default:
            if (!target || chance(25)) {
                // a text field the subject, the operand a WHEN value
                const std::string w = quote("= " + v);
                if (texts.empty() || w.size() > 50)
                    return false;
                emit("CASE OF_FIELD(" + ref(pick(texts)) + ")", false);
                emit("WHEN VALUE_IS(" + w + ")", false);
                block(depth, 1);
                emit("ENDCASE", false);
                return true;
            }
            emit("CASE OF_FIELD(" + v + ")", false);
            emit("WHEN VALUE_IS(" + quote("= " + literalValue) + ")", false);
            block(depth, 1);
            if (!others.empty() && chance(70)) {
                if (const std::string w = quote("= " + whenOther()); w.size() <= 50) {
                    emit("WHEN VALUE_IS(" + w + ")", false);
                    block(depth, 1);
                }
            }
            emit("ENDCASE", false);
            return true;
        }
    }
    const std::vector<std::string> numbers = ofFamily(Family::Number, false);
    const std::string n = numLiteral(h.f);
    // a packed or signed number has a highest and a lowest value; an integer or a float none here
    const bool extremes = h.f.type == 'P' || h.f.type == 'S';
    switch (rnd(0, 5)) {
    case 0:
        emit("IF COND(" + quote(v + " *GT " + number(0, 99)) + ")", false);
        block(depth, 2);
        emit("ENDIF", false);
        return true;
    case 1:
        emit("DOWHILE COND(" + quote(v + " *LT " + number(0, 99)) + ")", false);
        if (target)
            emit("CHANGE FIELD(" + v + ") TO(" + quote(v + " + 1") + ")", false);
        else if (const std::string store = storeInto(h, n); !store.empty())
            emit(store, false);
        else
            block(depth, 1);
        emit("ENDWHILE", false);
        return true;
    case 2:
        emit("DOUNTIL COND(" + quote(v + " *GE " + number(0, 99)) + ")", false);
        if (target)
            emit("CHANGE FIELD(" + v + ") TO(" + quote(v + " + " + number(1, 9)) + ")", false);
        else
            block(depth, 1);
        emit("ENDUNTIL", false);
        return true;
    case 3:
        if (target) {
            std::string to = numbers.empty() || chance(40) ? n : ref(pick(numbers));
            if (chance(15))
                to = extremes ? one({"*ZERO", "*HIVAL", "*LOVAL"}) : "*ZERO";
            else if (!others.empty() && chance(25))
                to = quote(pick(others) + " + " + number(1, 9));
            emit("CHANGE FIELD(" + v + ") TO(" + to + ")", false);
            return true;
        }
        [[fallthrough]];
    case 4:
        if (const std::string w = quote("= " + v); (!target || chance(25)) && !numbers.empty() && w.size() <= 50) {
            // a number field the subject, the operand a WHEN value
            emit("CASE OF_FIELD(" + ref(pick(numbers)) + ")", false);
            emit("WHEN VALUE_IS(" + w + ")", false);
            block(depth, 1);
            emit("ENDCASE", false);
            return true;
        }
        if (target) {
            emit("CASE OF_FIELD(" + v + ")", false);
            emit("WHEN VALUE_IS(" + quote("= " + n) + ")", false);
            block(depth, 1);
            if (!others.empty() && chance(70)) {
                if (const std::string w = quote(">= " + whenOther()); w.size() <= 50) {
                    emit("WHEN VALUE_IS(" + w + ")", false);
                    block(depth, 1);
                }
            }
            emit("ENDCASE", false);
            return true;
        }
        [[fallthrough]];
    default:
        if (!numbers.empty()) {
            const std::string e = !others.empty() && chance(30) ? v + " - " + pick(others)
                                  : chance(50)                  ? v
                                                                : v + " * " + number(1, 9);
            emit("CHANGE FIELD(" + ref(pick(numbers)) + ") TO(" + quote(e) + ")", false);
            return true;
        }
        emit("IF COND(" + quote(v + " *EQ " + number(0, 9)) + ")", false);
        block(depth, 1);
        emit("ENDIF", false);
        return true;
    }
}

/* An operand of dates, times or timestamps: compared, tested in loops,
** taken as CASE's subject and in WHEN, set and read by CHANGE and ASSIGN,
** with literals of its kind, fields of its kind and other such operands. */
bool Writer::momentCommand(int depth, const HeldProperty& h, const std::vector<HeldProperty>& held)
{
    const std::string& v = h.operand;
    const Family fam = FamilyOf(h.f.type);
    const bool target = Nameable(h);
    const std::vector<std::string> fields = ofTypes(std::string(1, h.f.type), false);
    std::vector<std::string> others;
    for (const HeldProperty& o : held)
        if (o.f.type == h.f.type && o.operand != v)
            others.push_back(o.operand);
    const auto value = [&]() -> std::string {
        if (!others.empty() && chance(25))
            return pick(others);
        if (!fields.empty() && chance(35))
            return ref(pick(fields));
        return literal(fam, &h.f);
    };
    const std::string lit = literal(fam, &h.f);
    const std::string store = storeInto(h, lit);
    const int form = rnd(0, 6);
    switch (form) {
    case 1:
    case 2:
        if (storeLoop(depth, form == 2, v, lit, store))
            return true;
        break;
    case 3:
        if (target) {
            emit("CHANGE FIELD(" + v + ") TO(" + (chance(20) ? one({"*HIVAL", "*LOVAL"}) : value()) + ")", false);
            return true;
        }
        break;
    case 4:
        if (!fields.empty()) {
            emit("CHANGE FIELD(" + ref(pick(fields)) + ") TO(" + v + ")", false);
            return true;
        }
        break;
    case 5:
        // ASSIGN names a field by its name character, whatever its length
        if (levelTwo_) {
            if (chance(50) || fields.empty())
                emit("ASSIGN " + v + " := " +
                         (!others.empty() && chance(25)   ? pick(others)
                          : !fields.empty() && chance(35) ? "#" + pick(fields)
                                                          : lit),
                     false);
            else
                emit("ASSIGN #" + pick(fields) + " := " + v, false);
            return true;
        }
        break;
    case 6:
        if (target && chance(60)) {
            emit("CASE OF_FIELD(" + v + ")", false);
            emit("WHEN VALUE_IS(" + quote("= " + lit) + ")", false);
            block(depth, 1);
            const std::string other = !others.empty() && chance(50) ? pick(others) : value();
            if (const std::string w = quote(comparator(h.f) + " " + other); w.size() <= 50 && chance(70)) {
                emit("WHEN VALUE_IS(" + w + ")", false);
                block(depth, 1);
            }
            emit("ENDCASE", false);
            return true;
        }
        // a field of its kind the subject, the operand a WHEN value
        if (const std::string w = quote("= " + v); !fields.empty() && w.size() <= 50) {
            emit("CASE OF_FIELD(" + ref(pick(fields)) + ")", false);
            emit("WHEN VALUE_IS(" + w + ")", false);
            block(depth, 1);
            emit("ENDCASE", false);
            return true;
        }
        break;
    default: break;
    }
    emit("IF COND(" + quote(v + " " + comparator(h.f) + " " + value()) + ")", false);
    block(depth, 2);
    emit("ENDIF", false);
    return true;
}

/* A Boolean operand: compared (equal or not) with Boolean fields and other
** such operands, tested in loops, taken as CASE's subject and in WHEN, set
** to *HIVAL (true), *LOVAL (false) or a Boolean field's value, and read. */
bool Writer::booleanCommand(int depth, const HeldProperty& h, const std::vector<HeldProperty>& held)
{
    const std::vector<std::string> bools = ofTypes("Y", false);
    if (bools.empty())
        return false;
    const std::string& v = h.operand;
    const bool target = Nameable(h);
    const std::string b = ref(pick(bools));
    std::vector<std::string> others;
    for (const HeldProperty& o : held)
        if (o.f.type == 'Y' && o.operand != v)
            others.push_back(o.operand);
    const auto value = [&]() { return !others.empty() && chance(30) ? pick(others) : ref(pick(bools)); };
    const std::string store = storeInto(h, b);
    const int form = rnd(0, 6);
    switch (form) {
    case 1:
    case 2:
        if (storeLoop(depth, form == 2, v, b, store))
            return true;
        break;
    case 3:
        if (target) {
            emit("CHANGE FIELD(" + v + ") TO(" + (chance(50) ? one({"*HIVAL", "*LOVAL"}) : value()) + ")", false);
            return true;
        }
        break;
    case 4: emit("CHANGE FIELD(" + b + ") TO(" + v + ")", false); return true;
    case 5:
        // ASSIGN names a field by its name character, whatever its length
        if (levelTwo_) {
            const std::string field = "#" + pick(bools);
            emit(chance(50) ? "ASSIGN " + v + " := " + (!others.empty() && chance(30) ? pick(others) : field)
                            : "ASSIGN " + field + " := " + v,
                 false);
            return true;
        }
        break;
    case 6: {
        // the operand the subject, or a Boolean field the subject and the operand a WHEN value
        const bool subject = target && chance(60);
        if (const std::string w = quote("= " + (subject ? value() : v)); w.size() <= 50) {
            emit("CASE OF_FIELD(" + (subject ? v : b) + ")", false);
            emit("WHEN VALUE_IS(" + w + ")", false);
            block(depth, 1);
            emit("ENDCASE", false);
            return true;
        }
        break;
    }
    default: break;
    }
    emit("IF COND(" + quote(v + " " + comparator(h.f) + " " + value()) + ")", false);
    block(depth, 2);
    emit("ENDIF", false);
    return true;
}

/* The parameters of one of the component's own events, given values. */
std::string Writer::ownArguments(const std::string& event)
{
    std::string a;
    if (ownFeatures_.parameters.count(event))
        for (const std::string& p : ownFeatures_.parameters.at(event))
            if (chance(70))
                a += " " + p + "(" + ref(pick(allFields())) + ")";
    return a;
}

Program GenerateComponents(const Tables& tables, uint64_t seed, const std::set<std::string>& allowed)
{
    return Writer(tables, seed, allowed).components();
}

}  // namespace progen
