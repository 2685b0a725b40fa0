// The agent module's shared state: the skeleton and its key poses, the three
// pose sets a blend works with, the figure's place and the part sprites. The
// module spans several files (skeleton and layout, pose file, actions and
// movement, sprites) and its tests look inside, so the state lives here.
#pragma once

#include <cstdint>

#include "actors/qor_agent.h"
#include "engine/dd_sprites.h"

// A part of the figure: one rotating sprite of 144 frames, 72 angles a facing.
class TAgentSprite : public TSprite {
public:
    TAgentSprite(TSpriteDef* def, int id) : TSprite(def, id) {}
    // Parts are placed only by the layout of the whole figure.
    void Move(int) override {}

    int GetRotation() const { return rotation_; }
    void SetRotation(int degrees);
    void SetDirection(int direction);
    int GetRotationFrame() const { return rotationFrame_; }
    int GetDirection() const { return direction_; }
    // Puts back what GetRotation, GetRotationFrame and GetDirection gave.
    void SetTurn(int rotation, int rotationFrame, int direction) {
        rotation_ = rotation;
        rotationFrame_ = rotationFrame;
        direction_ = direction;
    }

private:
    void ShowFrame() { frame = direction_ == 1 ? rotationFrame_ : rotationFrame_ + 72; }

    int rotation_ = 0;
    int rotationFrame_ = 0;
    int direction_ = 1;
};

// The whole figure reaching into furniture, drawn by one sprite.
class TAgentSearchSprite : public TSprite {
public:
    TAgentSearchSprite(TSpriteDef* def, int id) : TSprite(def, id) {}
    void Move(int) override {}
};

namespace qor_agent {

constexpr int kMaxChildren = 5;
constexpr int kNumSpriteDefs = 10;
constexpr int kSearchDef = 9;
constexpr int kNumFlashColours = 10;
constexpr int kPartSpriteId = 200;
constexpr int kSearchSpriteId = 220;

struct TAgentPart {
    int part = 0;
    int rotation[QOR_AGENT_NUM_POSITIONS] = {};  // degrees, relative to the parent
    int numChildren = 0;
    TAgentPart* children[kMaxChildren] = {};
    float childDx[kMaxChildren] = {};
    float childDy[kMaxChildren] = {};
};

struct TAgentTree {
    int rootPart[QOR_AGENT_NUM_POSITIONS] = {};
    int rootRotation[QOR_AGENT_NUM_POSITIONS] = {};
    int rootDx[QOR_AGENT_NUM_POSITIONS] = {};
    int rootDy[QOR_AGENT_NUM_POSITIONS] = {};
    int actionStart[QOR_AGENT_NUM_ACTIONS] = {};
    int nextPosition[QOR_AGENT_NUM_POSITIONS] = {};
    TAgentPart parts[QOR_AGENT_NUM_PARTS];
};

extern const char* const AgentPartNames[QOR_AGENT_NUM_PARTS];
extern const char* const AgentPositionNames[QOR_AGENT_NUM_POSITIONS];
extern const char* const AgentActionNames[QOR_AGENT_NUM_ACTIONS - 1];
extern const char* const AgentDefFiles[kNumSpriteDefs];
extern const int AgentActionStepTime[QOR_AGENT_NUM_ACTIONS];
extern const QOR_AGENT_PartsType DrawOrder[QOR_AGENT_NUM_PARTS];

extern float cosine[72];
extern float sine[72];
extern TAgentTree AgentTree;

// The pose sets.
extern int StartRotation[QOR_AGENT_NUM_PARTS];
extern int StartRoot;
extern int StartRootX;
extern int StartRootY;
extern int StartRootRotation;
extern int CurrentRotation[QOR_AGENT_NUM_PARTS];
extern int CurrentRootX;
extern int CurrentRootY;
extern int CurrentRootRotation;
extern int EndRotation[QOR_AGENT_NUM_PARTS];
extern int EndRootX;
extern int EndRootY;
extern int EndRootRotation;

// The figure.
extern int CurrentPosition;
extern int FacingDir;
extern int FixedPartPosX;
extern int FixedPartPosY;
// Where the layout put each part's joint and at what total angle; the sprites
// (when there are any) show the same values.
extern int PartX[QOR_AGENT_NUM_PARTS];
extern int PartY[QOR_AGENT_NUM_PARTS];
extern int PartRotation[QOR_AGENT_NUM_PARTS];

// Actions.
extern QOR_AGENT_ModeType AgentMode;
extern QOR_AGENT_ActionType CurrentAction;
extern int NextPosition;
extern int PosFrameTime;

// Sprites.
extern TAgentSprite* AgentSprites[QOR_AGENT_NUM_PARTS];
extern TAgentSearchSprite* AgentSearchSprite;
extern uint32_t AgentDieFlashColIdx[kNumFlashColours];

// The skeleton, key pose defaults and action chains, without any sprite:
// the start of QOR_AGENT_Initialise, and of every test.
void ResetTables();
// The figure state back to its start (position 0, facing right, free mode, STAND).
void ResetFigure();
// Lays the tree out from the torso and puts the anchor at the reference point
// plus the current root offset.
void PlaceFigure();
// The pose blend at t of a key step T long.
void BlendPose(int t, int stepTime);
// The anchor part of a position (START_POSE: the start set's).
int AnchorOf(int position);
// Every part sprite's direction to FacingDir.
void SetPartDirections();
void SetPartsActive(bool active);
void SetDrawModeAll(bool silhouette, uint32_t colour);

}  // namespace qor_agent
