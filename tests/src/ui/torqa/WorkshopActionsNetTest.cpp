// The workshop's actions of a logged-in player against the devserver, driven through the
// screen: selling, unpacking, an energy pack from the top bar, both conversions, a build, the
// chip and potion slots with a refused change, unlocking a slot and the way to the shop's Bit
// tab, and pictures of the convert and augmentation tabs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>

#include "../../control/LoginRoadFixture.h"
#include "data/N_Item.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiNotification.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/ItemList.h"
#include "ui/torqa/ItemListWorkshop.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

using engine::Ref;
using Filter = UiWorkshopMenu::TabInventory;
using Tab = UiWorkshopMenu::TabWorkshop;
using engine::realtime::ParamObject;

constexpr const char* MENU = "UIManager/Canvas/WorkshopMenu/";
constexpr const char* POPUP = "UIManager/Canvas/WorkshopPopUp/Frame/";

/// An item answer of a use or sale: "j" carries the received items.
ParamObject ItemsAnswer(int c, const std::string& items) {
    ParamObject p;
    p.PutInt("c", c).PutInt("s", 1).PutUtfString("j", R"({"c":[)" + items + "]}");
    return p;
}

ParamObject Refusal(int c, const char* message) {
    ParamObject p;
    p.PutInt("c", c).PutInt("s", 0);
    if (message) p.PutUtfString("m", message);
    return p;
}

class WorkshopActionsNetTest : public logintest::LoginRoadFixture {
protected:
    /// The workshop's demo script (a player with items of every action), then handlers that
    /// answer each use by its item and refuse the third chip change.
    void LoadScript() {
        std::string error;
        const std::string path = std::string(VEXMAR_TEST_DATA_DIR) + "/../../tools/devserver/scripts/workshop.json";
        ASSERT_TRUE(devserver::LoadScriptFile(path, server, &web, error)) << error;
        server.On("su", 6, [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(ItemsAnswer(6, R"({"id":"IM001","q":1030})"));   // 1000 + 3 x 10
        });
        server.On("su", 5, [](const devserver::Request& request, devserver::Reply& reply) {
            const std::string id = request.params.GetUtfString("ii");
            if (id == "IM127") return reply.Answer(ItemsAnswer(5, R"({"id":"IM040","q":2},{"id":"IM043","q":1})"));
            if (id == "IM131") return reply.Answer(ItemsAnswer(5, R"({"id":"IM002","q":20})"));
            if (id == "IM052") return reply.Answer(ItemsAnswer(5, R"({"id":"IM005","q":1},{"id":"IM046","q":1})"));
            if (id == "IM049") return reply.Answer(ItemsAnswer(5, R"({"id":"IM003","q":1},{"id":"IM046","q":1})"));
            if (id == "IM004") return reply.Answer(ItemsAnswer(5, R"({"id":"GD003","q":1})"));
            reply.Answer(Refusal(5, "Nothing to use"));
        });
        server.On("eqp", 4, [this](const devserver::Request& request, devserver::Reply& reply) {
            const std::lock_guard lock(mutex);
            if (++chipChanges > 2) return reply.Answer(Refusal(4, nullptr));   // the third: refused
            ParamObject p;
            p.PutInt("c", 4).PutInt("s", 1).PutUtfString("n", request.params.GetUtfString("ac"));
            reply.Answer(std::move(p));
        });
        server.On("eqp", 3, [](const devserver::Request& request, devserver::Reply& reply) {
            ParamObject p;
            p.PutInt("c", 3).PutInt("s", 1).PutUtfString("o", ";").PutUtfString("n", request.params.GetUtfString("i"));
            reply.Answer(std::move(p));
        });
        server.On("eqp", 5, [](const devserver::Request&, devserver::Reply& reply) {
            ParamObject p;
            p.PutInt("c", 5).PutInt("s", 1).PutInt("ns", 3);
            reply.Answer(std::move(p));
        });
    }

    void Settle() {
        ASSERT_TRUE(StepUntil([this] { return !workshop->_showAllItemsOnTheLoop && !workshop->_ReinitOnTheLoop; }));
        StepFixed(4);
        Step(0.15);
    }
    int Owned(const std::string& id) const {
        const std::shared_ptr<P_Item> entry = UserDataManager::Instance()->GetItemById(id);
        return entry ? entry->quantity : 0;
    }
    /// The answer to the last request has come (the settle barrier gives it the next frame).
    void Answered() {
        StepFrames(4);
        StepFixed(4);
    }
    void Select(const std::string& id) {
        const Ref<ItemListWorkshop> row = workshop->GetItemFromView(id);
        ASSERT_TRUE(row) << id;
        row->ShowDescription();
        StepFixed(2);
    }
    void Picture(const std::string& name) {
        engine::RenderSystem* render = GetEngine().GetSystem<engine::RenderSystem>();
        ASSERT_TRUE(render);
        const std::string png = DataDir() + "/" + name;
        ASSERT_TRUE(render->SaveScreenshot(png));
        if (const char* keep = std::getenv("VEXMAR_TEST_PICTURES"))
            std::filesystem::copy_file(png, std::filesystem::path(keep) / name, std::filesystem::copy_options::overwrite_existing);
    }

    Ref<UiWorkshopMenu> workshop;
    std::mutex mutex;
    int chipChanges = 0;
};

TEST_F(WorkshopActionsNetTest, ThePlayersWorkshopActions) {
    StartGame();
    LoadScript();
    AnswerNoNews();   // the news popup would cover home
    StartUpToTheLogin();
    ChooseRegion();
    ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
    workshop = ui->workshopMenu;
    StepFixed(2);
    ASSERT_TRUE(Ui().ClickButton("WORKSHOP"));
    ASSERT_TRUE(StepUntil([this] { return workshop->lastTabInventory == Filter::All; }));
    Settle();

    // Selling three potions: the toast says 3 x 10, the Bit are the answer's.
    Select("IM040");
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "InventoryTab/RightFrame/Frame/Sell"));
    StepFixed(2);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Ui().Click(std::string(POPUP) + "Sell/Plus"));
    EXPECT_EQ(workshop->lblSellPrice->text, "30");
    ASSERT_TRUE(Ui().Click(std::string(POPUP) + "Sell/Confirm"));
    Answered();
    EXPECT_EQ(UserDataManager::Instance()->Bit(), 1030);
    EXPECT_EQ(Owned("IM040"), 2);
    const Ref<UiNotification> toast = ui->header->GetUiNotificationBar();
    ASSERT_TRUE(toast && toast->sold);
    EXPECT_NE(toast->sold->text.find("30"), std::string::npos) << toast->sold->text;
    // The rest of them: the row goes.
    Select("IM040");
    workshop->OpenSellItem();
    StepFixed(2);
    workshop->AddSellQuantity();
    workshop->SellItem();
    Answered();
    ui->newsPopup->GetGameObject().SetActive(false);   // the demo's news, which home opened again
    EXPECT_FALSE(workshop->GetItemFromView("IM040"));

    // Unpacking a pack: the reward popup, one pack fewer.
    Select("IM127");
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "InventoryTab/RightFrame/Frame/Unpack"));
    StepFixed(2);
    ASSERT_TRUE(Ui().Click(std::string(POPUP) + "Unpack/Open"));
    Answered();
    EXPECT_TRUE(ui->rewardPopup->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Owned("IM127"), 1);
    ui->rewardPopup->GetGameObject().SetActive(false);
    ui->RemoveDimmerForPopup();

    // An energy pack from the top bar over the workshop on the potion filter.
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "InventoryTab/Filters/Bar/Potion"));
    Settle();
    const std::string selected = workshop->GetItemSelectedId();
    const int energy = UserDataManager::Instance()->Energy();
    ui->header->ShowChooseEnergy();
    ui->header->CheckEnergyPopUpButton(ui->header->itemList.front());
    ui->header->UnpackEnergy();
    Answered();
    EXPECT_EQ(UserDataManager::Instance()->Energy(), energy + 20) << "credited once";
    EXPECT_EQ(Owned("IM131"), 1);
    EXPECT_EQ(workshop->GetItemSelectedId(), selected);
    EXPECT_FALSE(ui->rewardPopup->GetGameObject().ActiveInHierarchy());

    // Converting a random blueprint with Torqa data; the answer has two items.
    workshop->OpenConvert();
    StepFixed(2);
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "ConvertTab/TorqaDataSlot"));
    StepFixed(2);
    ASSERT_TRUE(Ui().Click(std::string(POPUP) + "HaveTorqaData/Info/ChooseOn"));
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "ConvertTab/BlueprintSlot"));
    ASSERT_TRUE(StepUntil([this] { return workshop->haveRandomBlueprintPopUp->ActiveInHierarchy(); }, 40));
    workshop->SetTemporaryId("IM003");
    workshop->SelectRandomBlueprint();
    workshop->ClosePopUp();
    Step(0.1);
    EXPECT_EQ(workshop->getConvertName->text, "BLUEPRINT: CINDER") << "the convert table's result of Cinder data";
    Picture("workshop-convert.png");
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "ConvertTab/ConvertOn"));
    Answered();
    StepFixed(4);
    EXPECT_EQ(Owned("IM003"), 1) << "one random blueprint spent, once";
    EXPECT_EQ(Owned("IM052"), 1);
    EXPECT_EQ(Owned("IM005"), 1);
    EXPECT_TRUE(workshop->gotConvertPopUp->ActiveInHierarchy());
    workshop->ClosePopUp();
    // 25 fragments into a random blueprint.
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "ConvertTab/BlueprintSlot"));
    ASSERT_TRUE(StepUntil([this] { return workshop->haveRandomBlueprintPopUp->ActiveInHierarchy(); }, 40));
    workshop->SetTemporaryId("IM049");
    workshop->SelectRandomBlueprint();
    workshop->ClosePopUp();
    ASSERT_TRUE(workshop->convertButtonOn->ActiveSelf());
    workshop->ConvertTorqaData();
    Answered();
    StepFixed(4);
    EXPECT_EQ(Owned("IM049"), 0);
    EXPECT_EQ(Owned("IM003"), 2);
    workshop->ClosePopUp();

    // Building a blueprint goes to the convert view and spends one blueprint.
    workshop->OpenBuild();
    Settle();
    Select("IM004");
    workshop->BuildBlueprint();
    Answered();
    EXPECT_EQ(Owned("IM004"), 0);
    EXPECT_EQ(ui->GetCurrentState(), UIManager::ViewState::Convert);
    ui->SetState(UIManager::ViewState::Workshop, true);
    ASSERT_TRUE(StepUntil([this] { return workshop->IsShown() && workshop->lastTabWorkshop != Tab::NONE; }, 200));
    Settle();

    // Two chips and two potions equipped.
    workshop->OpenAugmentation();
    StepFixed(2);
    for (int slot = 0; slot < 2; ++slot) {
        ASSERT_TRUE(Ui().Click(std::string(MENU) + "AugmentationTab/Chip" + std::to_string(slot + 1)));
        StepFixed(2);
        ASSERT_TRUE(Ui().Click(std::string(POPUP) + "HaveAugmented/Info/Right/EquipOn"));
        Answered();
    }
    // Each popup offers the first chip not in a slot yet: both chips go in, one each.
    const std::set<std::string> chips = {workshop->GetAugmentedIdList(0), workshop->GetAugmentedIdList(1)};
    EXPECT_EQ(chips, (std::set<std::string>{"IM064", "IM065"}));
    const std::string first = workshop->GetAugmentedIdList(0);
    for (int slot = 0; slot < 2; ++slot) {
        ASSERT_TRUE(Ui().Click(std::string(MENU) + "AugmentationTab/Potion" + std::to_string(slot + 1)));
        StepFixed(2);
        ASSERT_TRUE(Ui().Click(std::string(POPUP) + "HavePotion/Info/Right/EquipOn"));
        Answered();
    }
    ASSERT_EQ(UserDataManager::Instance()->PotionEquipped().size(), 2u);
    EXPECT_TRUE(workshop->IsEquipPotion());
    EXPECT_TRUE(workshop->IsEquipAugmentedChip());
    Picture("workshop-augmentation.png");
    // A refused chip change puts the slots back, with the notice.
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "AugmentationTab/Chip1"));
    StepFixed(2);
    ASSERT_TRUE(Ui().Click(std::string(POPUP) + "HaveAugmented/Info/Right/Empty"));
    Answered();
    EXPECT_EQ(workshop->GetAugmentedIdList(0), first);
    EXPECT_TRUE(ui->messagePopup->IsShown());
    ui->messagePopup->GetGameObject().SetActive(false);
    ui->RemoveDimmerForPopup();

    // The third slot for 4096 Bit.
    UserDataManager::Instance()->SetBit(5000);
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "AugmentationTab/Chip5"));
    Step(0.15);
    StepFixed(2);
    EXPECT_EQ(workshop->labelPriceSlot->text, "4096");
    ASSERT_TRUE(Ui().Click(std::string(POPUP) + "UnlockAugmentedSlot/Unlock"));
    Answered();
    EXPECT_EQ(workshop->GetAugmentedIdList(2), "0");
    EXPECT_EQ(UserDataManager::Instance()->Bit(), 5000 - 4096);
    // With 100 Bit the shortage message leads to the shop's Bit tab.
    UserDataManager::Instance()->SetBit(100);
    ASSERT_TRUE(Ui().Click(std::string(MENU) + "AugmentationTab/Chip4"));
    StepFixed(2);
    ASSERT_TRUE(Ui().Click(std::string(POPUP) + "UnlockAugmentedSlot/Unlock"));
    StepFixed(4);
    ASSERT_TRUE(ui->messagePopup->IsShown());
    ui->messagePopup->YesButton();
    ASSERT_TRUE(StepUntil([this] { return ui->GetCurrentState() == UIManager::ViewState::Shop; }, 200));
    EXPECT_EQ(ui->GetShop()->stateShowed, UiShopMenu::ShopState::Bit);
}

} // namespace
