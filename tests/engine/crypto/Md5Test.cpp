/*
 * Compares Md5Hex with known digests in lowercase hex, for text of several lengths and for a
 * single NUL byte. The 80-digit input exceeds MD5's 64-byte block, so it covers hashing across
 * more than one block.
 */
#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Md5Test, MatchesRfc1321Vectors) {
    struct Case {
        const char* input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Md5Hex(c.input), c.digest);
    }
    EXPECT_EQ(Md5Hex(std::string_view("\0", 1)), "93b885adfe0da089cdf634904fd59f71") << "bytes, not C strings";
}

} // namespace
} // namespace engine
