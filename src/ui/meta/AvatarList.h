#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

class UiPlayerInfo;

/// One cell of the profile's avatar chooser: a tap makes its avatar the player's, at once and on
/// the server (a refusal puts the previous one back).
class AvatarList : public engine::Component {
public:
    engine::OptRef<UiPlayerInfo> uiPlayerInfo;
    int intAvatar = 1;

    void ChooseAvatar();
};
ENGINE_FIELDS(AvatarList, uiPlayerInfo, intAvatar)
ENGINE_METHODS(AvatarList, ChooseAvatar)
