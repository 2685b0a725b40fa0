// Shared pieces of the agent tests: tiny part and search sprite definitions
// written into the test's data folder, a headless display with the agent
// created on it, fixture rooms built through TRoom's fields, and a check that
// the room geometry the movement asks about is in the build.
#pragma once

#include <filesystem>
#include <string>

#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"
#include "engine/dd_sprites.h"
#include "engine/sprite_fixture.h"
#include "support/test_support.h"
#include "world/qor_rooms.h"

namespace qt {

// Part frames are 8 by 8 squares in a row; the search figure is 16 by 32.
// Both are centred on their handle and collide by rectangle.
inline std::string AgentDefText(int frames, int w, int h) {
    std::string text = "[SPRITE_IMAGE]\n\"gfx\\agent\\fixture.bmp\"\n[SPRITE_FRAMES]\n" + std::to_string(frames) +
                       "\n[HIT_TYPE]\nRECT\n[HANDLE]\nCENTRE\n[TRANSPARENT]\n0x00FF00FF\n";
    for (int i = 0; i < frames; ++i) {
        const int x = (i % 72) * w;
        const int y = (i / 72) * h;
        text += "[FRAME]\n" + std::to_string(i) + "\n[IMAGE_RECT]\n(" + std::to_string(x) + "," + std::to_string(y) +
                ")-(" + std::to_string(x + w) + "," + std::to_string(y + h) + ")\n[HIT_RECT]\n(0,0)-(" +
                std::to_string(w) + "," + std::to_string(h) + ")\n";
    }
    return text + "[SPRITE_END]\n";
}

inline bool WriteAgentFixtureDefs(const std::string& dataDir) {
    std::filesystem::create_directories(dataDir + "/gfx/agent");
    if (!WriteDataImage("gfx/agent/fixture.bmp", 72 * 8, 2 * 8 + 32, [](int, int) { return 0x00E0A020u; }))
        return false;
    const std::string part = AgentDefText(144, 8, 8);
    for (int d = 0; d < qor_agent::kSearchDef; ++d) {
        std::string name = qor_agent::AgentDefFiles[d];
        for (char& c : name)
            if (c == '\\') c = '/';
        if (!WriteFile(dataDir + "/" + name, part)) return false;
    }
    return WriteFile(dataDir + "/gfx/agent/qor_agent_search.txt", AgentDefText(1, 16, 32));
}

class AgentTest : public SpriteTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        ASSERT_TRUE(WriteAgentFixtureDefs(user_.path()));
        ASSERT_TRUE(QOR_AGENT_Initialise());
    }
    void TearDown() override {
        CurrentRoom = nullptr;
        QOR_AGENT_CleanUp();
        SpriteTest::TearDown();
    }
};

// An empty room; tests put walls and platforms into its map.
class FixtureRoom : public TRoom {
public:
    void Platform(int column, int row) { map[column][row] = CELL_PLATFORM; }
    void Floor(int firstColumn, int lastColumn, int row) {
        for (int c = firstColumn; c <= lastColumn; ++c) Platform(c, row);
    }
};

// The movement asks the room about platforms and moving lifts; until the
// room geometry is in the build those answers are placeholders, and the tests
// that rely on them wait for it.
inline bool RoomGeometryReady() {
    static FixtureRoom room;
    room.Platform(2, 3);
    room.liftMoving = true;
    room.movingLift = 0;
    room.numLifts = 1;
    const bool ready = room.OnPlatform(40, 50) && !room.OnPlatform(40, 70) && room.MovingLiftId() == 0;
    room.liftMoving = false;
    return ready;
}

}  // namespace qt
