/*
 * Runs a small TLS server on its own thread for as long as the object lives. The constructor sets
 * up the TLS context, then the listening socket, and starts the thread last; a failure on the way
 * leaves an error text and no thread. The thread handles one connection at a time and shares only
 * the stop flag and the counters with the test while it runs, all atomic.
 */
#include "engine/testing/LegacyTlsPeer.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::testing {

struct LegacyTlsPeer::Context {
    SSL_CTX* ctx = nullptr;
    // SSL_CTX_free accepts null, so a context that could not be created needs no check.
    ~Context() { SSL_CTX_free(ctx); }
};

LegacyTlsPeer::LegacyTlsPeer(const std::string& certFile, const std::string& keyFile) : context(std::make_unique<Context>()) {
    SSL_CTX* ctx = context->ctx = SSL_CTX_new(TLS_server_method());
    // Security level 0 lets OpenSSL speak the old versions at all.
    const bool tlsOk = ctx && SSL_CTX_set_min_proto_version(ctx, TLS1_VERSION) == 1 &&
                       SSL_CTX_set_max_proto_version(ctx, TLS1_1_VERSION) == 1 &&
                       SSL_CTX_set_cipher_list(ctx, "DEFAULT:@SECLEVEL=0") == 1 &&
                       SSL_CTX_use_certificate_chain_file(ctx, certFile.c_str()) == 1 &&
                       SSL_CTX_use_PrivateKey_file(ctx, keyFile.c_str(), SSL_FILETYPE_PEM) == 1;
    if (!tlsOk) {
        error = "cannot set up the TLS context";
        ERR_clear_error();
        return;
    }
    SSL_CTX_set_security_level(ctx, 0);
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zeroed address leaves the port at 0, which makes the system pick a free one; getsockname
    // then reads back which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        error = std::string("cannot listen on loopback: ") + std::strerror(errno);
        return;
    }
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
}

// The thread uses the listener and the context, so it is joined before either goes. An idle thread
// notices the flag within about 20 ms, the poll timeout.
LegacyTlsPeer::~LegacyTlsPeer() {
    stop = true;
    if (thread.joinable()) thread.join();
    if (listener >= 0) ::close(listener);
}

void LegacyTlsPeer::Serve() {
    while (!stop) {
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Counted before the handshake, so a refusing client still shows up as a connection.
        ++connections;
        const timeval limit{2, 0};   // a client that never speaks does not hold the peer
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        if (SSL* ssl = SSL_new(context->ctx)) {
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1) {
                ++handshakes;
                SSL_shutdown(ssl);
            }
            SSL_free(ssl);
        }
        // A refused handshake leaves entries in this thread's OpenSSL error queue; they are
        // dropped before the next connection. The socket is closed separately because SSL_free
        // does not close a descriptor given through SSL_set_fd.
        ERR_clear_error();
        ::close(fd);
    }
}

} // namespace engine::testing
