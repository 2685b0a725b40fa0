// The agent's sprites: the part sprites' rotation frames (72 angles a facing,
// the left-facing half mirrored), and showing, hiding and tinting the figure.
#include "actors/qor_agent.h"
#include "actors/qor_agent_internal.h"

namespace qor_agent {

void SetPartDirections() {
    for (TAgentSprite* s : AgentSprites)
        if (s != nullptr) s->SetDirection(FacingDir);
}

void SetPartsActive(bool active) {
    for (TAgentSprite* s : AgentSprites)
        if (s != nullptr) s->SetActive(active);
}

void SetDrawModeAll(bool silhouette, uint32_t colour) {
    for (TAgentSprite* s : AgentSprites)
        if (s != nullptr) s->SetDrawMode(silhouette, colour);
    if (AgentSearchSprite != nullptr) AgentSearchSprite->SetDrawMode(silhouette, colour);
}

}  // namespace qor_agent

using namespace qor_agent;

void TAgentSprite::SetRotation(int degrees) {
    rotation_ = degrees;
    rotationFrame_ = ((degrees + 2) / 5) % 72;
    ShowFrame();
}

void TAgentSprite::SetDirection(int direction) {
    direction_ = direction;
    ShowFrame();
}

void QOR_AGENT_SetDisplayed(bool shown) {
    if (CurrentPosition == SEARCH_POS) {
        if (AgentSearchSprite != nullptr) AgentSearchSprite->SetActive(shown);
    } else {
        SetPartsActive(shown);
    }
}
