// The shared vocabularies: enumeration values on the wire and the request-code table.
#include <gtest/gtest.h>

#include "foundation/Enums.h"
#include "foundation/GameEnums.h"
#include "foundation/Global.h"
#include "foundation/N_Constants.h"
#include "foundation/NetworkEnum.h"

namespace {

using CODE = N_Constants::REQUEST::CODE;

// CODES maps a code to its wire name and SEDOC maps the name back. Both are static, so their
// content stays for whatever runs later in the process.
TEST(ConstantsTest, InitDictFillsBothTablesWithTwentyCommands) {
    N_Constants::REQUEST::InitDict();
    N_Constants::REQUEST::InitDict();   // a second call rebuilds the same content
    EXPECT_EQ(N_Constants::REQUEST::CODES.size(), 20u);
    EXPECT_EQ(N_Constants::REQUEST::SEDOC.size(), 20u);
    // Walking one table and looking each name up in the other proves that they are inverses. If
    // two codes shared a name, one of them would come back as the other. A missing name makes at()
    // throw, which fails the test.
    for (const auto& [code, name] : N_Constants::REQUEST::CODES) {
        SCOPED_TRACE(name);
        EXPECT_EQ(N_Constants::REQUEST::SEDOC.at(name), code);
    }
    const std::pair<CODE, const char*> expected[] = {
        {CODE::SYNC_TIME, "st"},   {CODE::POST_LOGIN, "r"},       {CODE::BATTLE_STAGE, "bs"},
        {CODE::BATTLE_SHADOW, "b1"}, {CODE::TEST_MOVEMENT, "tm"}, {CODE::VOVOZUV_CODEX_TRAIL, "gct"},
        {CODE::KICK, "kick"},
    };
    for (const auto& [code, name] : expected) EXPECT_EQ(N_Constants::REQUEST::CODES.at(code), name);
    EXPECT_EQ(N_Constants::REQUEST::SEDOC.at("tm"), CODE::TEST_MOVEMENT);
    // The number itself is pinned because the enumeration values travel on the wire, so inserting
    // a code before this one must not shift it.
    EXPECT_EQ(static_cast<int>(N_Constants::REQUEST::SEDOC.at("tm")), 15);
    // NONE is no command and has no table entry, yet CodeName still names it. A value without any
    // name, such as 12, is written as its decimal number.
    EXPECT_EQ(N_Constants::REQUEST::CODES.count(CODE::NONE), 0u);
    EXPECT_EQ(N_Constants::REQUEST::CodeName(CODE::NONE), "NONE");
    EXPECT_EQ(N_Constants::REQUEST::CodeName(static_cast<CODE>(12)), "12");
}

TEST(ConstantsTest, ValuesThatAreNotInDeclarationOrder) {
    // Casting to int lets constants of unrelated enumerations share one table. These are values
    // that a reordering or an insertion could silently change, such as CANCEL_SKILL at 998 or
    // REJECT at -1.
    const std::pair<int, int> cases[] = {
        {static_cast<int>(Enums::SOCIAL_STATUS::REJECT), -1},
        {static_cast<int>(Enums::SOCIAL_STATUS::BLACKLIST), -2},
        {static_cast<int>(Enums::BATTLE_COMMAND::CANCEL_SKILL), 998},
        {static_cast<int>(Enums::BATTLE_COMMAND::LOG), 999},
        {static_cast<int>(Enums::BATTLE_COMMAND::GET_DROP_ITEMS), 16},
        {static_cast<int>(Enums::EFFECT_MODIFIER::TRANSFORM), 5},
        {static_cast<int>(Enums::EFFECT_MODIFIER::CONTROL), 6},
        {static_cast<int>(Enums::ACTIVITY_COMMAND::BIND_ACCOUNT), 442},
        {static_cast<int>(Enums::ACTIVITY_COMMAND::LATEST_VERSION), 445},
        {static_cast<int>(Enums::ACTIVITY_COMMAND::FEEDBACK), 911},
        {static_cast<int>(Enums::SHADOW_BATTLE_COMMAND::GET_REWARDS), 101},
        {static_cast<int>(Enums::SHADOW_BATTLE_COMMAND::GET_HALL_OF_FAME), 106},
        {static_cast<int>(Enums::STAT_MODIFIER::PURIFY), 18},
        {static_cast<int>(NetworkEnum::DISCONNECTED_REASON::UNKNOWN), 7},
        {static_cast<int>(NetworkEnum::CONNECTION_RESULT::RETRY), 3},
        {static_cast<int>(TorqaRank::Owned), 4},
        {static_cast<int>(ItemType::Codex), 15},
        {static_cast<int>(StageType::EliteGauntlet), 4},
        {static_cast<int>(N_Constants::ANALYTICS::BUILD_BLUEPRINT), 2},
        {static_cast<int>(N_Constants::ANALYTICS::EXIT_GAME_ON_GAME_SELECTION), 24},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The pairs carry no names, so the traced index is what identifies a failing row.
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].first, cases[i].second);
    }
    // The platform reads as ANDROID here too, wherever the tests run.
    EXPECT_EQ(Enums::GetPlatform(), Enums::PLATFORM::ANDROID);
    EXPECT_EQ(N_Constants::AnalyticsName(N_Constants::ANALYTICS::WATCH_ADS_FROM_HOME), "WATCH_ADS_FROM_HOME");
}

TEST(ConstantsTest, NoTorqaCountsAsNewAndTheIdentityRotationIsWrittenWFirst) {
    // The answer is false for an ordinary id and for an empty one, so callers need no check for an
    // empty id first.
    EXPECT_FALSE(N_Constants::IsNewTorqa("GD001"));
    EXPECT_FALSE(N_Constants::IsNewTorqa(""));
    // glm's quaternion constructor takes w first: a wrong order would give a half-turn.
    EXPECT_EQ(Global::qIdentity.w, 1.0f);
    EXPECT_EQ(Global::qIdentity.x, 0.0f);
}

} // namespace
