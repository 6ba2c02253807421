/*
 * Stores typed values under text keys in a plain vector of entries, which keeps insertion order
 * and makes each lookup a linear scan. The typed setters pass through `Put`, which keeps keys
 * unique, and the typed getters combine `Find` with `As`, so a missing key and a wrong type end in
 * the same null and the same default. `detail::MakeParamObject` fills the vector directly and
 * relies on its caller for unique keys.
 */
#include "engine/realtime/ParamObject.h"

#include "engine/realtime/detail/ParamDetail.h"

namespace engine::realtime {

namespace {
// Shared fallbacks for the getters that return references. They live for the whole program, so a
// reference to one does not dangle after the call.
const std::string EMPTY_STRING;
const std::vector<bool> EMPTY_BOOLS;
const std::vector<std::int32_t> EMPTY_INTS;
const std::vector<std::int64_t> EMPTY_LONGS;
const std::vector<float> EMPTY_FLOATS;
const std::vector<double> EMPTY_DOUBLES;
const std::vector<std::string> EMPTY_STRINGS;
const std::vector<std::uint8_t> EMPTY_BYTES;

// Accepts null so that a result of `Find` can be passed straight in without a check at each
// getter.
template <class T>
const T* As(const ParamValue* v) {
    return v ? std::get_if<T>(v) : nullptr;
}
} // namespace

// Skips the per-key scan of `Put`, so the entries must already have unique keys. With a duplicate,
// `Find` would see only the first entry, and removing that one would bring the second into view.
ParamObject detail::MakeParamObject(std::vector<ParamEntry>&& entries) {
    ParamObject o;
    o.entries = std::move(entries);
    return o;
}

// Defaulted here, where `ParamObject` is complete: its entries can hold boxed objects of this same
// class.
ParamObject::ParamObject() = default;
ParamObject::~ParamObject() = default;
ParamObject::ParamObject(const ParamObject& other) = default;
ParamObject::ParamObject(ParamObject&& other) noexcept = default;
ParamObject& ParamObject::operator=(const ParamObject& other) = default;
ParamObject& ParamObject::operator=(ParamObject&& other) noexcept = default;

// The returned pointer aims into `entries`. Adding a new key, removing one or clearing the object
// can invalidate it, and replacing the value under the key changes what it points at.
const ParamValue* ParamObject::Find(std::string_view key) const {
    for (const Entry& e : entries)
        if (e.key == key) return &e.value;
    return nullptr;
}

bool ParamObject::ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<ParamType> ParamObject::GetType(std::string_view key) const {
    const ParamValue* v = Find(key);
    if (!v) return std::nullopt;
    return TypeOf(*v);
}

std::vector<std::string> ParamObject::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const Entry& e : entries) keys.push_back(e.key);
    return keys;
}

// Erasing shifts the later entries down, so the remaining keys keep their order. The loop must end
// right there because `erase` invalidates `it`, and unique keys mean there is no second match to
// look for.
bool ParamObject::RemoveElement(std::string_view key) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->key == key) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

// An existing key keeps its position but may change type: after putting a, b and then a again, the
// order is still a, b. The key text is copied only when a new entry is appended.
ParamObject& ParamObject::Put(std::string_view key, ParamValue value) {
    for (Entry& e : entries) {
        if (e.key == key) {
            e.value = std::move(value);
            return *this;
        }
    }
    entries.push_back({std::string(key), std::move(value)});
    return *this;
}

// The scalar setters name their alternative explicitly, so `PutInt` and `PutLong` store different
// types even for the same number.
ParamObject& ParamObject::PutBool(std::string_view key, bool value) { return Put(key, ParamValue(std::in_place_type<bool>, value)); }
ParamObject& ParamObject::PutInt(std::string_view key, std::int32_t value) { return Put(key, ParamValue(std::in_place_type<std::int32_t>, value)); }
ParamObject& ParamObject::PutLong(std::string_view key, std::int64_t value) { return Put(key, ParamValue(std::in_place_type<std::int64_t>, value)); }
ParamObject& ParamObject::PutFloat(std::string_view key, float value) { return Put(key, ParamValue(std::in_place_type<float>, value)); }
ParamObject& ParamObject::PutDouble(std::string_view key, double value) { return Put(key, ParamValue(std::in_place_type<double>, value)); }
ParamObject& ParamObject::PutUtfString(std::string_view key, std::string value) {
    return Put(key, ParamValue(std::in_place_type<std::string>, std::move(value)));
}
// Taking the value by copy or move lets an object be put into itself: the nested one is a snapshot
// from before the change.
ParamObject& ParamObject::PutObject(std::string_view key, ParamObject value) {
    return Put(key, ParamValue(std::in_place_type<detail::Box<ParamObject>>, std::move(value)));
}
ParamObject& ParamObject::PutArray(std::string_view key, ParamArray value) {
    return Put(key, ParamValue(std::in_place_type<detail::Box<ParamArray>>, std::move(value)));
}
// The array setters rely on the implicit conversion to `ParamValue`; each vector type selects its
// own alternative.
ParamObject& ParamObject::PutBoolArray(std::string_view key, std::vector<bool> value) { return Put(key, std::move(value)); }
ParamObject& ParamObject::PutIntArray(std::string_view key, std::vector<std::int32_t> value) { return Put(key, std::move(value)); }
ParamObject& ParamObject::PutLongArray(std::string_view key, std::vector<std::int64_t> value) { return Put(key, std::move(value)); }
ParamObject& ParamObject::PutFloatArray(std::string_view key, std::vector<float> value) { return Put(key, std::move(value)); }
ParamObject& ParamObject::PutDoubleArray(std::string_view key, std::vector<double> value) { return Put(key, std::move(value)); }
ParamObject& ParamObject::PutUtfStringArray(std::string_view key, std::vector<std::string> value) { return Put(key, std::move(value)); }
ParamObject& ParamObject::PutByteArray(std::string_view key, std::vector<std::uint8_t> value) { return Put(key, std::move(value)); }

bool ParamObject::GetBool(std::string_view key) const {
    const bool* v = As<bool>(Find(key));
    return v ? *v : false;
}

// Matches INT only. A LONG reads as 0 even when its number would fit, so use `GetLong` where the
// sender may use either width.
std::int32_t ParamObject::GetInt(std::string_view key) const {
    const std::int32_t* v = As<std::int32_t>(Find(key));
    return v ? *v : 0;
}

// Looks the key up once and then tries both integer types, so an INT of -5 comes back as a 64-bit
// -5.
std::int64_t ParamObject::GetLong(std::string_view key) const {
    const ParamValue* raw = Find(key);
    if (const std::int64_t* v = As<std::int64_t>(raw)) return *v;
    if (const std::int32_t* v = As<std::int32_t>(raw)) return *v;
    return 0;
}

float ParamObject::GetFloat(std::string_view key) const {
    const float* v = As<float>(Find(key));
    return v ? *v : 0.0f;
}

double ParamObject::GetDouble(std::string_view key) const {
    const double* v = As<double>(Find(key));
    return v ? *v : 0.0;
}

// Returns a reference into the entry, or the shared empty text. Copy it if the object may be
// changed while the text is still needed.
const std::string& ParamObject::GetUtfString(std::string_view key) const {
    const std::string* v = As<std::string>(Find(key));
    return v ? *v : EMPTY_STRING;
}

// Points at the nested object inside this one, which keeps ownership; do not delete it or hold it
// beyond this object's life.
const ParamObject* ParamObject::GetObject(std::string_view key) const {
    const auto* v = As<detail::Box<ParamObject>>(Find(key));
    return v ? &v->Get() : nullptr;
}

const ParamArray* ParamObject::GetArray(std::string_view key) const {
    const auto* v = As<detail::Box<ParamArray>>(Find(key));
    return v ? &v->Get() : nullptr;
}

// This and the array getters below return the stored vector without copying it. An empty result
// can mean a missing key, another type or an array that really is empty.
const std::vector<bool>& ParamObject::GetBoolArray(std::string_view key) const {
    const auto* v = As<std::vector<bool>>(Find(key));
    return v ? *v : EMPTY_BOOLS;
}
const std::vector<std::int32_t>& ParamObject::GetIntArray(std::string_view key) const {
    const auto* v = As<std::vector<std::int32_t>>(Find(key));
    return v ? *v : EMPTY_INTS;
}
const std::vector<std::int64_t>& ParamObject::GetLongArray(std::string_view key) const {
    const auto* v = As<std::vector<std::int64_t>>(Find(key));
    return v ? *v : EMPTY_LONGS;
}
const std::vector<float>& ParamObject::GetFloatArray(std::string_view key) const {
    const auto* v = As<std::vector<float>>(Find(key));
    return v ? *v : EMPTY_FLOATS;
}
const std::vector<double>& ParamObject::GetDoubleArray(std::string_view key) const {
    const auto* v = As<std::vector<double>>(Find(key));
    return v ? *v : EMPTY_DOUBLES;
}
const std::vector<std::string>& ParamObject::GetUtfStringArray(std::string_view key) const {
    const auto* v = As<std::vector<std::string>>(Find(key));
    return v ? *v : EMPTY_STRINGS;
}
const std::vector<std::uint8_t>& ParamObject::GetByteArray(std::string_view key) const {
    const auto* v = As<std::vector<std::uint8_t>>(Find(key));
    return v ? *v : EMPTY_BYTES;
}

// Starting from an explicit object keeps an empty one from being written as null. The ordered JSON
// type preserves the insertion order of the keys.
std::string ParamObject::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Entry& e : entries) out[e.key] = detail::ValueToJson(e.value);
    return detail::DumpJson(out);
}

// Entries are compared pairwise by position, so a=1, b=2 differs from b=2, a=1 although both hold
// the same pairs. The size check keeps the index valid for `other`.
bool ParamObject::operator==(const ParamObject& other) const {
    if (entries.size() != other.entries.size()) return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key != other.entries[i].key) return false;
        if (!detail::ValuesEqual(entries[i].value, other.entries[i].value)) return false;
    }
    return true;
}

} // namespace engine::realtime
