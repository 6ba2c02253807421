/*
 * Serves HTTPS by sending GET and POST requests of any path through one handler, which logs the
 * request, picks an added route or a built-in text, and answers 404 when neither fits. Start
 * builds the TLS server, binds it and then listens on a thread of its own; Stop ends that thread
 * before the server is freed. The setters and the log readers share one mutex with the handler, so
 * texts, routes and hidden fields can change while requests are being served.
 */
#include "tools/devserver/WebFront.h"

#include <chrono>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <openssl/pem.h>

namespace devserver {

// The mutex guards the texts, routes, logs and hidden field names. The server, thread and port lie
// outside it and are set by Start, so Start and Stop must not overlap.
struct WebFront::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    std::string serverList;
    std::string serverStatus;
    std::map<std::pair<std::string, std::string>, WebHandler> routes;
    std::vector<WebRequest> requests;
    std::vector<std::string> failures;
    std::vector<std::string> hiddenFields;

    // Reads hiddenFields, so the caller must hold the mutex. The body goes too because a posted
    // form repeats its fields there: with "tk" hidden, tk=abc&uid=7 is logged as uid=7 and an
    // empty body.
    WebRequest Logged(const WebRequest& request) const {
        WebRequest logged = request;
        bool hidden = false;
        // The erase stands left of the || so that it still runs for later names once one has
        // matched.
        for (const std::string& name : hiddenFields) hidden = logged.params.erase(name) > 0 || hidden;
        if (hidden) logged.body.clear();
        return logged;
    }

    void Handle(const httplib::Request& in, httplib::Response& out) {
        WebRequest request;
        request.method = in.method;
        request.path = in.path;
        for (const auto& [k, v] : in.params) request.params.emplace(k, v);
        request.body = in.body;
        WebHandler handler;
        WebResponse response;
        bool known = true;
        {
            std::lock_guard lock(mutex);
            requests.push_back(Logged(request));
            // Added routes are looked up first, so one for GET on the server list path takes the
            // place of the built-in text. Method and path must match exactly.
            const auto it = routes.find({in.method, in.path});
            if (it != routes.end()) {
                // Copied so that it can run after the lock is released: a handler may then call
                // Route or Requests without deadlock, and a slow one does not hold up other
                // requests.
                handler = it->second;
            } else if (in.method == "GET" && in.path == SERVER_LIST_PATH) {
                response.body = serverList;
            } else if (in.method == "GET" && in.path == SERVER_STATUS_PATH) {
                response.body = serverStatus;
            } else {
                known = false;
                failures.push_back("no route for " + in.method + " " + in.path);
            }
        }
        if (handler) response = handler(request);
        if (!known) {
            response.status = 404;
            response.body = "not found";
        }
        out.status = response.status;
        out.set_content(response.body, response.contentType.c_str());
    }
};

WebFront::WebFront() : impl(std::make_unique<Impl>()) {}

WebFront::~WebFront() { Stop(); }

bool WebFront::Start(const std::string& bindAddress, int port, const std::string& certificatePem,
                     const std::string& privateKeyPem, std::string& error) {
    auto setup = [certificatePem, privateKeyPem](SSL_CTX& ctx) {
        // The BIO reads the string in place without copying it, so the captured PEM text must
        // outlive the parsing.
        BIO* certBio = BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size()));
        BIO* keyBio = BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size()));
        X509* cert = certBio ? PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr) : nullptr;
        EVP_PKEY* key = keyBio ? PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr) : nullptr;
        // The certificate goes in before the key, which lets OpenSSL refuse a key that does not
        // belong to it. The context holds its own references, so both objects are freed below on
        // success and failure alike.
        const bool ok = cert && key && SSL_CTX_use_certificate(&ctx, cert) == 1 && SSL_CTX_use_PrivateKey(&ctx, key) == 1 &&
                        SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION) == 1;
        X509_free(cert);
        EVP_PKEY_free(key);
        BIO_free(certBio);
        BIO_free(keyBio);
        return ok;
    };
    impl->server = std::make_unique<httplib::SSLServer>(setup);
    if (!impl->server->is_valid()) {
        error = "the HTTPS front cannot use its certificate";
        impl->server.reset();
        return false;
    }
    // One request per connection: a kept-alive connection would hold a server thread (and a
    // stop) until it times out.
    impl->server->set_keep_alive_max_count(1);
    Impl* i = impl.get();
    impl->server->Get(".*", [i](const httplib::Request& in, httplib::Response& out) { i->Handle(in, out); });
    impl->server->Post(".*", [i](const httplib::Request& in, httplib::Response& out) { i->Handle(in, out); });
    // Binding happens before the thread starts, so a port in use is reported to the caller and
    // Port() is already right when Start returns.
    const bool bound = port == 0 ? (impl->port = impl->server->bind_to_any_port(bindAddress)) > 0
                                 : impl->server->bind_to_port(bindAddress, port);
    if (!bound) {
        error = "the HTTPS front cannot listen on " + bindAddress + ":" + std::to_string(port);
        impl->server.reset();
        return false;
    }
    if (port != 0) impl->port = port;
    impl->thread = std::thread([i] { i->server->listen_after_bind(); });
    // A stop before the listener runs would be lost: wait (bounded) until it does.
    for (int tries = 0; tries < 5000 && !impl->server->is_running(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void WebFront::Stop() {
    // There is no server before Start, after a failed Start or after an earlier Stop, so repeated
    // calls and the destructor's call do nothing.
    if (!impl->server) return;
    impl->server->stop();
    // The listening thread uses the server through impl, so it must have ended before the reset.
    if (impl->thread.joinable()) impl->thread.join();
    impl->server.reset();
}

int WebFront::Port() const { return impl->port; }

void WebFront::SetServerList(std::string text) {
    std::lock_guard lock(impl->mutex);
    impl->serverList = std::move(text);
}

void WebFront::SetServerStatus(std::string text) {
    std::lock_guard lock(impl->mutex);
    impl->serverStatus = std::move(text);
}

void WebFront::Route(const std::string& method, const std::string& path, WebHandler handler) {
    std::lock_guard lock(impl->mutex);
    impl->routes[{method, path}] = std::move(handler);
}

void WebFront::HideFields(std::vector<std::string> names) {
    std::lock_guard lock(impl->mutex);
    // Names add up over calls and affect only requests logged afterwards; entries already in the
    // log stay as they are.
    for (std::string& name : names) impl->hiddenFields.push_back(std::move(name));
}

std::vector<WebRequest> WebFront::Requests() const {
    std::lock_guard lock(impl->mutex);
    return impl->requests;
}

std::vector<std::string> WebFront::Failures() const {
    std::lock_guard lock(impl->mutex);
    return impl->failures;
}

std::string WebFront::ServerListText(int gamePort, const std::vector<Region>& regions) {
    std::string text = "devserver;" + std::to_string(gamePort);
    for (const Region& r : regions) text += ";" + r.name + ";" + r.host + ";" + r.ipv6 + ";" + r.ipv4 + ";" + r.status;
    return text;
}

} // namespace devserver
