// The painter protocol against a scripted painter, and the progress thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/painter.h"
#include "platform/dqos/dqos.h"
#include "scripted_painter.h"

namespace {

std::unique_ptr<FFC_PAINT_STR> newBlock()
{
    auto p = std::make_unique<FFC_PAINT_STR>();
    std::memset(p.get(), 0, sizeof *p);
    std::memcpy(p->acRequestCode, "    ", 4);
    std::memcpy(p->acAnswer, "    ", 4);
    return p;
}

TEST(Painter, NumberedRequestsCarryTheirValuesAndReturnTheReply)
{
    auto block = newBlock();
    // The lambda is the painter's side. It is called with the block and the request's number, and
    // the reply it sets is what each P31O2_sPainterRequestN returns.
    ScriptedPainter painter(block.get(), [](FFC_PAINT_STR* p, unsigned request) {
        switch (request) {
        case 5: p->sReply = static_cast<int16_t>(p->lRequest == 1 ? 4 : 1); break;
        case 6: p->sReply = p->sRequestValue == 'L' ? 'C' : 'N'; break;
        case 8: p->sReply = 2; break;
        case 11:
            p->sReply = 3;
            p->lChosenCommand = 12;
            std::memcpy(p->acChosenCommandName, "DISPLAY   ", 10);
            break;
        case 13: p->sReply = -1; break;
        default: p->sReply = 0; break;
        }
    });
    EXPECT_EQ(P31O2_sPainterRequest5(block.get(), 1), 4);
    EXPECT_EQ(block->lRequest, 1);
    EXPECT_EQ(P31O2_sPainterRequest5(block.get(), 0), 4) << "0 leaves the request word unchanged";
    // Request 6 carries its argument in sRequestValue, and 'L' is answered with 'C'.
    EXPECT_EQ(P31O2_sPainterRequest6(block.get(), 'L'), 'C');
    EXPECT_EQ(P31O2_sPainterRequest8(block.get()), 2);
    // Besides its reply, request 11 fills in the chosen command's number and its 10-character
    // name, and the caller reads both from the block.
    EXPECT_EQ(P31O2_sPainterRequest11(block.get()), 3);
    EXPECT_EQ(block->lChosenCommand, 12);
    EXPECT_EQ(std::string(block->acChosenCommandName, 10), "DISPLAY   ");
    EXPECT_EQ(P31O2_sPainterRequest13(block.get()), -1);
    // Request 16 returns nothing. Its entry in painter.requests() is the only sign that it was
    // sent.
    P31O2_PainterRequest16(block.get());
    EXPECT_EQ(painter.requests(), (std::vector<unsigned>{5, 5, 6, 8, 11, 13, 16}));
}

TEST(Painter, DesignCommandExchanges)
{
    auto block = newBlock();
    // lMode 1 is screen design. ReportSpacingAndTrace uses lMode 0, and there "SS  " is served.
    block->lMode = 1;  // screen design
    ScriptedPainter painter(block.get(), [](FFC_PAINT_STR* p, unsigned request) {
        switch (request) {
        case 9:  // text to the screen
            std::memcpy(p->acAnswer, "OK  ", 4);
            p->sFieldValue = 7;
            p->acTextLine[0] = 'X';
            break;
        case 10:  // field
            std::memcpy(p->acAnswer, "FD  ", 4);
            std::memcpy(p->acFieldName, "CUSTNO    ", 10);
            p->sRequestValue = 'F';
            p->sFieldValue = static_cast<int16_t>(p->sFieldValue + 1);
            break;
        case 1:  // command
            std::memcpy(p->acAnswer, "WR  ", 4);
            p->lCursorRow = 5;
            p->lCursorColumn = 17;
            break;
        default: break;
        }
    });
    char line[80];
    std::memset(line, ' ', sizeof line);
    char attrs[14];
    std::memset(attrs, 'N', sizeof attrs);
    int16_t value = 0;
    char code[4];
    std::memcpy(code, "TS  ", 4);
    // "TS  " goes to the painter as request 9. The answer comes back into code, sFieldValue into
    // value, and the text line into line.
    ASSERT_EQ(P31O2_sPainterCommand(line, attrs, &value, code, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, block.get()),
              0);
    EXPECT_EQ(std::string(code, 4), "OK  ");
    EXPECT_EQ(value, 7);
    EXPECT_EQ(line[0], 'X');

    std::memcpy(code, "FS  ", 4);
    value = 41;
    char field[10];
    int16_t ident = 0;
    // "FS  " is request 10. The painter adds 1 to the value sent (41 gives 42) and returns the
    // field name and the ident, which is 'F' taken from sRequestValue.
    ASSERT_EQ(P31O2_sPainterCommand(nullptr, nullptr, &value, code, nullptr, nullptr, nullptr, nullptr, field, &ident,
                                    nullptr, nullptr, nullptr, block.get()),
              0);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(std::string(field, 10), "CUSTNO    ");
    EXPECT_EQ(ident, 'F');
    EXPECT_EQ(std::string(code, 4), "FD  ");

    // "SS  " does nothing in screen mode
    std::memcpy(code, "SS  ", 4);
    ASSERT_EQ(P31O2_sPainterCommand(nullptr, nullptr, &value, code, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, block.get()),
              0);

    // a move: "MT  " stays in force while the painter answers with a move
    char screen[2000];
    std::memset(screen, '.', sizeof screen);
    char message[67];
    std::memset(message, ' ', sizeof message);
    int32_t row = 0, col = 0;
    std::memcpy(code, "MT  ", 4);
    // "MT  " sends request 1. The block keeps "MT  " as its request code, takes in the caller's
    // screen, and hands back cursor row 5 and column 17.
    ASSERT_EQ(P31O2_sPainterCommand(line, attrs, &value, code, &row, &col, screen, message, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, block.get()),
              0);
    EXPECT_EQ(std::string(block->acRequestCode, 4), "MT  ");
    EXPECT_EQ(block->acScreen[0], '.');
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 17);
    std::memcpy(code, "XX  ", 4);
    // The painter's last answer was "WR  ", so this call, whatever its code, sends request 1 again
    // and the move stays in force.
    P31O2_sPainterCommand(line, attrs, &value, code, &row, &col, screen, message, nullptr, nullptr, nullptr, nullptr,
                          nullptr, block.get());
    EXPECT_EQ(std::string(block->acRequestCode, 4), "MT  ") << "last answer WR keeps the move";
    // Putting "END " in the request code ends the move. The call still sends request 1 once more,
    // and then leaves the request code blank.
    std::memcpy(block->acRequestCode, "END ", 4);
    std::memcpy(code, "YY  ", 4);
    P31O2_sPainterCommand(line, attrs, &value, code, &row, &col, screen, message, nullptr, nullptr, nullptr, nullptr,
                          nullptr, block.get());
    EXPECT_EQ(std::string(block->acRequestCode, 4), "    ");
    EXPECT_EQ(painter.requests(), (std::vector<unsigned>{9, 10, 1, 1, 1}));
}

TEST(Painter, ReportSpacingAndTrace)
{
    auto block = newBlock();
    block->lMode = 0;
    block->lTrace = 1;
    ScriptedPainter painter(block.get(), [](FFC_PAINT_STR* p, unsigned request) {
        if (request == 15) {
            p->lLinesBefore += 1;
            p->lLinesAfter += 2;
            std::memcpy(p->acAnswer, "SP  ", 4);
        }
    });
    // These are passed in the order &after, &before. Request 15 adds 1 and 2 to the values sent,
    // so before goes from 1 to 2 and after from 2 to 4.
    int32_t before = 1, after = 2;
    int16_t value = 0;
    char code[4];
    std::memcpy(code, "SS  ", 4);
    std::memcpy(block->acRequestCode, "RD  ", 4);
    testing::internal::CaptureStderr();
    ASSERT_EQ(P31O2_sPainterCommand(nullptr, nullptr, &value, code, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, &after, &before, block.get()),
              0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 4);
    // The trace line shows the block's request code ("RD  ", set above) next to the painter's
    // answer.
    EXPECT_EQ(err, "PAINTER: Command=RD   xACT=SP  \n");
}

// While it waits, the caller's thread runs messages sent to its own windows,
// so a painter that asks the caller something before answering is served.
TEST(Painter, WaitingDispatchesTheCallersMessages)
{
    auto block = newBlock();
    // The caller's own window answers WM_USER + 50 with 99.
    HWND mine = WIN_CreateWindow(
        [](HWND, unsigned msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_USER + 50 ? 99 : 0; }, nullptr);
    ScriptedPainter painter(block.get(), [mine](FFC_PAINT_STR* p, unsigned) {
        // The reply can only be 99 if the caller's window procedure ran while the caller was still
        // waiting for the painter's answer.
        p->sReply = static_cast<int16_t>(WIN_SendMessage(mine, WM_USER + 50, 0, 0));
    });
    EXPECT_EQ(P31O2_sPainterRequest8(block.get()), 99);
    painter.stop();
    WIN_DestroyWindow(mine);
}

TEST(Painter, NoPainterWindowGivesMinusOneAtOnce)
{
    auto block = newBlock();
    // No ScriptedPainter exists yet, so there is no painter window and -1 comes back without
    // waiting.
    EXPECT_EQ(P31O2_sPainterRequest8(block.get()), -1);
    {
        ScriptedPainter painter(block.get(), [](FFC_PAINT_STR*, unsigned) {});
        // Stopping removes the painter's window, so the request gets -1 again.
        painter.stop();  // the window is gone
        EXPECT_EQ(P31O2_sPainterRequest8(block.get()), -1);
    }
}

TEST(Painter, ObjectArraysGrowAndStartAgainAtIndexOne)
{
    auto block = newBlock();
    // The second argument is the object's number. The sixth is the running index: 1 starts the
    // arrays and 2 grows them.
    ASSERT_EQ(P31O2_AddPainterObject(block.get(), 1, "REPORT1   ", "SECOND  ", "   ...", 1, "Num", "Name", "Line",
                                     "Kind", "Reports"),
              0);
    ASSERT_EQ(P31O2_AddPainterObject(block.get(), 2, "REPORT2   ", "SECOND  ", "      ", 2, "Num", "Name", "Line",
                                     "Kind", "Reports"),
              0);
    EXPECT_EQ(block->lObjectCount, 2);
    EXPECT_EQ(block->pObjects[1].lNumber, 2);
    EXPECT_EQ(std::string(block->pObjects[1].acName, 10), "REPORT2   ");
    // A new object's selection starts blank, with a repeat of 0.
    EXPECT_EQ(block->pSelections[1].cSelection, ' ');
    EXPECT_EQ(block->pSelections[1].lRepeat, 0);
    EXPECT_STREQ(block->szHeading, "Reports");
    // Running index 5 after 2 would leave a gap, so -1 is returned and nothing is added.
    EXPECT_EQ(P31O2_AddPainterObject(block.get(), 9, "X         ", "        ", "      ", 5, "", "", "", "", ""), -1)
        << "no gaps in the running index";
    // A running index of 1 starts the arrays again, so the count drops to 1.
    ASSERT_EQ(P31O2_AddPainterObject(block.get(), 7, "SCREEN1   ", "FORMAT1 ", "RCD   ", 1, "", "", "", "", "Screens"),
              0);
    EXPECT_EQ(block->lObjectCount, 1);
    P31O2_FreePainterObjects(block.get());
    EXPECT_EQ(block->pObjects, nullptr);
}

TEST(Painter, SaveReportImageTakesTheDefaultAnswer)
{
    auto block = newBlock();
    char shown[256];
    // Messages are written into shown, not displayed. The two questions end up joined by a
    // newline, each followed by its default answer as Yes or No.
    SMSG_RedirectMsgs(shown, sizeof shown);
    EXPECT_EQ(P31O2_AskSaveReportImage(block.get(), 'Y'), 'Y');
    // The default answer is also left in sReply.
    EXPECT_EQ(block->sReply, 'Y');
    EXPECT_EQ(P31O2_AskSaveReportImage(block.get(), 'N'), 'N');
    SMSG_RedirectMsgs(nullptr, 0);
    EXPECT_EQ(std::string(shown),
              "Save report image for VELMO Designer ? Yes\nSave report image for VELMO Designer ? No");
}

TEST(Progress, ThreadShowsStatusTextsUntilStopped)
{
    // The editor run mode is set for this test and put back to 0 at its end.
    FFC_Set_Run_Mode(FFC_RUN_MODE_EDITOR);
    ASSERT_EQ(P31O2_sStartProgress(), 0);
    // Right after the start, before any status is sent, the text is "Function Checking".
    EXPECT_STREQ(P31O2_pszProgressText(), "Function Checking");
    // the thread shows a text when it next runs, however long a loaded
    // machine keeps it waiting (the bound only ends a test that would
    // otherwise wait for ever)
    const auto shownInTime = [](const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::string shown = P31O2_pszProgressText();
        while (shown != text && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            shown = P31O2_pszProgressText();
        }
        return shown;
    };
    P31O2_ShowStatusText("Pass 1 Started                          ", 40);
    EXPECT_EQ(shownInTime("Pass 1 Started                          "), "Pass 1 Started                          ");
    // Pass 2, step 3 of 9 is shown as "Pass 2 step 3 of 9".
    P31O2_SendProgressStep(2, 3, 9);
    EXPECT_EQ(shownInTime("Pass 2 step 3 of 9"), "Pass 2 step 3 of 9");
    P31O2_StopProgress();
    // Stopping clears the text.
    EXPECT_STREQ(P31O2_pszProgressText(), "");
    P31O2_StopProgress();  // stopping twice is harmless
    FFC_Set_Run_Mode(0);
}

}  // namespace
