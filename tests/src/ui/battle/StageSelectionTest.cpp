/*
 * Drives the mode menus, the stage map and its battle popup directly through their methods, over
 * the fixture's small tables, and reads the resulting objects and labels. Map rows are built over
 * several physics steps and menu cards move over time, so the checks come after OpenMap, StepFixed
 * or Step. Rows follow from the win results given to Won and from the ranks the player owns. The
 * popup starts with SetData, takes its drops from the table or from SetRewardsNItems, and ends in
 * CheckBeforeToBattle, which tests energy before equipment.
 */
#include <gtest/gtest.h>

#include "BattleSelectFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriggerArea2D.h"
#include "ui/battle/StageRewardList.h"
#include "ui/battle/UiNotEnoughtEnergyPopUp.h"
#include "ui/battle/UiSelectMode.h"
#include "ui/battle/UiSelectPveMode.h"
#include "ui/battle/UiSelectPvpMode.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace battleselecttest {
namespace {

using engine::Ref;
using SelectRank = UiPveStageSelection::SelectRank;

// Looks at the whole parent chain, so an object that is on inside a hidden parent counts as not
// active; a null reference does too.
bool Active(const Ref<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

enum class Look { Locked, Playable, Won };

// A row draws itself in its top or its bottom half, so either half's won mark counts. The mark is
// tested first because isUnlocked alone cannot tell a won stage from a playable one.
Look LookOf(const StageList& row) {
    if (Active(row.unlockedTop) || Active(row.unlockedBottom)) return Look::Won;
    return row.isUnlocked ? Look::Playable : Look::Locked;
}

TEST_F(BattleSelectTest, ModeButtonsSlideInFromTheSidesToTheirPlaces) {
    // Only x changes on the way in. In the first menu the buttons cross: one goes from 369 to
    // -293, the other from -369 to 293.
    const struct {
        const char* menu;
        glm::vec2 from0, to0, from1, to1;
    } cases[] = {
        {"SelectMode", {369, 33}, {-293, 33}, {-369, -158}, {293, -158}},
        {"SelectPVEMode", {-700, -42}, {-169, -42}, {700, -42}, {125, -42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        std::vector<Ref<engine::RectTransform>> buttons;
        if (std::string(c.menu) == "SelectMode") {
            ui->GetSelectMode()->Show();
            buttons = ui->GetSelectMode()->button;
        } else {
            ui->GetSelectPveMode()->Show();
            buttons = ui->GetSelectPveMode()->button;
        }
        ASSERT_EQ(buttons.size(), 2u);
        // Read before any step, so these are the starting places that Show itself sets.
        EXPECT_EQ(buttons[0]->anchoredPosition, c.from0);
        EXPECT_EQ(buttons[1]->anchoredPosition, c.from1);
        Step(0.15);
        EXPECT_EQ(buttons[0]->anchoredPosition, c.to0);
        EXPECT_EQ(buttons[1]->anchoredPosition, c.to1);
    }
}

TEST_F(BattleSelectTest, APvpCardOverTheTriggerAreaIsShownEnlarged) {
    ui->SetState(UIManager::ViewState::PVP, true);
    StepFrames(3);
    Step(0.2);
    const Ref<engine::RectTransform> shadow = Ui().Find("UIManager/Canvas/SelectPVPMode/Scroll/Viewport/Cards/ShadowBattle")
                                                  ->GetComponent<engine::RectTransform>();
    const Ref<engine::RectTransform> duel = Ui().Find("UIManager/Canvas/SelectPVPMode/Scroll/Viewport/Cards/OneVsOne")
                                                ->GetComponent<engine::RectTransform>();
    // The card over the area is 50 larger in both directions than the other one.
    EXPECT_EQ(shadow->sizeDelta, glm::vec2(475, 371));
    EXPECT_EQ(duel->sizeDelta, glm::vec2(425, 321));
    // Scrolled by one card: the duel card lies over the area now.
    Ref<engine::RectTransform> cards = shadow->GetTransform().GetParent()->GetGameObject().GetComponent<engine::RectTransform>();
    // Moves the parent of both cards, as a scroll would, then gives the area time to notice and
    // the sizes time to settle.
    cards->anchoredPosition.x -= 500;
    StepFrames(2);
    Step(0.2);
    EXPECT_EQ(shadow->sizeDelta, glm::vec2(425, 321));
    EXPECT_EQ(duel->sizeDelta, glm::vec2(475, 371));
}

TEST_F(BattleSelectTest, StageRowsShowLockedPlayableOrWonAndAlternateTheirHalves) {
    OpenMap();
    StepFixed(3);
    // A reference to the map's own list, so the same variable shows after the second opening
    // whether rows were reused.
    std::vector<Ref<StageList>>& rows = Rows(SelectRank::kilo);
    ASSERT_EQ(rows.size(), 3u);   // the tutorial stage gets no row
    const struct {
        Look before, after;
    } looks[] = {{Look::Playable, Look::Won}, {Look::Locked, Look::Playable}, {Look::Locked, Look::Locked}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LookOf(*rows[i]), looks[i].before);
        // Even rows use the top half and odd rows the bottom. The connecting line below is on for
        // each row but the last, which has no next stage to lead to.
        EXPECT_EQ(Active(rows[i]->top), i % 2 == 0);
        EXPECT_EQ(Active(rows[i]->bottom), i % 2 == 1);
        EXPECT_EQ(rows[i]->torqaIconTop->color, looks[i].before == Look::Locked ? StageList::LOCKED_TINT : StageList::UNLOCKED_TINT);
        EXPECT_EQ(Active(rows[i]->lineTop) || Active(rows[i]->lineBottom), i + 1 < rows.size());
    }
    EXPECT_EQ(rows[0]->lblStageTop->text, "KILO ONE");

    // One win moves the chain by one step: SE010 becomes won, SE011 opens, and SE012 stays locked
    // because it waits for SE011.
    Won({{"SE010", 1}});
    stages->BackToPveMode();
    OpenMap();
    StepFixed(3);
    ASSERT_EQ(rows.size(), 3u);   // reused, not made again
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LookOf(*rows[i]), looks[i].after);
    }
    EXPECT_FALSE(Active(rows[0]->currentTop));

    // The tutorial stage is never listed, and an elite stage opens on its normal stage's win.
    EXPECT_TRUE(StageList::IsStageOpen(*Stage("SE110"), *stages, SelectRank::kilo));
    // An empty result list takes the earlier win away, so the elite stage closes again: results
    // replace the old ones and are not added to them.
    Won({});
    EXPECT_FALSE(StageList::IsStageOpen(*Stage("SE110"), *stages, SelectRank::kilo));
    rows[2]->SetData(Stage("SE999"), stages, 3, SelectRank::kilo);
    EXPECT_FALSE(rows[2]->GetGameObject().ActiveSelf());
}

TEST_F(BattleSelectTest, AClosedMegaTabLocksEveryRowUnderTheRankLock) {
    // By wins alone both Mega stages would be open, SE020 from the start and SE021 after this win.
    // The player owns no Mega top, and that lock must outrank the stage chain.
    Won({{"SE020", 1}});
    OpenMap();
    stages->SelectMegaRank();
    ASSERT_TRUE(StepUntil([&] { return RowsBuilt(); }, 100));
    StepFixed(3);
    for (const Ref<StageList>& row : Rows(SelectRank::mega)) {
        EXPECT_FALSE(row->isUnlocked);
        EXPECT_TRUE(Active(row->lockTop) || Active(row->lockBottom));
    }
    EXPECT_TRUE(Active(stages->dimmer));
    EXPECT_EQ(stages->lockText->text, "Own a MEGA Torqa to open these stages.");
    EXPECT_EQ(Ui().Sprite("UIManager/Canvas/PveStageSelection/Tabs/Badge"), "circle_mega");
}

TEST_F(BattleSelectTest, OwnedTopsOpenTheirTabs) {
    // An owned top opens its own rank and those below it, so a Giga one opens both tabs. The last
    // case shows that a top listed but still locked opens nothing.
    const struct {
        TorqaRank rank;
        UnlockTorqaState state;
        bool mega, giga;
    } cases[] = {
        {TorqaRank::Kilo, UnlockTorqaState::Unlocked, false, false},
        {TorqaRank::Mega, UnlockTorqaState::Unlocked, true, false},
        {TorqaRank::Giga, UnlockTorqaState::Unlocked, true, true},
        {TorqaRank::Giga, UnlockTorqaState::Locked, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rank));
        stages->LogOut();
        user->userData.torqasState = {TorqaState{c.rank, c.state, nullptr}};
        stages->GetTorqaHave();
        EXPECT_EQ(stages->isMegaUnlock, c.mega);
        EXPECT_EQ(stages->isGigaUnlock, c.giga);
    }
}

TEST_F(BattleSelectTest, TheSelectedTabChangesNothingAndAQuickChangeShowsOnlyTheNewTabsRows) {
    OpenMap();
    StepFixed(3);
    const int generation = stages->rowsGeneration;
    // Choosing the tab already shown must not start a new build; rowsGeneration would change if it
    // did.
    stages->SelectKiloRank();
    EXPECT_EQ(stages->rowsGeneration, generation);

    // Mega's first row is made, then the player goes back to Kilo before it is filled.
    stages->SelectMegaRank();
    // A row takes two physics steps, one to make it and one to fill it, so a single step stops the
    // run between the two.
    StepFixed(1);
    stages->SelectKiloRank();
    StepFixed(20);
    for (const Ref<StageList>& row : Rows(SelectRank::kilo)) EXPECT_TRUE(Active(row->GameObjectRef()));
    for (const Ref<StageList>& row : Rows(SelectRank::mega)) EXPECT_FALSE(Active(row->GameObjectRef()));
    // Had the stopped run gone on during the 20 steps, it would have made both Mega rows.
    EXPECT_LT(Rows(SelectRank::mega).size(), 2u);
    // The next visit completes the list the stopped run left short.
    stages->SelectMegaRank();
    StepFixed(20);
    ASSERT_EQ(Rows(SelectRank::mega).size(), 2u);
    for (const Ref<StageList>& row : Rows(SelectRank::mega)) EXPECT_TRUE(row->pStage);
    EXPECT_EQ(Rows(SelectRank::mega)[1]->pStage->id, "SE021");
}

// ---- the battle popup

std::vector<std::string> ShownDrops(const UiPveStageSelection& stages) {
    std::vector<std::string> out;
    for (const Ref<StageRewardList>& row : stages.rewardPool)
        if (row && row->GetGameObject().ActiveSelf()) out.push_back(row->itemId + "x" + std::to_string(row->quantity));
    return out;
}

std::shared_ptr<const N_Items> Items(std::vector<N_Item> items) {
    auto out = std::make_shared<N_Items>();
    out->c = std::move(items);
    return out;
}

// Follows one popup through its sources of drops: the table until the server answers, then the
// server's list for the stage on show. An answer can arrive after the player has moved on, so it
// is matched by stage id.
TEST_F(BattleSelectTest, ThePopupListsTheTableDropsThenOnlyTheShownStagesServerList) {
    OpenMap();
    stages->SetData(Stage("SE010"));
    StepFixed(4);
    EXPECT_TRUE(stages->isBattlePopUpActive());
    EXPECT_EQ(ShownDrops(*stages), (std::vector<std::string>{"IM001x100", "IM040x1"}));
    EXPECT_EQ(stages->rewardPool[0]->rectTransform->sizeDelta, glm::vec2(65, 65));
    Step(0.15);
    EXPECT_EQ(stages->lblEnergyValue->text, "-5 energy");
    EXPECT_EQ(stages->lblTorqaName->text, "CINDER");

    // An answer for another stage fills nothing.
    stages->SetRewardsNItems("SE011", Items({{"IM087", 9}}));
    StepFixed(3);
    EXPECT_EQ(ShownDrops(*stages), (std::vector<std::string>{"IM001x100", "IM040x1"}));
    EXPECT_FALSE(Stage("SE011")->isSynced);

    // The shown stage's answer replaces the rows and is kept on the normal stage.
    stages->SetRewardsNItems("SE010", Items({{"IM087", 3}}));
    StepFixed(3);
    EXPECT_EQ(ShownDrops(*stages), (std::vector<std::string>{"IM087x3"}));
    EXPECT_TRUE(Stage("SE010")->isSynced);
    const size_t pooled = stages->rewardPool.size();
    // Opened again with no new answer, the popup shows the server's list and not the table's,
    // because the stage kept it.
    stages->SetData(Stage("SE010"));
    StepFixed(3);
    EXPECT_EQ(ShownDrops(*stages), (std::vector<std::string>{"IM087x3"}));
    EXPECT_EQ(stages->rewardPool.size(), pooled);   // rows are reused

    // An elite stage's own answer fills its rows but is never kept.
    stages->OnClickToggleElite();
    ASSERT_EQ(stages->stageSelected->id, "SE110");
    stages->SetRewardsNItems("SE110", Items({{"IM001", 7}}));
    StepFixed(3);
    EXPECT_EQ(ShownDrops(*stages), (std::vector<std::string>{"IM001x7"}));
    EXPECT_FALSE(Stage("SE110")->isSynced);
    EXPECT_EQ(stages->stage->id, "SE010");
}

TEST_F(BattleSelectTest, SkillsWrapAroundTheEnemysRank) {
    OpenMap();
    const struct {
        const char* stage;
        int skills;
        bool arrows;
        // The expected skillCount after each nextButton call, starting from 0. With three skills
        // it runs 1, 2 and back to 0; with one it stays at 0 and the arrows are hidden.
        std::vector<int> afterNext;
    } cases[] = {
        {"SE010", 1, false, {0, 0}},
        {"SE011", 3, true, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        stages->SetData(Stage(c.stage));
        EXPECT_EQ(stages->skillEnemyValue, c.skills);
        EXPECT_EQ(Active(stages->nextSkillButton), c.arrows);
        for (size_t i = 0; i < stages->skillIcon.size(); ++i) EXPECT_EQ(Active(stages->skillIcon[i]->GameObjectRef()), static_cast<int>(i) < c.skills);
        for (int expected : c.afterNext) {
            stages->nextButton();
            EXPECT_EQ(stages->skillCount, expected);
        }
        // The last nextButton left the count at 0, so one step back has to wrap to the final
        // skill: 2 for an enemy with three.
        stages->prevButton();
        EXPECT_EQ(stages->skillCount, c.skills - 1);
    }
    Step(0.15);
    EXPECT_EQ(stages->lblSkillName->text, "BASIC ATTACK");
}

TEST_F(BattleSelectTest, AGauntletShowsItsFirstThreeEnemiesAndTheLastOnesSkills) {
    ui->ShowPveStageSelectionMode(static_cast<int>(StageType::GauntletMode), true);
    StepFixed(6);
    stages->SetData(Stage("SE030"));
    EXPECT_TRUE(Active(stages->torqaChildContainer));
    // The skills belong to the fifth and last enemy, a Giga with three, and not to the Kilo that
    // stands first with one.
    EXPECT_EQ(stages->enemytorqaId, "GD003");
    EXPECT_EQ(stages->skillEnemyValue, 3);
    EXPECT_EQ(stages->eliteStageMode, StageType::EliteGauntlet);
}

TEST_F(BattleSelectTest, TheEnergyCheckPassesAtTheCostAndTheNoticeNamesWhatIsMissing) {
    // Energy equal to the cost is enough; one less is not, and a negative amount fails even for a
    // free stage.
    EXPECT_TRUE(UiPveStageSelection::HasEnergyFor(5, 5));
    EXPECT_FALSE(UiPveStageSelection::HasEnergyFor(4, 5));
    EXPECT_FALSE(UiPveStageSelection::HasEnergyFor(-1, 0));

    OpenMap();
    const Ref<UiWorkshopMenu> workshop = ui->GetWorkshop();
    const struct {
        bool potion, chip;
        const char* notice;
    } cases[] = {
        {false, true, "No potion"},
        {true, false, "No chip"},
        {false, false, "No potion and no chip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        // The two kinds of slot mark emptiness differently: an empty string for a potion,
        // EMPTY_SLOT for a chip.
        workshop->potionEquippedId[0] = c.potion ? "IM040" : "";
        workshop->augmentedEquippedId[0] = c.chip ? "IM064" : UiWorkshopMenu::EMPTY_SLOT;
        stages->SetData(Stage("SE010"));
        // SE010 costs exactly the 5 energy the player has, so the check passes and goes on to the
        // equipment. The notice then takes the place of the battle popup.
        stages->CheckBeforeToBattle();
        EXPECT_FALSE(stages->isBattlePopUpActive());
        EXPECT_TRUE(Active(stages->frameNotEquip));
        EXPECT_EQ(stages->labelNotEquip->text, c.notice);
        stages->HideNotEquipAugmented();
        EXPECT_FALSE(Active(stages->frameNotEquip));
    }

    // Short of energy: the not-enough-energy popup instead of any notice.
    stages->SetData(Stage("SE012"));
    stages->CheckBeforeToBattle();
    StepFixed(3);
    EXPECT_FALSE(Active(stages->frameNotEquip));
    EXPECT_TRUE(Shown(ui->notEnoughtPopup));
}

} // namespace
} // namespace battleselecttest
