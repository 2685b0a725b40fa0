// Room files for the room tests, written in code: a map builder that places
// characters on a 40 by 25 grid, a room text builder, and a fixture with the
// log and the data folder in a temporary directory.
#pragma once

#include <string>
#include <vector>

#include "engine/dd.h"
#include "items/qor_items.h"
#include "platform/plat_files.h"
#include "support/test_support.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace qt {

// A map of 25 rows of 40 characters, all empty at first.
class MapText {
public:
    MapText() : rows_(QOR_ROOM_ROWS, std::string(QOR_ROOM_COLUMNS, '.')) {}
    MapText& Put(int column, int row, const std::string& text) {
        rows_[row].replace(column, text.size(), text);
        rows_[row].resize(QOR_ROOM_COLUMNS);
        return *this;
    }
    MapText& Fill(int first, int last, int row, char c) {
        for (int column = first; column <= last; ++column) rows_[row][column] = c;
        return *this;
    }
    MapText& Row(int row, const std::string& text) {
        rows_[row] = text;
        return *this;
    }
    // The [MAP] block: the marker and 25 quoted rows.
    std::string Block() const {
        std::string out = "[MAP]\n";
        for (const std::string& row : rows_) out += "  \"" + row + "\"\n";
        return out;
    }

private:
    std::vector<std::string> rows_;
};

inline std::string RoomFile(const std::string& body) {
    return "[QORVAND]\n[ROOM]\n[NAME]\nTest room\n" + body + "[ENDROOM]\n[END]\n";
}

// Every item the factory has made goes, so each test starts with an empty list.
inline void ClearItems() {
    for (int i = 0; i < QOR_ITEMS_ItemCount && i < QOR_ITEMS_MAX_ITEMS; ++i) {
        delete QOR_ITEMS_ItemList[i];
        QOR_ITEMS_ItemList[i] = nullptr;
    }
    QOR_ITEMS_ItemCount = 0;
    QOR_ITEMS_TerminalNumber = 1;
}

class RoomFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        DDCloseErrorLog();
        PLAT_SetUserDir(dir_.path());
        PLAT_SetDataDir(dir_.path());
        DDOpenErrorLog();
        ClearItems();
    }
    void TearDown() override {
        DDCloseErrorLog();
        ClearItems();
    }
    // Writes the text as "rooms.txt", empties the log and reads it.
    bool ReadRooms(const std::string& text) {
        DDCloseErrorLog();
        DDOpenErrorLog();
        EXPECT_TRUE(WriteFile(dir_.file("rooms.txt"), text));
        return QOR_COMPLEX_Read("rooms.txt");
    }
    // The log without the "ErrorLog: " prefixes.
    static std::vector<std::string> Log() {
        std::vector<std::string> out;
        for (const std::string& line : LogLines()) {
            const std::string prefix = "ErrorLog: ";
            out.push_back(line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : line);
        }
        return out;
    }
    TempDir dir_;
};

}  // namespace qt
