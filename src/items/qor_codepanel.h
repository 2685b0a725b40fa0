// The code panel: a special item whose musical memory game earns lift reset
// and robot snooze codes. While it is in use it takes all of the player's input.
#pragma once

#include "items/qor_items.h"

class TItemCodePanel : public TItem {
public:
    TItemCodePanel(int handleX, int handleY, int searchTime);

    void Reset(QOR_CODE_CodeType code) override;
    bool IsAtPosition(int x, int y) override;
    void Draw(DDSurface* target, int elapsed) override;

    // The agent uses the panel: a new tune starts.
    void SetActive(int now);
    // Reads the controls while the panel is in use (instead of the room).
    void PollInput(int now);
    bool IsActive() const;
};
