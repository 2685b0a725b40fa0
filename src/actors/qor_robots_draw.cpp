// Drawing the robots: the body frame by colour and rotation, the beacon, the
// sensor strip and the base with their additive glows, and the beacon's two
// beams, one behind the sprites and one in front as the beacon turns.
#include "actors/qor_robots.h"
#include "actors/qor_robots_internal.h"
#include "engine/dd_bitmap.h"

namespace {

// Beacon frame by light counter: the light sweeps out and back twice a turn.
constexpr int RotationBitmap[24] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};
// Where the beacon sits by rotation: it swings with the head as the robot turns.
constexpr int RobotLightOffsetX[QOR_ROBOTS_NUM_ROTATIONS] = {-4, -4, -3, -3, -2, -1, 0, 1, 2, 3, 3, 4, 4};
constexpr int RobotLightOffsetY[QOR_ROBOTS_NUM_ROTATIONS] = {-15, -15, -15, -15, -15, -15, -15,
                                                             -15, -15, -15, -15, -15, -15};
constexpr int SensorDrawFrame[8] = {0, 1, 2, 3, 4, 3, 2, 1};
constexpr int BaseDrawFrame[14] = {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1};

constexpr int kBeamWidth = 29;
constexpr int kBeamHeight = 18;
constexpr int kAlertBeams = 62;

}  // namespace

void TRobot::Draw(DDSurface* target) {
    const int r = frame % QOR_ROBOTS_NUM_ROTATIONS;
    TSprite::Draw(target);
    if (!active) return;
    DDBitmap_DrawSub(target, RoboLightHandle, x + RobotLightOffsetX[r] - 3, y + RobotLightOffsetY[r] - 4,
                     6 * RotationBitmap[lightCounter], alert ? 6 : 0, 6, 4);
    const int s = SensorDrawFrame[sensorCounter];
    DDBitmap_DrawSub(target, RoboSensorHandle, x - 16, y - 2, 32 * r, 8 * s, 31, 7);
    DDBitmap_Blend_AddDrawSub(RoboSensorGlowHandle, target, x - 19, y - 7, 38 * r, 16 * s, 38, 16);
    const int b = BaseDrawFrame[baseCounter];
    DDBitmap_DrawSub(target, RoboBaseHandle, x - 6, y + 21, 12 * b, 0, 12, 2);
    DDBitmap_Blend_AddDrawSub(RoboBaseHandle, target, x - 6, y + 21, 12 * b, 2, 12, 2);
}

void TRobot::DrawBeam(DDSurface* target, bool rightBeam) {
    if (!active) return;
    const int r = frame % QOR_ROBOTS_NUM_ROTATIONS;
    const int f = RotationBitmap[lightCounter];
    const int a = alert ? kAlertBeams : 0;
    const int beamY = y + RobotLightOffsetY[r] - 11;
    if (rightBeam) {
        DDBitmap_Blend_AddDrawSub(RoboLightGlowHandle, target, x + RobotLightOffsetX[r], beamY, a + 31, 20 * f,
                                  kBeamWidth, kBeamHeight);
    } else {
        DDBitmap_Blend_AddDrawSub(RoboLightGlowHandle, target, x + RobotLightOffsetX[r] - 31, beamY, a, 20 * f,
                                  kBeamWidth, kBeamHeight);
    }
}

// In the first half of the beacon's turn the right beam points away from
// the viewer, in the second half the left one.
void TRobot::DrawBackLight(DDSurface* target) { DrawBeam(target, lightCounter <= 11); }
void TRobot::DrawFrontLight(DDSurface* target) { DrawBeam(target, lightCounter > 11); }

void QOR_ROBOTS_DrawBackLights(DDSurface* target) {
    for (TRobot* robot : Robots)
        if (robot != nullptr) robot->DrawBackLight(target);
}

void QOR_ROBOTS_DrawFrontLights(DDSurface* target) {
    for (TRobot* robot : Robots)
        if (robot != nullptr) robot->DrawFrontLight(target);
}
