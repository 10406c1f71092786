/* Loading of the keyword area from the repository's keyword table (QV_F98,
 * rows of class 'M') and alias table (QV_F97). */
#include <cstring>

#include "dqov/runcontrol/fix.h"
#include "params/cmdparm.h"
#include "params/cmdparm_internal.h"
#include "platform/dqos/dqos.h"

namespace {

// The first `width` characters of the value with leading zeros ("%0*ld").
void PutNumber(char* field, size_t width, long value)
{
    // the numbers of the tables fit their fields: their digits are written
    // straight in
    long limit = 1;
    // limit is 10 to the power of width, so width 3 gives 1000 and only 0 to 999 take the
    // digit-by-digit path.
    for (size_t i = 0; i < width; ++i)
        limit *= 10;
    if (value >= 0 && value < limit) {
        // Digits are written from the rightmost position leftwards, dividing by 10 each step, so
        // 42 at width 3 becomes "042".
        for (size_t i = width; i-- > 0; value /= 10)
            field[i] = static_cast<char>('0' + value % 10);
        return;
    }
    // Negative values, or values with more digits than the field, are formatted by
    // FIX_ulZeroPadded instead, and only its first width characters are copied.
    char text[24];
    FIX_ulZeroPadded(value, static_cast<uint32_t>(width), text);
    std::memcpy(field, text, width);
}

// The rows go into the fetch buffers only: the fetches make no
// communication or descriptor areas.
struct CursorGuard {
    uint16_t cursor = 0;
    bool open = false;
    ~CursorGuard()
    {
        // The cursor is closed on every return from the loaders, but only once open has been set
        // after a successful open.
        if (open)
            SSQL_sCloseExt(cursor, nullptr, nullptr);
    }
};

// Appends rows after the count already held and advances count. Returns -1 when a statement fails,
// 1 when the area already holds CMDPARM_KEYWORD_ENTRY_MAX entries, and 0 after the last row.
int16_t LoadKeywordRows(CMDPARM_KEYWORD_ENTRY* entries, uint16_t& count)
{
    SSQL_AREA area;
    SSQL_SetLocation("CMDPARM/QV_F98/A");
    if (SSQL_DeclareExt(&area,
                        "SELECT X98CMD, X98PRM, X98SEQ, X98ELM, X98TYP, X98LAY, X98KND, X98LEN, X98ENT, "
                        "X98OFS, X98CNT, X98POS, X98KWD, X98VEL FROM QV_DTA.QV_F98 WHERE X98ROC = '%c' "
                        "ORDER BY X98CMD, X98SEQ, X98TYP, X98ELM",
                        'M') != SSQL_RC_OK)
        return -1;
    CursorGuard c;
    if (SSQL_sOpenExt(&c.cursor) != SSQL_RC_OK)
        return -1;
    c.open = true;
    for (;;) {
        char command[10], keyword[10], type, layout, kind, positional, value[20];
        int32_t seq = 0, element = 0, width = 0, entries_ = 0, offset = 0, countAt = 0, valueOf = 0;
        unsigned short rc = SSQL_sFetchExt(
            &area, c.cursor, nullptr, nullptr, 14, SSQL_FIXED(command, 10), SSQL_FIXED(keyword, 10), SSQL_I32(&seq),
            SSQL_I32(&element), SSQL_FIXED(&type, 1), SSQL_FIXED(&layout, 1), SSQL_FIXED(&kind, 1), SSQL_I32(&width),
            SSQL_I32(&entries_), SSQL_I32(&offset), SSQL_I32(&countAt), SSQL_FIXED(&positional, 1),
            SSQL_FIXED(value, 20), SSQL_I32(&valueOf));
        if (rc == SSQL_RC_ERROR)
            return -1;
        // Any code other than OK or ERROR, such as the end of the rows, ends the loop normally.
        if (rc != SSQL_RC_OK)
            break;
        if (count >= CMDPARM_KEYWORD_ENTRY_MAX)
            return 1;
        CMDPARM_KEYWORD_ENTRY& e = entries[count++];
        // The entry is blanked first, so any field not set below stays blank.
        std::memset(&e, ' ', sizeof e);
        e.cRowType = type;
        std::memcpy(e.acCommand, command, 10);
        std::memcpy(e.acKeyword, keyword, 10);
        PutNumber(e.acParmSeq, 3, seq);
        // an element row its number; a value or width row the element it belongs to
        const int32_t of = type == 'P' ? element : valueOf;
        // A 'P' row with element 3 gets '3'; a number outside 1 to 9, such as 0 or 12, leaves the
        // column blank.
        e.cElement = of >= 1 && of <= 9 ? static_cast<char>('0' + of) : ' ';
        e.cLayout = layout;
        e.cKind = kind;
        PutNumber(e.acWidth, 4, width);
        PutNumber(e.acEntries, 3, entries_);
        PutNumber(e.acOffset, 4, offset);
        // A negative count position leaves acCountAt blank.
        if (countAt >= 0)
            PutNumber(e.acCountAt, 4, countAt);
        e.cPositional = positional;
        std::memcpy(e.acValue, value, 20);
    }
    return 0;
}

// An alias row keeps the alias in the keyword slot and the keyword it stands for in the first 10
// characters of the value; everything else stays blank.
int16_t LoadAliasRows(CMDPARM_KEYWORD_ENTRY* entries, uint16_t& count)
{
    SSQL_AREA area;
    SSQL_SetLocation("CMDPARM/QV_F97/A");
    if (SSQL_DeclareExt(&area, "SELECT X97CMD, X97ALS, X97PRM FROM QV_DTA.QV_F97 ORDER BY X97CMD, X97ALS") !=
        SSQL_RC_OK)
        return -1;
    CursorGuard c;
    if (SSQL_sOpenExt(&c.cursor) != SSQL_RC_OK)
        return -1;
    c.open = true;
    for (;;) {
        char command[10], alias[10], keyword[10];
        unsigned short rc = SSQL_sFetchExt(&area, c.cursor, nullptr, nullptr, 3, SSQL_FIXED(command, 10),
                                           SSQL_FIXED(alias, 10), SSQL_FIXED(keyword, 10));
        if (rc == SSQL_RC_ERROR)
            return -1;
        if (rc != SSQL_RC_OK)
            break;
        if (count >= CMDPARM_KEYWORD_ENTRY_MAX)
            return 1;
        CMDPARM_KEYWORD_ENTRY& e = entries[count++];
        std::memset(&e, ' ', sizeof e);
        e.cRowType = 'A';
        std::memcpy(e.acCommand, command, 10);
        std::memcpy(e.acKeyword, alias, 10);
        std::memcpy(e.acValue, keyword, 10);
    }
    return 0;
}

}  // namespace

// The entry layout must stay exactly 66 bytes.
static_assert(sizeof(CMDPARM_KEYWORD_ENTRY) == 66);

extern "C" int16_t CMDPARM_sLoadKeywordTables(void* pArea, uint16_t* pusCount)
{
    auto* entries = static_cast<CMDPARM_KEYWORD_ENTRY*>(pArea);
    uint16_t count = 0;
    // Alias rows are loaded only when the keyword rows loaded fully. Otherwise the partial count
    // is still stored and indexed, and the error code is returned.
    int16_t rc = LoadKeywordRows(entries, count);
    if (rc == 0)
        rc = LoadAliasRows(entries, count);
    *pusCount = count;
    dqov::cmdparm::IndexCommandViews(pArea, count);
    return rc;
}
