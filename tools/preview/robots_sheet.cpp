// Sheets of the robots, their zaps and the orb, drawn with the game's own
// code: every colour row in every rotation, each colour on each room
// background, the beacon's turn with its beams behind and in front, the
// zap's frames and the orb's frames on every background.
#include <cstdio>

#include "actors/qor_orb.h"
#include "actors/qor_robots.h"
#include "engine/dd.h"
#include "engine/dd_bitmap.h"
#include "preview.h"
#include "world/qor_rooms.h"
#include "world/qor_rooms_internal.h"

namespace {

// The room fills, as the rooms draw them.
const auto& kBackgrounds = QOR_ROOMS_BackgroundRgb;
constexpr int kColours[] = {0, 1, 2, 3, 4, 5, 6, 12};

void Fill(const TRoomRgb& bg) {
    DDBitmap_SetClip(0, 0, 640, 480);
    DDFillSurface(g_pDDSBack, RGBToColourValue(bg.r, bg.g, bg.b));
}

// A robot as the room shows it: back beam, body with its lights, front beam.
void DrawRobot(TRobot* robot, int x, int y, int colour, int rotation, int light, bool alert) {
    robot->rotation = robot->targetRotation = rotation;
    robot->SetColour(colour);
    robot->SetPosition(x, y);
    robot->SetActive(true);
    robot->lightCounter = light;
    robot->alert = alert;
    robot->DrawBackLight(g_pDDSBack);
    robot->Draw(g_pDDSBack);
    robot->DrawFrontLight(g_pDDSBack);
}

bool DrawRobotsSheet(TPreviewContext&) {
    TRobot* robot = Robots[0];
    if (robot == nullptr) return false;
    const bool wasActive = robot->GetActive();
    constexpr int kRowH = 64;
    constexpr int kScale = 2;
    TPreviewSheet sheet(1300, 30 + 8 * (kRowH * kScale + 4) + 30 + 8 * 52 * kScale + 30 + 2 * 2 * kRowH * kScale + 40,
                        0x303038);
    int y = 8;

    // Every colour row in every rotation, on the white room's grey.
    sheet.Label("colour rows 0-6 and 12, rotations 0 (right) to 12 (left), lights at step 3", 8, y);
    y += 24;
    for (const int colour : kColours) {
        Fill(kBackgrounds[0]);
        for (int r = 0; r < 13; ++r) DrawRobot(robot, 24 + 46 * r, 34, colour, r, 3, false);
        sheet.Paste(g_pDDSBack, 0, 0, 620, kRowH, 8, y, kScale);
        y += kRowH * kScale + 4;
    }

    // Each colour on each background, facing right, the viewer and left.
    sheet.Label("each colour on each room background (white red orange yellow green cyan blue)", 8, y);
    y += 24;
    for (const int colour : kColours) {
        Fill(kBackgrounds[0]);
        for (int b = 0; b < 7; ++b) {
            DDFillRect(g_pDDSBack, RGBToColourValue(kBackgrounds[b].r, kBackgrounds[b].g, kBackgrounds[b].b), b * 90, 0,
                       b * 90 + 88, 52);
            for (int k = 0; k < 3; ++k) DrawRobot(robot, b * 90 + 16 + 28 * k, 26, colour, k * 6, 6 * k, false);
        }
        sheet.Paste(g_pDDSBack, 0, 0, 630, 52, 8, y, kScale);
        y += 52 * kScale;
    }
    y += 6;

    // The beacon's turn: 24 steps of 50 ms, normal and alerted, on a dark
    // and a light room.
    sheet.Label("beacon steps 0-23 with back and front beams: normal, alert; on BLUE and WHITE", 8, y);
    y += 24;
    for (const int bg : {6, 0})
        for (const bool alert : {false, true}) {
            Fill(kBackgrounds[bg]);
            for (int s = 0; s < 12; ++s) DrawRobot(robot, 30 + 52 * s, 30, 5, 6, s, alert);
            for (int s = 12; s < 24; ++s) DrawRobot(robot, 30 + 52 * (s - 12), 90, 5, 6, s, alert);
            sheet.Paste(g_pDDSBack, 0, 0, 630, 120, 8, y, 1);
            y += 124;
        }
    robot->alert = false;
    robot->SetActive(wasActive);
    bool ok = sheet.Save("robots");

    // The zap's eight frames and the orb's, on every background.
    TPreviewSheet actors(1300, 30 + 7 * (110 * 2 + 4), 0x303038);
    actors.Label("zap frames 0-7 and orb frames 0-7 on each room background", 8, 8);
    TRobotZap* zap = RobotZaps[0];
    int ay = 32;
    for (const TRoomRgb& bg : kBackgrounds) {
        Fill(bg);
        if (zap != nullptr) {
            for (int f = 0; f < 8; ++f) {
                zap->SetFrame(f);
                zap->SetPosition(52 + 100 * (f % 4), 16 + 26 * (f / 4));
                zap->SetActive(true);
                zap->Draw(g_pDDSBack);
            }
            zap->SetActive(false);
        }
        if (OrbSprite != nullptr) {
            const bool orbActive = OrbSprite->GetActive();
            OrbSprite->SetActive(true);
            for (int f = 0; f < 8; ++f) {
                OrbSprite->SetFrame(f);
                OrbSprite->SetPosition(430 + 52 * (f % 4), 28 + 52 * (f / 4));
                OrbSprite->Draw(g_pDDSBack);
            }
            OrbSprite->SetActive(orbActive);
        }
        actors.Paste(g_pDDSBack, 0, 0, 640, 110, 8, ay, 2);
        ay += 110 * 2 + 4;
    }
    ok = actors.Save("robot_zaps_orb") && ok;
    return ok;
}

}  // namespace

QOR_PREVIEW_SHEET("robots", DrawRobotsSheet);
