/*
 * Checks the random source by drawing often enough that a wrong bound, a missing character or a
 * clear bias would show. Range is tested for its half-open interval on integers and floating-point
 * numbers, and GetRandomString for its alphabets, its evenness and its empty cases. The sample
 * sizes are chosen so that a correct generator practically cannot fail by chance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

#include "protocol/Random.h"

namespace protocol {
namespace {

TEST(Random, RangeStaysWithinItsHalfOpenInterval) {
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        const int value = Random::Range(0, 3).Value();
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // All three values must turn up; a range that never reached 2 would pass the bounds above.
    EXPECT_EQ(seen.size(), 3u);
    for (int i = 0; i < 100000; ++i) {
        const int value = Random::Range(1, 99999).Value();
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 99998);
    }
    // The width of this range is 2^32 - 1, which does not fit in an int, so computing max - min in
    // int would overflow.
    const int wide = Random::Range(INT_MIN, INT_MAX).Value();
    EXPECT_LT(wide, INT_MAX);
}

TEST(Random, EmptyRangeGivesMinAndReversedRangeIsAnError) {
    // An empty interval is not an error: it gives min, although max is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5).Value(), 5);
    const Result<int> reversed = Random::Range(6, 5);
    ASSERT_FALSE(reversed);
    EXPECT_NE(reversed.Message().find("greater than"), std::string::npos);
}

TEST(Random, FloatingRangesStayWithinMinAndMax) {
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(1.0f, 2.0f).Value();
        EXPECT_GE(f, 1.0f);
        EXPECT_LT(f, 2.0f);
        const double d = Random::Range(-3.0, -1.0).Value();
        EXPECT_GE(d, -3.0);
        EXPECT_LT(d, -1.0);
    }
}

TEST(Random, StringTypesSelectTheirAlphabets) {
    // Types combine by addition, and the alphabet is then the union of the selected ones.
    const struct {
        int type;
        std::string alphabet;
    } cases[] = {
        {Random::StringTypeNumeric, "1234567890"},
        {7, "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {Random::StringTypeSymbolic, "!#$%^&*_+=/,.<>;:"},
        {Random::StringTypeUpperCase + Random::StringTypeSymbolic,
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%^&*_+=/,.<>;:"},
    };
    for (const auto& c : cases) {
        std::set<char> seen;
        // 200 strings of 16 make 3200 draws. Even with 62 characters, each is expected about 50
        // times, so one that never appears points to a fault.
        for (int i = 0; i < 200; ++i) {
            const std::string text = Random::GetRandomString(c.type, 16).Value();
            ASSERT_EQ(text.size(), 16u);
            seen.insert(text.begin(), text.end());
        }
        for (const char ch : seen) {
            EXPECT_NE(c.alphabet.find(ch), std::string::npos) << c.type << " gave " << ch;
        }
        // The loop above shows that nothing foreign was drawn; equal sizes then show that nothing
        // is missing.
        EXPECT_EQ(seen.size(), std::set<char>(c.alphabet.begin(), c.alphabet.end()).size())
            << "type " << c.type << " never drew some of its characters";
    }
}

TEST(Random, CharactersAreDrawnEvenly) {
    const std::string text = Random::GetRandomString("ab", 10000).Value();
    const auto as = std::count(text.begin(), text.end(), 'a');
    // About 5000 are expected with a standard deviation of 50, so the limits lie ten deviations
    // away.
    EXPECT_GT(as, 4500);
    EXPECT_LT(as, 5500);
}

TEST(Random, EmptyAlphabetIsAnErrorUnlessNothingIsAsked) {
    EXPECT_FALSE(Random::GetRandomString(0, 5));
    EXPECT_FALSE(Random::GetRandomString("", 1));
    // The length is what decides: with nothing to draw, even an empty alphabet succeeds, and a
    // negative length counts as zero.
    EXPECT_EQ(Random::GetRandomString("", 0).Value(), "");
    EXPECT_EQ(Random::GetRandomString(7, -1).Value(), "");
}

}  // namespace
}  // namespace protocol
