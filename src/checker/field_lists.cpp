// Field lists with special entries turned into plain lists of field names:
// *ALL, *ALL_REAL and *ALL_VIRT take the fields of the command's file,
// *INCLUDING and *EXCLUDING switch between adding and removing, and "XG_"
// names stand for the field groups that GROUP_BY defines. The groups live
// from the open request at the start of checking to the close request at
// its end.
#include "checker/field_lists.h"

#include "checker/checker.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dqov/runcontrol/fatal.h"
#include "platform/dqos/dqos.h"
#include "runcontrol/message_table.h"

using dqov::Msg;

using checker::Upper;

namespace {

// DefineGroup refuses a new group once 100 exist, before it checks for a duplicate name, and
// writes "+0000100" and the group name as the message data.
constexpr size_t kMaxGroups = 100;
// ApplyToGroup refuses to add a member to a group that already holds 100; removing is never
// limited.
constexpr size_t kMaxMembers = 100;
// Bounds the distinct member names recorded across all groups since the last reset; excluded names
// count too, because ApplyToGroup records a name before it adds or removes it.
constexpr size_t kMaxRegistry = 999;
// Caps the fields fetched for an added *ALL, *ALL_REAL or *ALL_VIRT entry; WorkList::Add still
// measures fullness against the caller's capacity.
constexpr size_t kMaxFileFields = 101;

// Group names are the bare name blank-padded or cut to 10; members are bare and trimmed, kept in
// the order they were added.
struct Group {
    std::string name;                 /* 10 characters, upper case */
    std::vector<std::string> members; /* without the prefix */
};

// Reset to empty by both the 'O' and the 'C' request. The registry keeps each member name, padded
// to 10, once across all groups, and it does not shrink when a member is removed.
struct GroupStore {
    bool open = false;
    std::vector<Group> groups;
    std::vector<std::string> registry;
};

// A single store per process, so a group defined by a 'G' request is found by later 'G' and 'X'
// requests until the next 'O' or 'C'.
GroupStore g_store;

// The message handed back on refusal: the id comes from MsgId, and the data is copied into the
// caller's areas by the refuse lambda.
struct Finding {
    std::string id;
    std::string data;
    Finding() = default;
    Finding(Msg msg, std::string text) : id(dqov::MsgId(msg)), data(std::move(text)) {}
};

// Pads with blanks or cuts to exactly width: ("AB", 4) gives "AB  " and ("ABCDE", 3) gives "ABC".
std::string Padded(std::string s, size_t width)
{
    s.resize(width, ' ');
    return s;
}

// The national character of the context serves as the field prefix; '#' is used when there is no
// context or that character is zero.
char Prefix(const FFC_CONTEXT* ctx)
{
    return ctx && ctx->cNatChar1 != 0 ? ctx->cNatChar1 : '#';
}

// A name already in upper case without its leading prefix character and
// its trailing blanks, seen in place.
std::string_view BareUpper(std::string_view upper, char prefix)
{
    // Only one leading prefix character is dropped, and leading blanks are kept; trailing NULs go
    // with the trailing blanks.
    if (!upper.empty() && upper[0] == prefix)
        upper.remove_prefix(1);
    while (!upper.empty() && (upper.back() == ' ' || upper.back() == '\0'))
        upper.remove_suffix(1);
    return upper;
}

// A name without its leading prefix character, upper case, no trailing blanks.
std::string Bare(const std::string& name, char prefix)
{
    return std::string(BareUpper(Upper(name), prefix));
}

// Both names without prefix, compared over the shorter of the two lengths.
bool Same(const std::string& a, size_t lengthA, const std::string& b, size_t lengthB, char prefix)
{
    // With both lengths 10, "#FLD" and "fld" both become "FLD" padded to 10 and match, while
    // "#ABCD" and "ABC" do not; with lengths 3 and 10, only the first 3 characters count.
    size_t n = std::min(lengthA, lengthB);
    return Padded(Bare(a, prefix), n).substr(0, n) == Padded(Bare(b, prefix), n).substr(0, n);
}

bool IsGroupName(const std::string& name, char prefix)
{
    // True when the bare, upper-case name begins with "XG_"; a bare name shorter than three
    // characters is never a group name.
    return Bare(name, prefix).compare(0, 3, "XG_") == 0;
}

// A linear search returning the first group whose name matches over 10 characters, with the prefix
// ignored.
Group* FindGroup(const std::string& name, char prefix)
{
    for (Group& g : g_store.groups)
        if (Same(g.name, 10, name, 10, prefix))
            return &g;
    return nullptr;
}

// Formats a count as eight message characters: 100 gives "+0000100".
std::string Number8(long n)
{
    char b[16];
    std::snprintf(b, sizeof b, "+%07ld", n);
    return b;
}

// The expansion's work list.
struct WorkList {
    size_t capacity;
    size_t nameLength;
    size_t dataLength;
    char prefix;
    std::vector<std::string> names;
    std::vector<std::string> data;

    bool Contains(const std::string& name) const
    {
        for (const std::string& n : names)
            if (Same(n, nameLength, name, nameLength, prefix))
                return true;
        return false;
    }
    // Adds a name, the prefix put in front when asked for and the entry
    // has room for it: a name that fills the entry is stored whole without
    // it (every comparison ignores the prefix; cut, it would name another
    // field or none).
    bool Add(std::string name, const std::string& entryData, bool withPrefix, bool refuseDuplicates, Finding& f)
    {
        // With nameLength 10 and prefix '#', "FLD" becomes "#FLD" padded to 10, while a name that
        // trims to 10 characters keeps its first character as it is.
        if (withPrefix && (name.empty() || name[0] != prefix) &&
            checker::TrimmedView(name.c_str(), name.size()).size() < nameLength)
            name = std::string(1, prefix) + name;
        name.resize(nameLength, ' ');  // cut or blank-padded to the width
        // A duplicate is skipped without a message, and the call still counts as a success.
        if (refuseDuplicates && Contains(name))
            return true;
        if (names.size() >= capacity) {
            // A capacity of 50 gives the message data "+0000050".
            f = {Msg::FieldListFull, Number8(static_cast<long>(capacity))};
            return false;
        }
        names.push_back(std::move(name));
        // The entry's data is padded or cut to dataLength, so the empty data of expanded fields
        // becomes blanks.
        data.push_back(Padded(entryData, dataLength));
        return true;
    }
    void Remove(const std::string& name)
    {
        // The index advances only when nothing is erased, so adjacent matches are removed as well.
        for (size_t i = 0; i < names.size();) {
            if (Same(names[i], nameLength, name, nameLength, prefix)) {
                names.erase(names.begin() + static_cast<long>(i));
                data.erase(data.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
    }
};

// The physical file of a file or view name; false when neither.
bool PhysicalFile(const FFC_CONTEXT* ctx, const std::string& file, std::string& physical)
{
    std::string partition = checker::Trim(ctx->acPartition, 3);
    SSQL_AREA area;
    SSQL_SQLDA *ca = nullptr, *da = nullptr;
    char name[10];
    uint16_t cursor = 0;
    struct Query {
        const char* sql;
        const char *open, *fetch, *close;
    };
    // The queries are tried in order. The first accepts the name when it appears as X27PFL in
    // QV_F27. The second matches it against X15LGL in QV_F15 and takes that row's X15PFL.
    static constexpr Query kQueries[] = {
        {"SELECT X27PFL FROM QV_DTA.QV_F27 WHERE X27P_I = '%s' AND X27PFL = '%s'", "DC_P3136/SQL001", "DC_P3136/SQL002",
         "DC_P3136/SQL003"},
        {"SELECT X15PFL FROM QV_DTA.QV_F15 WHERE X15P_I = '%s' AND X15LGL = '%s'", "DC_P3136/SQL004", "DC_P3136/SQL005",
         "DC_P3136/SQL006"},
    };
    for (const Query& q : kQueries) {
        SSQL_SetLocation(q.open);
        SSQL_DeclareExt(&area, q.sql, partition.c_str(), file.c_str());
        if (SSQL_sOpenExt(&cursor) != SSQL_RC_OK)
            FFC_SQL_Error(nullptr, q.open);
        SSQL_SetLocation(q.fetch);
        // The buffer is blanked before the fetch, so a shorter value stays blank-padded for Trim.
        std::memset(name, ' ', sizeof name);
        unsigned short rc = SSQL_sFetchExt(&area, cursor, &ca, &da, 1, SSQL_FIXED(name, 10));
        // END and NOROW mean the name was not found; any other failure goes to FFC_SQL_Error. The
        // cursor is closed before the result is used.
        if (rc != SSQL_RC_OK && rc != SSQL_RC_END && rc != SSQL_RC_NOROW)
            FFC_SQL_Error(ca, q.fetch);
        SSQL_SetLocation(q.close);
        if (SSQL_sCloseExt(cursor, &ca, &da) != SSQL_RC_OK)
            FFC_SQL_Error(nullptr, q.close);
        // The first query that finds a row decides the physical file.
        if (rc == SSQL_RC_OK) {
            physical = checker::Trim(name, 10);
            return true;
        }
    }
    return false;
}

// The real ('FFD') or virtual ('VFD') fields of a physical file in order,
// up to `most` in all.
void FileFields(const FFC_CONTEXT* ctx, const std::string& physical, const char* type, std::vector<std::string>& out,
                size_t most)
{
    std::string partition = checker::Trim(ctx->acPartition, 3);
    bool real = std::strcmp(type, "FFD") == 0;
    const char* tags[4] = {real ? "DC_P3136/SQL007" : "DC_P3136/SQL011", real ? "DC_P3136/SQL008" : "DC_P3136/SQL012",
                           real ? "DC_P3136/SQL009" : "DC_P3136/SQL013", real ? "DC_P3136/SQL010" : "DC_P3136/SQL014"};
    SSQL_AREA area;
    SSQL_SetLocation(tags[0]);
    // Both statements differ only in X14TYP and return the fields ordered by X14SEQ.
    if (real)
        SSQL_DeclareExt(&area,
                        "SELECT X14FLD, X14SEQ FROM  QV_DTA.QV_F14 WHERE X14P_I = '%s' AND X14PFL = '%s' AND "
                        "X14TYP = 'FFD' ORDER BY X14SEQ ",
                        partition.c_str(), physical.c_str());
    else
        SSQL_DeclareExt(&area,
                        "SELECT X14FLD, X14SEQ FROM  QV_DTA.QV_F14 WHERE X14P_I = '%s' AND X14PFL = '%s' AND "
                        "X14TYP = 'VFD' ORDER BY X14SEQ ",
                        partition.c_str(), physical.c_str());
    // The number of names still allowed below most is handed to FetchNames; with SIZE_MAX no limit
    // applies.
    size_t room = out.size() < most ? most - out.size() : 0;
    for (std::string& name : checker::FetchNames(area, tags, room))
        out.push_back(std::move(name));
}

bool Expand(FFC_CONTEXT* ctx, const std::string& file, const std::string& listName, const std::string& command,
            WorkList& work, const std::vector<std::string>& entries, const std::vector<std::string>& entryData,
            Finding& f)
{
    char prefix = work.prefix;
    /* a command name of another length is no GROUP_BY: not put in upper case */
    const bool groupBy = command.size() == 8 && Upper(command) == "GROUP_BY";
    // Special entries are expanded everywhere except in a GROUP_BY whose list is not an XG_ group.
    // There, each entry is copied unchanged, with its data, no prefix and duplicates kept.
    bool groups = !(groupBy && !IsGroupName(listName, prefix));
    // refuse becomes true at the first *INCLUDING or *EXCLUDING, so later plain names already in
    // the list are skipped instead of repeated.
    bool adding = true, refuse = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        // the entry in upper case, and without its prefix and its blanks as
        // Bare and Trim would give them, read where it stands
        std::string entry = Upper(entries[i]);
        const std::string_view bare = BareUpper(entry, prefix);
        const std::string_view trimmed = checker::TrimmedView(entry.c_str(), entry.size());
        if (!groups) {
            if (!work.Add(entry, entryData[i], false, false, f))
                return false;
            continue;
        }
        if (trimmed == "*INCLUDING" || trimmed == "*EXCLUDING") {
            adding = trimmed == "*INCLUDING";
            refuse = true;
            continue;
        }
        if (trimmed == "*ALL" || trimmed == "*ALL_REAL" || trimmed == "*ALL_VIRT") {
            if (file.empty()) {
                f = {Msg::EntryNeedsFile, Padded(std::string(trimmed), 50)};
                return false;
            }
            std::string physical;
            if (!PhysicalFile(ctx, file, physical)) {
                // The message data is the partition in 3 characters, the file in 10 and the entry
                // in 10.
                f = {Msg::ListFileNotFound, Padded(checker::Trim(ctx->acPartition, 3), 3) + Padded(file, 10) +
                                                Padded(std::string(trimmed), 10)};
                return false;
            }
            // Added, one field past the list's room is enough to find it
            // full; removed, every field of the file is taken out, as the
            // program's own expansion of the list takes them out.
            const size_t most = adding ? kMaxFileFields : SIZE_MAX;
            std::vector<std::string> fields;
            if (trimmed != "*ALL_VIRT")
                FileFields(ctx, physical, "FFD", fields, most);
            // Virtual fields are fetched only while the real ones leave room below most.
            if (trimmed != "*ALL_REAL" && fields.size() < most)
                FileFields(ctx, physical, "VFD", fields, most);
            if (fields.size() > most)
                fields.resize(most);
            for (const std::string& field : fields) {
                if (adding) {
                    // File fields are added with the prefix and blank data, and duplicates are
                    // refused.
                    if (!work.Add(field, {}, true, true, f))
                        return false;
                } else {
                    work.Remove(field);
                }
            }
            continue;
        }
        // A defined group adds or removes its members. An XG_ name with no group behind it is kept
        // as the entry itself, whether adding or excluding.
        if (bare.compare(0, 3, "XG_") == 0) {  // a group name (IsGroupName of the entry)
            if (const Group* group = FindGroup(entry, prefix)) {
                for (const std::string& member : group->members) {
                    if (adding) {
                        if (!work.Add(member, {}, true, true, f))
                            return false;
                    } else {
                        work.Remove(member);
                    }
                }
            } else if (!work.Add(entry, entryData[i], false, false, f)) {
                return false;
            }
            continue;
        }
        if (adding) {
            if (!work.Add(entry, entryData[i], false, refuse, f))
                return false;
        } else {
            // a name that fills the entry has no room for the prefix
            if ((entry.empty() || entry[0] != prefix) && trimmed.size() < work.nameLength) {
                f = {Msg::ExclusionPrefixMissing, Padded(std::string(trimmed), 50)};
                return false;
            }
            work.Remove(std::string(bare));
        }
    }
    return true;
}

// Applies one name to a group under definition.
bool ApplyToGroup(Group& group, const std::string& name, bool adding, char prefix, Finding& f)
{
    // Member names are compared in the 10-character bare upper-case form, so "#fld" and "FLD" are
    // the same member.
    std::string member = Padded(Bare(name, prefix), 10).substr(0, 10);
    if (std::find(g_store.registry.begin(), g_store.registry.end(), member) == g_store.registry.end()) {
        if (g_store.registry.size() >= kMaxRegistry) {
            f = {Msg::TooManyGroupMembers,
                 "+0000999" + Padded(member.substr(0, 9), 9) + " " + Padded(group.name.substr(0, 9), 9) + " "};
            return false;
        }
        g_store.registry.push_back(member);
    }
    std::string bare = checker::Trim(member.c_str(), 10);
    auto at = std::find(group.members.begin(), group.members.end(), bare);
    if (adding) {
        // Adding a member already present is a silent success; removing an absent member does
        // nothing.
        if (at != group.members.end())
            return true;
        if (group.members.size() >= kMaxMembers) {
            f = {Msg::FieldListFull, "+0000100"};
            return false;
        }
        group.members.push_back(bare);
    } else if (at != group.members.end()) {
        group.members.erase(at);
    }
    return true;
}

bool DefineGroup(const std::string& listName, const std::vector<std::string>& entries, char prefix, Finding& f)
{
    std::string name = Padded(Bare(listName, prefix), 10).substr(0, 10);
    if (g_store.groups.size() >= kMaxGroups) {
        f = {Msg::TooManyFieldGroups, "+0000100" + name};
        return false;
    }
    if (FindGroup(name, prefix)) {
        f = {Msg::FieldGroupExists, name};
        return false;
    }
    g_store.groups.push_back({name, {}});
    Group& group = g_store.groups.back();
    // Message data for an entry: its first 9 upper-case characters, padded, then a blank, 10
    // characters in all.
    auto entryData = [&](const std::string& e) { return Padded(Upper(e).substr(0, 9), 9) + " "; };
    bool adding = true;
    for (const std::string& raw : entries) {
        std::string entry = checker::Trim(Upper(raw).c_str(), raw.size());
        if (entry == "*INCLUDING" || entry == "*EXCLUDING") {
            adding = entry == "*INCLUDING";
            continue;
        }
        if (entry == "*ALL" || entry == "*ALL_REAL" || entry == "*ALL_VIRT") {
            // A group definition has no file, so file-wide entries are refused.
            f = {Msg::EntryNeedsFile, entryData(entry)};
            return false;
        }
        if (IsGroupName(entry, prefix)) {
            if (Same(entry, 10, name, 10, prefix)) {
                f = {Msg::GroupNamesItself, entryData(entry)};
                return false;
            }
            const Group* earlier = FindGroup(entry, prefix);
            if (!earlier || earlier == &group) {
                f = {Msg::GroupNameNotEarlier, entryData(entry)};
                return false;
            }
            // The earlier group's members are applied one by one, so *INCLUDING and *EXCLUDING
            // apply to them as to plain names.
            std::vector<std::string> members = earlier->members;
            for (const std::string& m : members)
                if (!ApplyToGroup(group, m, adding, prefix, f))
                    return false;
            continue;
        }
        if (!ApplyToGroup(group, entry, adding, prefix, f))
            return false;
    }
    return true;
}

}  // namespace

// Gives every real and every virtual field with no cap; false when the context is null or the name
// is neither a physical file nor found by the second lookup.
bool checker::FileFieldsOf(const FFC_CONTEXT* ctx, const std::string& file, std::vector<std::string>& real,
                           std::vector<std::string>& virtualFields)
{
    std::string physical;
    if (ctx == nullptr || !PhysicalFile(ctx, file, physical))
        return false;
    FileFields(ctx, physical, "FFD", real, SIZE_MAX);
    FileFields(ctx, physical, "VFD", virtualFields, SIZE_MAX);
    return true;
}

extern "C" {

// The request 'O' opens the group store, 'C' closes it, 'G' defines a field group and 'X' expands
// a list. For 'X', the expanded list overwrites the caller's name and data arrays and *plCount.
bool P3136_sExpandFileFieldList(FFC_CONTEXT* pContext, char cRequest, const char* acFile, const char* acListName,
                                int32_t lCapacity, int32_t lNameLength, int32_t* plCount, char* pchNames,
                                int32_t lDataLength, char* pchData, char* pachMsgId, char* pachMsgData,
                                int32_t* plMsgLength, const char* acCommand)
{
    // The message areas are blanked first, so a success leaves blanks and a zero length.
    if (pachMsgId)
        std::memset(pachMsgId, ' ', 7);
    if (pachMsgData)
        std::memset(pachMsgData, ' ', FFC_MESSAGE_TEXT_LEN);
    if (plMsgLength)
        *plMsgLength = 0;
    Finding f;
    // Copies at most 7 characters of id and FFC_MESSAGE_TEXT_LEN of data, sets their length and
    // yields false.
    auto refuse = [&]() {
        if (pachMsgId)
            std::memcpy(pachMsgId, f.id.data(), std::min<size_t>(f.id.size(), 7));
        size_t n = std::min<size_t>(f.data.size(), FFC_MESSAGE_TEXT_LEN);
        if (pachMsgData)
            std::memcpy(pachMsgData, f.data.data(), n);
        if (plMsgLength)
            *plMsgLength = static_cast<int32_t>(n);
        return false;
    };
    switch (cRequest) {
    case 'O':
        g_store = GroupStore{};
        g_store.open = true;
        return true;
    case 'C': g_store = GroupStore{}; return true;
    case 'G':
    case 'X': break;
    // The message data is "DC_P3136  " followed by the rejected request character.
    default: f = {Msg::FieldListRequestNotValid, std::string("DC_P3136  ") + cRequest}; return refuse();
    }
    char prefix = Prefix(pContext);
    std::string listName = acListName ? checker::Trim(acListName, 10) : std::string();
    // Negative sizes are raised: the name width to at least 1, the capacity and the data width to
    // 0.
    size_t nameLength = static_cast<size_t>(std::max<int32_t>(lNameLength, 1));
    size_t capacity = static_cast<size_t>(std::max<int32_t>(lCapacity, 0));
    size_t dataLength = static_cast<size_t>(std::max<int32_t>(lDataLength, 0));
    // The entry count is clamped to the range 0 to capacity; without plCount the list is taken as
    // empty.
    int32_t count = plCount ? std::clamp<int32_t>(*plCount, 0, static_cast<int32_t>(capacity)) : 0;
    std::vector<std::string> entries, entryData;
    entries.reserve(static_cast<size_t>(count));
    entryData.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // The entries are copied out first because the results are written back over the same
        // arrays.
        entries.emplace_back(pchNames + i * nameLength, nameLength);
        entryData.push_back(dataLength && pchData ? std::string(pchData + i * dataLength, dataLength) : std::string());
    }
    if (cRequest == 'G') {
        // A 'G' request for a list that is not an XG_ group succeeds without defining anything.
        if (!IsGroupName(listName, prefix))
            return true;
        return DefineGroup(listName, entries, prefix, f) || refuse();
    }
    std::string file = acFile ? checker::Trim(acFile, 10) : std::string();
    std::string command = acCommand ? checker::Trim(acCommand, 10) : std::string();
    WorkList work{capacity, nameLength, dataLength, prefix, {}, {}};
    work.names.reserve(static_cast<size_t>(count));
    work.data.reserve(static_cast<size_t>(count));
    // The file name is put in upper case before the lookups.
    if (!Expand(pContext, Upper(file), listName, command, work, entries, entryData, f))
        return refuse();
    // The whole array, up to capacity, is blanked so that slots beyond the new count hold no stale
    // entries.
    std::memset(pchNames, ' ', capacity * nameLength);
    if (dataLength && pchData)
        std::memset(pchData, ' ', capacity * dataLength);
    for (size_t i = 0; i < work.names.size(); ++i) {
        std::memcpy(pchNames + i * nameLength, work.names[i].data(), nameLength);
        if (dataLength && pchData)
            std::memcpy(pchData + i * dataLength, work.data[i].data(), dataLength);
    }
    *plCount = static_cast<int32_t>(work.names.size());
    // Success: the first *plCount slots hold the expanded names and their data.
    return true;
}

}  // extern "C"
