// The timed search over a room's moves: a beam of living states, each move
// tried after waits of several lengths with the room run ahead, a level at a
// time, within a budget of room frames per game frame.
#include "autoplay/qor_autoplay_search.h"

#include <algorithm>

#include "actors/qor_agent.h"
#include "autoplay/qor_autoplay_internal.h"
#include "world/qor_rooms.h"

namespace qor_autoplay {

namespace {

constexpr int kMaxDepth = 4;
constexpr size_t kBeam = 4;
constexpr int kSettleLimit = 600;  // frames: a move comes to rest well within this
// Waits tried before a move: more, and longer, for the first move.
const int kFirstWaits[] = {0, 6, 15, 30, 50, 80, 120};
const int kLaterWaits[] = {0, 10, 30};
constexpr size_t kFirstEdges = 6;
constexpr size_t kLaterEdges = 3;
// A move counts as progress when it loses at most this many frames against
// the best way without robots.
constexpr long kSlack = 40;
constexpr long kJumpSlack = 160;
constexpr size_t kJumpsKept = 2;
constexpr long kFar = 1L << 40;
constexpr int kReleaseTail = 8;  // frames after letting go of up that must be safe
// A way seen only in part must end where standing is safe this long.
constexpr int kSafeEnd = 45;
constexpr size_t kEndsChecked = 8;

}  // namespace

void TTimedSearch::Begin(TRoomGraph& graph, int node, const Goal& goal, const QOR_ROOMPLAY_StateType& play,
                         bool searching, int now, int frameMs, int minWait, long cap) {
    cap_ = cap;
    graph_ = &graph;
    goal_ = goal;
    frameMs_ = frameMs;
    minWait_ = minWait;
    active_ = true;
    depth_ = 1;
    best_ = Answer{};
    haveSolution_ = false;
    viable_.clear();
    bestTime_ = kFar;
    framesRun_ = 0;
    deadly_.clear();
    strays_.clear();
    State root;
    root.world = QOR_PLAN_SaveWorld(graph.Room(), play, searching);
    root.now = now;
    root.node = node;
    frontier_.assign(1, root);
    next_.clear();
    cursor_ = 0;
}

bool TTimedSearch::Stand(int frames, int& now, QOR_ROOMPLAY_StateType& play, bool& searching) {
    TRoom& room = graph_->Room();
    for (int f = 0; f < frames; ++f) {
        now += frameMs_;
        ++framesRun_;
        --budgetLeft_;
        const TPlanWorldFrame r = QOR_PLAN_WorldFrame(room, play, searching, {}, now, frameMs_);
        if (r.touched || r.fell || r.door >= 0) return false;
    }
    return true;
}

bool TTimedSearch::Move(const TPlanMove& move, int& now, QOR_ROOMPLAY_StateType& play, bool& searching, int& frames,
                        int& door) {
    TRoom& room = graph_->Room();
    TPlanMoveRun runner(move);
    door = -1;
    for (frames = 0; frames < kSettleLimit; ++frames) {
        const bool active = runner.Active();
        const TPlanControls c = active ? runner.Next(QOR_AGENT_GetAction()) : TPlanControls{};
        now += frameMs_;
        ++framesRun_;
        --budgetLeft_;
        const TPlanWorldFrame r = QOR_PLAN_WorldFrame(room, play, searching, c, now, frameMs_);
        if (r.touched || r.fell) return false;
        if (r.door >= 0) {
            door = r.door;
            ++frames;
            return true;
        }
        if (!active && QOR_PLAN_AtRest(room, play)) {
            ++frames;
            return true;
        }
    }
    return false;
}

bool TTimedSearch::HoldSafe(int& now, QOR_ROOMPLAY_StateType& play, bool& searching, int frames) {
    TRoom& room = graph_->Room();
    for (int f = 0; f < frames + kReleaseTail; ++f) {
        TPlanControls c;
        if (f < frames) c.dirY = -1;
        now += frameMs_;
        ++framesRun_;
        --budgetLeft_;
        const TPlanWorldFrame r = QOR_PLAN_WorldFrame(room, play, searching, c, now, frameMs_);
        if (r.touched || r.fell || r.door >= 0) return false;
    }
    return true;
}

long TTimedSearch::Score(const State& s) const {
    const long d = s.node >= 0 && s.node < static_cast<int>(goal_.distance.size()) ? goal_.distance[s.node] : kFar;
    return s.t + d;
}

void TTimedSearch::Expand(const State& s, int depth) {
    TRoom& room = graph_->Room();
    const std::vector<TRoomGraph::Node>& nodes = graph_->Nodes();
    if (s.node < 0 || s.node >= static_cast<int>(nodes.size())) return;
    const long here = goal_.distance[s.node];

    // The moves worth trying: towards the goal, best first, one to each
    // place; somersaults are kept among them even when the way without
    // robots does not need them, since robots are passed by jumping.
    struct Candidate {
        long cost;
        int edge;
        bool jump;
    };
    std::vector<Candidate> candidates;
    const std::vector<TRoomGraph::Edge>& edges = nodes[s.node].edges;
    for (int e = 0; e < static_cast<int>(edges.size()); ++e) {
        const TRoomGraph::Edge& edge = edges[e];
        const bool jump =
            edge.move.kind == TPlanMove::JUMP || (edge.move.kind == TPlanMove::RUN && edge.move.jumps > 0);
        if (edge.door >= 0) {
            if (edge.door == goal_.door) candidates.push_back({edge.frames, e, jump});
            continue;
        }
        if (edge.to < 0 || edge.to == s.node || goal_.distance[edge.to] >= kFar) continue;
        if (goal_.keepOut != nullptr && !(*goal_.keepOut)[edge.to]) continue;
        const long cost = edge.frames + goal_.distance[edge.to];
        if (goal_.escape || cost <= here + (jump ? kJumpSlack : kSlack)) candidates.push_back({cost, e, jump});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.cost < b.cost || (a.cost == b.cost && a.edge < b.edge);
    });
    {
        // One move to each place: the cheapest.
        std::vector<Candidate> unique;
        std::vector<int> seen;
        for (const Candidate& c : candidates) {
            const int to = edges[c.edge].to;
            if (to >= 0 && std::find(seen.begin(), seen.end(), to) != seen.end()) continue;
            if (to >= 0) seen.push_back(to);
            unique.push_back(c);
        }
        candidates.swap(unique);
    }
    const size_t keep = depth == 1 ? kFirstEdges : kLaterEdges;
    if (candidates.size() > keep) {
        std::vector<Candidate> kept(candidates.begin(), candidates.begin() + keep);
        size_t jumps = std::count_if(kept.begin(), kept.end(), [](const Candidate& c) { return c.jump; });
        for (size_t i = keep; i < candidates.size() && jumps < kJumpsKept; ++i)
            if (candidates[i].jump) {
                kept.push_back(candidates[i]);
                ++jumps;
            }
        candidates.swap(kept);
    }
    if (candidates.empty()) return;

    QOR_ROOMPLAY_StateType play;
    bool searching = false;
    QOR_PLAN_RestoreWorld(s.world, room, play, searching);
    int now = s.now;
    int stood = 0;
    std::vector<bool> lived(candidates.size(), false);
    const int* waits = depth == 1 ? kFirstWaits : kLaterWaits;
    const int count = depth == 1 ? static_cast<int>(std::size(kFirstWaits)) : static_cast<int>(std::size(kLaterWaits));
    for (int wi = 0; wi < count; ++wi) {
        // Every decision takes its thinking time standing: no move follows
        // another sooner.
        const int wait = waits[wi] + minWait_;
        if (!Stand(wait - stood, now, play, searching)) return;  // standing longer only gets worse
        stood = wait;
        const TPlanWorld atWait = QOR_PLAN_SaveWorld(room, play, searching);
        const int nowAtWait = now;
        for (size_t ci = 0; ci < candidates.size(); ++ci) {
            const Candidate& c = candidates[ci];
            const TRoomGraph::Edge& edge = edges[c.edge];
            QOR_PLAN_RestoreWorld(atWait, room, play, searching);
            int t = nowAtWait;
            int frames = 0, door = -1;
            if (!Move(edge.move, t, play, searching, frames, door)) {
                if (DebugOn() && depth <= 2)
                    Debug("   d%d node %d wait %d move k%d d%d f%d j%d: dies after %d", depth, s.node, wait,
                          edge.move.kind, edge.move.dir, edge.move.frames, edge.move.jumps, frames);
                continue;
            }
            if (DebugOn() && depth <= 2)
                Debug("   d%d node %d wait %d move k%d d%d f%d j%d: lives, %d frames, to %d door %d", depth, s.node,
                      wait, edge.move.kind, edge.move.dir, edge.move.frames, edge.move.jumps, frames,
                      door >= 0 ? -1 : graph_->Find(QOR_PLAN_SavePlace(room, play)), door);
            lived[ci] = true;
            {
                // The graph's place is a class of states 8 pixels wide; from
                // this very state the move may end elsewhere (a run over a
                // gap's edge falls in where the graph's ran over). The way
                // through that move is not the way from here.
                const int landed = door >= 0 ? -1 : graph_->Find(QOR_PLAN_SavePlace(room, play));
                const bool stray = edge.door >= 0 ? door != edge.door : (door >= 0 || landed != edge.to);
                if (stray) strays_.push_back({s.node, c.edge, depth == 1});
            }
            State child;
            child.t = s.t + wait + frames;
            child.steps = s.steps;
            Step step;
            // The first wait counts from the search's start, which is also
            // when the agent came to rest; later ones from arriving.
            step.wait = wait;
            step.from = s.node;
            step.edge = c.edge;
            step.move = edge.move;
            step.to = door >= 0 ? -1 : graph_->Find(QOR_PLAN_SavePlace(room, play));
            child.steps.push_back(step);
            bool arrived = false;
            if (door >= 0) {
                arrived = door == goal_.door;
                if (!arrived) continue;
            } else {
                child.node = graph_->Find(QOR_PLAN_SavePlace(room, play));
                if (child.node < 0) continue;
                if (goal_.escape) {
                    const TPlanWorld there = QOR_PLAN_SaveWorld(room, play, searching);
                    int tt = t;
                    arrived = Stand(goal_.holdAtGoal, tt, play, searching);
                    QOR_PLAN_RestoreWorld(there, room, play, searching);
                } else if (goal_.at[child.node]) {
                    int x = 0, y = 0;
                    QOR_AGENT_GetPartPosition(TORSO, x, y);
                    const TItem* offered = room.SearchItem(x, y);
                    bool right = goal_.items.empty();
                    for (int slot : goal_.items) right = right || offered == room.items[slot];
                    if (right) {
                        // Arrived when the whole search there is safe too.
                        const TPlanWorld there = QOR_PLAN_SaveWorld(room, play, searching);
                        int tt = t;
                        const int hold = offered != nullptr && offered->SearchTimeLeft() > 0
                                             ? offered->SearchTimeLeft() / frameMs_ + 2
                                             : goal_.holdAtGoal;
                        arrived = HoldSafe(tt, play, searching, hold);
                        QOR_PLAN_RestoreWorld(there, room, play, searching);
                    }
                }
            }
            if (arrived) {
                if (!haveSolution_ || child.t < bestTime_) {
                    haveSolution_ = true;
                    bestTime_ = child.t;
                    best_.found = true;
                    best_.reachesGoal = true;
                    best_.steps = child.steps;
                }
                continue;
            }
            child.world = QOR_PLAN_SaveWorld(room, play, searching);
            child.now = t;
            next_.push_back(std::move(child));
        }
        QOR_PLAN_RestoreWorld(atWait, room, play, searching);
        now = nowAtWait;
    }
    for (size_t ci = 0; ci < candidates.size(); ++ci)
        if (!lived[ci]) deadly_.push_back({s.node, candidates[ci].edge, depth == 1});
}

bool TTimedSearch::Work(long& budget) {
    if (!active_) return true;
    TPlanWorldScope scope(graph_->Room());
    budgetLeft_ = budget;
    while (active_) {
        const bool outOfTime = framesRun_ >= cap_;
        if (cursor_ < frontier_.size() && !outOfTime) {
            if (budgetLeft_ <= 0) break;
            const State s = frontier_[cursor_++];
            const size_t before = next_.size();
            Expand(s, depth_);
            // A state with a living way on is a fair first step of a way
            // seen in part; one whose every way on dies is a trap.
            // A state with a living way on may end a way seen in part.
            if (next_.size() > before && !s.steps.empty()) viable_.push_back({depth_, s});
            continue;
        }
        if (haveSolution_ || depth_ >= kMaxDepth || next_.empty() || outOfTime) {
            if (!haveSolution_) {
                // No way seen all the way: the first step of the most
                // promising state seen to go on living, the deepest first.
                // The most promising state, the deepest first, where the
                // agent can also stand a while: the next look needs time.
                std::vector<std::pair<int, const State*>> ends;
                for (const auto& [d, st] : viable_) ends.push_back({d, &st});
                if (depth_ >= kMaxDepth)
                    for (const State& st : next_)
                        if (!st.steps.empty()) ends.push_back({depth_ + 1, &st});
                std::sort(ends.begin(), ends.end(), [&](const auto& a, const auto& b) {
                    return a.first > b.first || (a.first == b.first && Score(*a.second) < Score(*b.second));
                });
                TRoom& room = graph_->Room();
                for (size_t k = 0; k < ends.size() && k < kEndsChecked; ++k) {
                    QOR_ROOMPLAY_StateType play;
                    bool searching = false;
                    QOR_PLAN_RestoreWorld(ends[k].second->world, room, play, searching);
                    int now = ends[k].second->now;
                    if (!Stand(kSafeEnd, now, play, searching)) continue;
                    best_.found = true;
                    best_.reachesGoal = false;
                    best_.steps = ends[k].second->steps;
                    break;
                }
            }
            active_ = false;
            break;
        }
        std::sort(next_.begin(), next_.end(), [&](const State& a, const State& b) { return Score(a) < Score(b); });
        {
            // One state to a place: the earliest there.
            std::vector<State> unique;
            for (State& st : next_) {
                bool dup = false;
                for (const State& u : unique) dup = dup || u.node == st.node;
                if (!dup) unique.push_back(std::move(st));
                if (unique.size() >= kBeam) break;
            }
            next_.swap(unique);
        }
        frontier_.swap(next_);
        next_.clear();
        cursor_ = 0;
        ++depth_;
    }
    PlanFramesTotal += budget - budgetLeft_;
    budget = budgetLeft_;
    return !active_;
}

}  // namespace qor_autoplay
