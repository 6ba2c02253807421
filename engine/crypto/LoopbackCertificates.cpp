/*
 * Creates a throwaway certificate chain in memory with OpenSSL and returns it as PEM text.
 * MakeLoopbackCertificates generates the keys, then has MakeCert sign from the top down: the CA
 * with its own key, an optional intermediate with the CA's key, and the server certificate with
 * whichever of the two is lowest. Pem turns the results into text, and the caller's struct is
 * filled only when every part exists.
 */
#include "engine/crypto/LoopbackCertificates.h"

#include <memory>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace engine {

namespace {

// One deleter with an overload per OpenSSL type, so each early return frees what was made so far.
struct Free {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
    void operator()(X509* x) const { X509_free(x); }
    void operator()(BIO* b) const { BIO_free(b); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Cert = std::unique_ptr<X509, Free>;

constexpr long VALID_SECONDS = 30L * 24 * 3600;

// Builds one extension from OpenSSL's configuration syntax. The context gives it both
// certificates, because some values are computed from the subject's or the issuer's key.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed whether or not adding worked.
    X509_EXTENSION_free(ext);
    return ok;
}

/// Validity in seconds from now.
struct Validity {
    // Starting an hour back lets a peer whose clock is somewhat slow accept a new certificate.
    long from = -3600;
    long until = VALID_SECONDS;
};
constexpr Validity EXPIRED{-2L * 24 * 3600, -24L * 3600};

// A certificate for `key`, signed by `issuerKey` (self-signed when `issuer` is null).
Cert MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca,
              Validity validity = {}) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) return nullptr;
    serial[0] &= 0x7f;   // positive
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), validity.from);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), validity.until);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate is its own signer; its subject name must already be set, since the
    // next line copies it as the issuer name.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // "hash" derives the identifier from the public key, so the key has to be set before this.
    bool ok = AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (ca) {
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // "keyid" copies the signer's subject key identifier, which MakeCert gives every
        // certificate it makes.
        ok = ok && AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid") &&
             AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
             AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
             AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    }
    // Signing comes last because the signature covers all fields above. X509_sign returns the
    // signature's length, so success is any positive value, not just 1.
    if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0) return nullptr;
    return cert;
}

std::string Pem(X509* cert) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509(bio.get(), cert) != 1) return {};
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    // The memory belongs to the BIO and has no terminating zero, so it is copied by length before
    // the BIO is freed.
    return std::string(data, static_cast<std::size_t>(n));
}

std::string Pem(EVP_PKEY* key) {
    std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
    // The null cipher writes the key unencrypted; loading it takes no passphrase.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return {};
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(n));
}

} // namespace

bool MakeLoopbackCertificates(LoopbackCertificates& out, std::string& error, const LoopbackCertificateOptions& options) {
    Key caKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    Key serverKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
    // Null here means either not requested or failed; the option tells the two apart in the next
    // check.
    Key middleKey(options.intermediate ? EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256") : nullptr);
    if (!caKey || !serverKey || (options.intermediate && !middleKey)) {
        error = "EC P-256 key generation failed";
        ERR_clear_error();
        return false;
    }
    Cert ca = MakeCert(caKey.get(), "vexmar loopback CA", nullptr, caKey.get(), true);
    Cert middle = ca && middleKey ? MakeCert(middleKey.get(), "vexmar loopback intermediate CA", ca.get(), caKey.get(), true)
                                  : nullptr;
    X509* signer = middle ? middle.get() : ca.get();
    EVP_PKEY* signerKey = middle ? middleKey.get() : caKey.get();
    // When a requested intermediate could not be made, no server certificate is signed directly by
    // the CA instead; the call fails below.
    Cert server = ca && (middle || !options.intermediate)
                      ? MakeCert(serverKey.get(), "localhost", signer, signerKey, false, options.expired ? EXPIRED : Validity{})
                      : nullptr;
    if (!ca || !server) {
        error = "certificate signing failed";
        ERR_clear_error();
        return false;
    }
    // Collected in a local first, so a failed call leaves `out` as it was.
    LoopbackCertificates made{Pem(ca.get()), Pem(server.get()), Pem(serverKey.get()), middle ? Pem(middle.get()) : ""};
    if (made.caPem.empty() || made.certificatePem.empty() || made.privateKeyPem.empty() ||
        (middle && made.intermediatePem.empty())) {
        error = "cannot write the certificates as PEM";
        return false;
    }
    out = std::move(made);
    return true;
}

} // namespace engine
