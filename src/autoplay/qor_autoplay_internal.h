// The autoplayer's parts, shared between its files: what it does in a frame,
// its knowledge of the mission and the complex, and the drivers of the
// elevator, the rooms and the pocket computer.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoplay/qor_autoplay_search.h"
#include "core/qor_room_exit.h"
#include "plan/qor_plan_world.h"
#include "plan/qor_room_graph.h"

class TPuzzlePiece;

namespace qor_autoplay {

// What the autoplayer does in one frame: the controls it holds and a key it
// presses (a virtual-key code, 0 for none).
struct TInput {
    TPlanControls controls;
    int key = 0;
};

// Room frames run ahead per game frame, at most: planning is cut into
// slices of this much work so that no frame waits long for it, and the cut
// is counted in frames, not clock time, so the same game is decided the same
// way on every machine.
constexpr long kPlanFramesPerFrame = 1200;
// Snooze codes worth playing code panels for: with them the robots of a
// room are frozen while the agent does what he came for.
constexpr int kSnoozesWanted = 6;
// Running ahead with the robots costs several times an agent-only frame.
constexpr long kWorldFrameWeight = 6;

// Work left for this frame's planning; every planner takes from it.
extern long PlanBudget;
// Room frames run ahead so far (agent alone and whole world), for the report.
extern long PlanFramesTotal;
void Journal(const char* format, ...);
// Decisions, to the error output, when QOR_AUTOPLAY_DEBUG is set.
void Debug(const char* format, ...);
bool DebugOn();

// ---------------------------------------------------------------- mission

// A stop of the elevator: its shaft and its position down the shaft.
struct TStop {
    int shaft = -1;
    int pos = 0;
    bool operator==(const TStop& o) const { return shaft == o.shaft && pos == o.pos; }
};

// Where the autoplayer wants to go next.
struct TDestination {
    enum Kind { NONE, ROOM, ASSEMBLE, CONTROL_ROOM } kind = NONE;
    int room = -1;
    // The first step from where the agent is: in the elevator, the stop to
    // ride to and the door to walk out by (a passage, EXIT_TOP_LEFT going
    // left); in a room, the door to leave by (a passage).
    TStop stop;
    int passage = -1;
    long cost = 0;  // ms, estimated
};

// What the autoplayer knows of the mission and the complex, and where it
// chooses to go.
class TMission {
public:
    void Begin();  // a new mission: the complex as generated
    bool Begun() const { return begun_; }

    // Where to go from the elevator's stop `here`, or from room `room`
    // (entered by `entry`) whose door costs are `doorCost` (ms, -1: no way).
    TDestination FromStop(const TStop& here) const;
    TDestination FromRoom(int room, const long doorCost[4]) const;

    // The room's furniture still to search (slots), less what was given up.
    std::vector<int> ItemsToSearch(int room) const;
    bool WantsSearching() const;
    // A room with a code panel worth playing for snooze codes.
    bool WantsCodesFrom(int room) const;
    void PanelGivenUp(int room);
    // A code was won in `room` (a panel's tune answered, or found).
    void NoteCode(int room);
    // An item the agent could not get to on a visit; after two such visits
    // it is given up.
    void CouldNotReach(int room, int slot);
    // An item the robots kept the agent from; it waits for a snooze code.
    void TooDangerous(int room, int slot);
    int ControlRoom() const { return controlRoom_; }
    // Letters whose four pieces are in the working list, not yet assembled.
    std::vector<int> LettersToAssemble() const;

    // Where a door leads: the stop beside it (a passage out of the room).
    TStop StopBeyond(int room, int passage) const;
    // The room behind a door of the stop and the passage into it; -1 none.
    int RoomBeyond(const TStop& stop, bool rightwards, int* passage) const;
    const std::vector<int>& Stops(int shaft) const { return stops_[shaft]; }

    void NoteRoomEntered(int room);
    // A visit begins: in by `entry` (a passage). Visits so far by that way.
    void NoteVisitBegun(int room, int entry);
    int VisitsBy(int room, int entry) const;
    // A death in `room`, on a visit that came in by `entry` (a passage).
    void NoteDeath(int room, int entry);
    // A visit ended: in by `entry`, out by `exit` (passages), and whether
    // anything was gained (a search, a code, a piece).
    void NoteVisit(int room, int entry, int exit, bool gained);
    // Visits by this way have come to nothing too often for now.
    bool Fruitless(int room, int entry) const;
    int FruitlessVisits(int room, int entry) const;
    // A way through a room (in by `entry`, out by `exit`, as passages) that
    // the robots kept the agent from.
    void CrossingFailed(int room, int entry, int exit);
    // The time a crossing takes (ms); -1 when it has no way.
    long RoomCost(int room, int entry, int exit) const;
    int CrossingFailures(int room, int entry, int exit) const;
    // What going into a room by a passage is expected to cost in deaths (ms).
    long EntryRisk(int room, int passage) const;
    // What a room's ways say a crossing takes (-1: no way).
    void NoteCrossing(int room, int entry, int exit, long ms);
    // A room where the agent died, or whose robots kept him from something.
    bool RoomIsDangerous(int room) const;
    // Nowhere to go with what is left: let harder things count as work.
    // False when the bar is as high as it goes.
    bool RaiseTolerance();
    int RoomsVisited() const;
    // The journal's account of the pieces still hidden, by room, with what
    // the autoplayer had learnt of their furniture: for the report, never
    // for deciding.
    void JournalPiecesLeft() const;
    int deaths = 0;

private:
    bool RoomHasWork(int room) const;
    bool Learnt() const;  // any failure remembered

    bool begun_ = false;
    std::vector<int> stops_[8];
    int roomColumn_[32] = {};
    int roomFloor_[32] = {};
    int controlRoom_ = -1;
    int missed_[32][20] = {};
    int danger_[32][20] = {};
    int deathsIn_[32] = {};
    // By room and the passage a visit came in by; never forgotten.
    int deathsBy_[32][4] = {};
    int visitsBy_[32][4] = {};
    int codesFrom_[32] = {};  // codes won in each room
    int crossingFailed_[32][4][4] = {};
    long crossing_[32][4][4] = {};  // ms, 0 unknown
    int fruitless_[32][4] = {};
    int panelGivenUp_[32] = {};
    int tolerance_ = 0;
    bool visited_[32] = {};
};

// ---------------------------------------------------------------- elevator

class TElevatorDriver {
public:
    void Reset();
    // The elevator screen in play: the frame's controls to ride to the
    // destination's stop (`stops`: the shaft's stops) and walk out by its
    // passage.
    TInput Frame(const TDestination& where, const std::vector<int>& stops);

private:
    int settleFrames_ = 0;
};

// ---------------------------------------------------------------- pocket computer

class TPalmcompDriver {
public:
    struct Target {
        int left, top, right, bottom;  // screen rectangle to click in
    };
    void Reset();
    // Whether there is work on the bench: letters to put together, or the
    // bench still open.
    bool Busy(const std::vector<int>& letters) const;
    // The elevator screen in play with the car at rest: the frame's controls.
    TInput Frame(const std::vector<int>& letters);

private:
    enum Phase { CHOOSE, MOVE, PRESS, RELEASE, WAIT };
    bool NextClick(const std::vector<int>& letters, Target& target);

    Phase phase_ = CHOOSE;
    Target target_{};
    int waitFrames_ = 0;
    int stuckFrames_ = 0;
    bool opening_ = false;
    int letter_ = -1;  // the letter being gathered
    int merged_ = 0;   // pieces merged into the first
    const TPuzzlePiece* slotPiece_[4] = {};
};

// ---------------------------------------------------------------- rooms

// What the room driver was asked to do in the room, and what it reports.
struct TRoomOrders {
    std::vector<int> items;    // furniture to search, by slot
    bool useConsole = false;   // the control room's console, password complete
    bool solvePanels = false;  // code panels are played for codes
};

class TRoomDriver {
public:
    explicit TRoomDriver(TMission& mission);
    ~TRoomDriver();
    void Reset();
    // A room's graph, explored ahead of a visit (from the elevator): the
    // agent will come in by `passage` with the room's lifts as they are.
    void Prepare(int room, int passage);
    // Explores the room's graph within the frame's budget; true when done.
    bool Ready(int room, int passage);
    // The room screen is entered anew (a visit, or a restart after a death).
    void Entered(int room, int passage);
    // The agent has been killed; the room will start again.
    void Died();
    // The terminal's screen is up: the frame's controls.
    TInput TerminalFrame();
    // A code panel has the controls: the frame's controls.
    TInput PanelFrame(const TRoomOrders& orders);
    // The room screen in play: the frame's controls.
    TInput Frame(const TRoomOrders& orders);
    // The frame length the room is run ahead with (the game's last one).
    void SetFrameMs(int ms) { frameMs_ = ms > 0 ? ms : 16; }

private:
    enum Mode { DECIDE, THINK, WAIT, FOLLOW, SEARCH, CONSOLE };
    enum Phase { STANDING, MOVING, SETTLING };
    enum FollowResult { FOLLOWING, FINISHED };
    FollowResult Follow(TInput& in);
    TRoomGraph& Graph(int room);
    TInput Decide(const TRoomOrders& orders);
    void BeginSearch(bool escape);
    TInput Think();
    TInput Stranded(const std::vector<int>& terminals);
    bool ToTerminal(const std::vector<int>& terminals, int want, TInput& in);
    void Forward(int from);
    void Backward(const std::vector<long>& seed, std::vector<long>& out);
    bool Safe(int holdUp, int tail, int* survived);
    bool Chased() const;

    TMission& mission_;
    std::unique_ptr<TRoomGraph> graphs_[32];
    std::unique_ptr<TTimedSearch> search_;
    TTimedSearch::Goal goal_;
    int room_ = -1;
    int passage_ = -1;
    int node_ = -1;
    int frameMs_ = 16;
    Mode mode_ = DECIDE;
    std::vector<TTimedSearch::Step> plan_;  // the way being followed
    int step_ = 0;
    Phase phase_ = STANDING;
    int standLeft_ = 0;
    TPlanMoveRun runner_{TPlanMove{}};
    bool escaping_ = false;
    int thinkFrames_ = 0;
    int thinkLevel_ = 3;   // frames the next look may take
    int openingWait_ = 0;  // frames stood at the door before the visit's first look
    int settleFrames_ = 0;
    int searchSlot_ = -1;
    int holdFrames_ = 0;
    int waitFrames_ = 0;
    int patience_ = 0;       // frames waited for a way all the way to the goal
    int lookAgain_ = 8;      // frames to wait before the next look
    int sinceProgress_ = 0;  // frames since the last item was searched
    bool restartPending_ = false;
    std::vector<int> lastItems_;  // the furniture last gone for
    int terminalWant_ = 1;        // the terminal's line wanted (1 snooze, 2 lift reset)
    bool terminalTried_ = false;
    bool terminalsGivenUp_ = false;
    bool searchFailed_ = false;  // a look for a way found none this visit
    bool bold_ = false;          // every way given up: the way without robots, whatever comes
    TInput terminalLast_;
    TInput panelLast_;
    int deathsHere_ = 0;
    int lastNode_ = -1;  // where the move being made started, and which it is
    int lastEdge_ = -1;
    bool firstDecide_ = true;  // the visit's first decision, at its door
    std::set<int> blockedDoors_;
    std::set<int> unreachable_;              // slots out of reach this visit
    std::set<int> outOfReach_;               // ... of them, those no way leads to with the lifts as they are
    bool liftsReset_ = false;                // a lift code was spent this visit
    std::set<std::pair<int, int>> notHere_;  // (node, slot): the item was not offered there after all
    std::vector<long> dist_;
    std::vector<bool> canLeave_;                             // by node: a door can still be reached
    std::vector<std::vector<std::pair<int, int>>> reverse_;  // by node: (node before, its edge)
    std::map<std::pair<int, int>, long> penalty_;            // (node, edge): frames added this visit
    std::map<std::pair<int, int>, long> deathPenalty_[32];   // by room, (node, edge): frames added for good
};

}  // namespace qor_autoplay
