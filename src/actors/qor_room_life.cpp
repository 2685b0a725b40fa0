// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place, and the other modules link against it.
// The room's life while it is played: entering it sets up its robots and orb,
// and its snooze freezes them.
#include "world/qor_rooms.h"

void TRoom::Enter(QOR_ROOM_ExitType) {}
void TRoom::ActivateSnooze(int) {}
void TRoom::Update(int elapsed) { UpdateLifts(elapsed); }
