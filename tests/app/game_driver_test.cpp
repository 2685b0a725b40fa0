// Tests of the game driver's dispatch to the screens and the game world record.
#include <string>
#include <vector>

#include "app/qor_game.h"
#include "core/qor_game_world.h"
#include "support/test_support.h"

namespace {

// A screen that records what the driver calls, and can switch on request.
class RecordingScreen : public TGameState {
public:
    explicit RecordingScreen(std::vector<std::string>& calls, const char* name) : calls_(calls), name_(name) {}
    void Enter() override { calls_.push_back(name_ + ".Enter"); }
    void Update(int time) override {
        calls_.push_back(name_ + ".Update " + std::to_string(time));
        if (switchTo >= 0) {
            GameState = switchTo;
            switchTo = -1;
        }
    }
    void Draw(int time) override { calls_.push_back(name_ + ".Draw " + std::to_string(time)); }
    void InputPoll(int time) override { calls_.push_back(name_ + ".InputPoll " + std::to_string(time)); }
    void HandleKey(int key) override { calls_.push_back(name_ + ".HandleKey " + std::to_string(key)); }
    void Leave() override { calls_.push_back(name_ + ".Leave"); }
    int switchTo = -1;

private:
    std::vector<std::string>& calls_;
    std::string name_;
};

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < NUM_GAME_STATES; ++i) saved_[i] = GameStates[i];
        GameStates[STATE_SPLASH_SCREEN] = &splash_;
        GameStates[STATE_MAIN_MENU] = &menu_;
        GameState = STATE_SPLASH_SCREEN;
        OldGameState = 11;
    }
    void TearDown() override {
        for (int i = 0; i < NUM_GAME_STATES; ++i) GameStates[i] = saved_[i];
        GameState = STATE_SPLASH_SCREEN;
        OldGameState = 11;
    }
    // One frame as the frame loop runs it when nobody sees the picture.
    void Frame(int time) {
        QOR_InputPoll(time);
        QOR_Update(time);
    }
    // One frame as the frame loop runs it in a window.
    void DrawnFrame(int time) {
        Frame(time);
        QOR_Draw(time);
    }
    std::vector<std::string> calls_;
    RecordingScreen splash_{calls_, "splash"};
    RecordingScreen menu_{calls_, "menu"};
    TGameState* saved_[NUM_GAME_STATES] = {};
};

TEST_F(Dispatch, KeysBeforeTheFirstScreenAreDroppedAndTheFirstFrameEntersWithoutPolling) {
    QOR_HandleKey(32);
    Frame(100);
    Frame(116);
    QOR_HandleKey(13);
    EXPECT_EQ(calls_, (std::vector<std::string>{"splash.Enter", "splash.Update 100", "splash.InputPoll 116",
                                                "splash.Update 116", "splash.HandleKey 13"}));
}

TEST_F(Dispatch, ASwitchEntersTheNewScreenNextFrameAndDropsKeysMeanwhile) {
    Frame(100);
    splash_.switchTo = STATE_MAIN_MENU;
    Frame(116);
    calls_.clear();
    QOR_HandleKey(65);  // pending switch: nobody gets it
    Frame(132);         // the new screen: entered and updated, not polled
    Frame(148);
    EXPECT_EQ(calls_, (std::vector<std::string>{"splash.Leave", "menu.Enter", "menu.Update 132", "menu.InputPoll 148",
                                                "menu.Update 148"}));
}

// The picture of a frame is the screen that was updated in it: a screen that
// switched in its update still draws its last frame, and the next screen is
// drawn only once it has been entered and updated.
TEST_F(Dispatch, EachFrameDrawsTheScreenUpdatedInItAfterItsUpdate) {
    DrawnFrame(100);
    splash_.switchTo = STATE_MAIN_MENU;
    DrawnFrame(116);
    DrawnFrame(132);
    EXPECT_EQ(calls_, (std::vector<std::string>{"splash.Enter", "splash.Update 100", "splash.Draw 100",
                                                "splash.InputPoll 116", "splash.Update 116", "splash.Draw 116",
                                                "splash.Leave", "menu.Enter", "menu.Update 132", "menu.Draw 132"}));
    // Nothing is drawn once the game is over.
    menu_.switchTo = STATE_EXIT;
    DrawnFrame(148);
    calls_.clear();
    DrawnFrame(164);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(Dispatch, TheExitStateCallsNothing) {
    Frame(100);
    splash_.switchTo = STATE_EXIT;
    Frame(116);
    calls_.clear();
    Frame(132);
    QOR_HandleKey(27);
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(OldGameState, STATE_EXIT);
}

TEST(GameWorld, NewMissionFollowsTheDifficultyTables) {
    struct Case {
        DifficultyType difficulty;
        int codes;
    };
    const DifficultyType saved = Difficulty;
    for (const Case& c : {Case{EASY, 5}, Case{MEDIUM, 2}, Case{HARD, 0}}) {
        Difficulty = c.difficulty;
        EntryRoom = 7;
        MissionTimeLeft = 5;
        NumPuzzlePiecesFound = NumPasswordsFound = 3;
        MissionSuccessful = true;
        ElevatorShaft = ElevatorPos = 9;
        QOR_GAMEWORLD_InitGame();
        EXPECT_EQ(NumRoboSnoozes, c.codes);
        EXPECT_EQ(NumLiftInits, c.codes);
        EXPECT_EQ(EntryRoom, -1);
        EXPECT_EQ(MissionTimeLeft, 21600000);
        EXPECT_EQ(NumPuzzlePiecesFound + NumPasswordsFound, 0);
        EXPECT_FALSE(MissionSuccessful);
        EXPECT_EQ(ElevatorShaft + ElevatorPos, 0);
    }
    EXPECT_EQ(AgentReplacementTime[EASY] / 60000, 5);
    EXPECT_EQ(AgentReplacementTime[MEDIUM] / 60000, 8);
    EXPECT_EQ(AgentReplacementTime[HARD] / 60000, 10);
    Difficulty = saved;
}

TEST(GameWorld, ANewMissionStartsUnpaused) {
    // A game abandoned while the pocket computer's pause was on.
    GamePaused = true;
    QOR_GAMEWORLD_InitGame();
    EXPECT_FALSE(GamePaused);
    QOR_GAMEWORLD_AdvanceTime(5000);
    EXPECT_EQ(MissionTimeLeft, 21600000 - 5000);
}

TEST(GameWorld, TheMissionClockStopsWhilePausedAndMayGoNegative) {
    QOR_GAMEWORLD_InitGame();
    GamePaused = true;
    QOR_GAMEWORLD_AdvanceTime(5000);
    EXPECT_EQ(MissionTimeLeft, 21600000);
    GamePaused = false;
    QOR_GAMEWORLD_AdvanceTime(21600000 + 1234);
    EXPECT_EQ(MissionTimeLeft, -1234);
}

}  // namespace
