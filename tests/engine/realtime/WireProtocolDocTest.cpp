// The example frames of docs/wire-protocol.md, read from the document itself: each decodes to
// what its text says, and encoding that message gives the same bytes back.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/realtime/WireCodec.h"

namespace {

using namespace engine::realtime;

// Every "```frame NAME" block of the document: its hexadecimal bytes, by name.
std::map<std::string, std::string> DocumentedFrames() {
    // The path starts from the compiled-in data directory, so the working directory does not
    // matter. If the document cannot be opened, the text stays empty, the map comes back empty,
    // and the frame count check in the test fails.
    std::string path = VEXMAR_TEST_DATA_DIR;
    path += "/../../docs/wire-protocol.md";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const std::string open = "```frame ";
    std::map<std::string, std::string> frames;
    // For "```frame ping", a newline, "01 02", a newline and "```" at position 0: the name ends at
    // 13 and is cut from 9 for 4 characters, the closing fence is found at 20, and the 6
    // characters from 14 hold the bytes.
    for (std::size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at)) {
        const std::size_t nameEnd = doc.find('\n', at);
        // When the name line has no end, nameEnd is npos and this search finds nothing either, so
        // testing both results afterwards is enough. An unclosed block ends the scan and keeps the
        // frames found before it.
        const std::size_t close = doc.find("```", nameEnd);
        if (nameEnd == std::string::npos || close == std::string::npos) break;
        const std::string name = doc.substr(at + open.size(), nameEnd - at - open.size());
        // Extraction splits on any white space, so a block may spread its bytes over several
        // lines. Each piece is read in base 16, and std::stoi throws on one that does not begin
        // with a hexadecimal number.
        std::istringstream hex(doc.substr(nameEnd + 1, close - nameEnd - 1));
        std::string bytes, pair;
        while (hex >> pair) bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
        // A repeated name replaces the earlier block, which leaves the map smaller than the number
        // of blocks in the document.
        frames[name] = bytes;
        // Going on behind the closing fence keeps it from being taken as part of the next opening
        // one.
        at = close + 3;
    }
    return frames;
}

// Runs one frame through the codec both ways and hands the message back for the field checks. It
// uses EXPECT and not ASSERT because gtest's ASSERT macros return without a value and cannot stand
// in a function that returns a Message.
Message Decode(const std::string& frame) {
    EXPECT_GE(frame.size(), wire::FRAME_HEADER_BYTES);
    const auto* data = reinterpret_cast<const std::uint8_t*>(frame.data());
    // The length field counts the body alone, without the header that carries it.
    EXPECT_EQ(wire::ReadFrameLength(data), frame.size() - wire::FRAME_HEADER_BYTES);
    Message m;
    std::string error;
    EXPECT_TRUE(wire::DecodeBody(data + wire::FRAME_HEADER_BYTES, frame.size() - wire::FRAME_HEADER_BYTES, m, error)) << error;
    // Encoding starts from the decoded message, not from the input bytes, so a field that decoding
    // dropped or a parameter whose type it changed shows up as a byte difference, even where the
    // test names no check for it.
    std::string again;
    EXPECT_TRUE(wire::EncodeFrame(m, again, error)) << error;
    EXPECT_EQ(again, frame) << "re-encoding differs";
    return m;
}

// Gives sixteen consecutive byte values: TokenFrom(0xa0) is a0, a1 and so on up to af.
ResumeToken TokenFrom(int first) {
    ResumeToken t{};
    for (int i = 0; i < 16; ++i) t[i] = static_cast<std::uint8_t>(first + i);
    return t;
}

} // namespace

TEST(WireProtocolDocTest, EveryExampleFrameDecodesAsDocumented) {
    const auto frames = DocumentedFrames();
    // A fatal check, because frames.at() below throws on a missing name. A frame added to the
    // document needs this count raised and a block of checks of its own below.
    ASSERT_EQ(frames.size(), 14u) << "the document's frame blocks were not all found";

    const Message h = Decode(frames.at("handshake"));
    EXPECT_EQ(h.kind, MessageKind::HANDSHAKE);
    EXPECT_EQ(h.protocolVersion, 1u);
    EXPECT_EQ(h.zone, "XZone");

    const Message ho = Decode(frames.at("handshake-ok"));
    EXPECT_EQ(ho.kind, MessageKind::HANDSHAKE_OK);
    EXPECT_EQ(ho.sessionKey, "5f2c9a0e41d7b386");

    const Message l = Decode(frames.at("login"));
    EXPECT_EQ(l.kind, MessageKind::LOGIN);
    EXPECT_EQ(l.userName, "u-42");
    EXPECT_EQ(l.password, "");
    EXPECT_EQ(l.zone, "XZone");
    // Keys are compared as a list, so their order in the frame counts as well as their names.
    EXPECT_EQ(l.params.GetKeys(), (std::vector<std::string>{"v", "lang"}));
    EXPECT_EQ(*l.params.GetType("v"), ParamType::INT);
    EXPECT_EQ(l.params.GetInt("v"), 71);
    EXPECT_EQ(l.params.GetUtfString("lang"), "en");

    const Message lo = Decode(frames.at("login-ok"));
    EXPECT_EQ(lo.kind, MessageKind::LOGIN_OK);
    EXPECT_EQ(lo.userId, 7);
    EXPECT_EQ(lo.userName, "u-42");
    EXPECT_EQ(lo.params.GetInt("nc"), 1);
    EXPECT_EQ(lo.token, TokenFrom(0xa0));

    const Message le = Decode(frames.at("login-error"));
    EXPECT_EQ(le.kind, MessageKind::LOGIN_ERROR);
    EXPECT_EQ(le.errorCode, 2);
    EXPECT_EQ(le.errorMessage, "INVALID_TOKEN");

    const Message req = Decode(frames.at("extension-request"));
    EXPECT_EQ(req.kind, MessageKind::EXTENSION_REQUEST);
    EXPECT_EQ(req.seq, 3u);
    EXPECT_EQ(req.ack, 2u);
    EXPECT_EQ(req.cmd, "bs");
    EXPECT_EQ(req.params.GetKeys(), (std::vector<std::string>{"c", "sid", "hp", "k", "t"}));
    EXPECT_EQ(req.params.GetInt("c"), 6);
    EXPECT_EQ(req.params.GetUtfString("sid"), "S1");
    EXPECT_EQ(*req.params.GetType("hp"), ParamType::DOUBLE);   // whole-valued, still a double
    EXPECT_EQ(req.params.GetDouble("hp"), 100.0);
    EXPECT_EQ(*req.params.GetType("k"), ParamType::FLOAT);
    EXPECT_EQ(req.params.GetFloat("k"), 0.5f);
    EXPECT_EQ(*req.params.GetType("t"), ParamType::LONG);
    // This value does not fit in 32 bits, so a decoder that narrowed it would fail here.
    EXPECT_EQ(req.params.GetLong("t"), 1767225600000LL);

    const Message resp = Decode(frames.at("extension-response"));
    EXPECT_EQ(resp.kind, MessageKind::EXTENSION_RESPONSE);
    EXPECT_EQ(resp.seq, 4u);
    EXPECT_EQ(resp.cmd, "bs");
    EXPECT_EQ(resp.params.GetInt("c"), 6);
    // The -1 checks that the sign survives, and 300 that an element is wider than one byte.
    EXPECT_EQ(resp.params.GetIntArray("w"), (std::vector<std::int32_t>{1, -1, 300}));
    // Fatal, since the next check dereferences the nested object.
    ASSERT_NE(resp.params.GetObject("o"), nullptr);
    EXPECT_TRUE(resp.params.GetObject("o")->GetBool("ok"));

    const Message mod = Decode(frames.at("moderator-message"));
    EXPECT_EQ(mod.kind, MessageKind::MODERATOR_MESSAGE);
    EXPECT_EQ(mod.seq, 5u);
    EXPECT_EQ(mod.sender, "mod");
    EXPECT_EQ(mod.message, "hi");
    EXPECT_EQ(mod.params.GetInt("c"), 1);

    const Message ping = Decode(frames.at("ping"));
    EXPECT_EQ(ping.kind, MessageKind::PING);
    EXPECT_EQ(ping.seq, 6u);
    EXPECT_EQ(ping.ack, 5u);
    EXPECT_EQ(ping.pingId, 1u);

    const Message pong = Decode(frames.at("pong"));
    EXPECT_EQ(pong.kind, MessageKind::PONG);
    EXPECT_EQ(pong.seq, 6u);
    // The same id as in the ping frame above, which is what ties the answer to its question.
    EXPECT_EQ(pong.pingId, 1u);

    const Message bye = Decode(frames.at("disconnect"));
    EXPECT_EQ(bye.kind, MessageKind::DISCONNECT);
    EXPECT_EQ(bye.seq, 7u);
    EXPECT_EQ(bye.reason, "kick");
    EXPECT_EQ(bye.detail, "");

    const Message resume = Decode(frames.at("resume"));
    EXPECT_EQ(resume.kind, MessageKind::RESUME);
    EXPECT_EQ(resume.token, TokenFrom(0xa0));
    EXPECT_EQ(resume.lastSeq, 4u);

    const Message resumed = Decode(frames.at("resume-ok"));
    EXPECT_EQ(resumed.kind, MessageKind::RESUME_OK);
    // The token differs from the one presented in the resume frame: b0 to bf here, a0 to af there.
    EXPECT_EQ(resumed.token, TokenFrom(0xb0));
    EXPECT_EQ(resumed.lastSeq, 3u);

    const Message ack = Decode(frames.at("ack"));
    EXPECT_EQ(ack.kind, MessageKind::ACK);
    EXPECT_EQ(ack.seq, 7u);
    EXPECT_EQ(ack.ack, 6u);
}
