// The controller's side of a stage battle: entering a stage, the battle's requests, the handling
// of every stage-battle answer, the result steps and the still-in-battle check.
#include <memory>

#include "battle/GameplayManager.h"
#include "battle/SkillManager.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Battle.h"
#include "data/N_Skill.h"
#include "data/P_Answers.h"
#include "data/P_Skill.h"
#include "data/TextParsing.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Analytics.h"
#include "engine/device/OutsideServices.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/AudioManager.h"
#include "services/FloatingTextManager.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/torqa/UiWorkshopMenu.h"

using BATTLE = Enums::BATTLE_COMMAND;
using BATTLE_TYPE = Enums::BATTLE_TYPE;
using TextType = FloatingTextManager::TextType;

namespace {

/// The record of a packet when it is a `T`; null otherwise.
template <class T>
std::shared_ptr<T> RecordOf(const N_Packet& packet) {
    // An empty packet, a record of another type and a null shared pointer all come out as null, so
    // callers need a single test.
    const auto* record = std::any_cast<std::shared_ptr<T>>(&packet.obj);
    return record ? *record : nullptr;
}

// These two modes share the DoBattleStage requests; a shadow battle has its own DoShadowBattle,
// which is why the senders below branch on this.
bool IsStageBattle(BATTLE_TYPE type) { return type == BATTLE_TYPE::NORMAL_MODE || type == BATTLE_TYPE::GAUNTLET_MODE; }

// Without a gameplay manager the type is NONE, which matches no branch in the senders, so no
// battle request goes out.
BATTLE_TYPE CurrentBattleType() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay ? gameplay->battleType : BATTLE_TYPE::NONE;
}


} // namespace

// ---- requests

void GameManager::GoToBattle(std::string stageId, int stageCost) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowLoading();
    // Kept until the server accepts the entry; ProcessBattleStageEnterBattle then hands it to
    // SetEnergy. A refused entry costs nothing.
    currentStageCost = stageCost;
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    // The battle type must be set on the gameplay manager before this call, because it alone
    // chooses the request. Any other type returns before the flags are reset and the analytics
    // event is sent.
    switch (CurrentBattleType()) {
    case BATTLE_TYPE::NORMAL_MODE:
    case BATTLE_TYPE::GAUNTLET_MODE:
        if (commands) commands->DoBattleStage(BATTLE::ENTER_BATTLE, stageId);
        break;
    case BATTLE_TYPE::SHADOW_BATTLE:
        if (commands) commands->DoShadowBattle(BATTLE::ENTER_BATTLE);
        break;
    default: return;
    }
    // A new battle: its END answer is still to come and it has not been left.
    battleLeft = false;
    // Left set from the battle before, this would make AnswerBattleEnd drop the new battle's
    // result as a repeat.
    battleEndAnswered = false;
    SendAnalyticEvent("ENTER_BATTLE", "Stage", stageId);
}

// The battle counts as left at once, although the request goes out a fixed update later. An END
// answer that comes in between is therefore already reported without a result screen.
void GameManager::EndBattle() {
    battleLeft = true;
    StartRoutine(EndBattleSteps(), "endBattle");
}

engine::Routine GameManager::EndBattleSteps() {
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!commands) co_return;
    // Read after the wait, so the request follows the battle type of that moment, not the one at
    // the call to EndBattle.
    const BATTLE_TYPE type = CurrentBattleType();
    if (IsStageBattle(type)) commands->DoBattleStage(BATTLE::END, currStageId);
    else if (type == BATTLE_TYPE::SHADOW_BATTLE) commands->DoShadowBattle(BATTLE::END);
}

void GameManager::UsePotion(std::string id) {
    // ProcessBattleStageUseItem takes the item to subtract from here, not from the answer. A
    // second potion used before the first answer replaces the id.
    lastItemUsedId = id;
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!commands) return;
    const BATTLE_TYPE type = CurrentBattleType();
    if (IsStageBattle(type))
        commands->DoBattleStage(BATTLE::USE_ITEM, {}, 0, {}, Enums::SKILL_COMMAND::NONE, Enums::STAT_MODIFIER::NONE, id);
    else if (type == BATTLE_TYPE::SHADOW_BATTLE)
        commands->DoShadowBattle(BATTLE::USE_ITEM, 0, {}, Enums::SKILL_COMMAND::NONE, Enums::STAT_MODIFIER::NONE, id);
}

void GameManager::OnGameplayAction(Enums::BATTLE_COMMAND command, int actorIndex) {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay || !gameplay->IsGameplay()) return;
    // Just these three commands are passed to the server; the gameplay may raise others through
    // the same callback and they end here.
    if (command != BATTLE::CASTING_SKILL && command != BATTLE::COLLIDING_OBSTACLE && command != BATTLE::COLLIDING_TORQA)
        return;
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!commands) return;
    if (IsStageBattle(gameplay->battleType)) commands->DoBattleStage(command, {}, actorIndex);
    else if (gameplay->battleType == BATTLE_TYPE::SHADOW_BATTLE) commands->DoShadowBattle(command, actorIndex);
}

// Handed to the gameplay manager as its skill callback. Unlike OnGameplayAction, it names the
// current stage and carries the skill's id and sub-command; an empty skill id sends nothing.
void GameManager::OnGameplaySkill(int actorIndex, const std::string& skillId, Enums::SKILL_COMMAND skillCommand) {
    if (skillId.empty()) return;
    const engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!commands) return;
    const BATTLE_TYPE type = CurrentBattleType();
    if (IsStageBattle(type)) commands->DoBattleStage(BATTLE::CASTING_SKILL, currStageId, actorIndex, skillId, skillCommand);
    else if (type == BATTLE_TYPE::SHADOW_BATTLE)
        commands->DoShadowBattle(BATTLE::CASTING_SKILL, actorIndex, skillId, skillCommand);
}

// ---- the still-in-battle check

void GameManager::CheckStillBattle() { StartRoutine(CheckStillBattleSteps(), "checkStillBattle"); }

engine::Routine GameManager::CheckStillBattleSteps() {
    // Leaves the server one second, then waits for the next fixed update before asking whether the
    // battle still runs.
    co_await engine::WaitForSeconds(1.0f);
    co_await engine::WaitForFixedUpdate();
    CheckIsOnBattle();
}

void GameManager::CheckIsOnBattle() {
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoActivity(Enums::ACTIVITY_COMMAND::IS_ON_BATTLE, false, "", nullptr, 0);
}

// ---- answers

void GameManager::ProcessBattleStage(const N_Packet& packet) {
    // The order of the tests matters. END, LOG and GET_STAT are chosen by sub-command whatever
    // they carry; next a P_Battle record wins over the sub-command; then come the other record
    // types. So a BEGIN with a P_Battle goes to ProcessBattleStageGetPBattle, while a BEGIN with
    // an N_Enemy falls through to ProcessBattleStageGetNEnemy.
    switch (static_cast<BATTLE>(packet._msg)) {
    case BATTLE::END: return ProcessBattleStageEnd(packet);
    case BATTLE::LOG: return ProcessBattleStageLog(packet);
    case BATTLE::GET_STAT: return ProceesBattleStageGetNStat(packet);
    default: break;
    }
    if (RecordOf<P_Battle>(packet)) return ProcessBattleStageGetPBattle(packet);
    switch (static_cast<BATTLE>(packet._msg)) {
    case BATTLE::ENTER_BATTLE: return ProcessBattleStageEnterBattle(packet);
    case BATTLE::USE_ITEM: return ProcessBattleStageUseItem(packet);
    default: break;
    }
    // Recognised by record type alone, so this has to precede the last switch, where such an
    // answer would be logged as ignored or taken for another one.
    if (ProcessBattleCollisionOrCooldown(packet)) return;
    if (RecordOf<N_SkillResult>(packet)) return ProcessBattleStageGetNSKillResult(packet);
    switch (static_cast<BATTLE>(packet._msg)) {
    case BATTLE::BEGIN: return ProcessBattleStageGetNEnemy(packet);
    case BATTLE::GET_DROP_ITEMS: return ProcessBattleStageGetDropsItem(packet);
    case BATTLE::GET_ENEMY: return ProcessBattleStageGetEnemy(packet);
    default:
        // ITEM_COOLDOWN and CANCEL_SKILL answers (and unknown sub-commands) change nothing.
        engine::LogDebug("stage battle answer c=" + std::to_string(packet._msg) + " ignored");
        return;
    }
}

// The return value tells whether the record was one of the three kinds handled here, not whether
// it was applied. A refused collision still returns true, which stops the caller from trying other
// handlers.
bool GameManager::ProcessBattleCollisionOrCooldown(const N_Packet& packet) {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (const auto step = RecordOf<N_BattleStage>(packet)) {
        if (packet.status == 1 && gameplay)
            gameplay->UpdateChargePowerFromServer(step->IndexActor(), step->IndexTarget(), step->ChargePower());
        return true;
    }
    if (const auto steps = RecordOf<N_BattleStages>(packet)) {
        // The raw pointer is backed by the local shared pointer, which lives until the call has
        // returned.
        if (packet.status == 1 && gameplay) gameplay->SetTorqaDataFromCollideTorqa(steps.get());
        return true;
    }
    if (const auto cooldown = RecordOf<N_SkillCooldown>(packet)) {
        // Both the packet and the record inside it must report 1. The skill comes from the record
        // but the actor from the packet's idx.
        if (packet.status == 1 && cooldown->status == 1 && gameplay) gameplay->SkillReady(cooldown->skillId, packet.idx);
        return true;
    }
    return false;
}

void GameManager::ProcessBattleStageEnterBattle(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // A refused entry returns the player to the stage selection state; the energy below is not
    // touched.
    if (packet.status == 0) {
        if (ui) {
            ui->HideLoading();
            ui->SetState(UIManager::ViewState::PVE, false);
        }
        return;
    }
    if (packet.status != 1) return;
    // The server accepted the entry: the energy is taken whatever the record holds.
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SetEnergy(currentStageCost);
    if (ui && ui->header) ui->header->SetData();
    const auto enter = RecordOf<N_EnterStage>(packet);
    if (!enter) return;
    // The server's stage id becomes the current one. EndBattleSteps, OnGameplaySkill and the
    // result events all read it later.
    currStageId = enter->stageId;
    Progression(engine::ProgressionStatus::START, StageProgressionName(), std::nullopt);
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay) return;
    // The loading screen raised by GoToBattle is removed by this callback once the stage has
    // loaded; without a screen manager an empty action is passed.
    const engine::Action<> onLoaded = ui ? engine::Action<>(*ui, &UIManager::HideLoading) : engine::Action<>();
    gameplay->EnterStage(enter->stageId, enter->duration, enter->rewards, enter->enemyIds, onLoaded,
                         engine::Action<BATTLE, int>(*this, &GameManager::OnGameplayAction));
    gameplay->SetOnGameplaySkill(
        engine::Action<int, const std::string&, Enums::SKILL_COMMAND>(*this, &GameManager::OnGameplaySkill));
    const engine::Ref<UiPveStageSelection> selection = ui ? ui->GetPveStageSelection() : engine::Ref<UiPveStageSelection>();
    if (selection) {
        // The music depends on the state picked in the selection screen, so it is read before that
        // screen is hidden.
        if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->SetBGMBattle(selection->selectedState);
        selection->Hide();
    }
    // An empty set is not passed on, so the gameplay manager keeps the multipliers it has.
    if (!enter->stageMultipliers.Collections().empty()) gameplay->SetStageMultiplier(enter->stageMultipliers.Collections());
}

void GameManager::ProcessBattleStageGetNEnemy(const N_Packet& packet) {
    if (packet.status != 1) return;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay) return;
    // The battle starts whatever the record: the server has begun it.
    gameplay->BeginGameplay();
    const auto enemy = RecordOf<N_Enemy>(packet);
    if (!enemy) return;
    // Id 1 stands for the opponent here, as index 1 does in the potion handling below.
    gameplay->SetHpById(1, enemy->BaseHP());
    // In gauntlet mode the enemy's index also drives the wave change; a normal stage needs just
    // the health.
    if (gameplay->battleType == BATTLE_TYPE::GAUNTLET_MODE) gameplay->DoWaveEnd(enemy->Index());
}

void GameManager::ProcessBattleStageGetPBattle(const N_Packet& packet) {
    const auto battle = RecordOf<P_Battle>(packet);
    // Of the answers carrying this record, an accepted BEGIN is the one that counts. The command
    // is taken from the record, not from the packet's sub-command.
    if (packet.status != 1 || !battle || battle->cmd != BATTLE::BEGIN) {
        // ATTACKING, ATTACKED, LOCATION and SYNC answers change nothing.
        engine::LogDebug("stage battle answer c=" + std::to_string(packet._msg) + " ignored");
        return;
    }
    // Clears what AnswerBattleEnd set for the previous battle.
    afterBattle = false;
    currStageId = battle->stageId;
    if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance())
        gameplay->SetOnGameplaySkill(
            engine::Action<int, const std::string&, Enums::SKILL_COMMAND>(*this, &GameManager::OnGameplaySkill));
}

void GameManager::ProcessBattleStageGetEnemy(const N_Packet& packet) {
    if (packet.status != 1 || !packet.obj.has_value()) return;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay) return;
    const bool gauntlet = gameplay->battleType == BATTLE_TYPE::GAUNTLET_MODE;
    // The answer comes in two forms. A bare number is a wave index and matters in gauntlet mode
    // alone; a full enemy record also sets the opponent's health, in either mode.
    if (const int* index = std::any_cast<int>(&packet.obj)) {
        if (gauntlet) gameplay->DoWaveEnd(*index);
        return;
    }
    const auto enemy = RecordOf<N_Enemy>(packet);
    if (!enemy) return;
    gameplay->SetHpById(1, enemy->BaseHP());
    if (gauntlet) gameplay->DoWaveEnd(enemy->Index());
}

void GameManager::ProcessBattleStageGetNSKillResult(const N_Packet& packet) { ApplySkillResult(packet, true); }

// Shared skill-result handling. The flag decides what code 0 means: when true, as for stage
// battles, it is a refused cast and the skill is released; when false, the record is applied like
// any other. Results that arrive outside running gameplay are dropped.
void GameManager::ApplySkillResult(const N_Packet& packet, bool refusalReadiesSkill) {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const auto result = RecordOf<N_SkillResult>(packet);
    if (!gameplay || !gameplay->IsGameplay() || packet.status != 1 || !result) return;
    if (refusalReadiesSkill && result->code == 0) {
        // The cast was refused: the skill is usable again and nothing else of the record counts.
        gameplay->SkillReady(result->sid, result->ia);
        return;
    }
    // Runs before the skill manager is fetched, so a codex still shows its effect when there is no
    // skill manager.
    if (!result->msg.empty()) ProcessCodexTriggered(result->msg);
    const engine::Ref<SkillManager> skills = gameplay->GetSkillManager();
    if (!skills) return;
    gameplay->AnimateSkillCooldown(result->sid, result->cd, result->ia);
    // Stat changes go in before effects. The pointers refer to elements of the record, which the
    // local shared pointer keeps alive for the duration of these calls.
    for (const N_Stat& stat : result->stats) skills->CastSkillStatsModifier(&stat);
    for (const N_Effect& effect : result->effects) skills->CastSkillEffectModifier(&effect);
}

// The id does two jobs. As text, "-1" takes the codex from the player's selection screen, and any
// other number takes that of the enemy in the shadow lobby. As a number, it says on which torqa
// and which side of the battle display the effect appears. Text that is not a number, such as
// "abc", does nothing.
void GameManager::ProcessCodexTriggered(const std::string& id) {
    const std::optional<int> index = ParseDecimalInt(id);
    if (!index) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    std::string codex;
    if (id == "-1") {
        if (const engine::Ref<UISelectCodex> select = ui ? ui->GetSelectCodex() : engine::Ref<UISelectCodex>())
            codex = select->GetCodexId();
    } else if (const engine::Ref<UIShadowBattle> lobby = ui ? ui->GetShadowBattleUI() : engine::Ref<UIShadowBattle>()) {
        if (const auto enemy = lobby->GetGCTEnemy()) codex = enemy->GetCodexID();
    }
    if (codex.empty()) return;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<P_Skill> skill = views ? views->GetSkillIDbyCodex(codex) : nullptr;
    if (!skill) return;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    const engine::Ref<SpawnManager> spawns = SpawnManager::Instance();
    // The list is tested because front() on an empty one is undefined. A skill without a visual
    // effect still triggers the battle display below.
    if (gameplay && spawns && !skill->skillVfx.empty())
        spawns->InstantiateVfx(gameplay->GetTorqaById(*index), skill->skillVfx.front(), {});
    if (const engine::Ref<UiGameplay> hud = ui ? ui->GetGameplayUI() : engine::Ref<UiGameplay>()) hud->TriggerCodexUI(*index);
}

void GameManager::ProcessBattleStageUseItem(const N_Packet& packet) {
    if (packet.status != 1) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The item is taken off as soon as the server accepts its use, before the record is looked at,
    // so an answer without a stat still lowers the count by one.
    if (!lastItemUsedId.empty() && ui && ui->workshopMenu) ui->workshopMenu->SubstractItemFromOutsideWorkshop(lastItemUsedId, 1);
    const auto stat = RecordOf<N_Stat>(packet);
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!stat || !gameplay) return;
    const engine::Ref<Torqa> player = gameplay->GetTorqaByType(TorqaType::Player);
    switch (stat->StatModifier()) {
    case Enums::STAT_MODIFIER::HP:
        // The health update depends on the opponent being present, while the floating number needs
        // just the player, so either can happen without the other.
        if (const engine::Ref<Torqa> enemy = gameplay->torqas[1]) {
            gameplay->UpdateHealthFromServer(-1, enemy->TorqaIndexInServer(), stat->Value(), static_cast<int>(TextType::Heal),
                                             false, 1, 0);
        }
        if (player) player->ShowFloating(std::to_string(stat->Value()), static_cast<int>(TextType::Heal));
        break;
    case Enums::STAT_MODIFIER::ARMOR:
        // Armour shows a label here, and the answer's value is not used.
        if (player) player->ShowFloating("lbl_float_armor_up", static_cast<int>(TextType::ArmorUp));
        break;
    default: break;
    }
}

void GameManager::ProceesBattleStageGetNStat(const N_Packet& packet) {
    // A refused answer carries no value: applying it would set the stat to 0.
    if (packet.status != 1) return;
    const auto stat = RecordOf<N_Stat>(packet);
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    // The packet's idx says whose stat it is; the record holds which stat and its new value.
    if (stat && gameplay) gameplay->SetStatFromGetStat(packet.idx, static_cast<int>(stat->StatModifier()), stat->Value());
}

void GameManager::ProcessBattleStageGetDropsItem(const N_Packet& packet) {
    if (packet.status != 1) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // When the answer holds no item record, a null pointer is passed beside the message.
    if (const engine::Ref<UiPveStageSelection> selection = ui ? ui->GetPveStageSelection() : engine::Ref<UiPveStageSelection>())
        selection->SetRewardsNItems(packet.msg, RecordOf<N_Items>(packet));
}

void GameManager::ProcessBattleStageLog(const N_Packet& packet) {
    if (packet.status != 1 || packet.msg.empty()) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiGameplay> hud = ui ? ui->GetGameplayUI() : engine::Ref<UiGameplay>();
    // The routine is started on the battle display itself, and just while that is visible.
    if (hud && hud->IsShown()) hud->StartRoutine(hud->SetBattleLog(packet.msg));
}

// ---- the result

std::string GameManager::StageProgressionName() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Without a screen manager the arcade name is used, so the progression event always has a
    // name.
    const StageType type = ui ? ui->GetPVEStageSelectionType() : StageType::ArcadeMode;
    return type == StageType::ArcadeMode ? "PVE Arcade" : "PVE Gauntlet";
}

void GameManager::ProcessBattleStageEnd(const N_Packet& packet) { AnswerBattleEnd(packet, false); }

// Common end for stage and shadow battles. It drops repeats, reports quietly for a battle already
// left, and otherwise starts the routine that shows the result.
void GameManager::AnswerBattleEnd(const N_Packet& packet, bool shadow) {
    afterBattle = true;
    // One result a battle: a second END answer (a timer's and a quit's crossing) is dropped.
    if (battleEndAnswered) {
        engine::LogDebug("a second END answer of the battle ignored");
        return;
    }
    battleEndAnswered = true;
    // With showResult false the outcome reaches analytics, but no win or lose screen opens. A
    // refused answer is not reported.
    if (battleLeft) {
        // The quit's or the kick's answer: the battle is gone from the screen already.
        if (RecordOf<N_BattleResult>(packet) && packet.status == 1) ReportBattleResult(packet, false, shadow);
        return;
    }
    if (shadow) StartRoutine(_ProcessShadowFightEnd(packet), "battleEnd");
    else StartRoutine(_ProcessBattleStageEnd(packet), "battleEnd");
}

// The packet is taken by value because the routine pauses below; a reference could point to a
// packet that is gone by the time it resumes.
engine::Routine GameManager::_ProcessBattleStageEnd(N_Packet packet) {
    afterBattle = true;
    // Three cases differ here: no record at all counts as a failed run and starts the
    // still-in-battle check, a record of another type is ignored, and a result record goes on to
    // the status tests.
    if (!packet.obj.has_value()) {
        EndWithoutResult(StageProgressionName());
        co_return;
    }
    if (!RecordOf<N_BattleResult>(packet)) co_return;
    co_await engine::WaitForFixedUpdate();
    if (packet.status == 0) {
        ShowFailureNotice(packet, ControlLabel("lbl_battle_result_error"));
        co_return;
    }
    if (packet.status != 1) co_return;
    ReportBattleResult(packet, true, false);
}

void GameManager::Progression(engine::ProgressionStatus status, const std::string& name, std::optional<int> score) {
    // Without an engine or its services the event is skipped, so callers need no test of their
    // own.
    engine::Engine* engine = engine::Engine::Current();
    auto* services = engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
    if (services) services->GetAnalytics().ProgressionEvent(status, name, score);
}

void GameManager::EndWithoutResult(const std::string& progressionName) {
    Progression(engine::ProgressionStatus::FAIL, progressionName, 0);
    // Nothing else would end the battle: the server's answer to the check ends it as lost.
    if (!battleLeft) CheckStillBattle();
}

// Updates the result screen's data first, then reports, then opens the screen. With showResult
// false just the reporting remains. A result value of 1 is a win and 0 a loss; any other value
// sends no event and opens nothing.
void GameManager::ReportBattleResult(const N_Packet& packet, bool showResult, bool shadow) {
    const auto result = RecordOf<N_BattleResult>(packet);
    if (!result) return;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (showResult && gameplay) {
        gameplay->isGameplay = false;
        gameplay->SetFinalData(result->Information(), false);
        if (!result->Items().empty()) gameplay->UpdateRewardWinPopUp(&result->Items());
        const engine::Ref<UIManager> ui = UIManager::Instance();
        if (const engine::Ref<UiGameplay> hud = ui ? ui->GetGameplayUI() : engine::Ref<UiGameplay>()) hud->EnableBasicAttack();
    }
    // The decoder always gives the statistics record (empty when unreadable), so the score is
    // its battle time, 0 then.
    const int score = result->Information().BattleTime();
    const std::string name = shadow ? SHADOW_PROGRESSION_NAME : StageProgressionName();
    // A shadow entry sets the stage id to the empty text, which the result event carries as it is.
    const bool reportStage = shadow || !currStageId.empty();
    // The stage event and the progression event are independent: a stage battle with an empty
    // stage id skips stage_win but still sends COMPLETE with the battle time as score.
    if (result->Result() == 1) {
        if (reportStage) SendAnalyticEvent("stage_win", "Stage", currStageId);
        Progression(engine::ProgressionStatus::COMPLETE, name, score);
        // A battle already left stops here, so its win neither opens the screen nor unlocks the
        // stage locally.
        if (!showResult) return;
        if (gameplay) gameplay->Win();
        if (!shadow && !currStageId.empty())
            if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->UnlockStage(currStageId);
    } else if (result->Result() == 0) {
        if (reportStage) SendAnalyticEvent("stage_lose", "Stage", currStageId);
        Progression(engine::ProgressionStatus::FAIL, name, score);
        if (!showResult) return;
        const engine::Ref<UserDataManager> users = UserDataManager::Instance();
        // From tutorial phase 8 on, a loss asks for the rewarded advert state before the lose
        // screen opens; phase 7 does not.
        if (users && users->TutorialPhase() > 7) SendRewardedAdsRequest(false, "");
        if (gameplay) gameplay->Lose();
    }
}
