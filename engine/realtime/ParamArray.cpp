/*
 * Builds and reads an ordered list of mixed-type values held in one vector. The typed adders wrap
 * their argument in a chosen variant alternative and funnel into `Add`, while the typed getters go
 * through `At`, which joins the bounds check and the type check into one null result. JSON output
 * and equality walk the elements in order and leave each value to the shared helpers in `detail`.
 */
#include "engine/realtime/ParamArray.h"

#include "engine/realtime/ParamObject.h"
#include "engine/realtime/detail/ParamDetail.h"

namespace engine::realtime {

namespace {
// Has static storage because `GetUtfString` returns a reference, which must outlive the call when
// there is no text to point at.
const std::string EMPTY_STRING;

// The bounds test comes first, so `elements[index]` is not evaluated past the end. `get_if`
// matches the exact alternative and converts nothing.
template <class T>
const T* At(const std::vector<ParamValue>& elements, std::size_t index) {
    return index < elements.size() ? std::get_if<T>(&elements[index]) : nullptr;
}
} // namespace

// Defaulted here because the header sees `ParamObject` only as an incomplete type, and copying or
// destroying elements may need its full definition.
ParamArray::ParamArray() = default;
ParamArray::~ParamArray() = default;
ParamArray::ParamArray(const ParamArray& other) = default;
ParamArray::ParamArray(ParamArray&& other) noexcept = default;
ParamArray& ParamArray::operator=(const ParamArray& other) = default;
ParamArray& ParamArray::operator=(ParamArray&& other) noexcept = default;

std::optional<ParamType> ParamArray::GetType(std::size_t index) const {
    if (index >= elements.size()) return std::nullopt;
    return TypeOf(elements[index]);
}

// Growing the vector may move its elements, so pointers and references from earlier getter calls
// must not be kept across an add.
ParamArray& ParamArray::Add(ParamValue value) {
    elements.push_back(std::move(value));
    return *this;
}
// `in_place_type` names the alternative outright, so the stored type code follows the method
// called and not overload resolution.
ParamArray& ParamArray::AddBool(bool value) { return Add(ParamValue(std::in_place_type<bool>, value)); }
ParamArray& ParamArray::AddInt(std::int32_t value) { return Add(ParamValue(std::in_place_type<std::int32_t>, value)); }
ParamArray& ParamArray::AddLong(std::int64_t value) { return Add(ParamValue(std::in_place_type<std::int64_t>, value)); }
ParamArray& ParamArray::AddFloat(float value) { return Add(ParamValue(std::in_place_type<float>, value)); }
ParamArray& ParamArray::AddDouble(double value) { return Add(ParamValue(std::in_place_type<double>, value)); }
ParamArray& ParamArray::AddUtfString(std::string value) {
    return Add(ParamValue(std::in_place_type<std::string>, std::move(value)));
}
ParamArray& ParamArray::AddObject(ParamObject value) {
    return Add(ParamValue(std::in_place_type<detail::Box<ParamObject>>, std::move(value)));
}
// The argument is taken by value, so adding an array to itself nests a copy of its earlier state.
ParamArray& ParamArray::AddArray(ParamArray value) {
    return Add(ParamValue(std::in_place_type<detail::Box<ParamArray>>, std::move(value)));
}

bool ParamArray::GetBool(std::size_t index) const {
    const bool* v = At<bool>(elements, index);
    return v ? *v : false;
}
std::int32_t ParamArray::GetInt(std::size_t index) const {
    const std::int32_t* v = At<std::int32_t>(elements, index);
    return v ? *v : 0;
}
// Widens INT to LONG: a stored INT 7 reads as 7 here, while a LONG 7 read through `GetInt` gives
// 0.
std::int64_t ParamArray::GetLong(std::size_t index) const {
    if (const std::int64_t* v = At<std::int64_t>(elements, index)) return *v;
    if (const std::int32_t* v = At<std::int32_t>(elements, index)) return *v;
    return 0;
}
float ParamArray::GetFloat(std::size_t index) const {
    const float* v = At<float>(elements, index);
    return v ? *v : 0.0f;
}
double ParamArray::GetDouble(std::size_t index) const {
    const double* v = At<double>(elements, index);
    return v ? *v : 0.0;
}
const std::string& ParamArray::GetUtfString(std::size_t index) const {
    const std::string* v = At<std::string>(elements, index);
    return v ? *v : EMPTY_STRING;
}
const ParamObject* ParamArray::GetObject(std::size_t index) const {
    const auto* v = At<detail::Box<ParamObject>>(elements, index);
    return v ? &v->Get() : nullptr;
}
const ParamArray* ParamArray::GetArray(std::size_t index) const {
    const auto* v = At<detail::Box<ParamArray>>(elements, index);
    return v ? &v->Get() : nullptr;
}

// Starts from an explicit array because a default-made JSON value would be null for an empty list.
std::string ParamArray::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const ParamValue& v : elements) out.push_back(detail::ValueToJson(v));
    return detail::DumpJson(out);
}

// Comparing sizes first keeps the shared index valid in both vectors.
bool ParamArray::operator==(const ParamArray& other) const {
    if (elements.size() != other.elements.size()) return false;
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!detail::ValuesEqual(elements[i], other.elements[i])) return false;
    return true;
}

} // namespace engine::realtime
