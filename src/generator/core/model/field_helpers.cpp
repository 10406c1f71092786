/*
** field_helpers.cpp: messages, list limits, names and fragments of field
** code.
*/
#include "generator/core/model/field_helpers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <new>

#include "generator/core/model/bom_names.h"
#include "generator/core/model/definitions.h"
#include "generator/core/model/name_services.h"
#include "generator/core/model/object_data.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "platform/dqoo/dqoo.h"
#include "platform/dqos/dqos.h"
#include "runcontrol/message_table.h"

using dqov::Msg;

namespace {

// Cap on the stored referenced-name keys; once it is reached, P3109_AddReferencedName stops adding
// and warns a single time.
constexpr size_t kReferencedNameLimit = 2000;
// A maximum entry count equal to this value, the largest int32, marks an unbounded list, so no
// byte size is checked for it.
constexpr int32_t kUnboundedEntries = 2147483647;
// A byte total above 2^31 makes the list check fatal, and one above 2^30 only warns. Example:
// 1,000,000 entries of 2,000 bytes is 2,000,000,000 bytes, which is past the warning limit but
// under the fatal one.
constexpr uint64_t kFatalListBytes = 2147483648ULL;
constexpr uint64_t kWarningListBytes = 1073741824ULL;
// Extra capacity reserved whenever the text reference table is full, so the vector grows in steps
// of at least 50 entries rather than one at a time.
constexpr size_t kTextReferenceGrowth = 50;
constexpr uint32_t kOutOfStorageMessage = 510;

// State shared by the helpers below and reached only through hs(); P3109_ResetFieldHelpers
// replaces all of it at once.
struct HelperState {
    std::vector<std::string> referencedNames;
    // Set when the name limit is hit, so the limit warning is issued only once until the next
    // reset.
    bool referencedNamesFull = false;
    // Set by the list-size check in both its warning and fatal cases, and by
    // P3109_MarkListOverflow; only a reset clears it.
    bool listOverflow = false;
    std::vector<GEN_TEXT_REFERENCE> textReferences;
};

HelperState& hs()
{
    // Function-local static, built on first use and shared by every call in the process.
    static HelperState s;
    return s;
}

/* Changes of the referenced names (P3109_ulReferencedNamesStamp). */
uint64_t& referencedNamesChanges()
{
    // Kept outside HelperState, so a reset, which replaces that state, still advances this count
    // instead of restarting it at zero.
    static uint64_t changes = 0;
    return changes;
}

/* The format with each conversion replaced by the next value; "%%" is a
** percent sign; conversions beyond the values are left empty. */
std::string substitute(const char* format, std::initializer_list<std::string_view> values)
{
    std::string out;
    auto value = values.begin();
    // Walks the format once. Each conversion's flags, width, precision and length letters are
    // skipped, and its conversion letter is consumed without being examined, so every conversion
    // takes the next string as it is. Example: "%5d of %s" with {"3","x"} gives "3 of x".
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        ++p;
        while (*p && std::strchr("-+ #0123456789.lhz", *p))
            ++p;
        // A format that ends inside a conversion stops the output there.
        if (!*p)
            break;
        if (value != values.end())
            out += *value++;
    }
    return out;
}

/* The 10-character upper-cased key of a name, the national character dropped. */
std::string referencedKey(std::string_view name, size_t ulLength)
{
    // The name is cut to ulLength before the national character is dropped and the text
    // upper-cased, so names that differ only in letter case or in that character give the same
    // key.
    const std::string text = P3109_DropNationalChar(name.substr(0, std::min(ulLength, name.size())));
    return P3109_Padded(P3109_CopyUpper(text, text.size()), 10);
}

// Chooses between the C# and C spellings of each run-time call written below.
bool csharp()
{
    return P3109_State().cTarget == GEN_TARGET_CSHARP;
}

// Puts the text in place of the first "%s" of the format, with no other formatting.
std::string call(const char* format, std::string_view a)
{
    std::string line(format);
    line.replace(line.find("%s"), 2, a);
    return line;
}

}  // namespace

// With a message text for the number, its conversions take the values in order. Without one, the
// text is "Services message " and the number, followed by each value after a space. Returns what
// P3109_sIssueMessage returns.
int16_t P3109_sIssueNumberedMessage(char cSeverity, uint32_t ulNumber, std::initializer_list<std::string_view> values)
{
    std::string text;
    if (const char* format = SMSG_pszGetMessage(ulNumber, 0)) {
        text = substitute(format, values);
    } else {
        text = "Services message " + std::to_string(ulNumber);
        for (std::string_view v : values)
            text += " " + std::string(v);
    }
    return P3109_sIssueMessage(Msg::ServicesText, cSeverity, text);
}

// Checks entry length times maximum count for second-version lists only. Returns 1 when generation
// must stop, on a zero entry length or a total above 2^31; otherwise returns 0, after warning when
// the total is above 2^30.
int16_t P3109_sCheckListEntrySize(bool fSecondVersion, uint32_t ulEntryLength, int32_t lMaxEntries)
{
    if (!fSecondVersion)
        return 0;
    if (ulEntryLength == 0) {
        P3109_sIssueNumberedMessage('F', 79, {"Internal error. List entry length is 0"});
        return 1;
    }
    if (lMaxEntries == kUnboundedEntries)
        return 0;
    // A negative maximum counts as zero entries. The 64-bit product of an int32 count and a 32-bit
    // length cannot overflow.
    const uint64_t bytes = static_cast<uint64_t>(lMaxEntries > 0 ? lMaxEntries : 0) * ulEntryLength;
    if (bytes > kFatalListBytes) {
        hs().listOverflow = true;
        P3109_sIssueNumberedMessage('F', 869, {std::to_string(ulEntryLength), std::to_string(lMaxEntries)});
        P3109_sIssueNumberedMessage('F', 875);
        return 1;
    }
    if (bytes > kWarningListBytes) {
        hs().listOverflow = true;
        P3109_sIssueNumberedMessage('W', 873, {std::to_string(bytes), std::to_string(ulEntryLength)});
        P3109_sIssueNumberedMessage('W', 874);
    }
    return 0;
}

bool P3109_fListOverflow()
{
    return hs().listOverflow;
}

void P3109_MarkListOverflow()
{
    hs().listOverflow = true;
}

// Builds a goto statement to the X_Label_ identifier made from the label's first ulLength
// characters.
std::string P3109_MakeGotoLabel(std::string_view label, size_t ulLength)
{
    return "goto X_Label_" + P3109_MakeCIdentifier(label, ulLength) + ";";
}

// The name is cut to ulLength and its national character dropped before the identifier is made,
// whereas the goto label passes the length on to P3109_MakeCIdentifier.
std::string P3109_MakeGroupName(std::string_view name, size_t ulLength)
{
    const std::string text = P3109_DropNationalChar(name.substr(0, std::min(ulLength, name.size())));
    return "X_Group_" + P3109_MakeCIdentifier(text, text.size());
}

// Keeps keys in the order they were first added, without duplicates. A duplicate changes nothing,
// and the change count advances only when a key is actually stored.
void P3109_AddReferencedName(std::string_view name, size_t ulLength)
{
    HelperState& s = hs();
    const std::string key = referencedKey(name, ulLength);
    if (std::find(s.referencedNames.begin(), s.referencedNames.end(), key) != s.referencedNames.end())
        return;
    if (s.referencedNames.size() < kReferencedNameLimit) {
        s.referencedNames.push_back(key);
        ++referencedNamesChanges();
        return;
    }
    /* A name left out would be computed in machine arithmetic: say so once. */
    if (!s.referencedNamesFull)
        P3109_IssueTextMessage('W', "More than 2000 fields keep exact decimal arithmetic; " + P3109_TrimRight(key) +
                                        " and later ones are not kept.");
    // Stays set until a reset, which is why the warning above appears at most once per reset.
    s.referencedNamesFull = true;
}

// Grows whenever the key list changes, either by an added key or by a reset; comparing two
// readings shows whether anything changed between them.
uint64_t P3109_ulReferencedNamesStamp()
{
    return referencedNamesChanges();
}

// True only when the name's key is held. The empty-list check avoids building a key in the common
// case.
bool P3109_MakeUpperName(std::string_view name, size_t ulLength)
{
    const std::vector<std::string>& names = hs().referencedNames;
    /* most functions keep no name: no key is made for none */
    return !names.empty() && std::find(names.begin(), names.end(), referencedKey(name, ulLength)) != names.end();
}

// Enumeration callback that adds one to the int32 pvUser points at for each evaluation; a null
// pvUser counts nothing. It always returns 0.
long P3109_CountStatementEvaluation(const DQOO_STATEMENT_EVALUATION*, void* pvUser, void*)
{
    if (pvUser)
        ++*static_cast<int32_t*>(pvUser);
    return 0;
}

// The statement number is the checker's current line. With no check state, or a line of 0 or less,
// returns false without enumerating; otherwise returns true when at least one evaluation is
// enumerated.
bool P3109_CountStatementEvaluations()
{
    const FFC_CHECK_STATE* st = P3109_CheckState();
    const int32_t statement = st ? st->lLine : 0;
    if (statement <= 0)
        return false;
    int32_t count = 0;
    DQOO_FCC_LL2_ETT_EnumerateStatementEvaluations(statement, P3109_CountStatementEvaluation, &count, nullptr);
    return count > 0;
}

namespace {

// Matching key for component fields: trailing blanks trimmed, national character dropped and
// upper-cased, with no fixed length, unlike referencedKey.
std::string componentKey(std::string_view name)
{
    const std::string field = P3109_DropNationalChar(P3109_TrimRight(name));
    return P3109_CopyUpper(field, field.size());
}

/* The member of the record that names the field, defined as a field of the
** component; false when the record holds none. */
bool findMember(const BOM_DESCRIPTION_NODE* record, const std::string& field, BOM_FIELD_NAMES& names)
{
    BOM_RECORD_NAMES r;
    BOMGEN_MakeRecordNames(record, r);
    // Members are compared in order, and only record-field members with text are considered. The
    // first matching member decides the result, so an undefined match returns false without
    // looking further. A null member array yields nothing.
    for (intptr_t i = 0; i < r.lFieldCount && r.ppFields; ++i) {
        const BOM_DESCRIPTION_NODE* member = r.ppFields[i];
        const char* text = member && member->lKind == BOM_KIND_RECORD_FIELD ? BOM_Text(member, 1) : nullptr;
        if (!text || componentKey(text) != field)
            continue;
        BOMGEN_MakeFieldVectorName(record, member, names);
        return names.fDefined;
    }
    return false;
}

/* The component's description: the one the generation holds, else the
** object layer's. */
const BOM_DESCRIPTION_NODE* componentDescription()
{
    const BOM_DESCRIPTION_NODE* held = P3109_State().pDescription;
    return held ? held : P3109_pRetrieveDescription();
}

/* The first record below the node (dispatch records only when asked) that
** holds the field; null when none does. */
const BOM_DESCRIPTION_NODE* findRecord(const BOM_DESCRIPTION_NODE* node, const std::string& field, bool fDispatchOnly,
                                       BOM_FIELD_NAMES& names)
{
    // Depth-first search. A record node answers only from its own members and is not searched
    // below; any other node tries its children list by list and returns the first record found.
    if (!node)
        return nullptr;
    if (BOMGEN_fIsRecordNode(node))
        return (!fDispatchOnly || BOMGEN_fIsDispatchRecord(node)) && findMember(node, field, names) ? node : nullptr;
    for (int word : BOM_RecordListWords(node->lKind))
        for (intptr_t i = 0; i < BOM_Number(node, word); ++i)
            if (const BOM_DESCRIPTION_NODE* found =
                    findRecord(BOM_Child(node, word, i), field, fDispatchOnly, names))
                return found;
    return nullptr;
}

}  // namespace

// The outputs are set to the placeholders "pX_Fld" and "V_UNKNOWN" before the search, so on -1 the
// caller still receives these names. Every record is searched, dispatch or not.
int16_t P3109_sGetComponentFieldRef(std::string_view field, std::string& vectorTable, std::string& fieldName)
{
    vectorTable = "pX_Fld";
    fieldName = "V_UNKNOWN";
    BOM_FIELD_NAMES names;
    if (!findRecord(componentDescription(), componentKey(field), false, names))
        return -1;
    fieldName = names.vectorName;
    return 0;
}

int16_t P3109_sGetComponentFieldRefExt(std::string_view field, std::string_view record, std::string& vectorTable,
                                       std::string& fieldName, std::string& recordName)
{
    vectorTable = "pX_Fld";
    fieldName = "V_UNKNOWN";
    recordName.clear();
    const BOM_DESCRIPTION_NODE* root = componentDescription();
    // Only a root whose kind lies in the range from content root to last container is searched;
    // any other root gives -1.
    if (!root || root->lKind < BOM_KIND_CONTENT_ROOT || root->lKind > BOM_KIND_CONTAINER_LAST)
        return -1;
    /* the dispatch records are members of the description's root */
    const std::string key = componentKey(field), wanted = componentKey(record);
    // Only the root's direct children in list 1 are examined, not nested records as in findRecord.
    for (intptr_t i = 0; i < BOM_Number(root, 1); ++i) {
        const BOM_DESCRIPTION_NODE* node = BOM_Child(root, 1, i);
        if (!BOMGEN_fIsDispatchRecord(node))
            continue;
        BOM_RECORD_NAMES r;
        BOMGEN_MakeRecordNames(node, r);
        BOM_FIELD_NAMES names;
        // An empty record name matches any dispatch record. The first dispatch record that holds
        // the field wins, and its record-vector name is returned.
        if ((!wanted.empty() && componentKey(r.name) != wanted) || !findMember(node, key, names))
            continue;
        fieldName = names.recordVectorName;
        recordName = r.vectorName;
        return 0;
    }
    return -1;
}

// Bytes below 32 become blanks. The unsigned cast keeps bytes of 128 and above unchanged, where a
// signed char would be negative.
void P3109_BlankControlChars(std::string& text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
}

// Copies at most ulCapacity-1 characters and always ends the copy with a terminator. Example:
// capacity 5 and "ABCDEFG" give "ABCD". Null pointers or a zero capacity leave the destination
// untouched.
void P3109_CopyBounded(char* pDestination, size_t ulCapacity, const char* pszSource)
{
    if (!pDestination || !pszSource || ulCapacity == 0)
        return;
    const size_t n = strnlen(pszSource, ulCapacity - 1);
    std::memcpy(pDestination, pszSource, n);
    pDestination[n] = '\0';
}

// Points at the per-job flag bytes, SYSFLAG_COPY (64) of them; no terminator follows them in the
// array.
const char* P3109_pFunctionOptions()
{
    return P3109_Definitions().sysflags.data();
}

/* C#: the writers of field values work on the field's element of the
** vector (or the element its index selects), which knows its storage; the
** run time is reached through X_RUN_DLL. */
void P3109_WriteGetIndex(std::string_view target, const GEN_FIELD_INFO& field)
{
    // Three shapes: an indexed field goes through the run-time X_GET_INDEX call; otherwise C#
    // takes the vector element itself and C takes the element's pField member.
    std::string t(target);
    const bool cs = csharp();
    if (field.fIndexed)
        P3109_Line(t +
                   (cs ? " = X_RUN_DLL.X_GET_INDEX(pX_Ids,pX_Pro,pX_Fun,pX_Fld,"
                       : " = X_GET_INDEX(pX_Ids,pX_Pro,pX_Fun,pX_Fld,") +
                   field.vectorName + ");");
    else if (cs)
        P3109_Line(t + " = pX_Fld[" + field.vectorName + "];");
    else
        P3109_Line(t + " = pX_Fld[" + field.vectorName + "].pField;");
}

void P3109_WriteSetIndex(const GEN_FIELD_INFO& field)
{
    P3109_Line(call(csharp() ? "X_RUN_DLL.X_SET_INDEX(pX_Ids,pX_Pro,pX_Fun,pX_Fld,%s);"
                             : "X_SET_INDEX(pX_Ids,pX_Pro,pX_Fun,pX_Fld,%s);",
                    field.vectorName));
}

void P3109_WriteRefreshFieldValue(const GEN_FIELD_INFO& field)
{
    // C# passes the vector element, while C passes a pointer to it computed by pointer arithmetic.
    P3109_Line(call(csharp() ? "X_RUN_DLL.X_Refresh_Field_Value(pX_Ids,pX_Pro,pX_Fun,pX_Fld[%s]);"
                             : "X_Refresh_Field_Value(pX_Ids,pX_Pro,pX_Fun,(pX_Fld + %s));",
                    field.vectorName));
}

void P3109_WriteRefreshComponentValue(const GEN_FIELD_INFO& field)
{
    P3109_Line(call(csharp() ? "X_RUN_DLL.X_Refresh_Component_Value(pX_Ids,pX_Pro,pX_Fun,pX_Fld[%s]);"
                             : "X_Refresh_Component_Value(pX_Ids,pX_Pro,pX_Fun,(pX_Fld + %s));",
                    field.vectorName));
}

void P3109_WriteIndexVOV(const GEN_FIELD_INFO& field, std::string_view value)
{
    /* an array element's entry holds the vector entry of its index field
       there, which the run time reads whenever the element is reached */
    if (field.cArrayElement == 'Y' || field.fIndexed)
        return;
    P3109_Line("pX_Fld[" + field.vectorName + "].sIndexVOV = " + std::string(value) + ";");
}

void P3109_WriteRememberedValue(const GEN_FIELD_INFO& field, std::string_view value)
{
    // In C# the value is qualified with X_DEFS; in C it is written as given.
    if (csharp())
        P3109_Line("X_RUN_DLL.X_Set_Remembered_Value(pX_Ids,pX_Pro,pX_Fun,pX_Fld," + field.vectorName + ",X_DEFS." +
                   std::string(value) + ");");
    else
        P3109_Line("X_Set_Remembered_Value(pX_Ids,pX_Pro,pX_Fun,pX_Fld," + field.vectorName + "," + std::string(value) +
                   ");");
}

// The ordinal is written as decimal text. The language number comes from FunctionGlobalStatic3 in
// C# and from the INSTANCE_S3 macro in C.
void P3109_WriteGetMultilingualText(std::string_view target, int32_t lOrdinal)
{
    if (P3109_State().cTarget == GEN_TARGET_CSHARP)
        P3109_Line(std::string(target) + " = X_Get_MTxt(" + std::to_string(lOrdinal) +
                   ",FunctionGlobalStatic3.sLangNo);");
    else
        P3109_Line(std::string(target) + " = X_Get_MTxt(" + std::to_string(lOrdinal) + ",INSTANCE_S3(sLangNo));");
}

void P3109_WriteGetMultilingualField(std::string_view target, int32_t lOrdinal, char cKind, bool fStatic)
{
    char number[16];
    // An int32 needs at most 11 characters, so it always fits the 16-byte buffer, and ptr marks
    // the end of the digits. Example: C, static, target "Name", ordinal 12, kind 'L' gives
    // "INSTANCE(pName) = X_Get_MFld( 12,INSTANCE_S3(sLangNo), 'L' );".
    const std::string_view n(number,
                             static_cast<size_t>(std::to_chars(number, number + sizeof number, lOrdinal).ptr - number));
    /* the line is put together in a buffer kept between calls (a panel
       writes one for each text of each of its fields) */
    static std::string line;
    /* the pieces appended with their lengths */
    const auto put = [](std::string_view text) { line.append(text.data(), text.size()); };
    // Cleared on each call because the static buffer still holds the previous line.
    line.clear();
    if (P3109_State().cTarget == GEN_TARGET_CSHARP) {
        if (fStatic)
            put("pGlobal1.p");
        put(target);
        put(" = X_Get_MFld(");
        put(n);
        put(",FunctionGlobalStatic3.sLangNo,'");
        line.push_back(cKind);
        put("');");
    } else {
        if (fStatic)
            put("INSTANCE(p");
        put(target);
        if (fStatic)
            put(")");
        put(" = X_Get_MFld( ");
        put(n);
        put(fStatic ? ",INSTANCE_S3(sLangNo), '" : ", INSTANCE_S3(sLangNo), '");
        line.push_back(cKind);
        put("' );");
    }
    P3109_Line(line);
}

// Makes room for one more entry. Returns true without allocating while capacity exceeds size;
// otherwise reserves at least 50 beyond both, so size and capacity 100 reserve 151. Returns false
// only when the allocation throws bad_alloc.
bool P3109_fGrowTextReferences()
{
    std::vector<GEN_TEXT_REFERENCE>& t = hs().textReferences;
    if (t.size() < t.capacity())
        return true;
    try {
        t.reserve(std::max(t.capacity() + kTextReferenceGrowth, t.size() + 1 + kTextReferenceGrowth));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

namespace {

// Kind 1 takes its ordinal from the field text index of the padded name, and kind 2 from the
// multilingual variable index of the name as given; any other kind gets ordinal 0.
GEN_TEXT_REFERENCE makeReference(std::string_view name, int32_t lKind, int32_t lValue)
{
    GEN_TEXT_REFERENCE r;
    r.name = P3109_Padded(name, 10);
    r.lKind = lKind;
    r.lValue = lValue;
    /* a field text a web page shows is one the field's row of the text
       table holds: label, column heading 1 to 3 or description */
    if (lKind == 1 && lValue >= 0 && lValue <= 4)
        P3109_RegisterFieldTextUse(name, "L123D"[lValue]);
    if (lKind == 1)
        r.lOrdinal = P3109_sFieldTextIndex(r.name);
    else if (lKind == 2)
        r.lOrdinal = P3109_sMultilingualVariableIndex(name);
    else
        r.lOrdinal = 0;
    return r;
}

}  // namespace

/* An entry that finds no room is reported and not counted: a count beyond
** the stored entries would send the text tag writer past the table. */
void P3109_AppendTextReference(std::string_view name, int32_t lKind, int32_t lValue)
{
    if (!P3109_fGrowTextReferences()) {
        P3109_sIssueNumberedMessage('F', kOutOfStorageMessage);
        return;
    }
    hs().textReferences.push_back(makeReference(name, lKind, lValue));
}

// The position is clamped to the table's end, so a position that is too large appends.
void P3109_InsertTextReference(size_t ulPosition, std::string_view name, int32_t lKind, int32_t lValue)
{
    if (!P3109_fGrowTextReferences()) {
        P3109_sIssueNumberedMessage('F', kOutOfStorageMessage);
        return;
    }
    std::vector<GEN_TEXT_REFERENCE>& t = hs().textReferences;
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(std::min(ulPosition, t.size())),
             makeReference(name, lKind, lValue));
}

const std::vector<GEN_TEXT_REFERENCE>& P3109_TextReferences()
{
    return hs().textReferences;
}

// Drops the referenced names, both flags and the text references, then advances the change count
// so that readers see the reset.
void P3109_ResetFieldHelpers()
{
    hs() = HelperState{};
    ++referencedNamesChanges();
}
