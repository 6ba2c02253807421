/*
 * Passes small requests on to the game-server client. Without a client or command manager, setting
 * and reporting do nothing and NeedUpdate answers false.
 */
#include "platform/GameServerLink.h"

#include "foundation/Enums.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"

void GameServerLink::SetFooter(const std::string& footer) {
    if (const engine::Ref<X_Client> client = X_Client::Instance()) client->FOOTER = footer;
}

bool GameServerLink::NeedUpdate() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    return client && client->NEED_UPDATE();
}

void GameServerLink::ReportInterstitialShown() {
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoActivity(Enums::ACTIVITY_COMMAND::N, false, "", nullptr, 0);
}
