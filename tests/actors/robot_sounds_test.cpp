// The robots' three looping sounds: asked for by the robots in a frame,
// started or stopped once per frame, all stopped on leaving the room.
#include <gtest/gtest.h>

#include "actors/qor_robots.h"
#include "actors/qor_robots_internal.h"
#include "actors/robot_fixture.h"
#include "platform/plat_audio.h"
#include "services/sound_fixture.h"

namespace {

class RobotSoundTest : public qt::SoundTest {
protected:
    void SetUp() override {
        qt::SoundTest::SetUp();
        WriteAllSounds();
        QOR_SOUND_Initialise();
        QOR_ROBOTS_CreateSprites(nullptr, nullptr);
        QOR_ACTORS_SetAgentReader(qt::ReadFakeAgent);
        qt::AgentAway();
    }
    void TearDown() override {
        QOR_ROBOT_StopSounds();
        DDSPRITE_Cleanup();
        for (int i = 0; i < QOR_NUM_ROBOTS; ++i) Robots[i] = nullptr, RobotZaps[i] = nullptr;
        QOR_ACTORS_SetAgentReader(nullptr);
        qt::SoundTest::TearDown();
    }

    void Place(int i, int program) {
        Robots[i]->SetMoveLimit(32, 608);
        Robots[i]->SetPosition(100 + 120 * i, 300);
        Robots[i]->SetAIProgram(program);
        Robots[i]->SetActive(true);
    }

    // Room frames of 20 ms: requests cleared, robots stepped, sounds applied.
    void Frames(int ms) {
        for (; ms > 0; ms -= 20) {
            QOR_ROBOT_ClearSounds();
            for (TRobot* r : Robots)
                if (r->GetActive()) r->Move(20);
            QOR_ROBOT_UpdateSounds();
        }
    }

    // Channels now playing the sample that `channel` plays.
    static int PlayingLike(int channel) {
        const PlatSample sample = PLAT_AUDIO_ChannelSample(channel);
        int n = 0;
        for (int c = 0; c < PLAT_AUDIO_NumChannels(); ++c)
            n += PLAT_AUDIO_IsPlaying(c) && PLAT_AUDIO_ChannelSample(c) == sample;
        return n;
    }
    static int Playing() {
        int n = 0;
        for (int c = 0; c < PLAT_AUDIO_NumChannels(); ++c) n += PLAT_AUDIO_IsPlaying(c);
        return n;
    }
};

TEST_F(RobotSoundTest, TwoZapsMakeOneCrackleThatStopsWithTheLastZap) {
    Place(0, 1);  // zaps from 1000 to 2000 ms
    Place(1, 1);
    Frames(1100);
    ASSERT_NE(RobotZapSndChannel, -1);
    EXPECT_EQ(PlayingLike(RobotZapSndChannel), 1);
    ASSERT_NE(RobotSndChannel, -1);
    EXPECT_EQ(PlayingLike(RobotSndChannel), 1);  // one hum for both robots
    const int crackle = RobotZapSndChannel;
    Frames(400);
    EXPECT_EQ(RobotZapSndChannel, crackle);  // not restarted while requested
    Frames(600);
    EXPECT_EQ(RobotZapSndChannel, -1);
    EXPECT_FALSE(PLAT_AUDIO_IsPlaying(crackle));
    EXPECT_NE(RobotSndChannel, -1);
}

TEST_F(RobotSoundTest, StopSoundsStopsAllThree) {
    Place(0, 1);  // zapping from 1000 ms
    Place(1, 8);  // turning from 1000 ms for 300 ms
    Frames(1100);
    ASSERT_NE(RobotSndChannel, -1);
    ASSERT_NE(RobotTurnSndChannel, -1);
    ASSERT_NE(RobotZapSndChannel, -1);
    EXPECT_EQ(Playing(), 3);
    QOR_ROBOT_StopSounds();
    EXPECT_EQ(RobotSndChannel, -1);
    EXPECT_EQ(RobotTurnSndChannel, -1);
    EXPECT_EQ(RobotZapSndChannel, -1);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(RobotSoundTest, SnoozedRobotsAskForNothing) {
    Place(0, 1);
    Frames(1100);
    Robots[0]->SetSnooze(true);
    Frames(20);
    EXPECT_EQ(RobotSndChannel, -1);
    EXPECT_EQ(RobotZapSndChannel, -1);
    EXPECT_EQ(Playing(), 0);
}

}  // namespace
