// The workshop of a logged-in player against the devserver: the post-login item list of every
// kind builds the rows, the filters show their kinds, credits through the screen manager and a
// picture of the inventory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "../../control/LoginRoadFixture.h"
#include "control/NotificationManager.h"
#include "data/N_Item.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/torqa/ItemListWorkshop.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

using engine::Ref;
using Filter = UiWorkshopMenu::TabInventory;

/// The post-login items: Bit and crystal, one item of every listed kind, a
/// battle token (never listed) and the stand-in of items this version does not know.
constexpr const char* ITEMS = "IM001,1000;IM087,50;IM040,3;IM200,2;IM073,1;IM003,1;IM049,4;IM079,1;IM050,5;IM064,2;"
                              "IM127,1;IM131,2;IM174,9;IM175,1;IM176,1;IM093,1;IM097,1;IM177,1;IM993,1";

class UiWorkshopMenuNetTest : public logintest::LoginRoadFixture {
protected:
    /// The demo script with the item list above in its post-login answer.
    void LoadScriptWithItems() {
        const std::string path = std::string(VEXMAR_TEST_DATA_DIR) + "/../../tools/devserver/scripts/demo.json";
        std::ifstream in(path);
        nlohmann::ordered_json script = nlohmann::ordered_json::parse(in);
        for (auto& request : script["requests"])
            if (request["cmd"] == "r" && request["match"]["pl"] == 0)
                request["responses"][0]["params"]["j"]["$json"]["Items"] = ITEMS;
        std::string error;
        ASSERT_TRUE(devserver::LoadScript(script, server, &web, error)) << error;
    }
    std::set<std::string> ShownIds() const {
        std::set<std::string> ids;
        for (const Ref<ItemListWorkshop>& row : workshop->currActiveViews)
            if (row && row->GetGameObject().ActiveSelf()) ids.insert(row->GetId());
        return ids;
    }
    void Settle() {
        ASSERT_TRUE(StepUntil([this] { return !workshop->_showAllItemsOnTheLoop && !workshop->_ReinitOnTheLoop; }));
        StepFixed(4);
        Step(0.15);
    }

    Ref<UiWorkshopMenu> workshop;
};

TEST_F(UiWorkshopMenuNetTest, TheWorkshopOfALoggedInPlayer) {
    StartGame();
    LoadScriptWithItems();
    StartUpToTheLogin();
    workshop = ui->workshopMenu;
    // Opened before the post-login list: it waits for the rows.
    workshop->Show(UiWorkshopMenu::TabWorkshop::Inventory);
    StepFixed(20);
    EXPECT_EQ(workshop->lastTabWorkshop, UiWorkshopMenu::TabWorkshop::NONE);
    ChooseRegion();
    ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
    ASSERT_TRUE(StepUntil([this] { return workshop->lastTabWorkshop == UiWorkshopMenu::TabWorkshop::Inventory; }))
        << "the waiting workshop opens its tab once the post-login list built the rows";
    workshop->Hide();
    // The demo's news, which home opens once its rows are made, put away with the dimmer it raised.
    ASSERT_TRUE(StepUntil([this] { return ui->newsPopup->IsShown(); }));
    ui->newsPopup->GetGameObject().SetActive(false);
    ui->RemoveDimmerForPopup();
    StepFixed(2);
    ASSERT_TRUE(Ui().ClickButton("WORKSHOP"));
    ASSERT_TRUE(StepUntil([this] { return workshop->lastTabInventory == Filter::All; }));
    Settle();
    EXPECT_EQ(ui->GetMenuActive(), workshop->GameObjectRef());
    const std::set<std::string> all = {"IM001", "IM087", "IM040", "IM200", "IM073", "IM003", "IM049", "IM079", "IM050", "IM064", "IM127",
                                       "IM131", "IM175", "IM176", "IM093", "IM097", "IM177", "IM993"};
    EXPECT_EQ(ShownIds(), all) << "no row for the battle token";

    // Every filter by its toggle, as the player taps it.
    const std::string bar = "UIManager/Canvas/WorkshopMenu/InventoryTab/Filters/Bar/";
    const struct {
        const char* toggle;
        std::set<std::string> shown;
    } filters[] = {{"Potion", {"IM040"}}, {"Torqa", {"IM200"}}, {"Augmented", {"IM064"}},
                   {"Blueprint", {"IM003", "IM049"}}, {"Pack", {"IM127", "IM131"}},
                   {"Tools", {"IM175", "IM093", "IM097"}}, {"All", all}};
    for (const auto& f : filters) {
        SCOPED_TRACE(f.toggle);
        ASSERT_TRUE(Ui().Click(bar + f.toggle));
        Settle();
        EXPECT_EQ(ShownIds(), f.shown);
    }

    // The unknown item offers only the update button.
    workshop->GetItemFromView("IM993")->ShowDescription();   // the last row, below the visible ones
    StepFixed(2);
    EXPECT_TRUE(workshop->updateGameButton->ActiveSelf());
    for (const auto* button : {&workshop->useButton, &workshop->sellButton, &workshop->buildButton, &workshop->unpackButton})
        EXPECT_FALSE((*button)->ActiveSelf());

    // A credit as the reward popup makes it: a new row at the top, with badges after phase 7.
    ui->RefreshInventoryNItem(N_Item("IM065", 1), 1);
    StepFixed(4);
    EXPECT_EQ(workshop->currActiveViews.front()->GetId(), "IM065");
    EXPECT_TRUE(NotificationManager::HasNotification(workshop->notificationAugmented));
    // A credit of -2 on a row of 2 removes it; a later credit makes a new row.
    ui->RefreshInventoryNItem(N_Item("IM200", -2), -2);
    StepFixed(3);
    EXPECT_FALSE(workshop->GetItemFromView("IM200"));
    ui->RefreshInventoryNItem(N_Item("IM200", 1), 1);
    StepFixed(3);
    ASSERT_TRUE(workshop->GetItemFromView("IM200"));
    EXPECT_EQ(workshop->GetItemFromView("IM200")->GetAmount(), 1);

    // A picture of the inventory tab.
    Ui().Click(bar + "All");
    Settle();
    ui->newsPopup->GetGameObject().SetActive(false);
    StepFrames(2);
    engine::RenderSystem* render = GetEngine().GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(render);
    const std::string png = DataDir() + "/workshop-inventory.png";
    ASSERT_TRUE(render->SaveScreenshot(png));
    if (const char* keep = std::getenv("VEXMAR_TEST_PICTURES"))
        std::filesystem::copy_file(png, std::filesystem::path(keep) / "workshop-inventory.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

} // namespace
