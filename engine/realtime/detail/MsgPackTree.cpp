#include "engine/realtime/detail/MsgPackTree.h"

#include <algorithm>
#include <array>

#include <msgpack.hpp>

namespace engine::realtime::detail {

namespace {

// Builds the flat tree. Each value takes at least one byte, so after `visited` values at most
// `size - visited` bytes are left; the elements still owed by open arrays must fit in them.
class TreeBuilder {
public:
    /// Starts a body of `size` bytes whose tree goes to `into`.
    void Reset(std::size_t bodySize, std::vector<MpNode>& into, std::string& errorOut) {
        size = bodySize;
        nodes = &into;
        error = &errorOut;
        depth = 0;
        owed = 0;
        visited = 0;
    }

    bool visit_nil() { return Fail("nil values are not used by the protocol"); }
    bool visit_boolean(bool v) {
        MpNode n;
        n.type = MpNode::BOOL;
        n.b = v;
        return Push(n);
    }
    bool visit_positive_integer(std::uint64_t v) {
        MpNode n;
        n.type = MpNode::UINT;
        n.u = v;
        return Push(n);
    }
    bool visit_negative_integer(std::int64_t v) {
        MpNode n;
        n.type = MpNode::NINT;
        n.i = v;
        return Push(n);
    }
    bool visit_float32(float v) {
        MpNode n;
        n.type = MpNode::FLOAT32;
        n.f = v;
        return Push(n);
    }
    bool visit_float64(double v) {
        MpNode n;
        n.type = MpNode::FLOAT64;
        n.d = v;
        return Push(n);
    }
    bool visit_str(const char* v, std::uint32_t len) {
        MpNode n;
        n.type = MpNode::STR;
        n.p = v;
        n.size = len;
        return Push(n);
    }
    bool visit_bin(const char* v, std::uint32_t len) {
        MpNode n;
        n.type = MpNode::BIN;
        n.p = v;
        n.size = len;
        return Push(n);
    }
    bool visit_ext(const char*, std::uint32_t) { return Fail("extension values are not used by the protocol"); }

    bool start_array(std::uint32_t count) {
        if (depth >= MSGPACK_MAX_DEPTH) return Fail("nesting deeper than the limit");
        MpNode n;
        n.type = MpNode::ARRAY;
        n.size = count;
        if (!Push(n)) return false;
        owed += count;
        if (owed > size - std::min(size, visited))
            return Fail("an array declares " + std::to_string(count) + " elements, more than the bytes left");
        open[static_cast<std::size_t>(depth++)] = static_cast<std::uint32_t>(nodes->size() - 1);
        return true;
    }
    // An element stops being owed when it starts: from then on its own bytes count in `visited`.
    bool start_array_item() {
        --owed;
        return true;
    }
    bool end_array_item() { return true; }
    bool end_array() {
        (*nodes)[open[static_cast<std::size_t>(--depth)]].end = static_cast<std::uint32_t>(nodes->size());
        return true;
    }
    bool start_map(std::uint32_t) { return Fail("maps are not used by the protocol"); }
    bool start_map_key() { return false; }
    bool end_map_key() { return false; }
    bool start_map_value() { return false; }
    bool end_map_value() { return false; }
    bool end_map() { return false; }
    void parse_error(std::size_t, std::size_t offset) {
        if (error->empty()) *error = "malformed MessagePack at byte " + std::to_string(offset);
    }
    void insufficient_bytes(std::size_t, std::size_t) {
        if (error->empty()) *error = "the body ends inside a value";
    }
    bool referenced() const { return false; }
    void set_referenced(bool) {}
    void init() {}

private:
    bool Push(MpNode n) {
        ++visited;
        n.end = static_cast<std::uint32_t>(nodes->size() + 1);
        nodes->push_back(n);
        return true;
    }
    bool Fail(std::string why) {
        if (error->empty()) *error = std::move(why);
        return false;
    }

    std::size_t size = 0;
    std::vector<MpNode>* nodes = nullptr;
    std::string* error = nullptr;
    std::array<std::uint32_t, MSGPACK_MAX_DEPTH> open{};   // the arrays not yet closed
    int depth = 0;
    std::uint64_t owed = 0;
    std::size_t visited = 0;
};

// msgpack-c's parser with its visitor, kept by the thread between bodies: its stack of open
// arrays grows on first use and would otherwise cost an allocation per body.
struct ThreadParser {
    TreeBuilder builder;
    msgpack::detail::parse_helper<TreeBuilder> helper{builder};
};

ThreadParser& ParserOfThisThread() {
    thread_local ThreadParser parser;
    return parser;
}

} // namespace

bool ParseMsgPack(const std::uint8_t* data, std::size_t size, std::vector<MpNode>& nodes, std::string& error) {
    nodes.clear();
    error.clear();
    if (size == 0) {
        error = "empty body";
        return false;
    }
    // Every value takes at least one byte; a short body's tree fits this at once.
    nodes.reserve(std::min<std::size_t>(size, 256));
    ThreadParser& parser = ParserOfThisThread();
    parser.builder.Reset(size, nodes, error);
    parser.helper.init();
    std::size_t offset = 0;
    const msgpack::parse_return result = parser.helper.execute(reinterpret_cast<const char*>(data), size, offset);
    if (result == msgpack::PARSE_CONTINUE) parser.builder.insufficient_bytes(offset, offset);
    const bool ok = result == msgpack::PARSE_SUCCESS;
    if (!ok) {
        if (error.empty()) error = "malformed MessagePack";
        return false;
    }
    if (offset != size) {
        error = std::to_string(size - offset) + " bytes after the body's value";
        return false;
    }
    return true;
}

} // namespace engine::realtime::detail
