/*
 * Opens and closes the pop-up by pairing the shared leaderboard helpers with a pop tween on the
 * frame; Show passes Hide along as the action for closing.
 */
#include "ui/meta/UIRankSystem.h"

#include "engine/ui/RectTransform.h"
#include "ui/meta/LeaderboardPopups.h"

void UIRankSystem::Show() {
    leaderboardpopup::Open(*this, close ? close->GameObjectRef() : engine::Ref<engine::GameObject>(),
                           engine::Action<>(*this, &UIRankSystem::Hide));
    poptween::PopIn(frame, leaderboardpopup::FRAME_IN);
}

void UIRankSystem::Hide() {
    poptween::PopOut(frame, leaderboardpopup::FRAME_OUT);
    leaderboardpopup::Close(*this, close ? close->GameObjectRef() : engine::Ref<engine::GameObject>());
}
