/*
 * Puts two tops straight into play and hands the gameplay object the values a server would answer
 * with, then checks the tops, the HUD and the casts sent out. SetUp hooks two listeners that
 * append to vectors, one for skill casts and one for released floating texts, and the tests read
 * those back. Index -1 addresses the player and 1 the enemy throughout. Labels change within the
 * call, while bars, floating texts and countdowns need frames or physics steps first. Some tests
 * write fields such as health or the pause flag directly to reach a state quickly.
 */
#include <gtest/gtest.h>

#include "BattleFlowFixture.h"
#include "data/N_Battle.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "services/FloatingTextManager.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UiGameplay.h"

namespace {

using battletest::BattleFlowFixture;
using engine::Ref;

/// A Giga top with three skills, so that every skill slot casts.
constexpr const char* GIGA_PLAYER = "GD003";

/// The server's values and the player's skill casts on two tops in play, the HUD shown.
class GameplayServerValuesTest : public BattleFlowFixture {
protected:
    void SetUp() override {
        BattleFlowFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the battle objects are used.
        if (HasFatalFailure()) return;
        SetFrameLength(FRAME);
        StartBattle(GIGA_PLAYER);
        hud->GetGameObject().SetActive(true);
        hud->SetData(player->PTorqa(), enemy->PTorqa());
        StepFrames(1);
        // The listeners capture pointers to the fixture's own vectors, so they may only be called
        // while the fixture is alive.
        std::vector<std::string>* cast = &casts;
        gameplay->SetOnGameplaySkill(engine::Action<int, const std::string&, Enums::SKILL_COMMAND>::Unowned(
            [cast](int index, const std::string& id, Enums::SKILL_COMMAND command) {
                cast->push_back(std::to_string(index) + " " + id + " " + std::to_string(static_cast<int>(command)));
            }));
        const Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
        std::vector<FloatingTextManager::ReleasedText>* out = &floated;
        texts->onTextReleased.Add(engine::Action<const FloatingTextManager::ReleasedText&>::Unowned(
            [out](const FloatingTextManager::ReleasedText& spec) { out->push_back(spec); }));
    }

    /// "index skill command" of every cast.
    std::vector<std::string> Casts() const { return casts; }

    Ref<SkillButton> Button(std::size_t slot) const { return hud->skillButtons.at(slot); }
    // A button counts as grey only at exactly this icon colour.
    bool Grey(std::size_t slot) const { return Button(slot)->skillIcon->color == engine::Color::FromBytes(50, 50, 50, 255); }

    std::vector<std::string> casts;
    std::vector<FloatingTextManager::ReleasedText> floated;
};

TEST_F(GameplayServerValuesTest, IndexLookupsFollowTheBattleIndex) {
    EXPECT_EQ(gameplay->GetTorqaById(-1), player);
    EXPECT_EQ(gameplay->GetTorqaById(1), enemy);
    for (const int none : {0, 2, 3}) EXPECT_FALSE(gameplay->GetTorqaById(none)) << none;
    // A stat answer for index 0 changes nothing.
    gameplay->SetStatFromGetStat(0, static_cast<int>(Enums::STAT_MODIFIER::HP), 5);
    EXPECT_EQ(player->Health(), static_cast<float>(player->PTorqa()->hp));
    EXPECT_EQ(enemy->Health(), static_cast<float>(enemy->PTorqa()->hp));

    // Where a health answer's damage floats: over the target, and over slot 1 for a target
    // index of 2 and up that no top carries.
    struct Case {
        int actor;
        int target;
        int floatsOver;   // 0: nowhere
    };
    // Target 3 has no top, so its text goes over slot 1. Target 0 gives no text, and neither does
    // actor 5, although its target 1 exists: the actor has to be known as well.
    const Case cases[] = {{-1, 1, 1}, {-1, 3, 1}, {-1, 2, 1}, {1, -1, -1}, {1, 0, 0}, {5, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.actor << " -> " << c.target);
        floated.clear();
        gameplay->UpdateHealthFromServer(c.actor, c.target, 300, static_cast<int>(FloatingTextManager::TextType::DamageOut),
                                         true, 0, 17);
        // Texts are released with a delay, so half a second passes before they are counted; the
        // empty cases wait just as long.
        Step(0.5);
        if (c.floatsOver == 0) {
            EXPECT_TRUE(floated.empty());
        } else {
            ASSERT_EQ(floated.size(), 1u);
            EXPECT_EQ(floated[0].indexActor, c.floatsOver);
            EXPECT_EQ(floated[0].text, "17");
        }
    }
}

TEST_F(GameplayServerValuesTest, HealthAnswersSetHealOrTakeAndTheBarsFollow) {
    struct Case {
        const char* name;
        float before;
        int value;
        int mode;
        float after;
    };
    const float full = static_cast<float>(player->PTorqa()->hp);
    // Mode 0 sets the health, 1 adds and stops at the full health, 2 takes away the size of the
    // value and stops at 0. So 100 with -30 in mode 2 gives 70, just as with 30, and 20 with -30
    // gives 0. Any other mode leaves the health alone.
    const Case cases[] = {
        {"set", 900, 250, 0, 250},
        {"a heal", 300, 100, 1, 400},
        {"a heal past the full health", full - 10, 500, 1, full},
        {"a loss", 100, 30, 2, 70},
        {"a loss given negative", 100, -30, 2, 70},
        {"a loss past zero", 20, -30, 2, 0},
        {"an unknown mode", 123, 50, 7, 123},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->health = c.before;
        gameplay->UpdateHealthFromServer(-1, 1, c.value, 0, false, c.mode, 0);
        EXPECT_EQ(player->Health(), c.after);
        EXPECT_EQ(hud->playerStat->lblHP->text, std::to_string(static_cast<int>(c.after)));
        // The label is right at once, but the bar is only updated over physics steps, so two are
        // run before its fill is read.
        StepFixed(2);
        EXPECT_FLOAT_EQ(hud->playerStat->health->fillAmount, c.after / full);
    }
    // The full health is what the last GET_STAT or enemy record said.
    gameplay->SetHpById(1, 500);
    EXPECT_EQ(enemy->Health(), 500.0f);
    // This call moves the full health together with the current one; UpdateHealthFromServer is
    // checked against an unchanged full value.
    EXPECT_EQ(enemy->baseHealth, 500.0f);
    EXPECT_EQ(hud->enemyStat->lblHP->text, "500");
}

TEST_F(GameplayServerValuesTest, ABattleAnswerSetsEachStepsChargeThenHealth) {
    N_BattleStages answer;
    N_BattleStage hit;
    hit.ia = 1;
    hit.it = 1;
    hit.hp = 900;
    hit.dd = 40;
    hit.cp = 60;
    N_BattleStage taken;
    taken.ia = -1;
    taken.it = -1;
    taken.hp = 1000;
    taken.dd = 12;
    taken.cp = 30;
    answer.c = {hit, taken};
    gameplay->SetTorqaDataFromCollideTorqa(&answer);
    EXPECT_EQ(enemy->Health(), 900.0f);
    EXPECT_EQ(player->Health(), 1000.0f);
    EXPECT_EQ(enemy->Charge(), 60.0f);
    EXPECT_EQ(player->Charge(), 30.0f);
    // A charge of 30 fills a quarter of the bar, which puts a full bar at 120.
    EXPECT_FLOAT_EQ(hud->playerStat->charge->fillAmount, 0.25f);
    Step(0.5);
    // The order of the two texts is not fixed here, so the loop tells them apart by the actor
    // index each one carries.
    ASSERT_EQ(floated.size(), 2u);
    // A step of the player's floats as damage out, any other as damage in.
    for (const FloatingTextManager::ReleasedText& spec : floated) {
        SCOPED_TRACE(spec.indexActor);
        EXPECT_EQ(spec.type, spec.indexActor == -1 ? FloatingTextManager::TextType::DamageOut
                                                   : FloatingTextManager::TextType::DamageIn);
        EXPECT_EQ(spec.text, spec.indexActor == -1 ? "12" : "40");
    }
    // Out of play the charge stays and the health still applies.
    gameplay->isGameplay = false;
    const float charge = enemy->Charge();
    // Only the first step is altered. Its charge must be ignored and its health taken, which shows
    // that the two are gated separately.
    answer.c[0].cp = 5;
    answer.c[0].hp = 700;
    gameplay->SetTorqaDataFromCollideTorqa(&answer);
    EXPECT_EQ(enemy->Charge(), charge);
    EXPECT_EQ(enemy->Health(), 700.0f);
    // A null answer must be tolerated; that the call returns is the whole check.
    gameplay->SetTorqaDataFromCollideTorqa(nullptr);
}

TEST_F(GameplayServerValuesTest, SkillCastsGoOutOnlyWhenTheSkillMayBeCast) {
    // Kept outside the loop because one case has to clear the ready flag on this very skill
    // object.
    const std::shared_ptr<P_Skill> first = player->GetSkillByID("SH001");
    ASSERT_TRUE(first);
    enum class Before { NOTHING, NOT_READY, SKILLS_DISABLED, PAUSED, OUT_OF_PLAY };
    struct Case {
        const char* name;
        Before before;
        std::string skill;
        bool sent;
        bool greys;        // the button of slot 0
    };
    const Case cases[] = {
        {"a ready skill", Before::NOTHING, "SH001", true, true},
        {"a skill not ready", Before::NOT_READY, "SH001", false, false},
        {"skills disabled", Before::SKILLS_DISABLED, "SH001", false, false},
        {"a paused battle", Before::PAUSED, "SH001", false, false},
        {"out of play", Before::OUT_OF_PLAY, "SH001", false, false},
        {"the basic attack", Before::NOTHING, N_Constants::BASIC_ATTACK, true, false},
        {"a skill the top lacks", Before::NOTHING, "SH999", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        casts.clear();
        // Every case starts from a castable state: effects gone, battle running, all skills ready
        // and the first button active. Exactly one obstacle is then added, so a refused cast can
        // only come from that one.
        player->effects.clear();
        gameplay->isPaused = false;
        gameplay->isGameplay = true;
        for (const std::shared_ptr<P_Skill>& skill : player->PTorqa()->GetPSkills()) skill->isReady = true;
        Button(0)->ActivateSkill();
        switch (c.before) {
        case Before::NOT_READY: first->isReady = false; break;
        case Before::SKILLS_DISABLED: {
            N_Effect mute;
            mute.s = Enums::EFFECT_MODIFIER::DISABLE;
            mute.v = static_cast<int>(Enums::STAT_MODIFIER::SKILL);
            // The loop runs no frames, so the effect cannot expire before the cast is tried; the
            // next case removes it by clearing the list.
            mute.d = 3.0f;
            player->AddEffect(&mute);
            break;
        }
        case Before::PAUSED: gameplay->isPaused = true; break;
        case Before::OUT_OF_PLAY: gameplay->isGameplay = false; break;
        case Before::NOTHING: break;
        }
        gameplay->UseSkill(-1, c.skill);
        EXPECT_EQ(Casts().size(), c.sent ? 1u : 0u);
        if (c.sent) {
            // The text is the index, the skill id and the command's number, as the listener joined
            // them.
            EXPECT_EQ(Casts().front(), "-1 " + c.skill + " 3");
            // Sending a cast uses up the skill at once, without waiting for an answer; SkillReady
            // is what makes it castable again.
            EXPECT_FALSE(player->GetSkillByID(c.skill)->isReady);
        }
        // The basic attack is sent but belongs to no skill slot, so the first button must keep its
        // colour and its joystick.
        EXPECT_EQ(Grey(0), c.greys);
        EXPECT_EQ(Button(0)->skillJoystick->IsEnabled(), !c.greys);
    }
}

TEST_F(GameplayServerValuesTest, TwoSkillJoysticksInOneFrameCastOnlyTheFirstSlot) {
    // The second slot is held first on purpose: the order of the casts must follow the slots, not
    // the order of the input.
    HoldSkillJoystick(1, 2, true);
    HoldSkillJoystick(0, 1, true);
    StepFrames(1);
    EXPECT_EQ(Casts(), (std::vector<std::string>{"-1 SH001 3"}));
    // The first slot's control went off with its cast; the second casts in the next frame.
    StepFrames(1);
    EXPECT_EQ(Casts(), (std::vector<std::string>{"-1 SH001 3", "-1 SH002 3"}));
    StepFrames(3);
    EXPECT_EQ(Casts().size(), 2u) << "skills that are not ready cast nothing";
    HoldSkillJoystick(0, 1, false);
    HoldSkillJoystick(1, 2, false);
    StepFrames(2);
}

TEST_F(GameplayServerValuesTest, CooldownsCountOnTheHudOnlyForThePlayer) {
    // The cast leaves the skill not ready, which the checks on SkillReady further down depend on.
    gameplay->UseSkill(-1, "SH001");
    gameplay->AnimateSkillCooldown("SH001", 20, 1);   // the enemy's index
    StepFixed(1);
    EXPECT_EQ(Button(0)->skillCoolDown->text, "");
    gameplay->AnimateSkillCooldown("SH001", 20, -1);
    // The value counts tenths of a second, so 20 reads 2.0. After 25 physics steps, half a second
    // at 50 a second, it reads 1.5.
    EXPECT_EQ(Button(0)->skillCoolDown->text, "2.0");
    StepFixed(25);
    EXPECT_EQ(Button(0)->skillCoolDown->text, "1.5");
    // Ready again: the skill, its white button and its control.
    gameplay->SkillReady("SH001", 1);
    EXPECT_FALSE(player->GetSkillByID("SH001")->isReady);
    gameplay->SkillReady("SH001", -1);
    EXPECT_TRUE(player->GetSkillByID("SH001")->isReady);
    EXPECT_FALSE(Grey(0));
    EXPECT_TRUE(Button(0)->skillJoystick->IsEnabled());
    // The basic attack's result starts the basic-attack button's own countdown.
    player->GetSkillByID(N_Constants::BASIC_ATTACK)->isReady = false;
    gameplay->AnimateSkillCooldown(N_Constants::BASIC_ATTACK, 10, -1);
    EXPECT_FALSE(hud->basicAttackButton->interactable);
    // The skill itself is ready again as soon as its countdown starts; until the countdown ends,
    // it is the button that holds the player back.
    EXPECT_TRUE(player->GetSkillByID(N_Constants::BASIC_ATTACK)->isReady);
}

TEST_F(GameplayServerValuesTest, ASpeedChangeIsUndoneExactlyByItsReversal) {
    const float base = player->baseMovementSpeed;
    ASSERT_GT(base, 0.0f);
    struct Case {
        const char* name;
        int value;
        int mode;
        float during;
    };
    // A change that would go below zero is cut at 0, and its reversal must undo only what was
    // really taken. With a base of 10, -25 gives 0, and adding 25 back would leave 25 instead of
    // 10. Mode 0 ignores its value and keeps the base.
    const Case cases[] = {
        {"faster", 3, 1, base + 3},
        {"slower", -4, 2, base - 4},
        {"slower than standing", -25, 2, 0},
        {"the speed set again", 5, 0, base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameplay->UpdateMovementSpeed(-1, c.value, 1.0f, c.mode, false);
        EXPECT_EQ(player->baseMovementSpeed, c.during);
        // One second of physics steps and one step more.
        StepFixed(50);
        // Still changed after exactly 50 steps and undone on the next one, so the two checks pin
        // the reversal to a single step.
        EXPECT_EQ(player->baseMovementSpeed, c.during);
        StepFixed(1);
        EXPECT_EQ(player->baseMovementSpeed, base);
        EXPECT_EQ(player->Speed(), base);
    }
    // Run without its change, a reversal that is not a speed change sets the speed again.
    player->baseMovementSpeed = base;
    // The current speed is zeroed so that its restoration can be seen. The base must not take in
    // the 7, because no speed change came before this reversal.
    player->movementSpeed = 0.0f;
    gameplay->StartRoutine(GameplayManager::ReverseMovementSpeed(0.1f, -1, 7, false));
    // The delay of 0.1 s is five physics steps; seven leave room for the step on which the routine
    // resumes.
    StepFixed(7);
    EXPECT_EQ(player->baseMovementSpeed, base);
    EXPECT_EQ(player->Speed(), base);
}

} // namespace
