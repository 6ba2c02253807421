#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine::testing {

/// A TLS server on an ephemeral port of 127.0.0.1 that offers only TLS 1.0 and 1.1, for tests
/// that clients refuse such a peer: it takes each connection, tries the handshake, and closes.
class LegacyTlsPeer {
public:
    LegacyTlsPeer(const std::string& certFile, const std::string& keyFile);
    ~LegacyTlsPeer();
    LegacyTlsPeer(const LegacyTlsPeer&) = delete;
    LegacyTlsPeer& operator=(const LegacyTlsPeer&) = delete;

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }
    int Port() const { return port; }
    /// Connections taken, and handshakes that completed (none when every client refused).
    int Connections() const { return connections; }
    int Handshakes() const { return handshakes; }

private:
    void Serve();

    struct Context;
    std::unique_ptr<Context> context;
    int listener = -1;
    int port = 0;
    std::string error;
    std::atomic<bool> stop{false};
    std::atomic<int> connections{0};
    std::atomic<int> handshakes{0};
    std::thread thread;
};

} // namespace engine::testing
