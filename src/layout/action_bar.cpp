// The action bar's choices as the process stores them, and the lines they
// take on the screen.
#include "layout/action_bar.h"

#include <cstdio>
#include <string>

#include "dqov/runcontrol/fatal.h"
#include "params/fixed_text.h"
#include "platform/dqos/dqos.h"

namespace layout {

namespace {

// Counts the module rows of QV_F20 in the context's partition named HELP, the context's cNatChar3
// twice, then AB; with '$' that name is HELP$$AB once its two trailing blanks are trimmed. A
// failed query goes to FFC_SQL_Error under P3097_05.
bool HelpProcessExists(const FFC_CONTEXT* ctx)
{
    char name[11];
    // The format yields exactly 10 characters, so the 11-byte buffer keeps room for the
    // terminator.
    std::snprintf(name, sizeof name, "HELP%c%cAB  ", ctx->cNatChar3, ctx->cNatChar3);
    const std::string partition = dqov::text::Trim(ctx->acPartition, 3);
    SSQL_AREA area;
    SSQL_SetLocation("P3097_05");
    SSQL_DeclareExt(&area, "SELECT COUNT(*) FROM QV_DTA.QV_F20 WHERE X20P_I = '%s' AND X20MOD = '%s'",
                    partition.c_str(), dqov::text::Trim(name, 10).c_str());
    SSQL_SQLDA *ca = nullptr, *da = nullptr;
    uint32_t count = 0;
    if (SSQL_sRunExt(&area, &ca, &da, 1, SSQL_U32(&count)) == SSQL_RC_ERROR)
        FFC_SQL_Error(ca, "P3097_05");
    SSQL_sCloseExt(SSQL_SINGLE_ROW, &ca, &da);
    return count > 0;
}

}  // namespace

int32_t ActionBarLine(int32_t number)
{
    if (number < 1 || number > kActionBarChoices)
        return 0;
    // Six slots per line: 6 gives 5/6+1 = 1, 7 gives 6/6+1 = 2, 18 gives 17/6+1 = 3.
    return (number - 1) / kActionBarSlots + 1;
}

int32_t ReadActionBar(const FFC_CONTEXT* ctx, const FFC_PROCESS_DEFINITION* process, const ActionBarPlace& place)
{
    if (!process || process->cMenuStyle != 'A')
        return 0;
    int32_t lines = 0;
    // Numbers outside 1 to 18 are dropped; since rows come ordered by X71BNO, lines ends as the
    // line of the highest number shown.
    auto show = [&](int32_t number, const char* text) {
        const int32_t line = ActionBarLine(number);
        if (line == 0)
            return;
        if (place)
            place(number, text);
        lines = line;
    };
    const std::string partition = dqov::text::Trim(ctx->acPartition, 3);
    const std::string name = dqov::text::Trim(process->acProcess, 10);
    const std::string language = dqov::text::Trim(ctx->acLanguage, 4);
    SSQL_AREA area;
    SSQL_DeclareExt(&area,
                    "SELECT X71BNO, X71BDS FROM QV_DTA.QV_F71 WHERE X71P_I = '%s' AND  X71MOD = '%s' AND  "
                    "X71PLN = '%s' ORDER BY X71BNO",
                    partition.c_str(), name.c_str(), language.c_str());
    uint16_t cursor = 0;
    SSQL_SetLocation("P3097_01");
    if (SSQL_sOpenExt(&cursor) == SSQL_RC_ERROR)
        FFC_SQL_Error(nullptr, "P3097_01");
    SSQL_SQLDA *ca = nullptr, *da = nullptr;
    int32_t number = 0, lastNumber = 0;
    char text[10];
    // The first fetch and the later ones report errors under different location tags; any result
    // other than OK, such as the end of the rows, ends the loop.
    for (bool first = true;; first = false) {
        const char* tag = first ? "P3097_02" : "P3097_03";
        SSQL_SetLocation(tag);
        const unsigned short rc =
            SSQL_sFetchExt(&area, cursor, &ca, &da, 2, SSQL_I32(&number), SSQL_FIXED(text, sizeof text));
        if (rc == SSQL_RC_ERROR)
            FFC_SQL_Error(ca, tag);
        if (rc != SSQL_RC_OK)
            break;
        show(number, text);
        // Recorded even for a number the bar cannot show, so the Help choice follows the last row
        // read.
        lastNumber = number;
    }
    SSQL_SetLocation("P3097_04");
    if (SSQL_sCloseExt(cursor, &ca, &da) == SSQL_RC_ERROR)
        FFC_SQL_Error(nullptr, "P3097_04");
    const FFC_FUNCTION_KEY_DEF& help = ctx->aFunctionKeys[2];
    const bool assigned = !(help.acValue[0] == '0' && help.acValue[1] == '0') && help.acValue[0] != '\0';
    // Help takes the number after the last row only while that is within 18, the key at index 2 is
    // neither empty nor 00, and the help process exists; the query runs only when the other tests
    // pass.
    if (lastNumber + 1 <= kActionBarChoices && assigned && HelpProcessExists(ctx))
        show(lastNumber + 1, help.acCaption);
    return lines;
}

}  // namespace layout
