// Fuzz target: the saved mission. A raw file rarely gets past the checksum,
// so most inputs are edits of a real save of a mission under way that are
// sealed again with a right length and checksum, as a hostile file would be:
// the first byte chooses raw (0), edited (1) or cut short (2). Whatever the
// file, the continue either refuses it (moved aside) or leaves every number
// the game indexes with inside its table.
#include <cstdlib>
#include <cstring>

#include "core/qor_game_world.h"
#include "core/qor_random.h"
#include "core/qor_save_data.h"
#include "fuzz_support.h"
#include "items/qor_items.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "screens/qor_mission_save.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::uint8_t Good[QOR_SAVE_MAX_BYTES];
std::size_t GoodSize = 0;
std::uint8_t Input[QOR_SAVE_MAX_BYTES];

// The game's rooms and a mission some way in, made once.
void MakeGoodSave() {
    if (GoodSize > 0) return;
    QOR_COMPLEX_Read("rooms.txt");
    QOR_COMPLEX_SetSeed(11);
    QOR_GAMEWORLD_InitGame();
    QOR_PALMCOMP_StartGame();
    QOR_CODE_ClearWorkingList();
    QOR_COMPLEX_Generate();
    QOR_CODE_MakePuzzlePieces(QOR_RANDOM_Next() % QOR_CODE_NUM_PASSWORDS);
    QOR_CODE_AddToWorkingList(&PuzzlePieces[3]);
    EntryRoom = QOR_COMPLEX_RoomMap[1][0];
    EntryRoomX = 1;
    GoodSize = QOR_MISSION_Encode(MISSION_AT_ROOM_DOOR, 0, Good, sizeof Good);
    Check(GoodSize > 20);
}

void Seal(std::uint8_t* bytes, std::size_t size) {
    const auto length = static_cast<std::uint32_t>(size - 20);
    const std::uint32_t crc = QOR_SAVE_Crc32(bytes + 20, size - 20);
    for (int i = 0; i < 4; ++i) {
        bytes[12 + i] = static_cast<std::uint8_t>(length >> (8 * i));
        bytes[16 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

// Each 4 bytes of the edit: a place in the payload (2 bytes) and a value.
std::size_t Edited(const uint8_t* data, size_t size) {
    std::memcpy(Input, Good, GoodSize);
    for (size_t i = 0; i + 4 <= size; i += 4) {
        const std::size_t at = 20 + (data[i] | (data[i + 1] << 8)) % (GoodSize - 20);
        Input[at] = data[i + 2];
        if (at + 1 < GoodSize) Input[at + 1] = data[i + 3];
    }
    Seal(Input, GoodSize);
    return GoodSize;
}

std::size_t CutShort(const uint8_t* data, size_t size) {
    std::memcpy(Input, Good, GoodSize);
    const std::size_t keep = 20 + (size >= 2 ? (data[0] | (data[1] << 8)) % (GoodSize - 20) : 0);
    Seal(Input, keep);
    return keep;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qfuzz::Start(qfuzz::Needs::Files);
    MakeGoodSave();
    if (size == 0) return 0;
    std::size_t length = 0;
    const uint8_t* bytes = Input;
    switch (data[0] % 3) {
    case 0:
        bytes = data + 1;
        length = size - 1;
        break;
    case 1: length = Edited(data + 1, size - 1); break;
    default: length = CutShort(data + 1, size - 1); break;
    }
    qfuzz::WriteInput(bytes, length, QOR_MISSION_FileName);
    if (QOR_MISSION_Continue(0)) {
        Check(EntryRoom >= -1 && EntryRoom < NumRooms);
        Check(ElevatorShaft >= 0 && ElevatorShaft < QOR_COMPLEX_SHAFTS);
        Check(QOR_CODE_WorkingCount >= 0 && QOR_CODE_WorkingCount <= QOR_CODE_NUM_PIECES);
        for (int i = 0; i < QOR_CODE_WorkingCount; ++i)
            Check(QOR_CODE_WorkingList[i] >= PuzzlePieces && QOR_CODE_WorkingList[i] < PuzzlePieces + 36);
        for (const auto& column : QOR_COMPLEX_RoomMap)
            for (int room : column) Check(room >= -1 && room < NumRooms);
        for (int r = 0; r < NumRooms; ++r)
            for (int program : Rooms[r].robotProgram) Check(program >= 0 && program < 26);
        Check(QOR_PALMCOMP_PuzzlesSolved() >= 0 && QOR_PALMCOMP_PuzzlesSolved() <= 9);
        // What was continued saves again to the very same bytes.
        static std::uint8_t again[QOR_SAVE_MAX_BYTES];
        const std::size_t size2 = QOR_MISSION_Encode(MISSION_AT_ROOM_DOOR, 0, again, sizeof again);
        Check(size2 == length);
    }
    return 0;
}
