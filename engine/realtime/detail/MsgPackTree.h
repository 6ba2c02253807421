#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::realtime::detail {

/// One MessagePack value of a parsed body, in pre-order. Texts and byte strings point into the
/// parsed buffer, which must outlive the tree.
struct MpNode {
    enum Type : std::uint8_t { BOOL, UINT, NINT, FLOAT32, FLOAT64, STR, BIN, ARRAY };
    Type type = BOOL;
    std::uint32_t size = 0;   // elements of an array, bytes of a text or byte string
    std::uint32_t end = 0;    // index one past this value's last descendant
    union {
        bool b;
        std::uint64_t u;
        std::int64_t i;
        float f;
        double d;
        const char* p;
    };
    MpNode() : u(0) {}
    std::string_view Text() const { return {p, size}; }
};

/// Nesting limit of MessagePack arrays in one body: a parameter object nests two arrays deep
/// per level (the object and its entries), so 32 object levels plus the message fit.
inline constexpr int MSGPACK_MAX_DEPTH = 2 * 32 + 4;

/// Parses exactly one MessagePack value filling all of `data` with msgpack-c's visitor parser.
/// Maps, nil and extension values are refused (the protocol never uses them), as are nesting
/// deeper than `MSGPACK_MAX_DEPTH`, trailing bytes, and any array that declares more elements
/// than there are bytes left, so a hostile count never allocates. On failure `error` says why.
bool ParseMsgPack(const std::uint8_t* data, std::size_t size, std::vector<MpNode>& nodes, std::string& error);

} // namespace engine::realtime::detail
