/*
 * Turns the text of an app list into B_Apps, from either a bare JSON array or the stored object
 * around it. Both readers bound the size, parse, check the shape and only then fill the fields, so
 * a caller gets a whole list or nothing.
 */
#include "platform/B_Apps.h"

#include "engine/io/JsonRecord.h"

namespace {
constexpr std::size_t MAX_LIST_BYTES = 1 << 20;
}

std::optional<B_Apps> B_Apps::FromAnswer(std::string_view answer) {
    // Read as the array it is; wrapping the text first would let an answer add members of its own.
    if (answer.size() > MAX_LIST_BYTES) return std::nullopt;
    nlohmann::json value;
    if (!engine::ParseJson(answer, value, MAX_LIST_BYTES) || !value.is_array()) return std::nullopt;
    B_Apps list;
    if (!engine::FromJson(list, nlohmann::json{{"apps", std::move(value)}})) return std::nullopt;
    return list;
}

std::optional<B_Apps> B_Apps::FromStored(std::string_view wrapped) {
    // The wrapper adds 9 bytes, eight before the array and one after, so an answer of exactly
    // MAX_LIST_BYTES still fits when it is read back.
    if (wrapped.size() > MAX_LIST_BYTES + 16) return std::nullopt;
    nlohmann::json value;
    if (!engine::ParseJson(wrapped, value, MAX_LIST_BYTES + 16) || !value.is_object() || !value.contains("apps") ||
        !value["apps"].is_array())
        return std::nullopt;
    B_Apps list;
    if (!engine::FromJson(list, value)) return std::nullopt;
    return list;
}

std::string B_Apps::Wrap(std::string_view answer) { return "{\"apps\":" + std::string(answer) + "}"; }
