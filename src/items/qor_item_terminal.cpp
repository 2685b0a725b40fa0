// The numbered terminals, where found codes are spent. A terminal is never
// searched away: its search time carries minus its number through every game.
#include "items/qor_items_internal.h"

TItemTerminal::TItemTerminal(int handleX, int handleY, int searchTime)
    : TItemPlaced(handleX, handleY, searchTime, QOR_ITEMS_IMAGE_WIDTH) {}

void TItemTerminal::Draw(DDSurface* target) const {
    if (bitmap != nullptr) DDBitmap_Draw(target, bitmap, Left(), Top());
}
