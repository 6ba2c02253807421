/*
 * Wraps a plain or TLS socket behind one interface and cuts the received bytes into
 * length-prefixed frames. A reader asks `FrameReader` for space, commits what arrived, then calls
 * `Next` until it stops returning frames. The held bytes lie between `start` and `end`; making
 * room may move them, so a returned body must be used before the reader is called again.
 */
#include "engine/realtime/detail/Transport.h"

#include <cstring>

#include <openssl/x509.h>

#include "engine/realtime/WireCodec.h"

namespace engine::realtime::detail {

std::string EndpointText(const asio::ip::tcp::endpoint& endpoint) {
    const asio::ip::address a = endpoint.address();
    const std::string host = a.is_v6() ? "[" + a.to_string() + "]" : a.to_string();
    return host + ":" + std::to_string(endpoint.port());
}

std::string TlsErrorText(const asio::error_code& ec, SSL* ssl) {
    if (ssl) {
        // The certificate verdict comes first because it names the cause, where the error code may
        // report just a failed handshake.
        const long verdict = SSL_get_verify_result(ssl);
        if (verdict != X509_V_OK) return std::string("certificate rejected: ") + X509_verify_cert_error_string(verdict);
    }
    return ec.message();
}

Transport::Transport(asio::io_context& io, asio::ssl::context* context) {
    if (context)
        tls.emplace(io, *context);
    else
        plain.emplace(io);
}

void Transport::ShutdownSend() {
    asio::error_code ignored;
    Socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

void Transport::Close() {
    asio::error_code ignored;
    Socket().close(ignored);
}

asio::mutable_buffer FrameReader::Space() {
    // Nothing is held, so rewinding frees the whole buffer without a copy.
    if (start == end) start = end = 0;
    if (buffer.size() - end < 4096) {
        // Move the incomplete frame to the front, or grow when it fills the buffer already.
        if (start > 0) {
            std::memmove(buffer.data(), buffer.data() + start, end - start);
            end -= start;
            start = 0;
        }
        // One doubling is enough: the buffer starts at 16 KiB and does not shrink, so at least
        // that much is added.
        if (buffer.size() - end < 4096) buffer.resize(buffer.size() * 2);
    }
    return asio::buffer(buffer.data() + end, buffer.size() - end);
}

FrameReader::Result FrameReader::Next(std::size_t maxBody, std::string_view& body, std::uint32_t& declared) {
    const std::size_t have = end - start;
    if (have < wire::FRAME_HEADER_BYTES) return Result::NEED_MORE;
    const std::uint32_t length = wire::ReadFrameLength(buffer.data() + start);
    // Tested before the buffer grows for the body, so a huge announced length costs no memory. The
    // frame is not skipped: another call with the same limit gives the same answer.
    if (length > maxBody) {
        declared = length;
        return Result::TOO_LARGE;
    }
    if (have < wire::FRAME_HEADER_BYTES + length) {
        // The frame's size is known and allowed: make room for all of it at once.
        const std::size_t need = wire::FRAME_HEADER_BYTES + length;
        // A 20000-byte body needs 20004 bytes from `start`, so a 16 KiB buffer first moves what it
        // holds to the front and then grows.
        if (buffer.size() - start < need) {
            std::memmove(buffer.data(), buffer.data() + start, have);
            start = 0;
            end = have;
            if (buffer.size() < need) buffer.resize(need);
        }
        return Result::NEED_MORE;
    }
    body = std::string_view(reinterpret_cast<const char*>(buffer.data() + start + wire::FRAME_HEADER_BYTES), length);
    start += wire::FRAME_HEADER_BYTES + length;
    return Result::FRAME;
}

std::optional<std::uint32_t> FrameReader::PendingLength() const {
    if (end - start < wire::FRAME_HEADER_BYTES) return std::nullopt;
    return wire::ReadFrameLength(buffer.data() + start);
}

} // namespace engine::realtime::detail
