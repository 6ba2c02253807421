/*
 * Encrypts and decrypts whole buffers with AES-128-ECB. Both public functions go through Run,
 * whose flag picks the direction, so key check, context handling and padding are shared;
 * decryption adds a length check of its own before the call.
 */
#include "engine/crypto/AesEcb.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>

namespace engine {
namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<std::string> Run(bool encrypt, std::string_view key, std::string_view input) {
    // Leaving one block below INT_MAX lets input plus padding still fit the int lengths that EVP
    // uses.
    if (key.size() != AES128_KEY_SIZE || input.size() > static_cast<std::size_t>(INT_MAX) - AES_BLOCK_SIZE)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // ECB has no initialization vector, hence the null before the direction flag.
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);   // PKCS#7; the default, stated for the reader
    // Padding adds 1 to 16 bytes: 16 bytes in give 32 out, while 5 give 16, and the resize below
    // drops the surplus.
    std::string out(input.size() + AES_BLOCK_SIZE, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), outBytes, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int last = 0;
    // On decryption this is where a partial last block or bad padding is refused.
    if (EVP_CipherFinal_ex(ctx.get(), outBytes + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

} // namespace

std::optional<std::string> Aes128EcbEncrypt(std::string_view key, std::string_view plaintext) {
    return Run(true, key, plaintext);
}

std::optional<std::string> Aes128EcbDecrypt(std::string_view key, std::string_view ciphertext) {
    if (ciphertext.empty() || ciphertext.size() % AES_BLOCK_SIZE != 0) return std::nullopt;
    return Run(false, key, ciphertext);
}

} // namespace engine
