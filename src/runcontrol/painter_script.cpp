// The painter script: the painter window of a design session outside the
// editor. A thread owns the window; each request posted to it is answered
// from the next line of the script, as the editor's painter answers from
// the user's input. A request the script cannot answer ends the window, so
// the design steps see the painter gone and keep nothing.
#include "runcontrol/painter_script.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/dqos/dqos.h"
#include "platform/dqoz/dqoz.h"
#include "platform/dqoz/dqoz_edge.h"
#include "platform/winmsg/winmsg.h"

namespace painter {

namespace {

// The editor's painter messages of the report design (numbers 1 to 30).
constexpr char kReportTemplates[30][70] = {
    "Put the cursor on a field to move and press Enter",
    "There is no field or text at the cursor",
    "Field picked: pick more, or put the cursor where they go",
    "A field picked to move is no longer on the line",
    "%s belongs to %s %s, not to the line designed",
    "Field %s moved",
    "Command %s is not known",
    "Text \"%s\": put the cursor where it goes",
    "The line already holds 49 texts",
    "Text placed",
    "Text \"%s\" removed",
    "Put the cursor on the text to remove",
    "Put the cursor on the field to remove",
    "Put the cursor on the field to identify",
    "A text has no identification",
    "Field %s removed",
    "Columns %s to %s",
    "Lines %s to %s",
    "%s would end past the report width",
    "%s would overlap %s",
    "Field %s is not defined",
    "Field %s is already on %s %s",
    "Field %s added: put the cursor where it goes",
    "Field %s placed",
    "This is a repeated copy of the line",
    "%s has no spacing",
    "Spacing of %s changed",
    "The new identification of %s does not fit",
    "Put the cursor on the text to change",
    "%s is a field, not a text",
};

// The editor's painter messages of the screen design (numbers 1 to 35).
constexpr char kScreenTemplates[35][70] = {
    "Screen design",
    "Put the cursor on a field to move and press Enter",
    "There is no field or text at the cursor",
    "Field marked: mark more, or put the cursor where they go",
    "A marked field has no name",
    "The header lines cannot be changed",
    "The function-key lines cannot be changed",
    "The field is hidden",
    "Field %s moved",
    "The field would start outside its format",
    "The field would end outside its format",
    "The field would overlap another field",
    "Command %s is not known",
    "Text \"%s\": put the cursor where it goes",
    "The screen already holds 50 texts",
    "Text placed",
    "Texts go into the first format only",
    "%s is a field, not a text",
    "Text \"%s\" removed",
    "Put the cursor on the text to remove",
    "Put the cursor on the field to remove",
    "Identification %s",
    "A text has no identification",
    "A list field keeps its identification",
    "Screen design",
    "Field %s removed",
    "The cursor is outside the window",
    "The field would lie outside the window",
    "Field %s is not defined",
    "Field %s is already on the screen",
    "Field %s inserted: put the cursor where it goes",
    "The description of %s is too wide for the screen",
    "Put the cursor on the text to change",
    "The field would run over the end of its line",
    "Put the cursor where the window goes",
};

// Handed to each block by start through pTextTable. The groups hold headings with their titles,
// followed by the texts for a function with no report, print line or screen to design.
const FFC_PAINT_TEXTS kTexts = {
    {"Number", "File", "Library"},
    "Reports of the function",
    {"Line", "Command", "Name"},
    "Print lines of the report",
    {"Line", "Command", "Format", "Kind"},
    "Screens of the function",
    "The function has no report to design.",
    "The report has no print line to design.",
    "The function has no screen to design.",
};

// What the painter is asked by each request.
std::string Asked(unsigned request, const FFC_PAINT_STR* p)
{
    // Names each request for failure texts and the transcript. The numbers are the offsets from
    // WM_USER that the painter protocol posts.
    switch (request) {
    case 1: return "command \"" + std::string(p->acRequestCode, 4) + "\"";
    case 2: return "which design step";
    case 5: return "how to leave";
    case 6: return "an identification";
    case 8: return "where the field goes";
    case 9:
    case 14: {
        // a text to change is offered as it stands, leading blanks kept
        std::string now =
            request == 9 ? std::string(p->acTextLine, sizeof p->acTextLine) : std::string(p->acText, sizeof p->acText);
        // The view has an explicit length of 2 so that the NUL is among the characters trimmed;
        // the literal on its own would stop at it. Trailing blanks and NULs go, while leading ones
        // stay.
        const size_t last = now.find_last_not_of(std::string_view(" \0", 2));
        now.erase(last == std::string::npos ? 0 : last + 1);
        return now.empty() ? "a text" : "a text (now \"" + now + "\")";
    }
    case 10: return "a field name";
    case 11: return p->lMode == 0 ? "a report" : "a screen";
    case 13: return "the lines to show";
    case 15: return "the spacing";
    default: return "request " + std::to_string(request);
    }
}

// The keyword that answers a request.
const char* Keyword(unsigned request, const FFC_PAINT_STR* p)
{
    // A script line answers a request only when it starts with this keyword. An unknown request
    // gets "", which no read line has because Known refuses it, so such a request ends the
    // session.
    switch (request) {
    case 1: return "command";
    case 2: return "design";
    case 5: return "leave";
    case 6: return "identify";
    case 8: return "target";
    case 9:
    case 14: return "text";
    case 10: return "field";
    case 11: return p->lMode == 0 ? "report" : "screen";
    case 13: return "lines";
    case 15: return "spacing";
    default: return "";
    }
}

void Pad(char* field, size_t width, const std::string& text)
{
    // Blank-filled first, then copied without a NUL. A longer text is cut to width, though
    // FitsField has refused any longer value before this is called.
    std::memset(field, ' ', width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

// Whether a typed value fits the field of the exchange block it fills: the
// painter's entry fields take no more than their width, so a longer value
// is none the painter could answer with, and is refused with the width
// rather than cut to it.
bool FitsField(const std::string& value, size_t width, const char* what, const char* field, std::string& why)
{
    if (value.size() <= width)
        return true;
    // For example, a 5-character command code gives "the command code is 5 characters long; the
    // painter's command code holds 4".
    why = std::string(what) + " is " + std::to_string(value.size()) + " characters long; the painter's " + field +
          " holds " + std::to_string(width);
    return false;
}

// Whether a value is written as a number: an optional '-' and digits
// (however many: whether it fits is asked apart).
bool LooksLikeNumber(const std::string& text)
{
    // "-" alone and "" are not numbers, since the length must exceed the sign. "+5" is not a
    // number either, while "007" is.
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    return text.size() > digits && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                                               [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The value of a number that the reading (NumbersFit) has found within the
// range of its place in the exchange block; the fallback for a value that
// is no number (a name, a keyword).
int Number(const std::string& text, int fallback)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The fallback also covers an int overflow or trailing characters. Every number read has
    // already passed NumbersFit, so in practice the fallback stands only for words.
    if (!LooksLikeNumber(text) || ec != std::errc() || end != text.data() + text.size())
        return fallback;
    return value;
}

// Where a number of a line goes in the exchange block, and so the values
// it may take: the cursor, spacing and repeat counts are 32-bit words, a
// reply is a 16-bit word.
struct NumberPlace {
    const char* what;
    // long long holds both the 16-bit and the 32-bit bounds, and lets a parsed value be compared
    // against them without overflow.
    long long least, most;
};
constexpr NumberPlace kCursorRow{"the cursor row", INT32_MIN, INT32_MAX};
constexpr NumberPlace kCursorColumn{"the cursor column", INT32_MIN, INT32_MAX};
constexpr NumberPlace kReply{"the reply", INT16_MIN, INT16_MAX};
constexpr NumberPlace kSpacing{"the spacing", INT32_MIN, INT32_MAX};
constexpr NumberPlace kLineNumber{"the line number", INT32_MIN, INT32_MAX};
constexpr NumberPlace kRepeat{"the repeat count", INT32_MIN, INT32_MAX};

// Checks a value that stands for a number of its place. Where a word may
// stand instead (a name, "end", "record"), a value not written as a
// number is taken as that word.
bool NumberFits(const std::string& text, const NumberPlace& place, bool wordAllowed, std::string& why)
{
    // For example, "design end" passes as a word, whereas "spacing two 1" is refused because
    // spacing allows no word.
    if (!LooksLikeNumber(text)) {
        if (wordAllowed)
            return true;
        why = std::string(place.what) + " \"" + text + "\" is not a number";
        return false;
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A digit string too long even for long long fails in from_chars and gets the range message.
    // For example, "design 40000" fails because a reply ends at 32767.
    if (ec == std::errc() && end == text.data() + text.size() && value >= place.least && value <= place.most)
        return true;
    why = std::string(place.what) + " " + text + " is not a number from " + std::to_string(place.least) + " to " +
          std::to_string(place.most);
    return false;
}

// The numbers of a line, each checked against its place in the block.
bool NumbersFit(const std::string& keyword, const std::vector<std::string>& v, std::string& why)
{
    // The row and column are optional; the command code itself is checked against its width when
    // the line is applied.
    if (keyword == "command")
        return (v.size() < 2 || NumberFits(v[1], kCursorRow, false, why)) &&
               (v.size() < 3 || NumberFits(v[2], kCursorColumn, false, why));
    if (keyword == "design" || keyword == "leave" || keyword == "target" || keyword == "report" || keyword == "screen")
        return NumberFits(v[0], kReply, true, why);
    if (keyword == "spacing")
        return NumberFits(v[0], kSpacing, false, why) && NumberFits(v[1], kSpacing, false, why);
    if (keyword != "lines")
        return true;
    // The marks take the forms "body=N", "L=C" and "L=C*N"; for example, "2=X*3" is checked as
    // line number 2 with repeat 3.
    for (const std::string& mark : v) {
        const size_t eq = mark.find('=');
        // A mark without '=' passes here, but Apply refuses any mark but a sole "end", so that
        // script fails when the request comes rather than when it is read.
        if (eq == std::string::npos)
            continue;  // "end", or a mark the painter cannot answer with
        if (mark.compare(0, eq, "body") == 0) {
            if (!NumberFits(mark.substr(eq + 1), kRepeat, false, why))
                return false;
            continue;
        }
        if (!NumberFits(mark.substr(0, eq), kLineNumber, false, why))
            return false;
        const size_t star = mark.find('*', eq);
        if (star != std::string::npos && !NumberFits(mark.substr(star + 1), kRepeat, false, why))
            return false;
    }
    return true;
}

// Splits a line into values: blanks separate them, a double-quoted value
// may hold blanks and "" is one double quote.
bool SplitLine(const std::string& line, std::vector<std::string>& values)
{
    // Values are appended to the caller's vector, and the only failure is an unclosed quote. For
    // example, text "say ""hi""" gives text and say "hi". A quote inside an unquoted value is kept
    // as a character, while "ab"cd gives two values, ab and cd.
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string value;
        if (line[i] != '"') {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                value += line[i++];
            values.push_back(value);
            continue;
        }
        ++i;
        for (;;) {
            if (i >= line.size())
                return false;
            if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                value += '"';
                i += 2;
            } else if (line[i] == '"') {
                ++i;
                break;
            } else {
                value += line[i++];
            }
        }
        values.push_back(value);
    }
    return true;
}

bool Known(const std::string& keyword, size_t values, std::string& why)
{
    struct Form {
        const char* keyword;
        size_t least, most;
    };
    // Each keyword with the least and the most values it takes; "show" takes none and "lines"
    // takes any number of marks up to 999.
    static constexpr Form kForms[] = {{"design", 1, 1},   {"report", 1, 1}, {"screen", 1, 1}, {"lines", 0, 999},
                                      {"command", 1, 3},  {"text", 1, 2},   {"field", 2, 2},  {"spacing", 2, 2},
                                      {"identify", 1, 1}, {"leave", 1, 1},  {"target", 1, 1}, {"show", 0, 0}};
    for (const Form& f : kForms)
        if (keyword == f.keyword) {
            if (values >= f.least && values <= f.most)
                return true;
            // A form with equal bounds names one count; for example, "field X" gives "\"field\"
            // takes 2 value(s)".
            why = "\"" + keyword + "\" takes " + std::to_string(f.least) +
                  (f.most != f.least ? " to " + std::to_string(f.most) : std::string()) + " value(s)";
            return false;
        }
    why = "\"" + keyword + "\" is not a painter reply";
    return false;
}

}  // namespace

std::vector<std::string> RenderScreen(const char* screen)
{
    std::vector<std::string> lines;
    // The screen is 24 rows of 80 bytes, 1920 in all. NULs become blanks and other control bytes
    // become '~', so every line of the transcript is 80 characters wide. Bytes from 128 up are
    // kept.
    for (int line = 0; line < 24; ++line) {
        std::string text(screen + line * 80, 80);
        for (char& c : text)
            if (c == '\0')
                c = ' ';
            else if (static_cast<unsigned char>(c) <= 31)
                c = '~';
        lines.push_back(text);
    }
    return lines;
}

// Shared by the caller's thread (start, stop and the queries) and the painter thread (Procedure
// and Answer). Record, Fail and the queries take the mutex for failure, transcript and observer.
struct PainterScript::State {
    std::vector<ScriptLine> lines;
    size_t next = 0;
    FFC_PAINT_STR block{};
    HEV event = nullptr;
    HWND window = nullptr;
    // start spins on this flag until Run has tried to make the window. Run sets it again after its
    // guarded part, so start does not wait forever when that part ends early.
    std::atomic<bool> ready{false};
    std::thread thread;
    mutable std::mutex mutex;
    std::string failure;
    std::vector<Exchange> transcript;
    std::function<void(const Exchange&)> observer;
    // Rendered from the latest command request; "show" lines and command exchanges both show it.
    std::vector<std::string> lastScreen;

    static LRESULT Procedure(HWND hwnd, unsigned message, WPARAM wParam, LPARAM);
    void Answer(unsigned request, FFC_PAINT_STR* p);
    bool Apply(unsigned request, const ScriptLine& line, FFC_PAINT_STR* p, std::string& why);
    void Fail(const std::string& why);
    void Record(Exchange exchange);
    void Run();
};

// The window's messages come through the message queue's dispatch: nothing
// may leave it. An answer that could not be made (no memory for it) ends
// the session as a failed one, and the job, whose allocation failed, ends.
LRESULT PainterScript::State::Procedure(HWND hwnd, unsigned message, WPARAM wParam, LPARAM)
{
    // Reads back the State that Run gave the window when it made it.
    auto* self = static_cast<State*>(WIN_GetWindowData(hwnd));
    if (!self || message < WM_USER + 1 || message > WM_USER + 19)
        return 0;
    const unsigned request = message - WM_USER;
    // 19 is the busy notice that P31O2_SendPainterBusy sends. It is sent rather than posted, and
    // nothing waits on the event for it.
    if (request == 19)
        return 0;
    auto* p = reinterpret_cast<FFC_PAINT_STR*>(wParam);
    const bool answered = dqoz::DosAtEdge(false, [&] {
        // Request 16 takes no script line, but its event is still posted, so
        // P31O2_PainterRequest16 returns.
        if (request != 16)
            self->Answer(request, p);
        return true;
    });
    // The lambda always returns true, so false can only be DosAtEdge's fallback for a run that did
    // not finish.
    if (!answered) {
        dqoz::DosAtEdge([&] { self->Fail("out of storage"); });
        return 0;
    }
    // After a failure the event is not posted. The waiting caller keeps looping until Fail's
    // WM_QUIT has ended Run and the window is gone, and then receives -1.
    if (self->failure.empty())
        DosPostEventSem(static_cast<HEV>(p->hEvent));
    return 0;
}

void PainterScript::State::Record(Exchange exchange)
{
    // The observer is copied under the lock and called after the lock is released, so an observer
    // may call transcript(), which takes the same mutex.
    std::function<void(const Exchange&)> observer;
    {
        std::lock_guard<std::mutex> lock(mutex);
        transcript.push_back(exchange);
        observer = this->observer;
    }
    if (observer)
        observer(exchange);
}

void PainterScript::State::Fail(const std::string& why)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        failure = why;
    }
    // WM_QUIT ends the message loop in Run, which then destroys the window.
    WIN_PostMessage(window, WM_QUIT, 0, 0);
}

void PainterScript::State::Answer(unsigned request, FFC_PAINT_STR* p)
{
    // Rendered before the "show" lines, so a "show" just ahead of a command reply shows that
    // command's screen.
    if (request == 1)
        lastScreen = RenderScreen(p->acScreen);
    // "show" lines are used up as soon as any request arrives, before the reply is matched. They
    // record only the screen and leave request at 0, which is how the session's observer tells
    // them apart.
    while (next < lines.size() && lines[next].keyword == "show") {
        Exchange shown;
        shown.screen = lastScreen;
        shown.reply = "show";
        Record(shown);
        ++next;
    }
    // For example, "WM_USER+6 (an identification)".
    const std::string asked = "WM_USER+" + std::to_string(request) + " (" + Asked(request, p) + ")";
    if (next >= lines.size())
        return Fail("The painter script has no reply left for " + asked + ".");
    const ScriptLine& line = lines[next];
    if (line.keyword != Keyword(request, p))
        return Fail("Line " + std::to_string(line.number) + " of the painter script answers with \"" + line.keyword +
                    "\", but the painter was asked " + asked + ".");
    Exchange exchange;
    exchange.request = request;
    exchange.asked = Asked(request, p);
    if (request == 1) {
        exchange.requestCode.assign(p->acRequestCode, 4);
        exchange.message.assign(p->acMessageLine, sizeof p->acMessageLine);
        // When the line is all blanks, npos + 1 wraps to 0 and the message becomes empty.
        exchange.message.erase(exchange.message.find_last_not_of(' ') + 1);
        exchange.screen = lastScreen;
    }
    exchange.reply = line.keyword;
    for (const std::string& v : line.values)
        exchange.reply += " " + (v.find(' ') != std::string::npos || v.empty() ? "\"" + v + "\"" : v);
    std::string why;
    // A line that Apply refuses is neither used up nor recorded, and the failure names its line
    // number.
    if (!Apply(request, line, p, why))
        return Fail("Line " + std::to_string(line.number) + " of the painter script cannot answer " + asked +
                    (why.empty() ? "." : ": " + why + "."));
    ++next;
    Record(exchange);
}

bool PainterScript::State::Apply(unsigned request, const ScriptLine& line, FFC_PAINT_STR* p, std::string& why)
{
    const std::vector<std::string>& v = line.values;
    const bool end = v.size() == 1 && v[0] == "end";
    auto answer = [&](const char* code) { Pad(p->acAnswer, 4, code); };
    // Only sFieldValue is cleared for every request. Any other field of the block keeps its
    // earlier value unless the case below sets it.
    p->sFieldValue = 0;
    switch (request) {
    case 1:
        if (!FitsField(v[0], 4, "the command code", "command code", why))
            return false;
        Pad(p->acAnswer, 4, v[0]);
        // The cursor defaults to row 1, column 1.
        p->lCursorRow = v.size() > 1 ? Number(v[1], 1) : 1;
        p->lCursorColumn = v.size() > 2 ? Number(v[2], 1) : 1;
        return true;
    case 2:
        // "end" or any word gives 2. A reply of 3 switches the block to the screen messages and a
        // reply of 4 to the report messages, whatever start chose.
        p->sReply = static_cast<int16_t>(end ? 2 : Number(v[0], 2));
        if (p->sReply == 3 || p->sReply == 4) {
            const bool screens = p->sReply == 3;
            p->pTemplates = screens ? kScreenTemplates : kReportTemplates;
            p->lTemplateCount = screens ? 35 : 30;
        }
        return true;
    // A word gives 3.
    case 5: p->sReply = static_cast<int16_t>(Number(v[0], 3)); return true;
    case 6:
        if (v[0] == "cancel") {
            p->sReply = -1;
            return true;
        }
        // Apart from "cancel" (-1), the identification is one character, whose code goes in
        // sReply. A longer value fails with no reason, and the failure text then ends at the
        // request.
        if (v[0].size() != 1)
            return false;
        p->sReply = static_cast<int16_t>(v[0][0]);
        return true;
    // "record" gives 1, "list" gives 2, and any other word gives 0.
    case 8: p->sReply = static_cast<int16_t>(v[0] == "record" ? 1 : v[0] == "list" ? 2 : Number(v[0], 0)); return true;
    case 9:
        if (!FitsField(v[0], sizeof p->acTextLine, "the text", "text line", why))
            return false;
        Pad(p->acTextLine, sizeof p->acTextLine, v[0]);
        if (v.size() > 1) {
            // The 14 attribute characters are copied as given. Without a second value, the
            // attributes the caller put in the block stay.
            if (v[1].size() != 14) {
                why = "the text attributes are 14 characters, 'Y' or 'N' each";
                return false;
            }
            std::memcpy(p->acTextAttributes, v[1].data(), 14);
        }
        // P31O2_sPainterCommand copies this code back into the caller's request code.
        answer("TS  ");
        return true;
    case 14:
        if (!FitsField(v[0], sizeof p->acText, "the text", "text", why))
            return false;
        Pad(p->acText, sizeof p->acText, v[0]);
        answer("TS  ");
        return true;
    case 10:
        if (!FitsField(v[0], sizeof p->acFieldName, "the field name", "field name", why))
            return false;
        if (v[1].size() != 1) {
            why = "the identification is one letter";
            return false;
        }
        Pad(p->acFieldName, sizeof p->acFieldName, v[0]);
        // The character code of the letter, which the "FS  " branch of P31O2_sPainterCommand hands
        // back as *identification.
        p->sRequestValue = static_cast<int16_t>(v[1][0]);
        answer("FS  ");
        return true;
    case 15:
        p->lLinesBefore = Number(v[0], 0);
        p->lLinesAfter = Number(v[1], 0);
        answer("SS  ");
        return true;
    case 11:
        if (end) {
            p->sReply = -1;
            return true;
        }
        // A number chooses the report directly. Otherwise the value is compared with each offered
        // name (the 10 bytes of acName, trailing blanks trimmed), and only a reply of 1 or more
        // answers. "report 0" is therefore tried as a name.
        if (p->lMode == 0) {
            p->sReply = static_cast<int16_t>(Number(v[0], -1));
            /* a report may be chosen by the name it was offered under */
            for (int32_t i = 0; p->sReply < 1 && i < p->lObjectCount && p->pObjects; ++i) {
                std::string name(p->pObjects[i].acName, 10);
                name.erase(name.find_last_not_of(' ') + 1);
                if (name == v[0])
                    p->sReply = static_cast<int16_t>(p->pObjects[i].lNumber);
            }
            return p->sReply >= 1;
        }
        // The first object whose 1-based position equals the value, or whose 8-byte second name
        // begins with it, is chosen. For example, "screen FMT" chooses an object named "FMT01   ",
        // and an empty value matches the first object.
        for (int32_t i = 0; i < p->lObjectCount && p->pObjects; ++i) {
            const FFC_PAINT_OBJECT& o = p->pObjects[i];
            const bool byFormat = std::string(o.acSecondName, 8).compare(0, v[0].size(), v[0]) == 0;
            if (Number(v[0], 0) != i + 1 && !byFormat)
                continue;
            p->sReply = static_cast<int16_t>(i + 1);
            p->lChosenCommand = o.lNumber;
            p->lChosenSecond = 0;
            std::memcpy(p->acChosenCommandName, o.acName, 10);
            // The 8-byte second name is padded with blanks to the 10 bytes of the chosen format
            // name.
            Pad(p->acChosenFormatName, 10, std::string(o.acSecondName, 8));
            return true;
        }
        return false;
    case 13:
        if (end) {
            p->sReply = -1;
            return true;
        }
        // Each lines reply starts every object as unselected with repeat 1 and the body repeat at
        // 1, so objects not named lose any earlier marks.
        p->lBodyRepeat = 1;
        for (int32_t i = 0; i < p->lObjectCount && p->pSelections; ++i) {
            p->pSelections[i].cSelection = ' ';
            p->pSelections[i].lRepeat = 1;
        }
        for (const std::string& mark : v) {
            const size_t eq = mark.find('=');
            if (eq == std::string::npos)
                return false;
            if (mark.compare(0, eq, "body") == 0) {
                p->lBodyRepeat = Number(mark.substr(eq + 1), 1);
                continue;
            }
            // The index is the 1-based position of the object, and the selection is the character
            // right after '=', so "3=" is refused. For example, "2=X*3" gives object 2 selection
            // 'X' and repeat 3.
            const int index = Number(mark.substr(0, eq), 0);
            if (index < 1 || index > p->lObjectCount || eq + 1 >= mark.size())
                return false;
            FFC_PAINT_SELECTION& s = p->pSelections[index - 1];
            s.cSelection = mark[eq + 1];
            const size_t star = mark.find('*', eq);
            s.lRepeat = star == std::string::npos ? 1 : Number(mark.substr(star + 1), 1);
        }
        p->sReply = 0;
        return true;
    default: return false;
    }
}

// The painter's thread: an exception would end the process from it; a
// window that could not be made leaves the session without a painter.
void PainterScript::State::Run()
{
    // The window is made on this thread so that its messages are dispatched here. ready is set at
    // once so that start can read the window.
    dqoz::DosAtEdge([&] {
        window = WIN_CreateWindow(Procedure, this);
        ready = true;
        WIN_MSG msg;
        while (WIN_GetMessage(&msg, nullptr, 0, 0) > 0)
            WIN_DispatchMessage(&msg);
        WIN_DestroyWindow(window);
    });
    ready = true;
}

PainterScript::PainterScript() : state_(std::make_unique<State>()) {}

// stop joins the painter thread before the event is closed, so that thread cannot post to a closed
// semaphore.
PainterScript::~PainterScript()
{
    // (the tool drops the script: nothing may leave it)
    dqoz::DosAtEdge([&] { stop(); });
    if (state_->event)
        DosCloseEventSem(state_->event);
}

// Lines are counted from 1, comments and blank lines included, so error numbers match the file. A
// '#' as the first non-blank character makes a comment, and a trailing CR from CRLF text is
// dropped. The first line that cannot be read ends parsing with a null script.
std::unique_ptr<PainterScript> PainterScript::Parse(const std::string& text, std::string& error)
{
    std::unique_ptr<PainterScript> script(new PainterScript());
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        const size_t first = raw.find_first_not_of(" \t");
        if (first == std::string::npos || raw[first] == '#')
            continue;
        std::vector<std::string> values;
        // Preset for SplitLine's only failure; Known and NumbersFit replace it with their own
        // reason.
        std::string why = "a quoted text is not closed";
        const bool read = SplitLine(raw, values);
        if (read && values.empty())
            continue;  // white space only (a vertical tab, a form feed): a blank line
        if (read) {
            ScriptLine line;
            line.number = number;
            line.keyword = values.front();
            line.values.assign(values.begin() + 1, values.end());
            if (Known(line.keyword, line.values.size(), why) && NumbersFit(line.keyword, line.values, why)) {
                script->state_->lines.push_back(line);
                continue;
            }
        }
        error = "Line " + std::to_string(number) + " of the painter script cannot be read: " + why + ".";
        return nullptr;
    }
    return script;
}

std::unique_ptr<PainterScript> PainterScript::Load(const std::string& path, std::string& error)
{
    // read as every file of a job is: never waiting on a FIFO or a device
    // at the name, a failed read a failure rather than a shorter script
    std::string text;
    if (dqoz::ReadWholeFile(path, text) != 0) {
        error = "The painter script " + path + " cannot be read: " + DosGetLastErrorText() + ".";
        return nullptr;
    }
    return Parse(text, error);
}

void PainterScript::ApplyEditorSettings(FFC_SYSTEM_DEFINITION& sys)
{
    struct Key {
        int entry;
        const char *value, *caption;
    };
    // Every function key is first reset to "00" with a blank caption, and then these ten are set.
    // Entries are 1-based positions in aFunctionKeys, and entries 10 and 11 both get "Exit".
    static constexpr Key kKeys[] = {
        {1, "12", "Cancel"}, {3, "01", "Help"},     {4, "04", "Prompt"}, {6, "14", "Messages"}, {10, "03", "Exit"},
        {11, "03", "Exit"},  {23, "10", "Actions"}, {24, "06", "Add"},   {25, "21", "Change"},  {26, "16", "Delete"}};
    for (FFC_FUNCTION_KEY_DEF& k : sys.aFunctionKeys) {
        std::memcpy(k.acValue, "00", 2);
        std::memset(k.acCaption, ' ', sizeof k.acCaption);
    }
    for (const Key& k : kKeys) {
        std::memcpy(sys.aFunctionKeys[k.entry - 1].acValue, k.value, 2);
        Pad(sys.aFunctionKeys[k.entry - 1].acCaption, 10, k.caption);
    }
    std::memcpy(sys.acFrameChars, "-++|", 4);
    sys.cDateTimeOnTitle = 'Y';
    sys.cPopupIdentifier = 'Y';
    sys.cReportImage = 'Y';
}

FFC_PAINT_STR* PainterScript::start(char mode)
{
    State& s = *state_;
    FFC_PAINT_STR& p = s.block;
    // The block is reset for each session, so nothing of an earlier one is carried over. Mode 'S'
    // means screens; any other mode means reports.
    p = FFC_PAINT_STR{};
    p.pTextTable = &kTexts;
    p.pTemplates = mode == 'S' ? kScreenTemplates : kReportTemplates;
    p.lTemplateCount = mode == 'S' ? 35 : 30;
    p.lMode = mode == 'S' ? 1 : 0;
    // The event is made before the thread, so hEvent is in the block before any request can
    // arrive.
    DosCreateEventSem(nullptr, &s.event, 0, 0);
    p.hEvent = s.event;
    // Assigning to a std::thread that is still joinable ends the program, so stop must run between
    // two starts.
    s.thread = std::thread([&s] { s.Run(); });
    while (!s.ready.load())
        std::this_thread::yield();
    // This is whatever Run left in window, which stays null when Run ended before making one. The
    // block lives in the State and stays valid until the script is destroyed.
    p.hwndPainter = s.window;
    return &p;
}

void PainterScript::stop()
{
    State& s = *state_;
    // Does nothing before the first start or after an earlier stop.
    if (!s.thread.joinable())
        return;
    WIN_PostMessage(s.window, WM_QUIT, 0, 0);
    // After the join the painter thread no longer touches the State, so the trailing "show" lines
    // are recorded here on the caller's thread, and only when the script did not fail.
    s.thread.join();
    // "show" lines after the last reply show the screen last sent
    while (s.failure.empty() && s.next < s.lines.size() && s.lines[s.next].keyword == "show") {
        Exchange shown;
        shown.screen = s.lastScreen;
        shown.reply = "show";
        s.Record(shown);
        ++s.next;
    }
}

bool PainterScript::failed() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return !state_->failure.empty();
}

std::string PainterScript::failure() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->failure;
}

size_t PainterScript::unused() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    // "show" lines that were shown count as used.
    return state_->lines.size() - state_->next;
}

std::vector<Exchange> PainterScript::transcript() const
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->transcript;
}

void PainterScript::observe(std::function<void(const Exchange&)> observer)
{
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Replaces any earlier observer. It is called on the painter thread for each exchange, and on
    // the caller's thread for "show" lines that follow the last reply.
    state_->observer = std::move(observer);
}

// ---- the dqov tool's design session -----------------------------------------

// The tool calls the session's steps: nothing may leave them
// (dqoz_edge.h); a step that ran out of storage leaves the mark of the
// failed allocation, by which the tool ends.
bool DesignSession::load(const std::string& path, char mode, std::string& error)
{
    // A mode other than 'S' or 'R' asks for neither screens nor reports. Answers false when the
    // script could not be read or parsed (with error set), or when the step did not finish.
    return dqoz::DosAtEdge(false, [&] {
        script_ = PainterScript::Load(path, error);
        design_ = FFC_DESIGN_REQUEST{};
        design_.cScreens = mode == 'S' ? 'Y' : 'N';
        design_.cReports = mode == 'R' ? 'Y' : 'N';
        return script_ != nullptr;
    });
}

// Registered as pfnChanged with the session as pUser. Each component is numbered usParm * 100 +
// usComp, so parameter 2, component 5 shows as 205.
void DesignSession::Changed(void* user, const SZOPH_COMMAND* command)
{
    auto* self = static_cast<DesignSession*>(user);
    self->changed_.push_back("Command " + std::to_string(command->sNumber) + " " + command->szName +
                             " (written: " + (command->pszText ? command->pszText : "") + ")");
    for (uint16_t i = 0; i < SZOPH_usParmCompCount(command); ++i) {
        const SZOPH_PARMCOMP* c = SZOPH_pGetParmComp(command, i);
        self->changed_.push_back("  component " + std::to_string(c->usParm * 100 + c->usComp) + ": " +
                                 (c->pszText ? c->pszText : ""));
    }
}

// Must follow a load that succeeded, since start uses the script. The order is load, prepare, the
// job's run, then finish.
void DesignSession::prepare(FFC_SYSTEM_DEFINITION& sys, FFC_RUN_REQUEST& request, Output out)
{
    dqoz::DosAtEdge([&] { start(sys, request, std::move(out)); });
}

void DesignSession::finish()
{
    dqoz::DosAtEdge([&] { tell(); });
}

void DesignSession::start(FFC_SYSTEM_DEFINITION& sys, FFC_RUN_REQUEST& request, Output out)
{
    out_ = std::move(out);
    PainterScript::ApplyEditorSettings(sys);
    // Asks for the screen painter when screens were chosen at load, and for the report painter
    // otherwise.
    design_.pPaint = script_->start(design_.cScreens == 'Y' ? 'S' : 'R');
    design_.pfnChanged = Changed;
    design_.pUser = this;
    // The request points at a member of this session, so the session must outlive the run.
    request.pDesign = &design_;
    script_->observe([this](const Exchange& e) {
        // An exchange with request 0 comes from a "show" line, and its screen is printed line by
        // line between bars.
        if (e.request == 0) {
            for (const std::string& line : e.screen)
                out_(4, "  |" + line + "|");
            return;
        }
        std::string line = "painter: asked " + e.asked;
        if (!e.message.empty())
            line += " [" + e.message + "]";
        out_(4, line + "; answered: " + e.reply);
    });
}

void DesignSession::tell()
{
    // Stopped first, so the painter thread has finished and any trailing "show" lines are recorded
    // before the outcome is told. Failures are told in colour 1, unused lines in 2, and results in
    // 5.
    script_->stop();
    if (script_->failed()) {
        out_(1, script_->failure());
        out_(1, "The design session ended there: no command was rewritten and no design data was kept.");
        return;
    }
    if (script_->unused() > 0)
        out_(2, std::to_string(script_->unused()) + " line(s) of the painter script were not used.");
    if (changed_.empty()) {
        out_(5, "The design session rewrote no command.");
        return;
    }
    out_(5, "The design session rewrote these commands:");
    for (const std::string& line : changed_)
        out_(5, line);
}

bool DesignSession::failed() const
{
    // Answers false when no script was loaded.
    return script_ && script_->failed();
}

}  // namespace painter
