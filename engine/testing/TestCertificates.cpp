#include "engine/testing/TestCertificates.h"

#include <filesystem>
#include <fstream>

#include "engine/crypto/LoopbackCertificates.h"

namespace engine::testing {

namespace {
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}
} // namespace

TestCertificates::TestCertificates(std::string dir, Fault fault) : folder(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder + ": " + ec.message();
        return;
    }
    caFile = folder + "/ca.pem";
    certFile = folder + "/server.pem";
    keyFile = folder + "/server.key";
    LoopbackCertificates made;
    LoopbackCertificateOptions options;
    options.expired = fault == Fault::EXPIRED;
    options.intermediate = fault == Fault::MISSING_INTERMEDIATE;
    if (!MakeLoopbackCertificates(made, error, options)) return;
    if (!WriteText(caFile, made.caPem) || !WriteText(certFile, made.certificatePem) ||
        !WriteText(keyFile, made.privateKeyPem))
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
