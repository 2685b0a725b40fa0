// Playing a room: the room's standing places and moves (its graph, explored
// ahead with the room's own rules) give the distances to the furniture to
// search and to the door to leave by; the timed search then picks the move
// and the moment with the robots and the orb run ahead. A search is held
// only as long as the room lets the agent live through it.
#include <algorithm>
#include <cstdlib>
#include <queue>

#include "actors/qor_agent.h"
#include "actors/qor_robots.h"
#include "autoplay/qor_autoplay_internal.h"
#include "autoplay/qor_autoplay_search.h"
#include "core/qor_game_world.h"
#include "items/qor_codepanel.h"
#include "items/qor_items.h"
#include "screens/qor_state_room_internal.h"
#include "world/qor_rooms.h"

namespace qor_autoplay {

namespace {

constexpr int kFrameMs = 16;        // the frames the graphs are explored with
constexpr int kSettleLimit = 1500;  // frames a move may take to come to rest
constexpr int kThinkFrames = 3;     // frames a search may take; the agent stands meanwhile
// ... growing, while looks find no way all the way, to this: a way past the
// robots may need several moves seen ahead, and standing to think is safe
// wherever the look found standing safe.
constexpr int kThinkFramesMost = 24;
// A visit by a way that failed before stands this many frames more at the
// door than the last, round a cycle longer than most robots' rounds.
constexpr int kOpeningWaitStep = 37;
constexpr int kOpeningWaitCycle = 251;
constexpr int kSafeStand = 60;     // frames standing still must be safe after getting away
constexpr int kSearchMargin = 30;  // frames after a search that must be safe, to get away in
constexpr int kShortestHold = 20;  // a search shorter than this is not worth starting
constexpr long kFar = 1L << 40;
constexpr int kLookAgain = 16;      // frames stood before looking for a way again,
constexpr int kLookAgainMost = 48;  // ... growing to this while nothing comes
constexpr int kPatience = 240;      // frames of waiting before a way seen only in part is taken
constexpr int kGiveUp = 1200;       // frames without getting anywhere before the goal is given up for this visit
constexpr int kSnoozeAfter = 400;   // frames kept from the furniture before a snooze code is spent
// Frames added to a way that killed the agent in every try: as a first
// move (tried after the most waits), or further on.
constexpr long kDeadlyFirstPenalty = 400;
constexpr long kDeadlyPenalty = 150;
// Frames added for good to a move the agent died making.
constexpr long kDeathPenalty = 1500;
// Frames added to a move that, from where the agent stands, ends elsewhere
// than the graph says.
constexpr long kStrayPenalty = 600;
constexpr int kDeathsToLeave = 2;   // deaths on one visit before what is left waits for later
constexpr int kDeathsToRunOut = 5;  // deaths on one visit before the next agent just runs out
constexpr int kDeathsToFlee = 3;    // deaths on one visit before he leaves by the door he came in at

// The item the room offers at a node now: the first at the place that has
// not been searched (terminals and panels are never used up).
int Offered(const TRoomGraph::Node& node, const TRoom& room) {
    for (int slot : node.items) {
        const TItem* item = room.items[slot];
        if (item != nullptr && item->SearchTimeLeft() != 0) return slot;
    }
    return -1;
}

}  // namespace

TRoomDriver::TRoomDriver(TMission& mission) : mission_(mission), search_(std::make_unique<TTimedSearch>()) {}

TRoomDriver::~TRoomDriver() = default;

void TRoomDriver::Died() {
    restartPending_ = true;
    bold_ = false;
    ++deathsHere_;
    // The robots start their rounds afresh with every agent and every
    // visit, so the move that killed him is likely to kill the next one too:
    // it stays dear in this room for the rest of the mission.
    if (mode_ == FOLLOW && lastNode_ >= 0 && room_ >= 0) deathPenalty_[room_][{lastNode_, lastEdge_}] += kDeathPenalty;
    if (goal_.door >= 0 && deathsHere_ >= kDeathsToLeave) {
        // Killed twice on the way out: that way is not taken again this visit.
        blockedDoors_.insert(goal_.door);
        mission_.CrossingFailed(room_, passage_, goal_.door);
    }
    if (deathsHere_ >= kDeathsToLeave) {
        // Twice killed on this visit: what is left here waits for later.
        for (int slot : lastItems_) {
            unreachable_.insert(slot);
            mission_.TooDangerous(room_, slot);
        }
    }
}

// The room's orb hunts the agent now (a snooze holds it still).
bool TRoomDriver::Chased() const {
    if (room_ < 0 || room_ >= NumRooms) return false;
    const TRoom& room = Rooms[room_];
    return room.orbData != nullptr && room.orbData->movement == FOLLOW_AGENT && !room.GetSnoozeActive();
}

void TRoomDriver::Reset() {
    room_ = passage_ = -1;
    mode_ = DECIDE;
}

TRoomGraph& TRoomDriver::Graph(int room) {
    if (!graphs_[room]) graphs_[room] = std::make_unique<TRoomGraph>(Rooms[room], kFrameMs);
    return *graphs_[room];
}

void TRoomDriver::Prepare(int room, int passage) {
    if (room < 0 || room >= NumRooms || passage < 0) return;
    Graph(room).AddDoor(static_cast<QOR_ROOM_ExitType>(passage), nullptr);
}

bool TRoomDriver::Ready(int room, int) {
    if (room < 0 || room >= NumRooms) return true;
    TRoomGraph& graph = Graph(room);
    const long before = graph.SimulatedFrames();
    const bool done = graph.Explore(std::max(0L, PlanBudget));
    const long spent = graph.SimulatedFrames() - before;
    PlanBudget -= spent;
    PlanFramesTotal += spent;
    return done;
}

void TRoomDriver::Entered(int room, int passage) {
    // A restart after a death is the same visit: what was learnt of the
    // robots' ways stays, and what killed him counts against its way.
    const bool again = room == room_ && passage == passage_ && restartPending_;
    restartPending_ = false;
    room_ = room;
    passage_ = passage;
    if (again) {
        // The new agent has his own while to get somewhere.
        mode_ = DECIDE;
        sinceProgress_ = 0;
        thinkLevel_ = kThinkFrames;
        search_->Cancel();
        return;
    }
    deathsHere_ = 0;
    thinkLevel_ = kThinkFrames;
    firstDecide_ = true;
    if (DebugOn())
        for (int i = 0; i < QOR_NUM_ROBOTS; ++i)
            if (Robots[i]->GetActive()) {
                int x = 0, y = 0;
                Robots[i]->GetPosition(x, y);
                Debug("robot %d at x %d y %d program %d limits %d to %d", i, x, y, Robots[i]->aiProgram,
                      Robots[i]->leftMoveLimit, Robots[i]->rightMoveLimit);
            }
    {
        // The robots start their rounds afresh with every visit, so a visit
        // by the same way as one that came to nothing would see the same
        // moments and come to nothing again. It comes in at another moment
        // of their rounds instead, and looks as far as it can.
        const int before = mission_.VisitsBy(room, passage) - 1;
        bool failed = mission_.EntryRisk(room, passage) > 0 || mission_.FruitlessVisits(room, passage) > 0;
        for (int exit = 0; exit < 4; ++exit) failed = failed || mission_.CrossingFailures(room, passage, exit) > 0;
        openingWait_ = before > 0 && failed ? (before * kOpeningWaitStep) % kOpeningWaitCycle : 0;
        if (before > 0 && failed) thinkLevel_ = kThinkFramesMost;
    }
    mode_ = DECIDE;
    waitFrames_ = 0;
    searchSlot_ = -1;
    patience_ = 0;
    lookAgain_ = kLookAgain / 2;
    sinceProgress_ = 0;
    blockedDoors_.clear();
    terminalsGivenUp_ = false;
    searchFailed_ = false;
    bold_ = false;
    search_->Cancel();
    unreachable_.clear();
    outOfReach_.clear();
    liftsReset_ = false;
    notHere_.clear();
    penalty_.clear();
}

// Shortest ways in frames: forward from `from` (to price the doors), and
// backward from the goal places to every place (to steer the search).
void TRoomDriver::Forward(int from) {
    const std::vector<TRoomGraph::Node>& nodes = Graph(room_).Nodes();
    dist_.assign(nodes.size(), kFar);
    using Entry = std::pair<long, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    dist_[from] = 0;
    open.push({0, from});
    while (!open.empty()) {
        const auto [d, n] = open.top();
        open.pop();
        if (d != dist_[n]) continue;
        for (const TRoomGraph::Edge& e : nodes[n].edges) {
            if (e.to < 0 || d + e.frames >= dist_[e.to]) continue;
            dist_[e.to] = d + e.frames;
            open.push({dist_[e.to], e.to});
        }
    }
}

void TRoomDriver::Backward(const std::vector<long>& seed, std::vector<long>& out) {
    const std::vector<TRoomGraph::Node>& nodes = Graph(room_).Nodes();
    if (reverse_.size() != nodes.size()) {
        // Who leads where, turned round; rebuilt when the graph has grown.
        reverse_.assign(nodes.size(), {});
        for (int n = 0; n < static_cast<int>(nodes.size()); ++n)
            for (int e = 0; e < static_cast<int>(nodes[n].edges.size()); ++e)
                if (nodes[n].edges[e].to >= 0) reverse_[nodes[n].edges[e].to].push_back({n, e});
    }
    out = seed;
    using Entry = std::pair<long, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (int n = 0; n < static_cast<int>(out.size()); ++n)
        if (out[n] < kFar) open.push({out[n], n});
    while (!open.empty()) {
        const auto [d, n] = open.top();
        open.pop();
        if (d != out[n]) continue;
        for (const auto& [from, edge] : reverse_[n]) {
            const auto p = penalty_.find({from, edge});
            const auto dp = deathPenalty_[room_].find({from, edge});
            const long cost = nodes[from].edges[edge].frames + (p == penalty_.end() ? 0 : p->second) +
                              (dp == deathPenalty_[room_].end() ? 0 : dp->second);
            if (d + cost >= out[from]) continue;
            out[from] = d + cost;
            open.push({out[from], from});
        }
    }
}

// Runs the room ahead from the present: up held for `holdUp` frames, then
// let go for `tail` frames. True when the agent lives through it; *survived
// is how many frames he did.
bool TRoomDriver::Safe(int holdUp, int tail, int* survived) {
    TRoom& room = Rooms[room_];
    TPlanWorldScope scope(room);
    QOR_ROOMPLAY_StateType play = QOR_ROOM_Movement;
    bool searching = QOR_ROOM_SearchItem != nullptr;
    int now = QOR_ROOMS_LastUpdateTime;
    int frame = 0;
    bool alive = true;
    for (; frame < holdUp + tail; ++frame) {
        TPlanControls c;
        if (frame < holdUp) c.dirY = -1;
        now += frameMs_;
        const TPlanWorldFrame r = QOR_PLAN_WorldFrame(room, play, searching, c, now, frameMs_);
        if (r.touched || r.fell) {
            alive = false;
            break;
        }
    }
    PlanBudget -= frame;
    PlanFramesTotal += frame;
    if (survived != nullptr) *survived = frame;
    return alive;
}

// One frame of the way being followed: standing out the step's wait, its
// move, then at rest again; a step that ends somewhere else than the look
// ahead saw, or the way's end, hands back to deciding.
TRoomDriver::FollowResult TRoomDriver::Follow(TInput& in) {
    TRoom& room = Rooms[room_];
    if (phase_ == SETTLING) {
        if (!QOR_PLAN_AtRest(room, QOR_ROOM_Movement) && ++settleFrames_ < kSettleLimit) return FOLLOWING;
        const int here = Graph(room_).Find(QOR_PLAN_SavePlace(room, QOR_ROOM_Movement));
        const TTimedSearch::Step& done = plan_[step_];
        if (done.to >= 0 && here != done.to) {
            Debug("arrived at node %d, not %d as seen ahead", here, done.to);
            return FINISHED;
        }
        if (++step_ >= static_cast<int>(plan_.size())) return FINISHED;
        standLeft_ = plan_[step_].wait;
        phase_ = STANDING;
    }
    if (phase_ == STANDING) {
        if (standLeft_ > 0) {
            --standLeft_;
            return FOLLOWING;
        }
        const TTimedSearch::Step& step = plan_[step_];
        Debug("move kind %d dir %d frames %d jumps %d (step %d of %zu)", step.move.kind, step.move.dir,
              step.move.frames, step.move.jumps, step_ + 1, plan_.size());
        lastNode_ = step.from;
        lastEdge_ = step.edge;
        runner_ = TPlanMoveRun(step.move);
        phase_ = MOVING;
    }
    if (phase_ == MOVING) {
        in.controls = runner_.Next(QOR_AGENT_GetAction());
        if (!runner_.Active()) {
            phase_ = SETTLING;
            settleFrames_ = 0;
        }
    }
    return FOLLOWING;
}

TInput TRoomDriver::Frame(const TRoomOrders& orders) {
    TInput in;
    TRoom& room = Rooms[room_];
    if (deathsHere_ >= kDeathsToRunOut) {
        // Agent after agent lost here, whatever was tried: the new one
        // stands at the door he came in by, and runs straight out of it.
        in.controls.dirX = ((passage_ ^ 1) & 1) != 0 ? 1 : -1;
        return in;
    }
    if (++sinceProgress_ > kGiveUp && mode_ != SEARCH && mode_ != FOLLOW) {
        // Nowhere for too long: what it went for is given up for this visit,
        // the room's furniture (and its terminals) first, then the doors one
        // by one; with every door given up, the room is tried again the
        // bold way, the way without robots, whatever comes.
        sinceProgress_ = 0;
        // A terminal the robots keep him from is given up on its own first:
        // what the snooze was for may still be had without it.
        const bool forTerminal =
            !goal_.items.empty() && std::all_of(goal_.items.begin(), goal_.items.end(), [&](int slot) {
                const TItem* item = slot >= 0 && slot < room.numItems ? room.items[slot] : nullptr;
                return item != nullptr && QOR_ITEMS_IsTerminalTime(item->SearchTimeLeft());
            });
        if (goal_.door >= 0) {
            Debug("giving up door %d", goal_.door);
            blockedDoors_.insert(goal_.door);
            mission_.CrossingFailed(room_, passage_, goal_.door);
        } else if (forTerminal && !terminalsGivenUp_) {
            Debug("giving up the terminals");
            terminalsGivenUp_ = true;
        } else {
            for (int slot : lastItems_) {
                Debug("giving up item %d", slot);
                if (unreachable_.insert(slot).second) mission_.TooDangerous(room_, slot);
            }
            terminalsGivenUp_ = true;
        }
        search_->Cancel();
        mode_ = DECIDE;
    }
    switch (mode_) {
    case FOLLOW: {
        const FollowResult r = Follow(in);
        if (r == FOLLOWING) return in;
        mode_ = DECIDE;
        break;
    }
    case WAIT:
        if (--waitFrames_ > 0) return in;
        mode_ = DECIDE;
        break;
    case THINK: return Think();
    case SEARCH: {
        const TItem* item = searchSlot_ >= 0 ? room.items[searchSlot_] : nullptr;
        // Up is held until the item has given what it hides (or the time
        // that is safe has run out); letting go ends the search.
        if (item == nullptr || item->SearchTimeLeft() == 0 || --holdFrames_ < 0) {
            // A part of a search is progress too: the rest is shorter.
            if (item != nullptr) sinceProgress_ = 0;
            mode_ = DECIDE;
            return in;  // up let go
        }
        in.controls.dirY = -1;
        return in;
    }
    case CONSOLE: in.controls.dirY = -1; return in;
    case DECIDE: break;
    }
    // Up still held from a search: let go before anything else.
    if (QOR_ROOM_SearchItem != nullptr) return in;
    return Decide(orders);
}

TInput TRoomDriver::Think() {
    TInput in;
    ++thinkFrames_;
    if (!search_->Work(PlanBudget)) return in;
    const TTimedSearch::Answer& answer = search_->Result();
    Debug("search %s: %zu steps, %s, %ld frames run", answer.found ? "found" : "nothing", answer.steps.size(),
          answer.reachesGoal ? "all the way" : "part of the way", search_->FramesRun());
    // A way seen only in part is taken only when it comes nearer, and
    // after a wait for a whole way.
    const int end = answer.steps.empty() ? -1 : answer.steps.back().to;
    const bool nearer =
        end >= 0 && end < static_cast<int>(goal_.distance.size()) && goal_.distance[end] < goal_.distance[node_];
    const bool partial = answer.found && !answer.reachesGoal && !escaping_;
    if (!escaping_ && !answer.reachesGoal) {
        searchFailed_ = true;
        thinkLevel_ = std::min(thinkLevel_ * 2, kThinkFramesMost);
    }
    if (!escaping_ && answer.reachesGoal) thinkLevel_ = kThinkFrames;
    // An orb on the hunt only comes nearer: waiting for a better way
    // never pays there, so a way that comes nearer is taken at once.
    const bool chased = Chased();
    const bool usable = !partial || (nearer && (patience_ >= kPatience || chased));
    if (!escaping_ && !answer.reachesGoal) {
        // The ways the robots hold now cost more from here on, so that
        // the next look also tries the ways round them.
        for (const TTimedSearch::Deadly& way : search_->DeadlyMoves())
            penalty_[{way.node, way.edge}] += way.first ? kDeadlyFirstPenalty : kDeadlyPenalty;
        // A move that ends elsewhere than the graph says, from where he
        // stands, is no way at all from here: the next look goes round it.
        std::set<std::pair<int, int>> strays;
        for (const TTimedSearch::Deadly& way : search_->StrayMoves())
            if (strays.insert({way.node, way.edge}).second) penalty_[{way.node, way.edge}] += kStrayPenalty;
    }
    if (!answer.found || !usable) {
        // No way seen all the way. Where standing is safe the robots'
        // rounds bring another moment soon: wait a little and look
        // again. Where it is not, get somewhere it is.
        if (!escaping_ && !chased && Safe(0, kSafeStand, nullptr)) {
            // The longer nothing comes, the less often it is looked for.
            mode_ = WAIT;
            lookAgain_ = std::min(lookAgain_ * 2, kLookAgainMost);
            waitFrames_ = lookAgain_;
            patience_ += lookAgain_ + thinkFrames_;
            return in;
        }
        if (!escaping_) {
            escaping_ = true;
            BeginSearch(true);
            return in;
        }
        escaping_ = false;
        if (chased) {
            // Hunted with nowhere to go: what he came for waits for a
            // later visit, and he makes for another door now.
            for (int slot : lastItems_)
                if (unreachable_.insert(slot).second) mission_.CouldNotReach(room_, slot);
            if (goal_.door >= 0 && goal_.door != (passage_ ^ 1) && blockedDoors_.insert(goal_.door).second)
                mission_.CrossingFailed(room_, passage_, goal_.door);
            mode_ = DECIDE;
            return in;
        }
        mode_ = WAIT;  // nothing better than standing: think again soon
        waitFrames_ = 8;
        return in;
    }
    patience_ = partial ? kPatience / 2 : 0;
    lookAgain_ = kLookAgain / 2;
    escaping_ = false;
    // The way is followed as seen: the first wait counts the frames
    // spent thinking, which the agent stood.
    plan_ = answer.steps;
    step_ = 0;
    standLeft_ = plan_[0].wait - thinkFrames_;
    phase_ = STANDING;
    mode_ = FOLLOW;
    if (standLeft_ < 0) mode_ = DECIDE;  // the thinking took longer than the way allows
    return in;
}

// The terminal's screen: up and down step the pointer (one step a push),
// jump chooses. The code wanted is chosen once, then EXIT, which sets a
// chosen snooze going.
TInput TRoomDriver::TerminalFrame() {
    TInput in;
    mode_ = DECIDE;
    if (TerminalActivating || ShowingSelection) {
        terminalLast_ = TInput{};
        return in;
    }
    // Every push and press is let go in the next frame.
    if (terminalLast_.controls.dirY != 0 || terminalLast_.controls.jump) {
        terminalLast_ = TInput{};
        return in;
    }
    const int want = terminalTried_ ? SELECT_EXIT : terminalWant_;
    if (TerminalSelection < want) {
        in.controls.dirY = -1;
    } else if (TerminalSelection > want) {
        in.controls.dirY = 1;
    } else {
        in.controls.jump = true;
        if (want != SELECT_EXIT) {
            terminalTried_ = true;
            if (want == SELECT_LIFT_INIT && NumLiftInits > 0) {
                // The lifts go back: what they kept him from may be in
                // reach again.
                liftsReset_ = true;
                for (int slot : outOfReach_) unreachable_.erase(slot);
                outOfReach_.clear();
            }
            Debug("terminal: choosing %d", want);
        } else {
            sinceProgress_ = 0;
            Debug("terminal: leaving");
        }
    }
    terminalLast_ = in;
    return in;
}

// A code panel in use: the tune is listened to, then the lit squares are
// pressed from the lowest note to the highest (the cursor steered onto each
// with the directions, jump to press), or, with codes enough, the exit
// strip along the bottom closes it.
TInput TRoomDriver::PanelFrame(const TRoomOrders& orders) {
    TInput in;
    mode_ = DECIDE;
    const TItemCodePanel* panel = QOR_ROOM_CodePanel;
    if (panel == nullptr || panel->State() != TItemCodePanel::WAITING) {
        panelLast_ = TInput{};
        return in;
    }
    if (panelLast_.controls.jump) {  // a press is let go the next frame
        panelLast_ = TInput{};
        return in;
    }
    int left, top, right, bottom;
    const int gx = panel->GridX(), gy = panel->GridY();
    if (orders.solvePanels) {
        const int square = panel->NoteSquare(panel->Progress());
        left = gx + 64 * (square % 8);
        top = gy + 48 * (square / 8);
        right = left + 63;
        bottom = top + 47;
    } else {
        left = gx;
        right = gx + 511;
        top = gy + 194;
        bottom = gy + 205;
    }
    // The cursor's corner is what presses: steer it well inside.
    constexpr int kInside = 8;
    const int cx = panel->CursorX(), cy = panel->CursorY();
    const int tx = std::clamp(cx, left + kInside, right - kInside);
    const int ty =
        std::clamp(cy, top + std::min(kInside, (bottom - top) / 2), bottom - std::min(kInside, (bottom - top) / 2));
    if (cx != tx || cy != ty) {
        in.controls.dirX = cx < tx ? 1 : cx > tx ? -1 : 0;
        in.controls.dirY = cy < ty ? 1 : cy > ty ? -1 : 0;
    } else {
        in.controls.jump = true;
    }
    panelLast_ = in;
    return in;
}

// Sets off for the room's nearest terminal he can get to, to choose `want`
// there; false when none can be got to.
bool TRoomDriver::ToTerminal(const std::vector<int>& terminals, int want, TInput& in) {
    TRoom& room = Rooms[room_];
    const std::vector<TRoomGraph::Node>& nodes = Graph(room_).Nodes();
    std::vector<long> toTerminal(nodes.size(), kFar);
    for (int m = 0; m < static_cast<int>(nodes.size()); ++m) {
        const int offered = Offered(nodes[m], room);
        if (offered >= 0 && std::find(terminals.begin(), terminals.end(), offered) != terminals.end())
            toTerminal[m] = 0;
    }
    std::vector<long> way;
    Backward(toTerminal, way);
    if (way[node_] >= kFar) return false;
    terminalWant_ = want;
    goal_ = TTimedSearch::Goal{};
    goal_.items = terminals;
    goal_.at.assign(nodes.size(), false);
    for (int m = 0; m < static_cast<int>(nodes.size()); ++m) goal_.at[m] = toTerminal[m] == 0;
    goal_.distance = way;
    if (goal_.at[node_]) {
        mode_ = CONSOLE;
        terminalTried_ = false;
        in.controls.dirY = -1;
        return true;
    }
    BeginSearch(false);
    in = Think();
    return true;
}

TInput TRoomDriver::Stranded(const std::vector<int>& terminals) {
    TInput in;
    if (NumLiftInits > 0 && !terminalsGivenUp_ && ToTerminal(terminals, SELECT_LIFT_INIT, in)) {
        Debug("stranded: to a terminal for a lift code");
        return in;
    }
    // No lift code: the next agent comes in at the door. The quickest end is
    // a move the room runs ahead to a death.
    Debug("stranded: no way out but a new agent");
    bold_ = true;
    mode_ = WAIT;
    waitFrames_ = 60;
    return in;
}

void TRoomDriver::BeginSearch(bool escape) {
    TTimedSearch::Goal goal = goal_;
    // Moves only to places that still have a way out, unless he has none.
    if (node_ >= 0 && node_ < static_cast<int>(canLeave_.size()) && canLeave_[node_]) goal.keepOut = &canLeave_;
    if (escape) {
        // Getting away: somewhere standing is safe, or out by the door he
        // came in at, which costs the visit but not an agent.
        goal.escape = true;
        goal.door =
            passage_ >= 0 && Rooms[room_].HasExit(static_cast<QOR_ROOM_ExitType>(passage_ ^ 1)) ? passage_ ^ 1 : -1;
        goal.items.clear();
        goal.at.assign(goal.distance.size(), true);
        goal.distance.assign(goal.distance.size(), 0);
        goal.holdAtGoal = kSafeStand;
    }
    // Getting away may be urgent: it is decided in one frame and may act in
    // the next.
    // A hunting orb only comes nearer while he stands and thinks; and a long
    // look is taken only where standing through it is safe.
    int think = escape ? 2 : Chased() ? std::min(thinkLevel_, 6) : thinkLevel_;
    if (think > kThinkFrames && !Safe(0, think + kSearchMargin, nullptr)) think = kThinkFrames;
    search_->Begin(Graph(room_), node_, goal, QOR_ROOM_Movement, QOR_ROOM_SearchItem != nullptr,
                   QOR_ROOMS_LastUpdateTime, frameMs_, think, think * kPlanFramesPerFrame);
    mode_ = THINK;
    thinkFrames_ = 0;
}

TInput TRoomDriver::Decide(const TRoomOrders& orders) {
    TInput in;
    TRoom& room = Rooms[room_];
    TRoomGraph& graph = Graph(room_);
    const TPlanPlace here = QOR_PLAN_SavePlace(room, QOR_ROOM_Movement);
    int n = graph.Find(here);
    if (n < 0) n = graph.Add(here);
    if (!Ready(room_, passage_) || n < 0) return in;  // exploring: stand still meanwhile
    node_ = n;
    Forward(n);
    const std::vector<TRoomGraph::Node>& allNodes = graph.Nodes();
    // What each door costs from here; at the door he came in by, that is
    // what crossing the room costs, which the mission learns.
    long doorCost[4] = {-1, -1, -1, -1};
    for (int m = 0; m < static_cast<int>(allNodes.size()); ++m) {
        if (dist_[m] >= kFar) continue;
        for (const TRoomGraph::Edge& e : allNodes[m].edges) {
            if (e.door < 0) continue;
            const long cost = (dist_[m] + e.frames) * kFrameMs;
            if (doorCost[e.door] < 0 || cost < doorCost[e.door]) doorCost[e.door] = cost;
        }
    }
    if (firstDecide_)
        for (int d = 0; d < 4; ++d)
            if (room.HasExit(static_cast<QOR_ROOM_ExitType>(d))) mission_.NoteCrossing(room_, passage_, d, doorCost[d]);
    firstDecide_ = false;
    if (openingWait_ > 0) {
        const int wait = openingWait_;
        openingWait_ = 0;
        if (Safe(0, wait + kSafeStand, nullptr)) {
            Debug("standing %d frames at the door before the first look", wait);
            mode_ = WAIT;
            waitFrames_ = wait;
            return in;
        }
    }
    // The places from which some door can still be reached without the
    // lifts being put back: the agent goes nowhere else, so that no item
    // strands him.
    {
        std::vector<long> toAnyDoor(allNodes.size(), kFar);
        for (int m = 0; m < static_cast<int>(allNodes.size()); ++m)
            for (const TRoomGraph::Edge& e : allNodes[m].edges)
                if (e.door >= 0) toAnyDoor[m] = std::min(toAnyDoor[m], static_cast<long>(e.frames));
        std::vector<long> way;
        Backward(toAnyDoor, way);
        canLeave_.assign(allNodes.size(), false);
        for (size_t m = 0; m < way.size(); ++m) canLeave_[m] = way[m] < kFar;
    }
    const std::vector<TRoomGraph::Node>& nodes = graph.Nodes();

    // What to go for: the console, or the furniture still to search, or,
    // when the robots have kept him from it a while and a snooze code is
    // held, a terminal to freeze them.
    std::vector<int> wanted;
    auto itemsOfTime = [&](bool (*kind)(int)) {
        std::vector<int> slots;
        for (int slot = 0; slot < room.numItems && slot < QOR_ROOM_MAX_ITEMS; ++slot)
            if (room.items[slot] != nullptr && kind(room.items[slot]->SearchTimeLeft())) slots.push_back(slot);
        return slots;
    };
    const std::vector<int> terminals = itemsOfTime(QOR_ITEMS_IsTerminalTime);
    if (orders.useConsole) {
        wanted = itemsOfTime([](int t) { return t == QOR_ITEMS_CONTROL_ROOM_TIME; });
    } else {
        for (int slot : orders.items)
            if (unreachable_.count(slot) == 0) wanted.push_back(slot);
        if (orders.solvePanels)
            for (int slot : itemsOfTime([](int t) { return t == QOR_ITEMS_CODEPANEL_TIME; }))
                if (unreachable_.count(slot) == 0) wanted.push_back(slot);
        const bool held =
            sinceProgress_ > kSnoozeAfter || deathsHere_ > 0 || searchFailed_ || mission_.RoomIsDangerous(room_);
        if (held && !wanted.empty() && NumRoboSnoozes > 0 && !room.GetSnoozeActive() && !terminals.empty() &&
            !terminalsGivenUp_) {
            Debug("going for a terminal to snooze the robots");
            lastItems_ = wanted;  // what the snooze is for
            wanted = terminals;
            terminalWant_ = SELECT_SNOOZE;
        }
    }
    // Furniture no way leads to, with the lifts as they are, waits for a
    // later visit (or a lift code).
    const auto outOfReach = [&](int slot) {
        if (!unreachable_.insert(slot).second) return;
        outOfReach_.insert(slot);
        mission_.CouldNotReach(room_, slot);
        Debug("item %d out of reach", slot);
    };
    std::vector<long> seed(nodes.size(), kFar);
    for (int slot : wanted) {
        bool reachable = false;
        for (int m = 0; m < static_cast<int>(nodes.size()); ++m) {
            if (Offered(nodes[m], room) != slot || notHere_.count({m, slot}) != 0) continue;
            seed[m] = 0;
            reachable = reachable || dist_[m] < kFar;
        }
        if (!reachable) outOfReach(slot);
    }
    goal_ = TTimedSearch::Goal{};
    goal_.at.assign(nodes.size(), false);
    for (int m = 0; m < static_cast<int>(nodes.size()); ++m)
        goal_.at[m] = seed[m] == 0 && dist_[m] < kFar && (canLeave_[m] || !canLeave_[n]);
    const bool itemsAhead = std::any_of(goal_.at.begin(), goal_.at.end(), [](bool b) { return b; });
    // Furniture wanted but offered at no place he can go to and leave from
    // is out of reach this visit, whatever the reason.
    for (int slot : wanted) {
        if (std::find(terminals.begin(), terminals.end(), slot) != terminals.end()) continue;
        bool offered = false;
        for (int m = 0; m < static_cast<int>(nodes.size()) && !offered; ++m)
            offered = goal_.at[m] && Offered(nodes[m], room) == slot;
        if (!offered) outOfReach(slot);
    }
    // Furniture the lifts, as earlier visits left them, keep him from: a
    // lift code puts them back as they were at the start, once a visit,
    // when nothing else here is within reach.
    if (!itemsAhead && !outOfReach_.empty() && !liftsReset_ && NumLiftInits > 0 && !terminalsGivenUp_ &&
        ToTerminal(terminals, SELECT_LIFT_INIT, in)) {
        Debug("to a terminal for a lift code: %zu items out of reach", outOfReach_.size());
        return in;
    }

    if (itemsAhead && goal_.at[n]) {
        // At an item: use it, if the room really offers it where he stands.
        const int slot = Offered(nodes[n], room);
        const TItem* item = room.items[slot];
        int x = 0, y = 0;
        QOR_AGENT_GetPartPosition(TORSO, x, y);
        if (room.SearchItem(x, y) != item) {
            notHere_.insert({n, slot});
            return in;  // think again next frame without this place
        }
        if (item->SearchTimeLeft() == QOR_ITEMS_CONTROL_ROOM_TIME) {
            mode_ = CONSOLE;
            in.controls.dirY = -1;
            return in;
        }
        if (item->SearchTimeLeft() == QOR_ITEMS_CODEPANEL_TIME) {
            // A code panel: up starts its tune, if the robots leave him the
            // time to answer it; PanelFrame works it.
            const auto* panel = dynamic_cast<const TItemCodePanel*>(item);
            const int notes = panel != nullptr ? panel->NoteCount() : 3;
            const int frames = (notes * 1600 + 2500) / frameMs_;
            if (Safe(frames, kSearchMargin, nullptr)) {
                Debug("code panel %d, %d notes", slot, notes);
                mode_ = CONSOLE;  // up until the panel takes the controls
                in.controls.dirY = -1;
                return in;
            }
            unreachable_.insert(slot);  // not now: the robots come by too often
            mission_.PanelGivenUp(room_);
            return in;
        }
        if (item->SearchTimeLeft() < 0) {
            // A terminal: up opens it; its screen is worked by TerminalFrame.
            mode_ = CONSOLE;
            terminalTried_ = false;
            in.controls.dirY = -1;
            return in;
        }
        // Hold up as long as the room lets him live through it. Furniture
        // keeps what has been searched of it, so where a robot comes by
        // before the end the search is held in parts: up until the robot is
        // near enough that he still has time to get away, then away, then
        // back for the rest.
        const int frames = item->SearchTimeLeft() / frameMs_ + 2;
        int survived = 0;
        holdFrames_ = 0;
        if (Safe(frames, kSearchMargin, &survived))
            holdFrames_ = frames + 2;
        else if (survived - kSearchMargin - 1 >= kShortestHold)
            holdFrames_ = survived - kSearchMargin - 1;
        if (holdFrames_ > 0) {
            Debug("search item %d for %d frames", slot, holdFrames_);
            mode_ = SEARCH;
            searchSlot_ = slot;
            in.controls.dirY = -1;
            --holdFrames_;
            return in;
        }
        // Not now: get away, and come back when it is safe.
        goal_.distance.assign(nodes.size(), 0);
        escaping_ = true;
        BeginSearch(true);
        return Think();
    }

    if (itemsAhead) {
        goal_.items = wanted;
        if (wanted != terminals) lastItems_ = wanted;
        goal_.holdAtGoal = kShortestHold;
        Backward(seed, goal_.distance);
    } else {
        // Nothing (more) to do here: the door the mission wants.
        if (std::all_of(doorCost, doorCost + 4, [](long c) { return c < 0; })) {
            // Stranded: no door can be reached with the lifts as they are.
            // A lift code puts them back; without one, only a new agent
            // (who comes in at the door) gets out.
            return Stranded(terminals);
        }
        if (deathsHere_ >= kDeathsToFlee && doorCost[passage_ ^ 1] >= 0) {
            // Killed again and again: out by the door he came in at, the way
            // a new agent stands at.
            blockedDoors_.clear();
            for (int d = 0; d < 4; ++d)
                if (d != (passage_ ^ 1)) blockedDoors_.insert(d);
        }
        for (int door : blockedDoors_) doorCost[door] = -1;
        if (std::all_of(doorCost, doorCost + 4, [](long c) { return c < 0; }) && !blockedDoors_.empty()) {
            // Every door given up: try them all again, boldly.
            blockedDoors_.clear();
            bold_ = true;
            Debug("every door given up: the bold way");
            return in;
        }
        const TDestination next = mission_.FromRoom(room_, doorCost);
        if (next.passage < 0) {
            // Nowhere the mission wants to go: let harder things count, or
            // failing that leave by the cheapest door.
            if (mission_.RaiseTolerance()) return in;
            for (int d = 0; d < 4; ++d)
                if (doorCost[d] >= 0 && (goal_.door < 0 || doorCost[d] < doorCost[goal_.door])) goal_.door = d;
            if (goal_.door < 0) {
                Debug("no door to leave by");
                mode_ = WAIT;
                waitFrames_ = 60;
                return in;
            }
        } else {
            goal_.door = next.passage;
        }
        // A way out the robots have held before, or hold now: a snooze
        // first, from a terminal he can get to.
        const bool held = sinceProgress_ > kSnoozeAfter || deathsHere_ > 0 || searchFailed_ ||
                          mission_.CrossingFailures(room_, passage_, goal_.door) > 0;
        if (held && NumRoboSnoozes > 0 && !room.GetSnoozeActive() && !terminals.empty() && !terminalsGivenUp_ &&
            ToTerminal(terminals, SELECT_SNOOZE, in)) {
            Debug("going for a terminal to snooze the robots on the way out");
            return in;
        }
        std::vector<long> toDoor(nodes.size(), kFar);
        for (int m = 0; m < static_cast<int>(nodes.size()); ++m)
            for (const TRoomGraph::Edge& e : nodes[m].edges)
                if (e.door == goal_.door) toDoor[m] = std::min(toDoor[m], static_cast<long>(e.frames));
        Backward(toDoor, goal_.distance);
    }
    Debug("decide at node %d of %zu: %s, %ld frames away (orders %zu items, %zu wanted, %zu out of reach)", n,
          nodes.size(), itemsAhead ? "an item" : "a door", goal_.distance[n], orders.items.size(), wanted.size(),
          unreachable_.size());
    if (DebugOn()) {
        // The way without robots, move by move.
        int m = n;
        for (int step = 0; step < 12 && m >= 0 && goal_.distance[m] > 0; ++step) {
            int best = -1;
            for (int e = 0; e < static_cast<int>(nodes[m].edges.size()); ++e) {
                const TRoomGraph::Edge& edge = nodes[m].edges[e];
                const long left = edge.door >= 0 && edge.door == goal_.door ? 0
                                  : edge.to >= 0                            ? goal_.distance[edge.to]
                                                                            : kFar;
                if (left + edge.frames == goal_.distance[m]) best = e;
            }
            if (best < 0) break;
            const TRoomGraph::Edge& edge = nodes[m].edges[best];
            Debug("  way: node %d (x %d y %d) kind %d dir %d frames %d jump %d -> %d (%d frames)", m,
                  nodes[m].place.agent.fixedX, nodes[m].place.agent.fixedY, edge.move.kind, edge.move.dir,
                  edge.move.frames, edge.move.jumps, edge.to, edge.frames);
            m = edge.to;
        }
    }
    if (bold_ || std::getenv("QOR_AUTOPLAY_RECKLESS") != nullptr) {
        // Checking the look ahead: the way without robots, whatever comes,
        // with the death the look ahead expects.
        int best = -1;
        for (int e = 0; e < static_cast<int>(nodes[n].edges.size()); ++e) {
            const TRoomGraph::Edge& edge = nodes[n].edges[e];
            const long left = edge.door >= 0 && edge.door == goal_.door ? 0
                              : edge.to >= 0                            ? goal_.distance[edge.to]
                                                                        : kFar;
            if (left + edge.frames == goal_.distance[n]) best = e;
        }
        if (best >= 0) {
            TRoom& r = Rooms[room_];
            TPlanWorldScope scope(r);
            QOR_ROOMPLAY_StateType play = QOR_ROOM_Movement;
            bool searching = false;
            int now = QOR_ROOMS_LastUpdateTime;
            TPlanMoveRun runner(nodes[n].edges[best].move);
            int died = -1;
            for (int f = 0; f < 400 && died < 0; ++f) {
                now += frameMs_;
                const TPlanControls c = runner.Active() ? runner.Next(QOR_AGENT_GetAction()) : TPlanControls{};
                const TPlanWorldFrame r2 = QOR_PLAN_WorldFrame(r, play, searching, c, now, frameMs_);
                if (r2.touched) died = f;
                if (r2.door >= 0) break;
            }
            Debug("reckless: expects death at frame +%d", died);
            TTimedSearch::Step step;
            step.from = n;
            step.edge = best;
            step.move = nodes[n].edges[best].move;
            step.to = nodes[n].edges[best].to;
            plan_.assign(1, step);
            step_ = 0;
            standLeft_ = 0;
            phase_ = STANDING;
            mode_ = FOLLOW;
            Follow(in);
            return in;
        }
    }
    BeginSearch(false);
    in = Think();  // the search's first slice runs in this frame
    return in;
}

}  // namespace qor_autoplay
