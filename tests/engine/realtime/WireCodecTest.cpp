/*
 * Checks the binary message codec by round trips, by exact bytes and by the errors it reports. A
 * body is a MessagePack array that starts with the message kind, and parameters are an array of
 * [key, type code, value] entries, so each value carries its type. The helpers build raw bytes and
 * pass messages through EncodeBody and DecodeBody. Refusals are matched on part of the error text,
 * so rewording an error in the codec means changing these tables too.
 */
#include "engine/realtime/WireCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine::realtime;

namespace {

// Takes ints so that hex values and character literals can be mixed in one list without narrowing
// errors; each is cut to a byte.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<std::uint8_t> out;
    for (int b : list) out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

void Append(std::vector<std::uint8_t>& to, std::initializer_list<int> list) {
    for (int b : list) to.push_back(static_cast<std::uint8_t>(b));
}

std::vector<std::uint8_t> Body(const Message& m) {
    std::string body, error;
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions need a function returning
    // void. After a failure the helper still returns whatever body holds.
    EXPECT_TRUE(wire::EncodeBody(m, body, error)) << error;
    return {body.begin(), body.end()};
}

Message RoundTrip(const Message& m) {
    const auto body = Body(m);
    // Decoding into a fresh message means that a field the codec leaves out shows up as its
    // default in the caller's checks.
    Message back;
    std::string error;
    EXPECT_TRUE(wire::DecodeBody(body.data(), body.size(), back, error)) << error;
    return back;
}

} // namespace

TEST(WireCodecTest, EveryValueTypeSurvivesARoundTripWithItsType) {
    ParamObject inner;
    // Negative and beyond 32 bits, so a nested long cut to an int would not compare equal.
    inner.PutLong("t", -(1LL << 40));
    ParamArray mixed;
    mixed.AddBool(true).AddDouble(3.0).AddObject(inner);
    Message m;
    m.kind = MessageKind::EXTENSION_RESPONSE;
    m.seq = 9;
    m.cmd = "bs";
    // The smallest int and the largest long test the limits of their ranges, and the arrays below
    // add an empty text and the byte 255.
    m.params.PutBool("b", true)
        .PutInt("i", INT32_MIN)
        .PutLong("l", INT64_MAX)
        .PutFloat("f", 2.0f)
        .PutDouble("d", 100.0)
        .PutUtfString("s", "Ünïcødé 漢字")
        .PutObject("o", inner)
        .PutArray("a", mixed)
        .PutBoolArray("ba", {true, false})
        .PutIntArray("ia", {1, -1, 300})
        .PutLongArray("la", {1LL << 50})
        .PutFloatArray("fa", {1.0f})
        .PutDoubleArray("da", {1.0, 0.25})
        .PutUtfStringArray("sa", {"x", ""})
        .PutByteArray("y", {0, 255});
    const Message back = RoundTrip(m);
    EXPECT_EQ(back.cmd, "bs");
    EXPECT_EQ(back.seq, 9u);
    // Comparing whole objects covers keys, types and nested values in one check; the JSON dump
    // shows what came back if it fails.
    EXPECT_TRUE(back.params == m.params) << back.params.ToJson();
    EXPECT_EQ(*back.params.GetType("d"), ParamType::DOUBLE);   // a whole double stays a double
    EXPECT_EQ(*back.params.GetType("f"), ParamType::FLOAT);
}

TEST(WireCodecTest, WholeDoublesAndFloatsKeepTheirOwnFormats) {
    ParamObject o;
    // 1.0 could be packed as a one-byte integer. The codec must instead write the full tag for
    // each type: 0xcb with eight bytes for the double, 0xca with four for the float.
    o.PutDouble("d", 1.0).PutFloat("f", 1.0f);
    std::string body, error;
    ASSERT_TRUE(wire::EncodeParams(o, body, error));
    // [["d", 5, float64 1.0], ["f", 4, float32 1.0]]
    const auto expected = Bytes({0x92, 0x93, 0xa1, 'd', 0x05, 0xcb, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0,   //
                                 0x93, 0xa1, 'f', 0x04, 0xca, 0x3f, 0x80, 0, 0});
    EXPECT_EQ(std::vector<std::uint8_t>(body.begin(), body.end()), expected);
}

TEST(WireCodecTest, EveryMessageKindRoundTrips) {
    Message h;
    h.kind = MessageKind::HANDSHAKE;
    h.protocolVersion = wire::PROTOCOL_VERSION;
    h.zone = "XZone";
    EXPECT_EQ(RoundTrip(h).zone, "XZone");

    Message login;
    login.kind = MessageKind::LOGIN;
    login.userName = "u";
    login.password = "p";
    login.zone = "XZone";
    login.params.PutInt("v", 71);
    const Message l2 = RoundTrip(login);
    EXPECT_EQ(l2.userName, "u");
    EXPECT_EQ(l2.password, "p");
    EXPECT_EQ(l2.params.GetInt("v"), 71);

    Message ok;
    ok.kind = MessageKind::LOGIN_OK;
    ok.userId = 12;
    ok.userName = "u";
    // Setting the first and the last of the 16 bytes reveals a token that is shortened, shifted or
    // reversed.
    ok.token[0] = 0xaa;
    ok.token[15] = 0x55;
    const Message ok2 = RoundTrip(ok);
    EXPECT_EQ(ok2.userId, 12);
    EXPECT_EQ(ok2.token, ok.token);

    Message ping;
    ping.kind = MessageKind::PING;
    // Above 32 bits, so a sequence number narrowed on the way would come back different.
    ping.seq = 1ULL << 40;
    ping.ack = 7;
    ping.pingId = 3;
    const Message p2 = RoundTrip(ping);
    EXPECT_EQ(p2.seq, 1ULL << 40);
    EXPECT_EQ(p2.ack, 7u);
    EXPECT_EQ(p2.pingId, 3u);

    Message bye;
    bye.kind = MessageKind::DISCONNECT;
    bye.seq = 4;
    bye.reason = "kick";
    bye.detail = "by a moderator";
    const Message b2 = RoundTrip(bye);
    EXPECT_EQ(b2.reason, "kick");
    EXPECT_EQ(b2.detail, "by a moderator");

    Message resume;
    resume.kind = MessageKind::RESUME;
    resume.token = ok.token;
    resume.lastSeq = 41;
    EXPECT_EQ(RoundTrip(resume).lastSeq, 41u);
}

TEST(WireCodecTest, EncoderRefusesWhatThePeerWouldRefuse) {
    struct Case {
        const char* name;
        ParamObject params;
        std::string cmd;
        // Part of the expected error, enough to show that the intended check refused the message
        // and not some other one.
        const char* error;
    };
    ParamObject deep;
    // The empty object is level 1 and each pass wraps it once more, so MAX_PARAM_DEPTH passes give
    // one level too many.
    for (int i = 0; i < wire::MAX_PARAM_DEPTH; ++i) {
        ParamObject next;
        next.PutObject("n", deep);
        deep = std::move(next);
    }
    std::vector<Case> cases;
    // 0xc3 opens a two-byte UTF-8 sequence, and the text ends before the second byte.
    cases.push_back({"invalid UTF-8 value", ParamObject().PutUtfString("s", "\xc3"), "bs", "not valid UTF-8"});
    cases.push_back({"empty key", ParamObject().PutInt("", 1), "bs", "key is empty"});
    // 256 characters is the shortest key that breaks the limit of 255.
    cases.push_back({"long key", ParamObject().PutInt(std::string(256, 'k'), 1), "bs", "longer than 255"});
    cases.push_back({"33 levels", deep, "bs", "deeper than 32"});
    cases.push_back({"empty command", ParamObject(), "", "command is empty"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Message m;
        m.kind = MessageKind::EXTENSION_REQUEST;
        m.seq = 1;
        m.cmd = c.cmd;
        m.params = c.params;
        std::string body, error;
        EXPECT_FALSE(wire::EncodeBody(m, body, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(WireCodecTest, DepthLimitIsThirtyTwoLevels) {
    ParamObject deep;
    deep.PutInt("leaf", 1);
    // Starting at 1 counts the leaf object as the first level, so 31 wraps give exactly the 32
    // that are allowed.
    for (int i = 1; i < wire::MAX_PARAM_DEPTH; ++i) {   // 32 levels in all
        ParamObject next;
        next.PutObject("n", deep);
        deep = std::move(next);
    }
    std::string body, error;
    // ASSERT, because the body is reused below as the inner value of the deeper one.
    ASSERT_TRUE(wire::EncodeParams(deep, body, error)) << error;
    ParamObject back;
    EXPECT_TRUE(wire::DecodeParams(reinterpret_cast<const std::uint8_t*>(body.data()), body.size(), back, error)) << error;
    EXPECT_TRUE(back == deep);

    // One level more, written by hand since the encoder refuses it: [["n", 7, <deep>]].
    std::string deeper = "\x91\x93\xa1n\x07" + body;
    // The prefix opens an array of one entry, then the entry's three elements with key "n" and
    // type code 7. The accepted body becomes its value and so sits one level too deep.
    EXPECT_FALSE(wire::DecodeParams(reinterpret_cast<const std::uint8_t*>(deeper.data()), deeper.size(), back, error));
    EXPECT_NE(error.find("deeper than 32"), std::string::npos) << error;
}

TEST(WireCodecTest, MalformedBodiesAreErrorsAndLeaveTheOutputAlone) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> body;
        const char* error;
    };
    // An extension response [7, 1, "c", <params>] around the given parameter bytes.
    auto response = [](std::initializer_list<int> params) {
        // 0x94 opens an array of four and 0xa1 a text of one byte. The fourth element is left for
        // the caller's parameter bytes.
        auto b = Bytes({0x94, 0x07, 0x01, 0xa1, 'c'});
        Append(b, params);
        return b;
    };
    // 0x9n opens an array of n elements and 0xan a text of n bytes. "int out of range" packs
    // 0x80000000, which is 2147483648, one above the largest int. "count past the end" announces
    // four elements with three bytes left, and since an element takes at least one byte, that is
    // refused from the count alone. The hostile counts rely on the same comparison: it must come
    // before any space is reserved, or a few bytes could ask for billions of elements.
    const std::vector<Case> cases = {
        {"empty", {}, "empty body"},
        {"not an array", Bytes({0x07}), "not an array"},
        {"unknown kind", Bytes({0x92, 99, 0x00}), "unknown message kind 99"},
        {"kind 0", Bytes({0x92, 0x00, 0x00}), "unknown message kind 0"},
        {"wrong field count", Bytes({0x94, 0x0a, 0x01, 0x01, 0x01}), "has 4 fields, not 3"},
        {"too few fields", Bytes({0x93, 0x01, 0x00, 0x01}), "fields, not 4"},
        {"sequence before login", Bytes({0x94, 0x01, 0x05, 0x01, 0xa0}), "carries a sequence number"},
        {"kind is a text", Bytes({0x92, 0xa1, 'x', 0x00}), "message kind is not an unsigned"},
        {"int holding a text", response({0x91, 0x93, 0xa1, 'v', 0x02, 0xa1, 'x'}), "\"v\" is not a 32-bit integer"},
        {"int out of range", response({0x91, 0x93, 0xa1, 'v', 0x02, 0xce, 0x80, 0x00, 0x00, 0x00}), "not a 32-bit integer"},
        {"double written as int", response({0x91, 0x93, 0xa1, 'd', 0x05, 0x01}), "\"d\" is not a float64"},
        {"float written as double",
         response({0x91, 0x93, 0xa1, 'f', 0x04, 0xcb, 0x3f, 0xf0, 0, 0, 0, 0, 0, 0}), "\"f\" is not a float32"},
        {"bool holding an int", response({0x91, 0x93, 0xa1, 'b', 0x01, 0x01}), "is not a bool"},
        {"unknown type code", response({0x91, 0x93, 0xa1, 'u', 0x10, 0x01}), "type code 16 of \"u\" is unknown"},
        {"type code 0", response({0x91, 0x93, 0xa1, 'u', 0x00, 0x01}), "type code 0"},
        {"duplicate key", response({0x92, 0x93, 0xa1, 'k', 0x02, 0x01, 0x93, 0xa1, 'k', 0x02, 0x02}), "\"k\" appears twice"},
        {"entry of two", response({0x91, 0x92, 0xa1, 'k', 0x02}), "has 2 elements, not 3"},
        {"invalid UTF-8 text", response({0x91, 0x93, 0xa1, 's', 0x06, 0xa2, 0xc3, 0x28}), "not valid UTF-8"},
        {"invalid UTF-8 key", response({0x91, 0x93, 0xa1, 0xff, 0x02, 0x01}), "key is not valid UTF-8"},
        {"empty key", response({0x91, 0x93, 0xa0, 0x02, 0x01}), "key is empty"},
        {"map", Bytes({0x81, 0x01, 0x02}), "maps are not used"},
        {"nil", response({0x91, 0x93, 0xa1, 'n', 0x02, 0xc0}), "nil values are not used"},
        {"truncated", Bytes({0x93, 0x0a, 0x01, 0xa5, 'a'}), "ends inside a value"},
        {"count past the end", Bytes({0x94, 0x07, 0x01, 0xa1}), "more than the bytes left"},
        {"trailing bytes", Bytes({0x93, 0x0a, 0x01, 0x01, 0x00}), "1 bytes after the body"},
        {"hostile array count", Bytes({0xdd, 0xff, 0xff, 0xff, 0xff, 0x07}), "more than the bytes left"},
        {"hostile nested count", response({0xdd, 0x7f, 0xff, 0xff, 0xff}), "more than the bytes left"},
        {"hostile text length", response({0x91, 0x93, 0xa1, 's', 0x06, 0xdb, 0xff, 0xff, 0xff, 0xff}), "ends inside a value"},
        {"token of 15 bytes",
         Bytes({0x94, 0x0c, 0x00, 0xc4, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}), "not 16 bytes"},
        {"empty command", Bytes({0x94, 0x07, 0x01, 0xa0, 0x90}), "command is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Message out;
        // A marker: if decoding wrote into the output before finding the error, this text would be
        // gone.
        out.cmd = "untouched";
        std::string error;
        EXPECT_FALSE(wire::DecodeBody(c.body.data(), c.body.size(), out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(out.cmd, "untouched");
    }
}

TEST(WireCodecTest, DeepMessagePackNestingIsRefusedBeforeItIsBuilt) {
    // 100 nested arrays: deeper than any body may be, refused by the parser's depth limit.
    std::vector<std::uint8_t> body(100, 0x91);
    // The innermost integer completes the value, so the bytes are well formed and only the depth
    // can be the reason for refusal.
    body.push_back(0x01);
    Message out;
    std::string error;
    EXPECT_FALSE(wire::DecodeBody(body.data(), body.size(), out, error));
    // The parameter check says "deeper than 32", so this different wording shows that the parser
    // stopped first.
    EXPECT_NE(error.find("nesting deeper"), std::string::npos) << error;
}
