// Feeds arbitrary bytes to the account platform's answer decoder two ways: as the raw answer body
// (Base64, AES-128-ECB, JSON, then the same again for "content"), and as the inner result text
// sealed the way the platform seals it. Beyond "no crash": a sealed text decodes exactly when the
// engine's JSON reader takes all of it as an object.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "platform/KvPlatformEnc.h"
#include "platform/PlatformAnswer.h"

namespace {
constexpr const char* KEY = "kZyJvrPxjAnnKkrB";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)PlatformAnswer::Decode(text, KEY);

    const std::string inner = KvPlatformEnc::Encrypt(text, KEY);
    const std::string body = KvPlatformEnc::Encrypt(nlohmann::json{{"content", inner}}.dump(), KEY);
    const auto answer = PlatformAnswer::Decode(body, KEY);
    nlohmann::json parsed;
    const bool isObject = engine::ParseJson(text, parsed) && parsed.is_object();
    if (answer.has_value() != isObject) std::abort();
    return 0;
}
