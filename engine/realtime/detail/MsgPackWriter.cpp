/*
 * Encodes values as MessagePack by appending a tag byte and then, where the format needs them,
 * big-endian length or value bytes. The methods share two private helpers for those bytes and pick
 * a wider tag once a value or length outgrows the narrower one. An array header carries a count
 * alone, so the caller must follow it with exactly that many elements.
 */
#include "engine/realtime/detail/MsgPackWriter.h"

#include <cstring>

namespace engine::realtime::detail {

// Sends the highest of the chosen low bytes first, and `Byte` masks off whatever lies above:
// 0x1234 in two bytes gives 12 34.
void MsgPackWriter::BigEndian(std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) Byte(static_cast<unsigned>(value >> (8 * i)));
}

void MsgPackWriter::ArrayHeader(std::uint32_t count) {
    if (count <= 15) {
        Byte(0x90u | count);
    } else if (count <= 0xffff) {
        Byte(0xdc);
        BigEndian(count, 2);
    } else {
        Byte(0xdd);
        BigEndian(count, 4);
    }
}

void MsgPackWriter::Uint(std::uint64_t value) {
    if (value <= 0x7f) {
        Byte(static_cast<unsigned>(value));
    } else if (value <= 0xff) {
        Byte(0xcc);
        BigEndian(value, 1);
    } else if (value <= 0xffff) {
        Byte(0xcd);
        BigEndian(value, 2);
    } else if (value <= 0xffffffffu) {
        Byte(0xce);
        BigEndian(value, 4);
    } else {
        Byte(0xcf);
        BigEndian(value, 8);
    }
}

void MsgPackWriter::Int(std::int64_t value) {
    if (value >= 0) {
        Uint(static_cast<std::uint64_t>(value));
        return;
    }
    // In two's complement the low bytes hold the value at any width that fits it: -33 becomes d0
    // df, and -200 becomes d1 ff 38.
    const auto bits = static_cast<std::uint64_t>(value);
    if (value >= -32) {
        Byte(static_cast<unsigned>(bits));   // negative fixint
    } else if (value >= INT8_MIN) {
        Byte(0xd0);
        BigEndian(bits, 1);
    } else if (value >= INT16_MIN) {
        Byte(0xd1);
        BigEndian(bits, 2);
    } else if (value >= INT32_MIN) {
        Byte(0xd2);
        BigEndian(bits, 4);
    } else {
        Byte(0xd3);
        BigEndian(bits, 8);
    }
}

void MsgPackWriter::Float32(float value) {
    std::uint32_t bits = 0;
    // Copying the bits avoids an aliasing violation; 1.0f becomes ca 3f 80 00 00.
    std::memcpy(&bits, &value, sizeof bits);
    Byte(0xca);
    BigEndian(bits, 4);
}

void MsgPackWriter::Float64(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Byte(0xcb);
    BigEndian(bits, 8);
}

void MsgPackWriter::Str(std::string_view value) {
    const std::size_t n = value.size();
    if (n <= 31) {
        Byte(0xa0u | static_cast<unsigned>(n));
    } else if (n <= 0xff) {
        Byte(0xd9);
        BigEndian(n, 1);
    } else if (n <= 0xffff) {
        Byte(0xda);
        BigEndian(n, 2);
    } else {
        Byte(0xdb);
        BigEndian(n, 4);
    }
    out.append(value);
}

void MsgPackWriter::Bin(std::string_view bytes) {
    const std::size_t n = bytes.size();
    // Binary data has no one-byte header as short strings do, so an empty value still takes two
    // bytes, c4 00.
    if (n <= 0xff) {
        Byte(0xc4);
        BigEndian(n, 1);
    } else if (n <= 0xffff) {
        Byte(0xc5);
        BigEndian(n, 2);
    } else {
        Byte(0xc6);
        BigEndian(n, 4);
    }
    out.append(bytes);
}

} // namespace engine::realtime::detail
