/*
 * Lets a developer choose the game server by hand: each choice hides the buttons, then a routine
 * writes the address and port into the X_Client and loads the main scene. The two fixed choices
 * start that routine directly, while the fetched one first downloads a text, splits it into host
 * and port and then awaits the same routine.
 */
#include "net/SetIp.h"
#if VEXMAR_DEV_TOOLS
#include "data/TextParsing.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "net/ServerList.h"
#include "net/X_Client.h"

namespace {

constexpr int MAIN_GAME_SCENE_INDEX = 1;

} // namespace

bool SetIp::SplitHostPort(std::string_view text, std::string& host, int& port) {
    text = TrimWhiteSpace(text);
    std::string_view hostPart;
    std::string_view portPart;
    if (!text.empty() && text.front() == '[') {
        // The brackets let an IPv6 host keep its own colons. In "[::1]:9933" the "]:" is at index
        // 4, so the host is the 3 characters "::1" and the port text starts at index 6.
        const std::size_t close = text.find("]:");
        if (close == std::string_view::npos) return false;
        hostPart = text.substr(1, close - 1);
        portPart = text.substr(close + 2);
    } else {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos) return false;
        hostPart = text.substr(0, colon);
        portPart = text.substr(colon + 1);
    }
    const std::optional<int> number = ParseDecimalInt(portPart);
    // The outputs are written only after every check has passed, so a false return leaves host and
    // port as the caller had them.
    if (hostPart.empty() || !number || *number < 1 || *number > 65535) return false;
    host = std::string(hostPart);
    port = *number;
    return true;
}

void SetIp::HideButtons() {
    for (const engine::OptRef<engine::GameObject>& button : {buttonProduction, buttonLocal, buttonOnCOnfig})
        if (button) button->SetActive(false);
}

void SetIp::PlayProduction() {
    HideButtons();
    ip = serverProduction;
    port = portProduction;
    StartRoutine(Play(ip, port), "play");
}

void SetIp::PlayLocal() {
    HideButtons();
    ip = ipLocal;
    port = portLocal;
    StartRoutine(Play(ip, port), "play");
}

void SetIp::ConnectServer() {
    HideButtons();
    StartRoutine(FetchAndPlay(), "play");
}

engine::Routine SetIp::Play(std::string address, int tcpPort) {
    co_await engine::WaitForSecondsRealtime(0.1);
    if (const engine::Ref<X_Client> client = X_Client::Instance()) {
        // The client is kept across scene loads, so the values set here carry over the LoadScene
        // below.
        client->serverAddress = address;
        client->serverPortTCP = tcpPort;
    }
    co_await engine::WaitForSecondsRealtime(0.1);
    engine::SceneManager::LoadScene(MAIN_GAME_SCENE_INDEX);
}

engine::Routine SetIp::FetchAndPlay() {
    const engine::Ref<SetIp> self(this);
    engine::Engine* engine = engine::Engine::Current();
    engine::HttpClient* http = engine ? engine->GetSystem<engine::HttpClient>() : nullptr;
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (!http || !client) co_return;
    const std::string url = ServerList::FetchUrl(client->URL_CONFIG, X_Client::VERSION, engine::Time::LocalNowMillis());
    engine::HttpRequest request = http->Get(url);
    co_await request.Operation();
    if (!request.Succeeded()) {
        engine::LogWarning("SetIp: the version-control page did not answer: " + request.Error());
        co_return;
    }
    self->getConfig = request.Text();
    std::string host;
    int tcpPort = 0;
    if (!SplitHostPort(self->getConfig, host, tcpPort)) {
        engine::LogWarning("SetIp: the version-control answer is not an address and a port");
        co_return;
    }
    self->ipGet = host;
    self->portGet = std::to_string(tcpPort);
    // Awaited as part of this routine, so the scene loads only after the fetched values have been
    // recorded.
    co_await self->Play(host, tcpPort);
}
#endif
