#include "engine/testing/TestCertificates.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace engine::testing {

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Cert = std::unique_ptr<X509, X509Free>;

constexpr long VALID_SECONDS = 7L * 24 * 3600;

Key MakeKey() { return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256")); }

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A certificate for `key` named `commonName`, signed by `issuerKey` (itself when `issuer` is null).
Cert MakeCert(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey, bool ca) {
    Cert cert(X509_new());
    if (!cert) return nullptr;
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    serial[0] &= 0x7f;   // positive
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), VALID_SECONDS);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    bool ok = AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (ca) {
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        ok = ok && AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid") &&
             AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
             AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
             AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    }
    if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0) return nullptr;
    return cert;
}

bool WriteCert(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = PEM_write_X509(f, cert) == 1;
    return std::fclose(f) == 0 && ok;
}

bool WriteKey(const std::string& path, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    return std::fclose(f) == 0 && ok;
}

} // namespace

std::string TestCertificates::TempFolder(const std::string& name) {
    return (std::filesystem::temp_directory_path() / "vexmar-tests" /
            ("certs-" + name + "." + std::to_string(::getpid())))
        .string();
}

TestCertificates::TestCertificates(std::string dir) : folder(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder + ": " + ec.message();
        return;
    }
    caFile = folder + "/ca.pem";
    certFile = folder + "/server.pem";
    keyFile = folder + "/server.key";
    Key caKey = MakeKey();
    Key serverKey = MakeKey();
    if (!caKey || !serverKey) {
        error = "EC P-256 key generation failed";
        return;
    }
    Cert ca = MakeCert(caKey.get(), "vexmar test CA", nullptr, caKey.get(), true);
    Cert server = ca ? MakeCert(serverKey.get(), "localhost", ca.get(), caKey.get(), false) : nullptr;
    if (!ca || !server) {
        error = "certificate signing failed";
        ERR_clear_error();
        return;
    }
    if (!WriteCert(caFile, ca.get()) || !WriteCert(certFile, server.get()) || !WriteKey(keyFile, serverKey.get()))
        error = "cannot write the certificate files under " + folder;
}

TestCertificates::~TestCertificates() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

} // namespace engine::testing

#if defined(__SANITIZE_THREAD__)
// cpp-httplib comes prebuilt without ThreadSanitizer, so the sanitizer cannot see the locking of
// its thread pool and reports races between its own threads. Every program that runs a loopback
// TLS server makes its certificates here, so the suppression comes along with them.
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
#endif
