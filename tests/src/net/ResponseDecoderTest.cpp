/*
 * Feeds scripted and hand-built answers to ResponseDecoder and checks the DecodedResponse that
 * comes back: the packets, their order and records, and side values such as clock time,
 * credentials, server version, retry and disconnect reason. Most checks go through the fixture's
 * Decode, which lends the fixture's tables and inventory to the decoder, so a test that needs held
 * items fills the inventory first. The scripted tests read the devserver's own JSON, and the first
 * of them compares it with the shared rows in both directions. Tests about dropped answers also
 * read the engine log, which is cleared between cases where an earlier warning could satisfy a
 * later check.
 */
#include "net/ResponseDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "../data/TestTables.h"
#include "DecodingRows.h"
#include "data/N_Battle.h"
#include "data/N_Item.h"
#include "data/N_PostLogin.h"
#include "data/N_ShadowBattle.h"
#include "data/N_Social.h"
#include "data/P_Answers.h"
#include "data/P_Equipped.h"
#include "data/P_Item.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogEscape.h"
#include "engine/core/Objects.h"
#include "engine/realtime/ParamObject.h"
#include "engine/testing/EngineTest.h"
#include "foundation/SLogger.h"
#include "net/X_Client.h"
#include "tools/devserver/ParamJson.h"

namespace {

using engine::realtime::ParamObject;
using CODE = N_Constants::REQUEST::CODE;
using decodingrows::Record;
using decodingrows::Value;

// Dumps to compact text, because answers carry their records as JSON strings inside a parameter
// such as "j" rather than as nested objects. The ordered type keeps keys in the order they were
// written.
std::string Json(const nlohmann::ordered_json& value) { return value.dump(); }

// Gives each test fresh tables and an empty inventory on top of the engine fixture, so an item
// added by one test can't change the counts another one sees.
class ResponseDecoderTest : public engine::testing::EngineTest {
protected:
    // The debug flag is static and outlives the fixture. It is reset here, not at the end of the
    // test that sets it, so that an ASSERT leaving that test early can't keep answer logging on
    // for later tests.
    void TearDown() override {
        server::SLogger::isDebug = false;
        EngineTest::TearDown();
    }

    // The context holds plain pointers to the fixture's members, so the decoder sees the inventory
    // as it stands at the moment of the call.
    DecodedResponse Decode(const std::string& cmd, const ParamObject& params) {
        DecodeContext context;
        context.tables = &tables;
        context.inventory = &inventory;
        return ResponseDecoder::Decode(cmd, params, context);
    }

    DatabaseTables tables = testtables::MakeTables();
    std::vector<std::shared_ptr<P_Item>> inventory;
};

// Walks the script twice: once to collect the names of its rules, then once per row to find,
// convert and decode the matching answer. An ASSERT inside the row loop ends the whole test, so
// later rows go unchecked after such a failure, while a failed EXPECT lets the loop go on.
TEST_F(ResponseDecoderTest, EveryScriptedAnswerDecodesAsItsRowSays) {
    std::ifstream in(decodingrows::ScriptPath());
    ASSERT_TRUE(in) << decodingrows::ScriptPath();
    const auto script = nlohmann::ordered_json::parse(in);
    std::set<std::string> scripted;
    for (const auto& rule : script.at("requests")) {
        const std::string cmd = rule.at("cmd");
        // A rule without "c" must stay apart from one with "c" 0, hence an optional and not a
        // default number.
        const std::optional<int> c = rule.contains("c") ? std::optional<int>(rule.at("c").get<int>()) : std::nullopt;
        scripted.insert(decodingrows::Name(cmd, c));
    }
    std::set<std::string> checked;
    for (const decodingrows::Row& row : decodingrows::Rows()) {
        const std::string name = decodingrows::Name(row.cmd, row.c);
        SCOPED_TRACE(name);
        checked.insert(name);
        // Points into the parsed script, which stays alive and unchanged for the whole test.
        const nlohmann::ordered_json* params = nullptr;
        for (const auto& rule : script.at("requests")) {
            // A row without a sub-command matches only a rule that has no "c" at all. A row for
            // "bs" with 6 therefore skips both a plain "bs" rule and "bs" with another number.
            const bool sameC = row.c ? rule.contains("c") && rule.at("c") == *row.c : !rule.contains("c");
            // There is no break, so if two rules shared a command and sub-command the last would
            // be used. Only the first scripted response of a rule is decoded.
            if (rule.at("cmd") == row.cmd && sameC) params = &rule.at("responses").at(0).at("params");
        }
        ASSERT_TRUE(params) << "no scripted answer";
        ParamObject answer;
        std::string error;
        ASSERT_TRUE(devserver::ParamsFromJson(*params, answer, error)) << error;
        const DecodedResponse decoded = Decode(row.cmd, answer);
        EXPECT_TRUE(decoded.known);
        row.check(decoded.deliveries);
    }
    // Fails both ways: a rule added to the script without a row, and a row whose rule has gone.
    // Being sets, they don't reveal a name listed twice.
    EXPECT_EQ(scripted, checked);
}

// Calls the decoder directly and without a context, unlike the fixture's helper, so nothing
// supplies tables or inventory. Each scripted answer must still be recognised.
TEST_F(ResponseDecoderTest, DecodingOnAFreshEngineMakesNoClientAndNoTables) {
    std::ifstream in(decodingrows::ScriptPath());
    ASSERT_TRUE(in) << decodingrows::ScriptPath();
    const auto script = nlohmann::ordered_json::parse(in);
    for (const auto& rule : script.at("requests")) {
        ParamObject answer;
        std::string error;
        ASSERT_TRUE(devserver::ParamsFromJson(rule.at("responses").at(0).at("params"), answer, error)) << error;
        EXPECT_TRUE(ResponseDecoder::Decode(rule.at("cmd"), answer).known);
    }
    // Searched after the whole script has been decoded, so an object created by any one of the
    // rules would be found here.
    EXPECT_TRUE(engine::FindObjectsOfType<X_Client>(true).empty());
    EXPECT_TRUE(engine::FindObjectsOfType<X_DatabaseManager>(true).empty());
    EXPECT_FALSE(engine::GameObject::Find(X_Client::OBJECT_NAME));
}

// Uses "bs" as the carrier for fields that are read the same way whatever the record is. The
// expected values also fix the defaults: -1 for a missing "em", 0 for a missing "idx" or "c", and
// an empty text.
TEST_F(ResponseDecoderTest, CommonFieldsOfSuccessAndFailure) {
    struct Case {
        const char* name;
        ParamObject params;
        int status, em, idx, _msg;
        const char* msg;
    };
    // The sub-command comes from "c" alone: "_msg" 7 with "c" 3 gives 3, and "_m" 7 without "c"
    // gives 0, not 7. A missing "s" gives status 1, even when "em" is present.
    const Case cases[] = {
        {"failure with label, index and text", ParamObject().PutInt("s", 0).PutInt("c", 6).PutInt("em", 4).PutInt("idx", 2).PutUtfString("msg", "no energy"),
         0, 4, 2, 6, "no energy"},
        {"\"m\" wins over \"msg\"", ParamObject().PutInt("s", 0).PutUtfString("msg", "a").PutUtfString("m", "b"), 0, -1, 0, 0, "b"},
        {"\"c\" replaces \"_msg\"", ParamObject().PutInt("s", 0).PutInt("_msg", 7).PutInt("c", 3), 0, -1, 0, 3, ""},
        {"\"c\" replaces \"_m\"", ParamObject().PutInt("s", 0).PutInt("_m", 7), 0, -1, 0, 0, ""},
        {"no status is success", ParamObject().PutInt("c", 999).PutInt("em", 1), 1, 1, 0, 999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedResponse decoded = Decode("bs", c.params);
        ASSERT_EQ(decoded.deliveries.size(), 1u);
        const N_Packet& p = decoded.deliveries[0];
        EXPECT_EQ(p.code, CODE::BATTLE_STAGE);
        EXPECT_EQ(p.status, c.status);
        EXPECT_EQ(p.em, c.em);
        EXPECT_EQ(p.idx, c.idx);
        EXPECT_EQ(p._msg, c._msg);
        EXPECT_EQ(p.msg, c.msg);
        // A failure carries no record; a success of "bs" carries its battle record.
        EXPECT_EQ(p.obj.has_value(), c.status != 0);
    }
}

// The same parameters with a success status would have effects: a complete credential pair, a
// version number, a reconnect request. With "s" 0 each must shrink to one bare packet that still
// reports the failure.
TEST_F(ResponseDecoderTest, FailedAnswersAreNeitherDecodedNorApplied) {
    const struct {
        const char* cmd;
        ParamObject params;
    } cases[] = {
        {"act", ParamObject().PutInt("s", 0).PutInt("c", 442).PutUtfString("j", R"({"u":"x","t":"y"})")},
        {"act", ParamObject().PutInt("s", 0).PutInt("c", 445).PutInt("idx", 99)},
        {"r", ParamObject().PutInt("s", 0).PutInt("nrc", 1)},
        {"eqp", ParamObject().PutInt("s", 0).PutInt("c", 77)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        const DecodedResponse decoded = Decode(c.cmd, c.params);
        ASSERT_EQ(decoded.deliveries.size(), 1u);
        EXPECT_EQ(decoded.deliveries[0].status, 0);
        EXPECT_FALSE(decoded.deliveries[0].obj.has_value());
        EXPECT_FALSE(decoded.uniqueId || decoded.token || decoded.serverVersion || decoded.retry);
    }
}

// The answer says "s" 0, yet the packet must carry status 1. The time travels twice, as decimal
// text in the packet and as a number beside it; 1767225600123 is far below 2^53, so the double
// holds it exactly and can be compared with ==.
TEST_F(ResponseDecoderTest, TimeSyncSetsTheClockAndSucceedsWhateverItsStatus) {
    const DecodedResponse decoded = Decode("st", ParamObject().PutLong("t", 1767225600123).PutInt("s", 0));
    ASSERT_EQ(decoded.deliveries.size(), 1u);
    EXPECT_EQ(decoded.deliveries[0].status, 1);
    EXPECT_EQ(decoded.deliveries[0].msg, "1767225600123");
    ASSERT_TRUE(decoded.currentTime);
    EXPECT_EQ(*decoded.currentTime, 1767225600123.0);
}

// A usable time is a positive integer parameter. Text, doubles and bools are refused even when
// their value would make sense, and zero or negative numbers are refused although their type is
// right.
TEST_F(ResponseDecoderTest, ATimeSyncWithoutAUsableTimeIsDroppedAndLeavesTheClock) {
    const struct {
        const char* name;
        ParamObject params;
    } cases[] = {
        {"no time", ParamObject().PutInt("s", 1)},
        {"time as text", ParamObject().PutUtfString("t", "1767225600123")},
        {"time as a double", ParamObject().PutDouble("t", 1767225600123.0)},
        {"time as a bool", ParamObject().PutBool("t", true)},
        {"time zero", ParamObject().PutLong("t", 0)},
        {"time before 1970", ParamObject().PutInt("t", -5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the warning of the previous case would satisfy the log check below for a
        // case that logged nothing.
        GetEngine().GetLog().Clear();
        const DecodedResponse decoded = Decode("st", c.params);
        // The command is recognised even though its content is dropped, which sets this apart from
        // an unknown command.
        EXPECT_TRUE(decoded.known);
        EXPECT_FALSE(decoded.currentTime);
        EXPECT_TRUE(decoded.deliveries.empty());
        EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "server time \"t\""));
    }
    // A 32-bit time is still a time.
    const DecodedResponse small = Decode("st", ParamObject().PutInt("t", 1000));
    ASSERT_TRUE(small.currentTime);
    EXPECT_EQ(*small.currentTime, 1000.0);
}

// An answer can be empty for two reasons that must not be mixed up: "zz" is not known at all,
// while "pv" is known and simply has nothing to deliver.
TEST_F(ResponseDecoderTest, UnknownCommandsAreDroppedAndDoNotCount) {
    const DecodedResponse decoded = Decode("zz", ParamObject().PutInt("c", 1));
    EXPECT_FALSE(decoded.known);
    EXPECT_TRUE(decoded.deliveries.empty());
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "\"zz\""));
    // The command text holds a raw escape character. The log must show it as the four characters
    // \x1B, so that text from an answer can't act as a terminal control sequence.
    Decode("z\x1B[2Jz", ParamObject().PutInt("c", 1));
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "unknown command \"z\\x1B[2Jz\"")) << "quoted escaped";
    // The direct player-versus-player answer is known, so it counts, but delivers nothing.
    const DecodedResponse pvp = Decode("pv", ParamObject());
    EXPECT_TRUE(pvp.known);
    EXPECT_TRUE(pvp.deliveries.empty());
}

// A readable login text yields five packets and a readable daily text one more, so both give 6. A
// text that is absent or unreadable takes away only its own share.
TEST_F(ResponseDecoderTest, PostLoginDeliversEachPresentTextAndReconnectsOnRequest) {
    const std::string login = Json({{"Items", "IM040,4"}, {"ItemsE", "IM040"}, {"Torqas", "GD001"}, {"TorqasE", "GD001"}, {"AugChipsE", ""}});
    const std::string daily = Json({{"r", "IM001,100"}});
    struct Case {
        const char* name;
        ParamObject params;
        std::size_t deliveries;
        bool retry;
    };
    // In the unreadable case "{" is not valid JSON, while "[]" is valid but not an object; both
    // count as no text. With "nrc" 1 nothing is delivered even though both texts are good, and
    // "nrc" 2 changes nothing.
    const Case cases[] = {
        {"both texts", ParamObject().PutUtfString("j", login).PutUtfString("j1", daily), 6, false},
        {"login text only", ParamObject().PutUtfString("j", login), 5, false},
        {"daily reward only", ParamObject().PutUtfString("j1", daily), 1, false},
        {"neither", ParamObject(), 0, false},
        {"unreadable texts", ParamObject().PutUtfString("j", "{").PutUtfString("j1", "[]"), 0, false},
        {"reconnect", ParamObject().PutInt("nrc", 1).PutUtfString("j", login).PutUtfString("j1", daily), 0, true},
        {"nrc other than 1", ParamObject().PutInt("nrc", 2).PutUtfString("j", login), 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedResponse decoded = Decode("r", c.params);
        EXPECT_EQ(decoded.deliveries.size(), c.deliveries);
        EXPECT_EQ(decoded.retry, c.retry);
    }
    // Order: Torqa, items, equipped potions (counted from this answer's items), equipped Torqa,
    // chips (none for an empty text), daily reward.
    const DecodedResponse decoded = Decode("r", cases[0].params);
    ASSERT_EQ(decoded.deliveries.size(), 6u);
    EXPECT_NE(Value<std::vector<std::shared_ptr<P_Torqa>>>(decoded.deliveries[0]), nullptr);
    EXPECT_NE(Value<std::vector<std::shared_ptr<P_Item>>>(decoded.deliveries[1]), nullptr);
    const auto* potions = Value<std::vector<P_ItemEquipped>>(decoded.deliveries[2]);
    ASSERT_TRUE(potions && potions->size() == 1);
    // The fixture's inventory is empty here, so the 4 can only come from "IM040,4" in the same
    // answer.
    EXPECT_EQ((*potions)[0].obj.q, 4);
    EXPECT_NE(Value<std::vector<P_TorqaEquipped>>(decoded.deliveries[3]), nullptr);
    const auto* chips = Value<std::vector<P_AugChipEquipped>>(decoded.deliveries[4]);
    ASSERT_TRUE(chips);
    EXPECT_TRUE(chips->empty());
    EXPECT_NE(Record<N_DailyLoginPostLogin>(decoded.deliveries[5]), nullptr);
    // The tables' own rows keep their counts.
    EXPECT_EQ(tables.GetPItemByID("IM040")->quantity, -1);
}

// The packets for "j2" and "j3" carry the sub-commands 102 and 104 in place of the answer's own 2,
// and come before the result. The order matters, as the result is read from the back.
TEST_F(ResponseDecoderTest, ShadowBattleEndDeliversTheLadderPartsThatArePresentBeforeTheResult) {
    const std::string result = Json({{"sid", ""}, {"r", 2}});
    const std::string player = Json({{"r", 1100}});
    const std::string state = Json({{"fc", 1}});
    struct Case {
        const char* name;
        ParamObject params;
        std::vector<int> msgs;
    };
    // In the last case the player text doesn't parse, so 102 is left out while 104 and the result
    // still come through: one bad part doesn't cost the others.
    const Case cases[] = {
        {"all three", ParamObject().PutInt("c", 2).PutUtfString("j", result).PutUtfString("j2", player).PutUtfString("j3", state),
         {102, 104, 2}},
        {"result only", ParamObject().PutInt("c", 2).PutUtfString("j", result), {2}},
        {"player only", ParamObject().PutInt("c", 2).PutUtfString("j", result).PutUtfString("j2", player), {102, 2}},
        {"state only, player unreadable",
         ParamObject().PutInt("c", 2).PutUtfString("j", result).PutUtfString("j2", "nope").PutUtfString("j3", state), {104, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedResponse decoded = Decode("b1", c.params);
        std::vector<int> msgs;
        for (const N_Packet& p : decoded.deliveries) msgs.push_back(p._msg);
        EXPECT_EQ(msgs, c.msgs);
        // back() on an empty vector is undefined, so this must stop the test first.
        ASSERT_FALSE(decoded.deliveries.empty());
        const auto end = Record<N_BattleResult>(decoded.deliveries.back());
        ASSERT_TRUE(end);
        EXPECT_EQ(end->r, 2);
        // Missing statistics are an empty record, never none.
        EXPECT_EQ(end->nbi.bt, 0);
    }
}

// Empty objects are readable, so each of the three texts still yields a record with default
// values. The three record types show that no packet was overwritten by a later one.
TEST_F(ResponseDecoderTest, EachDeliveryIsAPacketOfItsOwn) {
    const DecodedResponse decoded = Decode(
        "b1", ParamObject().PutInt("c", 2).PutUtfString("j", "{}").PutUtfString("j2", "{}").PutUtfString("j3", "{}"));
    ASSERT_EQ(decoded.deliveries.size(), 3u);
    EXPECT_NE(Record<N_ShadowBattleInformation>(decoded.deliveries[0]), nullptr);
    EXPECT_NE(Record<N_ShadowBattleUserData>(decoded.deliveries[1]), nullptr);
    EXPECT_NE(Record<N_BattleResult>(decoded.deliveries[2]), nullptr);
}

// The id and the token are replaced together or not at all; an empty id counts as missing. In each
// case one packet without a record is delivered, so a caller learns of the success but must take
// the credentials from the response's own fields.
TEST_F(ResponseDecoderTest, AccountBindingReplacesTheCredentialsOnlyWithACompletePair) {
    struct Case {
        const char* name;
        ParamObject params;
        bool replaced;
    };
    const Case cases[] = {
        {"both", ParamObject().PutInt("c", 442).PutUtfString("j", R"({"u":"acct-9","t":"tok-9","did":"d"})"), true},
        {"no text", ParamObject().PutInt("c", 442), false},
        {"unreadable", ParamObject().PutInt("c", 442).PutUtfString("j", R"({"u":5})"), false},
        {"empty id", ParamObject().PutInt("c", 442).PutUtfString("j", R"({"u":"","t":"tok-9"})"), false},
        {"no token", ParamObject().PutInt("c", 442).PutUtfString("j", R"({"u":"acct-9"})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedResponse decoded = Decode("act", c.params);
        ASSERT_EQ(decoded.deliveries.size(), 1u);
        EXPECT_FALSE(decoded.deliveries[0].obj.has_value());
        EXPECT_EQ(decoded.uniqueId.has_value(), c.replaced);
        EXPECT_EQ(decoded.token.has_value(), c.replaced);
        // Reading either optional is valid only when it was filled.
        if (c.replaced) {
            EXPECT_EQ(*decoded.uniqueId, "acct-9");
            EXPECT_EQ(*decoded.token, "tok-9");
        }
    }
}

// Both answers carry the same marker in their values, so a single search covers id, token and
// name. The third call takes the path where the text is missing.
TEST_F(ResponseDecoderTest, CredentialsAndTheUserRecordNeverReachTheLog) {
    server::SLogger::isDebug = true;
    Decode("act", ParamObject().PutInt("c", 442).PutUtfString("j", R"({"u":"acct-xqmark","t":"tok-xqmark"})"));
    Decode("su", ParamObject().PutInt("c", 1).PutUtfString("j", R"({"n":"nick-xqmark"})"));
    Decode("act", ParamObject().PutInt("c", 442));
    EXPECT_FALSE(GetEngine().GetLog().AnyContains("xqmark"));
    // Other answers are written while the flag is set.
    Decode("ss", ParamObject().PutInt("c", 2).PutUtfString("nn", "Bobby"));
    // Shows that answer logging really was on. Otherwise the check above would pass simply because
    // nothing was written.
    EXPECT_TRUE(GetEngine().GetLog().AnyContains("Bobby"));
}

// The version number is taken from "idx", and the packet is still delivered beside it. A kick, in
// contrast, delivers no packet and reports only through the disconnect fields.
TEST_F(ResponseDecoderTest, LatestVersionAndKicks) {
    const DecodedResponse version = Decode("act", ParamObject().PutInt("c", 445).PutInt("idx", 73));
    ASSERT_TRUE(version.serverVersion);
    EXPECT_EQ(*version.serverVersion, 73);
    EXPECT_EQ(version.deliveries.size(), 1u);

    struct Case {
        const char* reason;
        NetworkEnum::DISCONNECTED_REASON expected;
        const char* text;
    };
    // "dual_login" is a keyword: it selects its own reason and leaves the text empty. Other
    // reasons, the empty one included, become KICKED with the reason passed on as text.
    const Case cases[] = {
        {"dual_login", NetworkEnum::DISCONNECTED_REASON::DUAL_LOGIN, ""},
        {"banned by moderator", NetworkEnum::DISCONNECTED_REASON::KICKED, "banned by moderator"},
        {"", NetworkEnum::DISCONNECTED_REASON::KICKED, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const DecodedResponse kick = Decode("kick", ParamObject().PutUtfString("reason", c.reason));
        EXPECT_TRUE(kick.deliveries.empty());
        ASSERT_TRUE(kick.disconnect);
        EXPECT_EQ(*kick.disconnect, c.expected);
        EXPECT_EQ(kick.disconnectText, c.text);
    }
}

// Covers sub-commands whose record depends on which parameters are there. Using at(0) makes an
// answer that delivered nothing throw and fail the test, where plain indexing would be undefined.
TEST_F(ResponseDecoderTest, BattleRowsThatDependOnWhatIsPresent) {
    // BEGIN: an enemy record when "j" has one, the battle record for an empty "j", none for a bad one.
    const auto begin = Decode("bs", ParamObject().PutInt("c", 1).PutUtfString("sid", "SE002"));
    const auto battle = Record<P_Battle>(begin.deliveries.at(0));
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->stageId, "SE002");
    EXPECT_FALSE(Decode("bs", ParamObject().PutInt("c", 1).PutUtfString("j", "x")).deliveries.at(0).obj.has_value());
    // GET_ENEMY: the index when "i" is there, else the enemy record; under "b1" always the index.
    EXPECT_NE(Record<N_Enemy>(Decode("bs", ParamObject().PutInt("c", 9).PutUtfString("j", "{}")).deliveries.at(0)), nullptr);
    EXPECT_EQ(*Value<int>(Decode("b1", ParamObject().PutInt("c", 9)).deliveries.at(0)), 0);
    // GET_STAT: "i" fills the index only while it is 0.
    EXPECT_EQ(Decode("bs", ParamObject().PutInt("c", 13).PutInt("i", 2)).deliveries.at(0).idx, 2);
    // An "idx" of 5 sent by the answer wins over "i" 2.
    EXPECT_EQ(Decode("bs", ParamObject().PutInt("c", 13).PutInt("i", 2).PutInt("idx", 5)).deliveries.at(0).idx, 5);
    // CANCEL_SKILL keys are each optional; a cancellation without index keeps 999.
    const auto cancel = Record<N_SkillCancellation>(Decode("bs", ParamObject().PutInt("c", 998)).deliveries.at(0));
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->index, 999);
}

// Entries are split at ";" and a reward's id from its quantity at ",". The two lists treat empty
// text differently: no rewards, but one enemy with an empty id.
TEST_F(ResponseDecoderTest, StageEntryListsAreReadAsTheyStand) {
    struct Case {
        const char* name;
        const char* re;
        const char* en;
        std::vector<std::string> rewards;   // "id x quantity"
        std::vector<std::string> enemies;
    };
    // "bad" has no comma and "IM040,x" has no number, so both become an item with empty id and
    // quantity 0, shown as "x0". The id is dropped even where it was readable, and the entry keeps
    // its place, so later positions don't shift.
    const Case cases[] = {
        {"empty rewards are an empty list", "", "GD004", {}, {"GD004"}},
        {"an empty enemy text is one empty id", "IM001,5", "", {"IM001x5"}, {""}},
        {"a malformed entry keeps its place empty", "IM001,5;bad;IM040,x", "GD001;GD002", {"IM001x5", "x0", "x0"},
         {"GD001", "GD002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedResponse decoded =
            Decode("bs", ParamObject().PutInt("c", 6).PutUtfString("re", c.re).PutUtfString("en", c.en).PutUtfString("psm", "{"));
        ASSERT_EQ(decoded.deliveries.size(), 1u);
        const auto enter = Record<N_EnterStage>(decoded.deliveries[0]);
        ASSERT_TRUE(enter);
        std::vector<std::string> rewards;
        for (const N_Item& item : enter->rewards) rewards.push_back(item.id + "x" + std::to_string(item.q));
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(enter->enemyIds, c.enemies);
        EXPECT_TRUE(enter->stageMultipliers.c.empty());   // "psm" did not read
    }
}

// A readable text gives three packets, and a usable price adds a fourth. A bad price costs only
// that fourth packet, while a text that is missing or has a field of the wrong type costs them
// all.
TEST_F(ResponseDecoderTest, EquipmentSyncDropsWhollyOrLeavesOutOnlyThePrice) {
    struct Case {
        const char* name;
        ParamObject params;
        std::size_t deliveries;
    };
    // The first text is valid JSON, but "IE" is a number where text is needed, which makes the
    // whole record unreadable. A price is one id, one comma and one number; a space before the
    // number is allowed.
    const Case cases[] = {
        {"unreadable text", ParamObject().PutInt("c", 1).PutUtfString("j", "{\"IE\":1}"), 0},
        {"no text", ParamObject().PutInt("c", 1), 0},
        {"price without comma", ParamObject().PutInt("c", 1).PutUtfString("j", R"({"IE":"IM040","NSP":"IM087"})"), 3},
        {"price not a number", ParamObject().PutInt("c", 1).PutUtfString("j", R"({"NSP":"IM087,ten"})"), 3},
        {"price with two commas", ParamObject().PutInt("c", 1).PutUtfString("j", R"({"NSP":"IM087,1,2"})"), 3},
        {"good price", ParamObject().PutInt("c", 1).PutUtfString("j", R"({"NSP":"IM087, 20"})"), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decode("eqp", c.params).deliveries.size(), c.deliveries);
    }
}

// Here the counts come from the inventory lent through the context, whereas a login answer counts
// from its own item list.
TEST_F(ResponseDecoderTest, EquippedSlotsCountWhatThePlayerHolds) {
    // Copies the table's row, so setting the quantity changes only the held item.
    auto held = std::make_shared<P_Item>(*tables.GetPItemByID("IM040"));
    held->quantity = 6;
    inventory.push_back(held);
    const DecodedResponse decoded = Decode("eqp", ParamObject().PutInt("c", 1).PutUtfString("j", R"({"IE":"IM040;IM087"})"));
    const auto* potions = Value<std::vector<P_ItemEquipped>>(decoded.deliveries.at(0));
    ASSERT_TRUE(potions);
    ASSERT_EQ(potions->size(), 2u);
    EXPECT_EQ((*potions)[0].obj.q, 6);
    // The slot is kept with quantity 0 rather than left out, so positions still match the order of
    // ids in the answer.
    EXPECT_EQ((*potions)[1].obj.q, 0);   // equipped but not held
}

// Presence and type decide, not content: a number under "o" counts as missing and drops the
// answer, while an empty "n" is accepted and delivers a packet without a record.
TEST_F(ResponseDecoderTest, ItemChangesNeedBothIdTexts) {
    EXPECT_TRUE(Decode("eqp", ParamObject().PutInt("c", 3).PutUtfString("o", "IM040")).deliveries.empty());
    EXPECT_TRUE(Decode("eqp", ParamObject().PutInt("c", 3).PutUtfString("n", "IM040").PutInt("o", 1)).deliveries.empty());
    const DecodedResponse cleared = Decode("eqp", ParamObject().PutInt("c", 3).PutUtfString("n", "").PutUtfString("o", "IM040"));
    ASSERT_EQ(cleared.deliveries.size(), 1u);
    EXPECT_FALSE(cleared.deliveries[0].obj.has_value());
}

// The packet must still arrive, since only its record is lost. The texts cover broken JSON, valid
// JSON that isn't an object, a field of the wrong type, empty text and extra content after a
// complete object.
TEST_F(ResponseDecoderTest, UnreadableRecordsLeaveThePacketEmpty) {
    const struct {
        const char* cmd;
        int c;
        std::string j;
    } cases[] = {
        {"act", 4, "{\"c\":[{\"id\":5}]}"}, {"act", 12, "not json"}, {"ml", 1, "null"}, {"gct", 1, "{\"gcte\":[]}"},
        {"b1", 101, "[1,2]"},                {"ss", 12, "{\"ac\":7}"}, {"bs", 5, ""},     {"ch", 0, "{\"ts\":\"x\"}"},
        {"ch", 0, std::string("{}\0junk", 7)}, {"ch", 0, "{} {}"},
    };
    for (const auto& c : cases) {
        // One of the texts contains a zero byte, so it is escaped before it goes into the trace.
        SCOPED_TRACE(std::string(c.cmd) + "/" + std::to_string(c.c) + " " + engine::EscapeForLog(c.j));
        const DecodedResponse decoded = Decode(c.cmd, ParamObject().PutInt("c", c.c).PutUtfString("j", c.j));
        ASSERT_EQ(decoded.deliveries.size(), 1u);
        EXPECT_FALSE(decoded.deliveries[0].obj.has_value());
    }
    // Lists inside an answer's own record stay empty instead.
    const auto social = Record<P_Social>(Decode("ss", ParamObject().PutInt("c", 1).PutUtfString("j", "[")).deliveries.at(0));
    ASSERT_TRUE(social);
    EXPECT_TRUE(social->socials.c.empty());
}

// Spaces around the number are tolerated and negatives are kept. Empty text, non-numbers and
// values too large for an int, such as 99999999999, fall back to 1.
TEST_F(ResponseDecoderTest, RewardedAdvertsAfterABattleReadTheTextAsANumber) {
    const struct {
        const char* msg;
        int expected;
    } cases[] = {{"3", 3}, {" -2 ", -2}, {"", 1}, {"x", 1}, {"99999999999", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        const DecodedResponse decoded = Decode("act", ParamObject().PutInt("c", 15).PutUtfString("msg", c.msg));
        EXPECT_EQ(*Value<int>(decoded.deliveries.at(0)), c.expected);
    }
}

// These two entry points bypass Decode and its context, and return packets directly.
TEST_F(ResponseDecoderTest, ModeratorMessagesAndLatency) {
    // A null pointer is accepted and gives no packet.
    EXPECT_FALSE(ResponseDecoder::ModeratorMessage(nullptr));
    const ParamObject data = ParamObject().PutInt("c", 2).PutUtfString("j", R"({"sid":"mod","m":"maintenance at noon"})");
    const auto chat = ResponseDecoder::ModeratorMessage(&data);
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->code, CODE::CHAT);
    EXPECT_EQ(chat->_msg, 2);
    // The data has no "s", but unlike an answer that goes through Decode, where that means status
    // 1, the packet keeps -1.
    EXPECT_EQ(chat->status, -1);
    const auto line = Record<N_Chat>(*chat);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->m, "maintenance at noon");

    // The packet belongs to no request, hence the code NONE, but it is marked successful and
    // carries the latency unchanged in its record.
    const N_Packet ping = ResponseDecoder::PingPong(42);
    EXPECT_EQ(ping.code, CODE::NONE);
    EXPECT_EQ(ping.status, 1);
    const auto latency = Record<N_PingPong>(ping);
    ASSERT_TRUE(latency);
    EXPECT_EQ(latency->latency, 42);
}

} // namespace
