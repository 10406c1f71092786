// Run modes, colours and the routing of status lines and plain texts.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "dqov/runcontrol/messages.h"
#include "platform/dqoz/dqoz_edge.h"
#include "runcontrol/painter_internal.h"
#include "runcontrol/rc_internal.h"
#include "runcontrol/services_bridge.h"

namespace {

// Held for a whole line in WriteToolsLine, so lines written from several threads never mix.
std::mutex g_outputMutex;
int16_t g_runMode = 0;
// The colour that a severity of 0 or above 3 returns to. g_currentColour is the one every tools
// line is written in. Colour 4 has no tag of its own and shows as "<BLU>".
int g_baseColour = 4;
int g_currentColour = 4;

const char* colourTag(int colour)
{
    switch (colour) {
    case 1: return "<RED>";
    case 2: return "<BRN>";
    case 5: return "<GRN>";
    default: return "<BLU>";
    }
}

// Hands the text to put in turn: its visible runs whole, each control
// character between them as \xHH.
template <class Put> void ForVisiblePieces(std::string_view text, Put put)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char u = static_cast<unsigned char>(text[i]);
        // Bytes below 0x20 and the byte 0x7F are escaped; bytes from 0x80 up pass unchanged. For
        // example, "A\tB" is put as "A", "\x09", "B".
        if (u >= 0x20 && u != 0x7F)
            continue;
        // A piece may be empty, as between two control characters or after a final one; both
        // callers accept zero lengths.
        put(text.data() + start, i - start);
        const char escaped[4] = {'\\', 'x', kHex[u >> 4], kHex[u & 0x0F]};
        put(escaped, sizeof escaped);
        start = i + 1;
    }
    put(text.data() + start, text.size() - start);
}

}  // namespace

namespace rc {

void AppendVisibleText(std::string& out, std::string_view text)
{
    ForVisiblePieces(text, [&](const char* piece, size_t n) { out.append(piece, n); });
}

std::string VisibleText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendVisibleText(out, text);
    return out;
}

// Written piece by piece into the stream's own buffer: a line asks for no
// memory, so that a job short of it still shows its lines, its closing
// line last.
void WriteToolsLine(int colour, std::string_view text)
{
    // The tag, the text, the line end and the flush all happen under one lock.
    std::lock_guard<std::mutex> lock(g_outputMutex);
    std::fputs(colourTag(colour), stdout);
    ForVisiblePieces(text, [](const char* piece, size_t n) { std::fwrite(piece, 1, n, stdout); });
    std::fputs("\r\n", stdout);
    std::fflush(stdout);
}

std::string Trimmed(const char* field, size_t width)
{
    if (!field)
        return {};
    size_t n = strnlen(field, width);
    while (n > 0 && field[n - 1] == ' ')
        --n;
    return std::string(field, n);
}

void Pad(char* field, size_t width, std::string_view text)
{
    // Longer text is cut to width. No NUL is written, so field must hold width bytes.
    size_t n = text.size() < width ? text.size() : width;
    std::memcpy(field, text.data(), n);
    std::memset(field + n, ' ', width - n);
}

void IssueText(std::string_view text)
{
    // In editor mode the painter is told of the text first; the text is then shown as message 180,
    // as in every mode except tools.
    switch (g_runMode) {
    case FFC_RUN_MODE_TOOLS: WriteToolsLine(g_currentColour, text); return;
    case FFC_RUN_MODE_EDITOR:
        painter::NoteIssuedText(text);
        bridge::DisplayServicesMessage(180, std::string(text));
        return;
    default: bridge::DisplayServicesMessage(180, std::string(text)); return;
    }
}

void IssueServicesMessage(uint32_t number, const char* arg)
{
    std::string text = ServicesMessageText(number, arg);
    // In tools mode the text goes to the standard output in the current colour; otherwise the
    // services show it under its own number.
    if (g_runMode == FFC_RUN_MODE_TOOLS) {
        WriteToolsLine(g_currentColour, text);
        return;
    }
    bridge::DisplayServicesMessage(number, text);
}

std::string ServicesMessageText(uint32_t number, const char* arg)
{
    return bridge::ServicesMessageText(number, arg ? arg : "");
}

}  // namespace rc

extern "C" {

void FFC_Set_Run_Mode(int16_t mode)
{
    g_runMode = mode;
}
int16_t FFC_sGetRunMode(void)
{
    return g_runMode;
}
int32_t FFC_from_EDITOR(void)
{
    return g_runMode == FFC_RUN_MODE_EDITOR ? 1 : 0;
}
int32_t FFC_from_TOOLS(void)
{
    return g_runMode == FFC_RUN_MODE_TOOLS ? 1 : 0;
}

void FFC_TOOLS_Message(const char* text, int16_t length)
{
    dqoz::DosAtEdge([&] {
        if (!text)
            return;
        // A negative length means a NUL-terminated text. Otherwise at most length bytes are
        // written, ending earlier at a NUL.
        size_t n = length < 0 ? std::strlen(text) : strnlen(text, static_cast<size_t>(length));
        rc::WriteToolsLine(g_currentColour, std::string_view(text, n));
    });
}

void P31O2_SetBaseColour(uint16_t colour)
{
    // Setting the base colour also ends any severity colour in effect.
    g_baseColour = colour;
    g_currentColour = colour;
}

void P31O2_SetSeverityColour(int16_t severity)
{
    // Severities 1, 2 and 3 give colours 1, 2 and 5; every other severity brings back the base
    // colour.
    switch (severity) {
    case 1: g_currentColour = 1; break;
    case 2: g_currentColour = 2; break;
    case 3: g_currentColour = 5; break;
    default: g_currentColour = g_baseColour; break;
    }
}

void P31O2_ShowStatusText(const char* text, int16_t length)
{
    // Unlike FFC_TOOLS_Message, a length of 0 or below shows nothing rather than reading up to a
    // NUL.
    if (!text || length <= 0)
        return;
    std::string line(text, strnlen(text, static_cast<size_t>(length)));
    switch (g_runMode) {
    case FFC_RUN_MODE_TOOLS: FFC_TOOLS_Message(line.data(), static_cast<int16_t>(line.size())); return;
    case FFC_RUN_MODE_SERVICE: bridge::DisplayServicesMessage(180, line); return;
    case FFC_RUN_MODE_EDITOR:
        // In the editor, a text the painter takes as progress is not shown again; any other text
        // is shown only while tracing. Modes not named here show nothing.
        if (painter::ShowProgressText(line))
            return;
        if (painter::TraceOn())
            bridge::DisplayServicesMessage(180, line);
        return;
    default: return;
    }
}

void P31O2_IssueText(const char* text)
{
    if (text)
        rc::IssueText(text);
}

}  // extern "C"
