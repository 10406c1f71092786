// The painter protocol: requests posted to the editor's painter window,
// answered when the painter fills the exchange block and posts its event.
// While waiting, the caller's thread keeps dispatching its window messages.
#include "dqov/runcontrol/painter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dqov/runcontrol/messages.h"
#include "platform/dqoz/dqoz.h"
#include "platform/winmsg/winmsg.h"
#include "runcontrol/services_bridge.h"

namespace {

// Set by P31O2_SetIdentificationHandlers and called with the block for an "IC  " command: the
// first in screen mode, the second in report mode.
P31O2_IDENTIFY_FN g_identifyScreen = nullptr;
P31O2_IDENTIFY_FN g_identifyReport = nullptr;

// Waits come in slices. Between them the calling thread's own window messages run, and a painter
// window that went away ends the wait.
constexpr long kWaitSliceMs = 10;

HWND painterWindow(FFC_PAINT_STR* p)
{
    return static_cast<HWND>(p->hwndPainter);
}
HEV painterEvent(FFC_PAINT_STR* p)
{
    return static_cast<HEV>(p->hEvent);
}

// Runs the calling thread's window messages that are waiting.
void dispatchWaiting(FFC_PAINT_STR* p)
{
    WIN_MSG msg;
    while (WIN_PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the accelerator table takes is not dispatched a second time.
        if (!WIN_TranslateAccelerator(static_cast<HWND>(p->hwndAccelerators), p->hAccelerators, &msg))
            WIN_DispatchMessage(&msg);
    }
}

// Posts the request and waits for the painter's event; false when there is
// no painter to answer (no window, no event, or the window went away).
bool postAndWait(FFC_PAINT_STR* p, uint16_t request)
{
    if (!p || !p->hEvent || !WIN_IsWindow(painterWindow(p)))
        return false;
    // The request travels as WM_USER + request, with the exchange block as WPARAM; the painter
    // writes its answer into that block.
    if (!WIN_PostMessage(painterWindow(p), WM_USER + request, reinterpret_cast<WPARAM>(p), 0))
        return false;
    for (;;) {
        // A result of 0 means the painter posted its event.
        if (DosWaitEventSem(painterEvent(p), kWaitSliceMs) == 0)
            break;
        dispatchWaiting(p);
        if (!WIN_IsWindow(painterWindow(p)))
            return false;
    }
    // Reset so that the next request does not see this answer's post.
    DosResetEventSem(painterEvent(p), nullptr);
    return true;
}

bool codeIs(const char* code, const char* what)
{
    // Codes are 4 blank-padded bytes with no NUL, so only 4 bytes are compared.
    return std::memcmp(code, what, 4) == 0;
}

void trace(FFC_PAINT_STR* p, const char* requestArg)
{
    if (p->lTrace != 1)
        return;
    char text[64];
    // %.*s with 4 prints exactly the 4 bytes of each unterminated code.
    std::snprintf(text, sizeof text, "PAINTER: Command=%.*s xACT=%.*s", 4, p->acRequestCode, 4, requestArg);
    bridge::DisplayServicesMessage(180, text);
}

}  // namespace

extern "C" {

int16_t P31O2_sPainterPost(FFC_PAINT_STR* p, uint16_t request)
{
    // Answers -1 when no painter answers; a painter reply of -1 looks the same.
    if (!postAndWait(p, request))
        return -1;
    return p->sReply;
}

int32_t P31O2_fPainterPresent(const FFC_PAINT_STR* p)
{
    return p && p->hEvent && WIN_IsWindow(static_cast<HWND>(p->hwndPainter)) ? 1 : 0;
}

void P31O2_SendPainterBusy(FFC_PAINT_STR* p, int32_t free)
{
    if (P31O2_fPainterPresent(p))
        WIN_SendMessage(painterWindow(p), WM_USER + 19, free ? 1 : 0, 0);
}

int16_t P31O2_sPainterRequest5(FFC_PAINT_STR* p, int32_t value)
{
    // A value of 0 leaves the value of an earlier request in the block.
    if (p && value != 0)
        p->lRequest = value;
    return P31O2_sPainterPost(p, P31O2_PAINT_REQUEST5);
}

int16_t P31O2_sPainterRequest6(FFC_PAINT_STR* p, int16_t value)
{
    if (p)
        p->sRequestValue = value;
    return P31O2_sPainterPost(p, P31O2_PAINT_REQUEST6);
}

int16_t P31O2_sPainterRequest8(FFC_PAINT_STR* p)
{
    return P31O2_sPainterPost(p, P31O2_PAINT_REQUEST8);
}
int16_t P31O2_sPainterRequest11(FFC_PAINT_STR* p)
{
    return P31O2_sPainterPost(p, P31O2_PAINT_REQUEST11);
}
int16_t P31O2_sPainterRequest13(FFC_PAINT_STR* p)
{
    return P31O2_sPainterPost(p, P31O2_PAINT_REQUEST13);
}
void P31O2_PainterRequest16(FFC_PAINT_STR* p)
{
    P31O2_sPainterPost(p, P31O2_PAINT_REQUEST16);
}

int16_t P31O2_sPainterCounts(FFC_PAINT_STR* p, int32_t errors, int32_t warnings)
{
    if (!p)
        return -1;
    // The counts go into the block before posting, so the painter reads them with the request.
    p->lErrorCount = errors;
    p->lWarningCount = warnings;
    return P31O2_sPainterPost(p, P31O2_PAINT_COUNTS);
}

void P31O2_SetIdentificationHandlers(P31O2_IDENTIFY_FN screen, P31O2_IDENTIFY_FN report)
{
    g_identifyScreen = screen;
    g_identifyReport = report;
}

// Carries one command by its 4-character code. "IC  " runs an identify handler here, without the
// painter. "TS  ", "FS  " and "SS  " each post their own request. Any other code goes as a general
// command with the screen, message line and text. Answers 0, or -1 when a posted request found no
// painter. "SS  " in screen mode posts nothing and answers 0.
int16_t P31O2_sPainterCommand(char* textLine, char* textAttributes, int16_t* fieldValue, char* requestCode,
                              int32_t* cursorRow, int32_t* cursorColumn, char* screen, char* messageLine,
                              char* fieldName, int16_t* identification, char* text, int32_t* linesAfter,
                              int32_t* linesBefore, FFC_PAINT_STR* p)
{
    if (!p || !requestCode)
        return -1;
    // lMode chooses what text a request carries: a screen line with its attributes, or a report
    // line.
    const bool screenMode = p->lMode != 0;
    int16_t result = 0;
    // The painter's answer code overwrites the caller's requestCode, so the caller gets back the
    // code it is to send next.
    auto answer = [&] {
        if (fieldValue)
            *fieldValue = p->sFieldValue;
        std::memcpy(requestCode, p->acAnswer, 4);
    };
    // The text of the request (a screen line and its attributes, or a
    // report line) handed to the painter, and as the painter left it.
    auto putText = [&] {
        // Whole fields of the block are copied, so each of the caller's buffers must be at least
        // as long as the matching field of the block.
        if (screenMode) {
            if (textLine)
                std::memcpy(p->acTextLine, textLine, sizeof p->acTextLine);
            if (textAttributes)
                std::memcpy(p->acTextAttributes, textAttributes, sizeof p->acTextAttributes);
        } else if (text) {
            std::memcpy(p->acText, text, sizeof p->acText);
        }
    };
    auto takeText = [&] {
        if (screenMode) {
            if (textLine)
                std::memcpy(textLine, p->acTextLine, sizeof p->acTextLine);
            if (textAttributes)
                std::memcpy(textAttributes, p->acTextAttributes, sizeof p->acTextAttributes);
        } else if (text) {
            std::memcpy(text, p->acText, sizeof p->acText);
        }
    };

    if (codeIs(requestCode, "IC  ")) {
        P31O2_IDENTIFY_FN fn = screenMode ? g_identifyScreen : g_identifyReport;
        if (fn)
            fn(p);
    } else if (codeIs(requestCode, "TS  ")) {
        putText();
        if (!postAndWait(p, screenMode ? P31O2_PAINT_SCREEN_TEXT : P31O2_PAINT_REPORT_TEXT)) {
            result = -1;
        } else {
            answer();
            takeText();
        }
    } else if (codeIs(requestCode, "FS  ")) {
        if (fieldValue)
            p->sFieldValue = *fieldValue;
        if (!postAndWait(p, P31O2_PAINT_FIELD)) {
            result = -1;
        } else {
            answer();
            if (fieldName)
                std::memcpy(fieldName, p->acFieldName, sizeof p->acFieldName);
            if (identification)
                *identification = p->sRequestValue;
        }
    } else if (codeIs(requestCode, "SS  ")) {
        if (!screenMode) {
            if (linesBefore)
                p->lLinesBefore = *linesBefore;
            if (linesAfter)
                p->lLinesAfter = *linesAfter;
            if (!postAndWait(p, P31O2_PAINT_SPACING)) {
                result = -1;
            } else {
                answer();
                if (linesBefore)
                    *linesBefore = p->lLinesBefore;
                if (linesAfter)
                    *linesAfter = p->lLinesAfter;
            }
        }
    } else {
        // After "END ", the block's request code is blanked rather than replaced, so the call
        // after an end is posted with a blank code and the call after that takes the caller's
        // code. While a move runs ("MT  " answered by "WR  ", "WL  ", "DN  " or "UP  "), the block
        // keeps "MT  " whatever code the caller sends.
        if (codeIs(p->acRequestCode, "END ")) {
            std::memcpy(p->acRequestCode, "    ", 4);
        } else if (codeIs(p->acRequestCode, "MT  ") && (codeIs(p->acAnswer, "WR  ") || codeIs(p->acAnswer, "WL  ") ||
                                                        codeIs(p->acAnswer, "DN  ") || codeIs(p->acAnswer, "UP  "))) {
            // a move continues
        } else {
            std::memcpy(p->acRequestCode, requestCode, 4);
        }
        if (messageLine)
            std::memcpy(p->acMessageLine, messageLine, sizeof p->acMessageLine);
        if (screen)
            std::memcpy(p->acScreen, screen, sizeof p->acScreen);
        putText();
        if (!postAndWait(p, P31O2_PAINT_COMMAND)) {
            result = -1;
        } else {
            answer();
            if (cursorRow)
                *cursorRow = p->lCursorRow;
            if (cursorColumn)
                *cursorColumn = p->lCursorColumn;
            takeText();
        }
    }
    // Runs after every branch, failed ones included. By then requestCode holds the painter's
    // answer code whenever an answer came.
    trace(p, requestCode);
    return result;
}

// Index 1 starts a new set of objects, and any higher index may follow at most the last one. The
// arrays are reallocated to exactly index entries. With 3 objects, index 2 rewrites the second
// object and drops the third, while index 4 appends a fourth.
int16_t P31O2_AddPainterObject(FFC_PAINT_STR* p, int32_t number, const char* name, const char* second,
                               const char* third, int16_t index, const char* h1, const char* h2, const char* h3,
                               const char* h4, const char* heading)
{
    if (!p || index < 1)
        return -1;
    if (index == 1)
        P31O2_FreePainterObjects(p);
    if (index > p->lObjectCount + 1)
        return -1;  // indexes run from 1 without gaps
    // Answers -9 when memory runs short. A grown pObjects may then stand with lObjectCount
    // unchanged, its new room unused.
    auto* objects = static_cast<FFC_PAINT_OBJECT*>(dqoz::Realloc(p->pObjects, sizeof(FFC_PAINT_OBJECT) * index));
    if (!objects)
        return -9;
    p->pObjects = objects;
    auto* selections =
        static_cast<FFC_PAINT_SELECTION*>(dqoz::Realloc(p->pSelections, sizeof(FFC_PAINT_SELECTION) * index));
    if (!selections)
        return -9;
    p->pSelections = selections;
    FFC_PAINT_OBJECT& o = objects[index - 1];
    o.lNumber = number;
    // Each name field takes its full width from the argument, or blanks for a null one.
    std::memcpy(o.acName, name ? name : "          ", sizeof o.acName);
    std::memcpy(o.acSecondName, second ? second : "        ", sizeof o.acSecondName);
    std::memcpy(o.acThirdName, third ? third : "      ", sizeof o.acThirdName);
    FFC_PAINT_SELECTION& s = selections[index - 1];
    // A new object starts unselected, with no repeat count.
    std::memset(&s, 0, sizeof s);
    s.cSelection = ' ';
    s.lRepeat = 0;
    p->lObjectCount = index;
    const char* heads[] = {h1, h2, h3, h4};
    // Headings are replaced on every add, so those of the last call stand. snprintf cuts each one
    // to its field and ends it with a NUL.
    for (int i = 0; i < 4; ++i)
        std::snprintf(p->aszHeadings[i], sizeof p->aszHeadings[i], "%s", heads[i] ? heads[i] : "");
    std::snprintf(p->szHeading, sizeof p->szHeading, "%s", heading ? heading : "");
    return 0;
}

int16_t P31O2_AskSaveReportImage(FFC_PAINT_STR* p, char changed)
{
    // Only 'Y' answers yes. The answer is shown as message 180, put in sReply when there is a
    // block, and returned as the character.
    char answer = changed == 'Y' ? 'Y' : 'N';
    bridge::DisplayServicesMessage(180, std::string("Save report image for VELMO Designer ? ") +
                                            (answer == 'Y' ? "Yes" : "No"));
    if (p)
        p->sReply = answer;
    return answer;
}

void P31O2_FreePainterObjects(FFC_PAINT_STR* p)
{
    if (!p)
        return;
    // Both pointers are nulled and the count zeroed, so a second call frees nothing more and the
    // next add starts again from index 1.
    std::free(p->pObjects);
    std::free(p->pSelections);
    p->pObjects = nullptr;
    p->pSelections = nullptr;
    p->lObjectCount = 0;
}

}  // extern "C"
