// The per-frame trace line of repeatable runs (--trace).
#include "app/qor_trace.h"

#include "app/qorvand_internal.h"
#include "core/qor_game_state.h"
#include "core/qor_game_world.h"
#include "puzzle/qor_palmcomp.h"

void QOR_TRACE_WriteFrame(FILE* out, int frame) {
    std::fprintf(out,
                 "frame %d time %u state %d paused %d shaft %d pos %d entry %d entryx %d entryy %d timeleft %d "
                 "snoozes %d lifts %d pieces %d passwords %d success %d exit %d palmcomp %d\n",
                 frame, FrameLoop.UpdateTime, GameState, GamePaused ? 1 : 0, ElevatorShaft, ElevatorPos, EntryRoom,
                 EntryRoomX, EntryRoomY, MissionTimeLeft, NumRoboSnoozes, NumLiftInits, NumPuzzlePiecesFound,
                 NumPasswordsFound, MissionSuccessful ? 1 : 0, static_cast<int>(RoomExitUsed),
                 static_cast<int>(QOR_PALMCOMP_GetMode()));
    std::fflush(out);
}
