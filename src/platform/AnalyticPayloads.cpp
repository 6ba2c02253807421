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

PlayerIntVal PlayerIntVal::FromPlayer(int value) {
    PlayerIntVal v;
    v.val = value;
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) v.nickname = user->Nickname();
    return v;
}

std::string PlayerIntVal::Text() const { return engine::ToJson(*this); }
