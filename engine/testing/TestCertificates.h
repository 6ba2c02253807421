#pragma once
#include <string>

namespace engine::testing {

/// A certificate authority and a server certificate signed by it, made in the test process with
/// EC P-256 keys, for loopback TLS servers in tests: the server certificate names DNS:localhost,
/// IP:127.0.0.1 and IP:::1. The PEM files live in a folder of their own, removed on destruction.
class TestCertificates {
public:
    /// What is wrong with the server certificate, for tests that a client refuses it.
    enum class Fault {
        NONE,
        EXPIRED,                // ran out yesterday
        MISSING_INTERMEDIATE,   // signed by an intermediate CA that `CertFile` leaves out
    };

    /// Makes the keys and certificates under `folder` (created if needed). `Ok()` tells whether
    /// it worked; `Error()` says why not.
    explicit TestCertificates(std::string folder, Fault fault = Fault::NONE);
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }
    const std::string& Folder() const { return folder; }
    /// The CA certificate: what a client trusts (net.extraCaFile).
    const std::string& CaFile() const { return caFile; }
    /// The server's certificate and its private key.
    const std::string& CertFile() const { return certFile; }
    const std::string& KeyFile() const { return keyFile; }

private:
    std::string folder;
    std::string caFile;
    std::string certFile;
    std::string keyFile;
    std::string error;
};

} // namespace engine::testing
