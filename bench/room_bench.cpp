// Drawing a busy room (walls and platforms on most rows, 3 lifts of 4 stops,
// 10 pieces of furniture) at 32 bpp against one full-screen copy, and the
// cost of one call of each limit query on that room.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_support.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "platform/plat_bmpwrite.h"
#include "platform/plat_files.h"
#include "world/qor_rooms.h"

namespace {

// Furniture stand-in: a colour-keyed 48 by 48 picture, as most kinds draw.
class TBenchItem : public TItem {
public:
    TBenchItem(DDBitmap* picture, int x, int y) {
        bitmap = picture;
        searchTimeLeft = 1000;
        SetLocation(x, y);
    }
    bool IsAtPosition(int, int) override { return false; }
    // The location's y is the picture's bottom edge: an item at y 96 covers screen rows 48 to 95.
    void Draw(DDSurface* target) const override { DDBitmap_DrawSub(target, bitmap, x, y - 48, 0, 0, 48, 48); }
};

// Tiles with a see-through black border, as the real pictures have.
bool WritePicture(const char* name, int w, int h) {
    // A 48 by 48 picture gets black columns 0, 16 and 32 and black rows 22 and 45. The other
    // pixels start at 0x406080 and only grow, so none of them is 0 by accident.
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] = (x % 16 == 0 || y % 23 == 22) ? 0 : 0x406080u + x * 3 + y * 0x100u;
    return PLAT_WriteRGBBMP(pixels.data(), w, h, PLAT_DataPath(name).c_str());
}

class BenchRoom {
public:
    BenchRoom() {
        if (!qb::OpenDisplay()) return;
        qb::UseScratchData();
        // The pictures are written through PLAT_DataPath, so UseScratchData comes first, and the
        // rooms start only once all three files are written. A failure leaves ok_ false and the
        // room unbuilt, and the benchmarks skip.
        ok_ = WritePicture("gfx/qor_platform.bmp", 256, 210) && WritePicture("gfx/qor_lift.bmp", 192, 92) &&
              WritePicture("item.bmp", 48, 48) && QOR_ROOMS_Initialise();
        if (!ok_) return;
        item_ = DDBITMAP_Load("item.bmp");
        DDBitmap_SetTransparent(item_, 0);
        Build();
    }
    ~BenchRoom() {
        // The slots are cleared because room, a member, is destroyed after this body and would
        // otherwise still hold dangling pointers.
        for (TItem*& item : room.items) {
            delete item;
            item = nullptr;
        }
    }
    bool ok() const { return ok_; }
    TRoom room;

private:
    void Build() {
        room.background = ROOM_BLUE;
        // Side walls, a ceiling and a floor every six rows, broken by the lifts.
        for (int row = 0; row < QOR_ROOM_ROWS; ++row) room.map[0][row] = room.map[39][row] = CELL_WALL;
        for (int column = 0; column < QOR_ROOM_COLUMNS; ++column) room.map[column][0] = CELL_WALL;
        for (const int row : {6, 12, 18, 24})
            for (int column = 1; column < 39; ++column) room.map[column][row] = CELL_PLATFORM;
        // Two-cell steps down a diagonal, from columns 12 and 13 on row 7 to 28 and 29 on row 23.
        // The rows are odd, so no step overwrites a platform.
        for (int row = 7; row < 24; row += 2) room.map[5 + row][row] = room.map[6 + row][row] = CELL_WALL;
        room.numLifts = 3;
        for (int lift = 0; lift < 3; ++lift) {
            TRoomLift& record = room.lifts[lift];
            record.column = 8 + lift * 10;
            record.numStops = 4;
            for (int stop = 0; stop < 4; ++stop) {
                record.stopRow[stop] = 6 + stop * 6;
                // Lifts 0 and 2 have platforms at stops 0 and 2, lift 1 at stops 1 and 3.
                record.platform[stop] = stop % 2 == lift % 2;
                // The stops lie on the platform rows, so these cells must be written after the
                // platforms to break them. The cell value carries the lift's index.
                for (int k = 0; k < 3; ++k) room.map[record.column + k][record.stopRow[stop]] = CELL_LIFT + lift;
            }
        }
        room.numItems = 10;
        // Bottoms at y 96 and 192 are 6 * 16 and 12 * 16, the tops of platform rows 6 and 12.
        for (int i = 0; i < 10; ++i) room.items[i] = new TBenchItem(item_, 40 + (i % 5) * 120, (1 + i / 5) * 96);
    }

    bool ok_ = false;
    DDBitmap* item_ = nullptr;
};

BenchRoom& Room() {
    // Built on the first call, which each benchmark makes before its timed loop, so the set-up is
    // not measured.
    static BenchRoom room;
    return room;
}

void BM_RoomDrawBusyRoom(benchmark::State& state) {
    if (!Room().ok()) {
        state.SkipWithError("display or room pictures could not be set up");
        return;
    }
    for (auto _ : state) {
        Room().room.AnimateItems(16);
        Room().room.Draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RoomDrawBusyRoom);

void BM_RoomFullScreenCopy(benchmark::State& state) { qb::FullScreenCopy(state); }
BENCHMARK(BM_RoomFullScreenCopy);

// One call of a query, at a place that makes its scans cross half the room.
template <class Query>
void RunQuery(benchmark::State& state, Query query) {
    if (!Room().ok()) {
        state.SkipWithError("room could not be set up");
        return;
    }
    int left = 0, right = 0, x = 0;
    for (auto _ : state) {
        // The place runs from 100 to 355 and starts again, so successive calls do not ask about
        // the same spot.
        query(Room().room, 100 + (x++ & 255), left, right);
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(right);
    }
}

void BM_RoomRunLimits(benchmark::State& s) {
    // y is 386, two pixels below the top of platform row 24.
    RunQuery(s, [](const TRoom& r, int x, int& l, int& rt) { r.GetRunLimits(x, 24 * 16 + 2, l, rt); });
}
void BM_RoomJumpLimits(benchmark::State& s) {
    RunQuery(s, [](const TRoom& r, int x, int& l, int& rt) { r.GetJumpLimits(x, 24 * 16 + 2, l, rt); });
}
void BM_RoomLowJumpLimits(benchmark::State& s) {
    RunQuery(s, [](const TRoom& r, int x, int& l, int& rt) { r.GetLowJumpLimits(x, 24 * 16 + 2, l, rt); });
}
void BM_RoomIsLowJump(benchmark::State& s) {
    // The answer goes into l so that RunQuery's DoNotOptimize keeps the call from being dropped.
    RunQuery(s, [](const TRoom& r, int x, int& l, int&) { l = r.IsLowJump(1, x, 24 * 16 + 2); });
}
void BM_RoomRobotMoveLimits(benchmark::State& s) {
    RunQuery(s, [](const TRoom& r, int x, int& l, int& rt) { r.GetRobotMoveLimits(x, 24 * 16, l, rt); });
}
BENCHMARK(BM_RoomRunLimits);
BENCHMARK(BM_RoomJumpLimits);
BENCHMARK(BM_RoomLowJumpLimits);
BENCHMARK(BM_RoomIsLowJump);
BENCHMARK(BM_RoomRobotMoveLimits);

}  // namespace
