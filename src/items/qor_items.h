// The searchable furniture of the rooms.
#pragma once

bool QOR_ITEMS_Initialise();
