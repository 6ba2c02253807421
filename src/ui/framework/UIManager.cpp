#include "ui/framework/UIManager.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "engine/core/Log.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"

engine::Routine UIManager::Logout(bool showLogin) {
    co_await engine::WaitForFixedUpdate();
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->canRetrieveHistoryChat = true;
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->ClearPushedLists();
    if (const engine::Ref<X_Client> client = X_Client::Instance()) {
        client->serverAddress.clear();
        client->CheckConfig();
    }
    if (!showLogin) co_return;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) co_await game->Logout();
}

void UIManager::ShowServSelect() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (client && client->isLoggedIn) {
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->RetryConnection();
        return;
    }
    serverSelectionRequests += 1;
    engine::LogInfo("UIManager: server selection");
}
