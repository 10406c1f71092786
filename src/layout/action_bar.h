/* The action bar of a process whose screens carry one (X20MUS 'A'): its
 * choices in the run's language, placed by their numbers (1-6 on bar line
 * 1, 7-12 on line 2, 13-18 on line 3), a Help choice after the last when
 * the process has a help process, and a separator line below. The screen
 * design step draws it; the automatic screen layout keeps the screen's
 * fields below the lines it takes. Both learn the lines it takes here. */
#ifndef DQOV_LAYOUT_ACTION_BAR_H
#define DQOV_LAYOUT_ACTION_BAR_H

#include <stdint.h>

#include <functional>

#include "dqov/runcontrol/definitions.h"
#include "dqov/runcontrol/ffc_context.h"

namespace layout {

constexpr int32_t kActionBarChoices = 18, kActionBarSlots = 6, kActionBarSlotWidth = 13;

/* The bar line (1 to 3) that a choice of this number stands on; 0 for a
 * number the bar cannot show. */
int32_t ActionBarLine(int32_t number);

/* A choice the bar shows: its number and its 10-character text. */
using ActionBarPlace = std::function<void(int32_t number, const char* text)>;

/* Reads the action bar of the process: every choice it shows goes to place
 * (when given), ascending by number, the Help choice last. Returns the bar
 * lines the choices take (0 to 3), the separator line not counted: the line
 * of the last choice shown, as the choices come in ascending number. 0 when
 * the process's screens carry no action bar. */
int32_t ReadActionBar(const FFC_CONTEXT* ctx, const FFC_PROCESS_DEFINITION* process, const ActionBarPlace& place);

}  // namespace layout

#endif
