/*
** services.cpp: messages, fatal reports, identifiers and literals of the
** generator.
*/
#include "generator/core/output/services.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/ffc_check_message.h"
#include "dqov/runcontrol/fix.h"
#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/record_store.h"
#include "generator/core/output/gen_state.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "platform/escape/escape.h"

namespace {

// Appended to every internal error text ahead of kRestartAdvice; each advice text begins with a
// blank so that it follows the caller's sentence directly.
constexpr const char kVendorAdvice[] =
    " Please record details of this error and then report it to your product vendor.";
constexpr const char kRestartAdvice[] = " You MUST completely stop and restart your VELMO development environment "
                                        "after encountering an error of this type.";

}  // namespace

// Looks up the severity that the message table gives msg and forwards it, so the caller only names
// the message.
int16_t P3109_sIssueMessage(dqov::Msg msg, std::string_view data)
{
    return P3109_sIssueMessage(msg, dqov::MsgSeverity(msg), data);
}

// Lets a caller replace the table severity while keeping msg's identifier; the file message
// overload uses this to issue its reason text as 'I'.
int16_t P3109_sIssueMessage(dqov::Msg msg, char cSeverity, std::string_view data)
{
    return P3109_sIssueMessage(dqov::MsgId(msg), cSeverity, data);
}

// Builds one fixed-width message record from the current check state, adds it to the run through
// the context and counts it in the state's statistics. It returns the store's result, -9 when
// there is no context, or 0 when a C# pass meets a finding that was already issued.
int16_t P3109_sIssueMessage(const char* pszMsgId, char cSeverity, std::string_view data)
{
    GEN_MODULE_STATE& g = P3109_State();
    FFC_CHECK_STATE* st = g.args.pState;
    FFC_CHECK_MESSAGE m;
    // Every field that is not filled below stays blank, so short identifiers and texts read as
    // space-filled fixed fields.
    std::memset(&m, ' ', sizeof m);
    if (st) {
        // A negative line or word number is stored as 0 because the record holds unsigned values.
        m.ulLine = st->lLine > 0 ? static_cast<uint32_t>(st->lLine) : 0;
        m.ulSubLine = st->lLineWord > 0 ? static_cast<uint32_t>(st->lLineWord) : 0;
        m.usPass = static_cast<uint16_t>(st->lPass);
        std::memcpy(m.acCommand, st->acCommand, sizeof m.acCommand);
    }
    m.cSeverity = cSeverity;
    // The identifier is cut to the width of the field; a shorter one leaves the rest of the field
    // blank.
    std::memcpy(m.acMsgId, pszMsgId, std::min<size_t>(std::strlen(pszMsgId), sizeof m.acMsgId));
    if (g.args.pContext)
        std::memcpy(m.acObject, g.args.pContext->acObjectName, sizeof m.acObject);
    // Only as many bytes as acText holds are kept; a longer text is cut off.
    std::memcpy(m.acText, data.data(), std::min(data.size(), sizeof m.acText));
    /* a finding of the C pass that the C# pass meets again at the same
       command is the same finding: it is counted once */
    const std::string key = std::to_string(m.ulLine) + "." + std::to_string(m.ulSubLine) + " " +
                            std::string(m.acMsgId, sizeof m.acMsgId) + std::string(m.acText, sizeof m.acText);
    if (g.cTarget == GEN_TARGET_CSHARP) {
        if (g.issuedMessages.count(key) > 0)
            return 0;
    } else {
        g.issuedMessages.insert(key);
    }
    // When there is no context the message goes nowhere and -9 is returned, but with a state
    // present it is still counted below.
    int16_t rc = g.args.pContext ? RS_sAddRunMessage(g.args.pContext, &m) : int16_t(-9);
    if (!st)
        return rc;
    // cLastSeverity changes only when the counter returns true for this severity and pass.
    if (P9006_fCountMessage(&st->stats, cSeverity, st->lPass))
        st->cLastSeverity = cSeverity;
    return rc;
}

// lOutputFailures is incremented before the message is issued, so it counts even a message that is
// dropped as a repeat.
void P3109_IssueFileMessage(dqov::Msg msg, const std::string& fileName)
{
    /* a file that cannot be opened is a fault of the environment, not of the object */
    ++P3109_State().lOutputFailures;
    std::string data = fileName;
    // The name is cut or blank-padded so that the message data is exactly 256 bytes.
    data.resize(256, ' ');
    P3109_sIssueMessage(msg, data);
}

void P3109_IssueFileMessage(dqov::Msg msg, const std::string& fileName, std::string_view reason)
{
    // The main file message comes first; a non-empty reason follows as a separate informational
    // CheckerText message.
    P3109_IssueFileMessage(msg, fileName);
    if (reason.empty())
        return;
    /* the stored name is the environment's; the reader looks for the file
       on this machine: the local path is named beside it */
    /* the reason may be the platform's last error text, which mapping the
       name writes over: it is kept first */
    const std::string why(reason);
    // The local path is added only when mapping returns 0 and the reason does not already contain
    // that path, giving text such as "File A (local B): reason.".
    std::string local;
    std::string where = "File " + fileName;
    if (dqoz::MapPath(fileName, local) == 0 && why.find(local) == std::string::npos)
        where += " (local " + local + ")";
    P3109_sIssueMessage(dqov::Msg::CheckerText, 'I', where + ": " + why + ".");
}

// Issues free text under DiskSpaceLow's identifier with the caller's severity, cut or padded to
// exactly 80 bytes.
void P3109_IssueTextMessage(char cSeverity, std::string_view text)
{
    std::string data(text.substr(0, std::min<size_t>(text.size(), 80)));
    data.resize(80, ' ');
    P3109_sIssueMessage(dqov::Msg::DiskSpaceLow, cSeverity, data);
}

// Records the line and command that call a routine, but only while skel.sPoint is 1; a later call
// for the same routine replaces the earlier entry.
void P3109_NoteRoutineCaller(int32_t lRoutine)
{
    GEN_MODULE_STATE& g = P3109_State();
    const FFC_CHECK_STATE* st = g.args.pState;
    if (lRoutine < 0 || !st || g.skel.sPoint != 1)
        return;
    // The command is stored at full field width, blanks included, so that it can be copied back
    // byte for byte.
    g.routineCallers[lRoutine] = {st->lLine, std::string(st->acCommand, sizeof st->acCommand)};
}

void P3109_SetRoutineWritten(int32_t lRoutine)
{
    P3109_State().lRoutineWritten = lRoutine;
}

void P3109_ReportUntranslatable(std::string_view construct)
{
    GEN_MODULE_STATE& g = P3109_State();
    FFC_CHECK_STATE* st = g.args.pState;
    if (!st)
        return;
    /* the command being written; while the evaluation routines are
       written, the command that calls the routine */
    const int32_t savedLine = st->lLine;
    // The line and command are saved so that the substitution below is undone before return.
    char savedCommand[sizeof st->acCommand];
    std::memcpy(savedCommand, st->acCommand, sizeof savedCommand);
    // Outside point 1, the message is placed at the command that calls the routine named by
    // P3109_SetRoutineWritten; if no caller was recorded, the current line stays.
    if (g.skel.sPoint != 1) {
        const auto caller = g.routineCallers.find(g.lRoutineWritten);
        if (caller != g.routineCallers.end()) {
            st->lLine = caller->second.first;
            std::memcpy(st->acCommand, caller->second.second.data(),
                        std::min(caller->second.second.size(), sizeof st->acCommand));
        }
    }
    // insert().second is false for a line that was already reported, so a second construct on the
    // same line issues nothing. The data is the trimmed command padded to 10 bytes, followed by at
    // most 100 bytes of the construct.
    if (g.untranslatableLines.insert(st->lLine).second)
        P3109_sIssueMessage(dqov::Msg::CodeNotWritable,
                            P3109_Padded(P3109_TrimRight(std::string_view(st->acCommand, sizeof st->acCommand)), 10) +
                                P3109_Padded(construct.substr(0, 100), 100));
    // The state is restored whether or not a message was issued.
    st->lLine = savedLine;
    std::memcpy(st->acCommand, savedCommand, sizeof savedCommand);
}

// Creates the named identifier space on first use, then asks it to claim identifier for name. A
// returned holder means another name already owns the identifier: the clash is reported with
// holder, name and identifier padded to 50, 50 and 32 bytes, and false is returned.
bool P3109_fClaimIdentifier(std::string_view space, const std::string& identifier, std::string_view name,
                            std::string_view thing)
{
    GEN_MODULE_STATE& g = P3109_State();
    auto at = g.identifierSpaces.find(space);
    if (at == g.identifierSpaces.end())
        at = g.identifierSpaces.emplace(std::string(space), esc::IdentifierSpace{}).first;
    const std::optional<std::string> holder = at->second.Claim(identifier, name, thing);
    if (!holder)
        return true;
    P3109_sIssueMessage(dqov::Msg::IdentifiersCollide,
                        P3109_Padded(*holder, 50) + P3109_Padded(name, 50) + P3109_Padded(identifier, 32));
    return false;
}

// The three parts are padded or cut to 20, 72 and 40 bytes, so each one sits at a fixed place in
// the message.
void P3109_RefuseStoredValue(std::string_view what, std::string_view text, std::string_view place)
{
    P3109_sIssueMessage(dqov::Msg::StoredValueNotWritable,
                        P3109_Padded(what, 20) + P3109_Padded(text, 72) + P3109_Padded(place, 40));
}

namespace {

// The function-local table lives for the whole process, and each normalised keyword maps to the
// ids already handed out for it; P3109_StartResourceIds empties it.
std::map<std::string, std::set<uint16_t>, std::less<>>& resourceIds()
{
    static std::map<std::string, std::set<uint16_t>, std::less<>> ids;
    return ids;
}

}  // namespace

// Call this before a build claims ids, so that ids from an earlier build do not count as taken.
void P3109_StartResourceIds()
{
    resourceIds().clear();
}

// The keyword is normalised by dropping every blank and uppercasing, so "my key" and "MYKEY" share
// one set. The wanted id is granted when it is free; otherwise the lowest free id from 1 is used.
// For example, with {1,2,5} taken and 5 wanted, the result is 3.
uint16_t P3109_ClaimResourceId(std::string_view keyword, uint16_t usWanted)
{
    std::string key;
    for (const char c : keyword)
        if (c != ' ')
            key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::set<uint16_t>& taken = resourceIds()[key];
    uint16_t id = usWanted;
    if (taken.count(id) != 0) {
        /* the lowest identifier no script of the build gives the keyword */
        id = 1;
        // The search stops at 65535 at the latest, and that value is inserted and returned as it
        // stands.
        while (taken.count(id) != 0 && id < 65535)
            ++id;
    }
    taken.insert(id);
    return id;
}

// Appends both advice sentences and hands the whole text to the fatal error routine; there is no
// result for the caller.
void P3109_InternalError(std::string_view text)
{
    std::string full(text);
    full += kVendorAdvice;
    full += kRestartAdvice;
    FFC_Fatal_Error(full.c_str());
}

void P3109_FatalSqlError(const char* pszLocation)
{
    FFC_Fatal_SQL_Location(pszLocation);
}

// Produces text such as "Internal error: R unexpected use of ZOPHX Field F", followed by the
// advice sentences.
void P3109_ZophxFieldMisuse(std::string_view routine, std::string_view field)
{
    P3109_InternalError("Internal error: " + std::string(routine) + " unexpected use of ZOPHX Field " +
                        std::string(field));
}

void P3109_ReportException()
{
    P3109_InternalError("Internal error: FFC/FCC encounters an exception.");
}

// The context's national characters are passed to the identifier writer; without a context all
// three are '\0'.
std::string P3109_MakeCIdentifier(std::string_view name, size_t ulLength)
{
    const FFC_CONTEXT* ctx = P3109_Context();
    char national[3] = {'\0', '\0', '\0'};
    if (ctx) {
        /* a blank national character takes no part: blanks end the name anyway */
        national[0] = ctx->cNatChar1 != ' ' ? ctx->cNatChar1 : '\0';
        national[1] = ctx->cNatChar2 != ' ' ? ctx->cNatChar2 : '\0';
        national[2] = ctx->cNatChar3 != ' ' ? ctx->cNatChar3 : '\0';
    }
    return esc::CIdentifier(name, ulLength, national);
}

// Uses no national characters; note that the length comes before the name, unlike
// P3109_MakeCIdentifier.
std::string P3109_MakeCIdentifierShort(size_t ulLength, std::string_view name)
{
    return esc::CIdentifier(name, ulLength, nullptr);
}

// A leading digit gets an X prefix and the result is cut to 8 bytes; if the writer returns
// "1ABCDEFG", the result is "X1ABCDEF".
std::string P3109_MakeObjectCName(size_t ulLength, std::string_view name)
{
    std::string id = esc::CIdentifier(name, ulLength, nullptr);
    if (!id.empty() && std::isdigit(static_cast<unsigned char>(id[0])))
        id = ("X" + id).substr(0, 8);
    return id;
}

// The whole of name is used as the length limit.
std::string P3109_MakeCIdentifierExt(std::string_view name)
{
    return P3109_MakeCIdentifier(name, name.size());
}

// Keeps the last n bytes of the right-trimmed name; "CUSTOMER  " with n 4 gives "OMER". A leading
// digit gets an X without cutting, so the result can be n+1 bytes long.
std::string P3109_MakeShortCIdentifier(std::string_view name, size_t n)
{
    const std::string trimmed = P3109_TrimRight(name);
    const std::string_view tail = std::string_view(trimmed).substr(trimmed.size() > n ? trimmed.size() - n : 0);
    std::string id = P3109_MakeCIdentifierShort(tail.size(), tail);
    if (!id.empty() && std::isdigit(static_cast<unsigned char>(id[0])))
        id.insert(id.begin(), 'X');
    return id;
}

// Takes at most ulLength bytes, stops at the first NUL and drops trailing blanks before escaping;
// "AB\0C " gives the escaped "AB".
std::string P3109_MakeHexLiteral(std::string_view text, size_t ulLength)
{
    text = text.substr(0, std::min(ulLength, text.size()));
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return esc::CString(text);
}

std::string P3109_MakeCSharpLiteral(std::string_view text)
{
    return esc::CSharpString(text);
}

void P3109_BlankCSharpLineEnds(std::string& text, size_t from)
{
    esc::BlankCSharpLineEnds(text, from);
}

// Chooses the escaping by the current target: C# escaping for C#, otherwise the C escaping over
// the full text; quotes are added around either.
std::string P3109_MakeStringLiteral(std::string_view text)
{
    if (P3109_State().cTarget == GEN_TARGET_CSHARP)
        return "\"" + P3109_MakeCSharpLiteral(text) + "\"";
    return "\"" + P3109_MakeHexLiteral(text, text.size()) + "\"";
}

// For example, -5 gives "(-5)" for C# and "((X_SHORT)-5)" for other targets.
std::string P3109_MakeShortLiteral(long lNumber)
{
    char text[40];
    if (P3109_State().cTarget == GEN_TARGET_CSHARP)
        std::snprintf(text, sizeof text, "(%ld)", lNumber);
    else
        std::snprintf(text, sizeof text, "((X_SHORT)%ld)", lNumber);
    return text;
}

// A blank or empty field yields a single blank, never an empty string.
std::string P3109_pszCopyTrimmed(std::string_view field, size_t n)
{
    std::string out(field.substr(0, std::min(n, field.size())));
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out.empty() ? std::string(" ") : out;
}

// Cut to n bytes, then uppercased byte by byte.
std::string P3109_CopyUpper(std::string_view text, size_t n)
{
    std::string out(text.substr(0, std::min(n, text.size())));
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string P3109_Padded(std::string_view text, size_t n)
{
    return dqov::text::Fixed(text, n);
}

// Two codes each map to the char and binary constants; any code not listed gives X_TYPE_UNKNOWN.
const char* P3109_pszFieldTypeConstName(char cType)
{
    switch (cType) {
    case '1':
    case 'H': return "X_TYPE_CHAR";
    case '2':
    case 'B': return "X_TYPE_BINARY";
    case '3': return "X_TYPE_CLOB";
    case '4': return "X_TYPE_BLOB";
    case '6': return "X_TYPE_VARIANT";
    case 'A': return "X_TYPE_ALPHA";
    case 'D': return "X_TYPE_DOUBLE";
    case 'E': return "X_TYPE_DATE";
    case 'F': return "X_TYPE_FLOAT";
    case 'I': return "X_TYPE_INTEGER";
    case 'L': return "X_TYPE_LONG";
    case 'M': return "X_TYPE_TIME";
    case 'P': return "X_TYPE_PACKED";
    case 'S': return "X_TYPE_SIGNED";
    case 'U': return "X_TYPE_SHORT_CHAR";
    case 'Y': return "X_TYPE_BOOLEAN";
    case 'Z': return "X_TYPE_DATETIME";
    default: return "X_TYPE_UNKNOWN";
    }
}

// Any subtype code not listed gives X_SUBTYPE_UNKNOWN.
const char* P3109_pszFieldSubtypeName(char cSubtype)
{
    switch (cSubtype) {
    case 'F': return "X_SUBTYPE_SIMPLE_FIELD";
    case 'I': return "X_SUBTYPE_INDEX";
    case 'L': return "X_SUBTYPE_LITERAL";
    case 'P': return "X_SUBTYPE_USER_PARAMETER";
    case 'R': return "X_SUBTYPE_ARRAY";
    case 'V': return "X_SUBTYPE_SYSTEM_VARIABLE";
    default: return "X_SUBTYPE_UNKNOWN";
    }
}

// output is left untouched for any other keyword, so the caller's preset value stands.
void P3109_MakeActionName(std::string_view keyword, std::string& output)
{
    /* the whole keyword: a value only beginning like one is none of them */
    const std::string_view k = P3109_TrimmedRight(keyword);
    // Trailing blanks are trimmed first, so "*ERROR   " matches while "*ERRORX" does not.
    if (k == "*ERROR")
        output = "X_ERROR_ACTION";
    else if (k == "*NEXT")
        output = "X_NEXT_ACTION";
    else if (k == "*ACCEPT")
        output = "X_ACCEPT_ACTION";
}

// Only the first two bytes are compared; a shorter code cannot match.
bool P3109_fIsObjectTypeCode(std::string_view code)
{
    const std::string_view type = code.substr(0, 2);
    return type == "FL" || type == "CO" || type == "PR";
}

bool P3109_fIsPageField(std::string_view name)
{
    // Needs at least 10 bytes; byte 3 is not checked, so "REP1PAGE  " matches.
    return name.size() >= 10 && name[0] == 'R' && name[1] == 'E' && name[2] == 'P' && name.substr(4, 4) == "PAGE" &&
           name[8] == ' ';
}

// Usable as a qsort-style comparator over 10-byte command names; the memcmp result is reduced to
// -1, 0 or 1.
int P3109_lCompareCommandName(const void* pName1, const void* pName2)
{
    int r = std::memcmp(pName1, pName2, 10);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// Removes only one leading occurrence of the first national character, and only when that
// character is neither blank nor NUL.
std::string P3109_DropNationalChar(std::string_view name)
{
    const FFC_CONTEXT* ctx = P3109_Context();
    if (ctx && ctx->cNatChar1 != ' ' && ctx->cNatChar1 != '\0' && !name.empty() && name[0] == ctx->cNatChar1)
        name.remove_prefix(1);
    return std::string(name);
}

std::string_view P3109_TrimmedRight(std::string_view text)
{
    return dqov::text::TrimmedRight(text);
}

// Blanks, NUL, form feed, newline and carriage return all count as blank, and empty text counts as
// blank.
bool P3109_fBlankText(std::string_view text)
{
    /* a blank field is mostly blanks: eight of them are passed at a time */
    constexpr uint64_t kEightBlanks = 0x2020202020202020ull;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        uint64_t eight;
        if (text.size() - i >= sizeof eight) {
            std::memcpy(&eight, text.data() + i, sizeof eight);
            if (eight == kEightBlanks) {
                // Seven is added because the loop's ++i supplies the eighth.
                i += sizeof eight - 1;
                continue;
            }
        }
        const char c = text[i];
        if (c != ' ' && c != '\0' && c != '\f' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

// The length returned by BeforeBlankWords bounds the text before TrimmedRight removes what remains
// of the trailing blanks.
std::string P3109_TrimRight(std::string_view text)
{
    /* a field's blank words passed first (fields are mostly blank), then
       its last bytes as TrimmedRight takes them */
    text = text.substr(0, dqov::text::BeforeBlankWords(text.data(), text.size()));
    return std::string(dqov::text::TrimmedRight(text));
}

// Empty or blank text yields a single blank, as in P3109_pszCopyTrimmed.
std::string P3109_NameText(const char* pField, size_t ulLength)
{
    std::string s = P3109_TrimRight(std::string_view(pField, ulLength));
    return s.empty() ? std::string(" ") : s;
}

// The state holds two GUID texts, each made on first request and reused after that; iWhich 0 picks
// the first, and any other value the second.
const std::string& P3109_GuidText(int iWhich)
{
    GEN_MODULE_STATE& g = P3109_State();
    std::string& text = iWhich == 0 ? g.guid161 : g.guid162;
    if (!text.empty())
        return text;
    DQOZ_GUID guid{};
    DosCreateGuid(&guid);
    char buffer[48];
    // The text has hex groups of 8, 4, 4, 4 and 12 digits with dashes, 36 bytes in all, which fits
    // the 48-byte buffer.
    std::snprintf(buffer, sizeof buffer, "%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  static_cast<unsigned long>(guid.data1), guid.data2, guid.data3, guid.data4[0], guid.data4[1],
                  guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5], guid.data4[6], guid.data4[7]);
    text = buffer;
    return text;
}

// Numbers from 0 to 9999 are written directly, so 42 gives "0042"; others go through
// FIX_ulZeroPadded, and the length it returns is the one used.
void P3109_FourDigits(int iNumber, std::string& out)
{
    if (iNumber >= 0 && iNumber <= 9999) {
        /* the common number: four digits, written here */
        const char text[4] = {static_cast<char>('0' + iNumber / 1000), static_cast<char>('0' + iNumber / 100 % 10),
                              static_cast<char>('0' + iNumber / 10 % 10), static_cast<char>('0' + iNumber % 10)};
        out.assign(text, 4);
        return;
    }
    char text[24];
    out.assign(text, FIX_ulZeroPadded(iNumber, 4, text));
}

// Formats printf-style into a 256-byte buffer first; a longer result is formatted again into a
// string of the exact size, and an empty result or a failure gives an empty string.
std::string P3109_Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    // The first vsnprintf consumes its list, so it is given a copy and args stays unread for the
    // second pass.
    va_copy(copy, args);
    /* most texts are short: formatted once into a buffer here */
    char buffer[256];
    const int n = std::vsnprintf(buffer, sizeof buffer, pszFormat, copy);
    va_end(copy);
    std::string text;
    if (n > 0 && static_cast<size_t>(n) < sizeof buffer) {
        text.assign(buffer, static_cast<size_t>(n));
    } else if (n > 0) {
        text.assign(static_cast<size_t>(n), '\0');
        // size()+1 leaves room for the terminating NUL that the string's buffer already provides.
        std::vsnprintf(text.data(), text.size() + 1, pszFormat, args);
    }
    va_end(args);
    return text;
}
