#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/net/Url.h"

namespace engine {

class Configuration;

enum class HttpMethod : std::uint8_t { GET, POST };

/// Why a request did not succeed.
enum class HttpError : std::uint8_t {
    NONE,
    HTTP_STATUS,       // an answer came, with a status outside 200-299
    TIMEOUT,
    CERTIFICATE,       // the server's certificate did not verify
    CONNECT,           // name look-up, connection or TLS handshake failed
    TOO_LARGE,         // the answer passed the response size cap
    INVALID_REQUEST,   // bad URL, scheme other than http(s), line breaks in a header
    CANCELLED,
    TRANSFER,          // anything else that broke the transfer
};

struct HttpHeader {
    std::string name;
    std::string value;
};

/// What to send. Limits left at -1 take the configured defaults (net.timeoutMillis,
/// net.connectTimeoutMillis, net.maxResponseBytes).
struct HttpRequestDesc {
    HttpMethod method = HttpMethod::GET;
    std::string url;
    std::vector<HttpHeader> headers;
    HttpFields form;            // POST: sent URL-encoded as application/x-www-form-urlencoded
    std::string body;           // POST without form fields: sent as it is, with `contentType`
    std::string contentType;
    std::int64_t timeoutMillis = -1;          // the whole request, redirects included
    std::int64_t connectTimeoutMillis = -1;
    std::int64_t maxResponseBytes = -1;
};

/// One request in flight or done: its own handle on shared state. Done (and its callback
/// called) at a frame's delivery point on the main thread, never earlier than the next frame.
class HttpRequest {
public:
    struct State;
    explicit HttpRequest(std::shared_ptr<State> state);

    bool IsDone() const;
    /// The transfer completed and the status is 200-299.
    bool Succeeded() const;
    /// The HTTP status; 0 when no answer came.
    long Status() const;
    /// The answer's body (also on an HTTP error status); empty until done.
    const std::string& Text() const;
    std::span<const std::uint8_t> Bytes() const;
    /// "" on success; otherwise what went wrong, for the log and for players.
    const std::string& Error() const;
    HttpError ErrorKind() const;
    /// The URL without its query, fit for logs.
    const std::string& LoggedUrl() const;
    /// `co_await request.Operation()` in a routine.
    const AsyncOperation& Operation() const;
    /// Stops the transfer; the request then completes with CANCELLED at a delivery point (its
    /// callback is called). Does nothing once it is done.
    void Cancel();

private:
    std::shared_ptr<State> state;
};

/// The engine's HTTPS client (libcurl with OpenSSL). Transfers run on one worker thread; results
/// are handed to the main thread at the frame's delivery point. Server certificates are always
/// verified against the system's CAs plus, when the setting net.extraCaFile names a PEM file, the
/// CAs in it; there is no way to accept an unverified server. Reached with
/// `Engine::Current()->GetSystem<HttpClient>()`.
class HttpClient final : public EngineSystem {
public:
    explicit HttpClient(const Configuration& config);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a request. `onDone` is called once, on the main thread, while its owner lives.
    HttpRequest Send(HttpRequestDesc request, Action<const HttpRequest&> onDone = {});
    HttpRequest Get(std::string url, Action<const HttpRequest&> onDone = {});
    HttpRequest PostForm(std::string url, HttpFields fields, Action<const HttpRequest&> onDone = {});

    /// Requests started and not yet delivered.
    std::size_t InFlight() const;
    /// Longest wait of the settle barrier (tests that hold an answer on purpose lower it).
    void SetSettleTimeoutMillis(std::int64_t millis);

    void Deliver() override;
    /// Waits (bounded) until every request in flight to a loopback address has its answer
    /// queued, so that a loopback answer arrives in the frame after its request.
    void Settle() override;

private:
    friend class HttpRequest;
    void Wake();
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
