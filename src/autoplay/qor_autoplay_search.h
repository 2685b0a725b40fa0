// Finding when to make which move in a room with robots and an orb: from the
// room as it is now, moves of the room's graph are tried after waits of
// several lengths, with the whole room run ahead on its own update code; the
// agent's moves do not depend on the robots, only whether he lives does. The
// search goes a few moves deep, keeping the most promising living states, so
// that it finds the moment to pass a robot, or a somersault over it, or the
// way round; its first step is the answer.
#pragma once

#include <vector>

#include "plan/qor_plan_world.h"
#include "plan/qor_room_graph.h"

namespace qor_autoplay {

class TTimedSearch {
public:
    // What the room wants: the places (nodes) that count as arrived, or a
    // door to leave by (a passage), and how far (in frames, without robots)
    // each node is from there.
    struct Goal {
        std::vector<bool> at;        // by node
        int door = -1;               // a passage, or -1
        std::vector<long> distance;  // by node, to the goal
        std::vector<int> items;      // the item slots wanted there (empty: any)
        int holdAtGoal = 0;          // frames up must be held at the goal (a search)
        // Getting away: any move counts, and the goal is any place where
        // standing still for holdAtGoal frames is safe.
        bool escape = false;
        // When set, only moves to places marked here are made.
        const std::vector<bool>* keepOut = nullptr;
    };
    // One step of a way: stand `wait` frames (from the moment the agent is
    // at rest at `from`), then make edge `edge` of node `from`, which ends
    // at node `to` (or through a door).
    struct Step {
        int wait = 0;
        int from = -1;
        int edge = -1;
        TPlanMove move;
        int to = -1;
    };
    struct Answer {
        bool found = false;        // a way on was seen alive
        bool reachesGoal = false;  // all the way to the goal
        std::vector<Step> steps;
    };

    // Starts a search from the room as it is now (the agent at rest at node
    // `node`); the first wait is at least `minWait` frames, the time the
    // search may take (the agent stands meanwhile).
    // The search stops after `cap` room frames, with what it has.
    void Begin(TRoomGraph& graph, int node, const Goal& goal, const QOR_ROOMPLAY_StateType& play, bool searching,
               int now, int frameMs, int minWait, long cap);
    // Works on it within the budget (world frames); true when done.
    bool Work(long& budget);
    const Answer& Result() const { return best_; }
    // The moves that killed the agent after every wait tried: ways the
    // robots hold now. `first`: tried as the first move, with the most waits.
    struct Deadly {
        int node;
        int edge;
        bool first;
    };
    const std::vector<Deadly>& DeadlyMoves() const { return deadly_; }
    // The moves that ended somewhere else than the graph says, alive: from
    // the states the search met, the graph's way through them is wrong.
    const std::vector<Deadly>& StrayMoves() const { return strays_; }
    bool Active() const { return active_; }
    void Cancel() { active_ = false; }
    long FramesRun() const { return framesRun_; }

private:
    struct State {
        TPlanWorld world;
        int now = 0;
        int t = 0;  // frames from the search's start
        int node = -1;
        std::vector<Step> steps;  // the way here
    };
    // Runs the live world (already set to a state) for `frames` standing
    // still; false when the agent dies.
    bool Stand(int frames, int& now, QOR_ROOMPLAY_StateType& play, bool& searching);
    // The move from rest to rest; false on a death (or a fall).
    bool Move(const TPlanMove& move, int& now, QOR_ROOMPLAY_StateType& play, bool& searching, int& frames, int& door);
    void Expand(const State& s, int depth);
    bool HoldSafe(int& now, QOR_ROOMPLAY_StateType& play, bool& searching, int frames);
    long Score(const State& s) const;

    TRoomGraph* graph_ = nullptr;
    Goal goal_;
    int frameMs_ = 16;
    int minWait_ = 0;
    bool active_ = false;
    int depth_ = 0;
    std::vector<State> frontier_;
    std::vector<State> next_;
    size_t cursor_ = 0;
    Answer best_;
    long bestTime_ = 0;
    bool haveSolution_ = false;
    std::vector<std::pair<int, State>> viable_;  // (depth, state) with a living way on
    long framesRun_ = 0;
    long budgetLeft_ = 0;
    long cap_ = 0;
    std::vector<Deadly> deadly_;
    std::vector<Deadly> strays_;
};

}  // namespace qor_autoplay
