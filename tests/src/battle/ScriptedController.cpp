/*
 * Plays the server for a battle: what the battle asks or reports is logged through Hear, and the
 * reply is queued through Later as a closure that Update runs once it is due. Enter resets the
 * health accounts and the wave number, which clashes then use up until Beaten brings the next wave
 * or the end. The closures act on the battle singleton and carry copies of the values they need,
 * since they run frames after the call that made them.
 */
#include "ScriptedController.h"

#include <algorithm>

#include "battle/GameplayManager.h"
#include "battle/SkillManager.h"
#include "battle/Torqa.h"
#include "data/N_Item.h"
#include "engine/core/Time.h"
#include "foundation/N_Constants.h"

namespace battletest {

using engine::Ref;

namespace {

// Looked up anew at every use, so a delayed answer reaches the battle that is current when it
// runs.
Ref<GameplayManager> Battle() { return GameplayManager::Instance(); }

} // namespace

void ScriptedController::Enter(std::string stageId, int duration, std::vector<std::string> enemyIds) {
    // An empty enemy list still counts as one wave, so the first beaten enemy then ends the
    // battle.
    waves = std::max<std::size_t>(1, enemyIds.size());
    wave = 1;
    // The accounts are reset before the stage is entered, so a callback from it already finds
    // fresh numbers.
    enemyLeft = script.enemyHp;
    playerLeft = script.playerHp;
    currStageId = stageId;
    const Ref<GameplayManager> battle = Battle();
    battle->EnterStage(stageId, duration, {}, enemyIds, engine::Action<>(*this, &ScriptedController::OnGameLoaded),
                       engine::Action<Enums::BATTLE_COMMAND, int>(*this, &ScriptedController::OnGameplayAction));
    battle->SetOnGameplaySkill(engine::Action<int, const std::string&, Enums::SKILL_COMMAND>(
        *this, &ScriptedController::OnGameplaySkill));
}

void ScriptedController::Hear(std::string what, int command, int index, std::string skillId) {
    heard.push_back({std::move(what), command, index, std::move(skillId), engine::Time::TimeSinceStart()});
}

std::size_t ScriptedController::Count(std::string_view what) const {
    return static_cast<std::size_t>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.what == what; }));
}

std::vector<ScriptedController::Heard> ScriptedController::Of(std::string_view what) const {
    std::vector<Heard> out;
    for (const Heard& h : heard)
        if (h.what == what) out.push_back(h);
    return out;
}

void ScriptedController::Later(int frames, std::function<void()> answer, double seconds) {
    // A negative frame count is taken as 0. With the frame counter at 100 and one frame asked, the
    // answer is due from frame 101, provided its time has come too.
    pending.push_back({engine::Time::FrameCount() + static_cast<std::uint64_t>(std::max(frames, 0)),
                       engine::Time::TimeSinceStart() + seconds, std::move(answer)});
}

void ScriptedController::Update() {
    // Answers may queue further answers; those wait for their own frame.
    std::vector<Pending> due;
    const std::uint64_t frame = engine::Time::FrameCount();
    const double now = engine::Time::TimeSinceStart();
    for (auto it = pending.begin(); it != pending.end();) {
        // Both limits must be met, so a long delay in seconds outlasts a short one in frames.
        if (it->frame <= frame && it->time <= now) {
            // Due answers leave the queue before they run, because an answer that calls Later
            // would grow the vector under this iterator.
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Answers due together run in the order they were queued; the clash and skill replies rely on
    // that.
    for (Pending& p : due) p.answer();
}

void ScriptedController::BeginBattle() {
    Hear("BeginBattle", static_cast<int>(Enums::BATTLE_COMMAND::BEGIN), 0);
    if (!script.answerBegin) return;
    // Copied now, so a script changed after the request does not alter this answer.
    const int hp = script.enemyHp;
    Later(script.answerFrames, [hp] {
        // The BEGIN answer with its enemy record.
        const Ref<GameplayManager> battle = Battle();
        battle->BeginGameplay();
        battle->SetHpById(1, hp);
        // The opening wave is reported with 0; AnswerGetEnemy later passes the number of the
        // beaten wave.
        if (battle->battleType == Enums::BATTLE_TYPE::GAUNTLET_MODE) battle->DoWaveEnd(0);
    });
}

void ScriptedController::GetStatTorqa(int index, Enums::STAT_MODIFIER stat) {
    Hear("GetStatTorqa", static_cast<int>(stat), index);
    int value = 0;
    switch (stat) {
    case Enums::STAT_MODIFIER::CHARGE_RATE: value = script.chargeRate; break;
    // HP is what clashes have left of the player's health, B_HP the full amount. Other stats are
    // logged but get no answer.
    case Enums::STAT_MODIFIER::HP: value = playerLeft; break;
    case Enums::STAT_MODIFIER::B_HP: value = script.playerHp; break;
    default: return;
    }
    Later(script.answerFrames, [index, stat, value] { Battle()->SetStatFromGetStat(index, static_cast<int>(stat), value); });
}

void ScriptedController::OnGameLoaded() { Hear("onGameLoaded", 0, 0); }

void ScriptedController::OnGameplayAction(Enums::BATTLE_COMMAND command, int actorIndex) {
    Hear("onGameplayAction", static_cast<int>(command), actorIndex);
    if (command == Enums::BATTLE_COMMAND::COLLIDING_OBSTACLE) {
        const int charge = script.wallCharge;
        Later(script.answerFrames, [actorIndex, charge] { Battle()->UpdateChargePowerFromServer(actorIndex, 0, charge); });
        return;
    }
    // Once the last enemy is at 0 its account stays there, so further clashes cannot queue a
    // second end.
    if (command != Enums::BATTLE_COMMAND::COLLIDING_TORQA || enemyLeft <= 0) return;
    // With the default script the enemy goes 200, 150, 100, 50, 0 and is beaten by the fourth
    // clash, when the player still has 320 of 400.
    enemyLeft = std::max(0, enemyLeft - script.clashDamage);
    playerLeft = std::max(0, playerLeft - script.clashTaken);
    N_BattleStages stages;
    N_BattleStage enemy;
    enemy.ia = enemy.it = actorIndex;
    enemy.hp = enemyLeft;
    enemy.dd = script.clashDamage;
    enemy.cp = static_cast<int>(Torqa::maxChargePowerServer);
    N_BattleStage player;
    player.ia = player.it = -1;
    player.hp = playerLeft;
    player.dd = script.clashTaken;
    player.cp = script.clashCharge;
    stages.c = {enemy, player};
    // The closure owns the stages and passes a pointer to its own copy, which lives as long as the
    // call does.
    Later(script.answerFrames, [stages] { Battle()->SetTorqaDataFromCollideTorqa(&stages); });
    // Queued after the clash result, so with the same delay the battle sees the enemy at 0 before
    // the next wave or the end.
    if (enemyLeft == 0 && script.endWhenBeaten) Beaten();
}

void ScriptedController::Beaten() {
    // Waves count from 1. With two enemies the first defeat finds 1 < 2 and sends the next enemy;
    // the second finds 2 < 2 false and wins the battle.
    if (static_cast<std::size_t>(wave) < waves) {
        const int beaten = wave;
        ++wave;
        enemyLeft = script.enemyHp;
        AnswerGetEnemy(beaten, script.enemyHp);
        return;
    }
    AnswerEnd(true);
}

void ScriptedController::OnGameplaySkill(int actorIndex, const std::string& skillId, Enums::SKILL_COMMAND command) {
    Hear("onGameplaySkill", static_cast<int>(command), actorIndex, skillId);
    // The parameter is a reference that may be gone when the answers run, so they capture this
    // copy.
    const std::string id = skillId;
    const int cooldown = script.skillCooldown;
    // The skill result, then, for skills, the cooldown's end; the basic attack is ready again as
    // soon as its use is confirmed.
    Later(script.answerFrames, [id, cooldown, actorIndex] { Battle()->AnimateSkillCooldown(id, cooldown, actorIndex); });
    if (const auto result = script.skillResults.find(skillId); result != script.skillResults.end()) {
        // A copy is filled in, which leaves the script's entries untouched for the next cast by
        // any actor.
        std::vector<N_Effect> entries = result->second;
        for (N_Effect& entry : entries) entry.ia = actorIndex;
        Later(script.answerFrames, [entries] {
            if (const Ref<SkillManager> skills = Battle()->GetSkillManager())
                for (const N_Effect& entry : entries) skills->CastSkillEffectModifier(&entry);
        });
    }
    // The seconds count from the cast, not from the skill result. The default 2 seconds match the
    // 20 tenths sent as the cooldown.
    if (script.cooldownSeconds >= 0.0 && id != N_Constants::BASIC_ATTACK)
        Later(script.answerFrames, [id, actorIndex] { Battle()->SkillReady(id, actorIndex); }, script.cooldownSeconds);
}

void ScriptedController::CancelSkill(int index, const std::string& skillId) { Hear("CancelSkill", 0, index, skillId); }

void ScriptedController::AnswerGetEnemy(int index, int baseHp) {
    Later(script.answerFrames, [index, baseHp] {
        const Ref<GameplayManager> battle = Battle();
        battle->SetHpById(1, baseHp);
        if (battle->battleType == Enums::BATTLE_TYPE::GAUNTLET_MODE) battle->DoWaveEnd(index);
    });
}

void ScriptedController::AnswerEnd(bool won) {
    Later(script.answerFrames, [won] {
        // The END answer's result steps.
        const Ref<GameplayManager> battle = Battle();
        // Play is stopped before the final data and the win or loss are handed over.
        battle->isGameplay = false;
        N_BattleInformation information;
        information.bt = 42;
        information.hl = 120;
        battle->SetFinalData(information, false);
        const std::vector<N_Item> rewards(1);
        battle->UpdateRewardWinPopUp(&rewards);
        if (won) battle->Win();
        else battle->Lose();
    });
}

} // namespace battletest
