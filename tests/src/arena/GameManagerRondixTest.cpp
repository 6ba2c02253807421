/*
 * Checks the arena's controller: the rules it applies at start-up, the profile properties behind
 * its getters and setters, and the work a write sets off in screens, rewards, sounds and device
 * services. A setter saves the whole profile at once and then updates what shows the value, so
 * tests look at the stored text as well as at labels and counters. EnterArena carries a test
 * through to the home screen, while LoadArenaScene serves tests that need just the controller. The
 * last test moves between the hub, the main game and the arena to see that nothing carries over.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/AudioManager_Rondix.h"
#include "arena/DailyLoginUI.h"
#include "arena/InGameNotification.h"
#include "arena/ResourceManager_Rondix.h"
#include "arena/Torqa_Rondix.h"
#include "arena/UIHomeMenu.h"
#include "arena/UILoading.h"
#include "arena/UIResult.h"
#include "arena/UIReward.h"
#include "arena/UITorqaMenu.h"
#include "arena/UserData_Rondix.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Screen.h"
#include "engine/io/JsonRecord.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/PlatformScript.h"

namespace {

using arena::GameManager_Rondix;
using arena::UIManager_Rondix;
using State = UIManager_Rondix::MENU_STATE;

class GameManagerRondixTest : public arena::testing::ArenaTest {
protected:
    engine::ServiceCallLog& ServiceCalls() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls(); }
};

TEST(GameManagerRondixRulesTest, TheFrameRateProbeLowersTheResolutionOnSlowDevices) {
    struct Case {
        float fps;
        float factor;
    };
    // Frame rates are rounded up before they are compared.
    const Case cases[] = {{15.0f, 0.5f}, {15.2f, 0.7f}, {24.0f, 0.7f}, {24.1f, 1.0f}, {60.0f, 1.0f}, {4.0f, 0.5f}};
    // Rounding up decides the cases next to a limit: 15.0 stays 15 and gets half the resolution,
    // 15.2 becomes 16 and gets 0.7, 24.0 still gets 0.7, and 24.1 becomes 25 and keeps the full
    // resolution.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        EXPECT_FLOAT_EQ(GameManager_Rondix::ResolutionFactor(c.fps), c.factor);
    }
}

TEST(GameManagerRondixRulesTest, TheDeviceLanguageChoosesTheDataFolder) {
    struct Case {
        const char* language;
        const char* folder;
    };
    // Codes with a region or script part reach the folder of their language, as both zh forms do.
    // The case idx shows that the first two letters alone are not enough, and an unknown or empty
    // code ends at the default folder.
    const Case cases[] = {
        {"id", "/Rondix/DB_id/"}, {"in", "/Rondix/DB_id/"}, {"ja", "/Rondix/DB_jp/"}, {"ko", "/Rondix/DB_kr/"},
        {"th", "/Rondix/DB_th/"}, {"zh-Hans", "/Rondix/DB_zh/"}, {"zh-Hant", "/Rondix/DB_zh/"},
        {"vi", "/Rondix/DB_vn/"}, {"pt-BR", "/Rondix/DB_pt_br/"}, {"pt", "/Rondix/DB_pt_br/"},
        {"en", "/Rondix/DB/"}, {"fr", "/Rondix/DB/"}, {"", "/Rondix/DB/"}, {"idx", "/Rondix/DB/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(GameManager_Rondix::DataFolderForLanguage(c.language), c.folder);
    }
}

TEST_F(GameManagerRondixTest, TheArenaStartsOnItsTablesAndProfileAndShowsHome) {
    EnterArena();
    const auto game = Game();
    const auto ui = Screens();
    EXPECT_EQ(Tables()->stages.c.size(), 30u);
    EXPECT_FALSE(Tables()->initFailed);
    ASSERT_TRUE(game->userData);
    EXPECT_EQ(game->LevelPlayer(), 1);
    EXPECT_TRUE(game->torqaCanvas);
    EXPECT_TRUE(game->checkFPS);
    // The player is counted with the bots: 3 + 1.
    EXPECT_EQ(game->totalParticipant, 4) << "level 1 has three bots";
    EXPECT_FLOAT_EQ(game->baseSpeed, 30.0f);

    // Every screen was created under the canvas, only home shows, and the loading screen is gone.
    for (const auto& screen : {ui->home, ui->matchmaking, ui->gameplay, ui->result, ui->settings, ui->torqaMenu,
                               ui->rewards, ui->leave, ui->pause, ui->inGameNotification}) {
        ASSERT_TRUE(screen);
        // One comparison covers both directions: home must be active and each of the others
        // inactive.
        EXPECT_EQ(screen->ActiveSelf(), screen == ui->home) << screen->name;
        EXPECT_EQ(screen->GetTransform().GetParent(), engine::Ref<engine::Transform>(ui->canvas->GetTransform()));
    }
    ASSERT_TRUE(ui->uiHome && ui->uiRewards && ui->uiInGameNotificationUI);
    ASSERT_TRUE(ui->loading);
    EXPECT_FALSE(ui->loading->GetGameObject().ActiveSelf());
    // Eleven raises would add up to 1.1, so the fill has to be held at 1.
    EXPECT_FLOAT_EQ(ui->loading->fillBar->fillAmount, 1.0f) << "eleven raises of 0.1, never above full";
    EXPECT_EQ(ui->uiHome->labelBit->text, "1100") << "with the first day's login reward";
    EXPECT_EQ(ui->uiHome->currentPlayerLevel->text, "1");
    EXPECT_EQ(ui->uiHome->nextPlayerLevel->text, "2");
    EXPECT_EQ(Ui().Text("Canvas/Home/Bottom/Play"), "PLAY") << "labels show their table text";
    // Seven rows, one for each login day, can be there only if the refresh ran after the tables
    // were loaded.
    EXPECT_EQ(ui->uiRewards->dailyLoginUI->bDailyLogin.size(), 7u) << "the reward refresh reached the panels";

    // The platform bridge was set up for the arena, and the banner shows at home.
    const auto& platform = GetEngine().GetSystem<engine::OutsideServices>()->Calls();
    EXPECT_EQ(platform.Count("PlatformSingleton", "SetInformation"), 1u);
    EXPECT_TRUE(PlatformScript::Instance()->isAutoLogin);
    // Last gives a pointer, so the assertion must stop the test before args is read if no banner
    // call was made.
    const engine::ServiceCall* banner = platform.Last("PlatformSingleton", "ShowBannerAds");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->args, (std::vector<std::string>{"true", "false"}));

    // The sounds follow the profile's switches.
    const auto audio = arena::AudioManager_Rondix::Instance();
    EXPECT_EQ(audio->sfxClips.size(), 10u);
    EXPECT_EQ(audio->bgmClip.size(), 2u);
    // One write has to reach two places, the sound source and the button on the home screen, which
    // turns grey.
    game->SetIsSfxOn(false);
    EXPECT_TRUE(audio->audioSourceSfx->mute);
    EXPECT_EQ(ui->uiHome->buttonSfx->GetGameObject().GetComponent<engine::Image>()->color,
              engine::Color::FromBytes(128, 128, 128));
    game->SetIsSfxOn(true);
    EXPECT_FALSE(audio->audioSourceSfx->mute);
}

TEST_F(GameManagerRondixTest, EveryProfilePropertyIsSavedAndSurvivesARestart) {
    LoadArenaScene();
    // Keeping the check next to its setter lets the same list run twice, right after each write
    // and again after the restart.
    struct Property {
        const char* name;
        std::function<void(GameManager_Rondix&)> set;
        std::function<bool(GameManager_Rondix&)> check;
    };
    using G = GameManager_Rondix;
    // The lambdas below hold this list by reference, so it has to live as long as the property
    // table.
    const std::vector<std::string> list{"A", "B"};
    // The whole numbers all differ, so a getter that reads another number's field is noticed.
    // After the restart all values must hold together, so order matters: a rise of Bit also raises
    // DailyCollectBit, which is therefore set after it. The LastDateLogin value is beyond 2 to the
    // power of 53 and ends in 7, so a detour through a double would change it.
    const std::vector<Property> properties = {
        {"PlayerName", [](G& g) { g.SetPlayerName("Mira"); }, [](G& g) { return g.PlayerName() == "Mira"; }},
        {"LevelPlayer", [](G& g) { g.SetLevelPlayer(9); }, [](G& g) { return g.LevelPlayer() == 9; }},
        {"CurrentXpPoint", [](G& g) { g.SetCurrentXpPoint(33); }, [](G& g) { return g.CurrentXpPoint() == 33; }},
        {"Bit", [](G& g) { g.SetBit(800); }, [](G& g) { return g.Bit() == 800; }},
        {"DailyCollectBit", [](G& g) { g.SetDailyCollectBit(4); }, [](G& g) { return g.DailyCollectBit() == 4; }},
        {"Crystal", [](G& g) { g.SetCrystal(7); }, [](G& g) { return g.Crystal() == 7; }},
        {"TorqaIdEquipped", [](G& g) { g.SetTorqaIdEquipped("GD004"); }, [](G& g) { return g.TorqaIdEquipped() == "GD004"; }},
        {"TorqaColledted", [&](G& g) { g.SetTorqaColledted(list); }, [&](G& g) { return g.TorqaColledted() == list; }},
        {"UnlockedAchievements", [&](G& g) { g.SetUnlockedAchievements(list); },
         [&](G& g) { return g.UnlockedAchievements() == list; }},
        {"UnlockedDailyQuests", [&](G& g) { g.SetUnlockedDailyQuests(list); },
         [&](G& g) { return g.UnlockedDailyQuests() == list; }},
        {"UnlockedDailyLogins", [&](G& g) { g.SetUnlockedDailyLogins(list); },
         [&](G& g) { return g.UnlockedDailyLogins() == list; }},
        {"KillCount", [](G& g) { g.SetKillCount(11); }, [](G& g) { return g.KillCount() == 11; }},
        {"LoginCount", [](G& g) { g.SetLoginCount(12); }, [](G& g) { return g.LoginCount() == 12; }},
        {"LastLogin", [](G& g) { g.SetLastLogin(13); }, [](G& g) { return g.LastLogin() == 13; }},
        {"DailyKill", [](G& g) { g.SetDailyKill(14); }, [](G& g) { return g.DailyKill() == 14; }},
        {"DailyWin", [](G& g) { g.SetDailyWin(15); }, [](G& g) { return g.DailyWin() == 15; }},
        {"DailyUseMaxSpinPower", [](G& g) { g.SetDailyUseMaxSpinPower(16); },
         [](G& g) { return g.DailyUseMaxSpinPower() == 16; }},
        {"DailyCollectXp", [](G& g) { g.SetDailyCollectXp(17); }, [](G& g) { return g.DailyCollectXp() == 17; }},
        {"DailyBattleTime", [](G& g) { g.SetDailyBattleTime(18); }, [](G& g) { return g.DailyBattleTime() == 18; }},
        {"UpgradeTorqaCount", [](G& g) { g.SetUpgradeTorqaCount(19); }, [](G& g) { return g.UpgradeTorqaCount() == 19; }},
        {"UseMaxSpinPowerCount", [](G& g) { g.SetUseMaxSpinPowerCount(20); },
         [](G& g) { return g.UseMaxSpinPowerCount() == 20; }},
        {"CompleteDailyMissionCount", [](G& g) { g.SetCompleteDailyMissionCount(21); },
         [](G& g) { return g.CompleteDailyMissionCount() == 21; }},
        {"LastDayLogin", [](G& g) { g.SetLastDayLogin(6); }, [](G& g) { return g.LastDayLogin() == 6; }},
        {"LastDateLogin", [](G& g) { g.SetLastDateLogin(639'028'224'000'000'007); },
         [](G& g) { return g.LastDateLogin() == 639'028'224'000'000'007; }},
        {"IsSfxOn", [](G& g) { g.SetIsSfxOn(false); }, [](G& g) { return !g.IsSfxOn(); }},
        {"IsBgmOn", [](G& g) { g.SetIsBgmOn(false); }, [](G& g) { return !g.IsBgmOn(); }},
        {"IsVibrateOn", [](G& g) { g.SetIsVibrateOn(false); }, [](G& g) { return !g.IsVibrateOn(); }},
        {"isAlreadyRateUs", [](G& g) { g.SetIsAlreadyRateUs(true); }, [](G& g) { return g.isAlreadyRateUs(); }},
    };
    for (const Property& p : properties) {
        SCOPED_TRACE(p.name);
        p.set(*Game());
        EXPECT_TRUE(p.check(*Game()));
        // Each write is durable at once: the stored text equals the record.
        EXPECT_EQ(GetEngine().GetPrefs().GetString(arena::UserData_Rondix::KEY), engine::ToJson(*Game()->userData));
    }
    // A crash leaves no chance to save on the way out, so what is read back must have been written
    // by the setters themselves.
    RestartEngine(engine::testing::Restart::AFTER_CRASH);
    LoadArenaScene();
    for (const Property& p : properties) EXPECT_TRUE(p.check(*Game())) << p.name << " after a restart";
}

TEST_F(GameManagerRondixTest, APropertyReadBeforeTheStartUpLoadsTheProfileFirst) {
    arena::UserData_Rondix stored;
    stored.bit = 4321;
    stored.Save();
    LoadArenaScene();
    const auto game = Game();
    // Dropping the record recreates the state before the start-up has loaded it, and the next
    // getter has to fetch it from storage.
    game->userData.reset();
    EXPECT_EQ(game->Bit(), 4321);
    // A write saves the whole record. Had the getter made do with a fresh default record, this
    // save would have replaced the stored 4321 bits.
    game->SetCrystal(3);
    EXPECT_EQ(arena::UserData_Rondix::Load().bit, 4321) << "a write keeps what was stored";
}

TEST_F(GameManagerRondixTest, PropertiesDoTheirListedWork) {
    EnterArena();
    const auto game = Game();
    const auto ui = Screens();

    // Level labels, and the rate-us request at exactly level 4.
    game->SetLevelPlayer(3);
    EXPECT_FALSE(game->isAlreadyRateUs());
    EXPECT_EQ(ui->uiHome->nextPlayerLevel->text, "4");
    EXPECT_EQ(ui->uiResult->labelCurrentLevel->text, "3");
    // Level 5 is tried before 4 to show that passing the mark does not count: the request belongs
    // to the value 4 and not to 4 and above.
    game->SetLevelPlayer(5);
    EXPECT_FALSE(game->isAlreadyRateUs());
    game->SetLevelPlayer(4);
    EXPECT_TRUE(game->isAlreadyRateUs());

    // A rise of bits counts as collected today; a fall does not.
    game->SetDailyCollectBit(0);
    game->SetBit(1000);
    game->SetBit(1050);
    EXPECT_EQ(game->DailyCollectBit(), 50);
    game->SetBit(900);
    EXPECT_EQ(game->DailyCollectBit(), 50);
    EXPECT_EQ(ui->uiHome->labelBit->text, "900");
    // The same balance is shown on two screens, and the setter has to update both.
    EXPECT_EQ(ui->uiTorqaMenu->labelBit->text, "900");
    game->SetCrystal(25);
    EXPECT_EQ(ui->uiResult->labelCrystal->text, "25");

    // The counters nothing else raises.
    game->CountWin();
    game->CountMaxSpinPower();
    // Each call raises the lifetime count and the daily count together, so both stand at 2.
    game->CountMaxSpinPower();
    EXPECT_EQ(game->DailyWin(), 1);
    EXPECT_EQ(game->UseMaxSpinPowerCount(), 2);
    EXPECT_EQ(game->DailyUseMaxSpinPower(), 2);

    // A new quest day clears the claims and the six daily counters.
    game->SetUnlockedDailyQuests({"Q1512026"});
    game->SetDailyKill(3);
    ui->ResetQuestCount();
    EXPECT_TRUE(game->UnlockedDailyQuests().empty());
    // The getter turns a list stored as none into an empty one, which is why the line above can
    // call empty without a null check.
    EXPECT_FALSE(game->Profile().unlockedDailyQuests) << "stored as none";
    // Kills were 3, wins 1, full-power spins 2 and collected bits 50 before the reset, so a sum of
    // 0 shows that these were cleared.
    EXPECT_EQ(game->DailyKill() + game->DailyWin() + game->DailyUseMaxSpinPower() + game->DailyCollectXp() +
                  game->DailyBattleTime() + game->DailyCollectBit(),
              0);
}

TEST_F(GameManagerRondixTest, CounterWritesOfOneFrameStartOneRewardRefresh) {
    EnterArena();
    const auto game = Game();
    const auto ui = Screens();
    // Entering the arena has already started refreshes, so the test compares with this count and
    // not with zero.
    const int before = ui->RewardRefreshesStarted();
    game->SetKillCount(1);
    game->SetDailyKill(1);
    game->SetDailyCollectXp(30);
    game->SetBit(game->Bit() + 10);   // with its daily bits
    StepFrames(1);
    // The writes just mark a refresh as due, and the next frame starts one for all of them.
    // Starting one per write would rebuild the reward panels several times in a single frame.
    EXPECT_EQ(ui->RewardRefreshesStarted(), before + 1);
    StepFrames(3);
    EXPECT_EQ(ui->RewardRefreshesStarted(), before + 1) << "nothing more without a write";

    // A new-login refresh is never folded into a plain one.
    ui->RefreshRewarded(true);
    game->SetDailyKill(2);
    StepFrames(1);
    // The count was before + 1. The new-login refresh adds one and the plain one asked for by the
    // daily kill adds another, which gives before + 3.
    EXPECT_EQ(ui->RewardRefreshesStarted(), before + 3);
}

TEST_F(GameManagerRondixTest, SkinsAndVibration) {
    EnterArena();
    const auto game = Game();
    EXPECT_EQ(game->skinEquipped, arena::ResourceManager_Rondix::CUSTOM_TEXTURE::DEFAULT);
    // Read after the arena was entered, because the first login may already have changed the
    // count. The checks below look at the difference.
    const int stored = GetEngine().GetPrefs().GetInt("SAVED_SKIN", 0);
    game->UnlockNewSkin();
    game->UnlockNewSkin();
    EXPECT_EQ(GetEngine().GetPrefs().GetInt("SAVED_SKIN", 0), stored + 2);
    EXPECT_EQ(game->skinUnlocked, stored + 2);
    EXPECT_TRUE(game->isUnlockNewSkin);

    // The next change to home shows the new-skin banner once.
    const auto ui = Screens();
    // The banner belongs to a change to home, and home is already showing, so the test has to
    // leave it first.
    ui->ChangeMenu(State::SETTINGS);
    ui->ChangeMenu(State::HOME);
    // The flag is cleared when the banner shows, otherwise each later return to home would show it
    // again.
    EXPECT_FALSE(game->isUnlockNewSkin);
    EXPECT_TRUE(ui->inGameNotification->ActiveSelf());
    EXPECT_TRUE(ui->uiInGameNotificationUI->notifNewSkin->ActiveSelf());

    game->ChangeSkin(arena::ResourceManager_Rondix::CUSTOM_TEXTURE::GOLD);
    EXPECT_EQ(game->skinEquipped, arena::ResourceManager_Rondix::CUSTOM_TEXTURE::GOLD);
    // The equipped skin lives in the controller alone and falls back to the default, while the
    // number of unlocked skins is kept in the preferences and survives.
    RestartEngine(engine::testing::Restart::CLEAN);
    LoadArenaScene();
    EXPECT_EQ(Game()->skinEquipped, arena::ResourceManager_Rondix::CUSTOM_TEXTURE::DEFAULT) << "not stored";
    EXPECT_EQ(Game()->skinUnlocked, stored + 2);

    ServiceCalls().Clear();
    Game()->Vibrate(true);
    Game()->Vibrate(false);
    Game()->SetIsVibrateOn(false);
    Game()->Vibrate(true);
    const auto calls = ServiceCalls().CallsTo("Vibration");
    // Three requests give two calls, since the one made with the switch off is dropped. True asks
    // for the short vibration of 30, false for the long one of 100.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"30"});
    EXPECT_EQ(calls[1].args, std::vector<std::string>{"100"});
}

TEST_F(GameManagerRondixTest, TheDisplayTopIsLoadedOnceAndOnlyTheLastAskedShows) {
    EnterArena();
    const auto game = Game();
    ASSERT_TRUE(game->parentDisplayTorqa);
    game->ChangeDisplayTorqa("GD003");
    // Asked for in the same frame as GD003, so both loads are under way together. Whichever
    // finishes last, GD004 must be the one that shows, and GD003 is kept hidden for later use.
    game->ChangeDisplayTorqa("GD004");
    Step(0.5);
    // The size is checked before the lookups below, because looking up a missing id with square
    // brackets would add an empty entry instead of failing.
    ASSERT_EQ(game->allDisplayedTorqa.size(), 3u) << "home showed the equipped GD001 first";
    EXPECT_FALSE(game->allDisplayedTorqa["GD003"]->ActiveSelf());
    EXPECT_TRUE(game->allDisplayedTorqa["GD004"]->ActiveSelf());
    ASSERT_TRUE(game->displayTorqa);
    EXPECT_EQ(game->displayTorqa->id, "GD004");
    EXPECT_EQ(game->allDisplayedTorqa["GD004"]->GetTransform().GetParent(), engine::Ref<engine::Transform>(game->parentDisplayTorqa));

    game->ChangeDisplayTorqa("GD003");
    Step(0.2);
    EXPECT_EQ(game->allDisplayedTorqa.size(), 3u) << "a shown top is reused";
    EXPECT_TRUE(game->allDisplayedTorqa["GD003"]->ActiveSelf());
    EXPECT_FALSE(game->allDisplayedTorqa["GD004"]->ActiveSelf());
    // The child count catches a second model that was created under the parent without being
    // entered in the map.
    EXPECT_EQ(game->parentDisplayTorqa->ChildCount(), 3);
}

TEST_F(GameManagerRondixTest, TheProbeDecidesOnceAfterThreeSecondsOfSlowFrames) {
    // Resolution and frame length are set before the arena is entered, because the probe starts
    // measuring with it.
    GetEngine().GetScreen().SetResolution(1080, 1920);
    SetFrameLength(1.0 / 20.0);
    EnterArena();
    Step(3.5);
    EXPECT_TRUE(Game()->scrn);
    // At 20 frames a second the factor is 0.7: 1080 becomes 756 and 1920 becomes 1344.
    EXPECT_EQ(GetEngine().GetScreen().Width(), 756) << "20 frames a second: 70 %";
    EXPECT_EQ(GetEngine().GetScreen().Height(), 1344);
    // At 8 frames a second a second decision would use the factor 0.5. Four more seconds are
    // longer than one probe, so an unchanged width shows that no other decision was made.
    SetFrameLength(1.0 / 8.0);
    Step(4.0);
    EXPECT_EQ(GetEngine().GetScreen().Width(), 756) << "the decision is made once";
}

TEST_F(GameManagerRondixTest, ScenesComeAndGoWithFreshSingletonsAndTheirOwnPhysics) {
    // The main game: what the hub sets before loading it, and its back-to-hub path.
    const auto enterMainGame = [&] {
        // The arena runs with a gravity of -400, so -15 here tells whose setting is in force.
        // Checking it after two frames also catches arena code that would set it again late.
        engine::Physics::SetGravity({0.0f, -15.0f, 0.0f});
        GetEngine().GetScreen().SetOrientation(engine::ScreenOrientation::LANDSCAPE_LEFT);
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppScenes::MAIN_VEXMAR_INDEX));
        StepFrames(2);
        EXPECT_EQ(engine::Physics::GetGravity(), glm::vec3(0.0f, -15.0f, 0.0f));
        EXPECT_GT(GetEngine().GetScreen().Width(), GetEngine().GetScreen().Height());
        EXPECT_TRUE(engine::FindObjectsOfType<GameManager_Rondix>().empty()) << "nothing of the arena lingers";
    };
    const auto backToHub = [&] {
        // The bridge object is destroyed by hand before the hub loads. The later checks rely on
        // this: none is found in the hub, and the next arena visit has to bring its own.
        if (const auto platform = engine::FindObjectOfType<PlatformScript>()) engine::Destroy(platform->GetGameObject());
        ASSERT_TRUE(engine::SceneManager::LoadScene(AppScenes::GAME_SELECTION_INDEX));
        StepFrames(2);
    };
    std::vector<engine::RefId> controllers;
    enterMainGame();
    backToHub();
    // Two visits are needed, since a singleton left over from the first would show as a second
    // instance or a reused controller in the next one.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("arena visit " + std::to_string(visit + 1));
        EnterArena();
        EXPECT_EQ(engine::Physics::GetGravity(), glm::vec3(0.0f, -400.0f, 0.0f));
        EXPECT_LT(GetEngine().GetScreen().Width(), GetEngine().GetScreen().Height());
        EXPECT_EQ(engine::FindObjectsOfType<GameManager_Rondix>().size(), 1u);
        EXPECT_EQ(engine::FindObjectsOfType<UIManager_Rondix>().size(), 1u);
        EXPECT_EQ(engine::FindObjectsOfType<arena::DatabaseManager_Rondix>().size(), 1u);
        // The id is kept and not the object, which is gone once the hub has loaded.
        controllers.push_back(Game().Id());
        ASSERT_TRUE(PlatformScript::Instance());
        backToHub();
        EXPECT_TRUE(engine::FindObjectsOfType<UIManager_Rondix>().empty());
        EXPECT_FALSE(engine::FindObjectOfType<PlatformScript>());
    }
    EXPECT_NE(controllers[0], controllers[1]);
    // The checks inside the lambda now run after two arena visits, so they show that gravity,
    // orientation and objects of the arena do not reach the main game.
    enterMainGame();
}

} // namespace
