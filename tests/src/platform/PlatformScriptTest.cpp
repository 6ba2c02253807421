/*
 * Checks the parts of PlatformScript that need no server: form checks, the cipher and envelope,
 * answer decoding, mirror list parsing and the calls into the desktop plug-in. Most tests run a
 * table of inputs through one function, with SCOPED_TRACE naming the row that failed. Tests of the
 * plug-in script its answers beforehand and afterwards read the call log to see what was asked of
 * it and in which order. A second fixture starts the engine with an unusable key to show that
 * sealing then yields empty text.
 */
#include "platform/PlatformScript.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/io/ProtectedStore.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"
#include "net/X_Client.h"
#include "platform/KvPlatformEnc.h"
#include "platform/PlatformAnswer.h"

namespace {

using P = PlatformScript;

// Runs on the engine's test defaults, without a devserver. Calls() is the log of what was asked of
// outside services, looked up by service name, and Plugin() is the desktop plug-in, whose `script`
// fields decide its answers and must be set before the call under test.
class PlatformScriptTest : public engine::testing::EngineTest {
protected:
    engine::ServiceCallLog& Calls() { return GetEngine().GetSystem<engine::OutsideServices>()->Calls(); }
    engine::com::kv::platform::DesktopPlatformSingleton& Plugin() {
        return *GetEngine().GetSystem<engine::OutsideServices>()->DesktopPlatform();
    }
};

/// Records what the platform raises.
class LoginProbe : public engine::Component {
public:
    std::vector<std::vector<std::string>> successes;
    std::vector<std::string> failures;
    std::vector<bool> rewards;
    void Success(std::vector<std::string> data) { successes.push_back(std::move(data)); }
    void Failed(std::string msg) { failures.push_back(std::move(msg)); }
    void Reward(bool ok) { rewards.push_back(ok); }
};

// An empty answer means the form may be sent. A row with several faults pins the order: "Ana 2"
// with email "bad" reports the name, and a change form with an empty email and three bad passwords
// reports the email. Passwords of 6 to 16 characters pass, both ends included, so 5 and 17 are the
// rows just outside.
TEST_F(PlatformScriptTest, FormChecksAnswerTheFirstFailingCheckInOrder) {
    struct Case {
        const char* form;
        std::vector<std::string> args;
        std::string expected;
    };
    const std::string ok = "ana@example.com";
    const Case cases[] = {
        {"login", {"", "secret1"}, P::EMAIL_EMPTY},
        {"login", {"ANA@EXAMPLE.COM", "secret1"}, P::EMAIL_INVALID},
        {"login", {"Ana@example.com", "secret1"}, ""},             // the pattern may match part of the text
        {"login", {ok, "12345"}, P::PASSWORD_LENGTH},
        {"login", {ok, "123456"}, ""},
        {"login", {ok, "1234567890123456"}, ""},
        {"login", {ok, "12345678901234567"}, P::PASSWORD_LENGTH},
        {"forget", {""}, P::EMAIL_EMPTY},
        {"forget", {"no-at-sign"}, P::EMAIL_INVALID},
        {"forget", {ok}, ""},
        {"change", {"", "x", "y", "z"}, P::EMAIL_EMPTY},
        {"change", {ok, "12345", "abcdef", "abcdef"}, P::PASSWORD_LENGTH},
        {"change", {ok, "123456", "abc", "abc"}, P::NEW_PASSWORD_LENGTH},
        {"change", {ok, "123456", "abcdef", "abcdeg"}, P::NEW_PASSWORD_MISMATCH},
        {"change", {ok, "123456", "abcdef", "abc"}, P::NEW_PASSWORD_MISMATCH},   // no length check of its own
        {"change", {ok, "123456", "abcdef", "abcdef"}, ""},
        {"register", {"", "secret1", "secret1", ok}, P::NAME_EMPTY},
        {"register", {"Ana 2", "secret1", "secret1", "bad"}, P::NAME_INVALID},   // the name is reported first
        {"register", {"Ana", "12345", "12345", ok}, P::PASSWORD_LENGTH},
        {"register", {"Ana", "secret1", "secret2", ok}, P::PASSWORD_MISMATCH},
        {"register", {"Ana", "secret1", "secret1", ""}, P::EMAIL_EMPTY},
        {"register", {"Ana", "secret1", "secret1", "bad"}, P::EMAIL_INVALID},
        {"register", {"Anne-Marie O'Neil Jr.", "secret1", "secret1", ok}, ""},
    };
    for (const Case& c : cases) {
        // Every row needs at least one argument for this trace, and as many as its form reads
        // below: two for login, one for forget, four for change and register.
        SCOPED_TRACE(std::string(c.form) + " " + c.args[0]);
        const std::string form = c.form;
        std::string got;
        // The form name picks the check, and a name that matches none of the first three is
        // treated as a register form.
        if (form == "login") got = P::CheckLogin(c.args[0], c.args[1]);
        else if (form == "forget") got = P::CheckForgetPassword(c.args[0]);
        else if (form == "change") got = P::CheckChangePassword(c.args[0], c.args[1], c.args[2], c.args[3]);
        else got = P::CheckRegister(c.args[0], c.args[1], c.args[2], c.args[3]);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(PlatformScriptTest, EmailAddressesFollowTheLowerCasePatternFoundAnywhere) {
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"ana@example.com", true},         {"Ana@example.com", true},      {"ANA@EXAMPLE.COM", false},
        {"ana.b+x@mail.example.org", true}, {"a@bcd", true},               // the dots match any character
        {"a@b.c", true},                   {"a@b", false},                {"a@bc", false},
        {"@example.com", false},           {"ana@-x.com", false},         {"ana@x-.com", false},
        {"x y ana@example.com z", true},   {"ana@ex\nmple", false},        {"ana@e\nx", false},
        {"ana@", false},                   {"", false},                   {"ana@EXAMPLE.com", false},
        {"{|}@ab-c.de", true},             {"ana\xc3\xa9@example.com", false},
        {"ana@b\xc3\xbc" "cher.de", true},   // the dot takes a whole character: "ü"
        {"ana@b\xe2\x82\xac" "c", true},    {"ana@b\xc3\xbc", false},
        {"ana@b\xf0\x9f\x98\x80" "c", false},   // beyond the BMP: two units, the dot takes one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(P::IsEmail(c.text), c.ok);
    }
}

// Counting bytes would turn the first and last answers around: 10 bytes lie inside the range of 6
// to 16, and 32 lie outside it.
TEST_F(PlatformScriptTest, PasswordLengthsCountCharactersNotBytes) {
    EXPECT_EQ(P::CheckLogin("ana@example.com", "ééééé"), P::PASSWORD_LENGTH);       // 5 characters, 10 bytes
    EXPECT_EQ(P::CheckLogin("ana@example.com", "éééééé"), "");
    EXPECT_EQ(P::CheckLogin("ana@example.com", "éééééééééééééééé"), "");           // 16 characters, 32 bytes
}

// Besides letters, a space, an apostrophe and a hyphen are accepted. Digits, an underscore and an
// empty name are not, and bytes that are not valid UTF-8 make the name fail instead of being
// skipped.
TEST_F(PlatformScriptTest, NamesTakeLettersOfAnyScript) {
    struct Case {
        const char* name;
        bool ok;
    };
    const Case cases[] = {
        {"Ana", true},     {"José Álvarez", true}, {"Дмитрий", true}, {"山田 太郎", true},
        {"O'Neil-Smith", true}, {"Ana2", false},   {"Ana_B", false},  {"", false},       {"\xff\xfe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(P::isName(c.name), c.ok);
    }
}

// Both directions answer failure with empty text and not with an exception, so callers have to
// test for an empty result. The cases cover another key, text that is not base64, empty input and
// a key of 5 bytes, which is no AES key length.
TEST_F(PlatformScriptTest, CipherRoundTripsAndRefusesWhatDoesNotOpen) {
    const std::string sealed = KvPlatformEnc::Encrypt("{\"a\":1}");
    // Checked first, because an empty result here would mean that sealing failed, and the round
    // trip below would tell nothing.
    ASSERT_FALSE(sealed.empty());
    EXPECT_EQ(KvPlatformEnc::Decrypt(sealed), "{\"a\":1}");
    EXPECT_EQ(KvPlatformEnc::Decrypt(sealed, "0123456789abcdef"), "");   // another key: the padding fails
    EXPECT_EQ(KvPlatformEnc::Decrypt("not base64!"), "");
    EXPECT_EQ(KvPlatformEnc::Decrypt(""), "");
    EXPECT_EQ(KvPlatformEnc::Encrypt("x", "short"), "");
    // Pins the digest of a fixed text as 32 lower-case hex digits. The envelope's hash is made by
    // the same function, so a change in it would show here first.
    EXPECT_EQ(KvPlatformEnc::GenerateHash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// The order of members is part of what is checked, both inside the sealed record and in the
// envelope around it, hence ordered_json throughout.
TEST_F(PlatformScriptTest, EnvelopeSealsTheCompletedRecordInItsMemberOrder) {
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        // The timestamp 5 is only a placeholder. BuildEnvelope overwrites it where it stands, so
        // it stays the third member, and appends APIKey at the end.
        nlohmann::ordered_json record = {{"email", "ana@example.com"}, {"password", "secret1"}, {"timestamp", 5}};
        const std::string envelope = platform->BuildEnvelope(record, 1767225600, silent);
        const nlohmann::ordered_json e = nlohmann::ordered_json::parse(envelope);
        std::vector<std::string> keys;
        for (const auto& [k, v] : e.items()) keys.push_back(k);
        // The silent form differs only by leaving out the version; content, language and hash are
        // made in the same way.
        if (silent) EXPECT_EQ(keys, (std::vector<std::string>{"content", "language", "hash"}));
        else EXPECT_EQ(keys, (std::vector<std::string>{"content", "language", "version", "hash"}));
        const std::string content = e["content"];
        EXPECT_EQ(KvPlatformEnc::Decrypt(content),
                  "{\"email\":\"ana@example.com\",\"password\":\"secret1\",\"timestamp\":1767225600,\"APIKey\":\"" +
                      PlatformScript::AppKey() + "\"}");
        // The hash covers the sealed text and not the plain record, joined by a dash to the same
        // timestamp that was put inside: content, then "-1767225600".
        EXPECT_EQ(e["hash"], KvPlatformEnc::GenerateHash(content + "-1767225600"));
        EXPECT_EQ(e["language"], PlatformScript::CLIENT_KIND);
    }
}

// An answer is sealed twice: the inner record is encrypted, placed under "content" in an outer
// object, and that object is encrypted again. Decode gives nothing if either layer fails to open
// or if the inner text is not an object.
TEST_F(PlatformScriptTest, AnswersDecodeOnlyWhenBothLayersOpen) {
    const std::string key = KvPlatformEnc::Key();
    // Builds a well-formed answer around any inner text, so a row made with it can fail only
    // because of what that text holds.
    const auto seal = [&](const std::string& inner) {
        return KvPlatformEnc::Encrypt(nlohmann::json{{"content", KvPlatformEnc::Encrypt(inner, key)}}.dump(), key);
    };
    // `decodes` and `result` are separate because a record without a result still decodes. Only
    // its result stays unset, and it is left to the caller to treat that as an error. A numeric
    // result 1 is read as the text "1".
    struct Case {
        const char* name;
        std::string body;
        bool decodes;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {"success", seal(R"({"result":"000","msg":"Welcome, Ana","content":{"uniqueId":"u1","token":"t1"}})"), true, "000"},
        {"numeric result", seal(R"({"result":1,"msg":"x"})"), true, "1"},
        {"no result", seal(R"({"msg":"x"})"), true, std::nullopt},
        {"inner not an object", seal("[1,2]"), false, std::nullopt},
        {"outer not sealed", nlohmann::json{{"content", "x"}}.dump(), false, std::nullopt},
        {"content not sealed", KvPlatformEnc::Encrypt(R"({"content":"AAAA"})", key), false, std::nullopt},
        {"wrong key", KvPlatformEnc::Encrypt(R"({"content":"AAAA"})", "0123456789abcdef"), false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = PlatformAnswer::Decode(c.body, key);
        // Ends the test on a mismatch, so that the lines below never look into an answer that is
        // not there.
        ASSERT_EQ(answer.has_value(), c.decodes);
        if (answer) {
            EXPECT_EQ(answer->result, c.result);
        }
    }
    // Depends on the success row staying first in the table.
    const auto full = PlatformAnswer::Decode(cases[0].body, key);
    EXPECT_EQ(full->msg, "Welcome, Ana");
    EXPECT_EQ(full->uniqueId, "u1");
    EXPECT_EQ(full->token, "t1");
}

// The text is split at each '|', and a separator at the end still yields an empty last part:
// "u1|t1|" gives three parts and "u1|t1" two. The third part sets isFromGPlus, true for "true" and
// false for the empty part. Empty text gives no parts at all, yet the event is still raised.
TEST_F(PlatformScriptTest, LoginSuccessSplitsTheTextAndSetsTheGameServicesFlag) {
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    engine::Ref<LoginProbe> probe = engine::GameObject::Create("Probe")->AddComponent<LoginProbe>();
    platform->_LoginSuccess.Add(*probe, &LoginProbe::Success);
    struct Case {
        const char* text;
        std::vector<std::string> data;
        bool gplusBefore;
        bool gplusAfter;
    };
    const Case cases[] = {
        {"u1|t1|true", {"u1", "t1", "true"}, false, true},
        {"u1|t1|", {"u1", "t1", ""}, true, false},
        {"u1|t1", {"u1", "t1"}, true, true},   // fewer parts keep the flag
        {"", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each row, so that the count of 1 below speaks of this call alone.
        probe->successes.clear();
        // Each row starts from a chosen flag, mostly the opposite of the expected one, which tells
        // a flag that was set from one that was left alone.
        platform->isFromGPlus = c.gplusBefore;
        platform->loginSuccess(c.text);
        ASSERT_EQ(probe->successes.size(), 1u);
        EXPECT_EQ(probe->successes[0], c.data);
        EXPECT_EQ(platform->isFromGPlus, c.gplusAfter);
    }
}

// The list comes as text with one address per line. Line ends of both kinds, blanks around an
// entry and a slash at its end are removed, and the order is kept because hosts are tried in turn.
// Entries that do not start with https are dropped. In these cases the result is never empty: when
// nothing is left, it holds the platform's own address.
TEST_F(PlatformScriptTest, MirrorListKeepsTrimmedHttpsEntriesAndFallsBackToTheOwnAddress) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> hosts;
    };
    const Case cases[] = {
        {"crlf", "https://a.example\r\nhttps://b.example\r\n", {"https://a.example", "https://b.example"}},
        {"blanks and empty lines", "  https://a.example  \n\n\t\nhttps://b.example/", {"https://a.example", "https://b.example"}},
        {"plain http skipped", "http://a.example\nhttps://b.example", {"https://b.example"}},
        {"nothing usable", "ftp://x\njavascript:alert(1)\n", {PlatformScript::LINK()}},
        {"empty", "", {PlatformScript::LINK()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlatformScript::MirrorHosts(c.text), c.hosts);
    }
}

// Milliseconds since 1970 become ticks of 100 nanoseconds counted from the year 1: 1767225600000
// times 10000 plus 621355968000000000 gives 639028224000000000. With bit 63 set and read as
// signed, that is -8584343812854775808, so the whole text is "-8584343812854775808-42".
TEST_F(PlatformScriptTest, CacheBustIsTheTaggedTickCountAndARandomPart) {
    // 2026-01-01 UTC: 639028224000000000 ticks; with the top bit set it reads negative.
    EXPECT_EQ(PlatformScript::CacheBust(1'767'225'600'000, 42),
              std::to_string(static_cast<std::int64_t>(639028224000000000ULL | (1ULL << 63))) + "-42");
    // The leading minus comes from the tag bit and not from the separator before the random part.
    EXPECT_EQ(PlatformScript::CacheBust(1'767'225'600'000, 0).front(), '-');
}

// The plug-in's answers are scripted before Init, which asks for them once and keeps them in the
// script's own fields.
TEST_F(PlatformScriptTest, InitHandsTheDeviceToThePluginAndKeepsItsAnswers) {
    Plugin().script.footer = " foot ";
    Plugin().script.allowAutoGpgs = true;
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    platform->Init(PlatformScript::AppKey(), "id", true);
    const auto calls = Calls().CallsTo("PlatformSingleton");
    // Only the first four calls are pinned by position, so further ones may follow. The context
    // and the device information must reach the plug-in before it is asked for anything.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].call, "SetContext");
    EXPECT_EQ(calls[1].call, "SetInformation");
    EXPECT_EQ(calls[1].args, (std::vector<std::string>{PlatformScript::AppKey(), platform->deviceId, platform->deviceName,
                                                        platform->deviceOS, PlatformScript::VERSION, "t", "id"}));
    EXPECT_EQ(calls[2].call, "GetF");
    EXPECT_EQ(calls[3].call, "IsAllowedAutoGPGS");
    // Kept with its blanks as received, here and in X_Client.
    EXPECT_EQ(platform->footer, " foot ");
    EXPECT_EQ(X_Client::Instance()->FOOTER, " foot ");   // sent trimmed in the game-server login
    EXPECT_TRUE(platform->IsAllowedAutoGPGS);
    EXPECT_EQ(platform->deviceId, profile.deviceId);
}

// Walks through the small forwarding calls in one go. The counts taken before and after a flag is
// set show which calls hold back when the plug-in has nothing ready.
TEST_F(PlatformScriptTest, BridgeCallsReachThePluginAsAsked) {
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    platform->ShowBanner(true);
    EXPECT_TRUE(Plugin().BannerShown());
    EXPECT_TRUE(Plugin().BannerTop());
    platform->HideBanner();
    EXPECT_FALSE(Plugin().BannerShown());
    // The blanks and the line break around the id are removed before it is passed on.
    platform->UnlockAchievement("  ach_first_win \n");
    EXPECT_EQ(Calls().Last("PlatformSingleton", "UnlockAchievement")->args, std::vector<std::string>{"ach_first_win"});
    // Without a loaded ad the method answers false and the plug-in is never asked to show one.
    // Once the flag is set, the same call answers true and asks exactly once.
    EXPECT_FALSE(platform->ShowInterstitial());
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowInterstitialAds"), 0u);
    Plugin().script.interstitialLoaded = true;
    EXPECT_TRUE(platform->ShowInterstitial());
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowInterstitialAds"), 1u);
    platform->ShowRewardedAds({});   // nothing loaded: no video asked for
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowRewardedVideo"), 0u);
    platform->showToast("hello");
    EXPECT_EQ(Plugin().Toasts(), std::vector<std::string>{"hello"});
    // The plain tick count, positive because it lacks the tag bit that CacheBust adds to the same
    // moment.
    EXPECT_EQ(platform->getSystemTicks(), 639028224000000000LL);   // the pinned 2026-01-01 UTC
}

// The callback is dropped once it has been paid. Platforms may report the end of a video more than
// once, and a callback still in place would hand out the reward again.
TEST_F(PlatformScriptTest, ARewardedVideoPaysItsCallbackOnce) {
    Plugin().script.rewardedLoaded = true;
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    engine::Ref<LoginProbe> probe = engine::GameObject::Create("Probe")->AddComponent<LoginProbe>();
    platform->ShowRewardedAds(engine::Action<bool>(*probe, &LoginProbe::Reward));
    // The video's result arrives with the next frame and not inside ShowRewardedAds.
    StepFrames(1);
    EXPECT_EQ(probe->rewards, std::vector<bool>{true});
    platform->OnRewardedVideoCallback();   // a second completion report of the same video
    EXPECT_EQ(probe->rewards, std::vector<bool>{true});
}

// isShowLogin is the latch: the first call sets it and the second returns without effect, so both
// counts stay at 1. Only clearing it, as done by hand below, lets the login be shown again.
TEST_F(PlatformScriptTest, ShowLoginRunsOnceUntilTheLoginRoadAllowsItAgain) {
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    platform->showLogin();
    platform->showLogin();
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowLogin"), 1u);
    EXPECT_EQ(Calls().Count("AttributionSdk", "Init"), 1u);
    platform->isShowLogin = false;
    platform->showLogin();
    EXPECT_EQ(Calls().Count("PlatformSingleton", "ShowLogin"), 2u);
    // Lets the pending answer arrive while the engine is still running, so that nothing is left
    // over when the test ends.
    StepFrames(1);   // the plug-in's error answer arrives
}

// The returned text tells the form what is wrong; it is Loading only when a request was really
// started.
TEST_F(PlatformScriptTest, AFailedCheckSendsNothing) {
    engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    EXPECT_EQ(platform->doLogin("", "secret1", PlatformScript::LOGIN_LINK()), PlatformScript::EMAIL_EMPTY);
    EXPECT_EQ(platform->doRegister("Ana1", "secret1", "secret1", "a@b.cd", "", PlatformScript::REGISTER_LINK()),
              PlatformScript::NAME_INVALID);
    // Text that is not UTF-8 cannot be serialised: nothing is sent rather than part of it.
    EXPECT_EQ(platform->doLogin("ana@example.com", "secret\xff", PlatformScript::LOGIN_LINK()), PlatformScript::UNKNOWN_ERROR);
    // Gives a request the frames it would need to start, as the two checks below would otherwise
    // pass simply by looking too early.
    StepFrames(2);
    EXPECT_FALSE(LogContains(engine::LogLevel::DEBUG, "NOT FOUND"));
    // Looks at the HTTP client itself, which would also show a request that is still waiting and
    // has logged nothing.
    EXPECT_EQ(GetEngine().GetSystem<engine::HttpClient>()->InFlight(), 0u);
}

/// An AES key of the wrong length seals nothing.
class PlatformScriptBadKeyTest : public engine::testing::EngineTest {
protected:
    // Written in the constructor, because the engine reads its configuration when it starts, after
    // construction.
    PlatformScriptBadKeyTest() { configFile = configFolder.Write("config.json", R"({"platform": {"aesKey": "short"}})"); }

    engine::testing::TempFolder configFolder{"config"};
};

// With no usable key the envelope is empty text and not a partly filled object, so a caller can
// tell from that alone that there is nothing to send. The cipher called without an explicit key
// uses the same configured one and fails in the same way.
TEST_F(PlatformScriptBadKeyTest, TheEnvelopeIsNotBuiltAndTheCipherAnswersNothing) {
    nlohmann::ordered_json record = {{"email", "ana@example.com"}};
    EXPECT_EQ(PlatformScript::Instance()->BuildEnvelope(record, 1, false), "");
    EXPECT_EQ(KvPlatformEnc::Encrypt("x"), "");
}

} // namespace
