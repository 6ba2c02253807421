#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/realtime/ParamArray.h"
#include "engine/realtime/ParamValue.h"

namespace engine::realtime {

class ParamObject;

/// One key and its value.
struct ParamEntry {
    std::string key;
    ParamValue value;

    ParamEntry() = default;
    /// The value is made in place from `v` (a value of one of its types, or a ParamValue).
    template <class V>
    ParamEntry(std::string k, V&& v) : key(std::move(k)), value(std::forward<V>(v)) {}
};

namespace detail {
/// For the decoder, which has already refused duplicate keys: adopts the entries as they are.
ParamObject MakeParamObject(std::vector<ParamEntry>&& entries);
} // namespace detail

/// The typed parameter object of game-server requests and answers: short text keys mapped to
/// typed values, kept in insertion order. Putting an existing key replaces its value in place.
/// Getters never fail: a missing key, or one holding another type, reads as 0, false, "" or an
/// empty array (`ContainsKey` and `GetType` tell these apart). The only conversion is that
/// `GetLong` widens an INT.
class ParamObject {
public:
    using Entry = ParamEntry;

    ParamObject();
    ~ParamObject();
    ParamObject(const ParamObject& other);
    ParamObject(ParamObject&& other) noexcept;
    ParamObject& operator=(const ParamObject& other);
    ParamObject& operator=(ParamObject&& other) noexcept;

    std::size_t Size() const { return entries.size(); }
    bool IsEmpty() const { return entries.empty(); }
    bool ContainsKey(std::string_view key) const;
    /// The key's type code, or nullopt when the key is missing.
    std::optional<ParamType> GetType(std::string_view key) const;
    std::vector<std::string> GetKeys() const;
    /// Removes the key; false when it was not there.
    bool RemoveElement(std::string_view key);
    void Clear() { entries.clear(); }
    const std::vector<Entry>& Entries() const { return entries; }

    ParamObject& PutBool(std::string_view key, bool value);
    ParamObject& PutInt(std::string_view key, std::int32_t value);
    ParamObject& PutLong(std::string_view key, std::int64_t value);
    ParamObject& PutFloat(std::string_view key, float value);
    ParamObject& PutDouble(std::string_view key, double value);
    ParamObject& PutUtfString(std::string_view key, std::string value);
    ParamObject& PutObject(std::string_view key, ParamObject value);
    ParamObject& PutArray(std::string_view key, ParamArray value);
    ParamObject& PutBoolArray(std::string_view key, std::vector<bool> value);
    ParamObject& PutIntArray(std::string_view key, std::vector<std::int32_t> value);
    ParamObject& PutLongArray(std::string_view key, std::vector<std::int64_t> value);
    ParamObject& PutFloatArray(std::string_view key, std::vector<float> value);
    ParamObject& PutDoubleArray(std::string_view key, std::vector<double> value);
    ParamObject& PutUtfStringArray(std::string_view key, std::vector<std::string> value);
    ParamObject& PutByteArray(std::string_view key, std::vector<std::uint8_t> value);
    /// Any value, by its variant alternative.
    ParamObject& Put(std::string_view key, ParamValue value);

    bool GetBool(std::string_view key) const;
    std::int32_t GetInt(std::string_view key) const;
    std::int64_t GetLong(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    double GetDouble(std::string_view key) const;
    const std::string& GetUtfString(std::string_view key) const;
    /// Null when the key is missing or holds another type.
    const ParamObject* GetObject(std::string_view key) const;
    const ParamArray* GetArray(std::string_view key) const;
    const std::vector<bool>& GetBoolArray(std::string_view key) const;
    const std::vector<std::int32_t>& GetIntArray(std::string_view key) const;
    const std::vector<std::int64_t>& GetLongArray(std::string_view key) const;
    const std::vector<float>& GetFloatArray(std::string_view key) const;
    const std::vector<double>& GetDoubleArray(std::string_view key) const;
    const std::vector<std::string>& GetUtfStringArray(std::string_view key) const;
    const std::vector<std::uint8_t>& GetByteArray(std::string_view key) const;
    /// The raw value, or null when the key is missing.
    const ParamValue* Find(std::string_view key) const;

    /// One-line JSON for logs, keys in insertion order; invalid UTF-8 in keys or texts is
    /// replaced by U+FFFD, byte arrays are written as Base64 text.
    std::string ToJson() const;

    /// Same keys in the same order with equal values and types.
    bool operator==(const ParamObject& other) const;

private:
    friend ParamObject detail::MakeParamObject(std::vector<ParamEntry>&& entries);
    std::vector<Entry> entries;
};

} // namespace engine::realtime
