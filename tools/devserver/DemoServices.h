#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/crypto/LoopbackCertificates.h"

namespace devserver {

class DevServer;
class WebFront;
class PlatformFront;
class VoucherFront;
class ChatRelay;

/// How the demo services listen and what they answer.
struct DemoOptions {
    /// The script of the game server's answers ("" for none).
    std::string script;
    /// The game server's address and port; the app dials the region's own port, so demo runs
    /// keep 9933 and tell runs apart by the loopback address.
    std::string gameBind = "127.0.0.1";
    int gamePort = 9933;
    bool gameTls = false;
    /// The HTTPS front's address and port (0: ephemeral).
    std::string webBind = "127.0.0.1";
    int webPort = 8443;
    /// The app's configuration file whose "platform" keys the account platform shares.
    std::string platformKeys = "assets/config.json";
    /// Echo the request log to stderr.
    bool echoLog = false;
    /// The game server's clock moves only with `AdvanceClock` (runs that step time themselves).
    bool manualClock = false;
};

/// The devserver as a demo run has it, for the program and for the app's end-to-end journeys:
/// the game server on the script's answers, the HTTPS front with the server list (SEA up, the
/// other regions not), the account platform with the demo account, the voucher service with
/// the demo code (proofs checked against the platform's logins) and the chat relay. `Stop` and
/// `Start` again bring it back on the same ports and certificates, as
/// a restarted server would (its in-memory state starts over from the script).
class DemoServices {
public:
    static constexpr const char* DEMO_EMAIL = "demo@example.com";
    static constexpr const char* DEMO_PASSWORD = "demo1234";
    static constexpr const char* DEMO_VOUCHER = "DEMOVOUCHER1";

    DemoServices();
    ~DemoServices();
    DemoServices(const DemoServices&) = delete;
    DemoServices& operator=(const DemoServices&) = delete;

    /// Makes the certificates (given ones kept) and starts everything; false with `error` set when
    /// a part cannot start or the script does not read, and then nothing runs.
    bool Start(DemoOptions options, std::string& error);
    bool Start(std::string& error) { return Start(options, error); }
    void Stop();
    bool Running() const { return running; }

    /// The app's configuration for these services (a --config file's content); `caFile` is where
    /// the CA that signed their certificate is written ("" leaves the system's CAs alone).
    nlohmann::json AppConfig(const std::string& caFile) const;

    engine::LoopbackCertificates& Certificates() { return certificates; }
    DevServer& Game() { return *game; }
    WebFront& Web() { return *web; }
    int GamePort() const;
    int WebPort() const;

private:
    DemoOptions options;
    engine::LoopbackCertificates certificates;
    std::unique_ptr<DevServer> game;
    std::unique_ptr<WebFront> web;
    std::unique_ptr<PlatformFront> platform;
    std::unique_ptr<VoucherFront> vouchers;
    std::unique_ptr<ChatRelay> chat;
    bool running = false;
};

} // namespace devserver
