/*
** data_structures.cpp: the data structures of the function and the names
** of its subroutines.
*/
#include "generator/core/model/data_structures.h"

#include <cstring>
#include <memory>

#include "dqov/runcontrol/definitions.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/workfile.h"
#include "generator/core/model/used_fields.h"
#include "generator/core/output/gen_sql.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "runcontrol/message_table.h"

using dqov::Msg;

namespace {

// Every definition of the current function lives in this one function-local deque. A deque keeps
// references to its elements valid when more are pushed at the end, so pointers handed out by
// P3109_pFindDataStructure stay good until the next clear.
std::deque<GEN_DATA_STRUCTURE>& chain()
{
    static std::deque<GEN_DATA_STRUCTURE> structures;
    return structures;
}

void status(const char* text)
{
    // The length passed is counted from the text itself, so callers may pass any NUL-terminated
    // string.
    P31O2_ShowStatusText(text, static_cast<int16_t>(std::strlen(text)));
}

/* The 10-character name without a leading national name character. */
std::string structureKey(std::string_view name)
{
    // Up to 11 characters are taken so that a written name of ten characters led by a national
    // name character can still keep ten after that character is dropped. The result is always
    // padded to 10, the key used both when storing and when finding definitions.
    return P3109_Padded(P3109_DropNationalChar(P3109_TrimRight(name.substr(0, std::min<size_t>(name.size(), 11)))), 10);
}

GEN_DATA_STRUCTURE makeDefinition(std::string_view written)
{
    // Each derived name is built from the C identifier of the padded key: for an identifier I, the
    // storage is I_STORAGE, the structure type is I_DS, and the routines are X_DisAssemble_I and
    // X_Assemble_I.
    GEN_DATA_STRUCTURE d;
    d.name = structureKey(written);
    d.identifier = P3109_MakeCIdentifier(d.name, d.name.size());
    d.storageName = d.identifier + "_STORAGE";
    d.structureName = d.identifier + "_DS";
    d.disassembleRoutine = "X_DisAssemble_" + d.identifier;
    d.assembleRoutine = "X_Assemble_" + d.identifier;
    return d;
}

/* The real fields of the structure's file, of the library that sorts
** first; at most the room of a definition. */
void loadFields(const std::string& partition, GEN_DATA_STRUCTURE& d)
{
    GenSqlCursor c("DC_P3109/QV_F14", "EFGH");
    SSQL_AREA* a = c.Begin();
    const std::string file = P3109_TrimRight(d.name);
    c.Open(SSQL_DeclareExt(a,
                           "SELECT X14PLB, X14SEQ, X14FLD FROM QV_DTA.QV_F14 WHERE X14P_I = '%s' AND X14PFL = '%s' "
                           "AND X14TYP = 'FFD' ORDER BY X14PLB, X14SEQ",
                           partition.c_str(), file.c_str()));
    // Rows come ordered by library, then sequence. The library of the first row becomes the
    // structure's library, and the loop ends at the first row of any other library, so only the
    // first-sorting library contributes fields, in sequence order.
    bool first = true;
    for (;;) {
        char library[10], field[10];
        int32_t sequence = 0;
        if (!c.Fetch(SSQL_FIXED(library, 10), SSQL_I32(&sequence), SSQL_FIXED(field, 10)))
            break;
        const std::string lib = P3109_TrimRight(std::string_view(library, 10));
        if (first)
            d.library = lib;
        first = false;
        if (lib != d.library)
            break;
        // The capacity check comes before the duplicate check, so a full definition stops even if
        // the next row repeats a field already held.
        if (d.components.size() == GEN_DATA_STRUCTURE_COMPONENTS) {
            P3109_IssueTextMessage('F', "Data structure " + file + " has more than 1000 fields");
            break;
        }
        GEN_DATA_STRUCTURE_COMPONENT component;
        component.field = P3109_Padded(std::string_view(field, 10), 10);
        /* a field listed twice would be two members of one name */
        bool listed = false;
        for (const GEN_DATA_STRUCTURE_COMPONENT& held : d.components)
            listed = listed || held.field == component.field;
        if (listed) {
            P3109_IssueTextMessage('F', "Data structure " + file + " lists field " +
                                            P3109_TrimRight(component.field) + " more than once");
            continue;
        }
        d.components.push_back(component);
    }
    c.Close();
}

/* The dictionary attributes of a component; false when the field is not
** in the dictionary. */
bool loadAttributes(const std::string& partition, GEN_DATA_STRUCTURE_COMPONENT& component)
{
    auto area = std::make_unique<SSQL_AREA>();
    SSQL_SetLocation("DC_P3109/QV_F03/1");
    const std::string field = P3109_TrimRight(component.field);
    char type = ' ';
    int32_t length = 0, decimals = 0;
    struct {
        uint16_t len;
        char codes[256];
    } input{}, output{};
    SSQL_SQLDA* ca = nullptr;
    SSQL_SQLDA* da = nullptr;
    // This is a single-row select. SSQL_RC_NOROW means the field is absent from the dictionary and
    // returns false, while any other failure ends the run through P3109_FatalSqlError.
    unsigned short rc = SSQL_DeclareExt(area.get(),
                                        "SELECT X03TYP, X03LEN, X03DEC, X03IAT, X03OAT FROM   QV_DTA.QV_F03 WHERE  "
                                        "X03P_I = '%s' AND  X03FLD = '%s'",
                                        partition.c_str(), field.c_str());
    if (rc == SSQL_RC_OK)
        rc = SSQL_sRunExt(area.get(), &ca, &da, 5, SSQL_FIXED(&type, 1), SSQL_I32(&length), SSQL_I32(&decimals),
                          SSQL_VARYING(&input, 256), SSQL_VARYING(&output, 256));
    SSQL_sCloseExt(SSQL_SINGLE_ROW, &ca, &da);
    if (rc == SSQL_RC_NOROW)
        return false;
    if (rc != SSQL_RC_OK)
        P3109_FatalSqlError("DC_P3109/QV_F03/1");
    component.cType = type;
    component.lLength = length;
    component.sDecimals = static_cast<int16_t>(decimals);
    // The attribute codes are cut to 40 characters and blank-padded to exactly 40, so the scanner
    // always sees two fixed-width strings whatever length the varying columns held.
    std::string codes1(input.codes, std::min<size_t>(input.len, 40)),
        codes2(output.codes, std::min<size_t>(output.len, 40));
    codes1.resize(40, ' ');
    codes2.resize(40, ' ');
    P310C_ScanFieldAttributeCodes(codes1.c_str(), codes2.c_str(), &component.cAsqn, &component.cSuns, &component.cSuni);
    return true;
}

/* Whether a member of the type has a declaration in a structure: the
** dictionary's alphanumeric, decimal, long and double kinds, and the kinds
** of the extended language. */
bool heldInStructure(char cType)
{
    return cType != '\0' && std::strchr("APSLDH1UB2YEMZIF34", cType) != nullptr;
}

bool recordExists(FFC_CONTEXT* ctx, const char* kind, const std::string& name, bool bySecondKey)
{
    FFC_WORK_RECORD r;
    WF_BlankRecord(ctx, &r);
    std::memcpy(r.acKind, kind, std::strlen(kind));
    // A PASS_DS record is matched on its name field, and an RCV_DS record on its qualifier through
    // the second key. A '0' return from the read means a record was found.
    if (bySecondKey) {
        std::memcpy(r.acQualifier, name.data(), std::min(name.size(), sizeof r.acQualifier));
        return WF_cReadFirstBySecondKey(ctx, GEN_SLOT_LOOKUP, &r, 2) == '0';
    }
    std::memcpy(r.acName, name.data(), std::min(name.size(), sizeof r.acName));
    return WF_cReadFirst(ctx, GEN_SLOT_LOOKUP, &r, 2) == '0';
}

}  // namespace

void P3109_ResetDataStructures()
{
    chain().clear();
}

const std::deque<GEN_DATA_STRUCTURE>& P3109_DataStructures()
{
    return chain();
}

void P3109_LoadDataStructures()
{
    FFC_CONTEXT* ctx = P3109_Context();
    // The chain is emptied before anything else, so without a context or work file the function
    // leaves no definitions at all.
    chain().clear();
    if (!ctx || !ctx->pWorkFile)
        return;
    status("Loading all Data Structure Definitions  ");
    FFC_WORK_RECORD r;
    WF_BlankRecord(ctx, &r);
    std::memcpy(r.acKind, "USE_DS    ", FFC_WORK_KIND_LEN);
    for (char rc = WF_cReadFirst(ctx, GEN_SLOT_STRUCTURES, &r, 1); rc == '0';
         rc = WF_cReadNext(ctx, GEN_SLOT_STRUCTURES, &r, 1)) {
        /* one definition per structure, however its name was written */
        const std::string_view written(r.acName, FFC_WORK_NAME_LEN);
        // The look-up reduces the written name with the same key as makeDefinition, so two
        // spellings that reduce to one key yield a single definition, made from the first one
        // read.
        if (!P3109_pFindDataStructure(written))
            chain().push_back(makeDefinition(written));
    }

    const std::string& partition = P3109_State().partition;
    // Fields of every definition are read before any dictionary attributes. An empty definition
    // stays in the chain after its message, and its cPass and cReceive are still set below.
    for (GEN_DATA_STRUCTURE& d : chain()) {
        loadFields(partition, d);
        /* a structure of no fields has no record to pass or receive: the
           caller's data would be lost; the check refuses such a name */
        if (d.components.empty())
            P3109_IssueTextMessage('F', "Data structure " + P3109_TrimRight(d.name) + " has no fields");
    }

    status("Loading all Data Structure Components   ");
    for (GEN_DATA_STRUCTURE& d : chain()) {
        // Only components that pass all three tests are kept. Each rejected one has already
        // produced its message, and the moved vector replaces the list, so the structure never
        // declares it.
        std::vector<GEN_DATA_STRUCTURE_COMPONENT> found;
        for (GEN_DATA_STRUCTURE_COMPONENT& component : d.components) {
            if (!loadAttributes(partition, component))
                P3109_sIssueMessage(Msg::ComponentNotInDictionary, component.field);
            else if (!heldInStructure(component.cType))
                /* a kind no storage of a record holds (a file's record field
                   of no value): its member could not be declared */
                P3109_IssueTextMessage('F', "Data structure " + P3109_TrimRight(d.name) + " cannot hold field " +
                                                P3109_TrimRight(component.field) + " of type " +
                                                std::string(1, component.cType));
            /* each member is named by the field's identifier: two fields
               that give one (FX-1, FX_1) would be one member declared twice */
            else if (P3109_fClaimIdentifier("members of " + d.structureName,
                                            P3109_MakeCIdentifier(component.field, 10),
                                            P3109_TrimRight(component.field)))
                found.push_back(component);
        }
        d.components = std::move(found);
    }

    for (GEN_DATA_STRUCTURE& d : chain()) {
        const std::string name = P3109_TrimRight(d.name);
        // Each definition gets 'Y' or 'N' depending on whether the work file holds a PASS_DS
        // record under its trimmed name, or an RCV_DS record whose qualifier is that name.
        d.cPass = recordExists(ctx, "PASS_DS", name, false) ? 'Y' : 'N';
        d.cReceive = recordExists(ctx, "RCV_DS", name, true) ? 'Y' : 'N';
    }
}

const GEN_DATA_STRUCTURE* P3109_pFindDataStructure(std::string_view name)
{
    // Any written form is reduced to the stored key first, so a trailing blank or an overlong name
    // still finds its definition. The search is linear over the chain and returns the first match.
    const std::string key = structureKey(name);
    for (const GEN_DATA_STRUCTURE& d : chain())
        if (d.name == key)
            return &d;
    return nullptr;
}

void P3109_WriteDataStructureCall(std::string_view name, char cKind)
{
    const GEN_DATA_STRUCTURE* d = P3109_pFindDataStructure(name);
    if (!d) {
        // The message names the reduced key, and no call line is written for an undefined
        // structure.
        P3109_IssueTextMessage('F', "Data structure " + P3109_TrimRight(structureKey(name)) + " is not defined");
        return;
    }
    // A cKind of 'D' selects the disassemble routine, and any other value selects the assemble
    // routine. The argument list depends on whether the target is C#. For example, for identifier
    // CUST, kind 'D' and a non-C# target, the line is "X_DisAssemble_CUST (FUNCTION_STD_PARMS);".
    P3109_Line((cKind == 'D' ? d->disassembleRoutine : d->assembleRoutine) + " (" +
               (P3109_State().cTarget == GEN_TARGET_CSHARP ? GEN_FUNCTION_PARMS_CS : "FUNCTION_STD_PARMS") + ");");
}

std::string P3109_MakeSubroutineName(std::string_view name)
{
    // Only the first ten characters of the name form the identifier. When the context's build
    // start value is nonzero, an underscore and the state's cName are appended.
    std::string text = "Subroutine_" + P3109_MakeCIdentifier(name, std::min<size_t>(name.size(), 10));
    const FFC_CONTEXT* ctx = P3109_Context();
    if (ctx && ctx->lBuildStartValue != 0)
        text += "_" + P3109_State().cName;
    return text;
}
