// Generating one complex: 32 rooms of the game's mix of exits and 100
// searchable items, the log closed, a new seed each time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/dd.h"
#include "world/qor_complex.h"
#include "world/qor_rooms.h"

namespace {

class BenchItem : public TItem {
public:
    BenchItem() { searchTimeLeft = 2000; }
    void Reset(QOR_CODE_CodeType code) override {
        TItem::Reset(code);
        searchTimeLeft = 2000;
    }
    bool IsAtPosition(int, int) override { return false; }
    void Draw(DDSurface*) const override {}
};

void BM_GenerateComplex(benchmark::State& state) {
    // Exits as the game's set has them: through rooms, closed ends, mixed.
    const bool exitSets[6][4] = {{true, true, false, false}, {false, false, true, true}, {false, true, false, true},
                                 {true, false, true, false}, {true, true, true, true},   {true, false, false, true}};
    for (int r = 0; r < QOR_MAX_ROOMS; ++r)
        for (int e = 0; e < 4; ++e) Rooms[r].exits[e] = exitSets[r % 6][e];
    NumRooms = QOR_MAX_ROOMS;
    std::vector<std::unique_ptr<BenchItem>> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(std::make_unique<BenchItem>());
        QOR_ITEMS_ItemList[i] = items.back().get();
    }
    QOR_ITEMS_ItemCount = 100;
    DDCloseErrorLog();
    unsigned seed = 1;
    for (auto _ : state) {
        QOR_COMPLEX_SetSeed(seed++);
        QOR_COMPLEX_Generate();
        benchmark::DoNotOptimize(QOR_COMPLEX_Complex);
    }
    // The stand-ins go with this function: the list must not keep them for
    // a later benchmark that brings the game's own items up.
    for (int i = 0; i < 100; ++i) QOR_ITEMS_ItemList[i] = nullptr;
    QOR_ITEMS_ItemCount = 0;
    NumRooms = 0;
}
BENCHMARK(BM_GenerateComplex);

}  // namespace
