/*
 * Checks the reward popup: its rows, the crediting of the items, and what it hands back on
 * closing. Rewards come either as N_Item entries or as P_Item objects with a separate list of
 * counts. The last argument of the opening call says whether closing takes the dimmer away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HomeScreensFixture.h"
#include "data/DataViewManager.h"
#include "data/N_Item.h"
#include "data/P_Item.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/meta/UiMailbox.h"
#include "ui/torqa/UnpackListWorkshop.h"

namespace {

using engine::Ref;

class RewardPopupTest : public screentest::HomeScreensTest {
protected:
    Ref<UiRewardPopup> Popup() { return ui->rewardPopup; }
    std::vector<N_Item> Potions(int rows) { return std::vector<N_Item>(static_cast<size_t>(rows), N_Item("IM040", 2)); }
};

TEST_F(RewardPopupTest, MoreThanFourRowsLetTheListGrowWithItsContent) {
    // 4 is the last row count with the size fitter off and 5 the first with it on.
    const struct {
        int rows;
        bool fitter;
    } cases[] = {{0, false}, {4, false}, {5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        ui->ShowRewardPopUp(Potions(c.rows), {}, {}, true);
        // The popup is opened again without being closed, so this also shows that the rows of the
        // round before are gone.
        EXPECT_EQ(Popup()->unpackGetList.size(), static_cast<size_t>(c.rows));
        EXPECT_EQ(Popup()->sizeFitter->IsEnabled(), c.fitter);
        Step(1.5);   // the rows come in one after another
        for (const Ref<UnpackListWorkshop>& row : Popup()->unpackGetList) EXPECT_TRUE(row->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Popup()->rowTemplate->GetGameObject().ActiveSelf());
    }
}

TEST_F(RewardPopupTest, EveryItemIsCreditedOncePerOpeningAlsoWhenClosedAtOnce) {
    ui->ShowRewardPopUp({N_Item("IM001", 5), N_Item("IM040", 2)}, {}, {}, true);
    // Closed before the rows have come in, so crediting can't depend on their animation.
    Popup()->Hide();
    Step(0.3);
    EXPECT_FALSE(Shown(Popup()));
    // The balance starts at 10, and the 5 are added once.
    EXPECT_EQ(user->Bit(), 15);
    EXPECT_EQ(user->GetItemById("IM040")->quantity, 2);
    const std::shared_ptr<P_Item> potion = std::make_shared<P_Item>(*DataViewManager::Instance()->GetItemByID("IM040"));
    // The count 3 belongs to the potion at the same position: 2 owned plus 3 makes 5.
    ui->ShowRewardPopUp({}, {potion}, {3}, true);
    EXPECT_EQ(user->GetItemById("IM040")->quantity, 5);
    EXPECT_EQ(Popup()->unpackGetList.size(), 1u) << "the old rows went";
    EXPECT_EQ(Popup()->unpackGetList.front()->labelItemQuantity->text, "3");
    ui->ShowRewardPopUp({}, {potion}, {}, true);   // a count missing: listed, nothing credited
    EXPECT_EQ(user->GetItemById("IM040")->quantity, 5);
}

TEST_F(RewardPopupTest, ClosingKeepsTheDimmerWhenAskedAndHandsBackToTheScreenBelow) {
    ui->ShowRewardPopUp(Potions(1), {}, {}, false);
    ASSERT_TRUE(ui->IsDimmerActive());
    EXPECT_EQ(ui->dimmer->GetTransform().GetParent(), engine::Ref<engine::Transform>(Popup()->GetTransform()));
    Popup()->Hide();
    EXPECT_TRUE(ui->IsDimmerActive());
    // The dimmer has to leave the popup on closing, since a child of a hidden object doesn't show.
    EXPECT_NE(ui->dimmer->GetTransform().GetParent(), engine::Ref<engine::Transform>(Popup()->GetTransform()));
    EXPECT_TRUE(ui->GetBackButtonAction().SameTarget(engine::Action<>(*ui, &UIManager::CheckBackOnHome)));

    // With the mailbox open below, the back key has to go to the mailbox and not to home's check.
    ui->mailbox->Show();
    ui->ShowRewardPopUp(Potions(1), {}, {}, true);
    Popup()->Hide();
    EXPECT_FALSE(ui->IsDimmerActive());
    EXPECT_TRUE(ui->GetBackButtonAction().SameTarget(engine::Action<>(*ui->mailbox, &UiMailbox::Hide)));
}

} // namespace
