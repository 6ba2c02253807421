// devserver: the loopback stand-in for the maker's services (game server and HTTPS front), for
// demo runs of the app. See tools/devserver/README.md.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/crypto/LoopbackCertificates.h"
#include "tools/devserver/ChatRelay.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/PlatformFront.h"
#include "tools/devserver/VoucherFront.h"
#include "tools/devserver/Script.h"
#include "tools/devserver/WebFront.h"

namespace {

struct Arguments {
    std::string script;
    std::string bind = "127.0.0.1";
    int gamePort = 9933;
    int httpsPort = 8443;
    bool gameTls = false;
    std::string certFile;
    std::string keyFile;
    std::string caOut;
    std::string appConfig;
    std::string platformKeys = "assets/config.json";
};

void Usage() {
    std::fprintf(stderr,
                 "usage: devserver [--script FILE] [--bind ADDRESS] [--game-port N] [--https-port N] [--game-tls]\n"
                 "                 [--cert PEM --key PEM] [--ca-out FILE] [--app-config FILE] [--platform-keys FILE]\n");
}

bool ParsePort(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 65535) return false;
    out = static_cast<int>(v);
    return true;
}

bool Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--game-tls") {
            a.gameTls = true;
        } else if (!hasValue) {
            return false;
        } else if (arg == "--script") {
            a.script = argv[++i];
        } else if (arg == "--bind") {
            a.bind = argv[++i];
        } else if (arg == "--game-port") {
            if (!ParsePort(argv[++i], a.gamePort)) return false;
        } else if (arg == "--https-port") {
            if (!ParsePort(argv[++i], a.httpsPort)) return false;
        } else if (arg == "--cert") {
            a.certFile = argv[++i];
        } else if (arg == "--key") {
            a.keyFile = argv[++i];
        } else if (arg == "--ca-out") {
            a.caOut = argv[++i];
        } else if (arg == "--app-config") {
            a.appConfig = argv[++i];
        } else if (arg == "--platform-keys") {
            a.platformKeys = argv[++i];
        } else {
            return false;
        }
    }
    return a.certFile.empty() == a.keyFile.empty();
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

} // namespace

#if defined(__SANITIZE_THREAD__)
// cpp-httplib comes prebuilt without ThreadSanitizer, which then cannot see its thread pool's
// locking and reports races between its own threads.
extern "C" const char* __tsan_default_suppressions() { return "race:libcpp-httplib.so\n"; }
#endif

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 2;
    }
    // Signals are taken by sigwait below; the server threads started after this inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    engine::LoopbackCertificates certs;
    std::string error;
    if (!args.certFile.empty()) {
        if (!ReadFile(args.certFile, certs.certificatePem) || !ReadFile(args.keyFile, certs.privateKeyPem)) {
            std::fprintf(stderr, "devserver: cannot read %s or %s\n", args.certFile.c_str(), args.keyFile.c_str());
            return 1;
        }
    } else if (!engine::MakeLoopbackCertificates(certs, error)) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 1;
    }
    if (!args.caOut.empty() && !certs.caPem.empty() && !engine::WriteFileAtomically(args.caOut, certs.caPem)) {
        std::fprintf(stderr, "devserver: cannot write %s\n", args.caOut.c_str());
        return 1;
    }

    devserver::DevServer game;
    game.EchoLog(true);
    devserver::DevServerOptions options;
    options.bindAddress = args.bind;
    options.port = args.gamePort;
    options.tls = args.gameTls;
    options.certificatePem = certs.certificatePem;
    options.privateKeyPem = certs.privateKeyPem;
    if (!game.Start(options, error)) {
        std::fprintf(stderr, "devserver: game server: %s\n", error.c_str());
        return 1;
    }
    devserver::WebFront web;
    if (!web.Start(args.bind, args.httpsPort, certs.certificatePem, certs.privateKeyPem, error)) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 1;
    }
    web.SetServerList(devserver::WebFront::ServerListText(game.Port(), {{"SEA"}, {"East Asia"}, {"America"}}));
    // The account platform shares the app's keys: read them from the app's configuration.
    std::unique_ptr<devserver::PlatformFront> platform;
    {
        std::string text;
        const nlohmann::json keys = ReadFile(args.platformKeys, text) ? nlohmann::json::parse(text, nullptr, false)
                                                                      : nlohmann::json();
        const auto key = [&](const char* group, const char* name) {
            return keys.is_object() && keys.contains(group) && keys[group].is_object() && keys[group].contains(name) &&
                           keys[group][name].is_string()
                       ? keys[group][name].get<std::string>()
                       : std::string();
        };
        if (key("platform", "aesKey").size() == 16) {
            platform = std::make_unique<devserver::PlatformFront>(web, key("platform", "aesKey"), key("platform", "appKey"));
            platform->AddAccount({"Demo Player", "demo@example.com", "demo1234", "", "", 1});
        } else {
            std::fprintf(stderr, "devserver: no platform keys in %s; the account platform is off\n", args.platformKeys.c_str());
        }
    }
    // The voucher service under its own first folder, as the app's `services.voucherBase` names it.
    // A player logged in with a platform account proves it with the token of that login.
    devserver::VoucherFront vouchers(web, "/voucher");
    vouchers.AddCode("DEMOVOUCHER1");
    if (platform) {
        const devserver::PlatformFront* logins = platform.get();
        vouchers.CheckProofsWith([logins](const std::string& uniqueId, const std::string& token) {
            return logins->TokenMatches(uniqueId, token);
        });
    }
    // Chat between the sessions, every sender named by the nickname the script's login answers
    // (the script's own "ch" rules, loaded after it, win).
    devserver::ChatRelay chat(game);
    {
        std::string text;
        const nlohmann::json script = !args.script.empty() && ReadFile(args.script, text)
                                          ? nlohmann::json::parse(text, nullptr, false) : nlohmann::json();
        const nlohmann::json* player = nullptr;
        if (script.is_object() && script.contains("login")) {
            const nlohmann::json& login = script["login"];
            if (login.is_object() && login.contains("params") && login["params"].is_object() && login["params"].contains("j")) {
                const nlohmann::json& j = login["params"]["j"];
                player = j.is_object() && j.contains("$json") ? &j["$json"] : nullptr;
            }
        }
        chat.SetDefaultNickname(player && player->is_object() && player->contains("n") && (*player)["n"].is_string()
                                    ? (*player)["n"].get<std::string>() : std::string("Demo"));
    }
    if (!args.script.empty() && !devserver::LoadScriptFile(args.script, game, &web, error)) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(stderr, "devserver: game server on %s:%d%s, HTTPS front on https://localhost:%d\n", args.bind.c_str(),
                 game.Port(), args.gameTls ? " (TLS)" : "", web.Port());

    if (!args.appConfig.empty()) {
        // What the app needs to use this devserver, as a --config file.
        nlohmann::json config = {
            {"services",
             {{"platformBase", "https://localhost:" + std::to_string(web.Port())},
              {"mirrorListUrl", "https://localhost:" + std::to_string(web.Port()) + devserver::PlatformFront::MIRROR_LIST_PATH},
              {"voucherBase", "https://localhost:" + std::to_string(web.Port()) + "/voucher"},
              {"gameServerAddress", "127.0.0.1"}}},
        };
        if (!args.caOut.empty() && !certs.caPem.empty())
            config["net"] = {{"extraCaFile", std::filesystem::absolute(args.caOut).string()}};
        // The game protocol's TLS is the app's setting too: it connects the way this server serves.
        config["net"]["gameServerTls"] = args.gameTls;
        if (!engine::WriteFileAtomically(args.appConfig, config.dump(2) + "\n")) {
            std::fprintf(stderr, "devserver: cannot write %s\n", args.appConfig.c_str());
            return 1;
        }
    }

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "devserver: stopping\n");
    web.Stop();
    game.Stop();
    for (const auto& f : game.Failures()) std::fprintf(stderr, "devserver: unhandled: %s\n", f.c_str());
    return 0;
}
