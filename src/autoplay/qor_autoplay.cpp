// The autoplayer's director: which screen is showing and what to do on it.
// The title and the menu are answered with key presses; the elevator, the
// rooms and the pocket computer with the five controls held or let go; the
// score table gets a name. Each frame's decision is turned into held keys
// and queued key presses, exactly what a key script gives.
#include "autoplay/qor_autoplay.h"

#include <time.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "actors/qor_agent.h"
#include "autoplay/qor_autoplay_internal.h"
#include "core/qor_game_state.h"
#include "core/qor_game_world.h"
#include "core/qor_settings.h"
#include "platform/plat_events.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_state_elevator_internal.h"
#include "screens/qor_state_end_score.h"
#include "screens/qor_state_highscores.h"
#include "screens/qor_state_main_menu.h"
#include "screens/qor_state_room_internal.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace qor_autoplay {

// QOR_AUTOPLAY_Frame refills this to kPlanFramesPerFrame at the start of each frame it decides, so
// work left undone carries over but unused budget does not.
long PlanBudget = 0;
long PlanFramesTotal = 0;

namespace {

constexpr int kVkReturn = 0x0D, kVkEscape = 0x1B, kVkUp = 0x26, kVkDown = 0x28;
// Milliseconds: 21600000 / 1000 / 3600 gives the six hours a mission lasts.
constexpr int kMissionTime = 21600000;
constexpr int kKeyGap = 4;         // frames between key presses on the menus
constexpr int kScoresShown = 120;  // frames the high-score table is looked at

// Moves forward from the first elevator frame (PLAYING) through the end score (OVER) to the Escape
// that leaves the score table (SCORES_SEEN). MainMenu picks its entry by it, so a finished mission
// leads to the scores and then to the exit instead of a new game.
enum class Phase { BEFORE, PLAYING, OVER, SCORES_SEEN };

// Everything remembered between frames. The room driver keeps a reference to the mission beside
// it, so mission must stay declared before room, and the struct must not be copied: a copy's
// driver would still refer to the first one's mission.
struct Autoplayer {
    bool active = false;
    std::string name = "AUTOPLAY";
    Phase phase = Phase::BEFORE;
    int lastState = -1;
    int framesInState = 0;
    int keyCooldown = 0;
    size_t typed = 0;
    bool won = false;
    bool over = false;
    int timeUsed = 0;
    // The elevator.
    TDestination destination;
    bool haveDestination = false;
    int preparedRoom = -1;
    int preparedPassage = -1;
    // The room screen, as last seen.
    bool roomWipe = false;
    bool agentDown = false;
    int lastRoomTime = 0;
    TMission mission;
    TElevatorDriver elevator;
    TPalmcompDriver palmcomp;
    TRoomDriver room{mission};
    QOR_AUTOPLAY_CostType cost;
    FILE* journal = nullptr;
    unsigned seed = 0;
    int pieces = 0;
    int codes = 0;
    int letters = 0;
    int visitRoom = -1;  // the room being visited, how it was entered, what had been gained before
    int visitEntry = -1;
    int visitGain = 0;
};

Autoplayer& A() {
    static Autoplayer autoplayer;
    return autoplayer;
}

// Processor time of the calling thread, so time spent waiting is not counted. Only the difference
// between two readings means anything.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The held controls as the configured keys, and the frame's key press.
void Apply(const TInput& in) {
    // All five controls are set every frame, held or not, so an empty TInput lets go of
    // everything. One signed number per axis means opposite directions are never held together.
    PLAT_SetScriptedKey(MoveKeys[0], in.controls.dirX < 0);
    PLAT_SetScriptedKey(MoveKeys[1], in.controls.dirX > 0);
    PLAT_SetScriptedKey(MoveKeys[2], in.controls.dirY < 0);
    PLAT_SetScriptedKey(MoveKeys[3], in.controls.dirY > 0);
    PLAT_SetScriptedKey(MoveKeys[4], in.controls.jump);
    if (in.key != 0) PLAT_PushEvent({PlatEventType::KeyDown, in.key});
}

// Gives the key, or 0 while the last press is too recent. The cooldown is counted down once a
// frame before the screens are asked, so a press in frame 10 sets it to 4 and the next can come in
// frame 14. Callers must check for 0 before counting a press as made.
int Press(Autoplayer& a, int key) {
    if (a.keyCooldown > 0) return 0;
    a.keyCooldown = kKeyGap;
    return key;
}

bool Rightwards(int passage) { return passage == EXIT_TOP_RIGHT || passage == EXIT_BOTTOM_RIGHT; }

// Furniture searched so far, in every room.
int Searched() {
    int n = 0;
    for (int r = 0; r < NumRooms; ++r)
        for (int slot = 0; slot < Rooms[r].numItems && slot < QOR_ROOM_MAX_ITEMS; ++slot)
            if (Rooms[r].items[slot] != nullptr && Rooms[r].items[slot]->SearchTimeLeft() == 0) ++n;
    return n;
}

TInput MainMenu(Autoplayer& a) {
    TInput in;
    int target = MENU_NEW_GAME;
    if (a.phase == Phase::OVER) target = MENU_HIGH_SCORES;
    if (a.phase == Phase::SCORES_SEEN) target = MENU_EXIT;
    if (a.framesInState < 2) return in;
    if (CurrentMainMenuOption != target) {
        // The steps downwards to the target, wrapping round the end; adding the item count keeps
        // the remainder from being negative. Were there five entries, going from 4 to 0 would give
        // (0 - 4 + 5) % 5 = 1, so one press down rather than four up.
        const int down = (target - CurrentMainMenuOption + QOR_MAINMENU_NUM_ITEMS) % QOR_MAINMENU_NUM_ITEMS;
        in.key = Press(a, down <= QOR_MAINMENU_NUM_ITEMS / 2 ? kVkDown : kVkUp);
    } else {
        in.key = Press(a, kVkReturn);
    }
    return in;
}

TInput Elevator(Autoplayer& a) {
    TInput in;
    if (a.framesInState == 0 && a.visitRoom >= 0) {
        // Back from a room: what the visit came to.
        const bool gained = NumPuzzlePiecesFound + NumPasswordsFound + Searched() > a.visitGain;
        a.mission.NoteVisit(a.visitRoom, a.visitEntry, RoomExitUsed, gained);
        a.visitRoom = -1;
    }
    if (!a.mission.Begun()) {
        a.mission.Begin();
        a.phase = Phase::PLAYING;
        a.seed = QOR_COMPLEX_LastSeed();
        Journal("mission seed %u difficulty %d", a.seed, static_cast<int>(Difficulty));
    }
    const bool inPlay = a.framesInState >= 2 && !QOR_ELV_PerformingEntryWipe && !QOR_ELV_PerformingExitWipe &&
                        !QOR_ELV_PlayEntrySound && !QOR_ELV_LoseGame;
    const bool atRest = QOR_ELV_MoveDirection == 0;
    const std::vector<int> letters = a.mission.LettersToAssemble();
    if (!inPlay) {
        // Dropped during wipes so that a fresh choice is made, with what the last room taught,
        // once the screen is in play.
        a.haveDestination = false;
        // The room to be entered next is explored meanwhile.
        if (a.preparedRoom >= 0) a.room.Ready(a.preparedRoom, a.preparedPassage);
        return in;
    }
    // An open pocket computer is driven until it is back in map mode, even with no letters left.
    // It is opened only for a standing agent and a car at rest.
    if (atRest &&
        (QOR_PALMCOMP_GetMode() != PALMCOMP_MODE_MAP || (!letters.empty() && QOR_AGENT_GetAction() == STAND))) {
        a.haveDestination = false;
        return a.palmcomp.Frame(letters);
    }
    // At rest the choice is made anew each frame; while the car moves it is kept, so the stop
    // being ridden to does not change on the way.
    if (atRest || !a.haveDestination) {
        const TStop here{ElevatorShaft, ElevatorPos};
        a.destination = a.mission.FromStop(here);
        a.haveDestination = true;
    }
    // With nowhere to go, the bar is raised one step a frame until something counts as work. Once
    // it can go no higher, the check below returns with no control held.
    if (a.destination.kind == TDestination::NONE && atRest && a.mission.RaiseTolerance()) {
        a.haveDestination = false;
        return in;  // look again next frame with the bar raised
    }
    const TDestination& d = a.destination;
    if (d.kind == TDestination::NONE || d.kind == TDestination::ASSEMBLE) return in;
    int passage = -1;
    const int room = a.mission.RoomBeyond(d.stop, Rightwards(d.passage), &passage);
    // Prepare is called only when the room or the passage into it changes; Ready then carries the
    // exploring on, frame by frame, within the budget.
    if (room != a.preparedRoom || passage != a.preparedPassage) {
        a.room.Prepare(room, passage);
        a.preparedRoom = room;
        a.preparedPassage = passage;
    }
    const bool ready = a.room.Ready(room, passage);
    // Not out into the room before its ways are known.
    if (!ready && atRest && ElevatorPos == d.stop.pos) return in;
    return a.elevator.Frame(d, a.mission.Stops(ElevatorShaft));
}

TInput Room(Autoplayer& a) {
    TInput in;
    const bool down = QOR_ROOM_AgentDying || QOR_ROOM_AgentFallDeath;
    // The dying flags can stay up for many frames, so only the change from alive to down counts as
    // a death.
    if (down && !a.agentDown) {
        ++a.mission.deaths;
        a.mission.NoteDeath(EntryRoom, RoomExitUsed);
        a.room.Died();
        Journal("death room %d", EntryRoom);
    }
    a.agentDown = down;
    // A visit begins (or begins again after a death) with the entry wipe.
    const bool wipe = QOR_ROOM_PerformingEntryWipe;
    // Frame 0 is a new visit; a wipe that starts later is a restart after a death. Both tell the
    // driver it has entered, but only frame 0 counts a visit and sets the baseline for its gains,
    // so what was found before a death still counts.
    if (a.framesInState == 0 || (wipe && !a.roomWipe)) {
        if (a.framesInState == 0) a.mission.NoteVisitBegun(EntryRoom, RoomExitUsed);
        a.room.Entered(EntryRoom, RoomExitUsed);
        a.mission.NoteRoomEntered(EntryRoom);
        if (a.framesInState == 0) {
            Journal("enter room %d", EntryRoom);
            a.visitRoom = EntryRoom;
            a.visitEntry = RoomExitUsed;
            a.visitGain = NumPuzzlePiecesFound + NumPasswordsFound + Searched();
        }
        // Forgets the prepared room, so the elevator prepares afresh next time, even for the same
        // room.
        a.preparedRoom = -1;
    }
    a.roomWipe = wipe;
    // The game time between two room updates becomes the step the planner runs ahead with: 1000 to
    // 1016 gives 16 ms. Zero steps and jumps over 40 ms, such as the gap since an earlier visit,
    // are ignored and the last length stays.
    const int step = QOR_ROOMS_LastUpdateTime - a.lastRoomTime;
    a.lastRoomTime = QOR_ROOMS_LastUpdateTime;
    if (step > 0 && step <= 40) a.room.SetFrameMs(step);
    const bool running =
        a.framesInState >= 2 && !wipe && !QOR_ROOM_PerformingExitWipe && !QOR_ROOM_PlayEntrySound && !down;
    TRoomOrders orders;
    if (a.mission.WantsSearching()) orders.items = a.mission.ItemsToSearch(EntryRoom);
    // The console matters only in the control room with the password complete; panels are then
    // left alone.
    orders.useConsole = EntryRoom == a.mission.ControlRoom() && QOR_PALMCOMP_IsPasswordComplete();
    // Codes are worth a few panels' tunes: snoozes most of all.
    orders.solvePanels = !orders.useConsole && a.mission.WantsCodesFrom(EntryRoom);
    // A terminal or a code panel takes the controls away from the agent, so these are answered
    // before the walking driver gets a turn.
    if (running && TerminalActive) return a.room.TerminalFrame();
    if (running && QOR_ROOM_CodePanel != nullptr) return a.room.PanelFrame(orders);
    if (!running) return in;
    return a.room.Frame(orders);
}

TInput EndScore(Autoplayer& a) {
    TInput in;
    // Done once, on the first end score frame; later frames must not overwrite the result. Time
    // left below zero counts as zero, so the time used never exceeds kMissionTime.
    if (!a.over) {
        a.over = true;
        a.won = MissionSuccessful;
        a.timeUsed = kMissionTime - (MissionTimeLeft > 0 ? MissionTimeLeft : 0);
        a.phase = Phase::OVER;
        Journal("over %s used %d deaths %d rooms %d", a.won ? "won" : "lost", a.timeUsed, a.mission.deaths,
                a.mission.RoomsVisited());
        if (!a.won) a.mission.JournalPiecesLeft();
    }
    if (a.framesInState < 2 || QOR_END_PerformingEntryWipe || QOR_END_PerformingExitWipe) return in;
    if (QOR_END_ScorePos >= 0 && a.typed < a.name.size()) {
        const int key = Press(a, static_cast<unsigned char>(a.name[a.typed]));
        // Moves on only when the key really went out; otherwise letters would be lost during the
        // cooldown.
        if (key != 0) ++a.typed;
        in.key = key;
        return in;
    }
    in.key = Press(a, kVkReturn);
    return in;
}

TInput HighScores(Autoplayer& a) {
    TInput in;
    if (QOR_HSCORES_PerformingEntryWipe || QOR_HSCORES_PerformingExitWipe || a.framesInState < kScoresShown) return in;
    in.key = Press(a, kVkEscape);
    // The phase changes only with the Escape press itself, so the menu that follows picks the
    // exit.
    if (in.key != 0 && a.phase == Phase::OVER) a.phase = Phase::SCORES_SEEN;
    return in;
}

}  // namespace

// Does nothing without a journal file. Each line starts with the number of frames decided so far
// and the mission time used in ms, and is flushed at once so that it survives a run that ends
// abruptly.
void Journal(const char* format, ...) {
    Autoplayer& a = A();
    if (a.journal == nullptr) return;
    std::fprintf(a.journal, "%ld %d ", a.cost.frames, kMissionTime - MissionTimeLeft);
    va_list args;
    va_start(args, format);
    std::vfprintf(a.journal, format, args);
    va_end(args);
    std::fputc('\n', a.journal);
    std::fflush(a.journal);
}

bool DebugOn() {
    // The environment is read once, at the first call; even an empty value turns the output on.
    static const bool on = std::getenv("QOR_AUTOPLAY_DEBUG") != nullptr;
    return on;
}

void Debug(const char* format, ...) {
    if (!DebugOn()) return;
    std::fprintf(stderr, "[%ld] ", A().cost.frames);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace qor_autoplay

using namespace qor_autoplay;

void QOR_AUTOPLAY_Start(const char* name) {
    Autoplayer& a = A();
    a.active = true;
    if (name != nullptr && *name != '\0') a.name = name;
}

bool QOR_AUTOPLAY_Active() { return A().active; }

void QOR_AUTOPLAY_HandOver() {
    Autoplayer& a = A();
    if (!a.active) return;
    a.active = false;
    // Lets go of the five controls before the scripted keys are cleared, so that none stays held
    // when the person takes over.
    Apply(TInput{});
    PLAT_ClearScriptedKeys();
    Journal("note handed over");
}

void QOR_AUTOPLAY_Frame(int) {
    Autoplayer& a = A();
    if (!a.active) return;
    const double start = ThreadSeconds();
    PlanBudget = kPlanFramesPerFrame;
    // The handlers see framesInState as 0 in a screen's first frame, because it is raised only
    // after they have run. Several of them do their one-time work on that 0.
    if (GameState != a.lastState) {
        a.lastState = GameState;
        a.framesInState = 0;
    }
    if (a.keyCooldown > 0) --a.keyCooldown;
    TInput in;
    switch (GameState) {
    case STATE_SPLASH_SCREEN:
        if (a.framesInState >= 2) in.key = Press(a, kVkReturn);
        break;
    case STATE_MAIN_MENU: in = MainMenu(a); break;
    case STATE_ELEVATOR: in = Elevator(a); break;
    case STATE_ROOM: in = Room(a); break;
    case STATE_END_SCORE: in = EndScore(a); break;
    case STATE_HIGH_SCORES: in = HighScores(a); break;
    case STATE_WIN: break;
    default:
        // A screen the autoplayer has no business on: back to the menu.
        if (a.framesInState >= 2) in.key = Press(a, kVkEscape);
        break;
    }
    ++a.framesInState;
    Apply(in);
    // What the mission gained, for the journal.
    if (a.phase == Phase::PLAYING) {
        // Totals are compared with the last frame's, so a rise gives one line whatever its size.
        // Pieces and codes are put down to EntryRoom.
        if (NumPuzzlePiecesFound > a.pieces) Journal("piece room %d", EntryRoom);
        if (NumPasswordsFound > a.codes) {
            Journal("code room %d", EntryRoom);
            if (GameState == STATE_ROOM) a.mission.NoteCode(EntryRoom);
        }
        if (QOR_PALMCOMP_PuzzlesSolved() > a.letters) Journal("letter %d", QOR_PALMCOMP_PuzzlesSolved());
        a.pieces = NumPuzzlePiecesFound;
        a.codes = NumPasswordsFound;
        a.letters = QOR_PALMCOMP_PuzzlesSolved();
    }
    const double spent = ThreadSeconds() - start;
    if (spent > 0.008)
        Debug("slow frame: %.1f ms in state %d (planned %ld frames)", spent * 1e3, GameState,
              kPlanFramesPerFrame - PlanBudget);
    // Counted before the worst frame is noted, so worstFrame starts from 1, while journal lines
    // written earlier in the same frame carry a number one lower.
    ++a.cost.frames;
    a.cost.total += spent;
    if (spent > a.cost.worst) {
        a.cost.worst = spent;
        a.cost.worstFrame = a.cost.frames;
    }
    a.cost.simulatedFrames = PlanFramesTotal;
}

bool QOR_AUTOPLAY_MissionOver() { return A().over; }

bool QOR_AUTOPLAY_Won() { return A().won; }

std::string QOR_AUTOPLAY_Summary() {
    const Autoplayer& a = A();
    // The check avoids dividing by zero when no frame was decided. Each call adds another cost
    // line to the journal.
    if (a.cost.frames > 0)
        Journal("cost frames %ld mean-us %.1f worst-us %.0f worst-frame %ld simulated %ld", a.cost.frames,
                a.cost.total / a.cost.frames * 1e6, a.cost.worst * 1e6, a.cost.worstFrame, a.cost.simulatedFrames);
    // A run that ends before the mission does reports the time used so far.
    const int usedMs = a.over || !a.mission.Begun() ? a.timeUsed : kMissionTime - std::max(MissionTimeLeft, 0);
    // Whole seconds, split below into hours, minutes and seconds: 5025 gives 1:23:45.
    const int used = usedMs / 1000;
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay: %s, seed %u, %s, %d:%02d:%02d of mission time used, %d deaths, %d rooms visited",
                  !a.over ? "unfinished"
                  : a.won ? "won"
                          : "lost",
                  a.seed, Difficulty >= EASY && Difficulty <= HARD ? DifficultyText[Difficulty] : "?", used / 3600,
                  used / 60 % 60, used % 60, a.mission.deaths, a.mission.RoomsVisited());
    return line;
}

QOR_AUTOPLAY_CostType QOR_AUTOPLAY_Cost() { return A().cost; }

void QOR_AUTOPLAY_SetJournal(const char* path) {
    Autoplayer& a = A();
    // The journal before is closed first. A null path or a failed open leaves no journal, and an
    // existing file is overwritten.
    if (a.journal != nullptr) std::fclose(a.journal);
    a.journal = path != nullptr ? std::fopen(path, "w") : nullptr;
}
