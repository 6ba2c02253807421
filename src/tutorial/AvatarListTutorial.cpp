/*
 * Handles a tap on one avatar button by passing its number to the stored user data, the server
 * command and the running tutorial manager, each skipped when it is not there.
 */
#include "tutorial/AvatarListTutorial.h"

#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "foundation/Enums.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/UIManager.h"

void AvatarListTutorial::SelectAvatar() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (users) users->SetAvatarId(intAvatar);
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoUserActivity(Enums::USER_ACTIVITY_COMMAND::CHOOSE_AVATAR, -1, -1, intAvatar, "", -1, "");
    if (users) users->SetTutorialStep(1);
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (game && game->tutorialManager) {
        // The manager holds its own copies of avatar and phase; OnClick44SelectAvatar later stores
        // the avatar from this copy.
        game->tutorialManager->avatarId = intAvatar;
        game->tutorialManager->tutorialPhase = 1;
    }
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, true);
}
