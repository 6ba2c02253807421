/*
 * Joins a real client to a devserver run by the test, so that battle requests and answers travel
 * the whole way to the game controller. Connect sets up the server's answers, logs in and then
 * subscribes the controller to the client's packets, so MakeController must have run before it.
 * From then on Push feeds the controller from the server's side, while Sent and Analytics read
 * back what the server's log and the service call log recorded. Connect empties the server's log
 * as its last step, so Sent starts with what the test itself causes.
 */
#include "BattleNetFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "control/GameManager.h"
#include "data/N_Login.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"

namespace battletest {

using json = nlohmann::ordered_json;

void BattleNetFixture::MakeController() {
    game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
}

void BattleNetFixture::Connect(const char* battles, devserver::DevServerOptions options) {
    devserver::BattleTable table;
    std::string error;
    ASSERT_TRUE(devserver::ReadBattleTable(json::parse(battles), table, error)) << error;
    play = devserver::BattlePlay::Install(server, std::move(table));
    server.OnLogin([](const engine::realtime::IncomingLogin&) {
        engine::realtime::LoginAnswer answer;
        answer.params.PutUtfString("j", R"({"id":7,"n":"Ann"})");
        return answer;
    });
    // The energy sync of the quit: answered with nothing.
    server.On("su", [](const devserver::Request&, devserver::Reply&) {});
    ConnectClient(options);
    // A failed ASSERT inside ConnectClient leaves only that function, so without this check the
    // login would go on with no connection.
    if (HasFatalFailure()) return;
    N_Login login;
    login.uniqueId(USER);
    login.token("battle-token");
    login.VERSION(X_Client::GetVersion());
    X_Client::CommandManager()->Login(login, "en");
    const engine::Ref<X_Client> client = X_Client::Instance();
    // Stops at the first frame that finds the client logged in; 300 frames bound the wait, and the
    // ASSERT below reports a login that never came.
    for (int frame = 0; frame < 300 && !client->isLoggedIn; ++frame) StepFrames(1);
    ASSERT_TRUE(client->isLoggedIn);
    // Subscribed after the login, so packets delivered during the login itself don't reach the
    // controller.
    client->onPacketReceived.Add(*game, &GameManager::OnPacketReceived);
    auto user = std::make_shared<P_User>();
    user->e = ENERGY;
    user->ts = 8;
    UserDataManager::Instance()->UpdateUser(user);
    server.ClearLog();
}

void BattleNetFixture::Push(const std::string& cmd, engine::realtime::ParamObject params) {
    server.Push(USER, cmd, std::move(params));
    StepFrames(2);
}

engine::realtime::ParamObject BattleNetFixture::Params(const json& j) {
    engine::realtime::ParamObject p;
    for (const auto& [key, value] : j.items()) {
        // Only whole numbers that fit an int keep their value. A fraction, a bool or a nested
        // object goes in as its JSON text: 1.5 becomes "1.5" and true becomes "true".
        if (value.is_number_integer()) p.PutInt(key, value.get<int>());
        else if (value.is_string()) p.PutUtfString(key, value.get<std::string>());
        else p.PutUtfString(key, value.dump());
    }
    return p;
}

std::vector<devserver::Request> BattleNetFixture::Sent(const std::string& cmd, std::optional<int> c) const {
    std::vector<devserver::Request> out;
    for (const devserver::Request& r : server.Requests())
        if (r.cmd == cmd && (!c || r.c == c)) out.push_back(r);
    return out;
}

std::vector<std::string> BattleNetFixture::Analytics(std::string_view call) {
    std::vector<std::string> out;
    for (const engine::ServiceCall& c : GetEngine().GetSystem<engine::OutsideServices>()->Calls().CallsTo("Analytics")) {
        if (c.call != call) continue;
        std::string line;
        // The space depends on the text so far and not on the argument's position, so an empty
        // first argument leaves no leading space.
        for (const std::string& arg : c.args) line += (line.empty() ? "" : " ") + arg;
        out.push_back(line);
    }
    return out;
}

std::size_t BattleNetFixture::Count(const std::vector<std::string>& lines, const std::string& prefix) {
    std::size_t n = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test; an empty prefix counts every line.
    for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
    return n;
}

int BattleNetFixture::Energy() const { return UserDataManager::Instance()->GetPuser()->Energy(); }

} // namespace battletest
