/*
 * Turns a plaintext into one self-contained blob and back with AES-256-GCM, through OpenSSL's EVP
 * interface. Seal builds nonce, ciphertext and tag in a local buffer and hands it over only once
 * every step has succeeded; Open finds the same parts by offset and returns text only after the
 * tag check. Both feed the associated data before the text, as GCM requires, and chain their steps
 * through one `ok` flag, so the first failure skips the rest.
 */
#include "engine/crypto/Aead.h"

#include <algorithm>
#include <climits>
#include <memory>

#include <openssl/evp.h>

#include "engine/core/Log.h"
#include "engine/crypto/SecureRandom.h"

namespace engine {
namespace {

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// EVP takes lengths as int; checking first keeps the casts below from truncating a size.
bool FitsInt(std::size_t n) { return n <= static_cast<std::size_t>(INT_MAX); }

} // namespace

bool Seal(const AeadKey& key, std::string_view plaintext, std::string& out, std::string_view associatedData) {
    out.clear();
    if (!FitsInt(plaintext.size()) || !FitsInt(associatedData.size())) {
        LogError("aead: input too large to seal");
        return false;
    }
    // A 5-byte plaintext gives 12 + 5 + 16 = 33 bytes: ciphertext at offset 12, tag at offset 17.
    std::string sealed(AEAD_NONCE_SIZE + plaintext.size() + AEAD_TAG_SIZE, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    unsigned char* cipherText = nonce + AEAD_NONCE_SIZE;
    // Reusing a nonce under one key breaks GCM, so without fresh random bytes nothing is
    // encrypted.
    if (!SecureRandomBytes(nonce, AEAD_NONCE_SIZE)) return false;

    CipherContext ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1;
    if (ok && !associatedData.empty()) {
        // A null output pointer marks the input as associated data: it counts towards the tag but
        // produces no bytes.
        ok = EVP_EncryptUpdate(ctx.get(), nullptr, &len, Bytes(associatedData),
                               static_cast<int>(associatedData.size())) == 1;
    }
    // GCM is a stream mode: the update writes exactly plaintext.size() bytes and the final none.
    if (ok && !plaintext.empty()) {
        ok = EVP_EncryptUpdate(ctx.get(), cipherText, &len, Bytes(plaintext), static_cast<int>(plaintext.size())) == 1;
    }
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), cipherText + plaintext.size(), &len) == 1;
    // The tag exists only after the final call, so this step cannot move up.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(AEAD_TAG_SIZE),
                                   cipherText + plaintext.size()) == 1;
    if (!ok) {
        LogError("aead: AES-256-GCM encryption failed");
        return false;
    }
    out = std::move(sealed);
    return true;
}

std::optional<std::string> Open(const AeadKey& key, std::string_view sealed, std::string_view associatedData) {
    // The minimum of 28 bytes is a sealed empty plaintext; it also keeps the subtraction for
    // cipherSize from wrapping.
    if (sealed.size() < AEAD_NONCE_SIZE + AEAD_TAG_SIZE || !FitsInt(sealed.size()) || !FitsInt(associatedData.size())) {
        return std::nullopt;
    }
    const unsigned char* nonce = Bytes(sealed);
    const unsigned char* cipherText = nonce + AEAD_NONCE_SIZE;
    const std::size_t cipherSize = sealed.size() - AEAD_NONCE_SIZE - AEAD_TAG_SIZE;
    // The tag control takes a non-const pointer although it only reads.
    unsigned char tag[AEAD_TAG_SIZE];
    std::copy(cipherText + cipherSize, cipherText + cipherSize + AEAD_TAG_SIZE, tag);

    std::string plain(cipherSize, '\0');
    auto* plainBytes = reinterpret_cast<unsigned char*>(plain.data());
    CipherContext ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1;
    if (ok && !associatedData.empty()) {
        ok = EVP_DecryptUpdate(ctx.get(), nullptr, &len, Bytes(associatedData),
                               static_cast<int>(associatedData.size())) == 1;
    }
    if (ok && cipherSize > 0) {
        // These bytes are not authenticated yet, so they stay local until the final call accepts
        // the tag.
        ok = EVP_DecryptUpdate(ctx.get(), plainBytes, &len, cipherText, static_cast<int>(cipherSize)) == 1;
    }
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(AEAD_TAG_SIZE), tag) == 1;
    // The final call is where the tag is checked: it fails for any changed byte.
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), plainBytes + cipherSize, &len) == 1;
    if (!ok) return std::nullopt;
    return plain;
}

} // namespace engine
