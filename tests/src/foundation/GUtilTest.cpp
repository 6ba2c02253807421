/*
 * Tests general helpers: server times, digests, the guest id, asynchronous asset loads and the
 * conversion of a UI element's place into screen margins. The loads run as coroutines on a
 * component while the test steps frames. The margins are checked twice, first with plain numbers
 * and then on live elements under a scaled canvas, where both routes must agree on the same rule.
 */
#include <gtest/gtest.h>

#include "control/AppScenes.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "foundation/Extensions.h"
#include "foundation/GUtil.h"
#include "../../engine/ui/ScreenFixture.h"

namespace {

class LoadHost : public engine::Component {
public:
    int finished = 0;
    // The path is taken by value so that the coroutine owns it while suspended; a reference to the
    // caller's temporary string would dangle. The shared pointer likewise keeps the load object
    // alive. The counter rises only after the awaited load has ended.
    engine::Routine Run(std::string path, std::shared_ptr<GUtil::AssetLoad> into) {
        co_await GUtil::LoadAssetAsync(path, into);
        ++finished;
    }
};

class GUtilTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override { AppScenes::RegisterTypes(GetEngine().GetTypes()); }
};

TEST_F(GUtilTest, ServerTimesReadInLocalTimeAndSpansIgnoreTheClockChange) {
    // A fixed offset of two hours makes the local results independent of the machine: timestamp 0
    // reads as 02:00, and 22:13:20 UTC moves into the next day as 00:13:20.
    Calendar().SetOffsetMinutes(120);
    EXPECT_EQ(GUtil::JavaTimestampToDate(0), (GUtil::DateTime{1970, 1, 1, 2, 0, 0, 0}));
    EXPECT_EQ(GUtil::JavaTimestampToDate(1'700'000'000'123), (GUtil::DateTime{2023, 11, 15, 0, 13, 20, 123}));
    // A span is the later time minus the earlier in milliseconds, 61000 - 1000 = 60000, and the
    // offset set above does not enter it.
    EXPECT_EQ(GUtil::CalculateJavaPassedTime(1000, 61000), 60000);
    // An hour across a daylight-saving change is still an hour.
    EXPECT_EQ(GUtil::CalculateJavaPassedTime(1'679'792'400'000, 1'679'796'000'000), 3'600'000);
}

TEST_F(GUtilTest, Md5SumAndGuestId) {
    EXPECT_EQ(GUtil::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GUtil::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const std::string guest = GUtil::GenerateGuestUniqueID();
    EXPECT_EQ(guest.size(), 32u);
    // A second call must return the same id, so a guest is recognised again.
    EXPECT_EQ(GUtil::GenerateGuestUniqueID(), guest);
}

TEST_F(GUtilTest, ConcurrentAsyncLoadsKeepTheirOwnRequests) {
    auto first = std::make_shared<GUtil::AssetLoad>();
    auto second = std::make_shared<GUtil::AssetLoad>();
    engine::Ref<engine::GameObject> host = engine::GameObject::Create("host");
    engine::Ref<LoadHost> loader = host->AddComponent<LoadHost>();
    // Both loads start before any frame runs, so they overlap. Each writes its request to the
    // object it was given, and a shared slot would let the second replace the first.
    loader->StartRoutine(loader->Run("sprites/manifest.json", first));
    loader->StartRoutine(loader->Run("config.json", second));
    // The limit of 100 frames turns a load that never ends into a failure instead of an endless
    // loop.
    for (int i = 0; i < 100 && loader->finished < 2; ++i) StepFrames(1);
    ASSERT_EQ(loader->finished, 2);
    ASSERT_TRUE(first->rr && second->rr);
    EXPECT_TRUE(first->rr->Succeeded());
    EXPECT_NE(first->rr->Text().find("\"sheet\""), std::string::npos);
    EXPECT_EQ(second->rr->Path(), "config.json");
}

TEST(ExtensionsTest, ScreenSpaceMarginsFollowTheDisplayAndNeverDivideByZero) {
    // In the first case the centre is 400 + 10 x 2 = 420 and the width 200, which gives 320 to
    // 520, less 5 on the right. Vertically the centre is 300 - 40 = 260 and the height 100, so the
    // lower edge 210 becomes 215 and the upper value 315.
    Extensions::ScreenElement element;
    element.scaleFactor = 2.0f;
    element.width = 100.0f;
    element.height = 50.0f;
    element.x = 10.0f;
    element.y = -20.0f;
    struct Case {
        const char* name;
        int W, H, Sw, Sh;
        Extensions::Margins expected;
    } cases[] = {
        // As wide as the screen: the canvas factor stays 2.
        {"same width", 800, 600, 800, 600, {320, 515, 315, 215}},
        // Real width differs: factor 2 x 600 / 1200 = 1.
        {"real display twice as big", 1600, 1200, 800, 600, {390, 485, 250, 200}},
        // No real metrics (not Android): the screen's size stands in.
        {"no metrics", 0, 0, 800, 600, {320, 515, 315, 215}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto margins = Extensions::ToScreenSpace(element, c.W, c.H, c.Sw, c.Sh);
        ASSERT_TRUE(margins);
        EXPECT_EQ(*margins, c.expected);
    }
    // With no size to divide by, the result is empty, so callers must test it before reading
    // margins.
    EXPECT_FALSE(Extensions::ToScreenSpace(element, 0, 0, 0, 0));
}

class ExtensionsScreenTest : public engine::testing::ScreenTest {};

TEST_F(ExtensionsScreenTest, MarginsOfALiveElementFollowItsCanvasScaleAndPlace) {
    GetEngine().GetScreen().SetResolution(1600, 900);
    canvas->referenceResolution = {800.0f, 450.0f};  // two screen pixels per canvas unit
    engine::Ref<engine::GameObject> frame = Make("Frame", {}, {400, 300}, {-40, 10});
    engine::Ref<engine::GameObject> panel = Make("Panel", frame, {100, 50}, {50, -20});
    const engine::Rect onScreen = ScreenRectOf(panel);
    EXPECT_EQ(Extensions::GetCanvas(RectOf(panel)), canvas);
    // Positions add up through the parents: -40 + 50 = 10 and 10 - 20 = -10.
    EXPECT_EQ(Extensions::GetLocalPositionFromRoot(RectOf(panel)), glm::vec3(10.0f, -10.0f, 0.0f));
    const auto margins = Extensions::ToScreenSpace(RectOf(panel));
    ASSERT_TRUE(margins);
    // The element's own screen rectangle, with the conversion's 5-pixel insets on the right and bottom.
    EXPECT_EQ(*margins, (Extensions::Margins{static_cast<int>(onScreen.x), static_cast<int>(onScreen.x + onScreen.width) - 5,
                                             static_cast<int>(onScreen.y) + 5 + 100, static_cast<int>(onScreen.y) + 5}));
    // The literal numbers guard against both sides being wrong alike. The centre is 800 + 10 x 2 =
    // 820 and the width 200, so the left is 720 and the right 920 - 5 = 915.
    EXPECT_EQ(*margins, (Extensions::Margins{720, 915, 485, 385}));
}

TEST_F(ExtensionsScreenTest, AnElementUnderNoCanvasHasNoMargins) {
    engine::Ref<engine::GameObject> loose = engine::RectTransform::CreateObject("Loose");
    EXPECT_EQ(Extensions::GetCanvas(RectOf(loose)), engine::Ref<engine::Canvas>());
    // Without a canvas there is no scale to convert with, so the result is empty and an error is
    // logged as well.
    EXPECT_FALSE(Extensions::ToScreenSpace(RectOf(loose)));
    ExpectError("is under no canvas");
}

} // namespace
