/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time, by packing
 * each group into the low 24 bits of an integer. Encoding indexes the alphabet with 6-bit slices;
 * decoding uses the reverse table, built from that alphabet at compile time so that the two cannot
 * disagree.
 */
#include "engine/crypto/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t INVALID = 0xff;

constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table) v = INVALID;
    // Stops at 64 so that the string's terminating zero does not become a valid digit.
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = i;
    return table;
}
constexpr std::array<std::uint8_t, 256> DECODE = MakeDecodeTable();

} // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = (std::uint32_t(std::uint8_t(bytes[i])) << 16) |
                                (std::uint32_t(std::uint8_t(bytes[i + 1])) << 8) | std::uint8_t(bytes[i + 2]);
        out.push_back(ALPHABET[(n >> 18) & 63]);
        out.push_back(ALPHABET[(n >> 12) & 63]);
        out.push_back(ALPHABET[(n >> 6) & 63]);
        out.push_back(ALPHABET[n & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One byte left, "M" (0x4D), gives n = 0x4D0000, so digits 19 and 16: "TQ==".
        std::uint32_t n = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        out.push_back(ALPHABET[(n >> 18) & 63]);
        out.push_back(ALPHABET[(n >> 12) & 63]);
        out.push_back(rest == 2 ? ALPHABET[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // A non-empty text has at least 4 characters here, so looking at the second to last is in
    // range.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t n = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint8_t v = 0;
            if (k < digits) {
                v = DECODE[static_cast<unsigned char>(text[i + k])];
                if (v == INVALID) return std::nullopt;   // also catches '=' before the end
            }
            // Padding positions shift in zeros, so the bytes sit at the same place in every group.
            // "TQ==" gives 0x4D0000 and decodes to "M"; "TR==" gives 0x4D1000 and is refused
            // below.
            n = (n << 6) | v;
        }
        // Canonical form only: the bits that padding leaves over must be zero.
        if ((digits == 2 && (n & 0xffff) != 0) || (digits == 3 && (n & 0xff) != 0)) return std::nullopt;
        out.push_back(static_cast<char>((n >> 16) & 0xff));
        if (digits >= 3) out.push_back(static_cast<char>((n >> 8) & 0xff));
        if (digits == 4) out.push_back(static_cast<char>(n & 0xff));
    }
    return out;
}

} // namespace engine
