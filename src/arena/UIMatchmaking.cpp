/*
 * Shows the matchmaking screen and from there loads the arena, runs the countdown and has the tops
 * spawned. Show turns the object on and starts ShowSteps, which reaches DoMatchMaking one fixed
 * update later. That call writes the labels and starts CountDown and SpawnHandOver side by side;
 * neither of the two waits for the other.
 */
#include "arena/UIMatchmaking.h"

#include "arena/ArenaScreen.h"
#include "arena/GameManager_Rondix.h"
#include "arena/MainCamera_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

engine::Ref<GameManager_Rondix> Game() { return FindSingleton<GameManager_Rondix>(); }

} // namespace

// Tested from the highest threshold down, so the first match is the right badge: level 17 fails
// 50, 40, 30 and 20, passes 15 and gives 2.
int UIMatchmaking::RankIconIndex(int level) {
    if (level >= 50) return 6;
    if (level >= 40) return 5;
    if (level >= 30) return 4;
    if (level >= 20) return 3;
    if (level >= 15) return 2;
    if (level >= 5) return 1;
    return 0;
}

void UIMatchmaking::Show() {
    // An active screen is left alone, so a second Show does not load the arena again.
    if (GetGameObject().ActiveSelf()) return;
    GetGameObject().SetActive(true);
    StartOnController(*this, ShowSteps(), "matchmaking");
}

engine::Routine UIMatchmaking::ShowSteps() {
    const engine::Ref<UIMatchmaking> self(this);
    if (self->animator && self->animator->HasState("matchmakingShow")) self->animator->Play("matchmakingShow");
    co_await engine::WaitForFixedUpdate();
    self->DoMatchMaking();
}

void UIMatchmaking::Hide() {
    if (!GetGameObject().ActiveSelf()) return;
    StartOnController(*this, HideSteps(), "matchmaking");
}

engine::Routine UIMatchmaking::HideSteps() {
    const engine::Ref<UIMatchmaking> self(this);
    if (self->animator && self->animator->HasState("matchmakingHide")) self->animator->Play("matchmakingHide");
    co_await engine::WaitForSeconds(0.25);
    self->GetGameObject().SetActive(false);
}

void UIMatchmaking::DoMatchMaking() {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (game) game->LoadArena();
    SetText(labelRound, ArenaLabel("lbl_season") + " " + std::to_string(game ? game->LevelPlayer() : 1));
    SetRankIcon();
    StartOnController(*this, CountDown(), "countdown");
    StartOnController(*this, SpawnHandOver(), "spawn");
}

void UIMatchmaking::SetRankIcon() {
    const engine::Ref<GameManager_Rondix> game = Game();
    const std::size_t index = static_cast<std::size_t>(RankIconIndex(game ? game->LevelPlayer() : 1));
    // A badge list too short for the index leaves the current sprite in place: level 23 gives 3,
    // which needs at least four sprites.
    if (iconRank && index < rankIcons.size()) iconRank->sprite = rankIcons[index];
}

engine::Routine UIMatchmaking::CountDown() {
    const engine::Ref<UIMatchmaking> self(this);
    PlaySound(AudioManager_Rondix::SFX_CLIP::COUNTDOWN);
    SetText(self->labelCountDown, ArenaLabel("lbl_ready") + "!");
    co_await engine::WaitForSeconds(1.0);
    SetText(self->labelCountDown, ArenaLabel("lbl_set") + "!!");
    co_await engine::WaitForSeconds(1.0);
    SetText(self->labelCountDown, ArenaLabel("lbl_go") + "!!!");
}

engine::Routine UIMatchmaking::SpawnHandOver() {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) co_return;
    if (game->mainCamera) game->mainCamera->SetCameraPosition(MainCamera_Rondix::CAMERA_POSITION::GAMEPLAY);
    // The camera is placed first, and the spawn follows one fixed update later, without waiting
    // for the countdown's two seconds.
    co_await engine::WaitForFixedUpdate();
    game->SpawnRandomizeTorqa();
}

} // namespace arena
