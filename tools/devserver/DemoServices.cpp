#include "tools/devserver/DemoServices.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tools/devserver/ChatRelay.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PlatformFront.h"
#include "tools/devserver/Script.h"
#include "tools/devserver/VoucherFront.h"
#include "tools/devserver/WebFront.h"

namespace devserver {
namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The string at `group`.`name` of the app's configuration, "" when absent.
std::string ConfigKey(const nlohmann::json& keys, const char* group, const char* name) {
    if (!keys.is_object() || !keys.contains(group) || !keys[group].is_object()) return {};
    const nlohmann::json& value = keys[group].value(name, nlohmann::json());
    return value.is_string() ? value.get<std::string>() : std::string();
}

/// The nickname the script's login answers ("login" → "params" → "j" → "$json" → "n"), else "Demo".
std::string ScriptNickname(const nlohmann::json& script) {
    const nlohmann::json* node = &script;
    for (const char* key : {"login", "params", "j", "$json", "n"}) {
        if (!node->is_object() || !node->contains(key)) return "Demo";
        node = &(*node)[key];
    }
    return node->is_string() ? node->get<std::string>() : std::string("Demo");
}

} // namespace

DemoServices::DemoServices() = default;

DemoServices::~DemoServices() { Stop(); }

bool DemoServices::Start(DemoOptions wanted, std::string& error) {
    Stop();
    chat.reset();
    options = std::move(wanted);
    if (certificates.certificatePem.empty() && !engine::MakeLoopbackCertificates(certificates, error)) return false;

    game = std::make_unique<DevServer>();
    game->EchoLog(options.echoLog);
    DevServerOptions gameOptions;
    gameOptions.bindAddress = options.gameBind;
    gameOptions.port = options.gamePort;
    gameOptions.tls = options.gameTls;
    gameOptions.manualClock = options.manualClock;
    gameOptions.certificatePem = certificates.certificatePem;
    gameOptions.privateKeyPem = certificates.privateKeyPem;
    if (!game->Start(gameOptions, error)) {
        error = "game server: " + error;
        Stop();
        return false;
    }
    web = std::make_unique<WebFront>();
    if (!web->Start(options.webBind, options.webPort, certificates.certificatePem, certificates.privateKeyPem, error)) {
        Stop();
        return false;
    }
    // A restart listens where the app was pointed the first time.
    options.gamePort = game->Port();
    options.webPort = web->Port();
    web->SetServerList(WebFront::ServerListText(game->Port(), {{"SEA"}, {"East Asia"}, {"America"}}));

    // The account platform shares the app's keys.
    const std::string keysText = ReadWhole(options.platformKeys);
    const nlohmann::json keys = nlohmann::json::parse(keysText, nullptr, false);
    if (ConfigKey(keys, "platform", "aesKey").size() == 16) {
        platform = std::make_unique<PlatformFront>(*web, ConfigKey(keys, "platform", "aesKey"), ConfigKey(keys, "platform", "appKey"));
        platform->AddAccount({"Demo Player", DEMO_EMAIL, DEMO_PASSWORD, "", "", 1});
    } else {
        std::fprintf(stderr, "devserver: no platform keys in %s; the account platform is off\n", options.platformKeys.c_str());
    }
    // The voucher service under its own first folder, as the app's `services.voucherBase` names it.
    vouchers = std::make_unique<VoucherFront>(*web, "/voucher");
    vouchers->AddCode(DEMO_VOUCHER);
    // A player logged in with a platform account proves it with the token of that login.
    if (platform) {
        const PlatformFront* logins = platform.get();
        vouchers->CheckProofsWith([logins](const std::string& uniqueId, const std::string& token) {
            return logins->TokenMatches(uniqueId, token);
        });
    }
    // Chat between the sessions, every sender named by the nickname the script's login answers
    // (the script's own "ch" rules, loaded after it, win).
    chat = std::make_unique<ChatRelay>(*game);
    if (!options.script.empty())
        chat->SetDefaultNickname(ScriptNickname(nlohmann::json::parse(ReadWhole(options.script), nullptr, false)));
    else
        chat->SetDefaultNickname("Demo");
    if (!options.script.empty() && !LoadScriptFile(options.script, *game, web.get(), error)) {
        Stop();
        return false;
    }
    running = true;
    return true;
}

void DemoServices::Stop() {
    if (web) web->Stop();
    if (game) game->Stop();
    running = false;
}

int DemoServices::GamePort() const { return game ? game->Port() : 0; }

int DemoServices::WebPort() const { return web ? web->Port() : 0; }

nlohmann::json DemoServices::AppConfig(const std::string& caFile) const {
    const std::string front = "https://localhost:" + std::to_string(options.webPort);
    // The app dials the game server on this IPv4 address; a wildcard bind is reached on loopback.
    const bool wildcard = options.gameBind == "0.0.0.0" || options.gameBind.find(':') != std::string::npos;
    nlohmann::json config = {
        {"services",
         {{"platformBase", front},
          {"mirrorListUrl", front + PlatformFront::MIRROR_LIST_PATH},
          {"voucherBase", front + "/voucher"},
          {"gameServerAddress", wildcard ? std::string("127.0.0.1") : options.gameBind}}},
    };
    if (!caFile.empty()) config["net"] = {{"extraCaFile", caFile}};
    // The game protocol's TLS is the app's setting too: it connects the way this server serves.
    config["net"]["gameServerTls"] = options.gameTls;
    return config;
}

} // namespace devserver
