// The game's random numbers: recordings and seeded games rely on the exact
// sequence, so its first values are pinned here.
#include "core/qor_random.h"

#include <gtest/gtest.h>

#include <array>

TEST(Random, ASeedGivesTheSameSequenceAndItsFirstValuesNeverChange) {
    QOR_RANDOM_Seed(1);
    const std::array<int, 5> first = {QOR_RANDOM_Next(), QOR_RANDOM_Next(), QOR_RANDOM_Next(),
                                      QOR_RANDOM_Next(), QOR_RANDOM_Next()};
    EXPECT_EQ(first, (std::array<int, 5>{16838, 5758, 10113, 17515, 31051}));
    QOR_RANDOM_Seed(1);
    EXPECT_EQ(QOR_RANDOM_Next(), first[0]);
}

TEST(Random, DrawsStayInRangeAndCoverItEvenly) {
    QOR_RANDOM_Seed(12345);
    std::array<int, 26> counts{};
    for (int i = 0; i < 26000; ++i) {
        const int r = QOR_RANDOM_Next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, QOR_RANDOM_MAX);
        ++counts[r % 26];
    }
    for (const int c : counts) EXPECT_NEAR(c, 1000, 150);
}

TEST(Random, StateFollowsTheSeed) {
    QOR_RANDOM_Seed(99);
    EXPECT_EQ(QOR_RANDOM_State(), 99u);
    QOR_RANDOM_Next();
    EXPECT_NE(QOR_RANDOM_State(), 99u);
}
