#pragma once
// The game controller's side of a battle, played in-process: it stands in for `GameManager` (the
// battle finds it as the scene's one), enters stages on the battle, hears what the battle asks
// (BEGIN, GET_STAT) and reports (the three callbacks), and answers as the game server would,
// from a script, a set number of frames later. The battle suites reuse it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "control/GameManager.h"
#include "data/N_Battle.h"
#include "data/N_Skill.h"
#include "foundation/Enums.h"

namespace battletest {

class ScriptedController : public GameManager {
public:
    /// How the scripted server answers.
    struct Script {
        int playerHp = 400;          // GET_STAT HP and B_HP of the player's top
        int chargeRate = 10;         // GET_STAT CHARGE_RATE
        int enemyHp = 200;           // each enemy's health, sent with BEGIN and GET_ENEMY
        int clashDamage = 50;        // what the enemy loses in a clash
        int clashTaken = 20;         // what the player loses in a clash
        int clashCharge = 90;        // the player's charge after a clash
        int wallCharge = 100;        // a top's charge after it touched the wall
        int skillCooldown = 20;      // tenths of a second, in a skill result
        double cooldownSeconds = 2;  // then the skill is ready again; below 0: never
        bool answerBegin = true;
        /// An enemy at 0 health is beaten: the next wave comes (GET_ENEMY), or the battle is won
        /// (END) after the last.
        bool endWhenBeaten = true;
        int answerFrames = 1;        // an answer arrives this many frames after its request
        /// A cast of a skill listed here is answered with these effect entries (the actor's
        /// index filled in), as the skill result of a placed skill.
        std::map<std::string, std::vector<N_Effect>, std::less<>> skillResults;
    };

    /// One thing the controller heard, with the game time it came at.
    struct Heard {
        std::string what;            // "BeginBattle", "GetStatTorqa", "onGameLoaded", "onGameplayAction", "onGameplaySkill", "CancelSkill"
        int command = 0;             // the action's or the stat's value
        int index = 0;
        std::string skillId;
        double seconds = 0.0;
    };

    Script script;
    std::vector<Heard> heard;
    /// The scripted server's account of the current enemy's and the player's health.
    int enemyLeft = 0;
    int playerLeft = 0;
    int wave = 1;

    /// Enters a stage as the ENTER_BATTLE answer does: the battle gets the enemies, the two
    /// callbacks and the skill callback.
    void Enter(std::string stageId, int duration, std::vector<std::string> enemyIds);
    /// The server's unasked answers.
    void AnswerGetEnemy(int index, int baseHp);
    void AnswerEnd(bool won);

    std::size_t Count(std::string_view what) const;
    std::vector<Heard> Of(std::string_view what) const;

    void BeginBattle() override;
    /// Heard as "CancelSkill" with the index and skill id.
    void CancelSkill(int index, const std::string& skillId) override;
    void GetStatTorqa(int index, Enums::STAT_MODIFIER stat) override;
    void OnGameLoaded();
    void OnGameplayAction(Enums::BATTLE_COMMAND command, int actorIndex);
    void OnGameplaySkill(int actorIndex, const std::string& skillId, Enums::SKILL_COMMAND command);

    /// Delivers the answers whose frame has come.
    void Update() override;

private:
    /// `answer` runs `frames` frames from now, and not before `seconds` of game time more.
    void Later(int frames, std::function<void()> answer, double seconds = 0.0);
    void Hear(std::string what, int command, int index, std::string skillId = {});
    /// After a beaten enemy: the next wave or the won END.
    void Beaten();

    struct Pending {
        std::uint64_t frame = 0;
        double time = 0.0;
        std::function<void()> answer;
    };
    std::vector<Pending> pending;
    std::size_t waves = 1;
};

} // namespace battletest
