// Vexmar as a person plays it against the devserver's demo player (whose tutorial is done): a
// fresh start from the hub to home, the header and the settings across restarts.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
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
constexpr const char* FIRST_STAGE = "UIManager/Canvas/PveStageSelection/Map/Viewport/Rows/StageList[0]";
constexpr const char* PAUSE = "UIManager/Canvas/GameplayUi/Header/Pause";
constexpr const char* WON = "UIManager/Canvas/WinLosePopUp/Panel/Win";
constexpr const char* LOST = "UIManager/Canvas/WinLosePopUp/Panel/Lose";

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

    /// From home (or the stage map) into the first stage of the normal map: the mode menus, the
    /// stage's popup, its battle button and the chip notice's fight button, up to the battle's HUD.
    void EnterFirstStage(bool fromHome = true) {
        if (fromHome) {
            ASSERT_TRUE(TapWhenShown(HOME_BATTLE));
            ASSERT_TRUE(TapWhenShown("UIManager/Canvas/SelectMode/Pve"));
            ASSERT_TRUE(TapWhenShown("UIManager/Canvas/SelectPVEMode/Normal"));
        }
        ASSERT_TRUE(TapWhenShown(FIRST_STAGE));
        ASSERT_TRUE(Until([&] { return static_cast<bool>(Ui().TryFindButton("BATTLE")); }, 5)) << Ui().VisibleTree();
        Record("stage-popup");
        ASSERT_TRUE(TapButtonWhenShown("BATTLE"));
        ASSERT_TRUE(TapButtonWhenShown("FIGHT ANYWAY")) << "the player wears no chip";
        ASSERT_TRUE(Until([&] { return Ui().CanClick(PAUSE); }, 30)) << Ui().VisibleTree();
        Record("battle");
    }

    /// Holds the joystick until the battle's result shows, at most `seconds`: pointed at the
    /// enemy's top (`attack`) or away from it, re-aimed four times a second; the first skill is
    /// tapped once after two seconds. True when a result showed.
    bool Fight(bool attack, double seconds) {
        if (!Ui().BeginDrag("UIManager/Canvas/GameplayUi/LeftJoystick/Handle")) return false;
        bool ended = false;
        bool cast = false;
        for (double t = 0; t < seconds && !ended; t += 0.25) {
            // The tops as the screen shows them: the joystick's x drives the world's x, its y the z.
            const engine::Ref<engine::GameObject> me = Ui().TryFind("RootObject/TorqaPlayer");
            const engine::Ref<engine::GameObject> foe = Ui().TryFind("RootObject/TorqaEnemy");
            if (me && foe) {
                const glm::vec3 to = foe->GetTransform().GetPosition() - me->GetTransform().GetPosition();
                glm::vec2 aim(to.x, to.z);
                if (glm::length(aim) > 1e-3f) aim = glm::normalize(aim) * (attack ? 90.0f : -90.0f);
                Ui().MoveDragTo(aim, 1);
            }
            if (!cast && t >= 2) {
                cast = true;
                Ui().Click("UIManager/Canvas/GameplayUi/Skills/Skill0");
            }
            for (int i = 0; i < 14 && !ended; ++i) {
                Frames(1);
                ended = Shown(WON) || Shown(LOST);
            }
        }
        Ui().EndDrag();
        return ended;
    }

    /// The header's back button, tapped until home shows (at most three menus deep).
    void BackToHome() {
        for (int i = 0; i < 3 && !Ui().CanClick(HOME_BATTLE); ++i) {
            ASSERT_TRUE(TapWhenShown(std::string(HEADER) + "Back"));
            Until([&] { return Ui().CanClick(HOME_BATTLE); }, 2);
        }
        ASSERT_TRUE(Ui().CanClick(HOME_BATTLE)) << Ui().VisibleTree();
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
    Play(0.5);   // the list's opening tween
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

TEST_F(VexmarJourneyNetTest, AStageBattleWonWithTheJoystickAndASkillShowsItsRewards) {
    ASSERT_NO_FATAL_FAILURE(ReachHome(true));
    ASSERT_NO_FATAL_FAILURE(EnterFirstStage());
    EXPECT_EQ(TextAt(std::string(HEADER) + "Energy/Amount"), "25/100") << "the stage cost its five energy";

    ASSERT_TRUE(Fight(true, 90)) << Ui().VisibleTree();
    ASSERT_TRUE(Shown(WON)) << "the devserver ends the battle when the enemy's health is gone";
    Play(1);
    Record("won");
    EXPECT_GE(services.Game().CountRequests("bs", 8), 4u) << "each clash went to the server";
    EXPECT_GE(services.Game().CountRequests("bs", 5), 1u) << "the skill was cast through the server";
    const std::string reward = std::string(WON) + "/Rewards/StageRewardList";
    EXPECT_EQ(TextAt(reward + "/Name"), "Bit");
    const int gained = std::stoi(TextAt(reward + "/Quantity"));
    EXPECT_EQ(gained, 100) << "the stage's items in the devserver's answer";

    // Continue goes back to the stage map, which marks the stage won; the header's back button
    // goes home through the mode menus.
    ASSERT_TRUE(TapButtonWhenShown("CONTINUE"));
    ASSERT_TRUE(Until([&] { return Shown("UIManager/Canvas/PveStageSelection/Map"); }, 10)) << Ui().VisibleTree();
    Record("stage-map-after-the-battle");
    ASSERT_NO_FATAL_FAILURE(BackToHome());
    Record("home-after-the-battle");
    // TODO: home's header should agree with the devserver's state after the battle (the reward
    // counted); the demo script answers the player's record with fixed amounts, so that needs a
    // devserver that keeps the player's inventory.
    EXPECT_EQ(TextAt(std::string(HEADER) + "PlayerName"), "Demo");
}

TEST_F(VexmarJourneyNetTest, ALostBattleAQuitFromThePauseAndAShadowBattleOnTheLadder) {
    ASSERT_NO_FATAL_FAILURE(ReachHome(true));

    // Lost: the joystick steers away from the enemy until the stage's time runs out on the
    // devserver's clock.
    ASSERT_NO_FATAL_FAILURE(EnterFirstStage());
    ASSERT_TRUE(Fight(false, 120)) << Ui().VisibleTree();
    ASSERT_TRUE(Shown(LOST)) << Ui().VisibleTree();
    Play(1);
    Record("lost");
    EXPECT_NE(TextAt(std::string(LOST) + "/Title").find("Defeat"), std::string::npos);
    ASSERT_TRUE(TapWhenShown(std::string(LOST) + "/Buttons/Quit"));
    ASSERT_TRUE(Until([&] { return Ui().CanClick(FIRST_STAGE); }, 10)) << Ui().VisibleTree();
    Record("stage-map-after-the-loss");

    // The pause popup's quit, confirmed: the battle ends with no result shown.
    const std::size_t ends = services.Game().CountRequests("bs", 2);
    ASSERT_NO_FATAL_FAILURE(EnterFirstStage(false));
    Play(4);   // the battle's opening signs, after which it can be paused
    ASSERT_TRUE(TapWhenShown(PAUSE));
    ASSERT_TRUE(TapWhenShown("UIManager/Canvas/PausePopup/Frame/Quit"));
    Record("quit-asked");
    ASSERT_TRUE(TapWhenShown("UIManager/Canvas/QuitPopUp/Frame/Yes"));
    ASSERT_TRUE(Until([&] { return Ui().CanClick(FIRST_STAGE) || Ui().CanClick(HOME_BATTLE); }, 10)) << Ui().VisibleTree();
    Record("after-the-quit");
    EXPECT_FALSE(Shown(WON) || Shown(LOST));
    EXPECT_EQ(services.Game().CountRequests("bs", 2), ends + 1) << "the quit told the server the battle ended";

    // A shadow battle from the ladder's card: the lobby finds its opponent, then the fight.
    ASSERT_NO_FATAL_FAILURE(BackToHome());
    ASSERT_TRUE(TapWhenShown(HOME_BATTLE));
    ASSERT_TRUE(TapWhenShown("UIManager/Canvas/SelectMode/Pvp"));
    ASSERT_TRUE(TapWhenShown("UIManager/Canvas/SelectPVPMode/Scroll/Viewport/Cards/ShadowBattle"));
    const std::string lobby = "UIManager/Canvas/ShadowBattle/";
    ASSERT_TRUE(Until([&] { return Ui().CanClick(lobby + "Buttons/Battle/Active"); }, 10)) << Ui().VisibleTree();
    Record("shadow-lobby");
    ASSERT_TRUE(TapWhenShown(lobby + "Buttons/Battle/Active"));
    ASSERT_TRUE(Until([&] { return Ui().CanClick(PAUSE); }, 30)) << Ui().VisibleTree();
    Record("shadow-battle");
    ASSERT_TRUE(Fight(true, 90)) << Ui().VisibleTree();
    Play(1);
    Record("shadow-result");
    EXPECT_TRUE(Shown(WON)) << "the shadow opponent falls to the clashes";
    EXPECT_EQ(TextAt("UIManager/Canvas/WinLosePopUp/Panel/Rating/Get/Value"), "+25") << "the ladder's stake for a win";
}

TEST_F(VexmarJourneyNetTest, TheBackKeyLeavesVexmarsHomeForTheHub) {
    ASSERT_NO_FATAL_FAILURE(ReachHome(true));
    Ui().PressBack();
    ASSERT_TRUE(Until([&] { return Ui().CanClick("UIManager/Canvas/MessagePopUp/Frame/Buttons/Yes"); }, 3)) << Ui().VisibleTree();
    Record("asked-to-leave");
    ASSERT_TRUE(TapWhenShown("UIManager/Canvas/MessagePopUp/Frame/Buttons/Yes"));
    ASSERT_TRUE(Until([&] { return Ui().CanClick(HUB_VEXMAR); }, 10)) << Ui().VisibleTree();
    Record("hub-again");
}

} // namespace
