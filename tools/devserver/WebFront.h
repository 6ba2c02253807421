#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

/// One HTTPS request as the front received it.
struct WebRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> params;   // query and form fields
    std::string body;
};

struct WebResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
};

using WebHandler = std::function<WebResponse(const WebRequest&)>;

/// The HTTPS front of the maker's web services, on loopback (cpp-httplib): the server list at
/// "/game-version-control/torqa.php" and the server status at "/user/mobile/torqa_status.php",
/// and whatever routes are added. Every request is logged. Unknown paths answer 404 and are
/// recorded as failures. Safe from any thread; handlers run on the front's threads.
class WebFront {
public:
    static constexpr const char* SERVER_LIST_PATH = "/game-version-control/torqa.php";
    static constexpr const char* SERVER_STATUS_PATH = "/user/mobile/torqa_status.php";

    WebFront();
    ~WebFront();
    WebFront(const WebFront&) = delete;
    WebFront& operator=(const WebFront&) = delete;

    /// Listens on `bindAddress`:`port` (0: ephemeral) with the given certificate and key (PEM).
    bool Start(const std::string& bindAddress, int port, const std::string& certificatePem,
               const std::string& privateKeyPem, std::string& error);
    void Stop();
    int Port() const;

    /// The body of the server list (";"-separated fields, see `ServerListText`).
    void SetServerList(std::string text);
    /// The body of the server status: "" lets the game connect, any other text is a notice.
    void SetServerStatus(std::string text);
    /// Adds or replaces a route; `method` is "GET" or "POST".
    void Route(const std::string& method, const std::string& path, WebHandler handler);

    /// Form and query fields whose values stay out of the request log (proofs of identity): the
    /// logged copy lacks them and has no body. Handlers still receive them.
    void HideFields(std::vector<std::string> names);
    std::vector<WebRequest> Requests() const;
    std::vector<std::string> Failures() const;

    struct Region {
        std::string name;
        std::string host = "localhost";
        std::string ipv6 = "xxx";
        std::string ipv4 = "127.0.0.1";
        std::string status = "UP";
    };
    /// "devserver;<port>;" then five fields per region: name, host, IPv6, IPv4, status.
    static std::string ServerListText(int gamePort, const std::vector<Region>& regions);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

} // namespace devserver
