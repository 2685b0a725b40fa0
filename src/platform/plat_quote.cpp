// Bytes of a file made safe to show in a message or a log line.
#include "platform/plat_quote.h"

#include <algorithm>
#include <cstring>

size_t PLAT_QuoteInto(std::string_view bytes, size_t limit, char* out, size_t outSize) {
    if (outSize == 0) return 0;
    static const char kDigits[] = "0123456789abcdef";
    const bool cut = bytes.size() > limit;
    if (cut) bytes = bytes.substr(0, limit);
    size_t length = 0;
    // Each byte is written whole or not at all, and room is kept for the "...".
    const size_t reserve = cut ? 3 : 0;
    const size_t room = outSize > 1 + reserve ? outSize - 1 - reserve : 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char piece[4] = {c};
        size_t pieceLength = 1;
        if (byte == '\t') {
            piece[0] = '\\';
            piece[1] = 't';
            pieceLength = 2;
        } else if (byte < 0x20 || byte >= 0x7F) {
            piece[0] = '\\';
            piece[1] = 'x';
            piece[2] = kDigits[byte >> 4];
            piece[3] = kDigits[byte & 15];
            pieceLength = 4;
        }
        if (length + pieceLength > room) break;
        std::memcpy(out + length, piece, pieceLength);
        length += pieceLength;
    }
    if (cut && length + 3 < outSize) {
        std::memcpy(out + length, "...", 3);
        length += 3;
    }
    out[length] = '\0';
    return length;
}

std::string PLAT_Quote(std::string_view bytes, size_t limit) {
    std::string shown(4 * std::min(limit, bytes.size()) + 4, '\0');
    shown.resize(PLAT_QuoteInto(bytes, limit, shown.data(), shown.size()));
    return shown;
}
