// Placeholder until the settings file lands: the defaults stay in force.
#include "app/qor_settings.h"

bool QOR_SETTINGS_Read() { return false; }
void QOR_SETTINGS_Save() {}
