#pragma once
// Deep copies of records: the copy and everything it holds are new objects. A copy holds what
// the record's JSON form would carry (its declared fields, nested records, lists and shared rows
// copied in turn); members that are not declared start fresh, as in a record read from JSON.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/io/JsonRecord.h"

namespace record_copy {

template <class T> inline constexpr bool IS_SHARED = false;
template <class U> inline constexpr bool IS_SHARED<std::shared_ptr<U>> = true;
template <class T> inline constexpr bool IS_OPTIONAL = false;
template <class U> inline constexpr bool IS_OPTIONAL<std::optional<U>> = true;
template <class T> inline constexpr bool IS_VECTOR = false;
template <class U, class A> inline constexpr bool IS_VECTOR<std::vector<U, A>> = true;
template <class T> inline constexpr bool IS_MAP = false;
template <class U, class C, class A> inline constexpr bool IS_MAP<std::map<std::string, U, C, A>> = true;

/// Values copied as they are: nothing in them is shared.
template <class T>
inline constexpr bool IS_PLAIN = !IS_SHARED<T> && !IS_OPTIONAL<T> && !IS_VECTOR<T> && !IS_MAP<T> && !engine::HasFields<T>;

template <class T>
void CopyValue(const T& from, T& to) {
    if constexpr (engine::json_detail::IS_SKIPPED<T>) {
        // References belong to templates; a record's JSON form leaves them out.
    } else if constexpr (IS_SHARED<T>) {
        using Plain = std::remove_const_t<typename T::element_type>;
        if (!from) {
            to.reset();
            return;
        }
        auto fresh = std::make_shared<Plain>();
        CopyValue(static_cast<const Plain&>(*from), *fresh);
        to = std::move(fresh);
    } else if constexpr (IS_OPTIONAL<T>) {
        if (!from) {
            to.reset();
            return;
        }
        to.emplace();
        CopyValue(*from, *to);
    } else if constexpr (IS_VECTOR<T>) {
        if constexpr (IS_PLAIN<typename T::value_type>) {
            to = from;
        } else {
            T fresh(from.size());
            for (std::size_t i = 0; i < from.size(); ++i) CopyValue(from[i], fresh[i]);
            to = std::move(fresh);
        }
    } else if constexpr (IS_MAP<T>) {
        T fresh;
        for (const auto& [key, value] : from) CopyValue(value, fresh[key]);
        to = std::move(fresh);
    } else if constexpr (engine::HasFields<T>) {
        T fresh{};
        engine::ForEachField<T>([&](const char*, auto member) { CopyValue(from.*member, fresh.*member); });
        to = std::move(fresh);
    } else {
        to = from;
    }
}

} // namespace record_copy

/// A new record equal to `record`, sharing nothing with it.
template <class T>
std::shared_ptr<T> DeepCopy(const T& record) {
    auto copy = std::make_shared<T>();
    record_copy::CopyValue(record, *copy);
    return copy;
}
