// The messages a run context's store holds, as the tests read them.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "dqov/runcontrol/ffc_check_message.h"
#include "dqov/runcontrol/record_store.h"

namespace testsupport {

// Severity, a blank and the text (up to its first NUL), in store order.
inline std::vector<std::string> RunMessages(FFC_CONTEXT* ctx)
{
    std::vector<std::string> out;
    RS_ListMessageGroups(
        ctx,
        [](const FFC_MESSAGE_GROUP* g, void* user) {
            for (uint32_t i = 0; i < g->ulCount; ++i) {
                const FFC_CHECK_MESSAGE& m = *g->apMessages[i];
                static_cast<std::vector<std::string>*>(user)->push_back(
                    std::string(1, m.cSeverity) + " " + std::string(m.acText, strnlen(m.acText, sizeof m.acText)));
            }
        },
        &out);
    return out;
}

}  // namespace testsupport
