/*
 * Checks what the game hands to the device and to outside services, using a scripted desktop
 * plug-in and the recorded service calls. The tests cover the countdown before an advert, the
 * stored push id, vibration, the maker's library and the texts sent to analytics. A test sets up
 * the plug-in or the tables first, triggers the game code and then reads the calls, the
 * preferences or the client's request count.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../data/TestTables.h"
#include "engine/core/Configuration.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "LoginScreens.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "data/X_DatabaseManager.h"
#include "platform/AnalyticPayloads.h"
#include "platform/ThirdParty.h"
#include "platform/ThirdPartyCallback.h"
#include "platform/UIAdsPopUp.h"
#include "platform/VibrateController.h"

namespace {

class DeviceServicesTest : public platformtest::ScreenFixture {
protected:
    engine::OutsideServices& Services() { return *GetEngine().GetSystem<engine::OutsideServices>(); }
    engine::com::kv::platform::DesktopPlatformSingleton& Plugin() { return *Services().DesktopPlatform(); }

    // Installs the label before the popup is made. The count replaces {0} in the text, and the
    // escaped U+0000 is part of the test data.
    engine::Ref<UIAdsPopUp> MakeAdsPopUp() {
        DatabaseTables tables;
        testtables::Parse(tables, "B_UIs", R"({"c":[{"n":"lbl_lang_ads_launch","co":"Advert\u0000 in {0}"}]})");
        testtables::Install(std::move(tables));
        return platformtest::MakeScreen<UIAdsPopUp>("Vexmar/Prefabs/UI/AdsPopUp", canvasObject);
    }
    /// The countdown's labels, one a second, until the popup hides (at most five seconds).
    std::vector<std::string> CountDown(engine::Ref<UIAdsPopUp> popup) {
        std::vector<std::string> shown;
        popup->ShowAds();
        for (int i = 0; i < 50 && popup->GetGameObject().ActiveSelf(); ++i) {
            const std::string text = popup->labelCountAds->text;
            // Samples ten times a second but keeps a label only when it changes, so each second
            // leaves one entry.
            if (shown.empty() || shown.back() != text) shown.push_back(text);
            Step(0.1);
        }
        return shown;
    }
};

TEST_F(DeviceServicesTest, TheAdvertCountdownShowsThreeTwoOneThenHidesWithOrWithoutAnAdvert) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        Plugin().script.interstitialLoaded = loaded;
        // Both passes use the same service log, so it is emptied to make the count below belong to
        // this pass.
        Services().Calls().Clear();
        engine::Ref<UIAdsPopUp> popup = MakeAdsPopUp();
        N_Constants::REQUEST::InitDict();   // the request names, as the game controller builds them at start
        const int sent = X_Client::Instance()->packetSeq;
        // The U+0000 of the label (as the Hindi fix-up leaves them) is not shown.
        EXPECT_EQ(CountDown(popup), (std::vector<std::string>{"Advert in 3", "Advert in 2", "Advert in 1"}));
        EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
        EXPECT_EQ(Services().Calls().Count("PlatformSingleton", "ShowInterstitialAds"), loaded ? 1u : 0u);
        // The game server hears of an interstitial only when one was shown.
        EXPECT_EQ(X_Client::Instance()->packetSeq, sent + (loaded ? 1 : 0));
    }
}

TEST_F(DeviceServicesTest, ThePushPlayerIdIsStoredForTheLoginRecordAtOnce) {
    PlatformScript::Instance();   // takes the plug-in's answers
    Plugin().DeliverPushPlayerId("push-42");
    StepFrames(1);
    EXPECT_EQ(GetEngine().GetPrefs().GetString(ThirdPartyCallback::PUSH_ID_KEY, ""), "push-42");
    // A crash gives no chance to save on the way out, so the id must have been written when it was
    // delivered.
    RestartEngine(engine::testing::Restart::AFTER_CRASH);
    EXPECT_EQ(GetEngine().GetPrefs().GetString(ThirdPartyCallback::PUSH_ID_KEY, ""), "push-42");
}

TEST_F(DeviceServicesTest, VibrationAndTheMakersLibraryReachTheirServices) {
    engine::Ref<VibrateController> vibrate = engine::GameObject::Create("Vibrate")->AddComponent<VibrateController>();
    vibrate->DoVibrate(100);
    vibrate->Vib(40);
    const auto pulses = Services().Calls().CallsTo("Vibration");
    ASSERT_EQ(pulses.size(), 2u);
    EXPECT_EQ(pulses[0].args.front(), "100");
    EXPECT_EQ(pulses[1].args.front(), "40");

    Kv::ThirdParty::ThirdParty::Init();
    const engine::ServiceCall* init = Services().Calls().Last("Main", "Init");
    ASSERT_NE(init, nullptr);
    const nlohmann::json config = nlohmann::json::parse(init->args.front());
    EXPECT_EQ(config["gameName"], "Vexmar");
    EXPECT_EQ(config["fb_app_id"], GetEngine().GetConfiguration().GetString("social.appId"));
    PlatformScript::Instance()->SendEmail("SEA", "Ana", "u1");
    Kv::ThirdParty::ThirdParty::SendEmail();
    // Both ways of sending mail, the game's own script and the library, end in the same service
    // call, hence two.
    EXPECT_EQ(Services().Calls().Count("Main", "SendEmail"), 2u);
    Kv::ThirdParty::ThirdParty::ShowInterstitialAds();
    // The library's advert call does not reach the platform plug-in that the countdown popup uses.
    EXPECT_EQ(Services().Calls().Count("PlatformSingleton", "ShowInterstitialAds"), 0u);
}

TEST_F(DeviceServicesTest, AnalyticPayloadsAreFilledFromThePlayerState) {
    // Compared as parsed JSON, so the order of keys and the spacing do not matter. An empty
    // nickname is still written.
    EXPECT_EQ(nlohmann::json::parse(PlayerIntVal{5, ""}.ToText()), (nlohmann::json{{"val", 5}, {"nickname", ""}}));
    // No player has been loaded here, and the payload must still be built, with an empty nickname.
    const PlayerInfoTap tap = PlayerInfoTap::FromPlayer();
    EXPECT_EQ(nlohmann::json::parse(tap.Text())["nickname"], "");
}

} // namespace
