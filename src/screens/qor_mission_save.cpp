// The saved mission: a header (a mark, the format's version, the length and a
// CRC-32 of what follows) and the modules' state one after the other, each
// written and checked by the module that owns it.
#include "screens/qor_mission_save.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "actors/qor_agent.h"
#include "core/qor_game_state.h"
#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "core/qor_save_data.h"
#include "engine/dd.h"
#include "platform/plat_files.h"
#include "platform/plat_filewriter.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_state_elevator.h"
#include "services/qor_sound.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

const char* const QOR_MISSION_FileName = "mission.sav";

namespace {

constexpr char kMark[8] = {'Q', 'O', 'R', 'V', 'S', 'A', 'V', 'E'};
constexpr int kVersion = 1;
constexpr std::size_t kHeaderSize = sizeof kMark + 3 * 4;
constexpr const char* kBadName = "mission.sav.bad";

std::uint8_t Bytes[QOR_SAVE_MAX_BYTES];
// A replay's save, in place of the file: one byte more than a save can be,
// so a recorded file that was too long stays too long.
struct {
    bool used = false;
    bool present = false;
    std::size_t size = 0;
    std::uint8_t bytes[QOR_SAVE_MAX_BYTES + 1];
} Memory;
// The screen a continued mission enters first: the file already says that.
bool ContinuedEntryDue = false;

void PutWord(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t Word(const std::uint8_t* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

bool ReadMission(TSaveReader& in, int now, QOR_MISSION_PlaceType& place, int& agentX) {
    int random = 0;
    const bool read = in.ReadEnum(place, MISSION_ENTERING_ELEVATOR, MISSION_AT_ROOM_DOOR, "the place") &&
                      in.Int(agentX, -100, 740, "the agent's place") &&
                      in.Int(random, INT32_MIN, INT32_MAX, "the random numbers") && QOR_COMPLEX_LoadMission(in, now) &&
                      QOR_GAMEWORLD_LoadMission(in, NumRooms) && QOR_CODE_LoadMission(in) &&
                      QOR_PALMCOMP_LoadMission(in);
    if (!read) return false;
    if (!in.AtEnd()) return in.Fail("it goes on past the mission's end");
    if (in.Applying()) QOR_RANDOM_Seed(static_cast<std::uint32_t>(random));
    return true;
}

constexpr const char* kNotWritten = "Error: Could not write the saved mission; the earlier save is kept.";

void Refuse(const char* why) {
    DDErrorLogf("Error: The saved mission cannot be continued: %s.", why);
    if (Memory.used) Memory.present = false;
    if (Memory.used || PLAT_RenameUserFile(QOR_MISSION_FileName, kBadName))
        DDErrorLogf("The saved mission was moved aside to %s.", kBadName);
    else DDErrorLog("Error: The saved mission could not be moved aside.");
}

// Reads the file into Bytes; false when there is none (a folder or anything
// else in its place is logged by the opening and counts as none).
bool ReadFile(std::size_t* size, bool* tooBig) {
    *size = 0;
    *tooBig = false;
    if (Memory.used) {
        if (!Memory.present) return false;
        *tooBig = Memory.size > sizeof Bytes;
        *size = *tooBig ? sizeof Bytes : Memory.size;
        std::memcpy(Bytes, Memory.bytes, *size);
        return true;
    }
    QOR_MISSION_Settle();
    FILE* file = PLAT_OpenUser(QOR_MISSION_FileName, "rb");
    if (file == nullptr) return false;
    *size = std::fread(Bytes, 1, sizeof Bytes, file);
    *tooBig = *size == sizeof Bytes && std::fgetc(file) != EOF;
    std::fclose(file);
    return true;
}

// Reads and checks the file: false with the reason when it is there and
// broken, false with an empty reason when there is none.
bool ReadAndCheck(std::size_t* size, char* why, std::size_t whySize) {
    why[0] = '\0';
    bool tooBig = false;
    if (!ReadFile(size, &tooBig)) return false;
    if (tooBig) {
        std::snprintf(why, whySize, "it is too long to be a saved mission");
        return false;
    }
    return QOR_MISSION_Decode(Bytes, *size, false, 0, why, whySize);
}

}  // namespace

std::size_t QOR_MISSION_Encode(QOR_MISSION_PlaceType place, int now, std::uint8_t* buffer, std::size_t capacity) {
    if (capacity < kHeaderSize) return 0;
    TSaveWriter out(buffer + kHeaderSize, capacity - kHeaderSize);
    int agentX = 0, agentY = 0;
    QOR_AGENT_GetPartPosition(TORSO, agentX, agentY);
    out.Int(place);
    out.Int(agentX);
    out.Int(static_cast<int>(QOR_RANDOM_State()));
    QOR_COMPLEX_SaveMission(out, now);
    QOR_GAMEWORLD_SaveMission(out);
    QOR_CODE_SaveMission(out);
    QOR_PALMCOMP_SaveMission(out);
    if (!out.Ok()) return 0;
    std::memcpy(buffer, kMark, sizeof kMark);
    PutWord(buffer + 8, kVersion);
    PutWord(buffer + 12, static_cast<std::uint32_t>(out.Size()));
    PutWord(buffer + 16, QOR_SAVE_Crc32(buffer + kHeaderSize, out.Size()));
    return kHeaderSize + out.Size();
}

bool QOR_MISSION_Decode(const std::uint8_t* data, std::size_t size, bool apply, int now, char* why,
                        std::size_t whySize) {
    auto refuse = [&](const char* reason) {
        if (why != nullptr && whySize > 0) std::snprintf(why, whySize, "%s", reason);
        return false;
    };
    if (data == nullptr || size < kHeaderSize) return refuse("it is too short to be a saved mission");
    if (std::memcmp(data, kMark, sizeof kMark) != 0) return refuse("it is not a saved mission");
    if (Word(data + 8) != kVersion) return refuse("it was saved by another version of the game");
    if (Word(data + 12) != size - kHeaderSize) return refuse("its length is not the one it was saved with");
    if (Word(data + 16) != QOR_SAVE_Crc32(data + kHeaderSize, size - kHeaderSize))
        return refuse("its checksum does not match");
    QOR_MISSION_PlaceType place = MISSION_ENTERING_ELEVATOR;
    int agentX = 0;
    TSaveReader check(data + kHeaderSize, size - kHeaderSize, false);
    if (!ReadMission(check, now, place, agentX)) return refuse(check.Error());
    if (!apply) return true;

    // Every field has passed: now the same bytes once more, for real.
    TSaveReader in(data + kHeaderSize, size - kHeaderSize, true);
    ReadMission(in, now, place, agentX);
    switch (place) {
    case MISSION_IN_ELEVATOR:
        QOR_ELEVATOR_ResumeAt(ElevatorShaft, ElevatorPos, agentX);
        GameState = STATE_ELEVATOR;
        break;
    case MISSION_AT_ROOM_DOOR: GameState = STATE_ROOM; break;
    default: GameState = STATE_ELEVATOR; break;
    }
    return true;
}

void QOR_MISSION_UseMemoryFile(const std::uint8_t* bytes, std::size_t size, bool present) {
    Memory.used = true;
    Memory.present = present;
    Memory.size = std::min(size, sizeof Memory.bytes);
    if (Memory.size > 0) std::memcpy(Memory.bytes, bytes, Memory.size);
}

void QOR_MISSION_UseUserFile() { Memory.used = false; }

bool QOR_MISSION_FileBytes(std::uint8_t* buffer, std::size_t capacity, std::size_t* size) {
    *size = 0;
    QOR_MISSION_Settle();
    FILE* file = PLAT_OpenUser(QOR_MISSION_FileName, "rb");
    if (file == nullptr) return false;
    *size = std::fread(buffer, 1, capacity, file);
    std::fclose(file);
    return true;
}

bool QOR_MISSION_Save(QOR_MISSION_PlaceType place, int now) {
    const std::size_t size = QOR_MISSION_Encode(place, now, Bytes, sizeof Bytes);
    if (size == 0) {
        DDErrorLog("Error: The mission is too large to save; the earlier save is kept.");
        return false;
    }
    if (Memory.used) {
        QOR_MISSION_UseMemoryFile(Bytes, size, true);
        return true;
    }
    // An earlier write that failed is told now: the writer does not log.
    if (!PLAT_QueuedUserFilesOk()) DDErrorLog(kNotWritten);
    if (PLAT_QueueUserFile(QOR_MISSION_FileName, Bytes, size)) return true;
    if (!PLAT_WriteUserFile(QOR_MISSION_FileName, Bytes, size)) {
        DDErrorLog(kNotWritten);
        return false;
    }
    return true;
}

bool QOR_MISSION_Settle() {
    if (PLAT_FinishUserFiles()) return true;
    DDErrorLog(kNotWritten);
    return false;
}

bool QOR_MISSION_Exists() {
    std::size_t size = 0;
    char why[128];
    if (ReadAndCheck(&size, why, sizeof why)) return true;
    if (why[0] != '\0') Refuse(why);
    return false;
}

bool QOR_MISSION_Continue(int now) {
    std::size_t size = 0;
    char why[128];
    if (!ReadAndCheck(&size, why, sizeof why)) {
        if (why[0] != '\0') Refuse(why);
        else DDErrorLog("Error: There is no saved mission to continue.");
        return false;
    }
    QOR_SOUND_StopMusic();
    DDErrorLog("Continue game");
    QOR_MISSION_Decode(Bytes, size, true, now, nullptr, 0);
    DDErrorLogf("Complex seed %u", QOR_COMPLEX_LastSeed());
    ContinuedEntryDue = true;
    return true;
}

void QOR_MISSION_Entering(int state, int now) {
    if (state != STATE_ELEVATOR && state != STATE_ROOM) return;
    if (ContinuedEntryDue) {
        ContinuedEntryDue = false;
        return;
    }
    QOR_MISSION_Save(state == STATE_ROOM ? MISSION_AT_ROOM_DOOR : MISSION_ENTERING_ELEVATOR, now);
}

void QOR_MISSION_Leaving(int state, int next, int now) {
    if (state != STATE_ELEVATOR && state != STATE_ROOM) return;
    if (next == STATE_ELEVATOR || next == STATE_ROOM) return;  // saved as the next one is entered
    if (next == STATE_WIN || next == STATE_END_SCORE) QOR_MISSION_Remove();
    else QOR_MISSION_ShuttingDown(state, now);
}

void QOR_MISSION_ShuttingDown(int current, int now) {
    // An abandoned mission, closing on its end report, is not kept again.
    if (!MissionAbandoned) {
        if (current == STATE_ELEVATOR) QOR_MISSION_Save(MISSION_IN_ELEVATOR, now);
        else if (current == STATE_ROOM) QOR_MISSION_Save(MISSION_AT_ROOM_DOOR, now);
    }
    QOR_MISSION_Settle();
}

void QOR_MISSION_Remove() {
    if (Memory.used) {
        Memory.present = false;
        return;
    }
    QOR_MISSION_Settle();  // a write still under way would put the file back
    if (!PLAT_RemoveUserFile(QOR_MISSION_FileName)) DDErrorLog("Error: Could not remove the saved mission.");
}
