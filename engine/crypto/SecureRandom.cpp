/*
 * Supplies random bytes from OpenSSL, raw or as hex text; RandomHex draws its bytes through
 * SecureRandomBytes, so both fail the same way.
 */
#include "engine/crypto/SecureRandom.h"

#include <climits>
#include <vector>

#include <openssl/rand.h>

#include "engine/core/Log.h"

namespace engine {

bool SecureRandomBytes(void* out, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(out);
    // RAND_bytes takes an int count; large requests go in chunks.
    while (size > 0) {
        const int chunk = size > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
        if (RAND_bytes(bytes, chunk) != 1) {
            LogError("secure random: RAND_bytes failed");
            return false;
        }
        bytes += chunk;
        size -= static_cast<std::size_t>(chunk);
    }
    return true;
}

// Asking for zero bytes also returns an empty string, so only for larger counts does empty mean
// failure.
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (!SecureRandomBytes(raw.data(), raw.size())) return {};
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes * 2);
    for (unsigned char b : raw) {
        // High half first: 0xA7 becomes "a7".
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 0x0f]);
    }
    return hex;
}

} // namespace engine
