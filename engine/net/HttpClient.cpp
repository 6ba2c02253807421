/*
 * Runs HTTP transfers through curl's multi interface on one worker thread. Send validates a
 * request, stores it in a shared State and queues it; the worker starts it, drives the active
 * transfers together, classifies the outcome and puts the State on the finished list, from which
 * Deliver completes it and calls the callback on the main thread. Use of a State passes along with
 * it: main thread until queued, worker until finished, then main thread again, with the mutex
 * around each handover. The cancel flag is the exception and is therefore atomic.
 */
#include "engine/net/HttpClient.h"

#include <csignal>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/IpAddress.h"

namespace engine {

struct HttpRequest::State {
    // Set on the main thread before the request is queued; read-only afterwards.
    HttpRequestDesc desc;
    std::string loggedUrl;
    bool loopback = false;
    Action<const HttpRequest&> onDone;
    AsyncOperation op;
    std::atomic<bool> cancelRequested{false};

    // Written by the worker during the transfer; read by the main thread once delivered.
    std::string body;
    long status = 0;
    HttpError kind = HttpError::NONE;
    std::string error;
    bool tooLarge = false;
    std::size_t cap = 0;
    // curl writes here through a raw pointer for as long as the easy handle exists, so the buffer
    // lives in State and not on Start's stack.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
};

HttpRequest::HttpRequest(std::shared_ptr<State> s) : state(std::move(s)) {}
bool HttpRequest::IsDone() const { return state->op.IsDone(); }
bool HttpRequest::Succeeded() const { return IsDone() && state->kind == HttpError::NONE; }
long HttpRequest::Status() const { return IsDone() ? state->status : 0; }
// Before completion the worker may be appending to body, so a static empty string stands in. Bytes
// builds on this and is guarded the same way.
const std::string& HttpRequest::Text() const {
    static const std::string EMPTY;
    return IsDone() ? state->body : EMPTY;
}
std::span<const std::uint8_t> HttpRequest::Bytes() const {
    const std::string& text = Text();
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
const std::string& HttpRequest::Error() const {
    static const std::string EMPTY;
    return IsDone() ? state->error : EMPTY;
}
HttpError HttpRequest::ErrorKind() const { return IsDone() ? state->kind : HttpError::NONE; }
const std::string& HttpRequest::LoggedUrl() const { return state->loggedUrl; }
const AsyncOperation& HttpRequest::Operation() const { return state->op; }

namespace {

constexpr std::int64_t DEFAULT_TIMEOUT_MILLIS = 30'000;
constexpr std::int64_t DEFAULT_CONNECT_TIMEOUT_MILLIS = 10'000;
constexpr std::int64_t DEFAULT_MAX_RESPONSE_BYTES = 8 << 20;
constexpr int MAX_REDIRECTS = 5;

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Scheme, host, port and path of a URL (no user, query or fragment), and whether the host is a
// loopback name or address. False when curl cannot read the URL.
bool DescribeUrl(const std::string& url, std::string& logged, bool& loopback) {
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    char* path = nullptr;
    if (ok) ok = curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                 curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        curl_url_get(u, CURLUPART_PORT, &port, 0);
        curl_url_get(u, CURLUPART_PATH, &path, 0);
        logged = std::string(scheme) + "://" + host + (port ? std::string(":") + port : "") + (path ? path : "");
        std::string name = host;
        // curl hands back an IPv6 host with its brackets, but ParseIpAddress is given the bare
        // address: [::1] becomes ::1.
        if (name.size() > 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
        const auto address = ParseIpAddress(name);
        loopback = name == "localhost" || (address && IsLoopback(*address));
    }
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_free(path);
    curl_url_cleanup(u);
    return ok;
}

const char* MethodName(HttpMethod m) { return m == HttpMethod::GET ? "GET" : "POST"; }

} // namespace

struct HttpClient::Impl {
    std::int64_t timeoutMillis = DEFAULT_TIMEOUT_MILLIS;
    std::int64_t connectTimeoutMillis = DEFAULT_CONNECT_TIMEOUT_MILLIS;
    std::int64_t maxResponseBytes = DEFAULT_MAX_RESPONSE_BYTES;
    std::vector<X509*> extraCas;   // read once at start; the worker adds them to each TLS context
    CURLM* multi = nullptr;

    // Guards queued, finished, the two counters, stopping and settleTimeoutMillis. The limits and
    // extraCas above need no lock, as they are fixed before the worker starts.
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::vector<std::shared_ptr<HttpRequest::State>> queued;     // waiting for the worker
    std::vector<std::shared_ptr<HttpRequest::State>> finished;   // waiting for delivery
    std::size_t inFlight = 0;            // started, not yet delivered
    std::size_t loopbackPending = 0;     // loopback requests without a queued answer
    bool stopping = false;
    std::int64_t settleTimeoutMillis = 10'000;

    // Worker-only.
    std::vector<std::shared_ptr<HttpRequest::State>> active;
    std::thread worker;

    ~Impl() {
        for (X509* cert : extraCas) X509_free(cert);
    }

    // True when at least one certificate was read. Reading ends at the first one that cannot be
    // parsed, and those before it are kept.
    bool LoadExtraCas(const std::string& path) {
        BIO* bio = BIO_new_file(path.c_str(), "r");
        if (!bio) return false;
        while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) extraCas.push_back(cert);
        ERR_clear_error();   // the end of the file reads as an error
        BIO_free(bio);
        return !extraCas.empty();
    }

    // curl calls this on the worker for a new TLS context, before the handshake. The store takes
    // its own reference to each certificate, so ~Impl still has to release the loaded ones.
    static CURLcode AddExtraCas(CURL*, void* sslCtx, void* user) {
        auto* self = static_cast<Impl*>(user);
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
        // Adding a certificate the store already holds is not an error.
        for (X509* cert : self->extraCas) X509_STORE_add_cert(store, cert);
        ERR_clear_error();
        return CURLE_OK;
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* s = static_cast<HttpRequest::State*>(user);
        const std::size_t n = size * count;
        // Checked before the append, so body never exceeds cap. With a cap of 8,388,608 and
        // 8,388,600 bytes held, a block of 8 fits and one of 9 ends the transfer. This also
        // catches answers that announce no length, which CURLOPT_MAXFILESIZE_LARGE cannot judge
        // beforehand.
        if (s->body.size() + n > s->cap) {
            s->tooLarge = true;
            return 0;   // curl then ends the transfer with CURLE_WRITE_ERROR
        }
        s->body.append(data, n);
        return n;
    }

    // Runs on the worker: prepares and adds one transfer; false when curl refuses its options.
    bool Start(HttpRequest::State& s) {
        const HttpRequestDesc& d = s.desc;
        CURL* e = curl_easy_init();
        if (!e) return false;
        // Stored at once, so that after a false return further down Finish can still release the
        // handle.
        s.easy = e;
        // Negative means the client's limit. Zero is used as given, so a cap of 0 makes Write
        // refuse the first body byte.
        s.cap = static_cast<std::size_t>(d.maxResponseBytes >= 0 ? d.maxResponseBytes : maxResponseBytes);
        const std::int64_t timeout = d.timeoutMillis >= 0 ? d.timeoutMillis : timeoutMillis;
        const std::int64_t connectTimeout = d.connectTimeoutMillis >= 0 ? d.connectTimeoutMillis : connectTimeoutMillis;
        const bool https = d.url.rfind("https://", 0) == 0;
        bool ok = true;
        // After the first refused option the rest are skipped and Start returns false.
        // curl_easy_setopt is variadic, so each value must already have the type its option
        // expects, hence the casts to long and curl_off_t.
        auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(e, option, value) == CURLE_OK; };
        set(CURLOPT_URL, d.url.c_str());
        set(CURLOPT_PRIVATE, static_cast<void*>(&s));
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect never leaves TLS once a request started on it.
        set(CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, static_cast<long>(MAX_REDIRECTS));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeout));
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout));
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.cap));
        set(CURLOPT_WRITEFUNCTION, &Impl::Write);
        set(CURLOPT_WRITEDATA, static_cast<void*>(&s));
        set(CURLOPT_ERRORBUFFER, s.errorBuffer);
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_USERAGENT, "vexmar");
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        // If curl rejects the hook, ok turns false and the request fails rather than going out
        // without the extra CAs.
        if (!extraCas.empty()) {
            set(CURLOPT_SSL_CTX_FUNCTION, &Impl::AddExtraCas);
            set(CURLOPT_SSL_CTX_DATA, static_cast<void*>(this));
        }
        // Loopback never goes through a proxy from the environment.
        if (s.loopback) set(CURLOPT_PROXY, "");
        for (const HttpHeader& h : d.headers)
            s.headerList = curl_slist_append(s.headerList, (h.name + ": " + h.value).c_str());
        if (d.method == HttpMethod::POST) {
            // The size is set before CURLOPT_COPYPOSTFIELDS: curl then copies exactly that many
            // bytes, zero bytes included, and payload may go out of scope. In the other order curl
            // would measure the text only up to its first zero byte.
            std::string payload = d.form.empty() ? d.body : FormEncode(d.form);
            // A form needs no header of its own, because curl labels a POST
            // application/x-www-form-urlencoded by default.
            if (d.form.empty() && !d.contentType.empty())
                s.headerList = curl_slist_append(s.headerList, ("Content-Type: " + d.contentType).c_str());
            set(CURLOPT_POST, 1L);
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
            set(CURLOPT_COPYPOSTFIELDS, payload.c_str());
        }
        // Set after the last append. curl keeps the pointer without copying the list, so Release
        // frees the list only after the easy handle is gone.
        if (s.headerList) set(CURLOPT_HTTPHEADER, s.headerList);
        if (ok) ok = curl_multi_add_handle(multi, e) == CURLM_OK;
        return ok;
    }

    // Also handles a State whose Start failed or never ran. The easy handle leaves the multi
    // handle before its own clean-up, an order curl requires.
    void Release(HttpRequest::State& s) {
        if (s.easy) {
            curl_multi_remove_handle(multi, s.easy);
            curl_easy_cleanup(s.easy);
            s.easy = nullptr;
        }
        curl_slist_free_all(s.headerList);
        s.headerList = nullptr;
    }

    // Reads the status from the easy handle, so it must run before Finish releases it. An HTTP
    // error keeps its body: 404 gives HTTP_STATUS and "HTTP 404", with the text still readable.
    // For 200-299 kind and error keep their initial NONE and empty text.
    static void Classify(HttpRequest::State& s, CURLcode code) {
        if (code == CURLE_OK) {
            curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &s.status);
            if (s.status < 200 || s.status > 299) {
                s.kind = HttpError::HTTP_STATUS;
                s.error = "HTTP " + std::to_string(s.status);
            }
            return;
        }
        // A transfer can break after the headers arrived, so a status such as 200 may stand beside
        // an error like TIMEOUT.
        curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &s.status);
        switch (code) {
        case CURLE_OPERATION_TIMEDOUT: s.kind = HttpError::TIMEOUT; break;
        case CURLE_PEER_FAILED_VERIFICATION: s.kind = HttpError::CERTIFICATE; break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR: s.kind = HttpError::CONNECT; break;
        case CURLE_FILESIZE_EXCEEDED: s.kind = HttpError::TOO_LARGE; break;
        case CURLE_WRITE_ERROR: s.kind = s.tooLarge ? HttpError::TOO_LARGE : HttpError::TRANSFER; break;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: s.kind = HttpError::INVALID_REQUEST; break;
        default: s.kind = HttpError::TRANSFER; break;
        }
        if (s.kind == HttpError::TOO_LARGE) {
            s.error = "the answer is larger than " + std::to_string(s.cap) + " bytes";
            // The partial answer is dropped here, while a timeout or a broken transfer leaves
            // whatever body had arrived.
            s.body.clear();
        } else {
            s.error = s.errorBuffer[0] ? s.errorBuffer : curl_easy_strerror(code);
        }
    }

    // Worker: hands a request over for delivery.
    void Finish(const std::shared_ptr<HttpRequest::State>& s) {
        // Released first, because once the State is in finished the main thread may use it. The
        // list and loopbackPending change under one lock, so when Settle sees zero the loopback
        // answers are already queued.
        Release(*s);
        {
            std::lock_guard lock(mutex);
            finished.push_back(s);
            if (s->loopback) --loopbackPending;
        }
        idle.notify_all();
    }

    void Loop() {
        for (;;) {
            std::vector<std::shared_ptr<HttpRequest::State>> fresh;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                fresh.swap(queued);
            }
            for (auto& s : fresh) {
                if (s->cancelRequested.load()) {
                    s->kind = HttpError::CANCELLED;
                    s->error = "cancelled";
                    Finish(s);
                } else if (!Start(*s)) {
                    s->kind = HttpError::INVALID_REQUEST;
                    s->error = s->errorBuffer[0] ? s->errorBuffer : "the request cannot be made";
                    Finish(s);
                } else {
                    active.push_back(std::move(s));
                }
            }
            for (std::size_t i = 0; i < active.size();) {
                if (active[i]->cancelRequested.load()) {
                    active[i]->kind = HttpError::CANCELLED;
                    active[i]->error = "cancelled";
                    Finish(active[i]);
                    active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    ++i;
                }
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                void* priv = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
                auto* raw = static_cast<HttpRequest::State*>(priv);
                // Copied now, because msg is no longer valid once Finish removes the easy handle.
                const CURLcode code = msg->data.result;
                for (std::size_t i = 0; i < active.size(); ++i) {
                    if (active[i].get() != raw) continue;
                    std::shared_ptr<HttpRequest::State> s = active[i];
                    active.erase(active.begin() + static_cast<std::ptrdiff_t>(i));
                    Classify(*s, code);
                    Finish(s);
                    break;
                }
            }
            // Sleeps until a socket is ready, curl's own timer is due, or the main thread wakes
            // it for new work, a cancel or shutdown.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Transfers running at shutdown are freed without entering finished, so their callbacks
        // are not called. Their handles have to be gone before the destructor cleans up multi.
        for (auto& s : active) Release(*s);
        active.clear();
    }
};

HttpClient::HttpClient(const Configuration& config) : impl(std::make_unique<Impl>()) {
    // A peer closing a TLS socket under OpenSSL's write must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    impl->timeoutMillis = config.GetInt("net.timeoutMillis", DEFAULT_TIMEOUT_MILLIS);
    impl->connectTimeoutMillis = config.GetInt("net.connectTimeoutMillis", DEFAULT_CONNECT_TIMEOUT_MILLIS);
    impl->maxResponseBytes = config.GetInt("net.maxResponseBytes", DEFAULT_MAX_RESPONSE_BYTES);
    // curl takes a total timeout of zero as no limit, and a cap of zero would refuse every
    // non-empty body, so settings that are not positive fall back to the defaults.
    if (impl->timeoutMillis <= 0) impl->timeoutMillis = DEFAULT_TIMEOUT_MILLIS;
    if (impl->connectTimeoutMillis <= 0) impl->connectTimeoutMillis = DEFAULT_CONNECT_TIMEOUT_MILLIS;
    if (impl->maxResponseBytes <= 0) impl->maxResponseBytes = DEFAULT_MAX_RESPONSE_BYTES;
    const std::string caFile = config.GetString("net.extraCaFile");
    if (!caFile.empty() && !impl->LoadExtraCas(caFile))
        LogError("net.extraCaFile " + caFile + " holds no readable PEM certificate; only the system's CAs are trusted");
    impl->multi = curl_multi_init();
    impl->worker = std::thread([this] { impl->Loop(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl->mutex);
        impl->stopping = true;
    }
    // Ends the worker's poll, so that it sees the flag at the top of its next pass. multi may be
    // cleaned up only after the join, since the worker uses it until then.
    curl_multi_wakeup(impl->multi);
    impl->worker.join();
    curl_multi_cleanup(impl->multi);
    curl_global_cleanup();
}

HttpRequest HttpClient::Send(HttpRequestDesc request, Action<const HttpRequest&> onDone) {
    auto s = std::make_shared<HttpRequest::State>();
    s->onDone = onDone;
    bool valid = DescribeUrl(request.url, s->loggedUrl, s->loopback);
    const bool http = request.url.rfind("https://", 0) == 0 || request.url.rfind("http://", 0) == 0;
    if (!valid || !http) {
        // The raw URL might carry a password or a query, so a fixed text is logged in its place.
        s->loggedUrl = "(unreadable URL)";
        valid = false;
    }
    for (const HttpHeader& h : request.headers)
        if (h.name.empty() || HasLineBreak(h.name) || HasLineBreak(h.value)) valid = false;
    if (HasLineBreak(request.contentType)) valid = false;
    s->desc = std::move(request);
    std::unique_lock lock(impl->mutex);
    ++impl->inFlight;
    if (!valid) {
        // Refused here, answered like any other request: at the next delivery point.
        s->kind = HttpError::INVALID_REQUEST;
        s->error = "invalid request (URL, scheme or header)";
        impl->finished.push_back(s);
        return HttpRequest(s);
    }
    // Raised only for requests the worker will handle, because Finish is what lowers it. Counting
    // a refused one would keep Settle waiting until its time-out.
    if (s->loopback) ++impl->loopbackPending;
    impl->queued.push_back(s);
    lock.unlock();
    curl_multi_wakeup(impl->multi);
    return HttpRequest(s);
}

HttpRequest HttpClient::Get(std::string url, Action<const HttpRequest&> onDone) {
    HttpRequestDesc d;
    d.url = std::move(url);
    return Send(std::move(d), onDone);
}

HttpRequest HttpClient::PostForm(std::string url, HttpFields fields, Action<const HttpRequest&> onDone) {
    HttpRequestDesc d;
    d.method = HttpMethod::POST;
    d.url = std::move(url);
    d.form = std::move(fields);
    return Send(std::move(d), onDone);
}

void HttpRequest::Cancel() {
    if (IsDone()) return;
    // The flag works even when no client can be reached below: the worker's poll ends after at
    // most 1000 ms, and the next pass reads it.
    state->cancelRequested.store(true);
    // The worker notices at its next pass; wake it in case it is waiting on sockets.
    if (Engine* engine = Engine::Current())
        if (auto* client = engine->GetSystem<HttpClient>()) client->Wake();
}

std::size_t HttpClient::InFlight() const {
    std::lock_guard lock(impl->mutex);
    return impl->inFlight;
}

void HttpClient::SetSettleTimeoutMillis(std::int64_t millis) {
    std::lock_guard lock(impl->mutex);
    impl->settleTimeoutMillis = millis < 0 ? 0 : millis;
}

// May be called while another thread polls. A wake-up sent when the worker is not polling makes
// its next poll return at once, so none is lost.
void HttpClient::Wake() { curl_multi_wakeup(impl->multi); }

void HttpClient::Deliver() {
    std::vector<std::shared_ptr<HttpRequest::State>> done;
    {
        std::lock_guard lock(impl->mutex);
        done.swap(impl->finished);
        impl->inFlight -= done.size();
    }
    // Callbacks run without the lock, so they may call Send. Whatever they start lands in a later
    // batch, since done was taken beforehand.
    for (const auto& s : done) {
        const char* method = MethodName(s->desc.method);
        if (s->kind == HttpError::NONE) {
            LogDebug(std::string("http ") + method + " " + s->loggedUrl + ": " + std::to_string(s->status) + ", " +
                     std::to_string(s->body.size()) + " bytes");
        } else {
            LogWarning(std::string("http ") + method + " " + s->loggedUrl + " failed: " + s->error);
        }
        // Completed first, so that the callback can read the answer through the getters.
        s->op.Complete();
        s->onDone(HttpRequest(s));
    }
}

void HttpClient::Settle() {
    std::unique_lock lock(impl->mutex);
    // On a time-out it returns normally, and answers still missing are left for a later delivery.
    impl->idle.wait_for(lock, std::chrono::milliseconds(impl->settleTimeoutMillis),
                        [&] { return impl->loopbackPending == 0; });
}

} // namespace engine
