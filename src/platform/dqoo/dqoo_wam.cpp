// Web Application Modules: read from the repository per component, handed
// to the checker one module at a time and walked by the enumerator.

#include "platform/dqoo/dqoo_wam.h"
#include "platform/dqoo/dqoo_build.h"
#include "platform/dqoo/dqoo_repository.h"
#include "platform/dqoz/dqoz_edge.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

namespace {

// Module handles handed out and not yet released with their build.
std::set<const void*>& liveModules()
{
    // Built on first use and shared by every build. It holds the address of each module currently
    // kept in some build's wams, and the enumerator accepts a module handle only if it is in this
    // set.
    static std::set<const void*> modules;
    return modules;
}

// snprintf with "%s" copies at most size-1 characters and always ends the copy with a null. The
// readers refuse longer texts first, so e.g. a 1,024-character WAM name fills the 1,025-byte
// szName whole.
void copyName(char* target, size_t size, const std::string& text)
{
    std::snprintf(target, size, "%s", text.c_str());
}

// (a longer text refuses the read: the copies would cut it)
using Text = dqoo::WholeText<DQOO_WAM_TEXT_WIDTH>;

// Appends one WamModule per QV_OWM row in XWMSEQ order. On a refused row, the modules already
// appended stay in the deque, so readWams discards the whole deque on any error.
long readModules(dqoo::BuildState& state, const std::string& component, std::deque<dqoo::WamModule>& modules)
{
    SSQL_AREA area;
    if (SSQL_DeclareExt(&area,
                        "SELECT XWMNAM, XWMINL, XWMNUM, XWMLAY FROM QV_DTA.QV_OWM WHERE XWMP_I = '%s' AND "
                        "XWMCMP = '%s' ORDER BY XWMSEQ",
                        state.partition.c_str(), component.c_str()) != SSQL_RC_OK)
        return DQOO_ERR_REPOSITORY;
    dqoo::Cursor cursor(area, "DQOO/QV_OWM/1");
    if (!cursor.ok())
        return DQOO_ERR_REPOSITORY;
    for (;;) {
        // Declared inside the loop so that every row starts from zeroed buffers and nothing
        // carries over through them from the previous row.
        Text name, layout;
        int32_t inlineOption = 0, numeric = 0;
        const unsigned short rc =
            cursor.next(name.column(), SSQL_I32(&inlineOption), SSQL_I32(&numeric), layout.column());
        if (rc == SSQL_RC_END)
            return DQOO_OK;
        // the options are unsigned codes: a negative stored one would be
        // handed on as a number past four thousand million
        if (rc != SSQL_RC_OK || !name.fits() || !layout.fits() || inlineOption < 0 || numeric < 0)
            return DQOO_ERR_REPOSITORY;
        dqoo::WamModule& m = modules.emplace_back();
        copyName(m.info.szName, sizeof m.info.szName, name.str());
        m.info.ulInline = static_cast<uint32_t>(inlineOption);
        m.info.ulNumericValidation = static_cast<uint32_t>(numeric);
        m.layoutWeblet = layout.str();
        // Keeps an empty layout apart from a set one. The enumerator hands nullptr for the empty
        // one instead of "".
        m.hasLayout = layout.length > 0;
    }
}

// Reads the web routines of one module. byName is filled only after every row is appended, so the
// stored pointers are taken once m.routines has stopped growing.
long readRoutines(dqoo::BuildState& state, const std::string& component, dqoo::WamModule& m,
                  std::map<std::string, dqoo::WamRoutine*>& byName)
{
    SSQL_AREA area;
    if (SSQL_DeclareExt(&area,
                        "SELECT XWRNAM, XWRDES, XWRSRV, XWRRSP FROM QV_DTA.QV_OWR WHERE XWRP_I = '%s' AND "
                        "XWRCMP = '%s' AND XWRWAM = '%s' ORDER BY XWRSEQ",
                        state.partition.c_str(), component.c_str(), m.info.szName) != SSQL_RC_OK)
        return DQOO_ERR_REPOSITORY;
    dqoo::Cursor cursor(area, "DQOO/QV_OWR/1");
    if (!cursor.ok())
        return DQOO_ERR_REPOSITORY;
    for (;;) {
        Text name, description, service;
        int32_t response = 0;
        const unsigned short rc =
            cursor.next(name.column(), description.column(), service.column(), SSQL_I32(&response));
        // break, not return: byName still has to be built below.
        if (rc == SSQL_RC_END)
            break;
        if (rc != SSQL_RC_OK || !name.fits() || !description.fits() || !service.fits() || response < 0)
            return DQOO_ERR_REPOSITORY;
        dqoo::WamRoutine& r = m.routines.emplace_back();
        copyName(r.info.szName, sizeof r.info.szName, name.str());
        copyName(r.info.szDescription, sizeof r.info.szDescription, description.str());
        copyName(r.info.szServiceName, sizeof r.info.szServiceName, service.str());
        r.info.ulResponseType = static_cast<uint32_t>(response);
    }
    // With duplicate routine names, the later routine overwrites the earlier one here. Items and
    // pick lists naming it then attach to the last one.
    for (dqoo::WamRoutine& r : m.routines)
        byName[r.info.szName] = &r;
    return DQOO_OK;
}

// Rows come ordered by routine name, then sequence. Each row is appended to the routine found by
// name in byName, so a routine's fields and lists keep their defined order. An unknown routine or
// a kind other than F, L, C or E refuses the read.
long readItems(dqoo::BuildState& state, const std::string& component, dqoo::WamModule& m,
               const std::map<std::string, dqoo::WamRoutine*>& byName)
{
    SSQL_AREA area;
    if (SSQL_DeclareExt(&area,
                        "SELECT XWFWRN, XWFKND, XWFNAM, XWFLEN, XWFDIG, XWFFRC, XWFDEC, XWFTYP, XWFKSH, XWFMOD, "
                        "XWFCAP, XWFUSE, XWFPER, XWFINP, XWFATR, XWFINL, XWFFMT, XWFWBL, XWFDSC, XWFLAB, XWFHD1, "
                        "XWFHD2, XWFHD3, XWFSMP FROM QV_DTA.QV_OWF WHERE XWFP_I = '%s' AND XWFCMP = '%s' AND "
                        "XWFWAM = '%s' ORDER BY XWFWRN, XWFSEQ",
                        state.partition.c_str(), component.c_str(), m.info.szName) != SSQL_RC_OK)
        return DQOO_ERR_REPOSITORY;
    dqoo::Cursor cursor(area, "DQOO/QV_OWF/1");
    if (!cursor.ok())
        return DQOO_ERR_REPOSITORY;
    for (;;) {
        Text routine, name;
        char kind = ' ', decimal = ' ', type = ' ', shift = ' ';
        // Traced through the copies below: n[0] maximum length, n[1] total digits, n[2] fraction
        // digits, n[3] mode, n[4] caption reference, n[5] used for, n[6] persistence, n[7] input
        // operation, n[8] attributes, n[9] inline, n[10] output format.
        int32_t n[11] = {};
        Text texts[7];
        const unsigned short rc =
            cursor.next(routine.column(), SSQL_FIXED(&kind, 1), name.column(), SSQL_I32(&n[0]), SSQL_I32(&n[1]),
                        SSQL_I32(&n[2]), SSQL_FIXED(&decimal, 1), SSQL_FIXED(&type, 1), SSQL_FIXED(&shift, 1),
                        SSQL_I32(&n[3]), SSQL_I32(&n[4]), SSQL_I32(&n[5]), SSQL_I32(&n[6]), SSQL_I32(&n[7]),
                        SSQL_I32(&n[8]), SSQL_I32(&n[9]), SSQL_I32(&n[10]), texts[0].column(), texts[1].column(),
                        texts[2].column(), texts[3].column(), texts[4].column(), texts[5].column(), texts[6].column());
        if (rc == SSQL_RC_END)
            return DQOO_OK;
        if (rc != SSQL_RC_OK || !routine.fits() || !name.fits() ||
            !std::all_of(std::begin(texts), std::end(texts), [](const Text& t) { return t.fits(); }))
            return DQOO_ERR_REPOSITORY;
        auto it = byName.find(routine.str());
        if (it == byName.end() || std::strchr("FLCE", kind) == nullptr)
            return DQOO_ERR_REPOSITORY;
        // An item's record holds a name of 10 characters, its digits in 16
        // bits and its length and codes unsigned: a longer name, a wider or
        // negative number refuses the read, naming the item, as the copies
        // would cut or wrap it (two fields would come to share a name, -1
        // would be handed on as a number past four thousand million).
        bool whole = true;
        // Every number must be at least 0, and only the digit counts (k 1 and 2) are capped at
        // 32767. For example, n[1] = 40000 or n[4] = -1 refuses the read, while n[3] = 70000
        // passes.
        for (int k = 0; k < 11; ++k)
            whole = whole && n[k] >= 0 && ((k != 1 && k != 2) || n[k] <= INT16_MAX);
        // szName has 11 bytes, so at most 10 characters fit. Only fields (F) and list columns (C)
        // are held to this; list start and end names go to ListInfo's 1,025-byte name.
        const bool nameFits = name.str().size() < sizeof(FieldInfo::szName);
        // A field named CUSTOMERNAME1 gives "web routine R has a field CUSTOMERNAME1 whose name is
        // longer than its 10 characters". For a field, the name message is chosen even when a
        // number is also out of range.
        if (!whole || ((kind == 'F' || kind == 'C') && !nameFits)) {
            const bool field = kind == 'F' || kind == 'C';
            const std::string text = "web routine " + routine.str() + (field ? " has a field " : " has an item ") +
                                     name.str() +
                                     (!nameFits && field
                                          ? " whose name is longer than its 10 characters"
                                          : " whose length, digits or codes its record cannot hold");
            SSQL_SetRefusal(text.c_str());
            return DQOO_ERR_REPOSITORY;
        }
        dqoo::WamItem& item = it->second->items.emplace_back();
        item.kind = kind;
        item.name = name.str();
        FieldInfo& f = item.field;
        copyName(f.szName, sizeof f.szName, item.name);
        f.ulMaxLength = static_cast<uint32_t>(n[0]);
        f.sTotalDigits = static_cast<int16_t>(n[1]);
        f.sFractionDigits = static_cast<int16_t>(n[2]);
        f.chDecimalSeparator = decimal;
        f.chType = type;
        // The cast to unsigned char keeps a character above 127 from sign-extending. For example,
        // a char of -61 becomes 195, not 4294967235.
        f.ulKeyboardShift = static_cast<unsigned char>(shift);
        f.ulFieldMode = static_cast<uint32_t>(n[3]);
        f.ulCaptionReference = static_cast<uint32_t>(n[4]);
        f.ulUsedFor = static_cast<uint32_t>(n[5]);
        f.ulPersistence = static_cast<uint32_t>(n[6]);
        f.ulInputOperation = static_cast<uint32_t>(n[7]);
        f.ulAttributes = static_cast<uint32_t>(n[8]);
        // Both records are filled for every item, with mode (n[3]) and used for (n[5]) shared. The
        // enumerator picks the field or list record by kind.
        ListInfo& l = item.list;
        copyName(l.szName, sizeof l.szName, item.name);
        l.ulMapFor = static_cast<uint32_t>(n[5]);
        l.ulMode = static_cast<uint32_t>(n[3]);
        l.ulInline = static_cast<uint32_t>(n[9]);
        l.ulOutputFormat = static_cast<uint32_t>(n[10]);
        // present marks non-empty texts; textOrNull hands the empty ones on as null.
        for (int i = 0; i < 7; ++i) {
            item.texts[i] = texts[i].str();
            item.present[i] = texts[i].length > 0;
        }
    }
}

// Each QV_OWP row adds a caption and value to the fields and list columns of its routine that
// carry the row's field name. A row matching no such item refuses the read.
long readPicklists(dqoo::BuildState& state, const std::string& component, dqoo::WamModule& m,
                   const std::map<std::string, dqoo::WamRoutine*>& byName)
{
    SSQL_AREA area;
    if (SSQL_DeclareExt(&area,
                        "SELECT XWPWRN, XWPFLD, XWPCAP, XWPVAL FROM QV_DTA.QV_OWP WHERE XWPP_I = '%s' AND "
                        "XWPCMP = '%s' AND XWPWAM = '%s' ORDER BY XWPWRN, XWPFLD, XWPSEQ",
                        state.partition.c_str(), component.c_str(), m.info.szName) != SSQL_RC_OK)
        return DQOO_ERR_REPOSITORY;
    dqoo::Cursor cursor(area, "DQOO/QV_OWP/1");
    if (!cursor.ok())
        return DQOO_ERR_REPOSITORY;
    for (;;) {
        Text routine, field, caption, value;
        const unsigned short rc = cursor.next(routine.column(), field.column(), caption.column(), value.column());
        if (rc == SSQL_RC_END)
            return DQOO_OK;
        if (rc != SSQL_RC_OK)
            return DQOO_ERR_REPOSITORY;
        auto it = byName.find(routine.str());
        if (it == byName.end())
            return DQOO_ERR_REPOSITORY;
        bool placed = false;
        // No break: if a routine has two fields of the same name, each of them gets the entry.
        for (dqoo::WamItem& item : it->second->items)
            if ((item.kind == 'F' || item.kind == 'C') && item.name == field.str()) {
                item.picklist.emplace_back(caption.str(), value.str());
                placed = true;
            }
        if (!placed)
            return DQOO_ERR_REPOSITORY;
    }
}

// Reads the whole WAM tree of the current component into a local deque. The steps run in order
// (modules, then per module routines, items, pick lists), since items need byName and pick lists
// need items. After the first failure, rc stays non-zero and the later steps are skipped.
long readWams(dqoo::BuildState& state)
{
    const std::string component = dqoo::currentComponent(state);
    std::deque<dqoo::WamModule> modules;
    long rc = readModules(state, component, modules);
    for (dqoo::WamModule& m : modules) {
        std::map<std::string, dqoo::WamRoutine*> byName;
        if (rc == DQOO_OK)
            rc = readRoutines(state, component, m, byName);
        if (rc == DQOO_OK)
            rc = readItems(state, component, m, byName);
        if (rc == DQOO_OK)
            rc = readPicklists(state, component, m, byName);
    }
    // On failure, state.wams and its registered handles are left as they were.
    if (rc != DQOO_OK)
        return rc;
    // The old addresses are unregistered before the old modules are freed. New ones are registered
    // from state.wams after the move, so each registered handle points at a module the build
    // holds.
    for (const dqoo::WamModule& m : state.wams)
        liveModules().erase(&m);
    state.wams = std::move(modules);
    for (const dqoo::WamModule& m : state.wams)
        liveModules().insert(&m);
    return DQOO_OK;
}

const char* textOrNull(const dqoo::WamItem& item, int i)
{
    return item.present[i] ? item.texts[i].c_str() : nullptr;
}

}  // namespace

namespace dqoo {

// Unregisters before clearing, so a handle kept past the build is answered with DQOO_ERR_ARGUMENT
// instead of being read.
void releaseWams(BuildState& state)
{
    for (const WamModule& m : state.wams)
        liveModules().erase(&m);
    state.wams.clear();
}

}  // namespace dqoo

// Each call rereads the repository and replaces the build's modules, so handles from an earlier
// call stop being accepted. The modules are handed out in stored order with a null second
// argument, and the first non-zero answer is returned as is.
extern "C" long DQOO_FCC_EnumerateWebAccessModules(FCC_BUILD_HANDLE* pBuild, DQOO_WAM_MODULE_CALLBACK pfnCallback,
                                                   void* pvUser)
{
    if (pfnCallback == nullptr)
        return DQOO_ERR_ARGUMENT;
    dqoo::BuildState* state = dqoo::findBuild(pBuild);
    if (state == nullptr)
        return DQOO_ERR_NO_BUILD;
    if (const long rc = readWams(*state); rc != DQOO_OK)
        return rc;
    for (dqoo::WamModule& m : state->wams)
        if (const long rc = pfnCallback(pvUser, &m, nullptr, DQOO_FCC_EnumerateWebAccessModule); rc != 0)
            return rc;
    return DQOO_OK;
}

extern "C" long DQOO_FCC_EnumerateWebAccessModule(void* pvModule, void* pvArgument, void* pvUser,
                                                  DQOO_WAM_CALLBACK pfnStartWam, DQOO_WAM_CALLBACK pfnStartWebRoutine,
                                                  DQOO_WAM_CALLBACK pfnField, DQOO_WAM_CALLBACK pfnListStart,
                                                  DQOO_WAM_CALLBACK pfnListColumn, DQOO_WAM_CALLBACK pfnListEnd,
                                                  DQOO_WAM_CALLBACK pfnEndWam)
{
    return dqoz::DosAtEdge(long{DQOO_ERR_STOPPED}, [&]() -> long {
        // The handle is checked against the registered addresses before it is cast, so an unknown
        // pointer is never dereferenced.
        if (liveModules().count(pvModule) == 0)
            return DQOO_ERR_ARGUMENT;
        dqoo::WamModule& m = *static_cast<dqoo::WamModule*>(pvModule);
        // Missing callbacks are skipped, and their answers are ignored, so the walk always reaches
        // endWAM.
        const auto call = [&](DQOO_WAM_CALLBACK cb, void* record) {
            if (cb != nullptr)
                cb(pvModule, pvArgument, pvUser, record);
        };
        // The callbacks get copies, so writing to a record leaves the stored module unchanged. The
        // copied text pointers still point into the module's strings.
        WamInfo wam = m.info;
        wam.pszLayoutWeblet = m.hasLayout ? m.layoutWeblet.c_str() : nullptr;
        call(pfnStartWam, &wam);
        for (dqoo::WamRoutine& r : m.routines) {
            WebRoutineInfo routine = r.info;
            call(pfnStartWebRoutine, &routine);
            for (dqoo::WamItem& item : r.items) {
                // List start (L) and end (E) items get only the ListInfo. Fields (F) and list
                // columns (C) continue below with a FieldInfo.
                if (item.kind == 'L' || item.kind == 'E') {
                    ListInfo list = item.list;
                    call(item.kind == 'L' ? pfnListStart : pfnListEnd, &list);
                    continue;
                }
                // A local vector per item, so the pick-list pointers are valid only during this
                // item's callback.
                std::vector<WamPicklistEntry> picklist;
                for (const auto& [caption, value] : item.picklist)
                    picklist.push_back({caption.c_str(), value.c_str()});
                FieldInfo field = item.field;
                field.pszWeblet = textOrNull(item, 0);
                field.pszDescription = textOrNull(item, 1);
                field.pszLabel = textOrNull(item, 2);
                field.pszHeading1 = textOrNull(item, 3);
                field.pszHeading2 = textOrNull(item, 4);
                field.pszHeading3 = textOrNull(item, 5);
                field.pszSampleValue = textOrNull(item, 6);
                field.ulPicklistCount = static_cast<uint32_t>(picklist.size());
                // With no entries, the count is 0 and the pointer is null.
                field.pPicklist = picklist.empty() ? nullptr : picklist.data();
                call(item.kind == 'F' ? pfnField : pfnListColumn, &field);
            }
        }
        // endWAM gets no record.
        call(pfnEndWam, nullptr);
        return DQOO_OK;
    });
}
