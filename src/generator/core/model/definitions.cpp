/*
** definitions.cpp: loads the generation definitions from the checker's work
** records and from the repository.
*/
#include "generator/core/model/definitions.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/workfile.h"
#include "generator/core/model/field_helpers.h"
#include "generator/core/model/used_fields.h"
#include "generator/core/output/gen_sql.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/services.h"
#include "runcontrol/message_table.h"

using dqov::Msg;

namespace {

std::string fixedText(const char* p, size_t n)
{
    // Fixed-width columns become strings with trailing blanks removed, while leading blanks stay.
    return P3109_TrimRight(std::string_view(p, n));
}

void showStatus(const char* text)
{
    // The status text is shown only when the run comes from the editor, and always as 40
    // characters, so callers pass padded 40-character literals.
    if (FFC_from_EDITOR())
        P31O2_ShowStatusText(text, 40);
}

void setKind(FFC_CONTEXT* ctx, FFC_WORK_RECORD& r, const char* kind)
{
    // The record is blanked before the kind is copied, so every other key part is blank. A kind
    // longer than FFC_WORK_KIND_LEN is cut to that length.
    WF_BlankRecord(ctx, &r);
    std::memcpy(r.acKind, kind, std::min<size_t>(std::strlen(kind), FFC_WORK_KIND_LEN));
}

bool recordExists(FFC_CONTEXT* ctx, const char* kind)
{
    FFC_WORK_RECORD r;
    setKind(ctx, r, kind);
    // The read uses cursor slot 0 and key 1, and a '0' return means a record of the kind exists.
    return WF_cReadFirst(ctx, 0, &r, 1) == '0';
}

void limitMessage(const char* what)
{
    P3109_IssueTextMessage('F', std::string("ERROR : ") + what);
}

/* The default value of a built-in function descriptor, adjusted by type. */
std::string adjustDefault(char cType, const std::string& raw)
{
    // The raw value is padded to 10 first, so the comparisons below always have ten characters to
    // read. Values matching no case below pass through padded.
    std::string d = P3109_Padded(raw, 10);
    // For type A, *BLANK becomes ten blanks and a quoted literal loses its quotes. For example,
    // "'AB'" has its closing quote at index 3, so two characters "AB" are taken and padded to 10.
    // Without a closing quote, the nine characters after the opening one are kept.
    if (cType == 'A') {
        if (d.compare(0, 6, "*BLANK") == 0)
            return std::string(10, ' ');
        if (d[0] == '\'') {
            size_t end = d.find('\'', 1);
            size_t n = end == std::string::npos ? 9 : std::min<size_t>(end - 1, 9);
            return P3109_Padded(d.substr(1, n), 10);
        }
    }
    // For type N only, *ZERO becomes "0" padded to 10.
    if (cType == 'N' && d.compare(0, 5, "*ZERO") == 0)
        return P3109_Padded("0", 10);
    return d;
}

/* The identifier as the routine of a built-in function is named by: its
** digits, at least three ("012"), after an 'R' for a negative one ("R401").
** Every digit is kept: two functions whose identifiers end alike (148 and
** 1148) are two routines, not one called for both. */
std::string identifierText(int16_t id)
{
    char text[8];
    // The magnitude is taken as an int, so even the most negative int16_t negates without
    // overflow. The 8-byte buffer fits 'R', up to five digits and the terminator.
    const int magnitude = id < 0 ? -static_cast<int>(id) : id;
    std::snprintf(text, sizeof text, id < 0 ? "R%03d" : "%03d", magnitude);
    return text;
}

int16_t dataWord(const FFC_WORK_RECORD& r, size_t offset)
{
    int16_t v = 0;
    // memcpy reads the two bytes at the offset in host byte order without needing the data to be
    // aligned.
    std::memcpy(&v, r.acData + offset, sizeof v);
    return v;
}

std::vector<GEN_COMPONENT_DEF> loadComponentChain(const char* table, const std::string& partition)
{
    // Group and framework tables share one loader. The table name picks the SQL, and both queries
    // select two id parts, a short name and a long name for the partition.
    const bool groups = std::strcmp(table, "QV_FGI") == 0;
    std::vector<GEN_COMPONENT_DEF> chain;
    GenSqlCursor c(std::string("DC_P3109/") + table);
    SSQL_AREA* a = c.Begin();
    c.Open(groups ? SSQL_DeclareExt(a, "SELECT XGIGI1, XGIGI2, XGIGSN, XGIGLN FROM QV_DTA.QV_FGI WHERE XGIP_I = '%s'",
                                    partition.c_str())
                  : SSQL_DeclareExt(a, "SELECT XFRFI1, XFRFI2, XFRFSN, XFRFLN FROM QV_DTA.QV_FFR WHERE XFRP_I = '%s'",
                                    partition.c_str()));
    for (;;) {
        int32_t id1 = 0, id2 = 0;
        struct {
            uint16_t len;
            char text[20];
        } shortName{};
        struct {
            uint16_t len;
            char text[256];
        } longName{};
        if (!c.Fetch(SSQL_I32(&id1), SSQL_I32(&id2), SSQL_VARYING(&shortName, 20), SSQL_VARYING(&longName, 256)))
            break;
        GEN_COMPONENT_DEF d;
        d.lId1 = id1;
        d.lId2 = id2;
        // The short name keeps at most 20 characters and the long name at most 40, even though the
        // long column is read into 256 bytes.
        d.shortName.assign(shortName.text, std::min<size_t>(shortName.len, 20));
        d.longName.assign(longName.text, std::min<size_t>(longName.len, 40));
        chain.push_back(std::move(d));
    }
    c.Close();
    return chain;
}

}  // namespace

GEN_DEFINITIONS& P3109_Definitions()
{
    static GEN_DEFINITIONS d;
    return d;
}

GEN_PROCESS_DEFINITIONS& P3109_ProcessDefinitions()
{
    static GEN_PROCESS_DEFINITIONS d;
    return d;
}

void P3109_ForgetProcessDefinitions()
{
    P3109_ProcessDefinitions() = GEN_PROCESS_DEFINITIONS{};
}

bool P3109_fSysFlag(size_t ulOffset)
{
    // Offsets at or past SYSFLAG_COPY read as false. Inside that range, only a 'Y' counts as set.
    return ulOffset < SYSFLAG_COPY && P3109_pFunctionOptions()[ulOffset] == 'Y';
}

void P3109_LoadSystemFlags(FFC_CONTEXT* ctx)
{
    GEN_DEFINITIONS& d = P3109_Definitions();
    // The flags start as blanks, and only the first SYSFLAG_COPY bytes of a SYSFLAGS record are
    // copied over them.
    d.sysflags.fill(' ');
    FFC_WORK_RECORD r;
    setKind(ctx, r, "SYSFLAGS");
    if (ctx->pWorkFile && WF_cReadFirst(ctx, 0, &r, 1) == '0')
        std::memcpy(d.sysflags.data(), r.acData, SYSFLAG_COPY);
    d.cBuiltin = P3109_fSysFlag(SYSFLAG_BUILTIN) ? 'Y' : 'N';
    d.cRcvList = d.cRcvDs = 'N';
    // With either trigger flag set, the function counts as a trigger, and both receive flags stay
    // 'N' without the work file being read.
    if (P3109_fSysFlag(SYSFLAG_FIELD_TRIGGER) || P3109_fSysFlag(SYSFLAG_OTHER_TRIGGER)) {
        d.cTrigger = 'Y';
        return;
    }
    d.cTrigger = 'N';
    if (!ctx->pWorkFile)
        return;
    d.cRcvList = recordExists(ctx, "RCV_LIST") ? 'Y' : 'N';
    d.cRcvDs = recordExists(ctx, "RCV_DS") ? 'Y' : 'N';
}

void P3109_LoadProcessAttributes(FFC_CONTEXT* ctx, const std::string& partition, const std::string& process)
{
    GEN_DEFINITIONS& d = P3109_Definitions();
    // A component run skips the select: it takes the process name as given and the fixed x20rcl
    // value "H".
    if (ctx->lComponentRun) {
        /* a component has no process definition of its own */
        d.processName = process;
        d.x20rcl = "H";
        return;
    }
    auto area = std::make_unique<SSQL_AREA>();
    SSQL_SetLocation("DC_P3109/QV_F20/A");
    char p_i[3], mod[10], mus[1], rcl[1];
    SSQL_SQLDA* ca = nullptr;
    SSQL_SQLDA* da = nullptr;
    unsigned short rc = SSQL_DeclareExt(area.get(),
                                        "SELECT X20P_I, X20MOD, X20MUS, X20RCL FROM QV_DTA.QV_F20 WHERE X20P_I = '%s' "
                                        "AND X20MOD = '%s'",
                                        partition.c_str(), process.c_str());
    if (rc == SSQL_RC_OK)
        rc = SSQL_sRunExt(area.get(), &ca, &da, 4, SSQL_FIXED(p_i, 3), SSQL_FIXED(mod, 10), SSQL_FIXED(mus, 1),
                          SSQL_FIXED(rcl, 1));
    SSQL_sCloseExt(SSQL_SINGLE_ROW, &ca, &da);
    // The select expects one row, so a missing row ends the run like any other failure. The
    // buffers below are read only after a successful fetch.
    if (rc != SSQL_RC_OK)
        P3109_FatalSqlError("DC_P3109/QV_F20/A");
    d.processName = fixedText(mod, 10);
    d.x20rcl = std::string(1, rcl[0]);
}

namespace {

/* The languages the table could not take, for the job that uses it: it is
** loaded once for the process, and every job would generate without them. */
void refuseLanguagesNotTaken(const GEN_PROCESS_DEFINITIONS& p)
{
    // Both kinds of message are issued on every call, including when the cached table is reused,
    // so each job reports what its language table lacks.
    for (const std::string& code : p.languageCodesTooLong)
        P3109_RefuseStoredValue("Language code", code,
                                "the language table (" + std::to_string(GEN_LANGUAGE_CODE_MAX) + " characters)");
    if (p.languagesBeyondCapacity)
        limitMessage("More than 50 partition languages; the rest are not generated");
}

}  // namespace

void P3109_LoadLanguages(const std::string& partition)
{
    GEN_PROCESS_DEFINITIONS& p = P3109_ProcessDefinitions();
    // The table is cached per partition in the process definitions. A second call for the same
    // partition reuses it and only repeats the refusals.
    if (p.languagesLoaded && p.languagePartition == partition) {
        refuseLanguagesNotTaken(p);
        return;
    }
    showStatus("Loading Language Definitions            ");
    p.languages.clear();
    p.languageCodesTooLong.clear();
    p.languagesBeyondCapacity = false;
    GenSqlCursor c("DC_P3109/QV_F60");
    SSQL_AREA* a = c.Begin();
    c.Open(SSQL_DeclareExt(a,
                           "SELECT X60PLN, X60DBC, X60RLT, X60KDS, X60KLG, X60PHM, X60PRM, X60PEM, X60CHR, X60DLN "
                           "FROM QV_DTA.QV_F60 WHERE X60P_I = '%s' ORDER BY X60DLN DESC, X60PLN ",
                           partition.c_str()));
    for (;;) {
        char pln[40], dbc[1], rlt[1], kds[300], klg[60], phm[40], prm[40], pem[40], chr[20], dln[1];
        /* the code read wider than the table holds, so that a longer one
           is seen and named whole */
        if (!c.Fetch(SSQL_FIXED(pln, sizeof pln), SSQL_FIXED(dbc, 1), SSQL_FIXED(rlt, 1), SSQL_FIXED(kds, 300),
                     SSQL_FIXED(klg, 60), SSQL_FIXED(phm, 40), SSQL_FIXED(prm, 40), SSQL_FIXED(pem, 40),
                     SSQL_FIXED(chr, 20), SSQL_FIXED(dln, 1)))
            break;
        // The capacity test runs before the code check. Once the table is full, the next row,
        // whatever its code, only sets the overflow flag and ends the read.
        if (p.languages.size() == GEN_MAX_LANGUAGES) {
            p.languagesBeyondCapacity = true;
            break;
        }
        /* a code the table cannot hold whole would be cut: two languages
           that differ after its fourth character would become one */
        const std::string code = fixedText(pln, sizeof pln);
        if (code.size() > GEN_LANGUAGE_CODE_MAX) {
            p.languageCodesTooLong.push_back(code);
            continue;
        }
        GEN_LANGUAGE l;
        l.code = code;
        l.cDoubleByte = dbc[0];
        l.cRightToLeft = rlt[0];
        // The direction is D for a double-byte language, otherwise R when right-to-left is Y,
        // otherwise L. Double-byte wins when both flags are Y.
        l.cDirection = dbc[0] == 'Y' ? 'D' : (rlt[0] == 'Y' ? 'R' : 'L');
        l.kds = fixedText(kds, 300);
        l.klg = fixedText(klg, 60);
        l.phm = fixedText(phm, 40);
        l.prm = fixedText(prm, 40);
        l.pem = fixedText(pem, 40);
        l.charset = fixedText(chr, 20);
        p.languages.push_back(std::move(l));
    }
    c.Close();
    // The partition is recorded only after a complete read, and it is what the cache check above
    // compares.
    p.languagesLoaded = true;
    p.languagePartition = partition;
    refuseLanguagesNotTaken(p);
}

void P3109_LoadConditions(FFC_CONTEXT* ctx)
{
    GEN_DEFINITIONS& d = P3109_Definitions();
    d.conditions.clear();
    // TRUE and FALSE always hold numbers 0 and 1, and each DEF_COND record then takes the next
    // number in read order, so the third record read becomes number 4. Names stay as stored
    // 10-character text, so look-ups compare padded names.
    d.conditions.push_back({"TRUE      ", 0, 'Y'});
    d.conditions.push_back({"FALSE     ", 1, 'Y'});
    if (!ctx->pWorkFile)
        return;
    FFC_WORK_RECORD r;
    setKind(ctx, r, "DEF_COND");
    for (char rc = WF_cReadFirst(ctx, 0, &r, 1); rc == '0'; rc = WF_cReadNext(ctx, 0, &r, 1)) {
        GEN_CONDITION c;
        c.name.assign(r.acName, 10);
        c.sNumber = static_cast<int16_t>(d.conditions.size());
        // A condition is evaluated unless its data at offset 36 begins with *NO.
        c.cEvaluate = std::memcmp(r.acData + 36, "*NO", 3) == 0 ? 'N' : 'Y';
        d.conditions.push_back(std::move(c));
    }
}

void P3109_LoadRenameStack(FFC_CONTEXT* ctx)
{
    GEN_DEFINITIONS& d = P3109_Definitions();
    d.renames.clear();
    if (!ctx->pWorkFile)
        return;
    auto dropNational = [ctx](std::string name) {
        // The lambda removes a leading national name character and appends one blank, so a
        // 10-character name stays 10 long. With a blank national character, nothing changes.
        if (ctx->cNatChar1 != ' ' && !name.empty() && name[0] == ctx->cNatChar1)
            name = name.substr(1) + " ";
        return name;
    };
    FFC_WORK_RECORD r;
    setKind(ctx, r, "RENAMETO");
    // Each rename takes the first ten characters of acName, the ten from offset 20 of acName, and
    // the qualifier. Only the last two have the national character dropped.
    for (char rc = WF_cReadFirst(ctx, 0, &r, 1); rc == '0'; rc = WF_cReadNext(ctx, 0, &r, 1))
        d.renames.push_back({std::string(r.acName, 10), dropNational(std::string(r.acName + 20, 10)),
                             dropNational(std::string(r.acQualifier, 10))});
}

void P3109_LoadBuiltinFunctions()
{
    GEN_PROCESS_DEFINITIONS& p = P3109_ProcessDefinitions();
    // Part 1 is read once per process. On later calls, only the cUsed marks are reset to 'N', so
    // no mark from an earlier job carries over.
    if (p.bifPart1Loaded) {
        for (GEN_BIF_DEFINITION& b : p.bifs)
            b.cUsed = 'N';
    } else {
        showStatus("Loading BIF definitions (Part 1)        ");
        GenSqlCursor c("DC_P3109/QV_F47");
        SSQL_AREA* a = c.Begin();
        c.Open(SSQL_DeclareExt(a, "SELECT X47BIF, X47IDN, X47ARG, X47RET, X47SLR, X47DES, X47PGM FROM QV_DTA.QV_F47"));
        for (;;) {
            char bif[20], slr[1], des[40], pgm[10];
            int16_t idn = 0, arg = 0, ret = 0;
            if (!c.Fetch(SSQL_FIXED(bif, 20), SSQL_I16(&idn), SSQL_I16(&arg), SSQL_I16(&ret), SSQL_FIXED(slr, 1),
                         SSQL_FIXED(des, 40), SSQL_FIXED(pgm, 10)))
                break;
            GEN_BIF_DEFINITION b;
            b.name.assign(bif, 20);
            b.sIdentifier = idn;
            /* the implementing program tells how the function runs: a
               ZOPH function, a user's built-in program, a user DLL entry
               or a routine of the run time */
            const std::string program(pgm, 10);
            // A negative identifier always gives kind R, whatever the program. Otherwise, a
            // program starting with UD_ or OV_ gives U, exactly DLL gives D, and any other program
            // gives L.
            if (idn < 0)
                b.cKind = 'R';
            else if (program.compare(0, 3, "UD_") == 0 || program.compare(0, 3, "OV_") == 0)
                b.cKind = 'U';
            else if (program == P3109_Padded("DLL", 10))
                b.cKind = 'D';
            else
                b.cKind = 'L';
            b.identifierText = identifierText(idn);
            b.routine = "X_BuiltIn_" + b.identifierText;
            b.description = fixedText(des, 40);
            // cCall is the reverse of the selected column: a stored N gives Y, and any other value
            // gives N.
            b.cCall = slr[0] == 'N' ? 'Y' : 'N';
            b.sArgumentCount = arg;
            b.sReturnCount = ret;
            // The program name keeps only its first eight characters, trimmed.
            b.program = fixedText(pgm, 8);
            p.bifs.push_back(std::move(b));
        }
        c.Close();
        /* held for the whole job: no room left over from the growing */
        p.bifs.shrink_to_fit();
        p.bifPart1Loaded = true;
    }
    if (p.bifPart2Loaded)
        return;
    showStatus("Loading BIF definitions (Part 2)        ");
    GenSqlCursor c("DC_P3109/QV_F48");
    SSQL_AREA* a = c.Begin();
    c.Open(
        SSQL_DeclareExt(a, "SELECT X48BIF, X48AOR, X48ROO, X48TYP, X48SEQ, X48PLN, X48PDP, X48DFT FROM QV_DTA.QV_F48"));
    for (;;) {
        char bif[20], aor[1], roo[1], typ[1], dft[10];
        int16_t seq = 0, pln = 0, pdp = 0;
        if (!c.Fetch(SSQL_FIXED(bif, 20), SSQL_FIXED(aor, 1), SSQL_FIXED(roo, 1), SSQL_FIXED(typ, 1), SSQL_I16(&seq),
                     SSQL_I16(&pln), SSQL_I16(&pdp), SSQL_FIXED(dft, 10)))
            break;
        // Descriptor rows whose sequence is outside 1 to GEN_BIF_DESCRIPTORS are skipped, so seq -
        // 1 is always a valid index. An A selects an argument, and any other value selects a
        // return.
        if (seq < 1 || seq > static_cast<int16_t>(GEN_BIF_DESCRIPTORS))
            continue;
        std::string name(bif, 20);
        // Rows are matched on the untrimmed 20-character name. A row naming no loaded function is
        // dropped, and the first match ends the search.
        for (GEN_BIF_DEFINITION& b : p.bifs) {
            if (b.name != name)
                continue;
            GEN_BIF_VALUE& v =
                aor[0] == 'A' ? b.arguments[static_cast<size_t>(seq - 1)] : b.returns[static_cast<size_t>(seq - 1)];
            v.cType = typ[0];
            v.sLength = pln;
            v.sDecimals = pdp;
            v.defaultValue = adjustDefault(typ[0], std::string(dft, 10));
            break;
        }
    }
    c.Close();
    // Part 2 is flagged only after its read completes. A later call with Part 1 cached and Part 2
    // still missing reads just the descriptors.
    p.bifPart2Loaded = true;
}

void P3109_LoadComponentDefinitions(FFC_CONTEXT* ctx, const std::string& partition)
{
    GEN_PROCESS_DEFINITIONS& p = P3109_ProcessDefinitions();
    // Group and framework tables are cached per partition. The usage list below is rebuilt on
    // every call and stays empty outside a component run.
    if (!p.componentsLoaded || p.componentPartition != partition) {
        showStatus("Loading Component Group Definitions     ");
        p.groups = loadComponentChain("QV_FGI", partition);
        showStatus("Loading Component Framework Definitions ");
        p.frameworks = loadComponentChain("QV_FFR", partition);
        p.componentsLoaded = true;
        p.componentPartition = partition;
    }
    GEN_DEFINITIONS& d = P3109_Definitions();
    d.groupUsage.clear();
    if (!ctx->lComponentRun)
        return;
    showStatus("Loading Component Group Usage Details   ");
    std::string component = fixedText(ctx->acComponent, 10);
    GenSqlCursor c("DC_P3109/QV_FCG");
    SSQL_AREA* a = c.Begin();
    c.Open(SSQL_DeclareExt(a, "SELECT XCGGI1, XCGGI2 FROM QV_DTA.QV_FCG WHERE XCGP_I = '%s' AND XCGCID = '%s' ",
                           partition.c_str(), component.c_str()));
    for (;;) {
        int32_t id1 = 0, id2 = 0;
        if (!c.Fetch(SSQL_I32(&id1), SSQL_I32(&id2)))
            break;
        // A group id pair not among the loaded groups is still kept, named UNKNOWN. Otherwise, the
        // first matching group supplies its long name.
        GEN_COMPONENT_GROUP_USE u{id1, id2, "UNKNOWN"};
        for (const GEN_COMPONENT_DEF& g : p.groups)
            if (g.lId1 == id1 && g.lId2 == id2) {
                u.groupName = g.longName;
                break;
            }
        d.groupUsage.push_back(std::move(u));
    }
    c.Close();
    ctx->usComponentGroupCount = static_cast<uint16_t>(d.groupUsage.size());
    // The context keeps a pointer into the static definitions, so it refers to the same list that
    // the next call clears and refills.
    ctx->pComponentGroupChain = &d.groupUsage;
    std::string framework = "UNKNOWN";
    for (const GEN_COMPONENT_DEF& f : p.frameworks)
        if (f.lId1 == ctx->lFrameworkId1 && f.lId2 == ctx->lFrameworkId2) {
            framework = f.longName;
            break;
        }
    // The framework name is copied, bounded, into the context's buffer, and it stays UNKNOWN when
    // no framework matches both id parts.
    P3109_CopyBounded(ctx->szFrameworkName, sizeof ctx->szFrameworkName, framework.c_str());
}

namespace {

/* The index symbol of a field named in a $DRINF record, or
** "V_NOT_AVAILABLE" for the special value or a value that is no field. A
** field that the used fields do not hold stops the generation (PRC1194
** with DEF_REPORT and the keyword): the report would lose what the
** keyword asks. The look-up reads through its own cursor slot, so the
** walk over the records goes on. */
std::string reportFieldSymbol(FFC_CONTEXT* ctx, const FFC_WORK_RECORD& r, size_t offset, size_t length,
                              const char* special, const char* keyword)
{
    // The span is cut at the end of the data area, so a field that would run past it is read
    // short. An empty name, or one starting with the special value, gives V_NOT_AVAILABLE without
    // a look-up.
    const size_t available = std::min(length, sizeof r.acData - offset);
    const std::string name = P3109_TrimRight(std::string_view(r.acData + offset, available));
    if (name.empty() || name.compare(0, std::strlen(special), special) == 0)
        return "V_NOT_AVAILABLE";
    const std::string symbol = P3109_UsedFieldSymbol(name, name.size());
    // The message is issued only for an unresolved name that begins with the national name
    // character. Any other unresolved name just returns V_NOT_AVAILABLE.
    if (symbol == "V_NOT_AVAILABLE" && ctx->cNatChar1 != ' ' && name[0] == ctx->cNatChar1)
        P3109_sIssueMessage(Msg::KeywordValueNotResolved, P3109_Padded("DEF_REPORT", 10) + P3109_Padded(keyword, 10) +
                                                              P3109_Padded(name, GEN_OPERAND_NAME_WIDTH));
    return symbol;
}

}  // namespace

void P3109_LoadReportSlots(FFC_CONTEXT* ctx)
{
    GEN_DEFINITIONS& d = P3109_Definitions();
    // Every slot is reset first with kind N, numbers from 1 upward and all field symbols
    // V_NOT_AVAILABLE, so a report without a record keeps these defaults.
    for (size_t i = 0; i < GEN_REPORT_SLOTS; ++i) {
        GEN_REPORT_SLOT s;
        s.sNumber = static_cast<int16_t>(i + 1);
        s.cKind = 'N';
        s.returnFields.fill("V_NOT_AVAILABLE");
        s.fileFields.fill("V_NOT_AVAILABLE");
        s.field165 = "V_NOT_AVAILABLE";
        d.reports[i] = std::move(s);
    }
    d.sCurrentReport = 1;
    if (!ctx->pWorkFile)
        return;
    FFC_WORK_RECORD r;
    setKind(ctx, r, "$DRINF");
    size_t slot = 0;
    for (char rc = WF_cReadFirst(ctx, 0, &r, 1); rc == '0'; rc = WF_cReadNext(ctx, 0, &r, 1)) {
        /* the checker writes records only for the reports a function uses,
           named by their number: report 2 alone fills the second slot */
        const int32_t number = FIX_lDigitsToLong(r.acName, 4, nullptr);
        // A record numbered within range goes to that slot. Any other record goes to the slot
        // after the previous record's, so records numbered 2 and then 0 fill slots 2 and 3.
        if (number >= 1 && number <= static_cast<int32_t>(GEN_REPORT_SLOTS))
            slot = static_cast<size_t>(number - 1);
        // The slot index reaches GEN_REPORT_SLOTS only when an out-of-range record follows one in
        // the last slot. The read then stops with the message.
        if (slot >= GEN_REPORT_SLOTS) {
            limitMessage("More than nine report definitions");
            break;
        }
        GEN_REPORT_SLOT& s = d.reports[slot++];
        s.cKind = r.acData[77];
        s.values = {dataWord(r, 68), dataWord(r, 64), dataWord(r, 72), dataWord(r, 108)};
        s.names[0] = P3109_NameText(r.acData + 4, 10);
        s.names[1] = P3109_NameText(r.acData + 14, 10);
        /* the index symbols of the fields the DEF_REPORT parameters name;
           "*NONE", "*FILE" and fields the function does not use keep
           "V_NOT_AVAILABLE" */
        static constexpr size_t kReturnOffsets[5] = {215, 225, 235, 245, 255};
        static constexpr const char* kReturnKeywords[5] = {"RET_LENGTH", "RET_WIDTH", "RET_OVRFLW", "RET_LINE",
                                                           "RET_PAGE"};
        for (size_t i = 0; i < 5; ++i)
            s.returnFields[i] = reportFieldSymbol(ctx, r, kReturnOffsets[i], 10, "*NONE", kReturnKeywords[i]);
        // For the file fields, the OUTQ span is 12 characters and COPIES and FORMTYPE are 10 each,
        // and *FILE is their special value.
        static constexpr size_t kFileOffsets[3] = {129, 141, 153};
        static constexpr size_t kFileLengths[3] = {12, 10, 10};
        static constexpr const char* kFileKeywords[3] = {"OUTQ", "COPIES", "FORMTYPE"};
        for (size_t i = 0; i < 3; ++i)
            s.fileFields[i] = reportFieldSymbol(ctx, r, kFileOffsets[i], kFileLengths[i], "*FILE", kFileKeywords[i]);
        s.field165 = reportFieldSymbol(ctx, r, 165, 50, "*NONE", "DEF_REPORT");
    }
}

const GEN_BIF_DEFINITION* P3109_pFindBuiltinFunction(const std::string& name)
{
    // Names are stored as the raw 20-character column, so the search key is padded to 20. The
    // first match in load order is returned.
    std::string key = P3109_Padded(name, 20);
    for (const GEN_BIF_DEFINITION& b : P3109_ProcessDefinitions().bifs)
        if (b.name == key)
            return &b;
    return nullptr;
}

const GEN_CONDITION* P3109_pFindCondition(const std::string& name)
{
    // The const look-up shares the search of the update form and only narrows the result to const.
    return P3109_pFindConditionForUpdate(name);
}

GEN_CONDITION* P3109_pFindConditionForUpdate(const std::string& name)
{
    // The name is upper-cased and padded to 10, so it matches stored 10-character names such as
    // "TRUE      ".
    std::string key = P3109_Padded(P3109_CopyUpper(name, 10), 10);
    for (GEN_CONDITION& c : P3109_Definitions().conditions)
        if (c.name == key)
            return &c;
    return nullptr;
}
