/*
 * Lists the client's regions as buttons and carries a choice through to the reconnect. `Show`
 * leads to `ListServers`, which is repeated by a "list" routine until the client has regions; a
 * stored region then goes straight to `ConnectX`. `ConnectX` checks the region against the copied
 * list and starts `ChoiceSteps`, which sets port and address before it stores the region and
 * reconnects. A choice that fails clears the stored region and comes back to `Show`.
 */
#include "net/ServerSelect.h"

#include <typeinfo>

#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Orvex.h"
#include "net/ServerRegion.h"
#include "net/ServerSelectBtn.h"
#include "net/X_Client.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"

namespace {

// A slot of the running engine, so a restarted engine starts without a selection.
struct ServerSelectInstanceSlot {};

} // namespace

engine::Ref<ServerSelect> ServerSelect::GetInstance() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    // The slot holds an id, not a pointer, and the reference is made from it anew on each call.
    return engine::Ref<ServerSelect>::FromId(engine->SingletonSlot(typeid(ServerSelectInstanceSlot)));
}

void ServerSelect::SetInstance(ServerSelect& selection) {
    if (engine::Engine* engine = engine::Engine::Current())
        engine->SingletonSlot(typeid(ServerSelectInstanceSlot)) = engine::Ref<ServerSelect>(selection).Id();
}

engine::Color ServerSelect::StatusColor(B_Server::SERVER_STATUS status) {
    switch (status) {
    case B_Server::SERVER_STATUS::NONE: return COLOR_NONE;
    case B_Server::SERVER_STATUS::UP: return COLOR_UP;
    case B_Server::SERVER_STATUS::DOWN: return COLOR_DOWN;
    case B_Server::SERVER_STATUS::MAINTENANCE: return COLOR_MAINTENANCE;
    }
    return COLOR_OTHER;
}

bool ServerSelect::CanPress(B_Server::SERVER_STATUS status) {
    switch (status) {
    case B_Server::SERVER_STATUS::NONE:
    case B_Server::SERVER_STATUS::DOWN:
    case B_Server::SERVER_STATUS::MAINTENANCE: return false;
    case B_Server::SERVER_STATUS::UP: return true;
    }
    return true;   // a status the list never gives
}

int ServerSelect::PortOf(const std::string& name) { return ServerRegion::PortOf(name); }

void ServerSelect::Show() {
    GetGameObject().SetActive(true);
    // A hide still waiting from an earlier `Hide` would switch the reopened pop-up off again.
    StopRoutines("hide");
    // The scale tweens run on the frame and the fade on its game object, so both targets are
    // cleared before new tweens start.
    engine::Tweens::Kill(*frame);
    engine::Tweens::Kill(frame->GetGameObject());
    engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3{1.0f, 0.0f, 1.0f}).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(engine::Ref<engine::GameObject>(frame->GetGameObject()), 1.0f, 0.4f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    // Starts when the first scale ends: the height grows from 0 to 1.1 in 0.2 s, then the frame
    // settles to 1.0 by 0.4 s, together with the fade.
    engine::Tweens::Scale(frame, {1.0f, 1.0f, 1.0f}, 0.2f)
        .From(glm::vec3{1.1f, 1.1f, 1.0f})
        .SetDelay(0.2f)
        .SetEase(engine::Ease::IN_QUAD);
    GetServer();
}

void ServerSelect::Hide() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    engine::Tweens::Kill(*frame);
    engine::Tweens::Kill(frame->GetGameObject());
    engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3{1.0f, 1.0f, 1.0f}).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(frame, {0.3f, 0.3f, 1.0f}, 0.2f)
        .From(glm::vec3{1.1f, 1.1f, 1.0f})
        .SetDelay(0.1f)
        .SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(engine::Ref<engine::GameObject>(frame->GetGameObject()), 0.0f, 0.3f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
    // Without this, a list arriving after the close could still rebuild the buttons and connect to
    // a stored region.
    StopRoutines("list");
    StartRoutine(HideLater(), "hide");
}

engine::Routine ServerSelect::HideLater() {
    co_await engine::WaitForSecondsRealtime(0.2);
    GetGameObject().SetActive(false);
}

void ServerSelect::GetServer() {
    // Keeps at most one waiting routine. `WaitForServers` calls `ListServers` directly, so its own
    // polling does not pass through this stop.
    StopRoutines("list");
    if (!ListServers()) StartRoutine(WaitForServers(), "list");
}

// One listing: false while the client has no regions yet.
bool ServerSelect::ListServers() {
    // Set before anything can lead to `ConnectX`, because the static `ChoiceSteps` finds its
    // pop-up again only through `GetInstance`.
    SetInstance(*this);
    for (const engine::Ref<engine::GameObject>& button : buttons)
        if (button) engine::Destroy(*button);
    buttons.clear();
    btnScript.clear();

    const engine::Ref<X_Client> client = X_Client::Instance();
    // A copy, so the pointers `GetServerNamebyName` returns point into this pop-up's own list and
    // last until the next listing. Without a client the list is empty and the wait goes on.
    serverList = client ? client->servers : std::vector<B_Server>{};
    if (serverList.empty()) {
        loadingGetServer->SetActive(true);
        return false;
    }
    loadingGetServer->SetActive(false);
    const std::shared_ptr<const engine::Template> tpl = engine::Resources::Load(buttonTemplate.Str());
    for (const B_Server& server : serverList) {
        // A template that fails to load leaves the pop-up without buttons, but the listing still
        // counts as done and a stored region is still chosen.
        if (!tpl) break;
        const engine::Ref<engine::GameObject> button = engine::Instantiate(tpl, engine::Ref<engine::Transform>(*parentBtn));
        const engine::Ref<ServerSelectBtn> script = button->GetComponent<ServerSelectBtn>();
        // Kept before the script is checked, so that a button without one is still destroyed at
        // the next listing. `buttons` can therefore be longer than `btnScript`, and their indexes
        // need not match.
        buttons.push_back(button);
        if (!script) {
            engine::LogError("ServerSelect: the button template \"" + buttonTemplate.Str() + "\" has no ServerSelectBtn");
            continue;
        }
        button->SetActive(true);
        script->SetButton(server.Name, StatusColor(server.status), CanPress(server.status));
        btnScript.push_back(script);
    }
    // A region chosen before is chosen again, now that there is a list to find it in.
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance(); user && user->GetInitReg() == 1) {
        // Closed first, since `ConnectX` opens the pop-up again when the region is gone or not up;
        // the other order would hide that.
        GetGameObject().SetActive(false);
        ConnectX(user->GetDefReg());
    }
    return true;
}

engine::Routine ServerSelect::WaitForServers() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(1.0);
        if (ListServers()) co_return;
    }
}

const B_Server* ServerSelect::GetServerNamebyName(const std::string& name) const {
    for (const B_Server& server : serverList)
        if (server.Name == name) return &server;
    return nullptr;
}

std::string ServerSelect::GetServerNamebyPort(int port, const std::string& fallback) const {
    if (serverList.empty()) return fallback;
    // These names are for display: "EAST ASIA" does not match the "East Asia" that `PortOf` looks
    // for and would give the SEA port there.
    if (port == ServerRegion::PORT_EAST_ASIA) return "EAST ASIA";
    if (port == ServerRegion::PORT_AMERICA) return "AMERICA";
    return "SEA";
}

void ServerSelect::ConnectX(std::string name) {
    const B_Server* server = GetServerNamebyName(name);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The screen manager is required too, as it hosts the steps; without it the choice is treated
    // like a region that is not up.
    if (server && server->status == B_Server::SERVER_STATUS::UP && ui) {
        if (const engine::Ref<X_Client> client = X_Client::Instance()) client->mustQuit = false;
        GetGameObject().SetActive(false);
        // The routine takes the name by value, so it owns the text across its waits, after this
        // call has returned.
        ui->StartRoutine(ChoiceSteps(std::move(name)), "serverChoice");
        return;
    }
    // Must come before `Show`, which lists again: a region still stored would be chosen at once
    // and lead back here.
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) user->ClearInitReg();
    Show();
}

// Runs on the screen manager, so it goes on while the pop-up is closed; every object is looked
// up again after each wait.
engine::Routine ServerSelect::ChoiceSteps(std::string name) {
    const int port = PortOf(name);
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->serverPortTCP = port;
    Orvex::Log("SelectServer: " + name + " PORT: " + std::to_string(port));
    co_await engine::WaitForFixedUpdate();
    // Waited for to the end, because `LastChoiceFound` below reads the outcome of this look-up.
    if (const engine::Ref<X_Client> client = X_Client::Instance()) co_await client->SetIPByName(name);
    co_await engine::WaitForFixedUpdate();
    if (const engine::Ref<X_Client> client = X_Client::Instance(); client && !client->LastChoiceFound()) {
        // The region has no address to dial (or left the list meanwhile): choose again.
        if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) user->ClearInitReg();
        if (const engine::Ref<ServerSelect> selection = GetInstance()) selection->Show();
        co_return;
    }
    // Stored only after the address check, so a region that could not be dialled is not chosen by
    // itself at the next listing.
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) user->SetInitReg(name);
    const engine::Ref<X_Client> client = X_Client::Instance();
    // Comes after port and address are set, so that the reconnect can use the new choice.
    if (client) client->Retry();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>()) {
        const engine::Ref<ServerSelect> selection = GetInstance();
        // Read back from the client, whose port may have changed during the waits; the local value
        // serves when there is no client.
        const int chosenPort = client ? client->serverPortTCP : port;
        header->SetServerName(selection ? selection->GetServerNamebyPort(chosenPort, name) : name);
    }
}
