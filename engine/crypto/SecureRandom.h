#pragma once
#include <cstddef>
#include <string>

namespace engine {

/// Fills `out` with `size` bytes from the system's cryptographic generator (OpenSSL RAND_bytes).
/// Returns false, with the buffer's contents unspecified, when the generator fails.
bool SecureRandomBytes(void* out, std::size_t size);

/// `bytes` random bytes as lowercase hex (twice as many characters); empty when the generator fails.
std::string RandomHex(std::size_t bytes);

} // namespace engine
