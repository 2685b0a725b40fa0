// The saved mission in-process on the built content: everything it keeps
// comes back exactly, each kind of broken file is refused with its reason,
// moved aside and changes nothing, and a save that cannot be written leaves
// the earlier one whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/qor_game_world.h"
#include "core/qor_save_data.h"
#include "items/qor_items.h"
#include "platform/plat_clock.h"
#include "platform/plat_files.h"
#include "puzzle/qor_code.h"
#include "puzzle/qor_palmcomp.h"
#include "puzzle/qor_palmcomp_internal.h"
#include "screens/qor_mission_save.h"
#include "screens/qor_state_main_menu.h"
#include "support/test_support.h"
#include "support/whole_game.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Plays a seeded game into the program's globals, encodes it to bytes, and compares encodings to
// tell whether two game states are the same. The tests use those bytes as the expected file
// content, as raw material for broken files, and as proof that a refused save left the running
// game alone. The globals are shared by all of it, so a test plays a second, different game before
// it loads the first one back.
class MissionSaveTest : public qt::WholeGameTest {
protected:
    void SetUp() override {
        qt::WholeGameTest::SetUp();
        // The choice between the player's file and a memory save outlasts a test. A replay test
        // that stops at a failed ASSERT does not reach its own switch back, so the file is chosen
        // again here.
        QOR_MISSION_UseUserFile();
    }
    void TearDown() override {
        qt::WholeGameTest::TearDown();
        // Undoes the fixed seed that PlayAWhile set, so that it does not carry over into later
        // tests.
        QOR_COMPLEX_SetClockSeed();
    }

    // A game some way in: pieces found and one on the bench, an item half
    // searched, two letters assembled, map seen, a room snoozed, time spent.
    void PlayAWhile(unsigned seed) {
        // The seed has to be set before the new game starts, because the complex is made from it;
        // the same seed then gives the same complex.
        QOR_COMPLEX_SetSeed(seed);
        QOR_MAINMENU_StartNewGame();
        QOR_CODE_AddToWorkingList(&PuzzlePieces[7]);
        QOR_CODE_AddToWorkingList(&PuzzlePieces[30]);
        // The bench piece is a flipped copy, so a save that kept only which piece it was, and not
        // how it lies, would come back different.
        WorkingPieces[1].CopyPiece(&PuzzlePieces[7]);
        WorkingPieces[1].FlipHorizontal();
        WorkingPieceExists[1] = true;
        // Set by hand to agree with the two pieces put on the working list above.
        NumPuzzlePiecesFound = 2;
        for (int i = 0; i < QOR_ITEMS_ItemCount; ++i)
            if (QOR_ITEMS_ItemList[i] != nullptr && QOR_ITEMS_ItemList[i]->SearchTimeLeft() > 1000) {
                // Only an item with more than 1000 left is taken, so after losing 700 it still has
                // over 300 to go: searched in part, not finished. Empty slots in the list are
                // skipped.
                QOR_ITEMS_ItemList[i]->ReduceSearchTime(700);
                break;
            }
        // The letters go into places 0 and 4, not side by side, and the count of two below has to
        // agree with them.
        PalmcompPassword[0] = 'Q';
        PalmcompPassword[4] = 'R';
        NumPasswordsFound = 2;
        QOR_PALMCOMP_SetMode(PALMCOMP_MODE_PUZZLE);
        QOR_COMPLEX_ComplexMapKnown[3][2] = true;
        // The snooze began 4000 clock units ago, so the save has to carry one that is already
        // partly used up.
        Rooms[1].ActivateSnooze(static_cast<int>(GetClock()) - 4000);
        MissionTimeLeft -= 123456;
        // The room number and its X and Y must name the same cell of the map, here [2][3].
        EntryRoom = QOR_COMPLEX_RoomMap[2][3];
        EntryRoomX = 2;
        EntryRoomY = 3;
        RoomExitUsed = EXIT_BOTTOM_LEFT;
        NumRoboSnoozes += 3;  // codes found
    }

    static int Now() { return static_cast<int>(GetClock()); }
    Bytes Encode(QOR_MISSION_PlaceType place) {
        Bytes bytes(QOR_SAVE_MAX_BYTES);
        // The buffer starts at the largest size allowed and is cut to the length the encoder
        // returns, so two encodings can be compared with == without stray bytes at the end.
        bytes.resize(QOR_MISSION_Encode(place, Now(), bytes.data(), bytes.size()));
        return bytes;
    }

    void WriteSave(const Bytes& bytes) {
        // A failed ASSERT in here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(qt::WriteFile(user_.file("mission.sav"), std::string(bytes.begin(), bytes.end())));
    }

    bool LogHas(const std::string& text) {
        // Matches part of a line, so a caller may give just the start of a message, such as one
        // that ends before the highest room number.
        for (const std::string& line : qt::LogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(MissionSaveTest, EverythingKeptComesBackExactly) {
    PlayAWhile(4242);
    const Bytes saved = Encode(MISSION_AT_ROOM_DOOR);
    // The header alone takes 20 bytes, so anything longer has a payload.
    ASSERT_GT(saved.size(), 20u);
    const int room = EntryRoom;
    const std::string password = PalmcompPassword;

    PlayAWhile(777);  // another complex, other pieces
    // If the second game encoded the same as the first, the equality after decoding would prove
    // nothing.
    ASSERT_NE(Encode(MISSION_AT_ROOM_DOOR), saved);
    GameState = STATE_MAIN_MENU;
    char why[128] = "";
    ASSERT_TRUE(QOR_MISSION_Decode(saved.data(), saved.size(), true, Now(), why, sizeof why)) << why;
    // Encoding again compares everything the encoder writes in one go. The checks after it look at
    // the globals themselves, which this comparison sees only through the encoder.
    EXPECT_EQ(Encode(MISSION_AT_ROOM_DOOR), saved);
    EXPECT_EQ(GameState, STATE_ROOM);
    EXPECT_EQ(EntryRoom, room);
    EXPECT_EQ(std::string(PalmcompPassword), password);
    EXPECT_EQ(QOR_PALMCOMP_PuzzlesSolved(), 2);
    EXPECT_EQ(QOR_CODE_WorkingCount, 2);
    // The list holds pointers into PuzzlePieces, so decoding has to point back at the same table
    // entries; an equal copy elsewhere would fail.
    EXPECT_EQ(QOR_CODE_WorkingList[1], &PuzzlePieces[30]);
    EXPECT_EQ(QOR_COMPLEX_LastSeed(), 4242u);
    EXPECT_TRUE(Rooms[1].snoozeActive);
}

TEST_F(MissionSaveTest, AWrittenSaveIsContinuedFromTheFile) {
    PlayAWhile(99);
    const Bytes saved = Encode(MISSION_ENTERING_ELEVATOR);
    ASSERT_TRUE(QOR_MISSION_Save(MISSION_ENTERING_ELEVATOR, Now()));
    // Save only starts the write. Settle waits for it and tells how it ended, so the file may be
    // read only after this line.
    ASSERT_TRUE(QOR_MISSION_Settle());
    EXPECT_EQ(qt::ReadFile(user_.file("mission.sav")), std::string(saved.begin(), saved.end()));
    EXPECT_FALSE(std::filesystem::exists(user_.file("mission.sav.tmp")));
    EXPECT_TRUE(QOR_MISSION_Exists());
    PlayAWhile(100);
    GameState = STATE_MAIN_MENU;
    ASSERT_TRUE(QOR_MISSION_Continue(Now()));
    EXPECT_EQ(GameState, STATE_ELEVATOR);
    EXPECT_EQ(Encode(MISSION_ENTERING_ELEVATOR), saved);
    QOR_MISSION_Remove();
    EXPECT_FALSE(std::filesystem::exists(user_.file("mission.sav")));
    EXPECT_FALSE(QOR_MISSION_Exists());
}

// Puts a CRC over a changed payload, as a hostile file would.
void Reseal(Bytes& bytes) {
    // The header keeps the payload length in bytes 12 to 15 and its CRC in 16 to 19, lowest byte
    // first, and the payload starts at 20. A length of 300 is stored as 2C 01 00 00. The file must
    // have at least 20 bytes, or the subtraction wraps round.
    const std::uint32_t length = static_cast<std::uint32_t>(bytes.size() - 20);
    const std::uint32_t crc = QOR_SAVE_Crc32(bytes.data() + 20, bytes.size() - 20);
    for (int i = 0; i < 4; ++i) {
        bytes[12 + i] = static_cast<std::uint8_t>(length >> (8 * i));
        bytes[16 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    }
}

void PutInt(Bytes& bytes, std::size_t at, int value) {
    // Writes four bytes, lowest first, so 40 becomes 28 00 00 00. The caller must leave room for
    // all four, as nothing here checks the size.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

TEST_F(MissionSaveTest, EveryKindOfBrokenSaveIsRefusedMovedAsideAndChangesNothing) {
    PlayAWhile(31);
    const Bytes good = Encode(MISSION_IN_ELEVATOR);
    // Payload: place, agent x, random state, seed, then the room map [9][6].
    constexpr std::size_t kRoomMap = 20 + 4 * 4;
    // Each case makes its file from the good one. The lambdas capture nothing, which lets them be
    // stored as plain function pointers.
    struct Case {
        const char* name;
        Bytes (*make)(const Bytes& good);
        const char* reason;
    } cases[] = {
        {"empty", [](const Bytes&) { return Bytes(); }, "it is too short to be a saved mission"},
        {"a few bytes", [](const Bytes& g) { return Bytes(g.begin(), g.begin() + 10); },
         "it is too short to be a saved mission"},
        {"another file",
         [](const Bytes& g) {
             Bytes b = g;
             std::memcpy(b.data(), "[QORVAND", 8);
             return b;
         },
         "it is not a saved mission"},
        {"another version",
         [](const Bytes& g) {
             Bytes b = g;
             // Byte 8 belongs to the version. The CRC covers only the payload from byte 20 on, so
             // it still matches and the refusal has to come from the version itself.
             b[8] = 2;
             return b;
         },
         "it was saved by another version of the game"},
        {"truncated", [](const Bytes& g) { return Bytes(g.begin(), g.end() - 100); },
         "its length is not the one it was saved with"},
        {"a byte more",
         [](const Bytes& g) {
             Bytes b = g;
             b.push_back(0);
             return b;
         },
         "its length is not the one it was saved with"},
        {"edited",
         [](const Bytes& g) {
             Bytes b = g;
             // Flips a single bit in the payload and leaves the length as it was, so only the
             // checksum can notice.
             b[b.size() / 2] ^= 0x10;
             return b;
         },
         "its checksum does not match"},
        {"a room outside the set",
         [](const Bytes& g) {
             Bytes b = g;
             // Offset 36 is the first cell of the room map. Sealing the file again gets it past
             // the checksum, so the range check is what refuses it.
             PutInt(b, kRoomMap, 40);
             Reseal(b);
             return b;
         },
         "a room of the complex 40 is not in -1 ... "},
        {"a place that is none",
         [](const Bytes& g) {
             Bytes b = g;
             PutInt(b, 20, 7);
             Reseal(b);
             return b;
         },
         "the place 7 is not in 0 ... 2"},
        {"cut short but sealed",
         [](const Bytes& g) {
             // With length and CRC made right again, the loss shows only when the reader runs out
             // of payload.
             Bytes b(g.begin(), g.end() - 8);
             Reseal(b);
             return b;
         },
         "it ends before the modem's hand"},
        {"more after the end, sealed",
         [](const Bytes& g) {
             Bytes b = g;
             b.push_back(1);
             Reseal(b);
             return b;
         },
         "it goes on past the mission's end"},
        {"far too long", [](const Bytes&) { return Bytes(QOR_SAVE_MAX_BYTES + 1, 'x'); },
         "it is too long to be a saved mission"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the previous case's file, so the one found below was put there by this case.
        std::filesystem::remove(user_.file("mission.sav.bad"));
        const Bytes broken = c.make(good);
        WriteSave(broken);
        GameState = STATE_MAIN_MENU;
        EXPECT_FALSE(QOR_MISSION_Continue(Now()));
        EXPECT_EQ(GameState, STATE_MAIN_MENU);
        // Some cases fail only after part of the payload has been read, so this shows that nothing
        // was taken over before the whole file was accepted.
        EXPECT_EQ(Encode(MISSION_IN_ELEVATOR), good);
        EXPECT_TRUE(LogHas(std::string("Error: The saved mission cannot be continued: ") + c.reason));
        EXPECT_FALSE(std::filesystem::exists(user_.file("mission.sav")));
        EXPECT_EQ(qt::ReadFile(user_.file("mission.sav.bad")), std::string(broken.begin(), broken.end()));
        // The menu's question is answered the same way, and finds none after.
        WriteSave(broken);
        EXPECT_FALSE(QOR_MISSION_Exists());
        EXPECT_FALSE(QOR_MISSION_Exists());
    }
    EXPECT_TRUE(LogHas("The saved mission was moved aside to mission.sav.bad."));
}

TEST_F(MissionSaveTest, ASaveThatCannotBeWrittenLeavesTheEarlierOneWhole) {
    PlayAWhile(5);
    ASSERT_TRUE(QOR_MISSION_Save(MISSION_AT_ROOM_DOOR, Now()));
    ASSERT_TRUE(QOR_MISSION_Settle());
    const std::string earlier = qt::ReadFile(user_.file("mission.sav"));
    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directory(user_.file("mission.sav.tmp"));
    // Makes the second save differ from the first; otherwise an overwritten file would look the
    // same as a kept one.
    MissionTimeLeft -= 1000;
    // The write goes on off the frame; its failure is told when it is known.
    EXPECT_TRUE(QOR_MISSION_Save(MISSION_AT_ROOM_DOOR, Now()));
    EXPECT_FALSE(QOR_MISSION_Settle());
    EXPECT_TRUE(LogHas("Error: Could not write the saved mission; the earlier save is kept."));
    EXPECT_EQ(qt::ReadFile(user_.file("mission.sav")), earlier);
    EXPECT_TRUE(QOR_MISSION_Exists());
}

TEST_F(MissionSaveTest, ASaveFromAnotherRoomSetIsRefused) {
    PlayAWhile(8);
    Bytes bytes = Encode(MISSION_AT_ROOM_DOOR);
    // Flips one bit of a room name after encoding, so the save describes a room set that no longer
    // matches the loaded one.
    Rooms[0].name[0] ^= 0x20;
    char why[128] = "";
    EXPECT_FALSE(QOR_MISSION_Decode(bytes.data(), bytes.size(), false, Now(), why, sizeof why));
    EXPECT_STREQ(why, "it was saved with another room set");
}

// A replay's save lives in memory: it starts as the recording's, is written,
// continued and removed there, and the player's file is never touched.
TEST_F(MissionSaveTest, AReplayKeepsItsSaveInMemoryAndLeavesTheFileAlone) {
    PlayAWhile(6);
    ASSERT_TRUE(QOR_MISSION_Save(MISSION_AT_ROOM_DOOR, Now()));
    ASSERT_TRUE(QOR_MISSION_Settle());
    const std::string players = qt::ReadFile(user_.file("mission.sav"));
    const Bytes recorded = Encode(MISSION_IN_ELEVATOR);

    // The player's file exists at this point, so a false answer shows that only the memory save is
    // asked.
    QOR_MISSION_UseMemoryFile(nullptr, 0, false);
    EXPECT_FALSE(QOR_MISSION_Exists());
    QOR_MISSION_UseMemoryFile(recorded.data(), recorded.size(), true);
    EXPECT_TRUE(QOR_MISSION_Exists());
    MissionTimeLeft -= 1000;
    EXPECT_TRUE(QOR_MISSION_Save(MISSION_AT_ROOM_DOOR, Now()));
    const Bytes later = Encode(MISSION_AT_ROOM_DOOR);
    PlayAWhile(7);
    ASSERT_TRUE(QOR_MISSION_Continue(Now()));
    EXPECT_EQ(Encode(MISSION_AT_ROOM_DOOR), later);
    QOR_MISSION_Remove();
    EXPECT_FALSE(QOR_MISSION_Exists());
    // Nine characters, without the closing zero, are too few for a header, so Continue has to
    // refuse them.
    QOR_MISSION_UseMemoryFile(reinterpret_cast<const std::uint8_t*>("QORVSAVE?"), 9, true);
    EXPECT_FALSE(QOR_MISSION_Continue(Now()));
    EXPECT_FALSE(QOR_MISSION_Exists()) << "refused once, then gone";
    EXPECT_EQ(qt::ReadFile(user_.file("mission.sav")), players);
    EXPECT_FALSE(std::filesystem::exists(user_.file("mission.sav.bad")));
    QOR_MISSION_UseUserFile();
}

}  // namespace
