#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t AEAD_KEY_SIZE = 32;
inline constexpr std::size_t AEAD_NONCE_SIZE = 12;
inline constexpr std::size_t AEAD_TAG_SIZE = 16;

/// A 256-bit AES key.
using AeadKey = std::array<std::uint8_t, AEAD_KEY_SIZE>;

/// Encrypts and authenticates `plaintext` with AES-256-GCM under a fresh random nonce.
/// `out` becomes nonce (12 bytes) + ciphertext + tag (16 bytes). `associatedData` is authenticated
/// but not stored; Open must be given the same. Returns false (out cleared) when OpenSSL fails.
bool Seal(const AeadKey& key, std::string_view plaintext, std::string& out,
          std::string_view associatedData = {});

/// The plaintext of a blob made by Seal, or nullopt when it is too short, was made with another
/// key or associated data, or any byte of it was changed.
std::optional<std::string> Open(const AeadKey& key, std::string_view sealed,
                                std::string_view associatedData = {});

} // namespace engine
