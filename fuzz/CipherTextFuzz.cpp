// Feeds arbitrary text to the decoding path of the account platform's envelope: Base64, then
// AES-128-ECB with PKCS#7. Beyond "no crash": whatever decrypts encrypts back to the same bytes,
// and raw bytes that are not whole blocks never decrypt.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/crypto/AesEcb.h"
#include "engine/crypto/Base64.h"

namespace {
constexpr std::string_view KEY = "0123456789abcdef";

void Check(std::string_view cipher) {
    const auto plain = engine::Aes128EcbDecrypt(KEY, cipher);
    if (cipher.empty() || cipher.size() % engine::AES_BLOCK_SIZE != 0) {
        if (plain) std::abort();
        return;
    }
    if (!plain) return;
    const auto back = engine::Aes128EcbEncrypt(KEY, *plain);
    if (!back || *back != cipher) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text);
    if (const auto decoded = engine::Base64Decode(text)) {
        if (engine::Base64Encode(*decoded) != text) std::abort();
        Check(*decoded);
    }
    return 0;
}
