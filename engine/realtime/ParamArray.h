#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/realtime/ParamValue.h"

namespace engine::realtime {

/// An ordered list of typed values of mixed types (each element keeps its own type code), the
/// array companion of `ParamObject`. Getters of an index out of range, or of an element of
/// another type, read as 0, false, "" or null, as the object's do.
class ParamArray {
public:
    ParamArray();
    ~ParamArray();
    ParamArray(const ParamArray& other);
    ParamArray(ParamArray&& other) noexcept;
    ParamArray& operator=(const ParamArray& other);
    ParamArray& operator=(ParamArray&& other) noexcept;

    std::size_t Size() const { return elements.size(); }
    bool IsEmpty() const { return elements.empty(); }
    std::optional<ParamType> GetType(std::size_t index) const;
    const std::vector<ParamValue>& Elements() const { return elements; }
    void Clear() { elements.clear(); }

    ParamArray& AddBool(bool value);
    ParamArray& AddInt(std::int32_t value);
    ParamArray& AddLong(std::int64_t value);
    ParamArray& AddFloat(float value);
    ParamArray& AddDouble(double value);
    ParamArray& AddUtfString(std::string value);
    ParamArray& AddObject(ParamObject value);
    ParamArray& AddArray(ParamArray value);
    ParamArray& Add(ParamValue value);

    bool GetBool(std::size_t index) const;
    std::int32_t GetInt(std::size_t index) const;
    std::int64_t GetLong(std::size_t index) const;
    float GetFloat(std::size_t index) const;
    double GetDouble(std::size_t index) const;
    const std::string& GetUtfString(std::size_t index) const;
    const ParamObject* GetObject(std::size_t index) const;
    const ParamArray* GetArray(std::size_t index) const;

    std::string ToJson() const;
    bool operator==(const ParamArray& other) const;

private:
    std::vector<ParamValue> elements;
};

} // namespace engine::realtime
