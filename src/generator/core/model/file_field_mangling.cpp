/*
** file_field_mangling.cpp: the repository lookups of file fields and
** their column names, the SQL field list, and the decision which file of a
** SELECT_SQL command holds a field.
*/
#include "generator/core/model/file_field_mangling.h"

#include <cctype>
#include <initializer_list>
#include <memory>
#include <unordered_map>

#include "checker/checker.h"
#include "generator/core/model/field_helpers.h"
#include "generator/core/model/field_types.h"
#include "generator/core/output/gen_sql.h"
#include "generator/core/output/gen_state.h"
#include "generator/core/output/line_writer.h"
#include "generator/core/output/services.h"
#include "runcontrol/message_table.h"

using dqov::Msg;

namespace {

// Per-job state shared by every function below and emptied by P3109_ResetSqlFields. The fields are
// kept in a deque so the references P3109_AddSqlField returns stay valid as more fields are added.
struct MangleState {
    std::vector<GEN_SQL_FILE> files;
    const FFC_CONTEXT* pContext = nullptr;
    std::string partition;
    std::deque<GEN_SQL_FIELD> fields;
};

MangleState& ms()
{
    // One instance for the whole process, created on first use.
    static MangleState s;
    return s;
}

/* The answers of the dictionary's field lookups asked in this job, by the
** lookup and its values: a SELECT_SQL command's files are looked at for
** each field it names, in the check and again in the generation, and the
** dictionary does not change meanwhile. */
std::unordered_map<std::string, bool>& fieldAnswers()
{
    static std::unordered_map<std::string, bool> answers;
    return answers;
}

template <typename Look>
bool remembered(std::initializer_list<std::string_view> values, Look look)
{
    // Each value is followed by a '\x1f' separator, so ("AB","C") and ("A","BC") make different
    // keys.
    std::string key;
    for (std::string_view v : values)
        key.append(v).push_back('\x1f');
    auto& answers = fieldAnswers();
    if (const auto known = answers.find(key); known != answers.end())
        return known->second;
    // look runs only when the key is not cached. Its first answer is kept for the rest of the job.
    const bool answer = look();
    answers.emplace(std::move(key), answer);
    return answer;
}

const FFC_CONTEXT* context()
{
    // A context given to P3109_SetSelectSqlFiles wins over the generator's global one. The
    // partition below follows the same choice.
    return ms().pContext ? ms().pContext : P3109_Context();
}

const std::string& partition()
{
    return ms().pContext ? ms().partition : P3109_State().partition;
}

char national()
{
    const FFC_CONTEXT* ctx = context();
    // A blank means there is no national character, so key10 drops nothing.
    return ctx && ctx->cNatChar1 != '\0' ? ctx->cNatChar1 : ' ';
}

std::string natChar()
{
    return std::string(1, national());
}

/* The lookup key of a name: a leading national name character dropped,
** 10 characters. */
std::string key10(std::string_view name)
{
    // With national character '#', "#CUST" becomes "CUST" padded to 10.
    std::string text = P3109_TrimRight(name);
    if (national() != ' ' && !text.empty() && text[0] == national())
        text.erase(0, 1);
    return P3109_Padded(text, 10);
}

std::string trimmed(std::string_view text)
{
    return P3109_TrimRight(text);
}

/* One single-row statement into one text column; empty when no row. */
/* One single-row text of at most width characters; a longer one is an
   error naming it (what it is, and its first characters), never cut. */
std::string singleText(const char* tag, SSQL_AREA* area, unsigned short declared, size_t width,
                       const std::string& what)
{
    SSQL_SQLDA* ca = nullptr;
    SSQL_SQLDA* da = nullptr;
    struct {
        uint16_t length;
        // Room for the widths used here (32 and 128).
        char text[256];
    } value{};
    // When the declare fails, the run is skipped but the close below still happens, so the
    // statement is closed on every path.
    unsigned short rc = declared;
    if (rc == SSQL_RC_OK)
        rc = SSQL_sRunExt(area, &ca, &da, 1, SSQL_VARYING(&value, static_cast<uint16_t>(width + 1)));
    SSQL_sCloseExt(SSQL_SINGLE_ROW, &ca, &da);
    if (rc == SSQL_RC_NOROW)
        return {};
    // Any code other than OK or no row ends the run through P3109_FatalSqlError.
    if (rc != SSQL_RC_OK)
        P3109_FatalSqlError(tag);
    const std::string text = trimmed(std::string_view(value.text, std::min<size_t>(value.length, width + 1)));
    // The message quotes only the first 32 characters. The text is still returned after it.
    if (text.size() > width)
        P3109_IssueTextMessage('F', "The " + what + " \"" + text.substr(0, 32) + "...\" is longer than " +
                                        std::to_string(width) + " characters; shorten it.");
    return text;
}

/* One single-row count; true when above 0. */
bool singleCount(const char* tag, SSQL_AREA* area, unsigned short declared)
{
    SSQL_SQLDA* ca = nullptr;
    SSQL_SQLDA* da = nullptr;
    uint32_t count = 0;
    unsigned short rc = declared;
    if (rc == SSQL_RC_OK)
        rc = SSQL_sRunExt(area, &ca, &da, 1, SSQL_U32(&count));
    SSQL_sCloseExt(SSQL_SINGLE_ROW, &ca, &da);
    // No row counts as zero; only other failure codes are fatal.
    if (rc != SSQL_RC_OK && rc != SSQL_RC_NOROW)
        P3109_FatalSqlError(tag);
    return rc == SSQL_RC_OK && count > 0;
}

GEN_SQL_FIELD_USE& currentUse(GEN_SQL_FIELD& entry)
{
    // A field without uses gets its first one here. The last use stands for the current
    // occurrence.
    if (entry.uses.empty())
        entry.uses.emplace_back();
    return entry.uses.back();
}

/* Whether making the name an identifier changed it. */
bool identifierChangedName(const GEN_SQL_FIELD& entry)
{
    const std::string name = trimmed(entry.name);
    // True when the identifier is not the leading part of the trimmed name, or is longer than it.
    // "ORDER" with identifier "ORDER" gives false.
    return name.compare(0, entry.identifier.size(), entry.identifier) != 0 || name.size() < entry.identifier.size();
}

void warnTwoNames(const std::string& field, const std::string& second, const std::string& third,
                  const std::string& fourth)
{
    // Always three warnings in this order: 898, 899 with both names and both files, then 925.
    P3109_sIssueNumberedMessage('W', 898, {natChar(), field});
    P3109_sIssueNumberedMessage('W', 899, {natChar(), field, second, third, fourth});
    P3109_sIssueNumberedMessage('W', 925);
}

/* The name under which the recorded file holds the field. */
std::string recordedName(const GEN_SQL_FIELD& entry, char cClass, char cMark, const std::string& field,
                         const std::string& identifier)
{
    // Class 'N' with a blank mark is held under the identifier, and otherwise under the field
    // name. Class 'Y' uses the column or the identifier; other classes use the column or the field
    // name.
    switch (cClass) {
    case 'N': return cMark == ' ' ? identifier : field;
    case 'Y': return entry.column.empty() ? identifier : trimmed(entry.column);
    default: return entry.column.empty() ? field : trimmed(entry.column);
    }
}

}  // namespace

void P3109_SetSelectSqlFiles(std::vector<GEN_SQL_FILE> files, const FFC_CONTEXT* pContext)
{
    MangleState& s = ms();
    s.files = std::move(files);
    s.pContext = pContext;
    // Only the first 3 characters of acPartition, trimmed. The SQL fields and cached answers are
    // left untouched.
    s.partition = pContext ? P3109_TrimRight(std::string_view(pContext->acPartition, 3)) : std::string();
}
const std::vector<GEN_SQL_FILE>& P3109_SelectSqlFiles()
{
    return ms().files;
}

GEN_SQL_FIELD& P3109_AddSqlField(std::string_view name)
{
    // Appends without checking for duplicates; lookups return the first entry of a name.
    GEN_SQL_FIELD& f = ms().fields.emplace_back();
    // The name is the national-free key, padded to 10 and upper-cased. The host variable is
    // "U_SQL_" plus the identifier.
    f.name = P3109_CopyUpper(key10(name), 10);
    f.identifier = P3109_MakeCIdentifierExt(trimmed(f.name));
    f.hostName = "U_SQL_" + f.identifier;
    return f;
}

const std::deque<GEN_SQL_FIELD>& P3109_SqlFields()
{
    return ms().fields;
}

void P3109_ResetSqlFields()
{
    // Clears files, context, partition and fields, then the cached answers.
    ms() = MangleState{};
    P3109_ForgetFileFieldAnswers();
}

void P3109_ForgetFileFieldAnswers()
{
    // Swapping with an empty map frees its storage, which clear would keep.
    std::unordered_map<std::string, bool>().swap(fieldAnswers());
}

std::string P3109_sLookupMangledColumn(std::string_view field, std::string_view file, std::string_view library,
                                       char cKind)
{
    // Kind 'Y' looks up a column by the first 9 characters of the name. Kind 'I' looks up the
    // alternate name for the file and library. Any other kind gives an empty string without a
    // query.
    const std::string name = trimmed(key10(field));
    auto area = std::make_unique<SSQL_AREA>();
    if (cKind == 'Y') {
        SSQL_SetLocation("DC_P3109/QV_FCN/1");
        const std::string nine = P3109_Padded(name, 9);
        return singleText(
            "DC_P3109/QV_FCN/1", area.get(),
            SSQL_DeclareExt(area.get(),
                            "SELECT XCNCOL FROM QV_DTA.QV_FCN WHERE XCNP_I = '%s' AND %s(XCNSP1, 1, 9) = '%s'",
                            partition().c_str(), SSUTL_GetSQLSubStringCommand(), nine.c_str()),
            32, "column name of field " + name);
    }
    if (cKind == 'I') {
        SSQL_SetLocation("DC_P3109/QV_F54/1");
        return singleText("DC_P3109/QV_F54/1", area.get(),
                          SSQL_DeclareExt(area.get(),
                                          "SELECT X54AKI FROM QV_DTA.QV_F54 WHERE X54P_I = '%s' AND X54PFL = '%s' AND "
                                          "X54PLB = '%s' AND X54TYP = 'AN$' AND X54VAL = '%s'",
                                          partition().c_str(), trimmed(file).c_str(), trimmed(library).c_str(),
                                          name.c_str()),
                          128, "alternate name of field " + name + " of file " + trimmed(file));
    }
    return {};
}

// Kind 'Y' asks whether the column belongs to one of the file's fields, and kind 'I' whether it is
// an alternate name of the file. Other kinds give false.
bool P3109_sCountMangledColumns(std::string_view file, std::string_view library, char cKind, std::string_view column)
{
    auto area = std::make_unique<SSQL_AREA>();
    const std::string f = trimmed(file), l = trimmed(library), c = trimmed(column);
    if (cKind == 'Y') {
        SSQL_SetLocation("DC_P3109/QV_FCN/1");
        return singleCount("DC_P3109/QV_FCN/1", area.get(),
                           SSQL_DeclareExt(area.get(),
                                           "SELECT count(*) FROM QV_DTA.QV_FCN WHERE XCNP_I='%s' AND XCNCOL='%s' AND "
                                           "XCNPTR IN (SELECT %s(X14SP1,1,10) FROM QV_DTA.QV_F14 WHERE X14P_I='%s' AND "
                                           "X14PFL='%s' AND X14PLB = '%s' AND X14TYP = 'FFD')",
                                           partition().c_str(), c.c_str(), SSUTL_GetSQLSubStringCommand(),
                                           partition().c_str(), f.c_str(), l.c_str()));
    }
    if (cKind == 'I') {
        SSQL_SetLocation("DC_P3109/QV_F54/1");
        return singleCount(
            "DC_P3109/QV_F54/1", area.get(),
            SSQL_DeclareExt(area.get(),
                            "SELECT COUNT(*) FROM QV_DTA.QV_F54 WHERE X54P_I = '%s' AND X54PFL = '%s' AND "
                            "X54PLB = '%s' AND X54TYP = 'AN$' AND X54AKI = '%s'",
                            partition().c_str(), f.c_str(), l.c_str(), c.c_str()));
    }
    return false;
}

bool P3109_sCountFileFields(std::string_view field, std::string_view file, std::string_view library,
                            std::string_view type)
{
    const std::string f = trimmed(file), l = trimmed(library), t = trimmed(type), name = trimmed(key10(field));
    // The partition is part of the key, so a lookup in another partition is not answered from the
    // cache.
    return remembered({"F14/A", partition(), f, l, t, name}, [&] {
        auto area = std::make_unique<SSQL_AREA>();
        SSQL_SetLocation("DC_P3109/QV_F14/A");
        return singleCount("DC_P3109/QV_F14/A", area.get(),
                           SSQL_DeclareExt(area.get(),
                                           "SELECT COUNT(*) FROM QV_DTA.QV_F14 WHERE X14P_I = '%s' AND X14PFL = '%s' "
                                           "AND X14PLB = '%s' AND X14TYP = '%s' AND X14FLD = '%s'",
                                           partition().c_str(), f.c_str(), l.c_str(), t.c_str(), name.c_str()));
    });
}

namespace {

/* Whether a field of the file, made an identifier, is the one wanted. */
bool fileMangledField(const std::string& wanted, std::string_view file, std::string_view library,
                      std::string_view type)
{
    // Reads every field name of the file, makes each an identifier and compares it with the wanted
    // one. It stops at the first match.
    GenSqlCursor c("DC_P3109/Is_File_Mangled_Field", "ABBC");
    SSQL_AREA* a = c.Begin();
    c.Open(SSQL_DeclareExt(a,
                           "SELECT X14FLD FROM QV_DTA.QV_F14 WHERE X14P_I = '%s' AND X14PFL = '%s' AND X14PLB = '%s' "
                           "AND X14TYP = '%s'",
                           partition().c_str(), trimmed(file).c_str(), trimmed(library).c_str(),
                           trimmed(type).c_str()));
    int found = 0;
    // The name holds 10 characters with no terminator. The string_view of length 10 reads it.
    char name[10];
    while (found == 0 && c.Fetch(SSQL_FIXED(name, 10)))
        found = trimmed(P3109_MakeCIdentifierExt(trimmed(std::string_view(name, 10)))) == wanted ? 1 : 0;
    c.Close();
    return found == 1;
}

}  // namespace

int P3109_fIsFileMangledField(std::string_view identifier, std::string_view file, std::string_view library,
                              std::string_view type)
{
    const std::string wanted = trimmed(identifier);
    // Cached under its own tag, "F14/M", apart from the field counts.
    return remembered({"F14/M", partition(), trimmed(file), trimmed(library), trimmed(type), wanted},
                      [&] { return fileMangledField(wanted, file, library, type); })
               ? 1
               : 0;
}

GEN_SQL_FIELD* P3109_pFindNamedFileEntry(std::string_view name, size_t ulLength, const int16_t* pUsePair, int& found,
                                         char* pKind, char* pFlag)
{
    // Only the first ulLength characters count: with ulLength 3, "CUSTNO" matches the entry "CUS".
    const std::string key = P3109_CopyUpper(key10(name.substr(0, std::min(ulLength, name.size()))), 10);
    found = 0;
    for (GEN_SQL_FIELD& f : ms().fields) {
        if (f.name != key)
            continue;
        found = 1;
        if (pUsePair && pKind && pFlag) {
            *pKind = 'N';
            *pFlag = ' ';
            for (const GEN_SQL_FIELD_USE& u : f.uses)
                if (u.sPosition1 == pUsePair[0] && u.sPosition2 == pUsePair[1]) {
                    *pKind = u.cClass;
                    *pFlag = u.cMark;
                }
        }
        return &f;
    }
    return nullptr;
}

GEN_SQL_FIELD* P3109_pFindSqlField(int& found, size_t ulLength, std::string_view name)
{
    return P3109_pFindNamedFileEntry(name, ulLength, nullptr, found, nullptr, nullptr);
}

GEN_SQL_FIELD* P3109_pFindSqlFieldQuick(std::string_view name, size_t ulLength)
{
    int found = 0;
    // For callers that do not need the found flag.
    return P3109_pFindNamedFileEntry(name, ulLength, nullptr, found, nullptr, nullptr);
}

int P3109_CheckFileFieldMangling(std::string_view field, char& cKind, char& cFlag, std::string& column, size_t ulFile,
                                 std::string_view rowType, GEN_SQL_FIELD*)
{
    const std::vector<GEN_SQL_FILE>& files = ms().files;
    // ulFile is 1-based. Out of range gives 0 and leaves kind, flag and column unchanged.
    if (ulFile < 1 || ulFile > files.size())
        return 0;
    const GEN_SQL_FILE& f = files[ulFile - 1];
    if (!P3109_sCountFileFields(field, f.name, f.library, rowType))
        return 0;
    cKind = f.cClass;
    cFlag = f.cMark;
    // Class 'N' files keep the caller's column.
    if (f.cClass != 'N')
        column = P3109_sLookupMangledColumn(field, f.name, f.library, f.cClass);
    return 1;
}

GEN_SQL_FIELD* P3109_sCheckSelectSqlFileField(std::string_view field, size_t ulLength, const int16_t* pUsePair,
                                              int& found, char& cKind, char& cFlag, std::string_view qualifier,
                                              std::string& column)
{
    GEN_SQL_FIELD* entry = P3109_pFindNamedFileEntry(field, ulLength, pUsePair, found, &cKind, &cFlag);
    if (!entry)
        return nullptr;
    // The entry's stored column is the default. A file accepting the field below may replace it.
    if (!entry->column.empty())
        column = entry->column;
    const std::string q = trimmed(qualifier);
    // A blank or overlong qualifier accepts the entry without asking any file.
    if (q.empty() || q.size() > 10)
        return entry;
    const std::vector<GEN_SQL_FILE>& files = ms().files;
    // A file accepts the field as one of its own fields, or else as a mangled column. In the
    // second case the column is the field's own name.
    auto tryFile = [&](size_t i) {
        const GEN_SQL_FILE& f = files[i];
        if (P3109_CheckFileFieldMangling(field, cKind, cFlag, column, i + 1, "FFD", entry) == 1)
            return true;
        if (P3109_sCountMangledColumns(f.name, f.library, f.cClass, field)) {
            cKind = f.cClass;
            column = trimmed(field);
            return true;
        }
        return false;
    };
    // A qualifier of at most 3 characters is first tried as a correlation name. Every qualifier is
    // then tried as a file name.
    if (q.size() <= 3)
        for (size_t i = 0; i < files.size(); ++i)
            if (trimmed(files[i].correlation) == q && tryFile(i))
                return entry;
    for (size_t i = 0; i < files.size(); ++i)
        if (trimmed(files[i].name) == q && tryFile(i))
            return entry;
    // No file named by the qualifier holds the field, so the entry counts as not found.
    found = 0;
    return nullptr;
}

int16_t P3109_sCheckFileFieldMangling(std::string_view field, GEN_SQL_FIELD* pEntry, int32_t lEnable, int fCheckOnly)
{
    // A disabled check answers 0 without any lookup.
    if (lEnable == 0)
        return 0;
    const std::vector<GEN_SQL_FILE>& files = ms().files;
    const std::string name = trimmed(key10(field));
    const std::string identifier = trimmed(P3109_MakeCIdentifierExt(name));
    GEN_SQL_FIELD scratch;
    // With no entry, a local one takes the names so the warnings still have them. Nothing is
    // recorded for it.
    GEN_SQL_FIELD& entry = pEntry ? *pEntry : scratch;
    if (entry.name.empty()) {
        entry.name = P3109_Padded(name, 10);
        entry.identifier = identifier;
    }
    bool recorded = false;
    char recClass = 'N', recMark = ' ';
    std::string recFile;

    /* first pass: the files of this database */
    for (const GEN_SQL_FILE& f : files) {
        if (f.cClass != 'N')
            continue;
        // A file holds the field by its name or, when its mark is blank, by its identifier.
        const bool holds = P3109_sCountFileFields(name, f.name, f.library, "FFD") ||
                           (f.cMark == ' ' && P3109_fIsFileMangledField(identifier, f.name, f.library, "FFD") == 1);
        if (!holds)
            continue;
        // A check-only call stops at the first holding file.
        if (fCheckOnly)
            return 1;
        if (!recorded) {
            recorded = true;
            recClass = f.cClass;
            recMark = f.cMark;
            recFile = trimmed(f.name);
            continue;
        }
        if (f.cMark == recMark)
            continue;
        std::string dropped = trimmed(f.name);
        // When two files of this database hold the field with different marks, the lower mark is
        // kept and the other file is named as dropped.
        if (f.cMark < recMark) {
            std::swap(dropped, recFile);
            recMark = f.cMark;
        }
        if (identifierChangedName(entry))
            warnTwoNames(name, identifier, dropped, name);
    }

    /* second pass: files of other databases and of alternate names */
    for (const GEN_SQL_FILE& f : files) {
        // This pass only runs file lookups for files of other classes.
        if (f.cClass == 'N')
            continue;
        const bool asField = P3109_sCountFileFields(name, f.name, f.library, "FFD");
        if (!asField && !P3109_sCountMangledColumns(f.name, f.library, f.cClass, name))
            continue;
        if (fCheckOnly)
            return 1;
        if (!recorded) {
            recorded = true;
            recClass = f.cClass;
            recMark = f.cMark;
            recFile = trimmed(f.name);
            // The first holder's column is stored in the entry.
            entry.column = P3109_sLookupMangledColumn(name, f.name, f.library, f.cClass);
            continue;
        }
        // Later files only warn, and only when they hold the field by name under another class and
        // under another name.
        if (!asField || f.cClass == recClass)
            continue;
        const std::string held = recordedName(entry, recClass, recMark, name, identifier);
        std::string own = P3109_sLookupMangledColumn(name, f.name, f.library, f.cClass);
        if (own.empty())
            own = name;
        if (trimmed(held) != trimmed(own))
            warnTwoNames(name, held, trimmed(f.name), own);
    }

    if (recorded) {
        if (pEntry) {
            // The class and mark go into the entry's current use only when the caller gave an
            // entry.
            GEN_SQL_FIELD_USE& use = currentUse(entry);
            use.cClass = recClass;
            use.cMark = recMark;
        }
        return 1;
    }
    if (fCheckOnly) {
        // When the name is a file's name or identifier, the field is silently not found; otherwise
        // FieldNotInSelectSqlFiles is issued.
        for (const GEN_SQL_FILE& f : files)
            if (trimmed(f.name) == name || trimmed(P3109_MakeCIdentifierExt(trimmed(f.name))) == name)
                return 0;
        const std::string padded = P3109_Padded(name, 10);
        P3100_IssueMessage(Msg::FieldNotInSelectSqlFiles, padded.c_str(), static_cast<uint32_t>(padded.size()));
        return 0;
    }
    if (pEntry) {
        // A field no file holds is recorded as class 'N' with a blank mark.
        GEN_SQL_FIELD_USE& use = currentUse(entry);
        use.cClass = 'N';
        use.cMark = ' ';
    }
    return 0;
}

std::string P3109_WriteRecordFieldDeclaration(const GEN_FIELD_INFO& field)
{
    // No "c" prefix. Non-extended letters give an empty string.
    return P3109_MakeFieldDeclaration(field, false);
}

/* ---- host variables ---- */

void P3109_WriteSqlHostVariables()
{
    P3109_IndentIn();
    for (const GEN_SQL_FIELD& f : ms().fields) {
        if (!f.fUsed)
            continue;
        // One byte more for the terminator: an 'A' of length 10 becomes "char U_SQL_X[11];". The
        // 'V' structure gets the same data size.
        const std::string size = std::to_string(f.lLength + 1);
        switch (f.cSqlType) {
        // Only used fields of types 'A', 'D', 'L' and 'V' get a host variable; other SQL types are
        // skipped.
        case 'A': P3109_Line("char        " + f.hostName + "[" + size + "];"); break;
        case 'D': P3109_Line("double " + f.hostName + ";"); break;
        case 'L': P3109_Line("long        " + f.hostName + ";"); break;
        case 'V':
            P3109_Line("struct");
            P3109_Line("   {      ");
            P3109_Line("      short        Length;");
            P3109_Line("      char         Data[" + size + "];");
            P3109_Line("   } " + f.hostName + ";");
            break;
        default: break;
        }
    }
    P3109_IndentOut();
}

void P3109_WriteModuleComponentIf(uint32_t stream, int16_t sIndent, std::string_view name)
{
    if (P3109_State().cTarget != GEN_TARGET_C)
        return;
    // C only. Name "ABC" guards on X_MODULE_COMPONENT_ABC or a 32-bit compiler.
    P3109_WriteLine(stream, sIndent,
                    "#if ((defined(X_32BIT_COMPILER)) || (defined(X_MODULE_COMPONENT_" + std::string(name) + ")))");
}

void P3109_WriteEndif(int16_t sIndent, int32_t, uint32_t stream)
{
    // Closes the guard P3109_WriteModuleComponentIf opens, also for C only. The int32_t argument
    // is unused.
    if (P3109_State().cTarget != GEN_TARGET_C)
        return;
    P3109_WriteLine(stream, sIndent, "#endif");
}
