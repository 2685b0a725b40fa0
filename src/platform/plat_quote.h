// A file's bytes as a message shows them. Files from outside (a recording
// someone shared, a hand-edited room file) can hold escape sequences that
// would retitle or recolour the terminal, and NULs that would cut a message
// short; every message and log line that quotes a file goes through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How many of a file's bytes a message shows; "..." marks a cut.
inline constexpr size_t PLAT_QUOTE_LIMIT = 80;

// Printable ASCII stays as it is, a tab becomes "\t" and every other byte
// (controls, NUL, DEL, anything above 127) "\xNN". Bytes past `limit` are
// left out and "..." follows. Written into `out`, always terminated, so a log
// line needs no allocation; `out` of 4 * limit + 4 bytes holds any quote.
// Returns the length written.
size_t PLAT_QuoteInto(std::string_view bytes, size_t limit, char* out, size_t outSize);
std::string PLAT_Quote(std::string_view bytes, size_t limit = PLAT_QUOTE_LIMIT);
