// Placeholder: this module arrives with its own work; start-up and shut-down
// already call it in its place.
#include "items/qor_items.h"

bool QOR_ITEMS_Initialise() { return true; }
