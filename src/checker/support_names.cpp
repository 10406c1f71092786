// Support services of the checker's run module shared with the generator:
// generated names for "*AUTOGENERATEF35KV2" values, the value cache of
// component runs, the object layer's item queries, the insertion of a
// parameter into a stored command and the web application build entries.
#include "checker/support_names.h"
#include "checker/checker.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/run_driver.h"
#include "dqov/runcontrol/x_tree.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz_edge.h"

namespace {

// A field name in the name trees: its width, the key made of it (with a
// terminator) and the data kept for it: the name or its generated value,
// the 4-byte owner number and two flag bytes.
constexpr size_t kNameWidth = 50;
// The name data holds 50 name bytes, the owner number at offset 50 and the two flag bytes at 54,
// 56 bytes in all: the size the pchData56 buffer of P31O2_fFindGeneratedName must have.
constexpr size_t kNameKeyLength = kNameWidth + 1;
constexpr size_t kNumberOffset = kNameWidth;
constexpr size_t kFlagsOffset = kNumberOffset + 4;
constexpr size_t kNameDataLength = kFlagsOffset + 2;

// Node pages of the value cache.
constexpr uint32_t kValueCachePage = 8200;

// The marker is compared in any letter case against the start of a value, and kAutoGenerateLength
// leaves out the array's terminator.
constexpr char kAutoGenerate[] = "*AUTOGENERATEF35KV2";
constexpr size_t kAutoGenerateLength = sizeof kAutoGenerate - 1;

// True only when the value's first kAutoGenerateLength bytes spell the marker in any case, so
// "*autogeneratef35kv2" followed by blanks matches, and so would a value with other text after the
// marker; a shorter value never matches.
bool IsAutoGenerate(const char* value, uint32_t length)
{
    if (length < kAutoGenerateLength)
        return false;
    for (size_t i = 0; i < kAutoGenerateLength; ++i)
        if (std::toupper(static_cast<unsigned char>(value[i])) != kAutoGenerate[i])
            return false;
    return true;
}

// The field name as a tree key: leading blanks and national characters
// skipped, trailing blanks and control characters dropped, kNameKeyLength bytes
// (the name and a terminator).
void NameKey(const FFC_CONTEXT* ctx, const char* name, char key[kNameKeyLength])
{
    // Zeroing first supplies the terminator and zero-fills the tail, so the same name always gives
    // byte-equal keys whatever its length.
    std::memset(key, 0, kNameKeyLength);
    size_t n = std::strlen(name);
    size_t i = 0;
    // The three national characters come from the context. Example: "  ABC  " with blank national
    // characters gives the key "ABC" and 48 zero bytes.
    while (i < n &&
           (name[i] == ' ' || name[i] == ctx->cNatChar1 || name[i] == ctx->cNatChar2 || name[i] == ctx->cNatChar3))
        ++i;
    // The n > i test stops an all-blank name at i, leaving a key of zeros only.
    while (n > i && (name[n - 1] == ' ' || name[n - 1] == '\0' || name[n - 1] == '\f' || name[n - 1] == '\n' ||
                     name[n - 1] == '\r'))
        --n;
    // A name longer than 50 bytes is cut to its first 50.
    std::memcpy(key, name + i, std::min<size_t>(n - i, kNameWidth));
}

// Returns at once when both trees exist, otherwise builds both. The name tree maps a name key and
// owner to the 56-byte data. The owner tree maps a number and a blank-padded name to the stored
// value. If the second tree cannot be made, the first is destroyed, so the context never receives
// a half-built pair.
bool CreateTrees(FFC_CONTEXT* ctx)
{
    if (ctx->pNameTree && ctx->pOwnerTree)
        return true;
    RBTREE *names = nullptr, *owners = nullptr;
    if (RBTree_CreateTree(&names, 22400) != 0)
        return false;
    RBTree_DefineKey(names, RBT_TYPE_STRING_NC, kNameKeyLength);
    RBTree_DefineKey(names, RBT_TYPE_INT32, 4);
    RBTree_DefineData(names, RBT_TYPE_BYTES, kNameDataLength);
    if (RBTree_CreateTree(&owners, 10000) != 0) {
        RBTree_DestroyTree(names);
        return false;
    }
    RBTree_DefineKey(owners, RBT_TYPE_INT32, 4);
    RBTree_DefineKey(owners, RBT_TYPE_BYTES, kNameWidth);
    RBTree_DefineData(owners, RBT_TYPE_STRING, kNameKeyLength);
    ctx->pNameTree = names;
    ctx->pOwnerTree = owners;
    return true;
}

// A reference tree of the run, made on first use with its key and data
// parts (type code and length each); false without storage.
struct TreePart {
    uint16_t type;
    uint32_t length;
};
// An existing tree is left as it is, so callers may call this on every use. Key parts are defined
// in list order, then data parts, and ulPage goes to RBTree_CreateTree.
bool MakeTree(RBTREE*& tree, std::initializer_list<TreePart> keys, std::initializer_list<TreePart> data,
              uint32_t ulPage = 4000)
{
    if (tree)
        return true;
    if (RBTree_CreateTree(&tree, ulPage) != 0)
        return false;
    for (const TreePart& k : keys)
        RBTree_DefineKey(tree, k.type, k.length);
    for (const TreePart& d : data)
        RBTree_DefineData(tree, d.type, d.length);
    return true;
}

}  // namespace

extern "C" {

// The object layer's callback: each attribute of the entry (a word of its
// attribute text, at most 10 characters, blank-padded) goes into the next
// slot while slots remain.
long P31O2_sCollectAttributeCallback(void* pvControl, const char*, const char* pszAttributes)
{
    auto* a = static_cast<P31O2_ATTRIBUTE_SLOTS*>(pvControl);
    const std::string_view text = pszAttributes ? pszAttributes : "";
    size_t i = 0;
    // A null control ends the loop before any slot is filled. The callback returns 0 in every
    // case.
    while (a && i < text.size() && a->ulFilled < a->ulCapacity) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        // For the last word find gives npos and min turns it into text.size(). Example: "KEY  NUM"
        // fills two slots, "KEY" and "NUM", each blank-padded to 10, and a word longer than 10 is
        // cut.
        const size_t end = std::min(text.find(' ', i), text.size());
        if (end > i)
            checker::Pad(a->pachSlots[a->ulFilled++], 10, text.substr(i, std::min<size_t>(end - i, 10)));
        i = end;
    }
    return 0;
}

// Returns 0 when the field is found or recorded, and -9 on null arguments or when a tree cannot be
// made or written.
int16_t P31O2_sMakeGeneratedName(FFC_CONTEXT* pContext, const char* pszField, int32_t lOwner, int32_t lNumber,
                                 char* pchValue, uint32_t ulValueLength)
{
    if (!pContext || !pszField || !pchValue || !CreateTrees(pContext))
        return -9;
    char key[kNameKeyLength];
    NameKey(pContext, pszField, key);
    const void* nameKey[] = {key, &lOwner};
    char data[kNameDataLength];
    void* out[] = {data};
    bool autoValue = IsAutoGenerate(pchValue, ulValueLength);
    // A field already known under this owner changes no tree: a marker value is replaced by the
    // stored name, padded to at most 50 bytes, and any other value is left untouched.
    if (RBTree_GetEntry(pContext->pNameTree, nameKey, out)) {
        if (autoValue)
            checker::Pad(pchValue, std::min<uint32_t>(ulValueLength, kNameWidth), std::string_view(data, kNameWidth));
        return 0;
    }
    std::memset(data, ' ', kNameWidth);
    if (autoValue) {
        char generated[64];
        // The counter runs across the whole run and is reset only by P31O2_FreeGeneratedNames. It
        // is raised before use, so the first generated name carries 1.
        int32_t counter = static_cast<int32_t>(++pContext->ulGeneratedNameCounter);
        // Example: counter 12 gives the fixed prefix followed by "0000012".
        std::snprintf(generated, sizeof generated, "%s%7.7ld", "P\xFF", static_cast<long>(counter));
        checker::Pad(pchValue, std::min<uint32_t>(ulValueLength, kNameWidth), generated);
        // Bytes past the 50-byte name are blanked so that no remnant of the marker stays in the
        // value.
        if (ulValueLength > kNameWidth)
            std::memset(pchValue + kNameWidth, ' ', ulValueLength - kNameWidth);
    }
    // What is stored is whatever pchValue now holds: the generated name or the caller's own value.
    // For a value shorter than 50 bytes, the rest stays blank from the memset above.
    std::memcpy(data, pchValue, std::min<uint32_t>(ulValueLength, kNameWidth));
    std::memcpy(data + kNumberOffset, &lNumber, 4);
    std::memset(data + kFlagsOffset, 0, 2);
    const void* in[] = {data};
    if (!RBTree_PutEntry(pContext->pNameTree, nameKey, in))
        return -9;
    // The owner tree indexes the same value by number and name. Only the first value recorded for
    // a pair is kept, later ones are not written.
    char ownerName[kNameWidth];
    checker::Pad(ownerName, kNameWidth, key);
    const void* ownerKey[] = {&lNumber, ownerName};
    char ownerData[kNameKeyLength];
    void* ownerOut[] = {ownerData};
    if (!RBTree_GetEntry(pContext->pOwnerTree, ownerKey, ownerOut)) {
        // Zero-filled so the 51-byte string data ends with a terminator after the 50 copied bytes.
        char value[kNameKeyLength] = {};
        std::memcpy(value, data, kNameWidth);
        const void* ownerIn[] = {value};
        RBTree_PutEntry(pContext->pOwnerTree, ownerKey, ownerIn);
    }
    return 0;
}

int32_t P31O2_fFindGeneratedName(FFC_CONTEXT* pContext, const char* pszField, int32_t lOwner1, int32_t lOwner2,
                                 char* pchData56)
{
    if (!pContext || !pContext->pNameTree)
        return 0;
    char key[kNameKeyLength];
    NameKey(pContext, pszField, key);
    void* out[] = {pchData56};
    // The second owner is searched before the first, and a zero owner is skipped. On a hit, 1 is
    // returned and the stored 56-byte data is read back through pchData56.
    for (int32_t owner : {lOwner2, lOwner1}) {
        if (owner == 0)
            continue;
        const void* nameKey[] = {key, &owner};
        if (RBTree_GetEntry(pContext->pNameTree, nameKey, out))
            return 1;
    }
    return 0;
}

void P31O2_RecordFieldUsage(FFC_CONTEXT* pContext, const char* pachKind, char* pachName50, int32_t lOwner1,
                            int32_t lOwner2)
{
    // Only the "USEFIELD  " kind is handled. The name is rewritten with its stored value when one
    // is found and otherwise stays as given.
    if (std::memcmp(pachKind, "USEFIELD  ", 10) != 0)
        return;
    // The copy adds the terminator that NameKey's strlen needs, since pachName50 is a fixed
    // 50-byte area.
    std::string name(pachName50, kNameWidth);
    char data[kNameDataLength];
    if (P31O2_fFindGeneratedName(pContext, name.c_str(), lOwner1, lOwner2, data))
        std::memcpy(pachName50, data, kNameWidth);
}

int16_t P31O2_sAddExchangedField(FFC_CONTEXT* pContext, int32_t lNumber, const char* pszField, char cMaximum,
                                 char cEvaluationCase)
{
    // The trees are made even when pszField is null, so a null field only prepares them and
    // returns 0.
    if (!pContext || !CreateTrees(pContext))
        return -9;
    if (!MakeTree(pContext->pReferenceTree1, {{RBT_TYPE_INT32, 4}},
                  {{RBT_TYPE_POINTER, sizeof(void*)}, {RBT_TYPE_BYTES, 2}}))
        return -9;
    if (!pszField)
        return 0;
    const void* exchangeKey[] = {&lNumber};
    // Each exchange number is recorded once. A repeated number returns 0 and the first record
    // stays.
    if (RBTree_GetEntry(pContext->pReferenceTree1, exchangeKey, nullptr))
        return 0;
    char key[kNameKeyLength];
    NameKey(pContext, pszField, key);
    // Exchanged fields are looked up and recorded under owner 0.
    int32_t owner = 0;
    const void* nameKey[] = {key, &owner};
    char data[kNameDataLength];
    void* out[] = {data};
    RBTREE_ENTRY* name = RBTree_GetEntry(pContext->pNameTree, nameKey, out);
    // An unknown field is added with its own key, blank-padded, as its value and lNumber as its
    // number.
    if (!name) {
        checker::Pad(data, kNameWidth, key);
        std::memcpy(data + kNumberOffset, &lNumber, 4);
        std::memset(data + kFlagsOffset, 0, 2);
        const void* in[] = {data};
        name = RBTree_PutEntry(pContext->pNameTree, nameKey, in);
        if (!name)
            return -9;
    }
    // Any flag other than 'Y' is stored as 'N'.
    const char flags[2] = {cMaximum == 'Y' ? 'Y' : 'N', cEvaluationCase == 'Y' ? 'Y' : 'N'};
    // The record keeps the address of the name-tree entry rather than a copy, so that entry must
    // outlive this tree.
    const void* exchangeData[] = {&name, flags};
    return RBTree_PutEntry(pContext->pReferenceTree1, exchangeKey, exchangeData) ? 0 : -9;
}

int16_t P31O2_sAddComponentUsage(FFC_CONTEXT* pContext, const char* pszName, int32_t lScope, int32_t lKind,
                                 int32_t lFlags)
{
    if (!pContext || !pszName)
        return -9;
    if (!MakeTree(pContext->pReferenceTree2, {{RBT_TYPE_BYTES, kNameWidth}, {RBT_TYPE_INT32, 4}},
                  {{RBT_TYPE_INT32, 4}, {RBT_TYPE_INT32, 4}}))
        return -9;
    char name[kNameWidth];
    // The name is blank-padded to 50 bytes and keyed together with its scope.
    checker::Pad(name, kNameWidth, pszName);
    const void* key[] = {name, &lScope};
    const void* data[] = {&lKind, &lFlags};
    return RBTree_PutEntry(pContext->pReferenceTree2, key, data) ? 0 : -9;
}

void P31O2_FreeGeneratedNames(FFC_CONTEXT* pContext)
{
    if (!pContext)
        return;
    // The first reference tree, which holds addresses of name-tree entries, is destroyed before
    // the name tree. Resetting the counter makes the next run number its names from 1 again.
    RBTree_DestroyTree(pContext->pReferenceTree1);
    pContext->pReferenceTree1 = nullptr;
    RBTree_DestroyTree(pContext->pReferenceTree2);
    pContext->pReferenceTree2 = nullptr;
    RBTree_DestroyTree(pContext->pNameTree);
    RBTree_DestroyTree(pContext->pOwnerTree);
    RBTree_DestroyTree(pContext->pValueCacheTree);
    pContext->pNameTree = pContext->pOwnerTree = pContext->pValueCacheTree = nullptr;
    pContext->ulGeneratedNameCounter = 0;
}

// The value cache of a component run: a tree of 32-bit values (key and
// data the value), made on first use. A function run keeps nothing.
void* P31O2_pGetCachedEntry(FFC_CONTEXT* pContext, int32_t lValue)
{
    // A function run, where lComponentRun is 0, keeps nothing and always gets null.
    if (!pContext || !pContext->lComponentRun)
        return nullptr;
    if (!pContext->pValueCacheTree &&
        !MakeTree(pContext->pValueCacheTree, {{RBT_TYPE_INT32, 4}}, {{RBT_TYPE_INT32, 4}}, kValueCachePage))
        return nullptr;
    const void* key[] = {&lValue};
    // A value already cached returns its existing entry, so each value is stored at most once.
    if (RBTREE_ENTRY* entry = RBTree_GetEntry(pContext->pValueCacheTree, key, nullptr))
        return entry;
    const void* data[] = {&lValue};
    return RBTree_PutEntry(pContext->pValueCacheTree, key, data);
}

int32_t P31O2_fHasCachedEntry(FFC_CONTEXT* pContext, int32_t lValue)
{
    // Never creates the tree, so before the first P31O2_pGetCachedEntry the answer is 0.
    if (!pContext || !pContext->lComponentRun || !pContext->pValueCacheTree)
        return 0;
    const void* key[] = {&lValue};
    return RBTree_GetEntry(pContext->pValueCacheTree, key, nullptr) ? 1 : 0;
}

void P31O2_ResolveEscapedParameter(const char* pchItem, char* pchArea, uint32_t ulLength)
{
    // Only items whose first byte is 3 and second is '2' are resolved. Any other item returns with
    // pchArea untouched.
    if (!pchItem || pchItem[0] != 3 || pchItem[1] != '2')
        return;
    // The first nine bytes are passed on as a terminated string.
    char copy[10];
    std::memcpy(copy, pchItem, 9);
    copy[9] = 0;
    long rc = DQOO_FCC_LL2_ETT_ResolvePendingEscapedParameter(P3100_pGetBuildHandle(), copy, pchArea, ulLength);
    // Any nonzero result is fatal, and the function has no error return.
    if (rc != 0)
        DQOO_FCC_FatalError("DQOO_FCC_ResolvePendingEscapedParameter", rc);
}

int16_t P31O2_sQueryLiteralInfo(const char* pchItem, char* pchText, uint32_t ulSize)
{
    // Clears ulSize + 1 bytes so the text always ends with a terminator, which means the caller's
    // buffer must hold ulSize + 1 bytes.
    std::memset(pchText, 0, ulSize + 1);
    if (!pchItem || pchItem[0] != 3 || pchItem[1] != 'S') {
        std::memcpy(pchText, pchItem, ulSize);
        return 0;
    }
    char copy[10];
    std::memcpy(copy, pchItem, 9);
    copy[9] = 0;
    DQOO_LITERAL_INFO info{};
    long rc = DQOO_FCC_LL2_ETT_QueryGetLiteralInfo(copy, &info);
    if (rc != 0)
        DQOO_FCC_FatalError("DQOO_FCC_LL2_ETT_QueryGetLiteralInfo", rc);
    // A literal longer than ulSize leaves pchText empty, and the result is still 0.
    if (info.pszText && info.usLength <= ulSize)
        std::memcpy(pchText, info.pszText, info.usLength);
    return 0;
}

uint32_t P31O2_sEnumerateFieldAttributes(const char* pchItem, char (*pachSlots)[10], uint32_t ulOther, uint32_t ulSlots)
{
    // For an item that is not an attribute list, the caller's ulOther comes back unchanged.
    if (!pchItem || pchItem[0] != 3 || pchItem[1] != 'M')
        return ulOther;
    char copy[10];
    std::memcpy(copy, pchItem, 9);
    copy[9] = 0;
    // A null slot array gets capacity 0, so the callback stores nothing and the result is 0 slots
    // filled.
    P31O2_ATTRIBUTE_SLOTS control{pachSlots, pachSlots ? ulSlots : 0, 0};
    const long rc =
        DQOO_FCC_LL2_ETT_EnumerateFieldAttributeParmList(copy, P31O2_sCollectAttributeCallback, &control, nullptr);
    if (rc != 0)
        DQOO_FCC_FatalError("DQOO_FCC_LL2_ETT_EnumerateFieldAttributeParmList", rc);
    return control.ulFilled;
}

int32_t P31O2_fAttributeListKnown(const char* pchItem)
{
    if (!pchItem || pchItem[0] != 3 || pchItem[1] != 'M')
        return 0;
    char copy[10];
    std::memcpy(copy, pchItem, 9);
    copy[9] = 0;
    // The callback ignores every attribute. Only the enumeration's result code decides whether the
    // list is known.
    const DQOO_ATTRIBUTE_CALLBACK count = [](void*, const char*, const char*) -> long { return 0; };
    return DQOO_FCC_LL2_ETT_EnumerateFieldAttributeParmList(copy, count, nullptr, nullptr) == 0 ? 1 : 0;
}

int P31O2_fAddBuildAppEntry(void* pList, void*, const SMISC_BUILD_APP* pEntry)
{
    return dqoz::DosAtEdge(0, [&]() -> int {
        auto* list = static_cast<P31O2_BUILD_APP_LIST*>(pList);
        if (!list || !pEntry)
            return 0;
        // Each call allocates an array one entry larger, copies the old entries and the new one,
        // then frees the old array. A null list or entry, or a failed allocation, returns 0 with
        // the list unchanged.
        auto* grown = static_cast<SMISC_BUILD_APP*>(SMEM_pMalloc(0, (list->ulCount + 1) * sizeof(SMISC_BUILD_APP)));
        if (!grown)
            return 0;
        if (list->ulCount)
            std::memcpy(grown, list->pEntries, list->ulCount * sizeof(SMISC_BUILD_APP));
        std::memcpy(grown + list->ulCount, pEntry, sizeof(SMISC_BUILD_APP));
        SMEM_FreeMem(list->pEntries);
        list->pEntries = grown;
        ++list->ulCount;
        return 1;
    });
}

}  // extern "C"
