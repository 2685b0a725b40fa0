// The standing places of a room and the moves between them, found by running
// the room screen's own rules of movement frame by frame (the agent's moves,
// the run and jump limits, lift rides, leaving at the sides), without
// robots, the orb or anything drawn.
//
// A standing place is the agent at rest: his reference x in 8-pixel steps,
// the height of his feet by cell row, his facing, and every lift's offset.
// From each place the graph tries a somersault where he stands, runs both
// ways that stop or end in a somersault after 1, 2, 4, ... frames (and where
// the run ends by itself: a wall, an edge, a door), and a ride on the lift
// under him one stop up or down. Every move ends at a standing place, a door
// or a fall out of the room.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "actors/qor_agent.h"
#include "plan/qor_plan_place.h"

// A move from a standing place: the controls of its first frames; after
// them the controls are let go until the agent is at rest again.
struct TPlanMove {
    enum Kind : uint8_t { JUMP, RUN, LIFT };
    Kind kind = JUMP;
    int8_t dir = 0;     // RUN: -1 left, +1 right; LIFT: -1 up, +1 down
    uint8_t jumps = 1;  // JUMP and RUN: somersaults one after the other (RUN: at the run's end; 0: it stops)
    int frames = 0;     // RUN: frames the direction is held
};

// A move being made, frame by frame: a somersault after the first is
// pressed the moment the agent is on his feet again, so that a chain of
// them leaves no moment standing (a standing agent is one a robot sees).
class TPlanMoveRun {
public:
    explicit TPlanMoveRun(const TPlanMove& move) : move_(move), jumpsLeft_(move.kind == TPlanMove::LIFT ? 0 : move.jumps) {}
    // The controls of the next frame, given the agent's action before it.
    TPlanControls Next(QOR_AGENT_ActionType before);
    // Still giving controls; afterwards they are let go.
    bool Active() const;

private:
    TPlanMove move_;
    int frame_ = 0;
    int jumpsLeft_ = 0;
    bool jumped_ = false;  // jump was held in the frame before
};

class TRoomGraph {
public:
    struct Edge {
        TPlanMove move;
        int to = -1;     // the standing place it ends at, or -1
        int door = -1;   // or the passage through a door it leaves by
        int frames = 0;  // frames until at rest (or through the door); a fall when to and door are -1
    };
    struct Node {
        TPlanPlace place;
        std::vector<Edge> edges;
        int reset = -1;          // the same place once the lifts are put back, when they are not
        std::vector<int> items;  // item slots whose use area holds the torso here, in slot order
        bool expanded = false;
    };

    // frameMs: the length of the frames the moves are run with.
    explicit TRoomGraph(TRoom& room, int frameMs = 16);

    // The place of the saved standing place, added (and queued for
    // exploring) when new; -1 when the graph is full.
    int Add(const TPlanPlace& place);
    // The node holding this place (same key), or -1.
    int Find(const TPlanPlace& place) const;
    // The agent brought in at a door (a passage, as the room screen takes
    // it) with the room's lifts as they are now, let settle and added. -1
    // when he leaves at once or falls; *door then says by which door, or -1.
    int AddDoor(QOR_ROOM_ExitType passage, int* door);
    // Explores queued places until none is left or about `frameBudget`
    // frames have been run; true when none is left.
    bool Explore(long frameBudget);
    // Also work out, for each place with a lift off its start, where the
    // agent would stand once the lifts were put back (a lift code).
    void SetWithLiftResets(bool on) { withLiftResets_ = on; }

    const std::vector<Node>& Nodes() const { return nodes_; }
    TRoom& Room() const { return room_; }
    int FrameMs() const { return frameMs_; }
    long SimulatedFrames() const { return frames_; }
    bool Full() const { return full_; }

private:
    using Key = std::tuple<int, int, int, std::vector<int>>;
    struct Outcome {
        int to = -1;
        int door = -1;
    };

    Key KeyOf(const QOR_AGENT_StateType& agent, const TRoomMotion& motion) const;
    TPlanFrameResult Frame(const TPlanControls& controls);
    // Lets the agent come to rest with the controls released.
    Outcome Settle(int& frames);
    Outcome Run(const TPlanMove& move, int& frames);
    Outcome Continue(const TPlanMove& move, int done, int& frames);
    int NodeHere();
    void AddEdge(int from, const TPlanMove& move, const Outcome& outcome, int frames);
    void Expand(int n);
    void MarkItems(Node& node);

    TRoom& room_;
    int frameMs_;
    QOR_ROOMPLAY_StateType play_;
    std::vector<Node> nodes_;
    std::map<Key, int> index_;
    std::vector<int> queue_;
    long frames_ = 0;
    bool withLiftResets_ = false;
    bool full_ = false;
};
