/*
 * Checks two platform helpers by what they leave behind: sharing must show up in the engine's
 * service call log, and the status address must follow the version values. Those values are
 * statics shared by the whole test process, so the second test puts the old ones back at its end.
 * BaseLink() is compared with the engine's configuration, which supplies the server part of the
 * address.
 */
#include <gtest/gtest.h>

#include "engine/core/Configuration.h"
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
    // The start values, before the game-server client replaces them.
    const std::string startVersion = PlatformScript::VERSION;
    const int startBundle = PlatformScript::bundleVersion;
    PlatformScript::VERSION = "202";
    PlatformScript::bundleVersion = 71;
    EXPECT_EQ(PlatformScript::TORQA_STATUS(), PlatformScript::BaseLink() + "/user/mobile/torqa_status.php?v=202&av=71&");
    EXPECT_EQ(PlatformScript::BaseLink(), GetEngine().GetConfiguration().GetString("services.platformBase"));
    EXPECT_FALSE(PlatformScript::BaseLink().empty());

    // One number sets both values, so 83 gives v=83 and av=83, while the direct assignments above
    // let them differ as 202 and 71.
    PlatformScript::SetVersion(83);
    EXPECT_EQ(PlatformScript::VERSION, "83");
    EXPECT_EQ(PlatformScript::TORQA_STATUS(), PlatformScript::BaseLink() + "/user/mobile/torqa_status.php?v=83&av=83&");
    PlatformScript::SetVersion(71);
    EXPECT_EQ(PlatformScript::VERSION, "71");
    EXPECT_EQ(PlatformScript::bundleVersion, 71);
    EXPECT_EQ(PlatformScript::TORQA_STATUS(), PlatformScript::BaseLink() + "/user/mobile/torqa_status.php?v=71&av=71&");
    // The checks above are EXPECT_, which carry on after a failure, so this restore is still
    // reached.
    PlatformScript::VERSION = startVersion;
    PlatformScript::bundleVersion = startBundle;
}

} // namespace
