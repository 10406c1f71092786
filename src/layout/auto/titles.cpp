// Titles (DC_P3125): a screen title is a literal, the function's own
// description ("*FUNCTIO...") or a multilingual variable ("*MTXT..."). It is
// measured in every language of the partition; the current language's text
// is handed back, centred in the widest width.
#include <algorithm>
#include <cstring>
#include <string>

#include "dqov/runcontrol/fatal.h"
#include "dqov/runcontrol/fix.h"
#include "layout/layout.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"

namespace {

// One shared state per title resolution: the trimmed keys of the look-ups, the cap (available
// width, at most 40) and a 100-character measuring buffer.
struct TitleModule {
    std::string partition, language, process, function;
    int32_t capped = 0;
    char measure[100];
};

TitleModule& Title()
{
    // A single function-local static, which P3125_ResolveTitleText refills before any text is
    // measured.
    static TitleModule t;
    return t;
}

void P3125_TrimTitle(char* result, int32_t* length)
{
    TitleModule& t = Title();
    // The result is blanked on each call, so after a run of measurements it holds the last text
    // measured.
    std::memset(result, ' ', 40);
    const char* m = t.measure;
    int32_t first = 0;
    while (first < 100 && m[first] == ' ')
        ++first;
    // An all-blank text leaves the result blank and the length unchanged.
    if (first == 100)
        return;
    int32_t last = 99;
    while (m[last] == ' ')
        --last;
    const int32_t span = last - first + 1;
    std::memcpy(result, m + first, static_cast<size_t>(std::min(span, t.capped)));
    // The length only grows, and only to a span that fits the cap. With cap 30, texts of 12 and 25
    // leave 25; a 35-character text is copied cut to 30 but does not change the length.
    if (span <= t.capped && span > *length)
        *length = span;
}

void Measure(const char* text, size_t width, char* result, int32_t* length)
{
    TitleModule& t = Title();
    std::memset(t.measure, ' ', sizeof t.measure);
    // Texts longer than the 100-character buffer are measured cut to 100.
    std::memcpy(t.measure, text, std::min(width, sizeof t.measure));
    P3125_TrimTitle(result, length);
}

// Opens a cursor on the declared statement and hands every row to `row`;
// a failure of the statement ends the run.
template <typename Row, typename... Columns>
void ForEachRow(SSQL_AREA& area, const char* const tags[4], Row row, Columns... columns)
{
    uint16_t cursor = 0;
    SSQL_SetLocation(tags[0]);
    if (SSQL_sOpenExt(&cursor) == SSQL_RC_ERROR)
        FFC_SQL_Error(nullptr, tags[0]);
    SSQL_SQLDA *ca = nullptr, *da = nullptr;
    for (bool first = true;; first = false) {
        const char* tag = first ? tags[1] : tags[2];
        SSQL_SetLocation(tag);
        // The number of fetched columns is the number of column arguments passed.
        unsigned short rc =
            SSQL_sFetchExt(&area, cursor, &ca, &da, static_cast<uint16_t>(sizeof...(Columns)), columns...);
        if (rc == SSQL_RC_ERROR)
            FFC_SQL_Error(ca, tag);
        if (rc != SSQL_RC_OK)
            break;
        row();
    }
    SSQL_SetLocation(tags[3]);
    if (SSQL_sCloseExt(cursor, &ca, &da) == SSQL_RC_ERROR)
        FFC_SQL_Error(nullptr, tags[3]);
}

struct Varying78 {
    uint16_t length = 0;
    char text[78];
    // Blanks the rest of the 78 characters after the stated length, so no bytes from an earlier
    // row remain.
    void pad() { std::memset(text + std::min<uint16_t>(length, 78), ' ', 78 - std::min<uint16_t>(length, 78)); }
};

// Every language's description is measured to find the widest. The row in the job's language is
// kept and measured last, so the result holds it; without such a row the result is "N/A".
void FunctionDescription(const char* language, char* result, int32_t* length)
{
    TitleModule& t = Title();
    char chosen[40];
    dqov::text::Pad(chosen, 40, "N/A");
    SSQL_AREA area;
    // the text of the description table's look-up, so that the job
    // prepares the statement once for both
    SSQL_DeclareExt(&area,
                    "SELECT X67PLN, X67DES FROM QV_DTA.QV_F67 WHERE X67P_I = '%s' AND   X67MOD = '%s' AND   "
                    "X67FMT = '%s'",
                    t.partition.c_str(), t.process.c_str(), t.function.c_str());
    static constexpr const char* kTags[4] = {"DC_P3125/SQL001", "DC_P3125/SQL002", "DC_P3125/SQL003",
                                             "DC_P3125/SQL004"};
    struct {
        uint16_t length;
        char text[40];
    } description{};
    char rowLanguage[4];
    ForEachRow(
        area, kTags,
        [&] {
            // The fixed 40-character text is blanked past the fetched length before it is compared
            // or measured.
            std::memset(description.text + std::min<uint16_t>(description.length, 40), ' ',
                        40 - std::min<uint16_t>(description.length, 40));
            if (std::memcmp(rowLanguage, language, 4) == 0)
                std::memcpy(chosen, description.text, 40);
            Measure(description.text, 40, result, length);
        },
        SSQL_FIXED(rowLanguage, 4), SSQL_VARYING(&description, 40));
    Measure(chosen, 40, result, length);
}

void MultilingualVariable(const char* title, const char* language, char* result, int32_t* length)
{
    // All languages' values are measured first for the width. The single-row look-up in the
    // current language then supplies the text to return; if it finds no row, the result holds what
    // the last measured row left.
    TitleModule& t = Title();
    const std::string name = dqov::text::Trim(title, 20);
    SSQL_AREA area;
    SSQL_DeclareExt(&area, "SELECT X61VAL FROM QV_DTA.QV_F61 WHERE X61P_I = '%s' AND X61MTX = '%s'",
                    t.partition.c_str(), name.c_str());
    static constexpr const char* kTags[4] = {"DC_P3125/SQL005", "DC_P3125/SQL006", "DC_P3125/SQL007",
                                             "DC_P3125/SQL008"};
    Varying78 value;
    ForEachRow(
        area, kTags,
        [&] {
            value.pad();
            Measure(value.text, 78, result, length);
        },
        SSQL_VARYING(&value, 78));
    SSQL_DeclareExt(&area, "SELECT X61VAL FROM QV_DTA.QV_F61 WHERE X61P_I = '%s' AND X61MTX = '%s' AND X61PLN = '%s'",
                    t.partition.c_str(), name.c_str(), t.language.c_str());
    SSQL_SetLocation("DC_P3125/SQL009");
    SSQL_SQLDA *ca = nullptr, *da = nullptr;
    Varying78 current;
    unsigned short rc = SSQL_sRunExt(&area, &ca, &da, 1, SSQL_VARYING(&current, 78));
    if (rc == SSQL_RC_ERROR)
        FFC_SQL_Error(ca, "DC_P3125/SQL009");
    // The single-row statement is closed whatever its result, before that result is used.
    SSQL_sCloseExt(SSQL_SINGLE_ROW, &ca, &da);
    if (rc == SSQL_RC_OK) {
        current.pad();
        Measure(current.text, 78, result, length);
    }
}

}  // namespace

extern "C" void P3125_ResolveTitleText(FFC_CONTEXT* pContext, const FFC_PROCESS_DEFINITION* pProcess,
                                       const FFC_FUNCTION_DEFINITION* pFunction, const char* pachTitle,
                                       char* pachResult, int32_t* plLength, int32_t lAvailableGiven,
                                       int32_t* plStartColumn, const void*)
{
    // a width below 1 holds nothing: the title then comes out as for width 0
    const int32_t lAvailable = std::max<int32_t>(lAvailableGiven, 0);
    TitleModule& t = Title();
    t.partition = dqov::text::Trim(pContext->acPartition, 3);
    t.language = dqov::text::Trim(pContext->acLanguage, 4);
    t.process = dqov::text::Trim(pProcess->acProcess, 10);
    t.function = dqov::text::Trim(pFunction->acFunction, 7);
    t.capped = std::min<int32_t>(lAvailable, 40);
    std::memset(pachResult, ' ', 40);
    // A title starting "*FUNCTIO" uses the function's descriptions and one starting "*MTXT" uses a
    // multilingual variable; any other title is taken as a literal of 40 characters.
    if (layout::IsFunctionTitle(std::string_view(pachTitle, 40)))
        FunctionDescription(pContext->acLanguage, pachResult, plLength);
    else if (std::memcmp(pachTitle, "*MTXT", 5) == 0)
        MultilingualVariable(pachTitle, pContext->acLanguage, pachResult, plLength);
    else
        Measure(pachTitle, 40, pachResult, plLength);
    if (*plLength > 40)
        *plLength = 40;
    // A title that measured nothing, or came out blank, becomes "N/A" with length 3.
    if (*plLength <= 0 || dqov::text::Trim(pachResult, 40).empty()) {
        dqov::text::Pad(pachResult, 40, "N/A");
        *plLength = 3;
    }
    // A title wider than the space is cut to it; from 1 to 39 the tail is blanked. With no space
    // the length becomes 0 and nothing is centred.
    if (*plLength > lAvailable) {
        *plLength = lAvailable;
        if (lAvailable >= 1 && lAvailable <= 39)
            std::memset(pachResult + lAvailable, ' ', static_cast<size_t>(40 - lAvailable));
    }
    if (*plLength > 0)
        FIX_CentreText(pContext, pachResult, static_cast<uint32_t>(*plLength), pContext->cTitleUpper);
    // The start column centres the title in the available width: available 37 and length 20 give
    // 8. Results of 1 or less become 2, so available 20 and length 20 start at 2.
    int32_t start = (lAvailable - *plLength) / 2;
    *plStartColumn = start <= 1 ? 2 : start;
}

namespace layout {

bool ShowsPopUpIdentifier(const FFC_CONTEXT* ctx)
{
    // Without a context the pop-up identifier is shown.
    return ctx == nullptr || ctx->cPopupIdentifier != 'N';
}

bool IsFunctionTitle(std::string_view title)
{
    return title.substr(0, 8) == "*FUNCTIO";
}

char ScreenTitleLine(const FFC_CONTEXT* ctx, const FFC_PARSED_COMMAND& command)
{
    const std::string stdHead = dqov::cmdparm::ParmText(command, "STD_HEAD");
    // STD_HEAD's first character decides, or its second when it starts with '*': "*NO" gives 'N',
    // "*YES" gives 'Y'. An empty value gives 'X', meaning undecided.
    const char head = stdHead.empty() ? 'X' : stdHead[0] == '*' && stdHead.size() > 1 ? stdHead[1] : stdHead[0];
    if (head != 'X')
        return head;
    const std::string name = dqov::text::Trim(command.acName, sizeof command.acName);
    // An undecided DISPLAY or REQUEST with *OVERLAY as its first or second option gets no title
    // line; otherwise the context's setting decides.
    if ((name == "DISPLAY" || name == "REQUEST") && (dqov::cmdparm::ParmText(command, "OPTIONS", 0, 0) == "*OVERLAY" ||
                                                     dqov::cmdparm::ParmText(command, "OPTIONS", 0, 1) == "*OVERLAY"))
        return 'N';
    return ctx->cTitleLines == 'N' ? 'N' : 'Y';
}

std::string PanelIdentifierNumber(int32_t line)
{
    const std::string digits = std::to_string(std::max<int32_t>(line, 0));
    // The number has at least 2 digits up to 99, 3 up to 999, and 4 beyond: 7 gives "07" and 150
    // gives "150". A negative line gives "00".
    const size_t least = line <= 99 ? 2 : line <= 999 ? 3 : 4;
    return std::string(least > digits.size() ? least - digits.size() : 0, '0') + digits;
}

std::string PanelIdentifier(std::string_view given, std::string_view function, int32_t line)
{
    // Trailing blanks are removed; an all-blank identifier becomes empty.
    std::string_view trimmed = given.substr(0, given.find_last_not_of(' ') + 1);
    if (trimmed != "*AUTO")
        return std::string(trimmed);
    std::string_view name = function.substr(0, std::min<size_t>(function.size(), 7));
    name = name.substr(0, name.find_last_not_of(' ') + 1);
    return std::string(name) + PanelIdentifierNumber(line);
}

}  // namespace layout
