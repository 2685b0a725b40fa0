// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place, and the other modules link against it.
#include "actors/qor_orb.h"

TOrb* OrbSprite = nullptr;

TOrb::TOrb(TSpriteDef* def, int id) : TSprite(def, id) {}
void TOrb::Move(int) {}
void TOrb::SetMoveData(TOrbMoveData*) {}
void TOrb::ResetPosition() {}
void TOrb::SetSnooze(bool) {}

void TOrbMoveData::ResetPos(int* outX, int* outY) { *outX = *outY = 0; }
void TOrbMoveData::GetNextPos(int, int* outX, int* outY) { *outX = *outY = 0; }

bool QOR_ORB_Initialise() { return true; }
void QOR_ORB_CleanUp() {}
bool QOR_ORB_CheckCollision() { return false; }
int sgn(int value) { return (value > 0) - (value < 0); }
