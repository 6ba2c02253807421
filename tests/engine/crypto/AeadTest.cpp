/*
 * Exercises authenticated encryption: Seal puts nonce, ciphertext and tag into one string, and
 * Open returns the plaintext only if key, blob and associated data all match, otherwise nullopt.
 * Keys are fixed but nonces are not, so sealed bytes are never compared with literals.
 */
#include "engine/crypto/Aead.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Byte i is seed + 7i modulo 256, so TestKey(1) starts 1, 8, 15, and keys from two different seeds
// differ in every byte.
AeadKey TestKey(std::uint8_t seed) {
    AeadKey key{};
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed + i * 7);
    return key;
}

TEST(AeadTest, SealThenOpenRoundTrips) {
    const AeadKey key = TestKey(1);
    const std::string binary("a\0b\xff", 4);
    for (const std::string& plain : {std::string(), std::string("hunter2"), binary, std::string(100000, 'x')}) {
        SCOPED_TRACE(plain.size());
        std::string sealed;
        ASSERT_TRUE(Seal(key, plain, sealed, "account.token"));
        EXPECT_EQ(sealed.size(), AEAD_NONCE_SIZE + plain.size() + AEAD_TAG_SIZE);
        EXPECT_EQ(Open(key, sealed, "account.token"), plain);
    }
}

TEST(AeadTest, EachSealUsesAFreshNonce) {
    const AeadKey key = TestKey(2);
    std::string a, b;
    ASSERT_TRUE(Seal(key, "same text", a));
    ASSERT_TRUE(Seal(key, "same text", b));
    // Repeating a nonce under one key would break the cipher's guarantees, even for equal text.
    EXPECT_NE(a.substr(0, AEAD_NONCE_SIZE), b.substr(0, AEAD_NONCE_SIZE));
    EXPECT_NE(a, b);
}

TEST(AeadTest, OpenRefusesAnyChange) {
    const AeadKey key = TestKey(3);
    const std::string plain = "password=correct horse";
    std::string sealed;
    ASSERT_TRUE(Seal(key, plain, sealed, "login"));
    auto flipped = [&](std::size_t at) {
        std::string s = sealed;
        s[at] = static_cast<char>(s[at] ^ 0x01);
        return s;
    };
    struct Case {
        const char* name;
        AeadKey key;
        std::string blob;
        std::string associatedData;
    };
    // The plaintext has 22 bytes, so offset AEAD_NONCE_SIZE + 3 lies in the ciphertext and the
    // last byte in the tag. The "shorter" row is one byte below the size of a sealed empty text.
    const Case cases[] = {
        {"nonce byte changed", key, flipped(0), "login"},
        {"ciphertext byte changed", key, flipped(AEAD_NONCE_SIZE + 3), "login"},
        {"tag byte changed", key, flipped(sealed.size() - 1), "login"},
        {"truncated by one byte", key, sealed.substr(0, sealed.size() - 1), "login"},
        {"byte appended", key, sealed + "x", "login"},
        {"shorter than nonce and tag", key, sealed.substr(0, AEAD_NONCE_SIZE + AEAD_TAG_SIZE - 1), "login"},
        {"empty", key, "", "login"},
        {"other key", TestKey(4), sealed, "login"},
        {"other associated data", key, sealed, "logout"},
        {"associated data left out", key, sealed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Open(c.key, c.blob, c.associatedData), std::nullopt);
    }
}

} // namespace
} // namespace engine
