#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Test, MatchesRfc4648Vectors) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    const Case cases[] = {
        {"", ""},           {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Base64Decode(c.encoded), std::optional<std::string>(c.plain));
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryPaddingLength) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    EXPECT_EQ(Base64Encode(std::string_view("\xfb\xff", 2)), "+/8=");   // the two symbols past 0-9
    for (std::size_t length : {253u, 254u, 255u, 256u}) {
        SCOPED_TRACE(length);
        const std::string bytes = all.substr(0, length);
        EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
    }
}

TEST(Base64Test, DecodeRejectsMalformedInput) {
    const char* cases[] = {
        "Zg=",        // length not a multiple of 4
        "Zg",         // padding left out
        "Zg==Zg==",   // padding before the end
        "Z===",       // too much padding
        "====",
        "Zm=8",       // padding inside the last group
        "Zh==",       // non-zero bits under the padding
        "Zm9=",
        "Zm-_",       // URL-safe alphabet
        "Zm8 ",       // whitespace
        "Zm8=\n",
        "Zm\x80v",    // byte outside ASCII
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64Decode(text), std::nullopt);
    }
}

} // namespace
} // namespace engine
