#pragma once
#include <string>

namespace engine {

/// A CA and a server certificate signed by it, as PEM text, for TLS servers on loopback (the
/// devserver when it is given no certificate, and tests). EC P-256 keys; the server certificate names DNS:localhost,
/// IP:127.0.0.1 and IP:::1 and is valid for 30 days. Clients trust `caPem`.
struct LoopbackCertificates {
    std::string caPem;
    std::string certificatePem;
    std::string privateKeyPem;
    /// With `LoopbackCertificateOptions::intermediate`: the CA between `caPem` and the server.
    std::string intermediatePem;
};

/// Faulty variants, for tests that a client refuses them.
struct LoopbackCertificateOptions {
    /// The server certificate ran out yesterday (valid from two days ago).
    bool expired = false;
    /// The server certificate is signed by an intermediate CA that `caPem` signed; a server that
    /// sends `certificatePem` alone leaves its chain incomplete.
    bool intermediate = false;
};

/// False (with `error` set) when OpenSSL cannot make the keys or sign.
bool MakeLoopbackCertificates(LoopbackCertificates& out, std::string& error,
                              const LoopbackCertificateOptions& options = {});

} // namespace engine
