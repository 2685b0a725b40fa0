// Exploring a room's standing places with the room screen's rules of
// movement. Between moves the whole movement state is saved and put back, so
// each move starts from exactly the frame its place was found at.
#include "plan/qor_room_graph.h"

#include <algorithm>

#include "actors/qor_agent_internal.h"

namespace {

constexpr int kSettleFrames = 1500;  // 24 s at 16 ms: nothing the agent does takes longer
constexpr int kLongestRun = 300;     // frames: longer than crossing the room
constexpr int kBlockedFrames = 12;   // a run that has not moved for this long is stopped
constexpr int kMaxNodes = 30000;
constexpr int kQuantum = 8;  // pixels of reference x that count as one place
constexpr int kTile = 16;
constexpr int kChainedJumps = 2;  // somersaults tried one after the other

}  // namespace

namespace {

// A chain of somersaults that has not gone on within this many frames of
// its last press has ended in a fall.
constexpr int kChainFrames = 300;

}  // namespace

TPlanControls TPlanMoveRun::Next(QOR_AGENT_ActionType before) {
    TPlanControls c;
    const int f = frame_++;
    switch (move_.kind) {
    case TPlanMove::LIFT:
        if (f == 0) c.dirY = move_.dir;
        return c;
    case TPlanMove::RUN:
        if (f < move_.frames) {
            c.dirX = move_.dir;
            return c;
        }
        break;
    case TPlanMove::JUMP: break;
    }
    const int first = move_.kind == TPlanMove::RUN ? move_.frames : 0;
    if (jumpsLeft_ > 0 && !jumped_ && (f == first || before == STAND)) {
        c.jump = true;
        --jumpsLeft_;
    }
    if (f > first + kChainFrames) jumpsLeft_ = 0;
    jumped_ = c.jump;
    return c;
}

bool TPlanMoveRun::Active() const {
    const int first = move_.kind == TPlanMove::RUN ? move_.frames : 0;
    if (move_.kind == TPlanMove::LIFT) return frame_ < 1;
    return frame_ <= first || jumpsLeft_ > 0;
}

TRoomGraph::TRoomGraph(TRoom& room, int frameMs) : room_(room), frameMs_(frameMs) {}

TRoomGraph::Key TRoomGraph::KeyOf(const QOR_AGENT_StateType& agent, const TRoomMotion& motion) const {
    std::vector<int> offsets(motion.liftOffset, motion.liftOffset + std::clamp(room_.numLifts, 0, QOR_ROOM_MAX_LIFTS));
    // Floor division keeps the places left of x 0 apart from those right of it.
    const int column = (agent.fixedX >= 0 ? agent.fixedX : agent.fixedX - kQuantum + 1) / kQuantum;
    // A fall lands wherever the anchor has sunk into the floor's cell, so
    // heights count by the cell row.
    return Key{column, agent.fixedY / kTile, agent.facingDir, std::move(offsets)};
}

int TRoomGraph::Find(const TPlanPlace& place) const {
    const auto found = index_.find(KeyOf(place.agent, place.motion));
    return found == index_.end() ? -1 : found->second;
}

int TRoomGraph::Add(const TPlanPlace& place) {
    Key key = KeyOf(place.agent, place.motion);
    const auto found = index_.find(key);
    if (found != index_.end()) return found->second;
    if (static_cast<int>(nodes_.size()) >= kMaxNodes) {
        full_ = true;
        return -1;
    }
    Node node;
    node.place = place;
    MarkItems(node);
    nodes_.push_back(std::move(node));
    const int id = static_cast<int>(nodes_.size()) - 1;
    index_.emplace(std::move(key), id);
    queue_.push_back(id);
    return id;
}

// Every item whose use area holds the torso at this place, in slot order:
// which of them the room offers depends on what has been searched already.
void TRoomGraph::MarkItems(Node& node) {
    const int x = node.place.agent.partX[TORSO];
    const int y = node.place.agent.partY[TORSO];
    const int count = std::min(room_.numItems, QOR_ROOM_MAX_ITEMS);
    for (int slot = 0; slot < count; ++slot) {
        TItem* item = room_.items[slot];
        if (item != nullptr && item->IsAtPosition(x, y)) node.items.push_back(slot);
    }
}

TPlanFrameResult TRoomGraph::Frame(const TPlanControls& controls) {
    ++frames_;
    return QOR_PLAN_AgentFrame(room_, play_, controls, frameMs_);
}

int TRoomGraph::NodeHere() { return Add(QOR_PLAN_SavePlace(room_, play_)); }

TRoomGraph::Outcome TRoomGraph::Settle(int& frames) {
    Outcome outcome;
    for (int f = 0; f < kSettleFrames; ++f) {
        if (QOR_PLAN_AtRest(room_, play_)) {
            outcome.to = NodeHere();
            return outcome;
        }
        const TPlanFrameResult r = Frame({});
        ++frames;
        if (r.door >= 0) {
            outcome.door = r.door;
            return outcome;
        }
        if (r.fell || r.usedItem) return outcome;
    }
    return outcome;
}

void TRoomGraph::AddEdge(int from, const TPlanMove& move, const Outcome& outcome, int frames) {
    // A move that strands nowhere new and leaves by no door is still worth
    // keeping when it falls: the planner learns to avoid it.
    Edge edge;
    edge.move = move;
    edge.to = outcome.to;
    edge.door = outcome.door;
    edge.frames = frames;
    nodes_[from].edges.push_back(edge);
}

int TRoomGraph::AddDoor(QOR_ROOM_ExitType passage, int* door) {
    TPlanScope scope(room_);
    play_ = QOR_ROOMPLAY_StateType{};
    QOR_ROOMPLAY_PlaceAtDoor(room_, play_, passage);
    int frames = 0;
    const Outcome outcome = Settle(frames);
    if (door != nullptr) *door = outcome.door;
    return outcome.to;
}

void TRoomGraph::Expand(int n) {
    nodes_[n].expanded = true;
    const TPlanPlace start = nodes_[n].place;
    auto restore = [&](const TPlanPlace& place) { QOR_PLAN_RestorePlace(place, room_, play_); };

    // Somersaults from standing, the way the agent faces: one, or two one
    // after the other.
    for (int jumps = 1; jumps <= kChainedJumps; ++jumps) {
        restore(start);
        TPlanMove move;
        move.kind = TPlanMove::JUMP;
        move.jumps = static_cast<uint8_t>(jumps);
        int frames = 0;
        const Outcome outcome = Run(move, frames);
        AddEdge(n, move, outcome, frames);
    }

    // Runs both ways, stopped or turned into a somersault after 1, 2, 4, ...
    // frames, and where the run ends by itself (a wall, a door, an edge).
    for (int dir : {1, -1}) {
        restore(start);
        int lastX = 0, y = 0, still = 0, nextBranch = 1;
        QOR_AGENT_GetPartPosition(TORSO, lastX, y);
        TPlanMove run;
        run.kind = TPlanMove::RUN;
        run.dir = static_cast<int8_t>(dir);
        run.jumps = 0;
        for (int k = 1; k <= kLongestRun; ++k) {
            const TPlanFrameResult r = Frame({false, dir, 0});
            run.frames = k;
            if (r.door >= 0) {
                AddEdge(n, run, Outcome{-1, r.door}, k);
                break;
            }
            if (r.fell) {
                AddEdge(n, run, Outcome{}, k);
                break;
            }
            if (QOR_AGENT_GetAction() != (dir > 0 ? RUN_RIGHT : RUN_LEFT)) {
                // Ran off an edge: he falls to wherever it takes him.
                int frames = k;
                const Outcome outcome = Settle(frames);
                AddEdge(n, run, outcome, frames);
                break;
            }
            int x = 0;
            QOR_AGENT_GetPartPosition(TORSO, x, y);
            still = x == lastX ? still + 1 : 0;
            lastX = x;
            const bool blocked = still >= kBlockedFrames;
            if (k == nextBranch || blocked || k == kLongestRun) {
                nextBranch *= 2;
                const TPlanPlace running = QOR_PLAN_SavePlace(room_, play_);
                for (int jumps = 0; jumps <= kChainedJumps; ++jumps) {
                    restore(running);
                    TPlanMove ending = run;
                    ending.jumps = static_cast<uint8_t>(jumps);
                    // The run's frames are made already: the move goes on from its end.
                    int frames = k;
                    const Outcome outcome = Continue(ending, k, frames);
                    AddEdge(n, ending, outcome, frames);
                }
                restore(running);
            }
            if (blocked) break;
        }
    }

    // The lifts put back to their start (a lift code spent at a terminal):
    // only to tell whether a place strands the agent for good.
    const bool offStart =
        std::any_of(start.motion.liftOffset, start.motion.liftOffset + std::clamp(room_.numLifts, 0, QOR_ROOM_MAX_LIFTS),
                    [](int o) { return o != 0; });
    if (withLiftResets_ && offStart) {
        restore(start);
        room_.LiftInit();
        // A platform gone from under the feet leaves the agent to fall.
        const TPlanFrameResult r = Frame({});
        int frames = 1;
        if (r.door < 0 && !r.fell) nodes_[n].reset = Settle(frames).to;
    }

    // A lift under the agent, one stop up or down.
    for (int dirY : {-1, 1}) {
        restore(start);
        TPlanMove move;
        move.kind = TPlanMove::LIFT;
        move.dir = static_cast<int8_t>(dirY);
        TPlanMoveRun runner(move);
        const TPlanFrameResult r = Frame(runner.Next(QOR_AGENT_GetAction()));
        if (r.usedItem || play_.agentOnMovingLift == 0) continue;
        int frames = 1;
        Outcome outcome;
        if (r.door >= 0) outcome.door = r.door;
        else if (!r.fell) outcome = Settle(frames);
        AddEdge(n, move, outcome, frames);
    }
}

// A move made whole from where the agent is: its controls, then let go
// until at rest.
TRoomGraph::Outcome TRoomGraph::Run(const TPlanMove& move, int& frames) {
    frames = 0;
    return Continue(move, 0, frames);
}

// The rest of a move whose first `done` frames are made already.
TRoomGraph::Outcome TRoomGraph::Continue(const TPlanMove& move, int done, int& frames) {
    TPlanMoveRun runner(move);
    for (int f = 0; f < done; ++f) runner.Next(RUN_RIGHT);  // the run's own frames: the controls are known
    while (runner.Active()) {
        const TPlanFrameResult r = Frame(runner.Next(QOR_AGENT_GetAction()));
        ++frames;
        if (r.door >= 0) return Outcome{-1, r.door};
        if (r.fell || r.usedItem) return Outcome{};
    }
    return Settle(frames);
}

bool TRoomGraph::Explore(long frameBudget) {
    if (queue_.empty()) return true;
    TPlanScope scope(room_);
    const long until = frames_ + frameBudget;
    while (!queue_.empty() && frames_ < until) {
        const int n = queue_.back();
        queue_.pop_back();
        Expand(n);
    }
    return queue_.empty();
}
