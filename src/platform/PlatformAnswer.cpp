/*
 * Opens the two nested layers of an answer and copies out the wanted fields. Each layer goes
 * through DecryptObject, which decrypts, parses and insists on an object. A failure in either
 * layer gives nothing, while a missing field only leaves its member empty or absent.
 */
#include "platform/PlatformAnswer.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "platform/KvPlatformEnc.h"

namespace {

std::optional<nlohmann::json> DecryptObject(std::string_view base64, std::string_view key) {
    const std::string plain = KvPlatformEnc::Decrypt(base64, key);
    if (plain.empty()) return std::nullopt;
    nlohmann::json value;
    if (!engine::ParseJson(plain, value) || !value.is_object()) return std::nullopt;
    return value;
}

std::optional<std::string> ValueText(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // Other types keep their JSON text: the number 1 gives "1", true gives "true".
    return it->dump();
}

std::string StringMember(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

std::optional<PlatformAnswer> PlatformAnswer::Decode(std::string_view body, std::string_view key) {
    const std::optional<nlohmann::json> outer = DecryptObject(body, key);
    if (!outer) return std::nullopt;
    const auto content = outer->find("content");
    if (content == outer->end() || !content->is_string()) return std::nullopt;
    // The inner object is encrypted in its own right under the same key, so it needs a second
    // decryption before parsing.
    const std::optional<nlohmann::json> inner = DecryptObject(content->get<std::string>(), key);
    if (!inner) return std::nullopt;

    PlatformAnswer answer;
    answer.result = ValueText(*inner, "result");
    answer.msg = StringMember(*inner, "msg");
    // This "content" is a plain object inside the decrypted result, unlike the encrypted text of
    // the same name outside.
    const auto data = inner->find("content");
    if (data != inner->end() && data->is_object()) {
        answer.uniqueId = StringMember(*data, "uniqueId");
        answer.token = StringMember(*data, "token");
        answer.toggle = ValueText(*data, "toggle");
    }
    return answer;
}
