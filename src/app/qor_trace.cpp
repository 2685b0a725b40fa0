// The per-frame trace line of repeatable runs (--trace).
#include "app/qor_trace.h"

#include "actors/qor_agent.h"
#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "app/qorvand_internal.h"
#include "core/qor_game_state.h"
#include "core/qor_game_world.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_state_room_internal.h"

namespace {

// Robots and zaps are made at start-up; before that (or after a failed
// start) the line still has every field, with zeros.
int Rotation(int i) { return Robots[i] != nullptr ? Robots[i]->rotation : 0; }

int ActiveZaps() {
    int zaps = 0;
    for (const TRobotZap* zap : RobotZaps)
        if (zap != nullptr && zap->GetActive()) ++zaps;
    return zaps;
}

}  // namespace

void QOR_TRACE_WriteFrame(FILE* out, int frame) {
    std::fprintf(out,
                 "frame %d time %u state %d paused %d shaft %d pos %d entry %d entryx %d entryy %d timeleft %d "
                 "snoozes %d lifts %d pieces %d passwords %d success %d exit %d",
                 frame, FrameLoop.UpdateTime, GameState, GamePaused ? 1 : 0, ElevatorShaft, ElevatorPos, EntryRoom,
                 EntryRoomX, EntryRoomY, MissionTimeLeft, NumRoboSnoozes, NumLiftInits, NumPuzzlePiecesFound,
                 NumPasswordsFound, MissionSuccessful ? 1 : 0, static_cast<int>(RoomExitUsed));
    // What is on the play screens: the agent's action and torso, the room's
    // panels, and the robots' turns, zaps and the orb, for tests of the play.
    int agentX = 0, agentY = 0;
    QOR_AGENT_GetPartPosition(TORSO, agentX, agentY);
    int orbX = 0, orbY = 0;
    if (OrbSprite != nullptr) OrbSprite->GetPosition(orbX, orbY);
    std::fprintf(out,
                 " action %d agentx %d agenty %d terminal %d search %d rot0 %d rot1 %d rot2 %d rot3 %d zaps %d "
                 "orb %d orbx %d orby %d palmcomp %d letters %d\n",
                 static_cast<int>(QOR_AGENT_GetAction()), agentX, agentY, TerminalActive ? 1 : 0,
                 QOR_ROOM_SearchItem != nullptr ? 1 : 0, Rotation(0), Rotation(1), Rotation(2), Rotation(3),
                 ActiveZaps(), OrbSprite != nullptr && OrbSprite->GetActive() ? 1 : 0, orbX, orbY,
                 static_cast<int>(QOR_PALMCOMP_GetMode()), QOR_PALMCOMP_PuzzlesSolved());
    std::fflush(out);
}
