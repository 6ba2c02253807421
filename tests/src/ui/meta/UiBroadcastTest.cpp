/*
 * Checks the broadcast strip and the popup in which a player writes a broadcast. Messages go in
 * through DisplayBroadcastMessage; the first one shows at once, the rest wait in the banner's
 * models queue, and each slides through the same text object in turn. SlideSeconds and SlideEndX
 * are pinned to plain numbers first, and the queue test then uses them to work out when and where
 * each slide ends. Time moves only by the fixture's steps, so the waits have to follow the slide's
 * own timing.
 */
#include "ui/meta/UiBroadcast.h"

#include <gtest/gtest.h>

#include "../framework/ScreenManagerFixture.h"
#include "data/N_Social.h"
#include "engine/anim/Tween.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/meta/UiPublicBroadcast.h"

namespace {

using engine::Ref;

class BroadcastTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        ui->StartRoutine(ui->LoadAssetBroadcast());
        ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(ui->uiBroadcast); }));
        banner = ui->uiBroadcast;
    }

    static N_Chat Chat(const std::string& text) {
        N_Chat chat;
        chat.SetMessage(text);
        return chat;
    }
    // Asks about the container, not the banner, because the strip hides between broadcasts through
    // its container.
    bool StripShown() const { return banner->container->GetGameObject().ActiveInHierarchy(); }

    Ref<UiBroadcast> banner;
};

// The time is width / 30 but at least 2 s, so 60 is the widest text at the minimum and 61 takes 61
// / 30 s. The end is 100 - strip - width: 100 - 800 - 50 = -750, and an empty text in a 920 strip
// ends at -820.
TEST_F(BroadcastTest, ASlideLastsThirtyUnitsASecondAtLeastTwoSecondsAndEndsPastTheStrip) {
    const struct {
        float width, strip, seconds, endX;
    } rows[] = {
        {50, 800, 2, -750}, {60, 800, 2, -760}, {61, 800, 61.0f / 30, -761}, {300, 800, 10, -1000}, {0, 920, 2, -820},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << "width " << r.width << " in " << r.strip);
        EXPECT_FLOAT_EQ(UiBroadcast::SlideSeconds(r.width), r.seconds);
        EXPECT_FLOAT_EQ(UiBroadcast::SlideEndX(r.strip, r.width), r.endX);
    }
}

TEST_F(BroadcastTest, BroadcastsSlideOneAfterAnotherInArrivalOrderThenTheStripHides) {
    EXPECT_FALSE(StripShown());
    const std::vector<std::string> sent = {"Maintenance at noon", "Double Bit this weekend for every battle you win",
                                           "<color=red>x</color> wins the cup"};
    for (const std::string& text : sent) {
        // The chat lives for one pass of the loop and is handed over by pointer, so the banner may
        // not hold on to that pointer for the messages still waiting.
        const N_Chat chat = Chat(text);
        ui->DisplayBroadcastMessage(&chat);
    }
    EXPECT_TRUE(Shown(banner));
    EXPECT_TRUE(banner->isAnimating);
    // Three were sent: the first is already on the strip and only the two behind it are queued.
    EXPECT_EQ(banner->models.size(), 2u);
    EXPECT_EQ(banner->GetTransform().GetSiblingIndex(), banner->GetTransform().GetParent()->ChildCount() - 1);
    EXPECT_FALSE(banner->message->supportRichText) << "broadcast text shows as sent";

    for (const std::string& text : sent) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(StripShown());
        EXPECT_EQ(banner->message->text, text);
        // The slide starts a physics step after the text is set.
        ASSERT_TRUE(StepUntil([this] { return engine::Tweens::IsTweening(*banner->rectMessage); }, 5));
        // Read once the slide is running, because the width follows the text just set and decides
        // both the duration and the end.
        const float width = banner->rectMessage->Size().x;
        const float seconds = UiBroadcast::SlideSeconds(width);
        const float endX = UiBroadcast::SlideEndX(banner->container->Size().x, width);
        EXPECT_GT(width, 100) << "the strip's text is measured before the slide";
        EXPECT_NEAR(banner->rectMessage->localPosition.x, banner->startPos.x, 20) << "every slide starts at the start";
        Step(seconds - 0.2f);
        EXPECT_EQ(banner->message->text, text);
        // About 0.2 s of travel is left here. The tolerance allows 0.25 s at the slide's average
        // speed, plus 2 units for rounding and step size.
        EXPECT_NEAR(banner->rectMessage->localPosition.x, endX, (banner->startPos.x - endX) * 0.25f / seconds + 2);
        // Goes about 0.1 s past the slide's end, so the next pass finds the next text, or after
        // the last one the strip is hidden.
        Step(0.3);
    }
    EXPECT_FALSE(banner->isAnimating);
    EXPECT_FALSE(StripShown());
    EXPECT_TRUE(banner->models.empty());
}

// SetPosition takes the vertical offset first: (-470, 12) lands at x 12, y -470. The second call
// also shows that a position replaces the former one and does not add to it.
TEST_F(BroadcastTest, TheBannerTakesThePlaceEachScreenGivesIt) {
    banner->SetPosition(-70, 0);
    EXPECT_EQ(banner->GetRectTransform()->localPosition, glm::vec3(0, -70, 0));
    banner->SetPosition(-470, 12);
    EXPECT_EQ(banner->GetRectTransform()->localPosition, glm::vec3(12, -470, 0));
}

TEST_F(BroadcastTest, ThePlayersBroadcastPopupKeepsItsTextOnSendAndClosesWithItsDimmer) {
    ui->StartRoutine(ui->LoadAssetDimmer());
    ui->StartRoutine(ui->LoadAssetPublicBroadcast());
    // The dimmer and the popup load in separate routines, so both must be there before the popup
    // is opened over the dimmer.
    ASSERT_TRUE(StepUntil([this] { return ui->dimmer && ui->publicBroadcastPopup; }));
    const Ref<UiPublicBroadcast> popup = ui->publicBroadcastPopup;
    ui->makeDimmerForPopup();
    ui->ShowPopup(UIManager::Popup::PublicBroadcast);
    ASSERT_TRUE(StepUntil([popup] { return popup->IsShown(); }, 20));
    ASSERT_TRUE(Ui().Type("UIManager/Canvas/PublicBroadcast/Frame/Field", "hello all"));
    ASSERT_TRUE(Ui().ClickButton("SEND"));
    EXPECT_EQ(popup->inputField->text, "hello all");
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(ui->GetBackButtonAction()) << "the back key closes it";
    ASSERT_TRUE(Ui().ClickButton("X"));
    StepFrames(2);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(ui->IsDimmerActive());
}

} // namespace
