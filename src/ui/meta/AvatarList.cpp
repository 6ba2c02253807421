/*
 * Hands the tapped cell's avatar number and its `uiPlayerInfo` to GameManager, when there is one.
 */
#include "ui/meta/AvatarList.h"

#include "control/GameManager.h"
#include "ui/framework/ScreenActions.h"

void AvatarList::ChooseAvatar() {
    PlayScreenSound(SFX::menu_button);
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->ChooseAvatar(intAvatar, uiPlayerInfo);
}
