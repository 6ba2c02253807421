/*
 * Checks that RandomHex(n) gives two lowercase hex digits per byte, 16 making 32, and that two
 * calls differ.
 */
#include "engine/crypto/SecureRandom.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SecureRandomTest, RandomHexGivesDistinctLowercaseHex) {
    const std::string a = RandomHex(16);
    ASSERT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, RandomHex(16));
    EXPECT_EQ(RandomHex(0), "");
}

} // namespace
} // namespace engine
