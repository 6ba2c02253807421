#pragma once
#include <string>

namespace devserver {

/// A CA and a server certificate signed by it, as PEM text: what the devserver serves TLS with
/// when it is given no certificate. EC P-256 keys; the server certificate names DNS:localhost,
/// IP:127.0.0.1 and IP:::1 and is valid for 30 days. Clients trust `caPem`.
struct Certificates {
    std::string caPem;
    std::string certificatePem;
    std::string privateKeyPem;
};

/// False (with `error` set) when OpenSSL cannot make the keys or sign.
bool MakeCertificates(Certificates& out, std::string& error);

} // namespace devserver
