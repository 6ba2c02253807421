#pragma once
#include <optional>
#include <string>
#include <string_view>

/// One answer of the account platform, read from its envelope: the body is the Base64 of the
/// encrypted outer JSON object, whose "content" is the Base64 of the encrypted result object.
struct PlatformAnswer {
    static constexpr const char* SUCCESS = "000";

    /// The result's "result" as text (a number in decimal); absent when the result has none.
    std::optional<std::string> result;
    /// "msg" when it is a text, else "".
    std::string msg;
    /// "content"."uniqueId" and "content"."token" when they are texts, else "".
    std::string uniqueId;
    std::string token;
    /// "content"."toggle" as text (a number in decimal), absent when missing.
    std::optional<std::string> toggle;

    /// Nothing when the body or its "content" does not decrypt under `key` and parse as a JSON
    /// object. Never throws.
    static std::optional<PlatformAnswer> Decode(std::string_view body, std::string_view key);
};
