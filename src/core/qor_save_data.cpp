// The saved mission's numbers: four bytes each, lowest first, so a save moves
// between machines unchanged; every one is range-checked on the way back in.
#include "core/qor_save_data.h"

#include <cstdio>
#include <cstring>

namespace {

// Packs ints into a caller's buffer and takes them back, with a table-driven checksum beside them.
// Writing and reading each funnel through their own Bytes, which holds the bounds check. Failure
// sticks: the writer then adds nothing more and the reader refuses later reads, so a caller can
// test once at the end.
std::uint32_t CrcTableEntry(std::uint32_t n) {
    for (int k = 0; k < 8; ++k) n = (n & 1u) != 0 ? 0xEDB88320u ^ (n >> 1) : n >> 1;
    return n;
}

struct CrcTable {
    std::uint32_t entry[256];
    CrcTable() {
        for (std::uint32_t n = 0; n < 256; ++n) entry[n] = CrcTableEntry(n);
    }
};

}  // namespace

// The register is inverted at both ends, so leading zero bytes still change the result; size 0
// gives 0.
std::uint32_t QOR_SAVE_Crc32(const void* data, std::size_t size) {
    static const CrcTable table;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table.entry[(crc ^ bytes[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void TSaveWriter::Int(int value) {
    const auto u = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                   static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    Bytes(bytes, sizeof bytes);
}

void TSaveWriter::Bytes(const void* data, std::size_t size) {
    // size_ never exceeds capacity_, so this subtraction cannot wrap, whereas size_ + size could.
    if (!ok_ || size > capacity_ - size_) {
        ok_ = false;
        return;
    }
    std::memcpy(buffer_ + size_, data, size);
    size_ += size;
}

bool TSaveReader::Fail(const char* why) {
    if (error_[0] == '\0') std::snprintf(error_, sizeof error_, "%s", why);
    // AtEnd() is therefore true after a failure too and does not prove success by itself.
    pos_ = size_;
    return false;
}

bool TSaveReader::Bytes(void* out, std::size_t size, const char* what) {
    if (error_[0] != '\0') return false;
    if (size > size_ - pos_) {
        char why[96];
        std::snprintf(why, sizeof why, "it ends before %s", what);
        return Fail(why);
    }
    std::memcpy(out, data_ + pos_, size);
    pos_ += size;
    return true;
}

bool TSaveReader::Int(int& value, int lo, int hi, const char* what) {
    std::uint8_t b[4];
    if (!Bytes(b, sizeof b, what)) return false;
    // Bytes 44, 1, 0, 0 give 300. The top byte is widened first because 128 or more shifted by 24
    // would overflow an int.
    const std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    const auto v = static_cast<std::int32_t>(u);
    if (v < lo || v > hi) {
        char why[96];
        std::snprintf(why, sizeof why, "%s %d is not in %d ... %d", what, v, lo, hi);
        return Fail(why);
    }
    value = v;
    return true;
}

bool TSaveReader::Bool(bool& value, const char* what) {
    int v = 0;
    if (!Int(v, 0, 1, what)) return false;
    value = v != 0;
    return true;
}

bool TSaveReader::Read(int& field, int lo, int hi, const char* what) {
    int v = 0;
    if (!Int(v, lo, hi, what)) return false;
    // A check pass still consumes and range-checks the number, so pos_ advances alike in both
    // passes.
    if (applying_) field = v;
    return true;
}

bool TSaveReader::Read(bool& field, const char* what) {
    bool v = false;
    if (!Bool(v, what)) return false;
    if (applying_) field = v;
    return true;
}
