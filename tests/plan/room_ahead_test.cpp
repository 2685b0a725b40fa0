// The room run ahead is the room played: on the built content, rooms with
// robots and an orb are run ahead from a moment of play with a string of
// controls, then played for real with the same controls as held keys; every
// frame's agent, robots, zaps and orb, and the frame he dies in, must be the
// same, and looking ahead must leave the game exactly as it was.
#include <string>
#include <vector>

#include "actors/qor_agent.h"
#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "engine/dd_sprites.h"
#include "plan/qor_plan_world.h"
#include "platform/plat_events.h"
#include "screens/qor_state_main_menu.h"
#include "screens/qor_state_room_internal.h"
#include "support/whole_game.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

// What a frame shows of everything that moves.
struct Moment {
    int agentX, agentY, action;
    int robots[QOR_NUM_ROBOTS][3];  // x, step, rotation
    bool zaps[QOR_NUM_ROBOTS];
    int orbX, orbY;
    bool orbOn;
    bool dead;
    // The game turns a dead agent to his death pose; looking ahead only
    // notes the death, so the pose of that frame is not compared.
    bool operator==(const Moment& o) const {
        if (agentX != o.agentX || agentY != o.agentY || (!dead && action != o.action) || orbX != o.orbX ||
            orbY != o.orbY || orbOn != o.orbOn || dead != o.dead)
            return false;
        for (int i = 0; i < QOR_NUM_ROBOTS; ++i)
            if (robots[i][0] != o.robots[i][0] || robots[i][1] != o.robots[i][1] || robots[i][2] != o.robots[i][2] ||
                zaps[i] != o.zaps[i])
                return false;
        return true;
    }
};

Moment Now(bool dead) {
    Moment m{};
    QOR_AGENT_GetPartPosition(TORSO, m.agentX, m.agentY);
    m.action = QOR_AGENT_GetAction();
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        int y = 0;
        Robots[i]->GetPosition(m.robots[i][0], y);
        m.robots[i][1] = Robots[i]->step;
        m.robots[i][2] = Robots[i]->rotation;
        m.zaps[i] = RobotZaps[i]->GetActive();
    }
    OrbSprite->GetPosition(m.orbX, m.orbY);
    m.orbOn = OrbSprite->GetActive();
    m.dead = dead;
    return m;
}

std::string Describe(const Moment& m) {
    std::string s = "agent " + std::to_string(m.agentX) + "," + std::to_string(m.agentY) + " action " +
                    std::to_string(m.action) + (m.dead ? " dead" : "") + "; robots";
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i)
        s += " " + std::to_string(m.robots[i][0]) + "/" + std::to_string(m.robots[i][1]) + "/" +
             std::to_string(m.robots[i][2]) + (m.zaps[i] ? "z" : "");
    return s + "; orb " + std::to_string(m.orbX) + "," + std::to_string(m.orbY) + (m.orbOn ? "" : " gone");
}

// The controls of frame f: standing, runs both ways, somersaults, up.
TPlanControls ControlsAt(int f, int pattern) {
    TPlanControls c;
    const int phase = (f + pattern * 37) % 160;
    if (phase < 20) return c;
    if (phase < 60) c.dirX = pattern % 2 ? -1 : 1;
    else if (phase == 60 || phase == 95) c.jump = true;
    else if (phase < 110) c.dirX = pattern % 2 ? 1 : -1;
    else if (phase < 125) c.dirY = -1;
    return c;
}

class RoomAheadTest : public qt::WholeGameTest {
protected:
    // A new game of the seed, then the room `name` entered through `passage`
    // and played until its wipe is over.
    bool EnterRoom(unsigned seed, const char* name, QOR_ROOM_ExitType passage) {
        QOR_COMPLEX_SetSeed(seed);
        QOR_MAINMENU_StartNewGame();
        Frame();
        int room = -1;
        for (int r = 0; r < NumRooms; ++r)
            if (std::string(Rooms[r].name).rfind(name, 0) == 0) room = r;
        if (room < 0) return false;
        EntryRoom = room;
        RoomExitUsed = passage;
        GameState = STATE_ROOM;
        for (int f = 0; f < 400; ++f) {
            Frame();
            if (OldGameState == STATE_ROOM && !QOR_ROOM_PerformingEntryWipe && !QOR_ROOM_PlayEntrySound) return true;
        }
        return false;
    }
    static void Hold(const TPlanControls& c) {
        PLAT_SetScriptedKey(MoveKeys[0], c.dirX < 0);
        PLAT_SetScriptedKey(MoveKeys[1], c.dirX > 0);
        PLAT_SetScriptedKey(MoveKeys[2], c.dirY < 0);
        PLAT_SetScriptedKey(MoveKeys[3], c.dirY > 0);
        PLAT_SetScriptedKey(MoveKeys[4], c.jump);
    }
};

TEST_F(RoomAheadTest, TheRoomRunAheadIsTheRoomPlayedFrameForFrame) {
    struct Case {
        unsigned seed;
        const char* room;
        QOR_ROOM_ExitType passage;
        int pattern;
    };
    // Rooms with robots of every kind of program the seeds draw, one with a
    // chasing orb and one with lifts to ride.
    const Case cases[] = {{5, "Reactor Ring", EXIT_BOTTOM_LEFT, 0},
                          {7, "Security Post", EXIT_TOP_RIGHT, 1},
                          {11, "Vault Antechamber", EXIT_BOTTOM_RIGHT, 2},
                          {13, "Sentinel Hall", EXIT_TOP_LEFT, 3},
                          {17, "Data Centre", EXIT_TOP_RIGHT, 4}};
    constexpr int kFrames = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        ASSERT_TRUE(EnterRoom(c.seed, c.room, c.passage));
        TRoom& room = *CurrentRoom;
        const Moment before = Now(false);

        // Ahead.
        std::vector<Moment> ahead;
        {
            TPlanWorldScope scope(room);
            QOR_ROOMPLAY_StateType play = QOR_ROOM_Movement;
            bool searching = QOR_ROOM_SearchItem != nullptr;
            int now = QOR_ROOMS_LastUpdateTime;
            bool dead = false;
            for (int f = 0; f < kFrames && !dead; ++f) {
                now += 16;
                const TPlanWorldFrame r = QOR_PLAN_WorldFrame(room, play, searching, ControlsAt(f, c.pattern), now, 16);
                dead = r.touched || r.fell;
                ahead.push_back(Now(dead));
                if (r.door >= 0) break;
            }
        }
        // Put back exactly.
        ASSERT_TRUE(Now(false) == before) << Describe(Now(false)) << " against " << Describe(before);

        // Played.
        for (size_t f = 0; f < ahead.size(); ++f) {
            Hold(ControlsAt(static_cast<int>(f), c.pattern));
            Frame();
            const Moment played = Now(QOR_ROOM_AgentDying || QOR_ROOM_AgentFallDeath);
            ASSERT_TRUE(played == ahead[f])
                << "frame " << f << ": played " << Describe(played) << ", ahead " << Describe(ahead[f]);
            if (GameState != STATE_ROOM) break;  // through a door
        }
        Hold(TPlanControls{});
        PLAT_ClearScriptedKeys();
    }
}

}  // namespace
