/*
 * Copies the player's nickname and avatar id into a record and turns it into JSON; without a
 * UserDataManager the defaults, empty text and 0, remain.
 */
#include "platform/AnalyticPayloads.h"

#include "data/UserDataManager.h"
#include "engine/io/JsonRecord.h"

PlayerInfoTap PlayerInfoTap::FromPlayer() {
    PlayerInfoTap tap;
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) {
        tap.nickname = user->Nickname();
        tap.avatar_icon = user->AvatarId();
    }
    return tap;
}

std::string PlayerInfoTap::Text() const { return engine::ToJson(*this); }
