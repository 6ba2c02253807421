#include <gtest/gtest.h>

#include "engine/device/OutsideServices.h"
#include "engine/testing/EngineTest.h"
#include "platform/PlatformScript.h"
#include "platform/SocialMedia.h"

namespace {

class PlatformVersionTest : public engine::testing::EngineTest {
protected:
    engine::ServiceCallLog& Calls() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls(); }
};

TEST_F(PlatformVersionTest, SocialMediaStartsThePartnerSdkAndShares) {
    SocialMedia social;
    social.ShareMe("aGVsbG8=");
    EXPECT_EQ(Calls().Count("Orvex_SDK", "Init"), 1u);
    EXPECT_EQ(Calls().Count("Orvex_SDK", "ShareMe"), 1u);
}

TEST_F(PlatformVersionTest, PlatformVersionRebuildsTheStatusAddress) {
    PlatformScript::SetVersion(71);
    EXPECT_EQ(PlatformScript::VERSION, "71");
    EXPECT_EQ(PlatformScript::bundleVersion, 71);
    EXPECT_EQ(PlatformScript::TORQA_STATUS, PlatformScript::BaseLink() + "/user/mobile/torqa_status.php?v=71&av=71&");
}

} // namespace
