#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

/// Developer start panel (debug builds only): connects to the production or the local game
/// server, or to the address the version-control page answers with, then opens the main game.
class SetIp : public engine::Component {
public:
    std::string serverProduction;
    int portProduction = 9933;
    std::string ipLocal = "127.0.0.1";
    int portLocal = 9933;
    engine::OptRef<engine::GameObject> buttonProduction;
    engine::OptRef<engine::GameObject> buttonLocal;
    engine::OptRef<engine::GameObject> buttonOnCOnfig;

    /// The choice and the version-control page's answer.
    std::string ip;
    int port = 0;
    std::string getConfig;
    std::string ipGet;
    std::string portGet;

    void PlayProduction();
    void PlayLocal();
    /// Asks the version-control page for "host:port" ("[v6 address]:port" for IPv6) and uses it.
    void ConnectServer();

    /// Splits "host:port" or "[IPv6]:port"; false for anything else (a bare IPv6 address has
    /// more than one ':' and is refused) or a port outside 1..65535.
    static bool SplitHostPort(std::string_view text, std::string& host, int& port);

private:
    void HideButtons();
    engine::Routine Play(std::string address, int tcpPort);
    engine::Routine FetchAndPlay();
};
ENGINE_FIELDS(SetIp, serverProduction, portProduction, ipLocal, portLocal, buttonProduction, buttonLocal, buttonOnCOnfig)
ENGINE_METHODS(SetIp, PlayProduction, PlayLocal, ConnectServer)
#endif
