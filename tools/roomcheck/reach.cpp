// Reachability of a room with the agent's own moves. The agent is stepped by
// QOR_AGENT_Move in 16 ms frames, and the room screen's part of the movement
// (the controls turned into actions, the run and jump limits, lift rides,
// leaving at the side) is repeated here on the same calls, without the
// screen's drawing, robots, sounds or timers. Between choices the whole
// movement state (the agent module's figure, the limits, the lifts) is saved
// and put back, so each choice starts from exactly the same frame.
//
// The search runs over standing places: the agent at rest at a position
// (its reference x in 8-pixel steps, its exact height, its facing, the lift
// offsets). From each, it tries a somersault where it stands, runs both ways
// that stop or somersault after 1, 2, 4, ... frames, and riding a lift under
// it up or down one stop; every try ends at a new standing place, a door, or
// a fall out of the room.
#include "roomcheck/reach.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"
#include "world/qor_rooms.h"

namespace {

using namespace qor_agent;

constexpr int kFrame = 16;           // ms a frame, as in the repeatable runs
constexpr int kFootBelowTorso = 42;  // the room screen's foot height for limits
constexpr int kEntryFoot = 40;       // ... and the one it uses on entering
constexpr int kUpperLevelMaxY = 199;
constexpr int kSettleFrames = 1500;  // 24 s: nothing the agent does takes longer
constexpr int kLongestRun = 300;     // frames: longer than crossing the room
constexpr int kBlockedFrames = 12;   // a run that has not moved for this long is stopped
constexpr int kMaxStates = 30000;
constexpr int kQuantum = 8;  // pixels of reference x that count as one place
constexpr int kTile = 16;

// The room screen's movement state and the frame's controls.
struct Screen {
    int runLeft = 0;
    int runRight = 640;
    bool jumpPressed = false;
    int dirX = 0;
    int dirY = 0;
    int onMovingLift = 0;
    int movingLiftId = -1;
    int agentLiftOffset = 0;
};

struct AgentState {
    int startRotation[QOR_AGENT_NUM_PARTS];
    int startRoot, startRootX, startRootY, startRootRotation;
    int currentRotation[QOR_AGENT_NUM_PARTS];
    int currentRootX, currentRootY, currentRootRotation;
    int endRotation[QOR_AGENT_NUM_PARTS];
    int endRootX, endRootY, endRootRotation;
    int currentPosition, facingDir, fixedX, fixedY;
    int partX[QOR_AGENT_NUM_PARTS], partY[QOR_AGENT_NUM_PARTS], partRotation[QOR_AGENT_NUM_PARTS];
    QOR_AGENT_ModeType mode;
    QOR_AGENT_ActionType action;
    int nextPosition, posFrameTime;
    bool jumpingUp;
    int jumpingPlatformPos, flashFrame;
};

struct LiftState {
    int offset[QOR_ROOM_MAX_LIFTS];
    bool moving;
    int movingLift, direction, target;
};

struct Snapshot {
    AgentState agent;
    Screen screen;
    LiftState lifts;
};

// Copies one value either way: into the snapshot when saving, back out when
// restoring, so that one list of the movement state serves both.
template <typename T>
void Transfer(T& stored, T& live, bool save) {
    if (save) stored = live;
    else live = stored;
}

template <typename T, int N>
void Transfer(T (&stored)[N], T (&live)[N], bool save) {
    if (save) std::copy(live, live + N, stored);
    else std::copy(stored, stored + N, live);
}

void Transfer(Snapshot& s, TRoom& room, Screen& screen, bool save) {
    AgentState& a = s.agent;
    Transfer(a.startRotation, StartRotation, save);
    Transfer(a.startRoot, StartRoot, save);
    Transfer(a.startRootX, StartRootX, save);
    Transfer(a.startRootY, StartRootY, save);
    Transfer(a.startRootRotation, StartRootRotation, save);
    Transfer(a.currentRotation, CurrentRotation, save);
    Transfer(a.currentRootX, CurrentRootX, save);
    Transfer(a.currentRootY, CurrentRootY, save);
    Transfer(a.currentRootRotation, CurrentRootRotation, save);
    Transfer(a.endRotation, EndRotation, save);
    Transfer(a.endRootX, EndRootX, save);
    Transfer(a.endRootY, EndRootY, save);
    Transfer(a.endRootRotation, EndRootRotation, save);
    Transfer(a.currentPosition, CurrentPosition, save);
    Transfer(a.facingDir, FacingDir, save);
    Transfer(a.fixedX, FixedPartPosX, save);
    Transfer(a.fixedY, FixedPartPosY, save);
    Transfer(a.partX, PartX, save);
    Transfer(a.partY, PartY, save);
    Transfer(a.partRotation, PartRotation, save);
    Transfer(a.mode, AgentMode, save);
    Transfer(a.action, CurrentAction, save);
    Transfer(a.nextPosition, NextPosition, save);
    Transfer(a.posFrameTime, PosFrameTime, save);
    Transfer(a.jumpingUp, QOR_AGENT_JumpingUp, save);
    Transfer(a.jumpingPlatformPos, QOR_AGENT_JumpingPlatormPos, save);
    Transfer(a.flashFrame, QOR_AGENT_FlashFrame, save);
    Transfer(s.screen, screen, save);
    Transfer(s.lifts.offset, room.liftOffset, save);
    Transfer(s.lifts.moving, room.liftMoving, save);
    Transfer(s.lifts.movingLift, room.movingLift, save);
    Transfer(s.lifts.direction, room.liftDirection, save);
    Transfer(s.lifts.target, room.liftTarget, save);
}

Snapshot Save(TRoom& room, Screen& screen) {
    Snapshot s{};
    Transfer(s, room, screen, true);
    return s;
}

void Restore(const Snapshot& s, TRoom& room, Screen& screen) {
    Snapshot copy = s;
    Transfer(copy, room, screen, false);
}

// Where the room screen puts the agent, by the door it comes in at as a
// place (index: the door, EXIT_TOP_LEFT = the upper left door).
struct DoorPlace {
    QOR_AGENT_ActionType facing;
    int x, y;
};
const DoorPlace kDoorPlaces[4] = {
    {RUN_RIGHT, 10, 98},   // upper left door: comes in travelling right
    {RUN_LEFT, 630, 98},   // upper right
    {RUN_RIGHT, 10, 386},  // lower left
    {RUN_LEFT, 630, 386},  // lower right
};

enum class Outcome { Going, Door, Fell };

struct Result {
    Outcome outcome = Outcome::Going;
    int door = -1;
};

class Explorer {
public:
    explicit Explorer(TRoom& room) : room_(room) {}

    TRoomReach Run();

private:
    struct Node {
        Snapshot snap;
        std::vector<int> next;
        int reset = -1;  // the same place once the lifts are put back
        bool doors[4] = {};
        std::vector<int> items;
    };
    using Key = std::tuple<int, int, int, std::vector<int>>;

    void Torso(int& x, int& y) const { QOR_AGENT_GetPartPosition(TORSO, x, y); }
    void RefreshRunLimits();
    Result Frame(bool jump, int dirX, int dirY);
    bool Settled() const;
    // Lets the agent come to rest with the controls released; the standing
    // place's node, or -1 with the door left by or the fall in result.
    int Settle(Result& result);
    int NodeHere();
    // Settles and links the result to node from.
    void Link(int from);
    void Expand(int n);
    void Enter(int door);
    void MarkItems(Node& node);

    TRoom& room_;
    Screen screen_;
    std::vector<Node> nodes_;
    std::map<Key, int> index_;
    std::vector<int> queue_;
    int frames_ = 0;
};

void Explorer::RefreshRunLimits() {
    int x = 0, y = 0;
    Torso(x, y);
    room_.GetRunLimits(x, y + kFootBelowTorso, screen_.runLeft, screen_.runRight);
}

// One frame of the room screen: the controls polled, then the lifts and the
// agent moved and held within the limits.
Result Explorer::Frame(bool jump, int dirX, int dirY) {
    ++frames_;
    // The controls, as the room screen's free movement takes them.
    const QOR_AGENT_ActionType before = QOR_AGENT_GetAction();
    screen_.dirX = dirX;
    screen_.dirY = dirY;
    const bool jumpPress = jump && !screen_.jumpPressed;
    bool polled = room_.MovingLiftId() == -1 && !(before >= TUMBLE_RIGHT && before <= ZAPPED);
    if (polled) {
        int x = 0, y = 0;
        Torso(x, y);
        const int lift = room_.OnLift(x, y + 40);
        // Up at an item starts a search, never a ride; the explorer does not
        // search, it only notes what is within reach.
        if (room_.SearchItem(x, y) != nullptr && before == STAND && dirY == -1) polled = false;
        if (polled && before == STAND && lift != -1) {
            const bool up = dirY < 0 && room_.LiftCanRaise(lift);
            const bool down = !up && dirY > 0 && room_.LiftCanLower(lift);
            if (up || down) {
                screen_.agentLiftOffset = room_.LiftOffset(lift);
                room_.MoveLift(lift, up ? -1 : 1);
                screen_.movingLiftId = lift;
                screen_.onMovingLift = 1;
            }
        }
        if (polled && jumpPress) {
            Torso(x, y);
            const int facing = QOR_AGENT_GetFacingDir();
            const bool low = room_.IsLowJump(facing, x, y + kFootBelowTorso);
            if (low) room_.GetLowJumpLimits(x, y + kFootBelowTorso, screen_.runLeft, screen_.runRight);
            else room_.GetJumpLimits(x, y + kFootBelowTorso, screen_.runLeft, screen_.runRight);
            if (facing > 0) QOR_AGENT_SetAction(low ? LOW_TUMBLE_RIGHT : TUMBLE_RIGHT);
            else QOR_AGENT_SetAction(low ? LOW_TUMBLE_LEFT : TUMBLE_LEFT);
        } else if (polled) {
            QOR_AGENT_SetAction(dirX > 0 ? RUN_RIGHT : dirX < 0 ? RUN_LEFT : STAND);
        }
        if (polled) screen_.jumpPressed = jump;
    }

    // The frame's movement.
    room_.UpdateLifts(kFrame);
    const QOR_AGENT_ActionType moving = QOR_AGENT_GetAction();
    if (moving == FALL) RefreshRunLimits();
    QOR_AGENT_Move(kFrame);
    const QOR_AGENT_ActionType after = QOR_AGENT_GetAction();
    const bool tumbled = moving >= TUMBLE_RIGHT && moving <= LOW_TUMBLE_LEFT && after != moving;
    if (moving == FALL || tumbled) RefreshRunLimits();
    if (screen_.onMovingLift != 0) {
        const bool liftMoving = room_.MovingLiftId() != -1;
        const int offset = room_.LiftOffset(screen_.movingLiftId);
        QOR_AGENT_AdjustPosition(0, offset - screen_.agentLiftOffset);
        screen_.agentLiftOffset = offset;
        if (!liftMoving) {
            screen_.onMovingLift = 0;
            RefreshRunLimits();
        }
    }
    Result result;
    int x = 0, y = 0;
    Torso(x, y);
    if (x < screen_.runLeft) {
        if (screen_.runLeft < 0) {
            result.outcome = Outcome::Door;
            result.door = y <= kUpperLevelMaxY ? EXIT_TOP_LEFT : EXIT_BOTTOM_LEFT;
        }
        QOR_AGENT_AdjustPosition(screen_.runLeft - x, 0);
    } else if (x > screen_.runRight) {
        if (screen_.runRight > 640) {
            result.outcome = Outcome::Door;
            result.door = y <= kUpperLevelMaxY ? EXIT_TOP_RIGHT : EXIT_BOTTOM_RIGHT;
        }
        QOR_AGENT_AdjustPosition(screen_.runRight - x, 0);
    }
    if (result.outcome == Outcome::Going && y > 480) result.outcome = Outcome::Fell;
    return result;
}

bool Explorer::Settled() const {
    return CurrentAction == STAND && CurrentPosition == STAND_POS && screen_.onMovingLift == 0 &&
           room_.MovingLiftId() == -1;
}

int Explorer::NodeHere() {
    std::vector<int> offsets(room_.liftOffset, room_.liftOffset + std::max(0, room_.numLifts));
    // Floor division keeps the places left of x 0 apart from those right of it.
    const int column = (FixedPartPosX >= 0 ? FixedPartPosX : FixedPartPosX - kQuantum + 1) / kQuantum;
    // A fall lands wherever the anchor has sunk into the floor's cell, so
    // heights count by the cell row.
    const Key key{column, FixedPartPosY / kTile, FacingDir, offsets};
    const auto found = index_.find(key);
    if (found != index_.end()) return found->second;
    if (static_cast<int>(nodes_.size()) >= kMaxStates) return -1;
    Node node;
    node.snap = Save(room_, screen_);
    MarkItems(node);
    nodes_.push_back(std::move(node));
    const int id = static_cast<int>(nodes_.size()) - 1;
    index_.emplace(key, id);
    queue_.push_back(id);
    return id;
}

// What the room screen would offer for up at this place: the first item with
// time left; searched furniture vanishes, so the next one under it follows.
void Explorer::MarkItems(Node& node) {
    int x = 0, y = 0;
    Torso(x, y);
    const int count = std::min(room_.numItems, QOR_ROOM_MAX_ITEMS);
    for (int slot = 0; slot < count; ++slot) {
        TItem* item = room_.items[slot];
        if (item == nullptr || item->SearchTimeLeft() == 0 || !item->IsAtPosition(x, y)) continue;
        node.items.push_back(slot);
        if (item->SearchTimeLeft() < 0) break;  // terminals and panels never vanish
    }
}

int Explorer::Settle(Result& result) {
    for (int f = 0; f < kSettleFrames; ++f) {
        if (Settled()) return NodeHere();
        result = Frame(false, 0, 0);
        if (result.outcome != Outcome::Going) return -1;
    }
    return -1;
}

void Explorer::Link(int from) {
    Result result;
    const int to = Settle(result);
    if (to >= 0) nodes_[from].next.push_back(to);
    else if (result.outcome == Outcome::Door) nodes_[from].doors[result.door] = true;
}

void Explorer::Expand(int n) {
    const Snapshot start = nodes_[n].snap;
    // A somersault from standing, the way the agent faces.
    Restore(start, room_, screen_);
    Result result = Frame(true, 0, 0);
    if (result.outcome == Outcome::Door) nodes_[n].doors[result.door] = true;
    else if (result.outcome == Outcome::Going) Link(n);

    // Runs both ways, stopped or turned into a somersault after 1, 2, 4, ...
    // frames, and where the run ends (a wall, a door, a fall).
    for (int dir : {1, -1}) {
        Restore(start, room_, screen_);
        int lastX = 0, y = 0, still = 0, nextBranch = 1;
        Torso(lastX, y);
        for (int k = 1; k <= kLongestRun; ++k) {
            result = Frame(false, dir, 0);
            if (result.outcome == Outcome::Door) {
                nodes_[n].doors[result.door] = true;
                break;
            }
            if (result.outcome == Outcome::Fell) break;
            if (QOR_AGENT_GetAction() != (dir > 0 ? RUN_RIGHT : RUN_LEFT)) {
                Link(n);  // ran off an edge
                break;
            }
            int x = 0;
            Torso(x, y);
            still = x == lastX ? still + 1 : 0;
            lastX = x;
            const bool blocked = still >= kBlockedFrames;
            if (k == nextBranch || blocked || k == kLongestRun) {
                nextBranch *= 2;
                const Snapshot running = Save(room_, screen_);
                for (bool jump : {false, true}) {
                    Restore(running, room_, screen_);
                    result = Frame(jump, 0, 0);
                    if (result.outcome == Outcome::Door) nodes_[n].doors[result.door] = true;
                    else if (result.outcome == Outcome::Going) Link(n);
                }
                Restore(running, room_, screen_);
            }
            if (blocked) break;
        }
    }

    // The lifts put back to their start (a lift code spent at a terminal):
    // only to tell whether a place strands the agent for good.
    if (std::any_of(start.lifts.offset, start.lifts.offset + room_.numLifts, [](int o) { return o != 0; })) {
        Restore(start, room_, screen_);
        room_.LiftInit();
        // A platform gone from under the feet leaves the agent to fall.
        Result settled;
        if (Frame(false, 0, 0).outcome == Outcome::Going) nodes_[n].reset = Settle(settled);
    }

    // A lift under the agent, one stop up or down.
    for (int dirY : {-1, 1}) {
        Restore(start, room_, screen_);
        result = Frame(false, 0, dirY);
        if (screen_.onMovingLift == 0) continue;
        if (result.outcome == Outcome::Door) nodes_[n].doors[result.door] = true;
        else if (result.outcome == Outcome::Going) Link(n);
    }
}

TRoomReach Explorer::Run() {
    TRoomReach reach;
    int entryNode[4] = {-1, -1, -1, -1};
    bool entryDoors[4][4] = {};
    for (int door = 0; door < 4; ++door) {
        if (!room_.HasExit(static_cast<QOR_ROOM_ExitType>(door))) continue;
        reach.entries[door].tried = true;
        Enter(door);
        Result result;
        entryNode[door] = Settle(result);
        if (entryNode[door] < 0) {
            if (result.outcome == Outcome::Door) entryDoors[door][result.door] = true;
            else reach.entries[door].fellAtDoor = true;
        }
        while (!queue_.empty()) {
            const int n = queue_.back();
            queue_.pop_back();
            Expand(n);
        }
    }
    room_.LiftInit();

    // Which places can still get out through some door.
    const int count = static_cast<int>(nodes_.size());
    std::vector<bool> canLeave(count, false);
    for (bool changed = true; changed;) {
        changed = false;
        for (int n = 0; n < count; ++n) {
            if (canLeave[n]) continue;
            bool out = std::any_of(std::begin(nodes_[n].doors), std::end(nodes_[n].doors), [](bool d) { return d; });
            for (int m : nodes_[n].next) out = out || canLeave[m];
            if (nodes_[n].reset >= 0) out = out || canLeave[nodes_[n].reset];
            if (out) canLeave[n] = changed = true;
        }
    }

    for (int door = 0; door < 4; ++door) {
        TRoomReach::Entry& entry = reach.entries[door];
        if (!entry.tried) continue;
        entry.items.assign(std::max(0, room_.numItems), false);
        for (int d = 0; d < 4; ++d) entry.doors[d] = entryDoors[door][d];
        if (entryNode[door] < 0) continue;
        std::vector<bool> seen(count, false);
        std::vector<int> stack = {entryNode[door]};
        seen[entryNode[door]] = true;
        // Stranded places, grouped by the row the feet are in: row -> x range.
        std::map<int, std::pair<int, int>> stranded;
        while (!stack.empty()) {
            const int n = stack.back();
            stack.pop_back();
            const Node& node = nodes_[n];
            for (int d = 0; d < 4; ++d) entry.doors[d] = entry.doors[d] || node.doors[d];
            for (int slot : node.items) entry.items[slot] = true;
            if (!canLeave[n]) {
                const int x = node.snap.agent.fixedX;
                auto [it, added] = stranded.emplace(node.snap.agent.fixedY / kTile, std::make_pair(x, x));
                if (!added) {
                    it->second.first = std::min(it->second.first, x);
                    it->second.second = std::max(it->second.second, x);
                }
            }
            for (int m : node.next)
                if (!seen[m]) {
                    seen[m] = true;
                    stack.push_back(m);
                }
        }
        for (const auto& [row, xs] : stranded) {
            char text[96];
            std::snprintf(text, sizeof text, "feet at x %d to %d on row %d", xs.first, xs.second, row);
            entry.stranded.push_back(text);
        }
    }
    reach.states = count;
    reach.simulatedFrames = frames_;
    return reach;
}

// The room screen's entry: a run action turns the figure into the room, the
// standing pose is put at the door, then it stands.
void Explorer::Enter(int door) {
    room_.LiftInit();
    screen_ = Screen{};
    const DoorPlace& place = kDoorPlaces[door];
    QOR_AGENT_SetMode(MODE_ROOM);
    QOR_AGENT_SetAction(place.facing);
    QOR_AGENT_SetInitialKeyPosition(STAND_POS, place.x, place.y);
    QOR_AGENT_SetAction(STAND);
    int x = 0, y = 0;
    Torso(x, y);
    room_.GetRunLimits(x, y + kEntryFoot, screen_.runLeft, screen_.runRight);
}

}  // namespace

const char* QOR_REACH_DoorName(QOR_ROOM_ExitType door) {
    static const char* const names[4] = {"upper left", "upper right", "lower left", "lower right"};
    return door >= 0 && door < 4 ? names[door] : "unknown";
}

TRoomReach QOR_REACH_Explore(TRoom& room) {
    TRoom* const saved = CurrentRoom;
    CurrentRoom = &room;  // the agent asks the current room about the ground
    ResetFigure();
    Explorer explorer(room);
    TRoomReach reach = explorer.Run();
    ResetFigure();
    CurrentRoom = saved;
    return reach;
}

std::vector<std::string> QOR_REACH_Faults(const TRoom& room, const TRoomReach& reach) {
    std::vector<std::string> faults;
    char text[256];
    for (int door = 0; door < 4; ++door) {
        const TRoomReach::Entry& entry = reach.entries[door];
        if (!entry.tried) continue;
        const char* from = QOR_REACH_DoorName(static_cast<QOR_ROOM_ExitType>(door));
        if (entry.fellAtDoor) {
            std::snprintf(text, sizeof text, "the agent falls out of the room at the %s door", from);
            faults.push_back(text);
            continue;
        }
        for (int other = 0; other < 4; ++other) {
            if (other == door || !room.HasExit(static_cast<QOR_ROOM_ExitType>(other)) || entry.doors[other]) continue;
            std::snprintf(text, sizeof text, "the %s door cannot be reached from the %s door",
                          QOR_REACH_DoorName(static_cast<QOR_ROOM_ExitType>(other)), from);
            faults.push_back(text);
        }
        for (int slot = 0; slot < static_cast<int>(entry.items.size()); ++slot) {
            const TItem* item = room.items[slot];
            if (entry.items[slot] || item == nullptr || item->SearchTimeLeft() == 0) continue;
            std::snprintf(text, sizeof text, "item %c (x %d, y %d) cannot be reached from the %s door", 'A' + slot,
                          item->GetX(), item->GetY(), from);
            faults.push_back(text);
        }
        for (const std::string& place : entry.stranded) {
            std::snprintf(text, sizeof text, "entering by the %s door, the agent can be stranded with its %s", from,
                          place.c_str());
            faults.push_back(text);
        }
    }
    return faults;
}
