#include "control/GameManager.h"

#include <gtest/gtest.h>

#include "engine/device/OutsideServices.h"
#include "engine/testing/EngineTest.h"

namespace {

class GameManagerTest : public engine::testing::EngineTest {
protected:
    engine::ServiceCallLog& Calls() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls(); }
};

TEST_F(GameManagerTest, AnalyticEventReachesEachServiceWithItsValueForm) {
    struct Case {
        engine::ServiceValue value;
        const char* text;
        const char* designValue;
    };
    const Case cases[] = {
        {std::string("Ana"), "Ana", "0"},
        {std::int64_t{7}, "7", "0"},
        {2.5, "2.5", "2.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Calls().Clear();
        GameManager::SendAnalyticEvent("ON_CONNECTED", "Nickname", c.value);
        const engine::ServiceCall* social = Calls().Last("SocialSdk", "LogAppEvent");
        ASSERT_NE(social, nullptr);
        EXPECT_EQ(social->args.front(), "ON_CONNECTED");
        const engine::ServiceCall* logged = Calls().Last("Analytics", "LogEvent");
        ASSERT_NE(logged, nullptr);
        EXPECT_EQ(logged->args, (std::vector<std::string>{"ON_CONNECTED", "Nickname", c.text}));
        const engine::ServiceCall* design = Calls().Last("Analytics", "DesignEvent");
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(design->args, (std::vector<std::string>{"ON_CONNECTED", c.designValue}));
    }
}

} // namespace
