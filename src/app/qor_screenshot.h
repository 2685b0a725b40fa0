// The screenshot key: the picture on screen saved as a PNG in the user
// directory's screenshots folder, with a click to say it was taken.
#pragma once

#include <string>

// True for the keys that take a screenshot (F12 and Print Screen); the game
// never sees them.
bool QOR_IsScreenshotKey(int vk);

// Writes the back buffer to screenshots/qorvand-YYYYMMDD-HHMMSS.png (with -2,
// -3... when that name is taken), logs the file and clicks. Returns the path
// written, or an empty string (and a log line) when it could not be written.
std::string QOR_TakeScreenshot();
