// The controller's side of a shadow battle: the ladder's and the lobby's requests, the dispatch of
// every shadow-battle answer, the entry, the result steps and the opponent's fetches and refreshes.
// The in-battle answers that are the same as a stage battle's share its handlers.
#include "battle/GameplayManager.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "control/PacketRecord.h"
#include "data/N_Battle.h"
#include "data/N_ShadowBattle.h"
#include "data/N_Skill.h"
#include "data/P_Answers.h"
#include "data/UserDataManager.h"
#include "engine/core/Log.h"
#include "engine/device/Analytics.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/AudioManager.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiLoading.h"
#include "ui/meta/UIHallOfFame.h"
#include "ui/meta/UiLeaderBoard.h"

using BATTLE = Enums::BATTLE_COMMAND;
using SHADOW = Enums::SHADOW_BATTLE_COMMAND;
using View = UIManager::ViewState;

namespace {

void SendShadow(SHADOW command) {
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->DoShadowBattle(command);
}

bool HeaderShown(const engine::Ref<UIManager>& ui) { return ui && ui->header && ui->header->IsShown(); }

bool QuickPlay() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay && gameplay->isQuickPlay;
}

engine::Ref<UIShadowBattle> Lobby(const engine::Ref<UIManager>& ui) {
    return ui ? ui->GetShadowBattleUI() : engine::Ref<UIShadowBattle>();
}

engine::Ref<UiLeaderBoard> Leaderboard(const engine::Ref<UIManager>& ui) {
    return ui ? ui->GetLeaderboard() : engine::Ref<UiLeaderBoard>();
}

} // namespace

// ---- requests

void GameManager::ShadowBattleGetInfoReward() { SendShadow(SHADOW::GET_REWARDS); }
void GameManager::ShadowBattleGetHallOfFame() { SendShadow(SHADOW::GET_HALL_OF_FAME); }
void GameManager::ShadowBattlegetInfoPlayer() { SendShadow(SHADOW::GET_INFO_PLAYER); }
void GameManager::ShadowBattlegetInfoEnemy() { SendShadow(SHADOW::GET_ENEMY); }
void GameManager::ShadowBattleGetTopTen() { SendShadow(SHADOW::GET_TOP_10); }
void GameManager::ShadowBattleRefreshEnemy() { SendShadow(SHADOW::REFRESH_ENEMY); }

// ---- answers

void GameManager::ProcessShadowFight(const N_Packet& packet) {
    switch (packet._msg) {
    case static_cast<int>(BATTLE::BEGIN): return ProcessBattleStageGetNEnemy(packet);
    case static_cast<int>(BATTLE::ENTER_BATTLE): return ProcessShadowFigthtEnterBattle(packet);
    case static_cast<int>(BATTLE::USE_ITEM): return ProcessShadowFigthtUseItem(packet);
    case static_cast<int>(BATTLE::GET_STAT): return ProceesBattleStageGetNStat(packet);
    case static_cast<int>(SHADOW::GET_REWARDS): return ProcessShadowFigthtGetRewards(packet);
    case static_cast<int>(SHADOW::GET_INFO_PLAYER): return ProcessShadowFigthtGetInfoPlayer(packet);
    case static_cast<int>(SHADOW::GET_TOP_10): return ProcessShadowFigthtGetTopTen(packet);
    case static_cast<int>(SHADOW::GET_ENEMY): return ProcessShadowFightGetEnemy(packet);
    case static_cast<int>(SHADOW::REFRESH_ENEMY): return ProcessShadowFigthtRefreshEnemy(packet);
    case static_cast<int>(SHADOW::GET_HALL_OF_FAME): return ProcessShadowFigthtGetHallOfFame(packet);
    default: break;
    }
    if (ProcessBattleCollisionOrCooldown(packet)) return;
    // Unlike a stage battle's, a refused cast is applied like any other result.
    if (PacketRecord<N_SkillResult>(packet)) return ApplySkillResult(packet, false);
    if (packet._msg == static_cast<int>(BATTLE::END)) return ProcessShadowFightEnd(packet);
    // GET_ENEMY (a bare index), ITEM_COOLDOWN, CANCEL_SKILL and LOG: a shadow battle has no waves,
    // no item cooldowns and no battle log.
    engine::LogDebug("shadow battle answer c=" + std::to_string(packet._msg) + " ignored");
}

void GameManager::ProcessShadowFigthtEnterBattle(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (packet.status == 0) {
        ShadowBattlegetInfoEnemy();
        if (ui) {
            ui->SetState(View::PVP, false);
            ui->HideLoading();
        }
        return;
    }
    if (packet.status != 1) return;
    afterBattle = false;
    currStageId.clear();
    if (ui && ui->header) ui->header->SetData();
    Progression(engine::ProgressionStatus::START, SHADOW_PROGRESSION_NAME, std::nullopt);
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay) return;
    const engine::Ref<UIShadowBattle> lobby = Lobby(ui);
    const std::vector<std::string> enemyIds = lobby ? lobby->enemyIds : std::vector<std::string>();
    const engine::Action<> onLoaded = ui ? engine::Action<>(*ui, &UIManager::HideLoading) : engine::Action<>();
    // No energy is taken and no stage multipliers apply: the opponent is the lobby's.
    gameplay->EnterStage("", SHADOW_BATTLE_SECONDS, {}, enemyIds, onLoaded,
                         engine::Action<BATTLE, int>(*this, &GameManager::OnGameplayAction));
    gameplay->SetOnGameplaySkill(
        engine::Action<int, const std::string&, Enums::SKILL_COMMAND>(*this, &GameManager::OnGameplaySkill));
    const engine::Ref<UiPveStageSelection> selection = ui ? ui->GetPveStageSelection() : engine::Ref<UiPveStageSelection>();
    const engine::Ref<AudioManager> audio = AudioManager::Instance();
    if (selection && audio) audio->SetBGMBattle(selection->selectedState);
    if (lobby) lobby->Hide();
}

void GameManager::ProcessShadowFigthtUseItem(const N_Packet& packet) {
    if (packet.status == 0) return ShowFailureNotice(packet, ControlLabel("lbl_use_item_battle_failed"));
    ProcessBattleStageUseItem(packet);
}

void GameManager::ProcessShadowFightEnd(const N_Packet& packet) { AnswerBattleEnd(packet, true); }

engine::Routine GameManager::_ProcessShadowFightEnd(N_Packet packet) {
    afterBattle = true;
    // A refused END answer shows nothing.
    if (packet.status != 1) co_return;
    if (!packet.obj.has_value()) {
        EndWithoutResult(SHADOW_PROGRESSION_NAME);
        co_return;
    }
    if (!PacketRecord<N_BattleResult>(packet)) co_return;
    co_await engine::WaitForFixedUpdate();
    ReportBattleResult(packet, true, true);
}

void GameManager::ProcessShadowFigthtGetRewards(const N_Packet& packet) {
    const auto rewards = PacketRecord<N_ShadowBattleRewards>(packet);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (packet.status != 1 || !rewards || !HeaderShown(ui)) return;
    if (const engine::Ref<UiLeaderBoard> board = Leaderboard(ui)) board->SetReward(*rewards);
}

void GameManager::ProcessShadowFigthtGetInfoPlayer(const N_Packet& packet) {
    const auto information = PacketRecord<N_ShadowBattleInformation>(packet);
    if (packet.status != 1 || !information) return;
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SetRating(information->Rating());
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UIShadowBattle> lobby = Lobby(ui)) lobby->SetPlayer(information.get());
    if (const engine::Ref<UiLeaderBoard> board = Leaderboard(ui)) board->SetRankPlayer();
}

void GameManager::ProcessShadowFigthtGetTopTen(const N_Packet& packet) {
    const auto ladder = PacketRecord<N_ShadowBattleInformations>(packet);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (packet.status != 1 || !ladder || !ui) return;
    ui->SetState(View::LeaderBoard, false);
    if (const engine::Ref<UiLeaderBoard> board = Leaderboard(ui)) board->SetData(ladder.get());
    ui->ActivateLoadingProcess(false, false);
}

void GameManager::ProcessShadowFigthtGetHallOfFame(const N_Packet& packet) {
    const auto fame = PacketRecord<N_ShadowBattleInformations>(packet);
    if (packet.status != 1 || !fame) return;
    const engine::Ref<UiLeaderBoard> board = Leaderboard(UIManager::Instance());
    if (const engine::Ref<UIHallOfFame> hall = board ? board->GetHallOfFame() : engine::Ref<UIHallOfFame>())
        hall->SetData(fame->Collections());
}

void GameManager::ProcessShadowFightGetEnemy(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (packet.status == 0) {
        // A refusal is asked again a second later, up to three times; then the player hears of it.
        if (++getEnemyRefusals <= GET_ENEMY_TRIES) {
            engine::StopRoutine(getEnemyRetry);
            getEnemyRetry = StartRoutine(RetryGetEnemySteps(), "getEnemyRetry");
            return;
        }
        getEnemyRefusals = 0;
        if (ui) ui->ActivateLoadingProcess(false, false);
        ShowFailureNotice(packet, ControlLabel("lbl_error_occured"));
        return;
    }
    if (packet.status != 1) return;
    getEnemyRefusals = 0;
    const auto userData = PacketRecord<N_ShadowBattleUserData>(packet);
    if (!userData) return;
    const bool quickPlay = QuickPlay();
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    // The END answer's next opponent arrives while the battle still runs: it only fills the lobby.
    const bool inBattle = gameplay && gameplay->IsGameplay();
    if (!quickPlay && !inBattle && HeaderShown(ui)) {
        ui->SetState(View::ShadowBattleMode, false);
        ui->ActivateLoadingProcess(false, false);
    }
    if (const engine::Ref<UIShadowBattle> lobby = Lobby(ui)) lobby->SetData(*userData);
    // A loading screen that is closing (after a refused entry) does not count: it would enter again.
    const engine::Ref<UiLoading> loading = ui ? ui->GetLoading() : engine::Ref<UiLoading>();
    if (!quickPlay && !inBattle && loading && loading->IsShown() && loading->isStillLoading)
        if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager()) commands->DoShadowBattle(BATTLE::ENTER_BATTLE);
}

engine::Routine GameManager::RetryGetEnemySteps() {
    co_await engine::WaitForSecondsRealtime(1.0);
    ShadowBattlegetInfoEnemy();
}

void GameManager::ProcessShadowFigthtRefreshEnemy(const N_Packet& packet) {
    const auto userData = PacketRecord<N_ShadowBattleUserData>(packet);
    if (packet.status != 1 || !userData) return;
    if (!isShadowFightOpened) {
        ShadowFightFreeCount = userData->FreeCount();
        isShadowFightOpened = true;
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!HeaderShown(ui)) return;
    --ShadowFightFreeCount;
    const engine::Ref<UIShadowBattle> lobby = Lobby(ui);
    if (ShadowFightFreeCount < 0 && userData->RefreshPrice() > 0 && lobby) {
        // The price paid is the one the lobby showed before this answer.
        if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SubstractBit(lobby->GetCost());
    }
    if (lobby) lobby->SetData(*userData);
    ui->header->SetData();
}
