// The Torqa collection in the running game against the devserver's demo script: home shows the
// equipped top in the 3D view, the list opens with its caption, a workshop build opens the convert
// result, and the evolved form of the equipped line is equipped only once the server agreed.
#include <gtest/gtest.h>

#include "../../control/LoginRoadFixture.h"
#include "control/GameManager.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

class TorqaCollectionNetTest : public logintest::LoginRoadFixture {
protected:
    /// From the hub to home, logged in on the devserver with the demo script's player, the Torqa
    /// list built.
    void PlayToHome() {
        ReachHomeOnTheDemoScript();
        ASSERT_TRUE(StepUntil([this] { return ui->manageTorqaList->isInited(); }));
    }

    std::string Equipped() const {
        const auto top = UserDataManager::Instance()->TorqaEquipped();
        return top ? top->id : "";
    }
};

TEST_F(TorqaCollectionNetTest, HomeListAndABuildOfTheEquippedLine) {
    PlayToHome();
    // Home shows the equipped top through the view's render texture.
    const engine::Ref<Torqa3DView> view = ui->torqa3DView;
    ASSERT_TRUE(StepUntil([&] { return view->activeTorqa && view->activeTorqa->ActiveSelf(); }, 200));
    EXPECT_EQ(view->activeTorqa->name, "GD001");
    EXPECT_EQ(view->GetTorqaIdLast(), "GD001");
    ASSERT_TRUE(ui->home->renderTexture);
    EXPECT_EQ(ui->home->renderTexture->renderTexture, view->renderTextureTorqa->targetTexture);

    // The list: every entry, the owned ones counted.
    ui->ShowManageTorqaList();
    ASSERT_TRUE(StepUntil([&] { return ui->manageTorqaList->IsShown(); }, 200));
    Step(0.3);
    const std::size_t entries = UserDataManager::Instance()->TorqasState().size();
    EXPECT_EQ(ui->manageTorqaList->lblHaveTorqa->text, "2 OF " + std::to_string(entries));

    // A build in the workshop: the server answers a Giga of the equipped line and a part.
    ui->ShowWorkshopMenu(0);
    StepFixed(12);
    ui->workshopMenu->doUserActivity = UiWorkshopMenu::DoUserActivity::Build;
    server.ClearLog();
    // Answers are held, so that the change of the equipped top can be seen waiting for its own.
    server.HoldAnswers(true);
    ui->ShowConvertMenu("IM238");
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("su", 5) == 1; }, 200));
    server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([&] { return ui->convert->IsShown() && server.CountRequests("eqp", 2) == 1; }, 200));
    StepFixed(5);
    EXPECT_EQ(Equipped(), "GD001") << "nothing is equipped before the server answers the change";
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([&] { return Equipped() == "GD003"; }, 200));

    // The reveal, then the got-top frame 2.6 s later; the item frame pops too.
    Step(2.9);
    StepFixed(20);
    ASSERT_TRUE(view->buildedTorqa);
    EXPECT_EQ(view->buildedTorqa->name, "GD003");
    EXPECT_FLOAT_EQ(ui->convert->frameGetTorqa->localScale.x, 1.0f);
    EXPECT_EQ(ui->convert->lblItemValueGet->text, "2");
    // Back to the workshop, the convert stage cleared.
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/Convert/FrameGetTorqa/Continue"));
    StepFixed(12);
    EXPECT_FALSE(ui->convert->IsShown());
    EXPECT_TRUE(ui->workshopMenu->IsShown());
    EXPECT_FALSE(view->buildedTorqa);
}

} // namespace
