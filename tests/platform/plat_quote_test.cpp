// A file's bytes in a message: printable text as it is, every other byte
// escaped, long quotes cut, and never more than the buffer holds.
#include "platform/plat_quote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct QuoteCase {
    std::string bytes;
    size_t limit;
    std::string shown;
};

TEST(Quote, EscapesWhatATerminalWouldObeyAndCutsLongQuotes) {
    const QuoteCase cases[] = {
        {"5 key RETURN", 80, "5 key RETURN"},
        {"\x1b]0;TITLE\x07\x1b[31mred", 80, "\\x1b]0;TITLE\\x07\\x1b[31mred"},
        {std::string("a\0b", 3), 80, "a\\x00b"},
        {"tab\there\r", 80, "tab\\there\\x0d"},
        {"\x7f\x80\xff", 80, "\\x7f\\x80\\xff"},
        {"a\\x1b", 80, "a\\x1b"},
        {"abcdefghij", 4, "abcd..."},
        {"\x1b\x1b\x1b", 2, "\\x1b\\x1b..."},
        {"", 80, ""},
    };
    for (const QuoteCase& c : cases) EXPECT_EQ(PLAT_Quote(c.bytes, c.limit), c.shown) << c.shown;
    EXPECT_EQ(PLAT_Quote(std::string(200, 'x')), std::string(80, 'x') + "...");
}

// A short buffer takes whole escapes only, and stays terminated.
TEST(Quote, IntoAShortBufferKeepsWholeEscapes) {
    char out[8];
    EXPECT_EQ(PLAT_QuoteInto("ab\x1b\x1b", 80, out, sizeof out), 6u);
    EXPECT_STREQ(out, "ab\\x1b");
    EXPECT_EQ(PLAT_QuoteInto("abcdefghijk", 10, out, sizeof out), 7u);
    EXPECT_STREQ(out, "abcd...");
    EXPECT_EQ(PLAT_QuoteInto("abc", 80, out, 1), 0u);
    EXPECT_STREQ(out, "");
}

}  // namespace
