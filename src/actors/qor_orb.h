// The orb: one floating ball, reused in every room that has orb data, that
// flies a closed path or chases the agent.
#pragma once

#include "engine/dd_sprites.h"
#include "world/qor_rooms.h"

class TOrb : public TSprite {
public:
    TOrb(TSpriteDef* def, int id);
    void Move(int elapsed) override;
    void SetMoveData(TOrbMoveData* data);
    void ResetPosition();
    void SetSnooze(bool snoozed);

    TOrbMoveData* moveData = nullptr;  // the room's, not owned
    bool snoozed = false;
    // The burst it leaves when it goes out: where, and the sprite clock when
    // it began (burstStart below 0: none).
    int burstX = 0;
    int burstY = 0;
    int burstStart = -1;
};

extern TOrb* OrbSprite;  // sprite id 400

// The orb's outline: half-heights by column offset + 24 from the centre
// (offsets -24 to +23); the same values serve as half-widths by row.
extern const int OrbRadius[48];

bool QOR_ORB_Initialise();
void QOR_ORB_CleanUp();
// Whether the orb touches a robot or a zap.
bool QOR_ORB_CheckCollision();
// The orb goes out at sprite clock `time`, leaving a short burst where it was.
void QOR_ORB_GoOut(int time);
// No burst left over (a room is entered).
void QOR_ORB_ClearBurst();
// The burst, 400 ms of sparks flying apart, at sprite clock `time`.
void QOR_ORB_DrawBurst(DDSurface* target, int time);
int sgn(int value);
