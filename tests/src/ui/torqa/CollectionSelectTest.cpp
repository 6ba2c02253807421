// The companion, codex and trail selections from their shipped templates: the panels by
// materials, ownership and level, the upgrade answers, the codex strip's positions and scroll
// chains, and the ids that count as none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/ScreenManagerFixture.h"
#include "../../data/TestTables.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/P_Skill.h"
#include "data/UserDataManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TriggerArea2D.h"
#include "engine/ui/Animator.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/CodexList.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"

namespace {

using engine::Ref;

// Each test starts logged out on freshly installed tables. The companion and trail selections are
// initialised here, while the codex strip gets its cells from the SetInventory call in the test
// that needs them.
class CollectionSelectTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        DatabaseTables tables = testtables::MakeTables();
        // Six rows, so that owned positions can differ from table positions: CX002 and CX005 are
        // second and fifth here, but become positions 0 and 1 in an owned list of just those two.
        testtables::Parse(tables, "B_Codexes", R"({"c":[{"id":"CX001","n":"One","d":"First"},{"id":"CX002","n":"Two","d":"Second"},
            {"id":"CX003","n":"Three"},{"id":"CX004","n":"Four"},{"id":"CX005","n":"Five","d":"Fifth"},{"id":"CX006","n":"Six"}]})");
        // This has to follow the last Parse and come before Install, because the tables are moved
        // away there.
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
        users = UserDataManager::Instance();
        // Logging out before the screens load makes them start with nothing owned or equipped.
        users->LogOut();
        LoadAllScreens();
        ui->HideTitleScreen();
        vovozuv = ui->selectVovozuv;
        trail = ui->selectTrail;
        codex = ui->selectCodex;
        // A missing screen ends the set-up here, before the Init calls would go through a null
        // reference.
        ASSERT_TRUE(vovozuv && trail && codex);
        vovozuv->Init();
        trail->Init();
    }

    // Gives the player an item record holding just an id and a quantity. A test that needs an
    // exact count over several passes logs out first, as the companion cases do.
    void Own(const std::string& itemId, int quantity) {
        auto item = std::make_shared<P_Item>();
        item->id = itemId;
        item->quantity = quantity;
        users->AddItem(item);
    }

    // A null reference counts as off. EXPECT_FALSE therefore also passes for a control that the
    // template does not have, and only EXPECT_TRUE proves that it exists. ActiveSelf reads the
    // object's own flag, so a hidden parent does not matter.
    static bool On(const engine::OptRef<engine::GameObject>& o) { return o && o->ActiveSelf(); }
    /// The four assemble and upgrade controls, in the order off, on, upgrade off, upgrade on.
    template <class S>
    static std::vector<bool> CostButtons(const Ref<S>& s) {
        // A template because the companion and trail screens share these four member names without
        // a common type being needed. Expected vectors must keep the same order.
        return {On(s->assembleButtonOff), On(s->assembleButtonOn), On(s->upgradeButtonOff), On(s->upgradeButtonOn)};
    }

    // Handed to OnCentreEnter to pretend that a cell has reached the middle of the strip, which
    // focuses it without any scrolling.
    Ref<engine::TriggerArea2D> Centre() const { return codex->centerTrigger; }

    Ref<UserDataManager> users;
    Ref<UISelectVovozuv> vovozuv;
    Ref<UISelectTrail> trail;
    Ref<UISelectCodex> codex;
};

TEST_F(CollectionSelectTest, CompanionPanelFollowsSpheresOwnershipAndLevel) {
    // The buttons follow the order of CostButtons. The flag top means the last level is owned, and
    // locked means the model is drawn dark.
    struct Case {
        const char* name;
        std::vector<std::string> owned;
        int spheres;
        std::string count;
        std::vector<bool> buttons;
        bool shop, top, locked;
        float lifetime;
    };
    // The second companion (VH002, sphere IM094): level 1 costs 5, level 2 another 10; two levels.
    const Case cases[] = {
        {"not owned, short", {}, 3, "<color=#FF0000>3</color>/5", {true, false, false, false}, true, false, true, 0.0f},
        {"not owned, enough", {}, 5, "<color=#00FF00>5</color>/5", {false, true, false, false}, true, false, true, 0.0f},
        {"owned, enough for the next", {"VZ002"}, 10, "<color=#00FF00>10</color>/10", {false, false, false, true}, false,
         false, false, 0.0f},
        {"owned at the last level", {"VZ003"}, 99, "<color=#00FF00>99</color>/0", {false, false, false, false}, false,
         true, false, 4.0f},
    };
    vovozuv->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the spheres and ownership of the previous case would still be there, and a
        // count such as 3 of 5 would depend on the order of the cases.
        users->LogOut();
        Own("IM094", c.spheres);
        vovozuv->SetInventory(c.owned);
        // Index 1 is the second companion. The field is written directly, so SetData has to run
        // afterwards to redraw the panel for it.
        vovozuv->vovozuvPreviewed = 1;
        vovozuv->SetData();
        // The price shown is that of the next level: 5 when nothing is owned, 10 with VZ002 owned,
        // and 0 with VZ003, the last level. Having exactly the price counts as enough, so 5 of 5
        // is green and 3 of 5 is red.
        EXPECT_EQ(vovozuv->labelSphereQuantity->text, c.count);
        EXPECT_EQ(CostButtons(vovozuv), c.buttons);
        EXPECT_EQ(On(vovozuv->shopButton), c.shop);
        EXPECT_EQ(On(vovozuv->fullyUpgrade), c.top);
        // The item display gives way to the fully upgraded sign, so exactly one of the two is on
        // in each case.
        EXPECT_EQ(On(vovozuv->item), !c.top);
        EXPECT_EQ(On(vovozuv->equipButtonOn), !c.owned.empty());
        // The lock is read from the body material at the previewed index: a red channel under 0.5
        // means darkened.
        const glm::vec4 colour = vovozuv->vovozuvMatsBody.at(1).color;
        EXPECT_EQ(colour.r < 0.5f, c.locked);
        // The lifetime is compared only when the view has a preview effect at this point. Only the
        // last level gives it a lifetime above zero, 4 seconds.
        const Ref<engine::ParticleSystem> fx = ui->torqa3DView->GetFxVovozuvPreview();
        if (fx) {
            EXPECT_FLOAT_EQ(fx->startLifetime, c.lifetime);
        }
    }
    EXPECT_EQ(vovozuv->maxLevel, 2);
    EXPECT_EQ(vovozuv->labelName->text, "Guardian<color=#BC00FFFF> V2</color>");
}

TEST_F(CollectionSelectTest, BrowsingCompanionsWrapsAndEquippingFollowsTheAnswer) {
    vovozuv->Show();
    // With two companions, one step back from index 0 wraps to index 1, and one step forward from
    // there wraps to 0 again.
    vovozuv->Prev();
    EXPECT_EQ(vovozuv->vovozuvPreviewed, 1);
    vovozuv->Next();
    EXPECT_EQ(vovozuv->vovozuvPreviewed, 0);
    // VZ004 belongs to VH001, the companion at index 0, so the preview stays there. The equip
    // control then shows its off form, since the previewed companion is the equipped one.
    vovozuv->SetInventory({"VZ004"});
    vovozuv->SetEquipped("VZ004");
    EXPECT_EQ(vovozuv->vovozuvPreviewed, 0);
    EXPECT_TRUE(On(vovozuv->equipButtonOff));
    EXPECT_FALSE(On(vovozuv->equipButtonOn));
    ASSERT_TRUE(vovozuv->GetPSkill());
    EXPECT_EQ(vovozuv->GetPSkill()->id, "SH001");
    EXPECT_EQ(vovozuv->GetVovozuvHeaderID(), "VH001");
}

TEST_F(CollectionSelectTest, CompanionUpgradeAppendsOrReplacesAndOpensTheConvertScreen) {
    Own("IM094", 5);
    vovozuv->SetInventory({"VZ001"});
    // The index is set before Show, so that the panel opens on the second companion and takes its
    // first level, VZ002, as the id on display.
    vovozuv->vovozuvPreviewed = 1;
    vovozuv->Show();
    // Whether an upgrade appends or replaces depends on the id on display, so the steps below mean
    // nothing unless this holds.
    ASSERT_EQ(vovozuv->vovozuvId, "VZ002");
    // Assembled: the shown level was not owned, so the new id is appended; a build (level 1).
    vovozuv->UpgradeVovozuv("VZ002");
    EXPECT_EQ(vovozuv->inventoryVovozuv, (std::vector<std::string>{"VZ001", "VZ002"}));
    EXPECT_EQ(vovozuv->vovozuvId, "VZ002");
    // The change of screen needs a few fixed passes to arrive. The sphere's id travels to the
    // convert screen in itemSelectedId.
    StepFixed(3);
    EXPECT_EQ(ui->GetCurrentState(), UIManager::ViewState::Convert);
    EXPECT_EQ(ui->itemSelectedId, "IM094");
    // Upgraded: the owned level is replaced by the next one.
    vovozuv->SetData();
    // Only the upgraded companion's entry changes: VZ002 becomes VZ003 in the same position, and
    // VZ001 is left alone.
    vovozuv->UpgradeVovozuv("VZ003");
    EXPECT_EQ(vovozuv->inventoryVovozuv, (std::vector<std::string>{"VZ001", "VZ003"}));
    // Before any owned list the new level becomes the owned list.
    vovozuv->LogOut();
    vovozuv->UpgradeVovozuv("VZ001");
    EXPECT_EQ(vovozuv->inventoryVovozuv, (std::vector<std::string>{"VZ001"}));
}

TEST_F(CollectionSelectTest, TrailPanelShowsOrbsAndBitAndUpgradeSpendsBoth) {
    SignIn(2000, 0, 30);
    Own("IM097", 4);
    trail->SetInventory({});
    trail->Show();
    // Level 1 asks for 3 orbs and 500 Bit. With 4 orbs and 2000 Bit both are covered, so the
    // assemble control is on.
    EXPECT_EQ(trail->labelOrbQuantity->text, "<color=#00FF00>4</color>/3");
    EXPECT_EQ(trail->labelBitQuantityAssembleOn->text, "500");
    EXPECT_EQ(CostButtons(trail), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(On(trail->shopButton));
    EXPECT_EQ(trail->labelName->text, "Comet<color=#BC00FFFF> V1") << "the level tag stays open";
    trail->UpgradeTrail("TR001");
    // 2000 less the 500 for level 1. The balance is already lower when UpgradeTrail returns, with
    // no step in between.
    EXPECT_EQ(users->Bit(), 1500);
    EXPECT_TRUE(On(trail->fxUpgraded));
    // The upgrade effect switches itself off after a delay, and 1.1 seconds is enough for it to
    // end.
    Step(1.1);
    EXPECT_FALSE(On(trail->fxUpgraded));
    // Owned at level 1 with 4 of the 6 orbs level 2 asks: short.
    trail->SetInventory({"TR001"});
    trail->SetData();
    // An owned trail that is short of orbs shows the assemble control in its off form, the first
    // flag, and not the upgrade one.
    EXPECT_EQ(CostButtons(trail), (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(On(trail->shopButton));
    EXPECT_EQ(trail->labelBitQuantityUpgradeOn->text, "1000");
    // At the last level: the sign, no cost and no buttons.
    trail->SetInventory({"TR002"});
    trail->SetData();
    EXPECT_TRUE(On(trail->fullyUpgrade));
    EXPECT_EQ(CostButtons(trail), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(trail->labelBitQuantityUpgradeOn->text, "0");
}

TEST_F(CollectionSelectTest, IdsThatNameNoRowCountAsNone) {
    codex->SetInventory({"CX001"});
    // Four shapes of an id without a row: the word null, no text at all, a bare number, and a
    // well-formed id that no table lists.
    for (const char* id : {"null", "", "9999", "VZ404"}) {
        SCOPED_TRACE(id);
        // A valid id is equipped on every pass first, so that the bad one has to clear a real
        // choice and cannot pass by finding nothing equipped.
        vovozuv->SetEquipped("VZ002");
        codex->SetEquipped("CX001");
        trail->SetEquipped("TR003");
        // Proves that TR003 resolves to a header, which makes the empty header further down a real
        // change.
        ASSERT_EQ(trail->GetTrailHeaderID(), "TH002");
        vovozuv->SetEquipped(id);
        codex->SetEquipped(id);
        trail->SetEquipped(id);
        EXPECT_EQ(vovozuv->GetVovozuvID(), "");
        EXPECT_FALSE(vovozuv->GetPSkill());
        EXPECT_EQ(codex->GetCodexId(), "");
        EXPECT_EQ(trail->GetTrailID(), "");
        EXPECT_EQ(trail->GetTrailHeaderID(), "");
        EXPECT_TRUE(On(vovozuv->equipButtonOn));
    }
}

TEST_F(CollectionSelectTest, CodexCellsTakeTheirOwnedPositionsFromEveryOwnedList) {
    codex->SetInventory({"CX002", "CX005"});
    ASSERT_TRUE(codex->listCodexesPreview);
    // Cells are made for the whole table, not just for the two owned codexes; the others are there
    // as locked cells.
    ASSERT_EQ(codex->listCodexesPreview->size(), 6u);
    const Ref<CodexList> second = codex->CellOf("CX002");
    const Ref<CodexList> fifth = codex->CellOf("CX005");
    ASSERT_TRUE(second && fifth);
    EXPECT_EQ(second->index, 0);
    EXPECT_EQ(fifth->index, 1);
    EXPECT_TRUE(codex->isOnInventory("CX005"));
    EXPECT_FALSE(codex->isOnInventory("CX001"));
    // Focusing the fifth codex equips by its owned position, not its table position.
    codex->Show();
    fifth->OnCentreEnter(Centre());
    EXPECT_EQ(codex->codexIndex, 1);
    EXPECT_EQ(codex->labelName->text, "Five");
    EXPECT_TRUE(On(codex->equipButtonOn));
    EXPECT_FALSE(On(codex->shopButtonOn));
    // A longer list unlocks without rebuilding; a shorter one locks what it no longer holds.
    const Ref<CodexList> first = codex->CellOf("CX001");
    codex->SetInventory({"CX001", "CX002", "CX005"});
    // Comparing the references shows that the cell is the same object as before. That is why the
    // cells fetched earlier can still be used, with only their index changing: CX005 moves from 1
    // to 2.
    EXPECT_EQ(codex->CellOf("CX001"), first);
    EXPECT_EQ(first->index, 0);
    EXPECT_EQ(fifth->index, 2);
    codex->SetInventory({"CX005"});
    EXPECT_FALSE(second->IsHaveCodex());
    EXPECT_FALSE(first->IsHaveCodex());
    EXPECT_EQ(fifth->index, 0);
    // Focusing a cell that has just been locked swaps the equip control for the shop one, the
    // reverse of what the owned fifth cell did.
    second->OnCentreEnter(Centre());
    EXPECT_FALSE(On(codex->equipButtonOn));
    EXPECT_TRUE(On(codex->shopButtonOn));
    // The equipped cell alone carries the mark; an equipped id before the cells is marked later.
    codex->SetEquipped("CX005");
    EXPECT_TRUE(fifth->IsEquipped());
    EXPECT_FALSE(second->IsEquipped());
    codex->LogOut();
    // Logging out drops the cells, so SetEquipped has nothing to mark here. The id has to be
    // remembered until SetInventory builds new cells.
    EXPECT_FALSE(codex->listCodexesPreview);
    codex->SetEquipped("CX002");
    codex->SetInventory({"CX002"});
    ASSERT_TRUE(codex->CellOf("CX002"));
    EXPECT_TRUE(codex->CellOf("CX002")->IsEquipped());
}

TEST_F(CollectionSelectTest, CodexScrollChainsEnd) {
    // The first and last codex are owned, so a chain between them has the length of the strip to
    // travel.
    codex->SetInventory({"CX001", "CX006"});
    codex->Show();
    StepFixed(3);
    const Ref<engine::RectTransform> content = codex->scrollRectCodex->content;
    const Ref<CodexList> last = codex->CellOf("CX006");
    ASSERT_TRUE(content && last);
    // Without a focused cell a chain does not move the strip.
    codex->codexIdPreview.clear();
    const float start = content->localPosition.x;
    codex->ToCodexPosition(last);
    StepFixed(10);
    EXPECT_FLOAT_EQ(content->localPosition.x, start);
    // Hidden, a running chain stops at its next pass.
    codex->CellOf("CX001")->OnCentreEnter(Centre());
    codex->ToCodexPosition(last);
    // Two passes let the chain get going. The position is read right after Hide, and twenty
    // further passes must not change it.
    StepFixed(2);
    codex->Hide();
    const float hiddenAt = content->localPosition.x;
    StepFixed(20);
    EXPECT_FLOAT_EQ(content->localPosition.x, hiddenAt);
    // A target the strip can never focus: the chain ends within the strip's width in passes.
    codex->Show();
    codex->CellOf("CX001")->OnCentreEnter(Centre());
    // With the trigger off no cell can report reaching the centre, so the chain cannot end by
    // arriving at its target.
    Centre()->GetGameObject().SetActive(false);
    codex->ToCodexPosition(last);
    // 400 passes are meant to outlast the chain's limit. The 50 after them show that the strip has
    // really stopped, and is not just slow.
    StepFixed(400);
    const float ended = content->localPosition.x;
    StepFixed(50);
    EXPECT_FLOAT_EQ(content->localPosition.x, ended);
}

} // namespace
