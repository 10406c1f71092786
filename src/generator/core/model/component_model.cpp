/*
** component_model.cpp: the run's component definition lists and exchange
** tree as the generator reads them.
*/
#include "generator/core/model/component_model.h"

#include <cstring>

#include "dqov/runcontrol/x_tree.h"
#include "generator/core/model/name_services.h"
#include "generator/core/model/used_fields.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "platform/escape/escape.h"

GEN_COMPONENT_MODEL* P3109_pComponentModel()
{
    FFC_CONTEXT* ctx = P3109_Context();
    // Null without a context; otherwise whatever the context holds, which is null until the lists
    // are loaded.
    return ctx ? static_cast<GEN_COMPONENT_MODEL*>(ctx->pComponentDefinitions) : nullptr;
}

int P3109_fAddMemberLink(int32_t lIdentifier, const std::string& name, int32_t lNewKind, const std::string& text1,
                         const std::string& text2)
{
    GEN_COMPONENT_MODEL* model = P3109_pComponentModel();
    if (!model)
        return 0;
    // Only the first match changes. Because its kind is no longer 5, a second call with the same
    // identifier and name returns 0.
    for (GEN_COMPONENT_MEMBER& m : model->members) {
        if (m.lKind != 5 || m.lIdentifier != lIdentifier || m.name != name)
            continue;
        m.lKind = lNewKind;
        m.text1 = text1;
        m.text2 = text2;
        return 1;
    }
    return 0;
}

bool P3109_ReadExchangeTree(std::vector<GEN_EXCHANGE_ENTRY>& entries)
{
    // Cleared first, so a false result leaves the vector empty.
    entries.clear();
    FFC_CONTEXT* ctx = P3109_Context();
    if (!ctx || !ctx->pReferenceTree1)
        return false;
    RBTree_PositiontoFirst(ctx->pReferenceTree1);
    for (;;) {
        int32_t number = 0;
        RBTREE_ENTRY* name = nullptr;
        // Start at 'N' so a flag the tree leaves unwritten reads as false.
        char flags[2] = {'N', 'N'};
        void* key[] = {&number};
        void* data[] = {&name, flags};
        if (!RBTree_GetNextEntry(ctx->pReferenceTree1, key, data))
            break;
        GEN_EXCHANGE_ENTRY e;
        e.ulNumber = static_cast<uint32_t>(number);
        e.fMaximum = flags[0] == 'Y';
        e.fCase = flags[1] == 'Y';
        char nameKey[51] = {};
        int32_t owner = 0;
        // The name tree's data is pre-blanked, and only its first 50 bytes, the field name, are
        // kept.
        char nameData[56];
        std::memset(nameData, ' ', sizeof nameData);
        void* nk[] = {nameKey, &owner};
        void* nd[] = {nameData};
        // When there is no handle, no name tree or no matching entry, the field becomes 50 blanks,
        // so every entry keeps the 50-character width.
        if (name && ctx->pNameTree && RBTree_GetEntry_Direct(ctx->pNameTree, name, nk, nd))
            e.field.assign(nameData, 50);
        else
            e.field = std::string(50, ' ');
        entries.push_back(std::move(e));
    }
    return true;
}

int P3109_sCompareSequence(const GEN_GROUP_ELEMENT& a, const GEN_GROUP_ELEMENT& b)
{
    return a.sSequence < b.sSequence ? -1 : a.sSequence > b.sSequence ? 1 : 0;
}

void P3109_CollectListNames()
{
    const FFC_CONTEXT* ctx = P3109_Context();
    const GEN_COMPONENT_MODEL* model = P3109_pComponentModel();
    // This is the same run test the list loader uses, so runs without lists do nothing.
    if (!ctx || !model || (ctx->lComponentRun == 0 && ctx->lZophxUsed == 0))
        return;
    for (const GEN_TEXT_OWNER& owner : model->owners)
        for (const GEN_MEMBER_TEXT& t : owner.texts) {
            // Text kinds 6 to 10 map in order to these letters; for example, kind 8 (column
            // heading 1) registers '1'.
            static constexpr char kLetters[] = {'D', 'L', '1', '2', '3'};
            // Only the first 10 characters of the member name are registered.
            if (t.lKind >= 6 && t.lKind <= 10)
                P3109_RegisterFieldTextUse(t.member.substr(0, std::min<size_t>(10, t.member.size())),
                                           kLetters[t.lKind - 6]);
        }
}

void P3109_WriteUsageDebugComments(GEN_STREAM stream)
{
    FFC_CONTEXT* ctx = P3109_Context();
    if (!ctx || (!ctx->lZophxUsed && !ctx->lComponentRun) || !ctx->pReferenceTree2 ||
        RBTree_GetEntryCount(ctx->pReferenceTree2) == 0)
        return;
    P3109_WriteDoubleBoxComment(stream, "Component and Property Usage and Debug Information");
    RBTree_PositiontoFirst(ctx->pReferenceTree2);
    // The extra zero byte ends the 50-character key, which is then read as exactly 50 characters
    // and trimmed.
    char name[51] = {};
    int32_t scope = 0, kind = 0, flags = 0;
    void* key[] = {name, &scope};
    void* data[] = {&kind, &flags};
    while (RBTree_GetNextEntry(ctx->pReferenceTree2, key, data)) {
        const std::string trimmed = P3109_TrimRight(std::string_view(name, 50));
        // Kind 100 is labelled MEMBER and every other kind PROPERTY. The scope is printed as four
        // zero-padded digits.
        P3109_WriteLine(stream, 3,
                        P3109_Format("/* %s : %s Scope(%4.4ld) */", kind == 100 ? "MEMBER  " : "PROPERTY",
                                     esc::CComment(trimmed).c_str(), static_cast<long>(scope)));
        GEN_FIELD_INFO f;
        // Looks up the name padded to operand width. A failed lookup writes a single comment line
        // and moves on to the next entry.
        if (P3109_sGetUsedField(P3109_Padded(trimmed, GEN_OPERAND_NAME_WIDTH), GEN_SLOT_LOOKUP, f,
                                GEN_OPERAND_NAME_WIDTH) != 0) {
            P3109_WriteLine(stream, 3,
                            P3109_Format("/*                **** %s **** */", "Cannot be decoded by GETFIELDINFOSCOPED"));
            continue;
        }
        // Flags of 0 give 'N'. Any value with bit 2 set gives 'A', so 3 gives 'A'. Any other
        // nonzero value gives 'Y', so 1 gives 'Y'.
        const char member = flags == 0 ? 'N' : (flags & 2) ? 'A' : 'Y';
        // Prop is 'Y' only for kind 200.
        P3109_WriteLine(stream, 3,
                        P3109_Format("/*                Type=%c,Len=%5.5ld,Dec=%2.2ld,Vector=%s,Mbr=%c,Prop=%c */",
                                     f.cType, static_cast<long>(f.lLength), static_cast<long>(f.sDecimals),
                                     f.vectorName.c_str(), member, kind == 200 ? 'Y' : 'N'));
    }
}
