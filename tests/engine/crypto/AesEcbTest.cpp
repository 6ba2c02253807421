/*
 * Holds AES-128 in ECB mode with PKCS#7 padding to known ciphertexts, then checks a round trip
 * through Base64 and the inputs that must give nullopt. ECB encrypts each 16-byte block alone and
 * without a nonce, so exact output can be compared.
 */
#include "engine/crypto/AesEcb.h"

#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"

namespace engine {
namespace {

// Reads two digits at a time and silently drops an odd last one, so literals need an even number
// of digits.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

const std::string KEY = FromHex("000102030405060708090a0b0c0d0e0f");
// The first 17 bytes of the block that FIPS-197 encrypts under KEY (69c4e0d8... for the 16).
const std::string PLAIN = FromHex("00112233445566778899aabbccddeeff0011");

TEST(AesEcbTest, KnownAnswersAroundTheBlockSize) {
    struct Case {
        std::size_t length;
        const char* cipherHex;
    };
    // Padding adds 1 to 16 bytes, so 15 bytes give one block and 16 give two. The row for 0
    // reappears as the second block of the row for 16, since both are a full block of padding.
    const Case cases[] = {
        {0, "954f64f2e4e86e9eee82d20216684899"},    // one block of padding only
        {15, "77a0785a36a150ed8831ce8aef66ded4"},   // one byte of padding
        {16, "69c4e0d86a7b0430d8cdb78070b4c55a954f64f2e4e86e9eee82d20216684899"},   // a whole padding block
        {17, "69c4e0d86a7b0430d8cdb78070b4c55a4c4d10e1f5542fef3e2da31ff4b4471a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string plain = PLAIN.substr(0, c.length);
        const auto cipher = Aes128EcbEncrypt(KEY, plain);
        // Stops here on failure, before the optional is dereferenced.
        ASSERT_TRUE(cipher.has_value());
        EXPECT_EQ(*cipher, FromHex(c.cipherHex));
        EXPECT_EQ(Aes128EcbDecrypt(KEY, *cipher), plain);
    }
}

TEST(AesEcbTest, TextThroughBase64RoundTripsAndAnotherKeyDoesNotReadIt) {
    const std::string key = "0123456789abcdef";
    const std::string text = "{\"email\":\"a@b.c\",\"n\":\"\xc3\xa9\"}";
    const auto sealed = Aes128EcbEncrypt(key, text);
    ASSERT_TRUE(sealed.has_value());
    const auto decoded = Base64Decode(Base64Encode(*sealed));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(Aes128EcbDecrypt(key, *decoded), text);
    // A wrong key usually fails the padding check but can pass it by chance and yield garbage, so
    // the test asks only for a different text.
    EXPECT_NE(Aes128EcbDecrypt("fedcba9876543210", *decoded).value_or(""), text);
}

TEST(AesEcbTest, BadInputFailsCleanly) {
    struct Case {
        const char* name;
        std::string key;
        std::string cipher;
    };
    // Pad byte 0x11 is 17, more than a block, and 0x00 is below the minimum of one. Empty input is
    // refused because even empty text encrypts to a whole block. The key rows pair a valid
    // ciphertext with 15 and 17 bytes of key.
    const Case cases[] = {
        // Blocks made with padding off whose last byte is not valid PKCS#7.
        {"pad byte 0x11", KEY, FromHex("1a2d94b3111ca5f8bdc2c84dcc29ec47")},
        {"pad byte 0x00", KEY, FromHex("bf70c038d511f2a8b528e06691c6d42d")},
        {"pad bytes differ (03 02)", KEY, FromHex("6623a0ac3fd3fa0f1f75935c31589334")},
        {"empty", KEY, ""},
        {"partial block", KEY, FromHex("954f64f2e4e86e9eee82d202166848")},
        {"short key", KEY.substr(0, 15), FromHex("954f64f2e4e86e9eee82d20216684899")},
        {"long key", KEY + "x", FromHex("954f64f2e4e86e9eee82d20216684899")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Aes128EcbDecrypt(c.key, c.cipher), std::nullopt);
    }
    EXPECT_EQ(Aes128EcbEncrypt("short", "text"), std::nullopt);
}

} // namespace
} // namespace engine
