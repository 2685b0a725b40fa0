// What the file writer shares with the rest of the file code.
#pragma once

#include <cstddef>
#include <string>

// Writes `size` bytes to `temp`, flushes and syncs them, renames the file to
// `path` and syncs `folder` so the rename lasts. False (and no temporary file
// left) when any step failed. Logs nothing, so a thread may call it.
bool PLAT_ReplaceFile(const std::string& temp, const std::string& path, const std::string& folder, const void* data,
                      size_t size);
