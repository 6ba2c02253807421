#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::realtime::detail {

/// Appends MessagePack to a byte string. Integers take their smallest format (unsigned formats
/// for values >= 0); floats and doubles always take float32 and float64, whole values included.
class MsgPackWriter {
public:
    explicit MsgPackWriter(std::string& out) : out(out) {}

    void ArrayHeader(std::uint32_t count);
    void Uint(std::uint64_t value);
    void Int(std::int64_t value);
    void Bool(bool value) { out.push_back(value ? '\xc3' : '\xc2'); }
    void Float32(float value);
    void Float64(double value);
    void Str(std::string_view value);
    void Bin(std::string_view bytes);

private:
    void Byte(unsigned value) { out.push_back(static_cast<char>(value & 0xff)); }
    void BigEndian(std::uint64_t value, int bytes);

    std::string& out;
};

} // namespace engine::realtime::detail
