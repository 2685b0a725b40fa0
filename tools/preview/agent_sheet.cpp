// The agent's sheets: the 46 key poses one by one, and every action as the
// real movement plays it: a trail of the figure every 60 ms over a floor
// marked in cells, and a strip of frames 20 ms apart, facing both ways.
#include <cstdio>

#include "actors/qor_agent.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "preview.h"

namespace {

const char* const kPoseNames[QOR_AGENT_NUM_POSITIONS] = {
    "STAND",       "SEARCH",      "RUN0",        "RUN1",         "RUN2",         "RUN3",        "RUN4",
    "RUN5",        "RUN6",        "RUN7",        "RUN8",         "RUN9",         "RUN10",       "RUN11",
    "RUN12",       "RUN13",       "TUMBLE0",     "TUMBLE1",      "TUMBLE2",      "TUMBLE3",     "TUMBLE4",
    "TUMBLE5",     "TUMBLE6",     "TUMBLE7",     "TUMBLE8",      "TUMBLE9",      "TUMBLE10",    "TUMBLE11",
    "LOW_TUMBLE0", "LOW_TUMBLE1", "LOW_TUMBLE2", "LOW_TUMBLE3",  "LOW_TUMBLE4",  "LOW_TUMBLE5", "LOW_TUMBLE6",
    "LOW_TUMBLE7", "LOW_TUMBLE8", "LOW_TUMBLE9", "LOW_TUMBLE10", "LOW_TUMBLE11", "FALL",        "FALL1",
    "DIE0",        "DIE1",        "DIE2",        "DIE3",
};

// The room backgrounds in turn, so the figure is seen on each.
const int kBackgrounds[][3] = {{192, 192, 192}, {192, 0, 0},   {224, 120, 32}, {192, 192, 0},
                               {0, 192, 0},     {0, 192, 192}, {96, 96, 192}};

void Ground(int colour, int floorY) {
    const int* bg = kBackgrounds[colour % 7];
    DDFillRect(g_pDDSBack, RGBToColourValue(bg[0], bg[1], bg[2]), 0, 0, 640, 480);
    DDFillRect(g_pDDSBack, RGBToColourValue(60, 60, 70), 0, floorY, 640, floorY + 16);
    for (int x = 0; x < 640; x += 16) DDFillRect(g_pDDSBack, RGBToColourValue(110, 110, 120), x, floorY, x + 1, floorY + 16);
}

// The figure standing still in the start pose of the free mode.
void Reset(QOR_AGENT_PositionType pose, int x, int y) {
    QOR_AGENT_SetMode(MODE_FREE);
    QOR_AGENT_SetAction(STAND);
    QOR_AGENT_SetInitialKeyPosition(pose, x, y);
    QOR_AGENT_SetDisplayed(true);
}

bool DrawPoses(TPreviewContext&) {
    constexpr int kCell = 120, kColumns = 8;
    TPreviewSheet sheet(kColumns * kCell, 6 * (kCell + 20));
    for (int p = 0; p < QOR_AGENT_NUM_POSITIONS; ++p) {
        const int floorY = 300;
        Ground(p, floorY);
        Reset(static_cast<QOR_AGENT_PositionType>(p), 320, floorY + 2);
        DDSPRITE_DrawAll(g_pDDSBack);
        const int cx = (p % kColumns) * kCell, cy = (p / kColumns) * (kCell + 20);
        int tx, ty;
        QOR_AGENT_GetPartPosition(TORSO, tx, ty);
        sheet.Paste(g_pDDSBack, tx - kCell / 2, floorY - 100, kCell, kCell, cx, cy + 20);
        sheet.Label(kPoseNames[p], cx, cy);
    }
    QOR_AGENT_SetDisplayed(false);
    return sheet.Save("agent_poses");
}

struct Strip {
    const char* name;
    QOR_AGENT_ActionType action;
    int startX;
    int ms;
};

const Strip kStrips[] = {
    {"RUN_RIGHT", RUN_RIGHT, 40, 1680},
    {"RUN_LEFT", RUN_LEFT, 600, 1680},
    {"TUMBLE_RIGHT", TUMBLE_RIGHT, 120, 780},
    {"TUMBLE_LEFT", TUMBLE_LEFT, 520, 780},
    {"LOW_TUMBLE_RIGHT", LOW_TUMBLE_RIGHT, 120, 780},
    {"LOW_TUMBLE_LEFT", LOW_TUMBLE_LEFT, 520, 780},
    {"FALL", FALL, 320, 300},
    {"DIE", DIE, 320, 1000},
    {"ZAPPED", ZAPPED, 320, 700},
    {"SEARCH", SEARCH, 320, 200},
};

bool DrawMoves(TPreviewContext&) {
    constexpr int kFrames = 40, kFrameW = 64, kRowH = 200 + 100 + 40;
    const int rows = static_cast<int>(sizeof kStrips / sizeof kStrips[0]);
    TPreviewSheet sheet(kFrames * kFrameW > 640 ? kFrames * kFrameW : 640, rows * kRowH);
    for (int r = 0; r < rows; ++r) {
        const Strip& s = kStrips[r];
        const int floorY = 150, y0 = r * kRowH;
        // The trail: every 60 ms drawn over the last.
        Ground(r, floorY);
        Reset(STAND_POS, s.startX, floorY + 2);
        QOR_AGENT_SetAction(s.action);
        for (int t = 0; t <= s.ms; t += 20) {
            QOR_AGENT_Move(t == 0 ? 0 : 20);
            if (t % 60 == 0) DDSPRITE_DrawAll(g_pDDSBack);
        }
        int tx, ty;
        QOR_AGENT_GetPartPosition(TORSO, tx, ty);
        char label[128];
        std::snprintf(
            label, sizeof label, "%s: %d ms, torso moved %d, %d", s.name, s.ms,
            tx - (s.startX -
                  8 * (s.action == RUN_LEFT || s.action == TUMBLE_LEFT || s.action == LOW_TUMBLE_LEFT ? -1 : 1)),
            ty - (floorY + 2 - 40));
        sheet.Paste(g_pDDSBack, 0, floorY - 180, 640, 200, 0, y0 + 20);
        sheet.Label(label, 0, y0);
        // The strip: one frame every 20 ms.
        Reset(STAND_POS, s.startX, floorY + 2);
        QOR_AGENT_SetAction(s.action);
        for (int f = 0; f < kFrames; ++f) {
            QOR_AGENT_Move(f == 0 ? 0 : 20);
            Ground(r, floorY);
            DDSPRITE_DrawAll(g_pDDSBack);
            QOR_AGENT_GetPartPosition(TORSO, tx, ty);
            sheet.Paste(g_pDDSBack, tx - kFrameW / 2, floorY - 90, kFrameW, 100, f * kFrameW, y0 + 230);
        }
    }
    QOR_AGENT_SetDisplayed(false);
    return sheet.Save("agent_moves");
}

}  // namespace

QOR_PREVIEW_SHEET("agent_poses", DrawPoses);
QOR_PREVIEW_SHEET("agent_moves", DrawMoves);
