// The single-check session, its message queues and the identification.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dqov/runcontrol/messages.h"
#include "dqov/runcontrol/valid.h"
#include "sample_env.h"

namespace {

// Runs the session calls in order, sharing one session: init, then the queue calls, then display,
// clear and close. Each step relies on the queues left by the one before.
TEST(Valid, SessionQueuesAndMessages)
{
    SampleEnv env;
    ASSERT_TRUE(env.connect());
    // A null system definition is refused with -1 before any session exists. The call with a real
    // definition follows.
    EXPECT_EQ(VALID_InitServices(nullptr, 0, 0, nullptr), -1);
    FFC_SYSTEM_DEFINITION sys{};
    std::snprintf(sys.szPartition, sizeof sys.szPartition, "DEM");
    std::snprintf(sys.szLanguage, sizeof sys.szLanguage, "ENG");
    int services = 0;
    ASSERT_EQ(VALID_InitServices(&sys, 3, 4, &services), 0);
    ASSERT_NE(VALID_pGetSession(), nullptr);
    EXPECT_EQ(std::string(VALID_pGetSession()->acPartition, 3), "DEM");
    EXPECT_EQ(VALID_pGetServicesAnchor()->pSystemDefinition, &sys);
    // The fourth argument, 4, is kept as lRecordPosition2. The anchor keeps the definition and the
    // services word by address.
    EXPECT_EQ(VALID_pGetServicesAnchor()->lRecordPosition2, 4);
    EXPECT_EQ(VALID_pGetServicesAnchor()->pServices, &services);

    ASSERT_EQ(VALID_CreateMsgQueue("OPCHECK   "), 0);
    // The bare name collides with the padded one already made and gets -4, so trailing blanks do
    // not make a new queue.
    EXPECT_EQ(VALID_CreateMsgQueue("OPCHECK"), -4);
    // The third argument is the length of the substitution data: 10 for the padded field name, 48
    // for the file, library and key block.
    ASSERT_EQ(DC_P9006("OPCHECK   ", "DCM0501", 10, "CUSTNAM   "), 0);
    ASSERT_EQ(DC_P9006("OPCHECK   ", "DCM0122", 48, "CUSTMST   DEMLIB    +0000001ABC                 "), 0);
    uint32_t count = 0;
    ASSERT_EQ(qvrms3(VALID_pGetSession(), "OPCHECK", &count), 0);
    EXPECT_EQ(count, 2u);
    char id[8], text[256], severity = 0;
    // Message numbers start at 1, so 2 is the second message sent, DCM0122.
    ASSERT_EQ(qvrms4(VALID_pGetSession(), "OPCHECK", 2, id, &severity, text, sizeof text), 0);
    EXPECT_STREQ(id, "DCM0122");
    EXPECT_EQ(severity, 'F');
    EXPECT_STREQ(text, "Key value ABC (value +0000001) has no key field in file CUSTMST in library DEMLIB.");
    // Asking past the count answers 1. An unknown queue answers -1.
    EXPECT_EQ(qvrms4(VALID_pGetSession(), "OPCHECK", 3, id, &severity, text, sizeof text), 1);
    EXPECT_EQ(qvrms4(VALID_pGetSession(), "NOQUEUE", 1, id, &severity, text, sizeof text), -1);
    /* a text longer than the caller's buffer: its start, and the caller told */
    const std::string whole = "Key value ABC (value +0000001) has no key field in file CUSTMST in library DEMLIB.";
    struct Room {
        uint32_t capacity;
        int16_t rc;
        int16_t resolved; /* P9006_sResolveMessage's answer */
    };
    // The first room fits the text and its end, so it answers 0. A room exactly the text's length,
    // or a room of 1, is cut short and answers 2.
    for (const Room& r : {Room{static_cast<uint32_t>(whole.size() + 1), 0, 0},
                          Room{static_cast<uint32_t>(whole.size()), 2, 2}, Room{1, 2, 2}}) {
        SCOPED_TRACE(r.capacity);
        // The room has one more 'x' than its capacity, so that slot at index capacity catches any
        // write past the room.
        std::vector<char> room(r.capacity + 1, 'x');
        EXPECT_EQ(qvrms4(VALID_pGetSession(), "OPCHECK", 2, id, &severity, room.data(), r.capacity), r.rc);
        // With capacity 1, substr(0, 0) is empty: only the terminating zero fits.
        EXPECT_EQ(std::string(room.data()), whole.substr(0, r.capacity - 1));
        EXPECT_EQ(room[r.capacity], 'x') << "nothing written past the room";
        std::fill(room.begin(), room.end(), 'x');
        // This resolves the same message id and data without a queue and follows the same cut and
        // the same answers.
        EXPECT_EQ(P9006_sResolveMessage("DC@F23    ", "DCM0122", "ENG ", "CUSTMST   DEMLIB    +0000001ABC                 ",
                                        48, &severity, room.data(), r.capacity),
                  r.resolved);
        EXPECT_EQ(std::string(room.data()), whole.substr(0, r.capacity - 1));
    }

    // Tools mode with base colour 4 gives each shown line the "<RED>" prefix and a "\r\n" end.
    // Mode 0 is restored after the capture.
    FFC_Set_Run_Mode(FFC_RUN_MODE_TOOLS);
    P31O2_SetBaseColour(4);
    testing::internal::CaptureStdout();
    EXPECT_EQ(VALID_DisplayMessages("OPCHECK"), 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "<RED>DCM0501 F Field CUSTNAM is alphanumeric; its length must be from 1 to 256.\r\n"
              "<RED>DCM0122 F Key value ABC (value +0000001) has no key field in file CUSTMST in library DEMLIB.\r\n");
    FFC_Set_Run_Mode(0);

    ASSERT_EQ(VALID_ClearMessages("OPCHECK"), 0);
    ASSERT_EQ(qvrms3(VALID_pGetSession(), "OPCHECK", &count), 0);
    EXPECT_EQ(count, 0u);
    // The checker empties its queue by the 10-character padded name before
    // every command: the padded and the bare name are one queue.
    ASSERT_EQ(DC_P9006("OPCHECK   ", "DCM0501", 10, "CUSTNAM   "), 0);
    ASSERT_EQ(P9006_sEmptyMessageQueue(VALID_pGetSession(), "OPCHECK   "), 0);
    ASSERT_EQ(qvrms3(VALID_pGetSession(), "OPCHECK", &count), 0);
    EXPECT_EQ(count, 0u);
    // Emptying an unknown queue answers -1, as reading one does.
    EXPECT_EQ(P9006_sEmptyMessageQueue(VALID_pGetSession(), "NOQUEUE   "), -1);
    ASSERT_EQ(VALID_CreateMsgQueue("OPCHECK2"), 0);
    ASSERT_EQ(VALID_CloseMsgQueue("OPCHECK"), 0);
    // A queue already closed is gone: closing or clearing it again answers -1.
    EXPECT_EQ(VALID_CloseMsgQueue("OPCHECK"), -1);
    EXPECT_EQ(VALID_ClearMessages("OPCHECK"), -1);
    ASSERT_EQ(qvrms3(VALID_pGetSession(), "OPCHECK2", &count), 0) << "a longer name is another queue";
    EXPECT_EQ(VALID_CloseMsgQueue("OPCHECK2"), 0);
}

// The identification table is five entries ended by X_OBJ_ID_END with a null value.
TEST(Valid, Identification)
{
    const X_OBJ_ID_TABLE* t = X_GetIdentificationPtr();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t[0].lIdentifier, X_OBJ_ID_PLATFORM);
    EXPECT_STREQ(static_cast<const char*>(t[0].pValue), "PC");
    EXPECT_STREQ(static_cast<const char*>(t[1].pValue), "DQOV");
    // Only lengths are checked here, since the build date and time change with each build.
    EXPECT_EQ(std::strlen(static_cast<const char*>(t[2].pValue)), 11u) << "build date \"Mmm dd yyyy\"";
    EXPECT_EQ(std::strlen(static_cast<const char*>(t[3].pValue)), 8u) << "build time \"hh:mm:ss\"";
    // The build number is held as its decimal text.
    EXPECT_STREQ(static_cast<const char*>(t[4].pValue), std::to_string(VALID_Get_Build_Number()).c_str());
    EXPECT_EQ(t[5].lIdentifier, X_OBJ_ID_END);
    EXPECT_EQ(t[5].pValue, nullptr);
}

}  // namespace
