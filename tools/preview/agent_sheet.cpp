// The agent's sheets: the 46 key poses one by one, and every action as the
// real movement plays it: a trail of the figure every 60 ms over a floor
// marked in cells, and a strip of frames 20 ms apart, facing both ways.
#include <cstdio>
#include <string>

#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "engine/dd_sprites.h"
#include "preview.h"
#include "world/qor_rooms.h"
#include "world/qor_rooms_internal.h"

namespace {

void Ground(int colour, int floorY) {
    // The room backgrounds in turn, so the figure is seen on each.
    const TRoomRgb& bg = QOR_ROOMS_BackgroundRgb[colour % QOR_ROOMS_NUM_COLOURS];
    DDFillRect(g_pDDSBack, RGBToColourValue(bg.r, bg.g, bg.b), 0, 0, 640, 480);
    DDFillRect(g_pDDSBack, RGBToColourValue(60, 60, 70), 0, floorY, 640, floorY + 16);
    for (int x = 0; x < 640; x += 16)
        DDFillRect(g_pDDSBack, RGBToColourValue(110, 110, 120), x, floorY, x + 1, floorY + 16);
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
        sheet.Label(qor_agent::AgentPositionNames[p], cx, cy);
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

// One picture per action, so each can be looked at closely.
bool DrawMoves(TPreviewContext&) {
    constexpr int kFrames = 40, kPerRow = 20, kFrameW = 64, kFrameH = 100;
    bool ok = true;
    int r = 0;
    for (const Strip& s : kStrips) {
        TPreviewSheet sheet(kPerRow * kFrameW, 20 + 200 + 2 * kFrameH);
        const int floorY = 150;
        // The trail: every 60 ms drawn over the last.
        Ground(r, floorY);
        Reset(STAND_POS, s.startX, floorY + 2);
        int tx0, ty0;
        QOR_AGENT_GetPartPosition(TORSO, tx0, ty0);
        QOR_AGENT_SetAction(s.action);
        for (int t = 0; t <= s.ms; t += 20) {
            QOR_AGENT_Move(t == 0 ? 0 : 20);
            if (t % 60 == 0) DDSPRITE_DrawAll(g_pDDSBack);
        }
        int tx, ty;
        QOR_AGENT_GetPartPosition(TORSO, tx, ty);
        char label[128];
        std::snprintf(label, sizeof label, "%s: every 60 ms for %d ms, the torso moved %d, %d; then every 20 ms",
                      s.name, s.ms, tx - tx0, ty - ty0);
        sheet.Paste(g_pDDSBack, 0, floorY - 180, 640, 200, 0, 20, 1);
        sheet.Label(label, 0, 0);
        // The strip: one frame every 20 ms around the torso.
        Reset(STAND_POS, s.startX, floorY + 2);
        QOR_AGENT_SetAction(s.action);
        for (int f = 0; f < kFrames; ++f) {
            QOR_AGENT_Move(f == 0 ? 0 : 20);
            Ground(r, floorY);
            DDSPRITE_DrawAll(g_pDDSBack);
            QOR_AGENT_GetPartPosition(TORSO, tx, ty);
            sheet.Paste(g_pDDSBack, tx - kFrameW / 2, floorY + 16 - kFrameH, kFrameW, kFrameH, (f % kPerRow) * kFrameW,
                        220 + (f / kPerRow) * kFrameH);
        }
        ok = sheet.Save(std::string("agent_moves_") + s.name) && ok;
        ++r;
    }
    QOR_AGENT_SetDisplayed(false);
    return ok;
}

}  // namespace

QOR_PREVIEW_SHEET("agent_poses", DrawPoses);
QOR_PREVIEW_SHEET("agent_moves", DrawMoves);
