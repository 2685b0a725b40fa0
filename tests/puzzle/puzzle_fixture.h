// A headless display with the puzzle module's masks filled in code: templates
// that cut the card along lines of many slopes, and a scattered punch texture.
// The images of every piece exist, so drawing and rebuilding are real.
#pragma once

#include <cmath>
#include <filesystem>

#include "engine/dd.h"
#include "puzzle/qor_code_internal.h"
#include "support/test_support.h"

namespace qt {

inline void FillTestMasks() {
    for (int n = 0; n < QOR_CODE_NUM_TEMPLATES; ++n) {
        const double angle = n * 3.14159265 / 16.0 + 0.1;
        for (int r = 0; r < QOR_CODE_PIECE_HEIGHT; ++r)
            for (int c = 0; c < QOR_CODE_PIECE_WIDTH; ++c)
                TemplateMask[n][r][c] = (c - 40 - n) * std::cos(angle) + (r - 20) * 2 * std::sin(angle) > 0 ? 1 : 0;
    }
    for (int r = 0; r < QOR_CODE_PUNCH_ROWS; ++r)
        for (int c = 0; c < QOR_CODE_PUNCH_COLUMNS; ++c)
            PunchcardMask[r][c] = ((r * 7 + c * 13 + (r * c) % 5) % 4) != 0 ? 1 : 0;
}

class PuzzleTest : public DisplayTest {
protected:
    void SetUp() override {
        OpenDisplay(32);
        std::filesystem::create_directory(user_.file("gfx"));
        FillTestMasks();
        QOR_CODE_Initialise();  // no mask images here: the masks above stay
        QOR_CODE_ClearWorkingList();
        QOR_CODE_SetClip(0, 0, 640, 480);
    }
    void TearDown() override {
        QOR_CODE_CleanUp();
        DisplayTest::TearDown();
    }
};

}  // namespace qt
