// devserver: the loopback stand-in for the maker's services (game server and HTTPS front), for
// demo runs of the app. See tools/devserver/README.md.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "tools/devserver/DemoServices.h"
#include "tools/devserver/DevServer.h"

namespace {

// The values in force when an option is not given. An empty path means that its file is neither
// read nor written.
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

// Takes decimal text from 0 to 65535 and leaves `out` untouched on failure. "80x" is refused
// because parsing stops at the x, and a number too large for long is clamped by strtol and then
// fails the range check.
bool ParsePort(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < 0 || v > 65535) return false;
    out = static_cast<int>(v);
    return true;
}

// Reads the options from left to right, so a repeated option keeps its last value. On false, `a`
// may be partly filled and main ends with the usage text.
bool Parse(int argc, char** argv, Arguments& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // Tested before the check for a value because this option takes none and may stand last on
        // the line.
        if (arg == "--game-tls") {
            a.gameTls = true;
        } else if (!hasValue) {
            return false;
        } else if (arg == "--script") {
            // The ++i here and in the branches below consumes the value, so the loop does not read
            // it as an option; hasValue has already shown that it exists.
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
    // Certificate and key come as a pair or not at all: --cert alone compares false with true and
    // is refused.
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

// Exits with 2 for a bad command line, 1 when a file or the services fail, and 0 after a stop by
// signal, even if unhandled requests were listed.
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
    // Must come before services.Start: a thread with these signals unblocked could receive one,
    // and its default action would end the process without the orderly stop below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Otherwise, writing to a connection that the peer has closed could kill the process; ignored,
    // the write just returns an error.
    std::signal(SIGPIPE, SIG_IGN);

    devserver::DemoServices services;
    std::string error;
    if (!args.certFile.empty()) {
        // A reference into the services, so the files read here are in place when Start runs.
        engine::LoopbackCertificates& certs = services.Certificates();
        if (!ReadFile(args.certFile, certs.certificatePem) || !ReadFile(args.keyFile, certs.privateKeyPem)) {
            std::fprintf(stderr, "devserver: cannot read %s or %s\n", args.certFile.c_str(), args.keyFile.c_str());
            return 1;
        }
    }
    devserver::DemoOptions options;
    options.script = args.script;
    options.gameBind = args.bind;
    options.gamePort = args.gamePort;
    options.gameTls = args.gameTls;
    options.webBind = args.bind;
    options.webPort = args.httpsPort;
    options.platformKeys = args.platformKeys;
    options.echoLog = true;
    if (!services.Start(options, error)) {
        std::fprintf(stderr, "devserver: %s\n", error.c_str());
        return 1;
    }
    const std::string& caPem = services.Certificates().caPem;
    // Without a CA text, --ca-out is passed over with no error and no file.
    if (!args.caOut.empty() && !caPem.empty() && !engine::WriteFileAtomically(args.caOut, caPem)) {
        std::fprintf(stderr, "devserver: cannot write %s\n", args.caOut.c_str());
        return 1;
    }
    // The ports are asked of the running services instead of taken from the arguments, so the line
    // shows those actually in use.
    std::fprintf(stderr, "devserver: game server on %s:%d%s, HTTPS front on https://localhost:%d\n", args.bind.c_str(),
                 services.GamePort(), args.gameTls ? " (TLS)" : "", services.WebPort());

    if (!args.appConfig.empty()) {
        // What the app needs to use this devserver, as a --config file.
        const nlohmann::json config = services.AppConfig(
            !args.caOut.empty() && !caPem.empty() ? std::filesystem::absolute(args.caOut).string() : std::string());
        if (!engine::WriteFileAtomically(args.appConfig, config.dump(2) + "\n")) {
            std::fprintf(stderr, "devserver: cannot write %s\n", args.appConfig.c_str());
            return 1;
        }
    }

    int signal = 0;
    // Blocks the main thread while the servers work on theirs. A SIGINT or SIGTERM that arrived
    // during start-up has stayed pending and is taken here at once.
    sigwait(&stopSignals, &signal);
    std::fprintf(stderr, "devserver: stopping\n");
    // Copied before Stop so that the list can be printed once the services are down.
    const std::vector<std::string> failures = services.Game().Failures();
    services.Stop();
    for (const auto& f : failures) std::fprintf(stderr, "devserver: unhandled: %s\n", f.c_str());
    return 0;
}
