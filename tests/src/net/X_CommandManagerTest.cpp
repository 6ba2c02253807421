/*
 * Checks the request builder and the client that owns it without any server. The first tests
 * follow the holder objects: where they sit in the object tree, that they outlive a scene change
 * and that an existing table holder is reused. The rest follow the client's outstanding count and
 * time limit, which change when a request is built, whether or not it can be sent.
 */
#include <gtest/gtest.h>

#include <limits>

#include "control/AppScenes.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Scene.h"
#include "engine/testing/EngineTest.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"

namespace {

class X_CommandManagerTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        // Builds the request names the builders look up. Without an entry a builder is refused, as
        // the test with the erased code shows.
        N_Constants::REQUEST::InitDict();
    }
};

TEST_F(X_CommandManagerTest, TheClientOwnsItsRequestBuilderAndTables) {
    engine::Ref<X_CommandManager> commands = X_Client::CommandManager();
    ASSERT_TRUE(commands);
    EXPECT_EQ(commands->GetGameObject().Path(), "X_Client/CommandManager");
    EXPECT_EQ(X_Client::CommandManager(), commands);
    const engine::Ref<X_DatabaseManager> tables = X_Client::DatabaseManager();
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->GetGameObject().Path(), "X_Client/DatabaseManager");
    EXPECT_EQ(X_DatabaseManager::Instance(), tables);
    // The new scene is built by an empty function, so it cannot supply holders of its own. Finding
    // the same ones afterwards means that they survived the change.
    GetEngine().GetScenes().Register("Other", 7, [] {});
    engine::SceneManager::LoadScene("Other");
    StepFrames(2);
    EXPECT_EQ(X_Client::DatabaseManager(), tables);
    EXPECT_EQ(X_Client::CommandManager(), commands);
}

TEST_F(X_CommandManagerTest, TheClientMakesNoSecondHolderOfTheTables) {
    const engine::Ref<engine::GameObject> go = engine::GameObject::Create("Tables");
    const engine::Ref<X_DatabaseManager> first = go->AddComponent<X_DatabaseManager>();
    // The order matters: the table holder already exists when the client is first asked for here,
    // so the client has to adopt it.
    ASSERT_TRUE(X_Client::Instance());
    EXPECT_EQ(X_Client::DatabaseManager(), first);
    EXPECT_EQ(engine::FindObjectsOfType<X_DatabaseManager>(true).size(), 1u);
}

// At the largest int the count restarts at 1 and is then raised, giving 2, which avoids an
// overflow. One below the largest it is simply raised to the largest.
TEST_F(X_CommandManagerTest, TheOutstandingCountWrapsToOneBeforeCounting) {
    engine::Ref<X_Client> client = X_Client::Instance();
    client->packetSeq = std::numeric_limits<int>::max();
    X_Client::CommandManager()->SyncTime();
    EXPECT_EQ(client->packetSeq, 2);
    client->packetSeq = std::numeric_limits<int>::max() - 1;
    X_Client::CommandManager()->SyncTime();
    EXPECT_EQ(client->packetSeq, std::numeric_limits<int>::max());
}

TEST_F(X_CommandManagerTest, ARequestWithoutACommandNameIsRefusedAndNotCounted) {
    engine::Ref<X_Client> client = X_Client::Instance();
    // The name table is static and shared by every test, so it is copied and put back before the
    // checks.
    const auto saved = N_Constants::REQUEST::CODES;
    N_Constants::REQUEST::CODES.erase(N_Constants::REQUEST::CODE::REFRESH_SHOP);
    X_Client::CommandManager()->RefreshShop();
    N_Constants::REQUEST::CODES = saved;
    EXPECT_EQ(client->packetSeq, 0);
    EXPECT_EQ(client->remainingTime, -1);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "without a command name"));
    Step(11);   // nothing armed, nothing fires
}

// With no connection the request goes nowhere, yet it is counted and armed. The limit is set in
// seconds and armed in milliseconds: 30 becomes 30000.
TEST_F(X_CommandManagerTest, RequestsAreCountedAndArmedWhenNotSent) {
    engine::Ref<X_Client> client = X_Client::Instance();
    client->LIMIT_SENDING_TIME = 30;
    X_Client::CommandManager()->DoExchange("SH1", 1);
    EXPECT_EQ(client->packetSeq, 1);
    EXPECT_EQ(client->remainingTime, 30000);
}

} // namespace
