/*
** bom_names.cpp: C names of the data records of a component's description
** and of their fields.
*/
#include "generator/core/model/bom_names.h"

#include "generator/core/model/used_fields.h"
#include "generator/core/output/services.h"
#include "platform/escape/escape.h"

namespace {

// Maps each data record kind and its dispatch twin to one shared code, so 1310 and 1510 both give
// "SDR". Any other kind gives null, and the callers below treat that as "not a record".
const char* kindCode(int32_t lKind)
{
    switch (lKind) {
    case 1300:
    case 1500: return "PDR";
    case 1310:
    case 1510: return "SDR";
    case 1320:
    case 1520: return "DDR";
    case 1330:
    case 1530: return "IDR";
    default: return nullptr;
    }
}

// Gives the node's text in that word as a string, or an empty string when BOM_Text returns null.
std::string text(const BOM_DESCRIPTION_NODE* node, int word)
{
    const char* t = BOM_Text(node, word);
    return t ? std::string(t) : std::string();
}

}  // namespace

bool BOMGEN_fIsRecordNode(const BOM_DESCRIPTION_NODE* pNode)
{
    // False for a null node and for any kind outside the eight record kinds.
    return pNode && kindCode(pNode->lKind);
}

bool BOMGEN_fIsDispatchRecord(const BOM_DESCRIPTION_NODE* pNode)
{
    // The range alone would also admit kinds such as 1505; kindCode narrows it to exactly 1500,
    // 1510, 1520 and 1530.
    return pNode && pNode->lKind >= 1500 && pNode->lKind <= 1530 && kindCode(pNode->lKind);
}

void BOMGEN_MakeRecordNames(const BOM_DESCRIPTION_NODE* pNode, BOM_RECORD_NAMES& names)
{
    // Resets every member first, so nothing from an earlier call survives. A null or non-record
    // node keeps an empty name and identifier, zero number and count, and null ppFields.
    names = BOM_RECORD_NAMES{};
    const char* code = pNode ? kindCode(pNode->lKind) : nullptr;
    if (!code) {
        // With no record, the tags built below end in a bare underscore: "X_RECORD_",
        // "V_RECORD_RECORD_" and "V_BOM_RECORD_".
        names.kindCode = "RECORD";
        names.padded = std::string(40, ' ');
    } else {
        /* the name and its identifier whole: two records whose names agree
           in their first characters are still two structures; only the
           padded form takes at most 39 of them */
        names.name = text(pNode, 1);
        names.padded = P3109_Padded(std::string_view(names.name).substr(0, 39), 40);
        names.identifier = P3109_MakeCIdentifier(names.name, names.name.size());
        names.kindCode = code;
        names.lNumber = static_cast<int32_t>(BOM_Number(pNode, 2));
        // Data records keep their field count in word 5 and their fields in word 6. Dispatch
        // records keep both one word earlier, so the fields always sit in the word after the
        // count.
        const int countWord = BOMGEN_fIsDispatchRecord(pNode) ? 4 : 5;
        names.lFieldCount = BOM_Number(pNode, countWord);
        names.ppFields = names.lFieldCount > 0 ? pNode->aWord[countWord + 1].ppNodes : nullptr;
    }
    names.structureTag = "X_" + names.kindCode + "_" + names.identifier;
    names.vectorName = "V_RECORD_" + names.kindCode + "_" + names.identifier;
    names.dispatchName = "V_BOM_" + names.kindCode + "_" + names.identifier;
}

void BOMGEN_MakeFieldVectorName(const BOM_DESCRIPTION_NODE* pRecord, const BOM_DESCRIPTION_NODE* pField,
                                BOM_FIELD_NAMES& names)
{
    names.fDefined = false;
    names.localName.clear();
    names.vectorName.clear();
    BOM_RECORD_NAMES record;
    BOMGEN_MakeRecordNames(pRecord, record);
    // The identifier is empty when pRecord is not a record or has no name, which gives "RF". The
    // record vector name below still uses the record's own kind code.
    names.kindCode = record.identifier.empty() ? "RF" : record.kindCode;
    // Caps the field name at 40 characters; the identifier and the used-field lookup both use this
    // capped name.
    names.name = pField ? text(pField, 1).substr(0, 40) : std::string();
    names.padded = P3109_Padded(names.name, 40);
    names.identifier = P3109_MakeCIdentifier(names.name, names.name.size());
    names.recordVectorName = "V_" + record.kindCode + "_" + record.identifier + "_" + names.identifier;
    // Without a field name, fDefined stays false and the local and vector names stay empty.
    if (names.name.empty())
        return;
    /* the field's definition under its whole name, as every other lookup finds it */
    names.fDefined = P3109_sGetUsedField(names.name, GEN_SLOT_LOOKUP_INNER, names.definition) == 0;
    if (!names.fDefined)
        return;
    names.localName = names.definition.localName;
    names.vectorName = names.definition.vectorName;
}

std::string BOMGEN_NumberedName(std::string_view prefix, intptr_t number, int iWidth)
{
    std::string digits = esc::NumberPart(number);
    const size_t sign = number < 0 ? 1 : 0;
    // The width counts digits only, not a leading sign mark, so zeros go in after it. Per the
    // header, -7 with width 3 gives "N7" and then "N007", so the result is "prefixN007". A width
    // of 0 never pads.
    if (digits.size() - sign < static_cast<size_t>(iWidth))
        digits.insert(sign, static_cast<size_t>(iWidth) - (digits.size() - sign), '0');
    return std::string(prefix) + digits;
}

std::string BOMGEN_PointerMemberName(const BOM_DESCRIPTION_NODE* pMember)
{
    // A pointer member keeps its name in word 2, not word 1 as records do.
    const std::string name = text(pMember, 2);
    return "p" + P3109_MakeCIdentifier(name, name.size());
}
