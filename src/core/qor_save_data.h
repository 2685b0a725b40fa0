// The saved mission's bytes: a writer that the modules put their state into
// and a reader that gives every number back only after checking it against
// the range its table allows. A reader first runs through a file without
// changing anything (a check) and only then once more for real, so a file
// that fails halfway leaves the game as it was.
#pragma once

#include <cstddef>
#include <cstdint>

// Large enough for the whole mission: the complex, every room and item, and
// the puzzle pieces with their cards.
constexpr std::size_t QOR_SAVE_MAX_BYTES = 64 * 1024;

// CRC-32 (the one of zip and PNG) of `size` bytes.
std::uint32_t QOR_SAVE_Crc32(const void* data, std::size_t size);

class TSaveWriter {
public:
    TSaveWriter(std::uint8_t* buffer, std::size_t capacity) : buffer_(buffer), capacity_(capacity) {}
    void Int(int value);
    void Bool(bool value) { Int(value ? 1 : 0); }
    void Bytes(const void* data, std::size_t size);
    std::size_t Size() const { return size_; }
    // False once anything did not fit.
    bool Ok() const { return ok_; }

private:
    std::uint8_t* buffer_;
    std::size_t capacity_;
    std::size_t size_ = 0;
    bool ok_ = true;
};

class TSaveReader {
public:
    TSaveReader(const std::uint8_t* data, std::size_t size, bool applying)
        : data_(data), size_(size), applying_(applying) {}

    // The next number, lo ... hi; `what` names it in the refusal.
    bool Int(int& value, int lo, int hi, const char* what);
    bool Bool(bool& value, const char* what);
    bool Bytes(void* out, std::size_t size, const char* what);
    // The same, stored in `field` only when the reader applies the file.
    bool Read(int& field, int lo, int hi, const char* what);
    bool Read(bool& field, const char* what);
    template <typename E>
    bool ReadEnum(E& field, int lo, int hi, const char* what) {
        int value = 0;
        if (!Int(value, lo, hi, what)) return false;
        if (applying_) field = static_cast<E>(value);
        return true;
    }
    // Refuses the file: the first reason is the one kept.
    bool Fail(const char* why);

    bool Applying() const { return applying_; }
    bool AtEnd() const { return pos_ == size_; }
    const char* Error() const { return error_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool applying_;
    char error_[96] = {};
};
