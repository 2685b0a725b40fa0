// The autoplayer's knowledge of the mission: the complex as generated (which
// room stands where, the elevator's stops and doors), the furniture still to
// search, the letters ready to assemble, and where to go next, chosen as the
// cheapest way through the complex by estimated mission time.
#include <algorithm>
#include <queue>

#include "autoplay/qor_autoplay_internal.h"
#include "core/qor_game_world.h"
#include "items/qor_items.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace qor_autoplay {

namespace {

// Estimated mission time of the legs of a route, in ms.
constexpr long kRideSpeed = 300;          // elevator units per second
constexpr long kRideOverhead = 1500;      // into the car, starting and stopping
constexpr long kCorridorTime = 4000;      // along a corridor, with both wipes
constexpr long kRoomCrossing = 20000;     // a room not yet explored, door to door
constexpr long kFailedCrossing = 600000;  // what a crossing the robots kept him from adds
constexpr long kNoWay = -2;               // a crossing known to have no way
constexpr long kSearchTime = 4000;        // an item searched, with the way to it
constexpr long kAssembleTime = 60000;     // a letter put together
// The tries an item is given before it waits for everything easier; with
// nothing easier left the bar is raised, and at this height even the
// dangerous is tried without a snooze code.
constexpr int kBoldTolerance = 4;
// Codes played for at one room's panel in a mission.
constexpr int kCodesPerPanel = 6;

bool Rightwards(int passage) { return passage == EXIT_TOP_RIGHT || passage == EXIT_BOTTOM_RIGHT; }
bool Upper(int passage) { return passage == EXIT_TOP_LEFT || passage == EXIT_TOP_RIGHT; }

}  // namespace

void TMission::Begin() {
    *this = TMission{};
    begun_ = true;
    for (int r = 0; r < 32; ++r) roomColumn_[r] = roomFloor_[r] = -1;
    for (int c = 0; c < QOR_COMPLEX_COLUMNS; ++c)
        for (int f = 0; f < QOR_COMPLEX_FLOORS; ++f) {
            const int r = QOR_COMPLEX_RoomMap[c][f];
            if (r < 0 || r >= 32) continue;
            roomColumn_[r] = c;
            roomFloor_[r] = f;
        }
    for (int s = 0; s < QOR_COMPLEX_SHAFTS; ++s)
        for (int f = 0; f < QOR_COMPLEX_FLOORS; ++f)
            for (int p : {f * QOR_ELEVATOR_FLOOR_HEIGHT, f * QOR_ELEVATOR_FLOOR_HEIGHT + QOR_ELEVATOR_LOWER_STOP}) {
                bool upper = false, left = false, right = false;
                QOR_COMPLEX_ElevatorExits(s, p, &upper, &left, &right);
                if (left || right) stops_[s].push_back(p);
            }
    for (int r = 0; r < NumRooms; ++r)
        for (int slot = 0; slot < Rooms[r].numItems && slot < QOR_ROOM_MAX_ITEMS; ++slot) {
            const TItem* item = Rooms[r].items[slot];
            if (item != nullptr && item->SearchTimeLeft() == QOR_ITEMS_CONTROL_ROOM_TIME && roomColumn_[r] >= 0)
                controlRoom_ = r;
        }
}

int TMission::RoomBeyond(const TStop& stop, bool rightwards, int* passage) const {
    if (stop.shaft < 0) return -1;
    bool upper = false, left = false, right = false;
    QOR_COMPLEX_ElevatorExits(stop.shaft, stop.pos, &upper, &left, &right);
    if (rightwards ? !right : !left) return -1;
    const int floor = stop.pos / QOR_ELEVATOR_FLOOR_HEIGHT;
    const int column = rightwards ? stop.shaft + 1 : stop.shaft;
    if (column < 0 || column >= QOR_COMPLEX_COLUMNS || floor < 0 || floor >= QOR_COMPLEX_FLOORS) return -1;
    if (passage != nullptr)
        *passage =
            rightwards ? (upper ? EXIT_TOP_RIGHT : EXIT_BOTTOM_RIGHT) : (upper ? EXIT_TOP_LEFT : EXIT_BOTTOM_LEFT);
    return QOR_COMPLEX_RoomMap[column][floor];
}

TStop TMission::StopBeyond(int room, int passage) const {
    TStop stop;
    if (room < 0 || room >= 32 || roomColumn_[room] < 0) return stop;
    stop.shaft = Rightwards(passage) ? roomColumn_[room] : roomColumn_[room] - 1;
    stop.pos = roomFloor_[room] * QOR_ELEVATOR_FLOOR_HEIGHT + (Upper(passage) ? 0 : QOR_ELEVATOR_LOWER_STOP);
    if (stop.shaft < 0 || stop.shaft >= QOR_COMPLEX_SHAFTS) stop.shaft = -1;
    return stop;
}

std::vector<int> TMission::ItemsToSearch(int room) const {
    std::vector<int> slots;
    if (room < 0 || room >= NumRooms) return slots;
    for (int slot = 0; slot < Rooms[room].numItems && slot < QOR_ROOM_MAX_ITEMS; ++slot) {
        const TItem* item = Rooms[room].items[slot];
        if (item == nullptr || item->SearchTimeLeft() <= 0) continue;
        // Furniture out of reach, or that the robots kept him from, waits
        // until nothing easier is left (and, for the robots, a snooze code).
        const int tries = missed_[room][slot] + danger_[room][slot];
        if (tries > tolerance_) continue;
        if (danger_[room][slot] > 0 && NumRoboSnoozes == 0 && tolerance_ < kBoldTolerance) continue;
        slots.push_back(slot);
    }
    return slots;
}

bool TMission::WantsSearching() const { return NumPuzzlePiecesFound < QOR_CODE_NUM_PIECES; }

void TMission::CouldNotReach(int room, int slot) {
    if (room >= 0 && room < 32 && slot >= 0 && slot < 20) ++missed_[room][slot];
}

void TMission::TooDangerous(int room, int slot) {
    if (room >= 0 && room < 32 && slot >= 0 && slot < 20) ++danger_[room][slot];
}

std::vector<int> TMission::LettersToAssemble() const {
    int count[QOR_CODE_PASSWORD_LENGTH] = {};
    for (int i = 0; i < QOR_CODE_WorkingCount; ++i) {
        const int letter = QOR_CODE_WorkingList[i]->GetLetterPos();
        if (letter >= 0 && letter < QOR_CODE_PASSWORD_LENGTH) ++count[letter];
    }
    std::vector<int> letters;
    for (int l = 0; l < QOR_CODE_PASSWORD_LENGTH; ++l)
        if (count[l] == 4) letters.push_back(l);
    return letters;
}

bool TMission::RaiseTolerance() {
    if (tolerance_ >= kBoldTolerance + 4) {
        // Nothing left at any bar: what went wrong before may go right now
        // (the robots' rounds move on, a snooze may be held), so it is
        // forgotten and every room counts again. With nothing to forget
        // there is nothing left to do.
        const bool learnt = Learnt();
        if (!learnt) return false;
        std::fill(&missed_[0][0], &missed_[0][0] + 32 * 20, 0);
        std::fill(&danger_[0][0], &danger_[0][0] + 32 * 20, 0);
        std::fill(&crossingFailed_[0][0][0], &crossingFailed_[0][0][0] + 32 * 4 * 4, 0);
        std::fill(&fruitless_[0][0], &fruitless_[0][0] + 32 * 4, 0);
        std::fill(panelGivenUp_, panelGivenUp_ + 32, 0);
        tolerance_ = 0;
        Journal("note forgotten");
        return true;
    }
    ++tolerance_;
    Journal("note tolerance %d", tolerance_);
    return true;
}

bool TMission::Learnt() const {
    const auto any = [](const int* from, size_t n) {
        return std::any_of(from, from + n, [](int v) { return v != 0; });
    };
    return any(&missed_[0][0], 32 * 20) || any(&danger_[0][0], 32 * 20) || any(&crossingFailed_[0][0][0], 32 * 4 * 4) ||
           any(&fruitless_[0][0], 32 * 4) || any(panelGivenUp_, 32);
}

void TMission::NoteVisit(int room, int entry, int exit, bool gained) {
    if (room < 0 || room >= 32 || entry < 0 || entry > 3) return;
    // Out by the door he came in at with nothing gained: a visit that did
    // nothing; the same again would do nothing too.
    if (!gained && exit == (entry ^ 1)) {
        ++fruitless_[room][entry];
        Journal("note fruitless visit room %d by %d", room, entry);
    }
}

bool TMission::Fruitless(int room, int entry) const {
    if (room < 0 || room >= 32 || entry < 0 || entry > 3) return false;
    return fruitless_[room][entry] > tolerance_;
}

int TMission::FruitlessVisits(int room, int entry) const {
    return room >= 0 && room < 32 && entry >= 0 && entry < 4 ? fruitless_[room][entry] : 0;
}

bool TMission::RoomIsDangerous(int room) const {
    if (room < 0 || room >= 32) return false;
    if (deathsIn_[room] > 0) return true;
    for (int slot = 0; slot < 20; ++slot)
        if (danger_[room][slot] > 0) return true;
    return false;
}

void TMission::NoteDeath(int room, int entry) {
    if (room < 0 || room >= 32) return;
    ++deathsIn_[room];
    if (entry >= 0 && entry < 4) ++deathsBy_[room][entry];
}

long TMission::EntryRisk(int room, int passage) const {
    if (room < 0 || room >= 32 || passage < 0 || passage > 3) return 0;
    // Each death that a visit by this way has cost counts twice over: the
    // agent's time, and the visit that came to nothing with it.
    return 2L * deathsBy_[room][passage] * QOR_GAMEWORLD_NewAgentCost();
}

void TMission::NoteRoomEntered(int room) {
    if (room >= 0 && room < 32) visited_[room] = true;
}

void TMission::NoteVisitBegun(int room, int entry) {
    if (room >= 0 && room < 32 && entry >= 0 && entry < 4) ++visitsBy_[room][entry];
}

int TMission::VisitsBy(int room, int entry) const {
    return room >= 0 && room < 32 && entry >= 0 && entry < 4 ? visitsBy_[room][entry] : 0;
}

void TMission::JournalPiecesLeft() const {
    for (int r = 0; r < NumRooms && r < 32; ++r)
        for (int slot = 0; slot < Rooms[r].numItems && slot < QOR_ROOM_MAX_ITEMS && slot < 20; ++slot) {
            const TItem* item = Rooms[r].items[slot];
            if (item == nullptr || item->SearchTimeLeft() <= 0 || item->HiddenCode() < CODE_PUZZLE_PIECE) continue;
            Journal("left piece room %d slot %d visited %d missed %d danger %d deaths %d", r, slot,
                    visited_[r] ? 1 : 0, missed_[r][slot], danger_[r][slot], deathsIn_[r]);
        }
}

int TMission::RoomsVisited() const { return static_cast<int>(std::count(visited_, visited_ + 32, true)); }

void TMission::NoteCode(int room) {
    if (room >= 0 && room < 32) ++codesFrom_[room];
}

bool TMission::WantsCodesFrom(int room) const {
    if (room < 0 || room >= NumRooms || NumRoboSnoozes >= kSnoozesWanted || panelGivenUp_[room] > tolerance_)
        return false;
    // Each answer adds a note to the panel's next tune, and half of them are
    // lift codes: a panel is worth a few snoozes, not an afternoon.
    if (codesFrom_[room] >= kCodesPerPanel) return false;
    for (int slot = 0; slot < Rooms[room].numItems && slot < QOR_ROOM_MAX_ITEMS; ++slot)
        if (Rooms[room].items[slot] != nullptr && Rooms[room].items[slot]->SearchTimeLeft() == QOR_ITEMS_CODEPANEL_TIME)
            return true;
    return false;
}

void TMission::PanelGivenUp(int room) {
    if (room >= 0 && room < 32) ++panelGivenUp_[room];
}

bool TMission::RoomHasWork(int room) const {
    if (room == controlRoom_ && QOR_PALMCOMP_IsPasswordComplete()) return true;
    return WantsSearching() && !ItemsToSearch(room).empty();
}

long TMission::RoomCost(int room, int entry, int exit) const {
    if (room < 0 || room >= 32 || entry < 0 || entry > 3 || exit < 0 || exit > 3) return kRoomCrossing;
    // What the room's ways gave when it was last entered this way, else a
    // guess; each crossing that failed makes the way through dearer.
    const long known = crossing_[room][entry][exit];
    if (known == kNoWay) return -1;
    // A crossing the robots kept him from again and again is no way, until
    // nothing easier is left.
    if (crossingFailed_[room][entry][exit] > 1 + tolerance_) return -1;
    return (known > 0 ? known : kRoomCrossing) + crossingFailed_[room][entry][exit] * kFailedCrossing;
}

int TMission::CrossingFailures(int room, int entry, int exit) const {
    if (room < 0 || room >= 32 || entry < 0 || entry > 3 || exit < 0 || exit > 3) return 0;
    return crossingFailed_[room][entry][exit];
}

void TMission::NoteCrossing(int room, int entry, int exit, long ms) {
    if (room >= 0 && room < 32 && entry >= 0 && entry < 4 && exit >= 0 && exit < 4)
        crossing_[room][entry][exit] = ms < 0 ? kNoWay : std::max(ms, 1L);
}

void TMission::CrossingFailed(int room, int entry, int exit) {
    if (room >= 0 && room < 32 && entry >= 0 && entry < 4 && exit >= 0 && exit < 4) {
        ++crossingFailed_[room][entry][exit];
        Journal("note crossing failed room %d from %d to %d", room, entry, exit);
    }
}

namespace {

// The route search: places are the stops (by shaft and position) and the
// rooms (entered by a passage); costs are estimated mission time.
struct Place {
    enum Kind { STOP, ROOM } kind;
    TStop stop;
    int room = -1;
    int passage = -1;
};

}  // namespace

// One search over stops and rooms from the start places given with their
// costs; the first room with work (or the control room) found is the goal.
static TDestination Search(const TMission& mission, const std::vector<std::pair<Place, long>>& starts,
                           bool wantAssembly) {
    TDestination best;
    // Stops are numbered shaft * 16 + index; rooms 128 + room * 4 + passage.
    constexpr int kNodes = 128 + 32 * 4;
    std::vector<long> dist(kNodes, -1);
    std::vector<int> first(kNodes, -1);  // the start place each node was reached from
    std::vector<Place> places(kNodes);
    auto stopId = [&](const TStop& s) -> int {
        if (s.shaft < 0) return -1;
        const std::vector<int>& stops = mission.Stops(s.shaft);
        const auto it = std::find(stops.begin(), stops.end(), s.pos);
        if (it == stops.end()) return -1;
        return s.shaft * 16 + static_cast<int>(it - stops.begin());
    };
    using Entry = std::pair<long, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::vector<Place> startPlaces;
    for (size_t i = 0; i < starts.size(); ++i) {
        const Place& p = starts[i].first;
        const int id = p.kind == Place::STOP ? stopId(p.stop) : 128 + p.room * 4 + p.passage;
        if (id < 0) continue;
        if (dist[id] >= 0 && dist[id] <= starts[i].second) continue;
        dist[id] = starts[i].second;
        first[id] = static_cast<int>(i);
        places[id] = p;
        open.push({starts[i].second, id});
    }
    auto relax = [&](int from, int to, long cost, const Place& place) {
        if (to < 0) return;
        const long d = dist[from] + cost;
        if (dist[to] >= 0 && dist[to] <= d) return;
        dist[to] = d;
        first[to] = first[from];
        places[to] = place;
        open.push({d, to});
    };
    while (!open.empty()) {
        const auto [d, id] = open.top();
        open.pop();
        if (d != dist[id]) continue;
        const Place& here = places[id];
        if (here.kind == Place::STOP) {
            if (wantAssembly) {
                best.kind = TDestination::ASSEMBLE;
                best.cost = d;
                best.stop = starts[first[id]].first.stop;
                best.passage = starts[first[id]].first.passage;
                best.room = -1;
                return best;
            }
            // Rides to the other stops of the shaft.
            const std::vector<int>& stops = mission.Stops(here.stop.shaft);
            for (int p : stops) {
                if (p == here.stop.pos) continue;
                Place next{Place::STOP, {here.stop.shaft, p}};
                relax(id, stopId(next.stop), kRideOverhead + std::abs(p - here.stop.pos) * 1000 / kRideSpeed, next);
            }
            // Out into the rooms beside the stop.
            for (bool rightwards : {false, true}) {
                int passage = -1;
                const int room = mission.RoomBeyond(here.stop, rightwards, &passage);
                if (room < 0) continue;
                if (mission.Fruitless(room, passage)) continue;
                relax(id, 128 + room * 4 + passage, kCorridorTime + mission.EntryRisk(room, passage),
                      Place{Place::ROOM, {}, room, passage});
            }
        } else {
            const int room = here.room;
            const bool hasWork =
                (mission.ItemsToSearch(room).size() > 0 && mission.WantsSearching()) || mission.WantsCodesFrom(room);
            const bool isControl = room == mission.ControlRoom() && QOR_PALMCOMP_IsPasswordComplete();
            if (hasWork || isControl) {
                const Place& start = starts[first[id]].first;
                best.kind = isControl ? TDestination::CONTROL_ROOM : TDestination::ROOM;
                best.room = room;
                best.cost = d;
                best.stop = start.stop;
                best.passage = start.passage;
                return best;
            }
            // Through the room to its other doors.
            for (int door = 0; door < 4; ++door) {
                if (door == (here.passage ^ 1) || !Rooms[room].HasExit(static_cast<QOR_ROOM_ExitType>(door))) continue;
                const TStop beyond = mission.StopBeyond(room, door);
                Place next{Place::STOP, beyond};
                const long crossing = mission.RoomCost(room, here.passage, door);
                if (crossing >= 0) relax(id, stopId(beyond), crossing + kCorridorTime, next);
            }
        }
    }
    return best;
}

TDestination TMission::FromStop(const TStop& here) const {
    const bool assemble = !LettersToAssemble().empty();
    std::vector<std::pair<Place, long>> starts;
    if (assemble) {
        Place p{Place::STOP, here};
        starts.push_back({p, 0});
        TDestination d = Search(*this, starts, true);
        d.stop = here;
        return d;
    }
    // The first step decides the answer: each stop of this shaft ridden to
    // and each door walked out by is a start of its own.
    for (int p : Stops(here.shaft)) {
        const TStop stop{here.shaft, p};
        const long ride = p == here.pos ? 0 : kRideOverhead + std::abs(p - here.pos) * 1000 / kRideSpeed;
        for (bool rightwards : {false, true}) {
            int passage = -1;
            const int room = RoomBeyond(stop, rightwards, &passage);
            if (room < 0 || Fruitless(room, passage)) continue;
            Place start{Place::ROOM, stop, room, passage};
            starts.push_back({start, ride + kCorridorTime + EntryRisk(room, passage)});
        }
    }
    TDestination d = Search(*this, starts, false);
    return d;
}

TDestination TMission::FromRoom(int room, const long doorCost[4]) const {
    const bool assemble = !LettersToAssemble().empty();
    std::vector<std::pair<Place, long>> starts;
    for (int door = 0; door < 4; ++door) {
        if (doorCost[door] < 0) continue;
        const TStop beyond = StopBeyond(room, door);
        if (beyond.shaft < 0) continue;
        Place start{Place::STOP, beyond, -1, door};
        starts.push_back({start, doorCost[door] + kCorridorTime});
    }
    TDestination d = Search(*this, starts, assemble);
    if (d.kind == TDestination::ASSEMBLE) d.passage = d.passage;  // the door towards the nearest stop
    (void)kSearchTime;
    (void)kAssembleTime;
    return d;
}

}  // namespace qor_autoplay
