// Vexmar as a person plays it against the devserver's demo player (whose tutorial is done): a
// fresh start from the hub to home, the header and the settings across restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JourneyTest.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tools/devserver/DevServer.h"

namespace {

constexpr const char* TITLE = "UIManager/Canvas/TitleScreen";
constexpr const char* SERVERS = "UIManager/Canvas/SelectServer/Frame/List";

constexpr const char* HUB_VEXMAR = "GameSelection/MenuGame/Vexmar";
constexpr const char* NEWS_CLOSE = "UIManager/Canvas/NewsPopup/Frame/Close";
constexpr const char* REWARD_OK = "UIManager/Canvas/RewardPopUp/Frame/Ok";
constexpr const char* HOME_BATTLE = "UIManager/Canvas/Home/BottomButtons/Battle";
constexpr const char* HEADER = "UIManager/Canvas/Header/Bar/";
constexpr const char* SETTINGS = "UIManager/Canvas/SettingsPopup/Frame/";

class VexmarJourneyNetTest : public journeys::JourneyTest {
protected:
    /// From the hub to home: on a first start the server chosen from the list, then the popups
    /// that open over home after the login (the news, the day's login reward) closed by their
    /// buttons.
    void ReachHome(bool firstStart) {
        ASSERT_TRUE(TapWhenShown(HUB_VEXMAR));
        // The title screen's line while it connects, in the language of this start.
        connectingLine.clear();
        ASSERT_TRUE(Until([&] {
            connectingLine = TextAt(std::string(TITLE) + "/TopLabel");
            return !connectingLine.empty();
        })) << Ui().VisibleTree();
        if (firstStart) {
            ASSERT_TRUE(TapWhenShown(std::string(SERVERS) + "/SelectServerButton[0]", 30));
        }
        ASSERT_TRUE(Until([&] { return Ui().CanClick(NEWS_CLOSE); }, 30)) << Ui().VisibleTree();
        Record("news");
        headerAtLogin = {TextAt(std::string(HEADER) + "Bit/Amount"), TextAt(std::string(HEADER) + "Crystal/Amount"),
                         TextAt(std::string(HEADER) + "Energy/Amount")};
        ASSERT_TRUE(TapWhenShown(NEWS_CLOSE));
        if (Until([&] { return Ui().CanClick(REWARD_OK); }, 3)) {
            Record("login-reward");
            ASSERT_TRUE(TapWhenShown(REWARD_OK));
        }
        ASSERT_TRUE(Until([&] { return Ui().CanClick(HOME_BATTLE); }, 10)) << Ui().VisibleTree();
        Play(0.5);
        Record("home");
    }

    /// The header's settings button; the popup takes taps after its half-second lock.
    void OpenSettings() {
        ASSERT_TRUE(TapWhenShown(std::string(HEADER) + "Settings"));
        ASSERT_TRUE(Until([&] { return Shown(std::string(SETTINGS) + "Title"); }, 2));
        Play(0.6);
    }

    /// Bits, crystals and energy in the header when home first shows (before any reward).
    std::vector<std::string> headerAtLogin;
    std::string connectingLine;

    float MusicVolume() {
        const engine::Ref<engine::Slider> slider = Ui().Find(std::string(SETTINGS) + "Main/Music")->GetComponent<engine::Slider>();
        return slider ? slider->value : -1.0f;
    }
};

TEST_F(VexmarJourneyNetTest, AFreshStartGoesFromTheTitleAndTheServerListToHomeAsAGuest) {
    Record("hub");
    ASSERT_TRUE(TapWhenShown("GameSelection/MenuGame/Vexmar"));
    ASSERT_TRUE(Until([&] { return Shown(TITLE) && Shown(std::string(TITLE) + "/Bar/Fill"); })) << Ui().VisibleTree();
    EXPECT_EQ(TextAt(std::string(TITLE) + "/Logo"), "VEXMAR");
    Record("title-and-load-bar");

    // The front's server list: SEA up, the other two regions listed but not to be chosen.
    ASSERT_TRUE(Until([&] { return Shown(std::string(SERVERS) + "/SelectServerButton[2]"); }, 30)) << Ui().VisibleTree();
    Record("server-list");
    const struct {
        const char* region;
        bool open;
    } regions[] = {{"SEA", true}, {"East Asia", false}, {"America", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(regions[i].region);
        const std::string row = std::string(SERVERS) + "/SelectServerButton[" + std::to_string(i) + "]";
        EXPECT_EQ(TextAt(row + "/Name"), regions[i].region);
        const engine::Ref<engine::Button> button = Ui().Find(row)->GetComponent<engine::Button>();
        ASSERT_TRUE(button);
        EXPECT_EQ(button->IsInteractable(), regions[i].open) << "only an open region takes a tap";
    }

    // SEA chosen: a first start plays as a guest (the devserver's player has done the tutorial).
    ASSERT_TRUE(TapWhenShown(std::string(SERVERS) + "/SelectServerButton[0]"));
    ASSERT_TRUE(Until([&] { return Ui().CanClick(NEWS_CLOSE); }, 30)) << Ui().VisibleTree();
    ASSERT_EQ(services.Game().Logins().size(), 1u);
    EXPECT_TRUE(services.Game().Logins()[0].userName.ends_with("-GA")) << "a guest's id";
    Record("home-with-the-news");
}

TEST_F(VexmarJourneyNetTest, TheHeaderShowsTheServersAmountsAndTheSettingsHoldAcrossRestarts) {
    ASSERT_NO_FATAL_FAILURE(ReachHome(true));
    // The demo player's record as the devserver answers it.
    EXPECT_EQ(TextAt(std::string(HEADER) + "PlayerName"), "Demo");
    EXPECT_EQ(headerAtLogin, (std::vector<std::string>{"1000", "50", "30/100"}));
    EXPECT_EQ(TextAt(std::string(HEADER) + "ServerName"), "SEA");
    EXPECT_EQ(connectingLine, "Connecting to server...");

    // Japanese, which the app takes from its next start, and back to English the same way.
    const struct {
        const char* language;
        const char* step;
        const char* connecting;   // the title screen's line in that language
    } switches[] = {{"L2", "japanese", "サーバーに接続中..."}, {"L0", "english", "Connecting to server..."}};
    for (const auto& change : switches) {
        SCOPED_TRACE(change.step);
        ASSERT_NO_FATAL_FAILURE(OpenSettings());
        ASSERT_TRUE(TapWhenShown(std::string(SETTINGS) + "Main/Account/Language"));
        Record(std::string("languages-before-") + change.step);
        ASSERT_TRUE(TapWhenShown(std::string(SETTINGS) + "Language/Grid/" + change.language));
        ASSERT_TRUE(TapWhenShown(std::string(SETTINGS) + "Restart/Restart"));
        Frames(1);
        ASSERT_TRUE(QuitWasRequested()) << "the restart button ends the app";
        RestartApp(engine::testing::Restart::CLEAN);
        ASSERT_NO_FATAL_FAILURE(ReachHome(false));
        EXPECT_EQ(connectingLine, change.connecting);
        EXPECT_EQ(headerAtLogin, (std::vector<std::string>{"1000", "50", "30/100"})) << "the server's record again";
    }

    // Music off: the slider dragged to its left end, the popup closed; a restart keeps it and
    // logs in by itself (no server list, no login).
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    ASSERT_TRUE(Ui().Drag(std::string(SETTINGS) + "Main/Music/Handle", {-600.0f, 0.0f}));
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    Record("music-off");
    ASSERT_TRUE(TapWhenShown(std::string(SETTINGS) + "Close"));
    Play(0.5);
    const std::size_t logins = services.Game().Logins().size();
    RestartApp(engine::testing::Restart::CLEAN);
    ASSERT_NO_FATAL_FAILURE(ReachHome(false));
    EXPECT_EQ(services.Game().Logins().size(), logins + 1) << "one login of its own after the restart";
    ASSERT_NO_FATAL_FAILURE(OpenSettings());
    Record("settings-after-a-restart");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(connectingLine, "Connecting to server...");
}

} // namespace
