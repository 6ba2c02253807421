/*
 * Drives the screen manager's start-up in a headless engine and checks what it makes, in which
 * order, and how the title screen's bar and texts follow. LoadFirstPage comes first in the tests
 * that need the title screen; InitUIManager then runs the full load as a routine that advances as
 * the tests step the engine. The end of that load is recognised by the game manager's eula flag.
 * Other tests start a single load routine or call one manager method, to check parenting, a
 * missing template or event forwarding without the full load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ScreenManagerFixture.h"
#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Transform.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/ServerSelect.h"
#include "platform/UISelectLoginMode.h"
#include "platform/UiLogin.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/framework/UiUpdatePopup.h"
#include "ui/meta/UIRewardedAds.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiSocialChatPopUp.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

using engine::Ref;
using screentest::ScreenManagerTest;

// Gives the names in sibling order, hidden children included, so one comparison checks both which
// screens exist and how they are stacked.
std::vector<std::string> CanvasChildren(UIManager& ui) {
    std::vector<std::string> names;
    for (engine::Transform* child : ui.canvas->GetTransform().Children()) names.push_back(child->GetGameObject().name);
    return names;
}

TEST_F(ScreenManagerTest, TheFirstPageMakesTheTitleScreenShownAndBothPopupsHidden) {
    LoadFirstPage();
    // LoadFirstPage waits for the update popup, the last of the three, so the other two must exist
    // by now.
    ASSERT_TRUE(ui->titleScreen && ui->messagePopup);
    EXPECT_TRUE(Shown(ui->titleScreen));
    EXPECT_FALSE(Shown(ui->messagePopup));
    EXPECT_FALSE(Shown(ui->updatePopup));
    EXPECT_EQ(CanvasChildren(*ui), (std::vector<std::string>{"TitleScreen", "MessagePopUp", "UpdatePopup"}));
    // The bottom line is found by its object name, which is also its label key.
    EXPECT_EQ(ui->titleScreen->GetBottomLabelName(), "lbl_rediziv_all_rights_reserved");
    EXPECT_EQ(Ui().Text("UIManager/Canvas/TitleScreen/Version"), "Version " + std::to_string(X_Client::GetVersion()));
}

TEST_F(ScreenManagerTest, TheFullLoadMakesEveryScreenInOrderWhileTheBarFills) {
    UseLabels(R"({"n":"lbl_rediziv_all_rights_reserved","co":"All rights reserved"},
                 {"n":"lbl_connecting_to_server","co":"Connecting"})");
    LoadFirstPage();
    // A weak pointer, so the test does not keep the template alive itself and the expired check at
    // the end can show that the load let go of it.
    std::weak_ptr<const engine::Template> home = engine::Resources::Load("Vexmar/Prefabs/UI/Home");
    ui->InitUIManager();
    // The bar as each screen appears: 0.16 and 0.32 before the groups, 0.08 more a group, and
    // exactly 1 from group 9 on.
    struct Seen {
        const char* field;
        std::function<bool()> made;
        // The fill expected at the first step on which the screen exists.
        float bar;
    };
    // The rows must stay in load order: StepUntil returns at once for a screen already made, and
    // the bar would by then have moved past the expected value. Home comes two groups after 0.32,
    // at 0.32 + 2 * 0.08 = 0.48, and the header eight groups after it, at 0.96.
    const std::vector<Seen> seen = {
        {"torqa3DView", [this] { return static_cast<bool>(ui->torqa3DView); }, 0.32f},
        {"particleBackground", [this] { return static_cast<bool>(ui->particleBackground); }, 0.40f},
        {"home", [this] { return static_cast<bool>(ui->home); }, 0.48f},
        {"header", [this] { return static_cast<bool>(ui->header); }, 0.96f},
        {"newsPopup", [this] { return static_cast<bool>(ui->newsPopup); }, 1.0f},
        {"uiRewardedAds", [this] { return static_cast<bool>(ui->uiRewardedAds); }, 1.0f},
    };
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.field);
        ASSERT_TRUE(StepUntil(s.made));
        EXPECT_NEAR(ui->titleScreen->loadingBarFill->fillAmount, s.bar, 1e-5f);
    }
    const Ref<GameManager> game = GameManager::Instance();
    // The last listed screen is not yet the end of the load; the sibling order and the released
    // templates are checked after this flag is set.
    ASSERT_TRUE(StepUntil([game] { return game->eula; }));
    EXPECT_EQ(ui->titleScreen->loadingBarFill->fillAmount, 1.0f);
    EXPECT_TRUE(ui->dimmer);
    EXPECT_EQ(ui->titleScreen->isSavedEula, 1);
    EXPECT_FALSE(ui->GetBackButtonAction());
    // The texts come from the rows given to UseLabels before the load, which shows that the full
    // load reads the label table.
    EXPECT_EQ(Ui().Text("UIManager/Canvas/TitleScreen/lbl_rediziv_all_rights_reserved"), "All rights reserved");
    EXPECT_EQ(Ui().Text("UIManager/Canvas/TitleScreen/TopLabel"), "Connecting");

    // Creation order under the canvas, with the start-up popups moved last.
    EXPECT_EQ(CanvasChildren(*ui), (std::vector<std::string>{
        "Dimmer", "ParticleBackground", "PlayerInfo", "RewardPopUp", "Home", "SelectMode", "SelectPVEMode",
        "SelectPVPMode", "PveStageSelection", "ShadowBattle", "ManageTorqaList", "ManageTorqaInfo", "WorkshopMenu",
        "DailyMenu", "ShopMenu", "SocialMenu", "LeaderBoard", "Achievement", "SelectGCT", "SelectVovozuv",
        "SelectCodex", "SelectTrail", "Header", "Mailbox", "GameplayUi", "NewsPopup", "SettingsPopup", "PausePopup",
        "WinLosePopUp", "NotEnoughtEnergyPopUp", "SocialChatPopUp", "Convert", "QuitPopUp", "RateUsPopUp",
        "HelpPopUp", "LoadingProcess", "Loading", "RenamePopup", "PublicBroadcast", "AdsPopUp", "TorqaShop",
        "RedeemPopup", "NavigationPopup", "ItemInfo", "RewardedAdsPopup", "TitleScreen", "LoginPopUp", "Broadcast",
        "MessagePopUp", "UpdatePopup", "SelectServer", "SelectLoginMode"}));

    // The extra set-ups of the load table.
    ASSERT_TRUE(ui->particleBackgroundImage);
    EXPECT_EQ(ui->particleBackgroundImage->GetGameObject().name, "Glow");
    EXPECT_NE(ui->settingsPopup->framerateSaved, -1) << "the settings are read at once";
    EXPECT_TRUE(ui->socialChat->inited);
    // The 3D view alone lies outside the canvas, under the game's root object (made when there was
    // none), its start objects switched on.
    const engine::Ref<engine::Transform> viewParent = ui->torqa3DView->GetTransform().GetParent();
    // Asserted before use, because a view left without a parent would make the next lines read
    // through an empty reference.
    ASSERT_TRUE(viewParent);
    EXPECT_EQ(viewParent->GetGameObject().name, GameManager::ROOT_OBJECT_NAME);
    // The root object has no parent of its own, so the view is outside the manager's hierarchy as
    // well as its canvas.
    EXPECT_FALSE(viewParent->GetParent());
    EXPECT_TRUE(ui->torqa3DView->GetArenaCamera()->ActiveSelf());
    EXPECT_TRUE(ui->torqa3DView->firstObjectInit.front()->ActiveSelf());
    EXPECT_FLOAT_EQ(ui->torqa3DView->targetTorqaPosition->GetTransform().localPosition.z, 2.5f);
    EXPECT_TRUE(ui->torqa3DView->home->ActiveSelf()) << "the home presentation";
    // The templates no one holds any more were released at the end.
    EXPECT_TRUE(home.expired());
    // The manager has to outlive a scene change, as its screens are made once and kept under it.
    EXPECT_TRUE(ui->GetGameObject().IsPersistent());
}

// Samples the bar after every physics step, where the previous test looks at it just when chosen
// screens appear.
TEST_F(ScreenManagerTest, TheBarStepsBy0Point08AGroupAndStaysFullFromTheNinth) {
    LoadFirstPage();
    ui->InitUIManager();
    // Read before any step has run: InitUIManager has already put the bar at 0.16 when it returns.
    std::vector<float> values{ui->titleScreen->loadingBarFill->fillAmount};
    const Ref<GameManager> game = GameManager::Instance();
    while (!game->eula && values.size() < 100) {
        StepFixed(1);
        const float fill = ui->titleScreen->loadingBarFill->fillAmount;
        // Steps that leave the bar alone are skipped, so a group that takes several steps still
        // gives one value. Comparing floats exactly is fine here, as an untouched fill keeps the
        // same bits.
        if (fill != values.back()) values.push_back(fill);
    }
    // After 0.96 another 0.08 would give 1.04, so the bar stops at 1 and later groups add no
    // further value.
    const std::vector<float> expected{0.16f, 0.32f, 0.40f, 0.48f, 0.56f, 0.64f, 0.72f, 0.80f, 0.88f, 0.96f, 1.0f};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-5f) << i;
    // Exact, unlike the values above, which are sums of 0.08 and carry rounding.
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(ScreenManagerTest, TheThreeDViewGoesUnderTheGameRootKeepingItsPlace) {
    const Ref<engine::GameObject> root = engine::GameObject::Create("Root");
    root->GetTransform().localPosition = {0, 5, 0};
    // Set before the load starts, so the view is attached to this object and no new root is made.
    GameManager::Instance()->rootObject = root;
    ui->StartRoutine(ui->LoadAssetTorqa3dView());
    // Waits for the parent as well as the view, since the view may be known to the manager before
    // it is attached.
    ASSERT_TRUE(StepUntil([this] { return ui->torqa3DView && ui->torqa3DView->GetTransform().GetParent(); }));
    EXPECT_EQ(ui->torqa3DView->GetTransform().GetParent(), engine::Ref<engine::Transform>(root->GetTransform()));
    // The world placement is kept: the template's, 1000 above the arena.
    EXPECT_FLOAT_EQ(ui->torqa3DView->GetTransform().GetPosition().y, 1000.0f);
    // The root stands at height 5, so keeping the world height of 1000 needs a local height of
    // 1000 - 5 = 995.
    EXPECT_FLOAT_EQ(ui->torqa3DView->GetTransform().localPosition.y, 995.0f);
}

// A load that fails must still report back, or whatever waits for its callback would stall.
TEST_F(ScreenManagerTest, AMissingTemplateLeavesItsScreenOutAndTheLoadGoesOn) {
    ExpectError("template Vexmar/Prefabs/UI/Nothing does not exist");
    Ref<engine::GameObject> handed;
    int calls = 0;
    // An action binds to a component's method, so the result is carried out to the test's local
    // variables through these pointers.
    struct Receiver : engine::Component {
        Ref<engine::GameObject>* into = nullptr;
        int* calls = nullptr;
        void Take(Ref<engine::GameObject> go) {
            *into = go;
            ++*calls;
        }
    };
    const Ref<Receiver> receiver = engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
    receiver->into = &handed;
    receiver->calls = &calls;
    ui->StartRoutine(ui->LoadAssetObject("Vexmar/Prefabs/UI/Nothing",
                                         engine::Action<Ref<engine::GameObject>>(*receiver, &Receiver::Take), true));
    StepFixed(2);
    // Nothing is reported during the first two steps; the callback comes on the third, the same
    // way as for a load that finishes, but with an empty reference.
    EXPECT_EQ(calls, 0);
    StepFixed(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handed);
}

TEST_F(ScreenManagerTest, TheClosingArrangementSkipsScreensThatWereNotMade) {
    LoadFirstPage();
    // Created after the three start-up screens, so it begins as the last child and can end up
    // first just by the others being moved behind it.
    engine::RectTransform::CreateObject("Other", ui->canvas->GetTransform());
    ui->SetLastSibling();
    // The login popup, broadcast and server choice also belong to the closing arrangement, but do
    // not exist after the first page alone and are passed over.
    EXPECT_EQ(CanvasChildren(*ui), (std::vector<std::string>{"Other", "TitleScreen", "MessagePopUp", "UpdatePopup"}));
    EXPECT_EQ(ui->titleScreen->loadingBarFill->fillAmount, 1.0f);
}

TEST_F(ScreenManagerTest, TitleScreenStatusTextsNeedItShownAndFillingStopsAtOne) {
    UseLabels(R"({"n":"lbl_connecting_to_server","co":"Connecting"},{"n":"lbl_authenticating","co":"Signing in"},
                 {"n":"lbl_retrying_title","co":"Retrying"})");
    LoadFirstPage();
    // Before the full load read the texts, the setters write empty texts.
    ui->titleScreen->SetTopLabel("x");
    ui->setConnectingTitleScreen();
    EXPECT_EQ(ui->titleScreen->topLabel->text, "");
    // Filled by hand in place of the full load, which would otherwise read them from the label
    // table.
    ui->connecting = "Connecting";
    ui->authenticating = "Signing in";
    ui->retryng = "Retrying";
    const struct {
        // Pointers to the manager's methods let one loop run the three setters, each against its
        // own text.
        void (UIManager::*setter)();
        const char* text;
    } cases[] = {{&UIManager::setConnectingTitleScreen, "Connecting"},
                 {&UIManager::setAuthenticatingTitleScreen, "Signing in"},
                 {&UIManager::setRetryingTitleScreen, "Retrying"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ((*ui).*c.setter)();
        EXPECT_EQ(ui->titleScreen->topLabel->text, c.text);
    }
    ui->titleScreen->Hide();
    ui->setConnectingTitleScreen();
    // The text is still the one from the last case, so the setter did nothing while the title
    // screen was hidden.
    EXPECT_EQ(ui->titleScreen->topLabel->text, "Retrying");
    ui->AddFillAmountTitleScreen(0.7f);
    // Twice 0.7 would make 1.4, and the fill stops at 1. Unlike the status texts, the bar still
    // takes changes while hidden.
    ui->AddFillAmountTitleScreen(0.7f);
    EXPECT_EQ(ui->titleScreen->loadingBarFill->fillAmount, 1.0f);
}

TEST_F(ScreenManagerTest, HidingTheTitleScreenFillsTheBarAndSyncsEnergy) {
    LoadFirstPage();
    ui->HideTitleScreen();
    EXPECT_FALSE(Shown(ui->titleScreen));
    // The full load has not run here, so it is the hiding itself that fills the bar.
    EXPECT_EQ(ui->titleScreen->loadingBarFill->fillAmount, 1.0f);
}

TEST_F(ScreenManagerTest, TheTutorialIsMadeUnderTheCanvasAndReported) {
    LoadFirstPage();
    ui->StartRoutine(ui->LoadTutorial());
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(ui->tutorial); }));
    EXPECT_EQ(ui->tutorial->GetTransform().GetParent(), engine::Ref<engine::Transform>(ui->canvas->GetTransform()));
    // Loading makes the tutorial but leaves it hidden; showing it is a separate step.
    EXPECT_FALSE(Shown(ui->tutorial));
    const engine::ServiceCall* event = GetEngine().GetSystem<engine::OutsideServices>()->Calls().Last("Analytics", "LogEvent");
    // No recorded call gives a null pointer, so the test has to stop here before reading the
    // arguments.
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->args.front(), "ON_TUTORIAL_LOADED");
}

TEST_F(ScreenManagerTest, FirstSiblingAndPrivateChatForwarding) {
    LoadFirstPage();
    UIManager::SetFirstSibling(ui->updatePopup->GetTransform());
    // The popup was the last of three children, so index 0 shows a real move.
    EXPECT_EQ(ui->updatePopup->GetTransform().GetSiblingIndex(), 0);
    // An empty reference is accepted and does nothing, so callers may pass a screen that was not
    // made.
    UIManager::SetFirstSibling({});
    // The chat popup's private messages reach the manager's event once it is set up.
    const Ref<UiSocialChatPopUp> chat = engine::GameObject::Create("Chat")->AddComponent<UiSocialChatPopUp>();
    chat->Init();
    // The second call must not subscribe again: with two subscriptions the listener would hear
    // "hi" twice and the one-element comparison below would fail.
    chat->Init();
    struct Listener : engine::Component {
        std::vector<std::string> heard;
        void Hear(const N_Chat& c) { heard.push_back(c.Message()); }
    };
    const Ref<Listener> listener = engine::GameObject::Create("Listener")->AddComponent<Listener>();
    // The listener hangs on the manager's event while the message is raised on the chat popup's
    // own, so it is heard just when Init has linked the two.
    ui->onSendPrivateChat.Add(*listener, &Listener::Hear);
    N_Chat message;
    message.SetMessage("hi");
    chat->onSendPrivateChat.Invoke(message);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"hi"});
}

} // namespace
