/*
 * Compares percent-encoding and form encoding with fixed expected strings, working byte by byte,
 * so a two-byte UTF-8 letter becomes two escapes.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlTest, EncodesEverythingButUnreservedBytes) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"a&b=c/d?e#f%", "a%26b%3Dc%2Fd%3Fe%23f%25"},
        {"{\"k\":1}", "%7B%22k%22%3A1%7D"},
        {"\xc3\xa9", "%C3%A9"},
        {"\r\n", "%0D%0A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UrlEncode(c.text), c.encoded);
    }
    // The explicit length is needed because a plain C string would end at the zero byte and encode
    // as empty text.
    EXPECT_EQ(UrlEncode(std::string_view("\0", 1)), "%00");
}

TEST(UrlTest, FormEncodingKeepsFieldOrder) {
    EXPECT_EQ(FormEncode({}), "");
    EXPECT_EQ(FormEncode({{"vc", "AB-12"}, {"nn", "Ann Lee"}, {"empty", ""}}), "vc=AB-12&nn=Ann%20Lee&empty=");
}

} // namespace
} // namespace engine
