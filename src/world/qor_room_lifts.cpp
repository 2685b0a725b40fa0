// The room's lifts: every platform of a lift moves with the lift's shared
// offset, one stop at a time at 180 pixels per second, and only one lift of a
// room moves at once; the platforms' 16-frame animation runs all the time.
#include <algorithm>

#include "world/qor_rooms.h"
#include "world/qor_rooms_internal.h"

namespace {

constexpr int kCell = QOR_TILE;

// The first (lowest letter) or last stop holding a platform, or -1.
int FirstPlatform(const TRoomLift& lift) {
    for (int stop = 0; stop < lift.numStops; ++stop)
        if (lift.platform[stop]) return stop;
    return -1;
}

int LastPlatform(const TRoomLift& lift) {
    for (int stop = lift.numStops - 1; stop >= 0; --stop)
        if (lift.platform[stop]) return stop;
    return -1;
}

}  // namespace

void TRoom::LiftInit() {
    for (int lift = 0; lift < numLifts; ++lift) liftOffset[lift] = 0;
    // A move under way would otherwise carry a platform on to its old
    // target, away from the starting arrangement just restored.
    liftMoving = false;
    liftMotion.Reset();
}

bool TRoom::LiftCanRaise(int lift) const {
    if (lift < 0 || lift >= numLifts) return false;
    const TRoomLift& record = lifts[lift];
    const int stop = FirstPlatform(record);
    if (stop < 0) return false;
    return record.stopRow[stop] * kCell + liftOffset[lift] > record.stopRow[0] * kCell;
}

bool TRoom::LiftCanLower(int lift) const {
    if (lift < 0 || lift >= numLifts) return false;
    const TRoomLift& record = lifts[lift];
    const int stop = LastPlatform(record);
    if (stop < 0) return false;
    return record.stopRow[stop] * kCell + liftOffset[lift] < record.stopRow[record.numStops - 1] * kCell;
}

void TRoom::MoveLift(int lift, int direction) {
    if (lift < 0 || lift >= numLifts) return;
    const TRoomLift& record = lifts[lift];
    int target = 0;
    if (direction > 0) {
        if (!LiftCanLower(lift)) return;
        const int from = LastPlatform(record);
        const int current = record.stopRow[from] * kCell + liftOffset[lift];
        int to = record.numStops - 1;
        for (int stop = 0; stop < record.numStops; ++stop) {
            if (record.stopRow[stop] * kCell > current) {
                to = stop;
                break;
            }
        }
        target = (record.stopRow[to] - record.stopRow[from]) * kCell;
        liftDirection = 1;
    } else {
        if (!LiftCanRaise(lift)) return;
        const int from = FirstPlatform(record);
        const int current = record.stopRow[from] * kCell + liftOffset[lift];
        int to = 0;
        for (int stop = record.numStops - 1; stop >= 0; --stop) {
            if (record.stopRow[stop] * kCell < current) {
                to = stop;
                break;
            }
        }
        target = (record.stopRow[to] - record.stopRow[from]) * kCell;
        liftDirection = -1;
    }
    // A move ordered while another lift moves takes over: the other one
    // stays where it has got to.
    liftTarget = target;
    liftMoving = true;
    liftMotion.Reset();
    movingLift = lift;
}

int TRoom::MovingLiftId() const { return liftMoving ? movingLift : -1; }

int TRoom::LiftOffset(int lift) const { return lift >= 0 && lift < numLifts ? liftOffset[lift] : 0; }

int TRoom::NumLiftPositions(int lift) const { return lift >= 0 && lift < numLifts ? lifts[lift].numStops : 0; }

bool TRoom::LiftPosition(int lift, int stop, int& outX, int& outY) const {
    if (lift >= 0 && lift < numLifts && stop >= 0 && stop < lifts[lift].numStops && lifts[lift].platform[stop]) {
        outX = lifts[lift].column * kCell;
        outY = lifts[lift].stopRow[stop] * kCell + liftOffset[lift];
        return true;
    }
    outX = outY = -1;
    return false;
}

void TRoom::UpdateLifts(int elapsed) {
    elapsed = std::max(elapsed, 0);
    if (liftMoving && movingLift >= 0 && movingLift < QOR_ROOM_MAX_LIFTS) {
        // Whole pixels, the fraction carried on: the lift keeps 180 px/s at
        // any frame length, and a ride starts from where it was ordered.
        const int step = liftMotion.Step(elapsed, QOR_LIFT_SPEED);
        int& offset = liftOffset[movingLift];
        if (liftDirection < 0) {
            if (liftTarget < offset) {
                offset -= std::min(step, offset - liftTarget + 1);
                if (offset < liftTarget) {
                    offset = liftTarget;
                    liftMoving = false;
                }
            } else {
                liftMoving = false;
            }
        } else {
            if (liftTarget > offset) {
                offset += std::min(step, liftTarget - offset + 1);
                if (offset > liftTarget) {
                    offset = liftTarget;
                    liftMoving = false;
                }
            } else {
                liftMoving = false;
            }
        }
    }
    liftAnimTime += elapsed;
    if (liftAnimTime >= QOR_LIFT_FRAME_MS) {
        liftFrame = (liftFrame + liftAnimTime / QOR_LIFT_FRAME_MS) % QOR_LIFT_FRAMES;
        liftAnimTime %= QOR_LIFT_FRAME_MS;
    }
}
