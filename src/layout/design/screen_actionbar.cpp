// The action bar of a process whose screens carry one (X20MUS 'A'): up to
// three lines of six choices in the user's language, a Help choice when the
// process has a help process, and the separator line below them.
#include "layout/design/screen_design.h"

#include <cstring>

#include "layout/action_bar.h"

extern "C" void P3097_StartScreenDesign(void)
{
    using namespace layout::design;
    ScreenDesign& s = ScreenStep();
    std::memset(s.choiceLines, ' ', sizeof s.choiceLines);
    std::memset(s.separator, ' ', sizeof s.separator);
    s.actionBarLines = 0;
    s.firstFree = 1;
    if (!s.process || s.process->cMenuStyle != 'A')
        return;
    // Choice k of a bar line takes the 13 characters from 13 * (k - 1).
    s.actionBarLines = layout::ReadActionBar(s.ctx, s.process, [&s](int32_t number, const char* text) {
        const int32_t slot = (number - 1) % layout::kActionBarSlots;
        std::memcpy(s.choiceLines[layout::ActionBarLine(number) - 1] + layout::kActionBarSlotWidth * slot, text, 10);
    });
    if (s.actionBarLines > 0) {
        s.firstFree = s.actionBarLines + 2;
        std::memset(s.separator + 2, '-', 78);
    }
}
