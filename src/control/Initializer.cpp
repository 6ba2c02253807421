#include "control/Initializer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/SLogger.h"
#include "net/X_Client.h"

void Initializer::Awake() {
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->onConfig.Add(*this, &Initializer::OnConfig);
}

void Initializer::OnDestroy() {
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->onConfig.RemoveOwner(*this);
}

void Initializer::OnConfig(const std::string& text) {
    configResult = text;
    StartRoutine(CheckConfigResult(), "config");
}

engine::Routine Initializer::CheckConfigResult() {
    const engine::Ref<Initializer> self(this);
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (!client) co_return;
    client->serverAddress.clear();
    client->serverPortTCP = 0;
    std::vector<std::string> parts = X_Client::SplitServerList(self->configResult);
    server::SLogger::D("configResult: " + self->configResult + " (" + std::to_string(parts.size()) + ")");
    if (parts.size() >= 4) {
        engine::Time::SetTimeScale(1);
        self->retryPopupShown = false;
        co_await self->GetIPFromDNS(std::move(parts));
        co_await engine::WaitForFixedUpdate();
        co_return;
    }
    // Too few fields: the retry popup, and the list is fetched again after a pause.
    client->ServerListRejected();
    co_await engine::WaitForFixedUpdate();
}

engine::Routine Initializer::GetIPFromDNS(std::vector<std::string> fields) {
    if (fields.empty()) co_return;
    server::SLogger::D("<color=green> Getting IP from DNS. . . </color>");
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (!client) co_return;
    client->configs = fields;
    if (!client->ApplyServerList(fields)) {
        engine::LogWarning("server list: the port is not a number from 1 to 65535; fetching it again");
        client->ServerListRejected();
        co_return;
    }
    co_await engine::WaitForFixedUpdate();
}

void Initializer::ShowRetryPopup() {
    if (!retryPopupShown) engine::LogWarning("start-up: the server list cannot be used (lbl_conn_error)");
    retryPopupShown = true;
}

void Initializer::CheckConfig() {
    retryPopupShown = false;
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->CheckConfig();
    engine::Time::SetTimeScale(1);
}
