#pragma once
#include <string>
#include <string_view>

/// The account platform's cipher: AES-128-ECB with PKCS#7 padding under the key of the setting
/// "platform.aesKey" (16 characters, shared with the platform server), carried as Base64, and
/// the MD5 hash of the envelope. The format is the platform's; nothing of our own uses it.
class KvPlatformEnc {
public:
    static constexpr const char* KEY_SETTING = "platform.aesKey";

    /// Standard padded Base64 of the encrypted UTF-8 bytes; "" when the key is not 16 bytes.
    static std::string Encrypt(std::string_view text);
    /// Reverses `Encrypt`; "" for bad Base64, a wrong key or padding, or text that is not UTF-8.
    static std::string Decrypt(std::string_view base64);
    /// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string GenerateHash(std::string_view text);

    /// The same under an explicit key (the devserver and tests hold the key themselves).
    static std::string Encrypt(std::string_view text, std::string_view key);
    static std::string Decrypt(std::string_view base64, std::string_view key);

    /// The configured key; "" without a running engine.
    static std::string Key();
};
