// The editor's painter exchange block registered for the job, and the
// progress window's state as the status routing sees it.
#include <mutex>
#include <string>

#include "dqov/runcontrol/painter.h"
#include "platform/dqoz/dqoz_edge.h"
#include "runcontrol/painter_internal.h"

namespace {

// The exchange block registered through PassPaintStrPtr; it stays null until then, and each
// function below checks it before reading or writing it.
FFC_PAINT_STR* g_paint = nullptr;
std::mutex g_progressMutex;
bool g_progressUp = false;
std::string g_progressText;
// Owns the text that the block's pszIssuedText points at, so that pointer stays valid until the
// next NoteIssuedText call replaces it.
std::string g_issuedText;

}  // namespace

namespace painter {

bool TraceOn()
{
    // Tracing counts as on only when a block is registered and its lTrace is exactly 1.
    return g_paint && g_paint->lTrace == 1;
}

void NoteIssuedText(std::string_view text)
{
    if (!g_paint)
        return;
    g_issuedText.assign(text);
    g_paint->pszIssuedText = g_issuedText.c_str();
}

void SetProgressUp(bool up)
{
    std::lock_guard<std::mutex> lock(g_progressMutex);
    g_progressUp = up;
    // Taking the window down drops its text, so a later ProgressText returns empty.
    if (!up)
        g_progressText.clear();
    if (g_paint)
        g_paint->lProgressUp = up ? 1 : 0;
}

bool ProgressUp()
{
    std::lock_guard<std::mutex> lock(g_progressMutex);
    return g_progressUp;
}

void SetProgressText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(g_progressMutex);
    g_progressText = text;
}

std::string ProgressText()
{
    std::lock_guard<std::mutex> lock(g_progressMutex);
    return g_progressText;
}

}  // namespace painter

extern "C" {

void PassPaintStrPtr(FFC_PAINT_STR* paint)
{
    dqoz::DosAtEdge([&] { g_paint = paint; });
}
FFC_PAINT_STR* P31O2_pGetPaintStr(void)
{
    return g_paint;
}

}  // extern "C"

namespace painter {

bool ShowProgressText(const std::string& text)
{
    // When the window is down, nothing is stored or posted and the caller gets false.
    if (!ProgressUp())
        return false;
    SetProgressText(text);
    PostProgressText();
    return true;
}

}  // namespace painter
