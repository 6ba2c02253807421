#pragma once
// Private to engine/realtime: includes Asio and OpenSSL.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <asio.hpp>
#include <asio/ssl.hpp>

namespace engine::realtime::detail {

/// "address:port", with IPv6 addresses in brackets.
std::string EndpointText(const asio::ip::tcp::endpoint& endpoint);

/// The reason an OpenSSL-backed operation failed, with the certificate check's verdict when
/// that is what failed.
std::string TlsErrorText(const asio::error_code& ec, SSL* ssl);

/// One TCP connection, plain or TLS. Used only on its io_context's thread.
class Transport {
public:
    /// `tls` null: plain TCP.
    Transport(asio::io_context& io, asio::ssl::context* tls);

    asio::ip::tcp::socket& Socket() { return tls ? tls->next_layer() : *plain; }
    bool IsTls() const { return tls.has_value(); }
    asio::ssl::stream<asio::ip::tcp::socket>& Tls() { return *tls; }

    template <class Buffers, class Handler>
    void AsyncReadSome(const Buffers& buffers, Handler&& handler) {
        if (tls)
            tls->async_read_some(buffers, std::forward<Handler>(handler));
        else
            plain->async_read_some(buffers, std::forward<Handler>(handler));
    }
    template <class Buffers, class Handler>
    void AsyncWrite(const Buffers& buffers, Handler&& handler) {
        if (tls)
            asio::async_write(*tls, buffers, std::forward<Handler>(handler));
        else
            asio::async_write(*plain, buffers, std::forward<Handler>(handler));
    }
    /// Ends the sending direction once everything written so far has gone out.
    void ShutdownSend();
    /// Closes the socket; pending operations complete with operation_aborted.
    void Close();
    bool IsOpen() { return Socket().is_open(); }

private:
    std::optional<asio::ip::tcp::socket> plain;
    std::optional<asio::ssl::stream<asio::ip::tcp::socket>> tls;
};

/// Cuts a byte stream into frames: a 4-byte big-endian body length, then the body.
class FrameReader {
public:
    enum class Result { FRAME, NEED_MORE, TOO_LARGE };

    /// Room for the next read (at least 4 KiB).
    asio::mutable_buffer Space();
    void Commit(std::size_t bytes) { end += bytes; }
    /// The next complete frame's body (valid until the next call), or why there is none.
    /// `declared` receives the length a too-large frame announced.
    Result Next(std::size_t maxBody, std::string_view& body, std::uint32_t& declared);
    /// Bytes held of a frame not yet complete (0 between frames).
    std::size_t Pending() const { return end - start; }
    /// The announced body length of the incomplete frame, when its header has arrived.
    std::optional<std::uint32_t> PendingLength() const;

private:
    std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(16 * 1024);
    std::size_t start = 0;
    std::size_t end = 0;
};

} // namespace engine::realtime::detail
