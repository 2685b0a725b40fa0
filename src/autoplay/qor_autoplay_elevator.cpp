// Driving the elevator: into the car, riding to the chosen stop (the
// direction held until the stop before it has gone by, so that the car halts
// at the next one), and out along a corridor into a room.
#include <algorithm>
#include <cstdlib>

#include "actors/qor_agent.h"
#include "autoplay/qor_autoplay_internal.h"
#include "core/qor_game_world.h"
#include "screens/qor_state_elevator_internal.h"

namespace qor_autoplay {

namespace {

constexpr int kCarMiddle = (QOR_ELV_CAR_LEFT + QOR_ELV_CAR_RIGHT) / 2;
// A run let go within this distance of the car's middle comes to rest in it.
constexpr int kCarSlack = 8;

bool Rightwards(int passage) { return passage == EXIT_TOP_RIGHT || passage == EXIT_BOTTOM_RIGHT; }

}  // namespace

void TElevatorDriver::Reset() { settleFrames_ = 0; }

TInput TElevatorDriver::Frame(const TDestination& where, const std::vector<int>& stops) {
    TInput in;
    int x = 0, y = 0;
    QOR_AGENT_GetPartPosition(TORSO, x, y);
    const QOR_AGENT_ActionType action = QOR_AGENT_GetAction();
    const int target = where.stop.pos;

    if (QOR_ELV_MoveDirection != 0) {
        // Hold on until the last stop before the target has gone by: let go
        // then and the car halts at the target.
        const int dir = QOR_ELV_MoveDirection;
        int before = -1;
        for (int p : stops) {
            if (dir > 0 && p < target) before = std::max(before, p);
            if (dir < 0 && p > target) before = before < 0 ? p : std::min(before, p);
        }
        const bool past = before < 0 || (dir > 0 ? ElevatorPos > before : ElevatorPos < before);
        const bool beyond = dir > 0 ? ElevatorPos > target : ElevatorPos < target;
        if (beyond) in.controls.dirY = -dir;  // overshot: turn the car round
        else if (!past) in.controls.dirY = dir;
        return in;
    }

    if (ElevatorPos != target) {
        // Into the car first; the car starts only for a standing agent in it.
        if (x < QOR_ELV_CAR_LEFT + 4 || x > QOR_ELV_CAR_RIGHT - 4) {
            if (std::abs(x - kCarMiddle) > kCarSlack) in.controls.dirX = x < kCarMiddle ? 1 : -1;
            return in;
        }
        if (action != STAND) return in;
        in.controls.dirY = target < ElevatorPos ? -1 : 1;
        return in;
    }
    // At the stop: out along the corridor.
    in.controls.dirX = Rightwards(where.passage) ? 1 : -1;
    return in;
}

}  // namespace qor_autoplay
