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
};

extern TOrb* OrbSprite;  // sprite id 400

bool QOR_ORB_Initialise();
void QOR_ORB_CleanUp();
// Whether the orb touches a robot or a zap.
bool QOR_ORB_CheckCollision();
int sgn(int value);
