// User files written on a thread of their own: the flush and sync that make a
// saved mission safe take milliseconds, which no frame can spare. A file is
// replaced as PLAT_WriteUserFile replaces it (temporary file, sync, rename),
// so a crash during the write still leaves the earlier file whole.
#pragma once

#include <cstddef>

// Hands a copy of the bytes to the writer and returns at once; false (and
// nothing queued) when they are larger than the writer's buffer, and the
// caller writes them itself. Bytes queued for the same file before its write
// began replace the earlier ones: only the latest is written.
bool PLAT_QueueUserFile(const char* name, const void* data, size_t size);
constexpr size_t PLAT_QUEUED_FILE_MAX_BYTES = 64 * 1024;

// Waits until every queued file is on the disk (or has failed). False when a
// write failed since the failures were last asked for.
bool PLAT_FinishUserFiles();

// Without waiting: false when a write that has ended failed since the
// failures were last asked for. Either call forgets the failures it reports.
bool PLAT_QueuedUserFilesOk();
