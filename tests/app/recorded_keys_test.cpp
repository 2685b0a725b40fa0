// A key the player's layout labels otherwise than its place is recorded with
// its label, and a replay gives the screens that label again; every other key
// keeps the one-word line of a US keyboard.
#include <string>

#include "app/qor_recording.h"
#include "platform/plat_keys.h"
#include "support/test_support.h"

namespace {

TEST(RecordedKeys, ALabelledKeyIsRecordedAndReplayedWithItsLabel) {
    qt::TempDir dir;
    const std::string path = dir.file("run.rec");
    std::string error;
    ASSERT_TRUE(QOR_RECORD_Start(path.c_str(), QOR_RecordedOptions{}, &error)) << error;
    QOR_RECORD_BeginFrame(5);
    QOR_RECORD_Event(PlatEvent{PlatEventType::KeyDown, 'Q', 'A'});  // a French keyboard's A
    QOR_RECORD_Event(PlatEvent{PlatEventType::KeyDown, 'B', 'B'});
    QOR_RECORD_Event(PlatEvent{PlatEventType::KeyDown, VK_OEM_1, 'M'});
    QOR_RECORD_Event(PlatEvent{PlatEventType::KeyDown, VK_RETURN, 0});  // scripted: no label of its own
    QOR_RECORD_EndFrame();
    QOR_RECORD_Stop();
    const std::string text = qt::ReadFile(path);
    EXPECT_NE(text.find("\n5 key Q A\n5 key B\n5 key ; M\n5 key RETURN\n"), std::string::npos) << text;

    QOR_RecordedOptions options;
    ASSERT_TRUE(QOR_REPLAY_Load(path.c_str(), &options, &error)) << error;
    ASSERT_TRUE(QOR_REPLAY_BeginFrame(5));
    const int expected[4][2] = {{'Q', 'A'}, {'B', 'B'}, {VK_OEM_1, 'M'}, {VK_RETURN, VK_RETURN}};
    for (const auto& [key, label] : expected) {
        PlatEvent event;
        ASSERT_TRUE(QOR_REPLAY_TakeEvent(&event));
        EXPECT_EQ(event.key, key);
        EXPECT_EQ(event.label, label);
    }
    QOR_REPLAY_Stop();
}

}  // namespace
