/*
 * Seals and opens text for the account platform by chaining the engine's AES and Base64 helpers.
 * The forms without a key look it up in the configuration at each call and hand it to the others.
 * Failures come back as an empty string, which callers must test for.
 */
#include "platform/KvPlatformEnc.h"

#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/TextHelper.h"
#include "engine/crypto/AesEcb.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"

std::string KvPlatformEnc::Key() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetConfiguration().GetString(KEY_SETTING) : std::string();
}

std::string KvPlatformEnc::Encrypt(std::string_view text) { return Encrypt(text, Key()); }

std::string KvPlatformEnc::Decrypt(std::string_view base64) { return Decrypt(base64, Key()); }

std::string KvPlatformEnc::Encrypt(std::string_view text, std::string_view key) {
    const auto sealed = engine::Aes128EcbEncrypt(key, text);
    return sealed ? engine::Base64Encode(*sealed) : std::string();
}

std::string KvPlatformEnc::Decrypt(std::string_view base64, std::string_view key) {
    const auto bytes = engine::Base64Decode(base64);
    if (!bytes) return {};
    auto plain = engine::Aes128EcbDecrypt(key, *bytes);
    // A wrong key can by chance leave padding that looks valid, so the bytes must also be UTF-8 to
    // count as text.
    if (!plain || !engine::text::IsValidUtf8(*plain)) return {};
    return std::move(*plain);
}

std::string KvPlatformEnc::GenerateHash(std::string_view text) { return engine::Md5Hex(text); }
