// The mission under way, kept in "mission.sav" in the user folder so that it
// can be continued later: written whenever the agent enters or leaves a room
// or the elevator and at every normal shut-down, removed when the mission is
// won or lost. A file that cannot be trusted is moved aside to
// "mission.sav.bad" with the reason in the log, and never half-used.
#pragma once

#include <cstddef>
#include <cstdint>

// Where a continued mission starts.
enum QOR_MISSION_PlaceType : int {
    MISSION_ENTERING_ELEVATOR = 0,  // the elevator entered as the record says (from a new game or a room's door)
    MISSION_IN_ELEVATOR = 1,        // the car and the agent where they were
    MISSION_AT_ROOM_DOOR = 2,       // the record's room, at the door it was entered by
};

extern const char* const QOR_MISSION_FileName;  // "mission.sav"

// Every `now` below is the game clock of the frame (a snooze is kept as time
// from it); the save never reads the clock itself, so a save at shut-down,
// after a recording's last frame, keeps the recording in step.
// The mission as it stands, as the bytes of a save; 0 when it does not fit.
std::size_t QOR_MISSION_Encode(QOR_MISSION_PlaceType place, int now, std::uint8_t* buffer, std::size_t capacity);
// Checks a save's bytes whole and, only when every field is right and
// `apply` is set, puts the mission back and switches to its screen. On
// refusal `why` (when given) gets the reason.
bool QOR_MISSION_Decode(const std::uint8_t* data, std::size_t size, bool apply, int now, char* why,
                        std::size_t whySize);

// Puts the save together and hands it to the file writer, which writes it
// while the frames go on; false (logged) when it could not be handed over. A
// write that fails logs one line (at the next save, or when the save is next
// read, removed or settled) and leaves the earlier file whole. Nothing is
// written while a recording is replayed.
bool QOR_MISSION_Save(QOR_MISSION_PlaceType place, int now);
// Waits for the save being written: false (logged) when its write failed.
// Reading, removing and shutting down settle first, so they see the latest.
bool QOR_MISSION_Settle();
// The driver's moments: a play screen (elevator or room) is about to be
// entered, or one is left for `next` (a won or lost mission removes the
// save), or the game shuts down while `current` is shown.
void QOR_MISSION_Entering(int state, int now);
void QOR_MISSION_Leaving(int state, int next, int now);
void QOR_MISSION_ShuttingDown(int current, int now);
// Whether a save is there that can be continued: a broken one is moved aside
// (logged) and counts as none.
bool QOR_MISSION_Exists();
// Continues the saved mission: false (the file moved aside) when it is
// refused, and nothing of the game changed.
bool QOR_MISSION_Continue(int now);
void QOR_MISSION_Remove();
// A replay keeps the player's save untouched: the save lives in memory,
// starting as the recording's (none when `present` is false), and is read,
// written and removed there as the recorded run did with its file.
void QOR_MISSION_UseMemoryFile(const std::uint8_t* bytes, std::size_t size, bool present);
// Back to the file in the user folder.
void QOR_MISSION_UseUserFile();
// The save file as it is now, for a recording's header: false when there is
// none. At most `capacity` bytes (one more than any save can be) are read.
bool QOR_MISSION_FileBytes(std::uint8_t* buffer, std::size_t capacity, std::size_t* size);
