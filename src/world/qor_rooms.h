// The rooms of the complex: the room record read from the room definitions
// file, its geometry queries, its lifts and its drawing.
//
// A room is 40 by 25 cells of 16 by 16 pixels, the upper 640 by 400 pixels of
// the screen. The room's life while it is played (Enter, the snooze, Update)
// commands the robots and the orb, so those members are defined in the actors
// layer (actors/qor_room_life.cpp); the orb's movement members of
// TOrbMoveData likewise (actors/qor_orb.cpp). Everything else is world.
#pragma once

#include <cstdio>

#include "core/qor_motion.h"
#include "core/qor_room_exit.h"
#include "engine/dd_enum.h"
#include "items/qor_items.h"

// The room file's colour keywords, by value.
enum QOR_ROOMS_ColourType : int {
    ROOM_WHITE = 0,
    ROOM_RED = 1,
    ROOM_ORANGE = 2,
    ROOM_YELLOW = 3,
    ROOM_GREEN = 4,
    ROOM_CYAN = 5,
    ROOM_BLUE = 6,
};
constexpr int QOR_ROOMS_NUM_COLOURS = 7;
DDENUM_INCREMENT(QOR_ROOMS_ColourType)
extern const char* const QOR_ROOMS_ColourName[QOR_ROOMS_NUM_COLOURS];

constexpr int QOR_ROOM_COLUMNS = 40;
constexpr int QOR_ROOM_ROWS = 25;
constexpr int QOR_ROOM_MAX_LIFTS = 10;
constexpr int QOR_ROOM_MAX_STOPS = 8;
constexpr int QOR_ROOM_MAX_ITEMS = 20;
constexpr int QOR_ROOM_MAX_ROBOTS = 4;
constexpr int QOR_MAX_ROOMS = 32;
constexpr int QOR_ORB_MAX_POINTS = 32;

// Map cell values.
constexpr int CELL_EMPTY = 0;
constexpr int CELL_WALL = 1;
constexpr int CELL_PLATFORM = 2;
constexpr int CELL_LIFT = 3;  // 3 + n: part of lift n

enum OrbMovementType : int { FOLLOW_PATH = 0, FOLLOW_AGENT = 1 };

struct TOrbWaypoint {
    int x = 0;
    int y = 0;
    int time = 0;  // ms from this waypoint to the next
};

// A room's orb: its path or chase, read from the room's [ORB] block.
class TOrbMoveData {
public:
    TOrbMoveData() = default;
    ~TOrbMoveData() = default;

    // Reads the orb block up to and including its "[ENDORB]" line.
    bool Read(FILE* file);

    // Back to waypoint 0; writes the position out.
    void ResetPos(int* outX, int* outY);
    // Advances the orb by the elapsed ms and writes its new centre out.
    void GetNextPos(int elapsed, int* outX, int* outY);

    OrbMovementType movement = FOLLOW_PATH;
    int pointCount = 0;
    TOrbWaypoint points[QOR_ORB_MAX_POINTS];
    int currentPoint = 0;
    int segmentTime = 0;
    int x = 0;
    int y = 0;
    float floatX = 0.0f;
    float floatY = 0.0f;

private:
    // The chase's collision tests (n: column or row to test).
    void CheckTop(int n, int minRadius);
    void CheckBottom(int n, int minRadius);
    void CheckLeft(int n, int minRadius);
    void CheckRight(int n, int minRadius);
    void CheckMovingTop(int n, int liftX, int liftY, int minRadius, bool* pushed);
    void CheckMovingBottom(int n, int liftX, int liftY, int minRadius, bool* pushed);
};

struct TRoomLift {
    int numStops = 0;
    int column = 0;  // the leftmost of the lift's three columns
    int stopRow[QOR_ROOM_MAX_STOPS] = {};
    bool platform[QOR_ROOM_MAX_STOPS] = {};  // a platform rests here at the start
};

// What changes in a room while it is played: its lifts and their animation,
// its snooze, whether its orb is about. A planner saves and restores it whole.
struct TRoomMotion {
    int liftFrame = 0;
    int liftAnimTime = 0;
    bool liftMoving = false;
    int movingLift = 0;
    int liftDirection = 0;
    int liftTarget = 0;
    bool snoozeActive = false;
    int snoozeStart = 0;
    int snoozeTime = 0;
    bool zapSaved[QOR_ROOM_MAX_ROBOTS] = {};
    bool orbPresent = false;
    int liftOffset[QOR_ROOM_MAX_LIFTS] = {};
    TCarriedMotion liftMotion;  // the moving lift's fraction of a pixel
};

class TRoom : public TRoomMotion {
public:
    TRoom();
    ~TRoom();
    TRoom(const TRoom&) = delete;
    TRoom& operator=(const TRoom&) = delete;

    // Reading (the file stands after the room's "[ROOM]" line).
    bool Read(FILE* file);
    // A new game: the snooze ends and every robot draws a new program.
    void Reset();
    bool SaveState(FILE* file);
    bool HasExit(QOR_ROOM_ExitType exit) const;
    QOR_ROOMS_ColourType GetBackground() const { return background; }

    // Geometry (pixel arguments; cells of 16 by 16).
    bool IsAreaClear(int column, int firstRow, int lastRow) const;
    int OnLift(int x, int y) const;
    bool OnPlatform(int x, int y) const;
    bool IsBlocked(int x, int y) const;
    void GetRunLimits(int x, int y, int& left, int& right) const;
    void GetJumpLimits(int x, int y, int& left, int& right) const;
    void GetLowJumpLimits(int x, int y, int& left, int& right) const;
    bool IsLowJump(int direction, int x, int y) const;
    void GetRobotMoveLimits(int x, int y, int& left, int& right) const;
    TItem* SearchItem(int x, int y) const;

    // Lifts.
    void LiftInit();
    bool LiftCanRaise(int lift) const;
    bool LiftCanLower(int lift) const;
    void MoveLift(int lift, int direction);
    int MovingLiftId() const;
    int LiftOffset(int lift) const;
    int NumLiftPositions(int lift) const;
    bool LiftPosition(int lift, int stop, int& outX, int& outY) const;
    // Lift motion and the platforms' animation (part of Update).
    void UpdateLifts(int elapsed);

    // Life while the room is played (defined with the actors).
    void Enter(QOR_ROOM_ExitType arrival);
    void ActivateSnooze(int time);
    bool GetSnoozeActive() const { return snoozeActive; }
    // The snooze's time still to run in play, in ms (0 without a snooze).
    int SnoozeTimeLeft() const;
    void Update(int elapsed);

    // Drawing into the back buffer.
    void DrawStatic();
    void Draw() const;
    // The furniture still in the room moves on by `elapsed` (lamps, reels,
    // the code panel's game); the room screen's step, kept apart from Update
    // so that a room run ahead by a planner leaves the items alone.
    void AnimateItems(int elapsed);

    TRoomMotion GetMotion() const { return *this; }
    void SetMotion(const TRoomMotion& motion) { static_cast<TRoomMotion&>(*this) = motion; }

    // The record, in the order of the room file's meaning (the motion fields
    // above are part of it too).
    char name[40] = {};
    QOR_ROOMS_ColourType background = ROOM_RED;
    QOR_ROOMS_ColourType platformColour = ROOM_WHITE;
    QOR_ROOMS_ColourType trimColour = ROOM_BLUE;
    int roboColour = 0;
    int map[QOR_ROOM_COLUMNS][QOR_ROOM_ROWS] = {};  // [column][row]
    int numLifts = 0;
    TRoomLift lifts[QOR_ROOM_MAX_LIFTS];
    int numItems = 0;
    TItem* items[QOR_ROOM_MAX_ITEMS] = {};
    int numRobots = 0;
    int robotX[QOR_ROOM_MAX_ROBOTS] = {};
    int robotY[QOR_ROOM_MAX_ROBOTS] = {};
    int robotProgram[QOR_ROOM_MAX_ROBOTS] = {};
    TOrbMoveData* orbData = nullptr;
    bool exits[4] = {};
};

extern TRoom Rooms[QOR_MAX_ROOMS];
extern int NumRooms;
extern TRoom* CurrentRoom;

class TSaveWriter;
class TSaveReader;
// Each room's state in a saved mission: its robots' programs, its lifts and
// its snooze (kept as time from now, so a mission continued later finds it
// as it was). The room set must be the one it was saved with: the same
// rooms by name, in the same order, else the save is refused.
// `now` is the game clock the snooze is measured against; it is the frame's,
// never a clock read of its own, so that a save made at shut-down keeps a
// recording in step.
void QOR_ROOMS_SaveMission(TSaveWriter& out, int now);
bool QOR_ROOMS_LoadMission(TSaveReader& in, int now);

// Loads the tile and lift pictures.
bool QOR_ROOMS_Initialise();
void QOR_ROOMS_CleanUp();
// The next line's first token as a colour keyword; false when it is none.
bool QOR_ROOMS_ReadColour(FILE* file, QOR_ROOMS_ColourType* colour);
bool QOR_ROOMS_ReadColour2(FILE* file, QOR_ROOMS_ColourType* first, QOR_ROOMS_ColourType* second);
