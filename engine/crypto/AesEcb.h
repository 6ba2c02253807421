#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t AES128_KEY_SIZE = 16;
inline constexpr std::size_t AES_BLOCK_SIZE = 16;

/// AES-128 in ECB mode with PKCS#7 padding. ECB shows repeated blocks and authenticates nothing:
/// it exists only for peers whose protocol fixes it (the account platform's envelope); new
/// formats use `Seal`/`Open` (Aead.h).
/// Returns nullopt when the key is not 16 bytes or OpenSSL fails. The result is always a whole
/// number of blocks: an empty input gives one block of padding.
std::optional<std::string> Aes128EcbEncrypt(std::string_view key, std::string_view plaintext);

/// Reverses Aes128EcbEncrypt. Returns nullopt for a key that is not 16 bytes, a ciphertext that is
/// empty or not a whole number of blocks, and padding that is not valid PKCS#7.
std::optional<std::string> Aes128EcbDecrypt(std::string_view key, std::string_view ciphertext);

} // namespace engine
