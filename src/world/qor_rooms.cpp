// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place, and the other modules link against it.
#include "world/qor_rooms.h"

const char* const QOR_ROOMS_ColourName[QOR_ROOMS_NUM_COLOURS] = {"WHITE", "RED",  "ORANGE", "YELLOW",
                                                                 "GREEN", "CYAN", "BLUE"};

TRoom Rooms[QOR_MAX_ROOMS];
int NumRooms = 0;
TRoom* CurrentRoom = nullptr;

TRoom::TRoom() = default;
TRoom::~TRoom() { delete orbData; }
bool TRoom::Read(FILE*) { return false; }
void TRoom::Reset() {}
bool TRoom::SaveState(FILE*) { return true; }
bool TRoom::HasExit(QOR_ROOM_ExitType exit) const { return exit >= 0 && exit < 4 && exits[exit]; }
bool TRoom::IsAreaClear(int, int, int) const { return true; }
int TRoom::OnLift(int, int) const { return -1; }
bool TRoom::OnPlatform(int, int) const { return false; }
bool TRoom::IsBlocked(int, int) const { return false; }
void TRoom::GetRunLimits(int, int, int& left, int& right) const { left = -4, right = 644; }
void TRoom::GetJumpLimits(int, int, int& left, int& right) const { left = -4, right = 644; }
void TRoom::GetLowJumpLimits(int, int, int& left, int& right) const { left = -4, right = 644; }
bool TRoom::IsLowJump(int, int, int) const { return false; }
void TRoom::GetRobotMoveLimits(int, int, int& left, int& right) const { left = 32, right = 608; }
TItem* TRoom::SearchItem(int, int) const { return nullptr; }
void TRoom::LiftInit() {}
bool TRoom::LiftCanRaise(int) const { return false; }
bool TRoom::LiftCanLower(int) const { return false; }
void TRoom::MoveLift(int, int) {}
int TRoom::MovingLiftId() const { return -1; }
int TRoom::LiftOffset(int) const { return 0; }
int TRoom::NumLiftPositions(int) const { return 0; }
bool TRoom::LiftPosition(int, int, int& outX, int& outY) const {
    outX = outY = -1;
    return false;
}
void TRoom::UpdateLifts(int) {}
void TRoom::DrawStatic() {}
void TRoom::Draw(int) {}

bool TOrbMoveData::Read(FILE*) { return false; }

bool QOR_ROOMS_Initialise() { return true; }
void QOR_ROOMS_CleanUp() {}
bool QOR_ROOMS_ReadColour(FILE*, QOR_ROOMS_ColourType*) { return false; }
bool QOR_ROOMS_ReadColour2(FILE*, QOR_ROOMS_ColourType*, QOR_ROOMS_ColourType*) { return false; }
