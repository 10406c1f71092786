/*
** bom_descriptions.cpp: the static tables through which the runtime of a
** component learns its business-object model: one table per document,
** relation, attribute, search and search key, the static definitions and
** the entry of every data record, the entry of every dispatch record and
** service, the links to other module members, and the content tables that
** list them all and the model's features; then the first-time
** initialisation of the records' assembly areas.
**
** Names and descriptions are cross-platform text literals. Each record's
** definitions are written once, however often the description names it.
*/
#include "generator/core/components/bom_descriptions.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generator/core/components/bom_records.h"
#include "generator/core/components/bom_services.h"
#include "generator/core/model/field_types.h"
#include "generator/core/model/web_sections.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "generator/core/output/static_lists.h"
#include "platform/escape/escape.h"

namespace {

// Every line this file generates passes through here, so the writer's current stream and indent
// apply to all of them.
void line(std::string_view text)
{
    P3109_Line(text);
}

// Widens the node's number to long so it matches the %ld conversions used with it in P3109_Format.
long number(const BOM_DESCRIPTION_NODE* node, int word)
{
    return static_cast<long>(BOM_Number(node, word));
}

/* The kind word of a record entry, by the record's sort. */
const char* recordKind(const BOM_DESCRIPTION_NODE* record)
{
    // The index is the tens digit of the kind's last two digits: a kind ending in 00 gives PROXY,
    // 10 SEARCH, 20 DOCUMENT and 30 IDENTIFIER. The units digit is dropped, so a kind ending in 21
    // also gives DOCUMENT, just as one ending in 20 does.
    static constexpr const char* kKinds[] = {"PROXY", "SEARCH", "DOCUMENT", "IDENTIFIER"};
    return kKinds[(record->lKind % 100) / 10];
}

/* The name of a record's table: its record entry for a data record, its
** dispatch record entry for a dispatch record. */
std::string recordTableName(const BOM_DESCRIPTION_NODE* record, const BOM_RECORD_NAMES& n)
{
    // The same string is the record's key in DescriptionRun::definedRecords and its entry in the
    // content list (phaseOneItem), so those two agree only because both build it here. The
    // differing prefixes keep apart a data record and a dispatch record of one kind code and
    // identifier.
    return (BOMGEN_fIsDataRecord(record) ? "X_BOM_RECORD_" : "X_BOM_") + n.kindCode + "_" + n.identifier;
}

/* A name or description as a text literal: array form for the model's
** tables, define form for records and fields. */
std::string literal(const char* prefix, std::string_view value, bool arrayForm)
{
    // The prefix is set anew before each request because the literal calls read it from shared
    // state; the name and the description of one node take the NAME and DESC prefixes in turn.
    CGEN_SetTextLiteralPrefix(prefix);
    const char* reference = nullptr;
    const char* declared = nullptr;
    if (arrayForm)
        CGEN_GetTextLiteralArrayName(value, nullptr, nullptr, GEN_LITERAL_AS_IS, &reference, &declared);
    else
        CGEN_GetTextLiteralDefineName(value, nullptr, nullptr, GEN_LITERAL_AS_IS, &reference, &declared);
    // An empty string when no reference name was handed back.
    return reference ? reference : "";
}

/* The descriptive nodes and how their tables are written. */
struct TableKind {
    // The lKind value tableKindOf matches.
    int32_t kind;
    // The C type of the emitted table.
    const char* type;
    const char* name; /* followed by the numbering word (BOMGEN_NumberedName) */
    // The word whose number tableName appends to name.
    int numberedBy;
    // The kind constant written as the table's first member.
    const char* kindLine;
    std::vector<int> numbers; /* the words of the numbers line */
    std::vector<int> lists;   /* the member lists walked first */
};

const std::vector<TableKind>& tableKinds()
{
    // Built once on first use. The five document kinds 1100 to 1104 differ only in their kind
    // line. The data-field attribute is numbered by word 5, the search key by word 4 and the rest
    // by word 3. The search key walks no lists, so documentDescriptions recurses no further from
    // it.
    static const std::vector<TableKind> kinds = {
        {1100,
         "X_BOM_DOCUMENT",
         "X_BomDocument_",
         3,
         "X_BOM_KIND_DEF_DOCUMENT",
         {3, 4, 6, 8, 10, 12, 14},
         {10, 8, 12, 14, 6, 4}},
        {1101,
         "X_BOM_DOCUMENT",
         "X_BomDocument_",
         3,
         "X_BOM_KIND_DEF_DOCUMENT_ENUMERATION",
         {3, 4, 6, 8, 10, 12, 14},
         {10, 8, 12, 14, 6, 4}},
        {1102,
         "X_BOM_DOCUMENT",
         "X_BomDocument_",
         3,
         "X_BOM_KIND_DEF_DOCUMENT_CODE_TABLE",
         {3, 4, 6, 8, 10, 12, 14},
         {10, 8, 12, 14, 6, 4}},
        {1103,
         "X_BOM_DOCUMENT",
         "X_BomDocument_",
         3,
         "X_BOM_KIND_DEF_DOCUMENT_ENTITY",
         {3, 4, 6, 8, 10, 12, 14},
         {10, 8, 12, 14, 6, 4}},
        {1104,
         "X_BOM_DOCUMENT",
         "X_BomDocument_",
         3,
         "X_BOM_KIND_DEF_DOCUMENT_TRANSIENT",
         {3, 4, 6, 8, 10, 12, 14},
         {10, 8, 12, 14, 6, 4}},
        {1110,
         "X_BOM_ASSOCIATION",
         "X_BomAssociation_",
         3,
         "X_BOM_KIND_DEF_ASSOCIATION",
         {3, 4, 6, 8, 10, 12},
         {8, 10, 12, 6, 4}},
        {1130,
         "X_BOM_SPECIALIZATION",
         "X_BomSpecialization_",
         3,
         "X_BOM_KIND_DEF_SPECIALIZATION",
         {3, 4, 6, 8, 10, 12},
         {8, 10, 12, 6, 4}},
        {1120,
         "X_BOM_ATTRIBUTE_DATA_FIELD",
         "X_BomAttribute_",
         5,
         "X_BOM_KIND_DEF_ATTRIBUTE_DATA_FIELD",
         {4, 5, 6},
         {6}},
        {1121, "X_BOM_ATTRIBUTE_JOIN", "X_BomAttribute_", 3, "X_BOM_KIND_DEF_ATTRIBUTE_JOIN", {3, 4, 5}, {5}},
        {1170, "X_BOM_SEARCH_GENERIC", "X_BomSearch_", 3, "X_BOM_KIND_DEF_SEARCH_GENERIC", {3, 4, 6, 8}, {4, 6, 8}},
        {1171, "X_BOM_SEARCH_GENERIC_KEY", "X_BomSearchKey_", 4, "X_BOM_KIND_DEF_SEARCH_GENERIC_KEY", {3, 4, 5}, {}},
    };
    return kinds;
}

const TableKind* tableKindOf(const BOM_DESCRIPTION_NODE* node)
{
    // A linear search. A null node or an unlisted kind gives nullptr; documentDescriptions takes
    // that as a node with no table, and commentLine shows number 0 for it.
    for (const TableKind& k : tableKinds())
        if (node && node->lKind == k.kind)
            return &k;
    return nullptr;
}

std::string tableName(const TableKind& k, const BOM_DESCRIPTION_NODE* node)
{
    // For a document whose word 3 holds 7 the name is BOMGEN_NumberedName("X_BomDocument_", 7).
    // Two nodes of one prefix and number therefore give one name, which claimTable guards.
    return BOMGEN_NumberedName(k.name, number(node, k.numberedBy));
}

/* The state of one description run: the records already defined, the
** current identifier record of the record entries. */
struct DescriptionRun {
    // Keys are the names from recordTableName; a record already present is skipped however often
    // the description names it.
    std::set<std::string> definedRecords;
    std::map<std::string, std::string> definedTables; /* table name, the node that defines it */
    // The identifier record that is current at the node being walked, or nullptr when none
    // applies; documentDescriptions saves and restores it around each document or relation.
    const BOM_DESCRIPTION_NODE* identifier = nullptr;
};

/* A node's table name for the refusal of a second one: its kind and name,
** or the member a link names. */
std::string nodeLabel(const BOM_DESCRIPTION_NODE* node)
{
    // A link is labelled by the member number in its word 1, because the proxy-server and
    // document-server table names carry no number.
    if (BOMGEN_fIsLink(node))
        return P3109_Format("link to member %ld", number(node, 1));
    const char* kind = BOMGEN_fIsDocument(node)                       ? "document"
                       : node->lKind == BOM_KIND_ASSOCIATION          ? "association"
                       : node->lKind == BOM_KIND_SPECIALIZATION       ? "specialization"
                       : node->lKind == BOM_KIND_ATTRIBUTE_DATA_FIELD ? "attribute"
                       : node->lKind == BOM_KIND_ATTRIBUTE_JOIN       ? "join"
                       : node->lKind == BOM_KIND_GENERIC_SEARCH       ? "search"
                                                                      : "search key";
    // Any kind not matched above is labelled a search key; only the first 20 characters of the
    // name are kept.
    return std::string(kind) + " " + std::string(BOMGEN_pszText(node, 1)).substr(0, 20);
}

/* Each table is defined once: a second node that gives the same name
** (two documents of one number, an attribute and a join of one number,
** two links of one kind) would define it twice. The second is refused,
** naming both. */
bool claimTable(DescriptionRun& run, const std::string& table, const BOM_DESCRIPTION_NODE* node)
{
    const std::string label = nodeLabel(node);
    // On a repeat, emplace leaves the first node's label in place, so the message names the node
    // that defined the table first.
    const auto [at, fresh] = run.definedTables.emplace(table, label);
    if (fresh)
        return true;
    // For two documents numbered 7 the message reads "document A and document B both define"
    // followed by the table name; false tells the caller to write nothing for the second node.
    P3109_IssueTextMessage('F', at->second + " and " + label + " both define " + table);
    return false;
}

void writeTable(const TableKind& k, const BOM_DESCRIPTION_NODE* node)
{
    // The members come in this order: kind constant, name literal, description literal, an empty
    // string for a data-field attribute only, then all numbers on one line.
    line(P3109_Format("static const %s %s =", k.type, tableName(k, node).c_str()));
    line("{");
    line(P3109_Format("   %s,", k.kindLine));
    // Array-form literals, as the model's tables take them (see literal).
    line("   " + literal("NAME", BOMGEN_pszText(node, 1), true) + ",");
    line("   " + literal("DESC", BOMGEN_pszText(node, 2), true) + ",");
    // The join attribute shares the X_BomAttribute_ prefix but gets no such member.
    if (node->lKind == BOM_KIND_ATTRIBUTE_DATA_FIELD)
        line("   \"\",");
    // The numbers are joined by ", " with no separator before the first. An association whose
    // words 3, 4, 6, 8, 10 and 12 hold 1, 2, 0, 0, 3, 0 gives "   1, 2, 0, 0, 3, 0", with no comma
    // after it because it is the last member.
    std::string numbers = "   ";
    for (size_t i = 0; i < k.numbers.size(); ++i)
        numbers += (i ? ", " : "") + std::to_string(number(node, k.numbers[i]));
    line(numbers);
    line("};");
    line("");
}

void writeLink(const BOM_DESCRIPTION_NODE* node)
{
    // Kind 1040 gives one table per member number. Kind 1050 and any other link kind get a fixed
    // name, so claimTable admits only the first of each in one run.
    switch (node->lKind) {
    case 1040:
        line("static const X_BOM_CONTENT_LINK " + BOMGEN_NumberedName("X_BomLinkDocumentHome_", number(node, 1)) + " =");
        line("{");
        line("   X_BOM_KIND_DEF_CONTENT_LINK_DOCUMENT_HOME,");
        break;
    case 1050:
        line("static const X_BOM_CONTENT_LINK X_BomLinkProxyServer =");
        line("{");
        line("   X_BOM_KIND_DEF_CONTENT_LINK_PROXY_SERVER,");
        break;
    default:
        line("static const X_BOM_CONTENT_LINK X_BomLinkDocumentServer =");
        line("{");
        line("   X_BOM_KIND_DEF_CONTENT_LINK_DOCUMENT_SERVER,");
        break;
    }
    // The routine of the member that word 1 numbers, built by the same BOMGEN_NumberedName call
    // the support walk in bom_records.cpp uses to declare it.
    line("   " + BOMGEN_NumberedName("X_Get_Module_Member_Info_", number(node, 1), 8));
    line("};");
    line("");
}

std::string linkName(const BOM_DESCRIPTION_NODE* node)
{
    // Must give the names writeLink writes, because claimTable and phaseOneItem refer to the
    // tables by these names.
    if (node->lKind == 1040)
        return BOMGEN_NumberedName("X_BomLinkDocumentHome_", number(node, 1));
    return node->lKind == 1050 ? "X_BomLinkProxyServer" : "X_BomLinkDocumentServer";
}

/* The defined fields of a record with their names. */
std::vector<BOM_FIELD_NAMES> recordFields(const BOM_DESCRIPTION_NODE* record, const BOM_RECORD_NAMES& n)
{
    // Only members that BOMGEN_fFieldNames accepts (defined record fields) are kept, so the
    // indices of X_Fld, X_LMap and X_Offsets follow this filtered list, not n.ppFields.
    std::vector<BOM_FIELD_NAMES> fields;
    for (intptr_t i = 0; i < n.lFieldCount; ++i) {
        BOM_FIELD_NAMES f;
        if (BOMGEN_fFieldNames(record, n.ppFields[i], f))
            fields.push_back(std::move(f));
    }
    return fields;
}

void fieldRow(const std::string& variable, const BOM_FIELD_NAMES& f, bool first)
{
    const GEN_FIELD_INFO& info = f.definition;
    GEN_OUTPUT_STATE& o = P3109_State().out;
    // Saved so it can be restored at the end; the three lines of a row are written at the caller's
    // indent plus 3 and plus 6.
    const uint16_t indent = o.usIndent;
    // An extended field, a long and a double are addressed as a whole member cast to
    // X_PDICTIONARY_FIELD, not by their first byte.
    const bool extended = P3109_fNeedsZophxHandling(info) != 0;
    const bool scalar = info.cType == 'L' || info.cType == 'D' || extended;
    o.usIndent = static_cast<uint16_t>(indent + 3);
    // The first row opens with a space and every later row with a comma, so the commas lead each
    // following row and no trailing comma is left.
    line(P3109_Format("%s%s,%s,%s,%s,'%c',", first ? " " : ",", literal("NAME", f.name, false).c_str(),
                      P3109_pszFieldTypeName(&info).c_str(), P3109_pszComponentTypeName(info, false),
                      P3109_pszComponentSubtypeName('F', &info, false), info.cShift));
    // An extended field takes sizeof of the member itself, D and L take the size of X_DOUBLE or
    // X_LONG, and any other type takes the byte length from the field info.
    std::string size = extended            ? P3109_Format("sizeof( %s.%s )", variable.c_str(), info.localName.c_str())
                       : info.cType == 'D' ? "sizeof(X_DOUBLE)"
                       : info.cType == 'L' ? "sizeof(X_LONG)"
                                           : std::to_string(info.usByteLength);
    o.usIndent = static_cast<uint16_t>(indent + 6);
    // A length above 32767 is written as -1: a length of 40000 gives "-1," while 80 stays 80.
    line(P3109_Format("%d,%s,%d,", info.lLength > 32767 ? -1 : static_cast<int>(info.lLength), size.c_str(),
                      static_cast<int>(info.sDecimals)));
    // A multi-byte field that is not scalar gives "&(<variable>.<member>[0])". A scalar gives
    // "(X_PDICTIONARY_FIELD) &(<variable>.<member>)", and a one-byte field gives
    // "&(<variable>.<member>)".
    const std::string reference = std::string(scalar ? "(X_PDICTIONARY_FIELD) " : "") + "&(" + variable + "." +
                                  info.localName + (info.usByteLength > 1 && !scalar ? "[0])" : ")");
    line(reference + "," + P3109_MakeShortLiteral(0) + ",NO ");
    // Restoring the saved indent keeps the next row and the caller's lines where they were.
    o.usIndent = indent;
}

/* Steps 1 to 5 of a data record: its variable and field tables. */
void recordDefinitions(const BOM_DESCRIPTION_NODE* record, const BOM_RECORD_NAMES& n,
                       const std::vector<BOM_FIELD_NAMES>& fields)
{
    const char* k = n.kindCode.c_str();
    const char* id = n.identifier.c_str();
    // The assembly area's name. lovalWalk builds the same "rec_" + kind code + "_" + identifier to
    // fill the area with LOVAL, so the two forms must stay alike.
    const std::string variable = P3109_Format("rec_%s_%s", k, id);
    line("");
    line(P3109_Format("/* Static Definitions for %s %s record */", esc::CComment(n.name).c_str(), k));
    line("");
    line(P3109_Format("static struct %s %s;", n.structureTag.c_str(), variable.c_str()));
    line("");
    // X_Fld, X_LMap and X_Offsets are parallel: entry i of each describes fields[i], and X_DRD
    // gives their common length.
    line(P3109_Format("static struct X_FLD X_Fld_%s_%s[] =", k, id));
    line("{");
    for (size_t i = 0; i < fields.size(); ++i)
        fieldRow(variable, fields[i], i == 0);
    line("};");
    line("");
    line(P3109_Format("static struct X_LMAP X_LMap_%s_%s[] =", k, id));
    line("{");
    // Each field gives its vector name and -1; the last entry drops its comma.
    for (size_t i = 0; i < fields.size(); ++i)
        line("   " + fields[i].vectorName + ",-1" + (i + 1 < fields.size() ? "," : ""));
    line("};");
    line("");
    line(P3109_Format("static X_ULONG X_Offsets_%s_%s[] =", k, id));
    line("{");
    // offsetof is taken against the structure tag, so these members rely on the typedef walk in
    // bom_records.cpp having declared them under the same local names.
    for (size_t i = 0; i < fields.size(); ++i)
        line("   offsetof( struct " + n.structureTag + ", " + fields[i].localName + " )" +
             (i + 1 < fields.size() ? "," : ""));
    line("};");
    line("");
    // A define-form literal, as used for records and fields.
    const std::string name = literal("NAME", n.name, false);
    /* the form of the dispatch records' record descriptions, which the
       runtime reads through one type */
    line(P3109_Format("static const struct X_DRD X_DRD_%s_%s =", k, id));
    line("{");
    line(P3109_Format("   X_DRD_CURRENT, %s, sizeof(struct %s),", name.c_str(), n.structureTag.c_str()));
    // The count is the size of the filtered list, so it matches the three arrays above.
    line(P3109_Format("   %d, X_Fld_%s_%s, X_LMap_%s_%s, X_Offsets_%s_%s,", static_cast<int>(fields.size()), k, id, k,
                      id, k, id));
    line(P3109_Format("   &(%s), pX_NULL", variable.c_str()));
    line("};");
    line("");
}

/* Step 6: the record entry with its routine slots. */
void recordEntry(const BOM_DESCRIPTION_NODE* record, const BOM_RECORD_NAMES& n, const BOM_DESCRIPTION_NODE* identifier)
{
    const char* k = n.kindCode.c_str();
    const char* id = n.identifier.c_str();
    line(P3109_Format("static const X_BOM_RECORD %s =", recordTableName(record, n).c_str()));
    line("{");
    P3109_IndentIn();
    // The kind word from recordKind, the define-form name, the record's words 2, 3 and 4, then the
    // address of its X_DRD.
    line(P3109_Format("X_BOM_KIND_DEF_%s_RECORD, %s, %ld, %ld, %ld, &( X_DRD_%s_%s ),", recordKind(record),
                      literal("NAME", n.name, false).c_str(), number(record, 2), number(record, 3), number(record, 4),
                      k, id));
    const bool search = record->lKind == BOM_KIND_SEARCH_RECORD;
    const bool ownKeys = record->lKind == BOM_KIND_IDENTIFIER_RECORD;
    // An identifier variant is named only where the support walk in bom_records.cpp writes one. A
    // search record never gets one. An identifier record gets its own DDD routines. A proxy or
    // document record gets them only while an identifier is current, so run.identifier must follow
    // the same identifier as that walk.
    const bool keyed = !search && (ownKeys || identifier != nullptr);
    // A present slot names its routine, with a comma unless it is the last; an absent slot is
    // pX_NULL.
    auto slot = [&](const char* routine, bool present, bool last) {
        line(present ? BOMGEN_RecordRoutineName(routine, record) + (last ? "" : ",") : "pX_NULL,");
    };
    // The slot order is the member order of the entry: release; copy DDD, DII and IDI; move; an
    // empty slot; then compare and equality, each as DDD, DII and DDI.
    slot("Release", true, false);
    slot("Copy_DDD", true, false);
    // An identifier record holds its own keys, so its identifier slots name its DDD routines
    // again; ownRecordRoutines writes no other variants for it.
    slot(ownKeys ? "Copy_DDD" : "Copy_DII", keyed, false);
    slot(ownKeys ? "Copy_DDD" : "Copy_IDI", keyed, false);
    slot("Move_DDD", true, false);
    // No routine is ever named in this slot.
    line("pX_NULL,");
    slot("Compare_DDD", true, false);
    slot(ownKeys ? "Compare_DDD" : "Compare_DII", keyed, false);
    slot(ownKeys ? "Compare_DDD" : "Compare_DDI", keyed, false);
    slot("IsEqual_DDD", true, false);
    slot(ownKeys ? "IsEqual_DDD" : "IsEqual_DII", keyed, false);
    slot(ownKeys ? "IsEqual_DDD" : "IsEqual_DDI", keyed, true);
    P3109_IndentOut();
    line("};");
    line("");
}

void dataRecord(const BOM_DESCRIPTION_NODE* record, DescriptionRun& run)
{
    BOM_RECORD_NAMES n;
    BOMGEN_MakeRecordNames(record, n);
    // The table name is the key. A record reached a second time writes nothing and keeps the slots
    // chosen from the identifier that was current at its first visit.
    if (!run.definedRecords.insert(recordTableName(record, n)).second)
        return;
    const std::vector<BOM_FIELD_NAMES> fields = recordFields(record, n);
    recordDefinitions(record, n, fields);
    recordEntry(record, n, run.identifier);
}

void dispatchRecord(const BOM_DESCRIPTION_NODE* record, DescriptionRun& run)
{
    BOM_RECORD_NAMES n;
    BOMGEN_MakeRecordNames(record, n);
    const std::string table = recordTableName(record, n);
    // The same deduplication as dataRecord, keyed by the dispatch table name.
    if (!run.definedRecords.insert(table).second)
        return;
    line("static const X_BOM_DISPATCH_RECORD " + table + " =");
    line("{");
    line(P3109_Format("   X_BOM_KIND_DEF_DISPATCH_%s_RECORD,", recordKind(record)));
    line("   " + literal("NAME", n.name, true) + ",");
    // The record number and its vector name, then a null member.
    line(P3109_Format("   %ld, %s, pX_NULL,", static_cast<long>(n.lNumber), n.vectorName.c_str()));
    // Names come from BOMGEN_DispatchRoutineName, the same call assemblyRoutine in bom_records.cpp
    // uses for the routines it writes.
    line("   " + BOMGEN_DispatchRoutineName("Assemble", n) + ",");
    line("   " + BOMGEN_DispatchRoutineName("Disassemble", n));
    line("};");
    line("");
}

void documentDescriptions(const BOM_DESCRIPTION_NODE* node, DescriptionRun& run)
{
    // Null children from BOMGEN_pChild end here.
    if (!node)
        return;
    // Visits every child of one member list. BOMGEN_lCount gives 0 for a list without a child
    // array, so such a list is skipped.
    auto walk = [&](int word) {
        for (intptr_t i = 0; i < BOMGEN_lCount(node, word); ++i)
            documentDescriptions(BOMGEN_pChild(node, word, i), run);
    };
    // The first matching test decides how a node is written. A container writes nothing itself and
    // only walks its word 1 list.
    if (BOMGEN_fIsContainer(node)) {
        walk(1);
        return;
    }
    if (BOMGEN_fIsLink(node)) {
        if (claimTable(run, linkName(node), node))
            writeLink(node);
        return;
    }
    // Once the service entry is handled, a blank line follows and the node is done.
    if (BOMGEN_fWriteServiceTableEntry(node)) {
        line("");
        return;
    }
    if (BOMGEN_fIsDataRecord(node)) {
        dataRecord(node, run);
        return;
    }
    if (BOMGEN_fIsDispatchRecord(node)) {
        dispatchRecord(node, run);
        return;
    }
    // A remaining node of no table kind writes nothing, and its members are not walked.
    const TableKind* k = tableKindOf(node);
    if (!k)
        return;
    /* the identifier record of the record entries, as the walk of the
       record routines carries it */
    const BOM_DESCRIPTION_NODE* const enclosing = run.identifier;
    // A document or relation sets the current identifier to its own identifier record. A
    // specialization without one inherits the enclosing one, and a document or association without
    // one sets nullptr. Attributes and searches keep the enclosing value.
    if (BOMGEN_fIsDocument(node) || node->lKind == BOM_KIND_ASSOCIATION || node->lKind == BOM_KIND_SPECIALIZATION)
        run.identifier = BOMGEN_CurrentIdentifier(node, enclosing);
    // Members are walked first, in the order of the kind's lists, so their records and tables are
    // written before the node's own table.
    for (int word : k->lists)
        walk(word);
    // Restored so that the next sibling, such as a relation after a document, sees the enclosing
    // identifier again.
    run.identifier = enclosing;
    if (claimTable(run, tableName(*k, node), node))
        writeTable(*k, node);
}

/* ---- content tables ---- */

struct Feature {
    int32_t kind;
    // Carries its trailing comma, so contentPhase writes it as is.
    const char* constant;
};

// A feature child whose kind has no row here writes no line.
constexpr Feature kFeatures[] = {
    {3000, "X_BOM_KIND_DEF_FEATURE,"},
    {3001, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_HOME_ACCESSOR,"},
    {3002, "X_BOM_KIND_DEF_FEATURE_PROXY_ORIGIN_STORE_ACCESSOR,"},
    {3003, "X_BOM_KIND_DEF_FEATURE_PROXY_ORIGIN_STORE_ITERATOR,"},
    {3004, "X_BOM_KIND_DEF_FEATURE_PROXY_ORIGIN_STORE_FIND,"},
    {3005, "X_BOM_KIND_DEF_FEATURE_PROXY_CHILD_STORE_ACCESSOR,"},
    {3006, "X_BOM_KIND_DEF_FEATURE_PROXY_CHILD_STORE_ITERATOR,"},
    {3007, "X_BOM_KIND_DEF_FEATURE_PROXY_CHILD_STORE_FIND,"},
    {3020, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_STORE_CREATE,"},
    {3021, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_STORE_ACCESSOR,"},
    {3022, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_STORE_ITERATOR,"},
    {3023, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_STORE_ADD,"},
    {3024, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_STORE_DELETE_ALL,"},
    {3030, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_CHILD_STORE_ACCESSOR,"},
    {3031, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_CHILD_STORE_ITERATOR,"},
    {3032, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_CHILD_STORE_ADD,"},
    {3033, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_CHILD_STORE_DELETE_ALL,"},
    {3040, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_CREATE,"},
    {3041, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_DELETE,"},
    {3042, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_DESTROY,"},
    {3043, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_OPEN,"},
    {3044, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_SAVE,"},
    {3045, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_VERIFY,"},
    {3046, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_ORIGIN_MESSAGES,"},
    {3050, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_CHILD_DELETE,"},
    {3060, "X_BOM_KIND_DEF_FEATURE_RESULT_SET_ITERATOR,"},
    {3061, "X_BOM_KIND_DEF_FEATURE_RESULT_SET_FIND,"},
    {3090, "X_BOM_KIND_DEF_FEATURE_JOIN,"},
    {3091, "X_BOM_KIND_DEF_FEATURE_SEARCH_GENERIC,"},
    {4000, "X_BOM_KIND_DEF_FEATURE_PROXY_DATA_FIELD,"},
    {4001, "X_BOM_KIND_DEF_FEATURE_DOCUMENT_DATA_FIELD,"},
    {4002, "X_BOM_KIND_DEF_FEATURE_IDENTIFIER_DATA_FIELD,"},
};

void item(const std::string& name)
{
    // One entry of X_BomContentItems: the table's address cast to X_BOM_HEADER*, followed by a
    // comma.
    line("   ((X_BOM_HEADER*)( &( " + name + " ) )),");
}

/* The word of a node's feature list; 0 for kinds without one. */
int featureWord(const BOM_DESCRIPTION_NODE* node)
{
    // Document 14, relation 12, search 8, each also one of that kind's lists in tableKinds; 0
    // tells contentPhase the node has no features.
    if (BOMGEN_fIsDocument(node))
        return 14;
    if (node->lKind == BOM_KIND_ASSOCIATION || node->lKind == BOM_KIND_SPECIALIZATION)
        return 12;
    return node->lKind == BOM_KIND_GENERIC_SEARCH ? 8 : 0;
}

/* The member lists each kind's content walk visits, in order. */
std::vector<int> contentLists(const BOM_DESCRIPTION_NODE* node)
{
    // A document's list 14 comes last here, and a relation's feature list 12 is not listed. In
    // phase 3 the feature word is skipped anyway, because contentPhase writes features itself.
    if (BOMGEN_fIsDocument(node))
        return {10, 8, 12, 6, 4, 14};
    if (node->lKind == BOM_KIND_ASSOCIATION || node->lKind == BOM_KIND_SPECIALIZATION)
        return {8, 10, 6, 4};
    if (node->lKind == BOM_KIND_ATTRIBUTE_DATA_FIELD)
        return {6};
    if (node->lKind == BOM_KIND_ATTRIBUTE_JOIN)
        return {5};
    if (node->lKind == BOM_KIND_GENERIC_SEARCH)
        return {4, 6};
    return {};
}

// nullptr for any other kind means the node gets no comment line.
const char* commentLabel(const BOM_DESCRIPTION_NODE* node)
{
    if (BOMGEN_fIsDocument(node))
        return "Document";
    switch (node->lKind) {
    case BOM_KIND_ASSOCIATION: return "Association";
    case BOM_KIND_SPECIALIZATION: return "Specialization";
    case BOM_KIND_ATTRIBUTE_DATA_FIELD: return "Attribute Data Field";
    case BOM_KIND_ATTRIBUTE_JOIN: return "Attribute Join";
    case BOM_KIND_GENERIC_SEARCH: return "Generic Search";
    default: return nullptr;
    }
}

void commentLine(const BOM_DESCRIPTION_NODE* node)
{
    // The number shown is the one the table name carries; a node of no table kind shows 0.
    const TableKind* k = tableKindOf(node);
    const char* name = BOMGEN_pszText(node, 1);
    line(P3109_Format("   /* %s: %s %ld */", commentLabel(node), esc::CComment(name ? name : "").c_str(),
                      k ? number(node, k->numberedBy) : 0L));
}

void phaseOneItem(const BOM_DESCRIPTION_NODE* node, std::set<std::string>& listed)
{
    // The name is the one documentDescriptions defined the table under: linkName, recordTableName,
    // the service table name or tableName, tried in that order.
    std::string name;
    if (BOMGEN_fIsLink(node)) {
        name = linkName(node);
    } else if (BOMGEN_fIsDataRecord(node) || BOMGEN_fIsDispatchRecord(node)) {
        BOM_RECORD_NAMES n;
        BOMGEN_MakeRecordNames(node, n);
        name = recordTableName(node, n);
    } else if (const char* service = BOMGEN_pszServiceTableName(node)) {
        name = service;
    } else if (const TableKind* k = tableKindOf(node)) {
        name = tableName(*k, node);
    }
    /* a table listed twice would be one entry counted twice */
    if (!name.empty() && listed.insert(name).second)
        item(name);
}

void contentPhase(const BOM_DESCRIPTION_NODE* node, int phase, std::set<std::string>& listed)
{
    if (!node)
        return;
    // Containers write nothing in any phase and only pass the phase on to their word 1 children.
    if (BOMGEN_fIsContainer(node)) {
        for (intptr_t i = 0; i < BOMGEN_lCount(node, 1); ++i)
            contentPhase(BOMGEN_pChild(node, 1, i), phase, listed);
        return;
    }
    const bool commented = commentLabel(node) != nullptr;
    // In phase 1 the comment of a document or relation goes above its entry and that of an
    // attribute or join below it; a search gets none.
    const bool commentFirst =
        BOMGEN_fIsDocument(node) || node->lKind == BOM_KIND_ASSOCIATION || node->lKind == BOM_KIND_SPECIALIZATION;
    if (phase == 1) {
        if (commented && commentFirst)
            commentLine(node);
        phaseOneItem(node, listed);
        if (commented && !commentFirst && node->lKind != BOM_KIND_GENERIC_SEARCH)
            commentLine(node);
    } else if (phase == 3) {
        // A node with a non-empty feature list writes a comment line, then one constant per
        // feature child whose kind is in kFeatures. For example, a document with features 3001 and
        // 3090 writes its comment, then the document-home accessor and join constants.
        const int word = featureWord(node);
        if (word != 0 && BOMGEN_lCount(node, word) > 0) {
            commentLine(node);
            for (intptr_t i = 0; i < BOMGEN_lCount(node, word); ++i)
                for (const Feature& f : kFeatures)
                    if (const BOM_DESCRIPTION_NODE* n = BOMGEN_pChild(node, word, i); n && n->lKind == f.kind)
                        line(std::string("   ") + f.constant);
        }
    }
    // Phase 2 stops here for every node that is not a container, so it visits no members.
    if (phase == 2)
        return;
    for (int word : contentLists(node)) {
        // Features were written above, so phase 3 does not walk the feature list again.
        if (phase == 3 && word == featureWord(node))
            continue;
        for (intptr_t i = 0; i < BOMGEN_lCount(node, word); ++i)
            contentPhase(BOMGEN_pChild(node, word, i), phase, listed);
    }
}

const char* contentKindLine(const BOM_DESCRIPTION_NODE* root)
{
    // Roots of kinds 1010, 1020 and 1030 get their own constant; any other root gets the
    // model-home constant.
    switch (root->lKind) {
    case 1010: return "   X_BOM_KIND_DEF_CONTENT_DOCUMENT_HOME,";
    case 1020: return "   X_BOM_KIND_DEF_CONTENT_PROXY_SERVER,";
    case 1030: return "   X_BOM_KIND_DEF_CONTENT_DOCUMENT_SERVER,";
    default: return "   X_BOM_KIND_DEF_CONTENT_MODEL_HOME,";
    }
}

/* ---- first-time initialisation ---- */

void lovalWalk(const BOM_DESCRIPTION_NODE* node, std::set<std::string>& done)
{
    if (!node)
        return;
    auto walk = [&](std::initializer_list<int> words) {
        for (int word : words)
            for (intptr_t i = 0; i < BOMGEN_lCount(node, word); ++i)
                lovalWalk(BOMGEN_pChild(node, word, i), done);
    };
    // Containers, documents and relations are entered through the same lists as typedefWalk in
    // bom_records.cpp. Other nodes that are not data records are not entered.
    if (BOMGEN_fIsContainer(node)) {
        walk({1});
    } else if (BOMGEN_fIsDocument(node)) {
        walk({10, 12, 6, 4});
    } else if (node->lKind == BOM_KIND_ASSOCIATION || node->lKind == BOM_KIND_SPECIALIZATION) {
        walk({10, 6, 4});
    } else if (BOMGEN_fIsDataRecord(node)) {
        BOM_RECORD_NAMES n;
        BOMGEN_MakeRecordNames(node, n);
        // The same variable recordDefinitions declared; done keeps a record that is named twice
        // from being initialised twice.
        const std::string variable = "rec_" + n.kindCode + "_" + n.identifier;
        if (!done.insert(variable).second)
            return;
        line("");
        // LOVAL fills the whole structure before each field's data version is written over its
        // member.
        line(P3109_Format("memset( &( %s ), LOVAL, sizeof( struct %s ) );", variable.c_str(), n.structureTag.c_str()));
        // The current stream and indent are used so the field lines align with the memset inside
        // the braces BOMGEN_WriteDescriptions opened.
        const GEN_OUTPUT_STATE& o = P3109_State().out;
        for (const BOM_FIELD_NAMES& f : recordFields(node, n))
            P3109_WriteFieldDataVersion(o.current, static_cast<int16_t>(o.usIndent), f.definition,
                                        "(&(" + variable + "." + f.localName + "))");
    }
}

}  // namespace

void BOMGEN_WriteContentDescription(const BOM_DESCRIPTION_NODE* node, int iPhase)
{
    // A fresh set per call, so a table is listed at most once within a phase; each phase starts
    // empty.
    std::set<std::string> listed;
    contentPhase(node, iPhase, listed);
}

void BOMGEN_WriteLovalInitialisation(const BOM_DESCRIPTION_NODE* node)
{
    // Likewise, each record is initialised at most once within one call.
    std::set<std::string> done;
    lovalWalk(node, done);
}

void BOMGEN_WriteDescriptions(const BOM_DESCRIPTION_NODE* root)
{
    // Only a container root produces any output.
    if (!BOMGEN_fIsContainer(root))
        return;
    // The record and model tables come first, because the arrays below take their addresses and C
    // needs the tables declared before that use.
    BOMGEN_WriteDocumentDescriptions(root);

    line("static const X_BOM_HEADER * X_BomContentItems[] =");
    line("{");
    // The phase 1 tables are listed and a null ends the first part; phase 2 follows, and a second
    // null closes the array.
    BOMGEN_WriteContentDescription(root, 1);
    line("   pX_NULL,");
    BOMGEN_WriteContentDescription(root, 2);
    line("   pX_NULL");
    line("};");
    line("");
    line("static const X_BOM_KIND X_BomContentFeatures[] =");
    line("{");
    BOMGEN_WriteContentDescription(root, 3);
    line("   X_BOM_KIND_NULL");
    line("};");
    line("");
    line("static const X_BOM_CONTENT X_BomContent =");
    line("{");
    line(contentKindLine(root));
    // The count includes both null entries: three listed tables give five elements, so the count
    // is 5.
    line("   ( sizeof( X_BomContentItems ) / sizeof(PX_BOM_HEADER) ),");
    line("   ((X_BOM_HEADER**) X_BomContentItems),");
    // X_BOM_KIND_NULL is counted too, so two features give 3.
    line("   ( sizeof( X_BomContentFeatures ) / sizeof(X_BOM_KIND) ),");
    line("   ((X_BOM_KIND*) X_BomContentFeatures)");
    line("};");
    line("");

    // The generated block keeps a static flag, so the LOVAL fill runs on the first pass only; the
    // flag is cleared before the fill.
    line("/* First time initialization of Data Record assembly areas */");
    line("{");
    P3109_IndentIn();
    line("static X_BOOL");
    line("  bFirstTime = TRUE;");
    line("");
    line("if ( bFirstTime )");
    line("{");
    P3109_IndentIn();
    line("bFirstTime = FALSE;");
    BOMGEN_WriteLovalInitialisation(root);
    P3109_IndentOut();
    line("}");
    P3109_IndentOut();
    line("}");
    line("");
    // The content table reaches the generated code through pvDescription.
    line("pvDescription = ((X_VOID*)( &( X_BomContent ) ));");
}

void BOMGEN_WriteDocumentDescriptions(const BOM_DESCRIPTION_NODE* node)
{
    // The run's state lives only for this call, so each record and table is defined once within
    // one walk only.
    DescriptionRun run;
    documentDescriptions(node, run);
}
