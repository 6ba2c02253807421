/*
 * Drives the server selection pop-up through its buttons and checks what a choice leaves in the
 * client, the stored user data and the header. The client's server list is the input: Show offers
 * a button per region, and a press stores the region, sets port and address and reconnects. The
 * pop-up, client, user data and screen manager share state through singletons, so a test fills the
 * list before Show and steps frames before reading results. The last two tests go through
 * UIManager, which makes the pop-up itself or, when logged in, reconnects without it.
 */
#include "net/ServerSelect.h"

#include <gtest/gtest.h>

#include "../../engine/ui/ScreenFixture.h"
#include "control/AppScenes.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "net/ServerSelectBtn.h"
#include "net/X_Client.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"

namespace {

using engine::Ref;
using STATUS = B_Server::SERVER_STATUS;

// Makes a record with the "xxx" placeholder for IPv6, so only the IPv4 field varies. An empty ipv4
// makes a region that has no address to dial.
B_Server Region(std::string name, STATUS status, std::string ipv4 = "198.51.100.7") {
    B_Server server;
    server.Name = std::move(name);
    server.status = status;
    server.IPV4 = std::move(ipv4);
    server.IPV6 = "xxx";
    return server;
}

// The selection pop-up from its template under the canvas, with the header present and the
// client's server list set by hand.
class ServerSelectTest : public engine::testing::ScreenTest {
protected:
    // The types are registered once the engine has started, so that templates loaded afterwards
    // can be built from them.
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        N_Constants::REQUEST::InitDict();
    }

    void SetUp() override {
        ScreenTest::SetUp();
        client = X_Client::Instance();
        // This equals the default address in Region, so the tests expect the same serverAddress
        // whether the record or the built-in address supplies it.
        client->SERVER_ADDRESS_SEA = "198.51.100.7";
        user = UserDataManager::Instance();
        const Ref<engine::GameObject> headerObject = Make("Header");
        const Ref<engine::GameObject> label = Make("Server", headerObject);
        header = headerObject->AddComponent<UiHeader>();
        header->labelServerName = label->AddComponent<engine::Text>();
        // The manager is given this header so that a region choice has a label to write to, which
        // the tests then read.
        UIManager::Instance()->header = header;
        const Ref<engine::GameObject> popup =
            engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/SelectServer"),
                                Ref<engine::Transform>(canvasObject->GetTransform()), false);
        selection = popup->GetComponent<ServerSelect>();
    }

    std::string ButtonPath(int i) const { return "Canvas/SelectServer/Frame/List/SelectServerButton[" + std::to_string(i) + "]"; }
    // Activity in the hierarchy also takes in the parents, so a pop-up under an inactive parent
    // counts as not shown.
    bool PopupShown() const { return selection->GetGameObject().ActiveInHierarchy(); }

    Ref<X_Client> client;
    Ref<UserDataManager> user;
    Ref<UiHeader> header;
    Ref<ServerSelect> selection;
};

TEST_F(ServerSelectTest, ButtonsAreColouredByStatusAndOnlyRegionsThatAreUpCanBePressed) {
    // DOWN, MAINTENANCE and NONE block pressing. The status cast from 7 gets COLOR_OTHER and can
    // be pressed, just as UP can.
    client->servers = {Region("SEA", STATUS::UP), Region("East Asia", STATUS::DOWN), Region("America", STATUS::MAINTENANCE),
                       Region("Lab", STATUS::NONE), Region("Odd", static_cast<STATUS>(7))};
    selection->Show();
    Step(0.5);
    const struct {
        const char* name;
        engine::Color color;
        bool canPress;
    } expected[] = {
        {"SEA", ServerSelect::COLOR_UP, true},
        {"East Asia", ServerSelect::COLOR_DOWN, false},
        {"America", ServerSelect::COLOR_MAINTENANCE, false},
        {"Lab", ServerSelect::COLOR_NONE, false},
        {"Odd", ServerSelect::COLOR_OTHER, true},
    };
    ASSERT_EQ(selection->btnScript.size(), std::size(expected));
    // Buttons follow the order of the server list, so index i names the same region in the list,
    // the table and the path.
    for (int i = 0; i < static_cast<int>(std::size(expected)); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(Ui().Text(ButtonPath(i) + "/Name"), expected[i].name);
        EXPECT_EQ(Ui().Find(ButtonPath(i) + "/Status")->GetComponent<engine::Image>()->color, expected[i].color);
        EXPECT_EQ(Ui().Find(ButtonPath(i))->GetComponent<engine::Button>()->IsInteractable(), expected[i].canPress);
    }
    EXPECT_FALSE(Ui().IsShown("Canvas/SelectServer/Frame/Loading"));
    // A button that cannot be pressed does nothing.
    Ui().Find(ButtonPath(1))->GetComponent<engine::Button>()->Press();
    // Frames pass before the checks, so a delayed effect of the press would still be seen.
    StepFrames(3);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(user->GetInitReg(), 0);
}

TEST_F(ServerSelectTest, PressingARegionSetsItsPortAddressAndHeaderAndReconnects) {
    const struct {
        int index;
        const char* name;
        int port;
        const char* header;
    } cases[] = {
        {0, "SEA", 9933, "SEA"},
        {1, "East Asia", 9934, "EAST ASIA"},
        {2, "America", 9935, "AMERICA"},
    };
    // Each round undoes the one before. A region left stored would be chosen again by Show, which
    // would close the pop-up before the click, and port 1 belongs to no region, so the expected
    // port must come from this press.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->servers = {Region("SEA", STATUS::UP), Region("East Asia", STATUS::UP), Region("America", STATUS::UP)};
        client->serverAddress.clear();
        client->serverPortTCP = 1;
        user->ClearInitReg();
        selection->Show();
        Step(0.5);
        ASSERT_TRUE(Ui().Click(ButtonPath(c.index)));
        // The pop-up closes within the click itself, while port, address and header are read only
        // after the reconnect has had ten frames.
        EXPECT_FALSE(PopupShown());
        StepFrames(10);
        EXPECT_EQ(client->serverPortTCP, c.port);
        EXPECT_EQ(client->serverAddress, "198.51.100.7");
        EXPECT_EQ(user->GetInitReg(), 1);
        EXPECT_EQ(user->GetDefReg(), c.name);
        // The header shows the name in capitals, but the stored region keeps the spelling of the
        // list, which is needed to find it again.
        EXPECT_EQ(header->labelServerName->text, c.header);
        EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "Trigerring Retry Mechanism"));
    }
}

TEST_F(ServerSelectTest, AStoredRegionIsChosenAgainWhileUpAndForgottenOtherwise) {
    client->servers = {Region("SEA", STATUS::UP), Region("East Asia", STATUS::UP)};
    // With a stored region that is up, Show makes the choice itself, so the port and header change
    // without a click.
    user->SetInitReg("East Asia");
    selection->Show();
    EXPECT_FALSE(PopupShown());   // closed at once
    StepFrames(10);
    EXPECT_EQ(client->serverPortTCP, 9934);
    EXPECT_EQ(header->labelServerName->text, "EAST ASIA");

    // The region stored above is still set, but it is now down. Show therefore clears it and stays
    // open with a button for both regions.
    client->servers = {Region("SEA", STATUS::UP), Region("East Asia", STATUS::DOWN)};
    selection->Show();
    StepFrames(3);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(user->GetInitReg(), 0);
    EXPECT_EQ(selection->btnScript.size(), 2u);
}

// An empty list says nothing about whether the stored region is up, so the pop-up keeps the
// region, shows its loading sign and goes on looking.
TEST_F(ServerSelectTest, AnEmptyListWaitsWithoutForgettingTheStoredRegion) {
    user->SetInitReg("SEA");
    selection->Show();
    // Long enough for more than one look at the list, since 1.1 seconds are enough for the next
    // one below.
    Step(2.5);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(Ui().IsShown("Canvas/SelectServer/Frame/Loading"));
    EXPECT_EQ(user->GetInitReg(), 1);
    // With no records to search, the name passed as the second argument comes back.
    EXPECT_EQ(selection->GetServerNamebyPort(9934, "fallback"), "fallback");

    // The list fills while the pop-up is open. The next look finds the stored region up and
    // chooses it, with no second Show.
    client->servers = {Region("SEA", STATUS::UP)};
    Step(1.1);   // the next look
    EXPECT_FALSE(PopupShown());
    StepFrames(10);
    EXPECT_EQ(user->GetDefReg(), "SEA");
    EXPECT_EQ(client->serverPortTCP, 9933);
}

TEST_F(ServerSelectTest, ChoosingARegionAfterAKickLetsTheClientConnectAgain) {
    client->servers = {Region("SEA", STATUS::UP)};
    // A kick leaves this flag set, as it would after a disconnect by the server. The click alone
    // must clear it, so it is checked before another frame runs.
    client->mustQuit = true;
    selection->Show();
    Step(0.5);
    ASSERT_TRUE(Ui().Click(ButtonPath(0)));
    EXPECT_FALSE(client->mustQuit);
}

TEST_F(ServerSelectTest, ARegionWithoutAnAddressIsForgottenAndTheChoiceOffered) {
    // The status is UP, so the button can be pressed and the empty address matters only after the
    // click. The choice is then undone: the region is cleared, the pop-up is open again and the
    // client's address stays empty.
    client->servers = {Region("SEA", STATUS::UP, "")};
    selection->Show();
    Step(0.5);
    ASSERT_TRUE(Ui().Click(ButtonPath(0)));
    StepFrames(10);
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(user->GetInitReg(), 0);
    EXPECT_EQ(client->serverAddress, "");
}

TEST_F(ServerSelectTest, HideAnimatesAndClosesAndAnInactivePopupStaysClosed) {
    client->servers = {Region("SEA", STATUS::UP)};
    selection->Show();
    Step(0.5);
    ASSERT_TRUE(Ui().Click("Canvas/SelectServer/Frame/Close"));
    // The click only starts the closing animation, so the pop-up is still active here and is gone
    // 0.3 seconds later.
    EXPECT_TRUE(PopupShown());
    Step(0.3);
    EXPECT_FALSE(PopupShown());
    // Hiding a pop-up that is already inactive must not activate it again to play the animation.
    selection->Hide();
    StepFrames(2);
    EXPECT_FALSE(PopupShown());
}

} // namespace

namespace {

// No pop-up is built here, because these tests check whether and when UIManager makes one.
class ServerSelectionScreenTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        AppScenes::RegisterTypes(GetEngine().GetTypes());
    }
};

TEST_F(ServerSelectionScreenTest, LoggedOutTheScreenManagerMakesThePopupOnceAndShowsItAPhysicsStepLater) {
    X_Client::Instance()->servers = {Region("SEA", STATUS::UP)};
    const Ref<UIManager> ui = UIManager::Instance();
    // The canvas is set before the call because the new pop-up is placed under it, where the path
    // below looks for it.
    ui->canvas = canvas;
    ui->ShowServSelect();
    ASSERT_TRUE(ui->selectServer);
    EXPECT_EQ(ui->GetCurrentState(), UIManager::ViewState::SelectServer);
    // The pop-up already exists but is still inactive. One fixed step followed by one frame brings
    // it up with its button.
    EXPECT_FALSE(ui->selectServer->GetGameObject().ActiveSelf());
    StepFixed(1);
    StepFrames(1);
    EXPECT_TRUE(Ui().IsShown("Canvas/SelectServer/Frame/List/SelectServerButton"));
    const Ref<ServerSelect> first = ui->selectServer;
    // The second call must return to the same object; a new one would leave two pop-ups under the
    // canvas.
    ui->ShowServSelect();
    EXPECT_EQ(ui->selectServer, first);
}

TEST_F(ServerSelectionScreenTest, LoggedInItReconnectsInsteadOfShowingTheList) {
    const Ref<UIManager> ui = UIManager::Instance();
    ui->canvas = canvas;
    // Set before the call, because ShowServSelect decides by this flag. When it is true no pop-up
    // is made, the view state stays at Init and the logged warning shows that the reconnect began.
    X_Client::Instance()->isLoggedIn = true;
    ui->ShowServSelect();
    EXPECT_FALSE(ui->selectServer);
    EXPECT_EQ(ui->GetCurrentState(), UIManager::ViewState::Init);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "Trigerring Retry Mechanism"));
}

} // namespace
