// The saved mission's numbers: the checksum, the round trip, and a reader
// that refuses a number outside its range or past the end, names it, and
// changes nothing while it only checks.
#include "core/qor_save_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(SaveData, ChecksumIsTheZipOne) {
    EXPECT_EQ(QOR_SAVE_Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(QOR_SAVE_Crc32("", 0), 0u);
}

TEST(SaveData, NumbersComeBackAsWritten) {
    std::uint8_t buffer[64];
    TSaveWriter out(buffer, sizeof buffer);
    out.Int(-5);
    out.Int(2147483647);
    out.Bool(true);
    out.Bytes("ab", 2);
    ASSERT_TRUE(out.Ok());
    ASSERT_EQ(out.Size(), 14u);
    // Lowest byte first, whatever the machine.
    EXPECT_EQ(buffer[0], 0xFB);
    EXPECT_EQ(buffer[3], 0xFF);

    TSaveReader in(buffer, out.Size(), true);
    int a = 0, b = 0;
    bool c = false;
    char d[2];
    ASSERT_TRUE(in.Read(a, -10, 10, "a"));
    ASSERT_TRUE(in.Read(b, 0, 2147483647, "b"));
    ASSERT_TRUE(in.Read(c, "c"));
    ASSERT_TRUE(in.Bytes(d, 2, "d"));
    EXPECT_EQ(a, -5);
    EXPECT_EQ(b, 2147483647);
    EXPECT_TRUE(c);
    EXPECT_EQ(std::memcmp(d, "ab", 2), 0);
    EXPECT_TRUE(in.AtEnd());
}

TEST(SaveData, WriterRefusesWhatDoesNotFit) {
    std::uint8_t buffer[6];
    TSaveWriter out(buffer, sizeof buffer);
    out.Int(1);
    EXPECT_TRUE(out.Ok());
    out.Int(2);
    EXPECT_FALSE(out.Ok());
    EXPECT_EQ(out.Size(), 4u);
}

TEST(SaveData, CheckingChangesNothing) {
    std::uint8_t buffer[8];
    TSaveWriter out(buffer, sizeof buffer);
    out.Int(7);
    out.Int(1);
    TSaveReader check(buffer, out.Size(), false);
    int field = 3;
    bool flag = false;
    ASSERT_TRUE(check.Read(field, 0, 9, "field"));
    ASSERT_TRUE(check.Read(flag, "flag"));
    EXPECT_EQ(field, 3);
    EXPECT_FALSE(flag);
}

// Each kind of bad number is refused with a reason that names it, and every
// read after the first refusal fails too, keeping the first reason.
TEST(SaveData, RefusalsNameTheField) {
    struct Case {
        int written;
        int lo, hi;
        std::size_t bytes;
        const char* reason;
    } cases[] = {
        {40, -1, 31, 4, "the room 40 is not in -1 ... 31"},
        {-2, -1, 31, 4, "the room -2 is not in -1 ... 31"},
        {3, -1, 31, 3, "it ends before the room"},
        {3, -1, 31, 0, "it ends before the room"},
    };
    for (const Case& c : cases) {
        std::uint8_t buffer[8];
        TSaveWriter out(buffer, sizeof buffer);
        out.Int(c.written);
        out.Int(1);
        TSaveReader in(buffer, c.bytes, true);
        int room = 99;
        EXPECT_FALSE(in.Read(room, c.lo, c.hi, "the room")) << c.reason;
        EXPECT_EQ(room, 99);
        EXPECT_STREQ(in.Error(), c.reason);
        int next = 0;
        EXPECT_FALSE(in.Int(next, 0, 9, "the next"));
        EXPECT_STREQ(in.Error(), c.reason);
    }
    // A flag is 0 or 1 and nothing else.
    std::uint8_t buffer[4];
    TSaveWriter out(buffer, sizeof buffer);
    out.Int(2);
    TSaveReader in(buffer, 4, true);
    bool flag = false;
    EXPECT_FALSE(in.Read(flag, "a zap"));
    EXPECT_STREQ(in.Error(), "a zap 2 is not in 0 ... 1");
}

}  // namespace
