// The room's life while it is played: entering it places its robots and its
// orb, and its 15-second snooze freezes them (and hides the zaps) until it
// has run out in play or on the clock.
#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "engine/dd.h"
#include "world/qor_rooms.h"

namespace {

constexpr int kSnoozeTime = 15000;

int RobotCount(const TRoom& room) {
    if (room.numRobots < 0) return 0;
    return room.numRobots < QOR_ROOM_MAX_ROBOTS ? room.numRobots : QOR_ROOM_MAX_ROBOTS;
}

}  // namespace

void TRoom::Enter(QOR_ROOM_ExitType) {
    // The snooze runs only while its room is played; a visit long after it
    // began finds it over.
    if (snoozeActive && static_cast<int>(GetClock() - static_cast<uint32_t>(snoozeStart)) > kSnoozeTime)
        snoozeActive = false;

    for (TRobot* robot : Robots)
        if (robot != nullptr) robot->SetActive(false);
    for (int i = 0; i < RobotCount(*this); ++i) {
        TRobot* robot = Robots[i];
        if (robot == nullptr) continue;
        int left = 0;
        int right = 0;
        GetRobotMoveLimits(robotX[i], robotY[i], left, right);
        robot->SetMoveLimit(left, right);
        robot->SetColour(roboColour);
        robot->SetPosition(robotX[i], robotY[i] - 20);
        robot->SetAIProgram(robotProgram[i]);
        robot->SetActive(true);
        robot->SetSnooze(snoozeActive);
    }
    for (int i = 0; i < QOR_NUM_ROBOTS; ++i) {
        if (RobotZaps[i] != nullptr) RobotZaps[i]->SetActive(false);
        zapSaved[i] = false;
    }

    QOR_ORB_ClearBurst();
    if (OrbSprite != nullptr) {
        if (orbData != nullptr) {
            OrbSprite->SetMoveData(orbData);
            OrbSprite->SetActive(true);
            OrbSprite->ResetPosition();
            OrbSprite->SetSnooze(snoozeActive);
        } else {
            OrbSprite->SetActive(false);
        }
    }
    orbPresent = orbData != nullptr && OrbSprite != nullptr;
    liftAnimTime = 0;
}

void TRoom::ActivateSnooze(int time) {
    snoozeActive = true;
    snoozeStart = time;
    snoozeTime = 0;
    for (int i = 0; i < RobotCount(*this); ++i) {
        if (Robots[i] != nullptr) Robots[i]->SetSnooze(true);
        if (RobotZaps[i] != nullptr) {
            zapSaved[i] = RobotZaps[i]->GetActive();
            RobotZaps[i]->SetActive(false);
        }
    }
    if (OrbSprite != nullptr) OrbSprite->SetSnooze(true);
}

int TRoom::SnoozeTimeLeft() const { return snoozeActive && snoozeTime < kSnoozeTime ? kSnoozeTime - snoozeTime : 0; }

void TRoom::Update(int elapsed) {
    UpdateLifts(elapsed);
    if (!snoozeActive) return;
    snoozeTime += elapsed;
    if (snoozeTime <= kSnoozeTime) return;
    snoozeActive = false;
    for (int i = 0; i < RobotCount(*this); ++i) {
        if (Robots[i] != nullptr) Robots[i]->SetSnooze(false);
        if (RobotZaps[i] != nullptr) RobotZaps[i]->SetActive(zapSaved[i]);
    }
    if (OrbSprite != nullptr) OrbSprite->SetSnooze(false);
}
