/*
 * Drives PlatformScript's account calls over real HTTPS requests against the local devserver and
 * checks both ends: what the platform recorded and what the script raised, stored or returned. A
 * call such as doLogin answers at once with a status text, while its outcome comes frames later
 * through the success or failure event, so the tests step frames until a record or an event shows
 * up. The mirror list set in the fixture sends requests past a dead host first. Some tests replace
 * that list or a route to bring about the failures.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/ProtectedStore.h"
#include "engine/net/HttpClient.h"
#include "platform/KvPlatformEnc.h"
#include "platform/PlatformScript.h"
#include "PlatformFixture.h"
#include "tools/devserver/VoucherFront.h"

namespace {

/// Records what the platform raises.
class AnswerProbe : public engine::Component {
public:
    // Successes and failures are kept apart but counted together by Events(), so a test can wait
    // for whichever comes, or show that neither did.
    std::vector<std::vector<std::string>> successes;
    std::vector<std::string> failures;
    void Success(std::vector<std::string> data) { successes.push_back(std::move(data)); }
    void Failed(std::string msg) { failures.push_back(std::move(msg)); }
    std::size_t Events() const { return successes.size() + failures.size(); }
};

class PlatformScriptNetTest : public platformtest::PlatformFixture {
protected:
    // The account and the mirror list need `platform`, which the base creates in its own
    // OnEngineStarted, so that runs first.
    void OnEngineStarted() override {
        PlatformFixture::OnEngineStarted();
        AddAna();
        // The first mirror refuses connections; the second is the devserver.
        platform->SetMirrorList("https://127.0.0.1:1\r\n" + Base() + "\r\n");
    }
    void SetUp() override {
        // The engine starts inside the base SetUp, so the script and the probe object can be had
        // only after it.
        PlatformFixture::SetUp();
        script = PlatformScript::Instance();
        probe = engine::GameObject::Create("Probe")->AddComponent<AnswerProbe>();
        script->_LoginSuccess.Add(*probe, &AnswerProbe::Success);
        script->_LoginFailed.Add(*probe, &AnswerProbe::Failed);
    }
    engine::ProtectedStore& Store() { return GetEngine().GetProtectedStore(); }
    /// Frames until the request's records reached the devserver and nothing is left in flight.
    void Settle(std::size_t records) {
        // `records` is a running total for the whole test, not a number of new requests: the
        // second request of a test waits for 2. The assertion ends only this helper, not the test
        // that called it.
        ASSERT_TRUE(FramesUntil([&] { return platform->Records().size() >= records; }));
        // A record exists as soon as the platform has taken the request, which is before the
        // script has handled the answer; the two extra frames are for that.
        StepFrames(2);
    }

    engine::Ref<PlatformScript> script;
    engine::Ref<AnswerProbe> probe;
};

// One account goes through four requests in a row, and each step relies on the one before: the
// login uses the registered password secret2, and the change replaces that with secret3. "NOT
// FOUND" in the debug log is the trace of the dead first mirror being passed over.
TEST_F(PlatformScriptNetTest, RegisterLoginChangeAndForgetThroughTheEnvelopePastAFailingMirror) {
    EXPECT_EQ(script->doRegister("Bo Li", "secret2", "secret2", "bo@example.com", "0812", PlatformScript::REGISTER_LINK()),
              PlatformScript::Loading);
    Settle(1);
    EXPECT_EQ(probe->Events(), 0u);   // a registration raises nothing
    EXPECT_EQ(platform->FindAccount("bo@example.com").name, "Bo Li");
    EXPECT_TRUE(LogContains(engine::LogLevel::DEBUG, "NOT FOUND"));

    // Parsed as ordered_json because plain json sorts its keys, which would hide the order in
    // which the members were sent.
    const nlohmann::ordered_json sent = nlohmann::ordered_json::parse(platform->Records().at(0));
    std::vector<std::string> keys;
    for (const auto& [k, v] : sent.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "password", "confirmPassword", "email", "no_telepon", "deviceId",
                                              "deviceName", "deviceOS", "timestamp", "APIKey"}));

    EXPECT_EQ(script->doLogin("bo@example.com", "secret2", PlatformScript::LOGIN_LINK()), PlatformScript::Loading);
    Settle(2);
    ASSERT_EQ(probe->successes.size(), 1u);
    // Read after the login, since each login gives the account a new token.
    const auto account = platform->FindAccount("bo@example.com");
    EXPECT_EQ(probe->successes[0], (std::vector<std::string>{account.uniqueId, account.token}));
    EXPECT_EQ(Store().GetString(PlatformScript::STORED_EMAIL_KEY), "bo@example.com");
    // Only the email is remembered after a login. The password is not stored, so
    // loadUsernameAndPassword gives an empty second half.
    EXPECT_FALSE(Store().HasKey(PlatformScript::STORED_PASSWORD_KEY));
    EXPECT_EQ(script->loadUsernameAndPassword(), (std::pair<std::string, std::string>{"bo@example.com", ""}));

    EXPECT_EQ(script->doChangePassword("bo@example.com", "secret2", "secret3", "secret3",
                                       PlatformScript::CHANGE_PASSWORD_LINK()),
              PlatformScript::Loading);
    Settle(3);
    EXPECT_EQ(platform->FindAccount("bo@example.com").password, "secret3");

    EXPECT_EQ(script->doForgetPassword("bo@example.com", PlatformScript::FORGET_PASSWORD_LINK()), PlatformScript::Loading);
    Settle(4);
    EXPECT_EQ(platform->PasswordMails(), std::vector<std::string>{"bo@example.com"});
    // Still the one event of the login: the password change and the reminder raise nothing either.
    EXPECT_EQ(probe->Events(), 1u);
}

TEST_F(PlatformScriptNetTest, AVoucherServiceCheckingThePlatformRedeemsOnlyWithTheTokenOfTheLastLogin) {
    devserver::VoucherFront vouchers(web, "/voucher");
    vouchers.AddCode("DEMOVOUCHER1");
    // The voucher side keeps no tokens of its own. It asks the platform at the time of the redeem,
    // so a new login makes the earlier token worthless at once.
    vouchers.CheckProofsWith([this](const std::string& uniqueId, const std::string& token) {
        return platform->TokenMatches(uniqueId, token);
    });
    const auto redeem = [&](const std::string& token) {
        // The code is typed with dashes but was added as DEMOVOUCHER1, and it is still found, so
        // the dashes do not count in the comparison.
        engine::HttpFields form = {{"uid", "KV-ANA"}, {"nn", "Ana"}, {"vc", "DEMO-VOUC-HER1"}};
        // An empty token leaves the field out altogether instead of sending it empty, which is how
        // a guest's form looks here.
        if (!token.empty()) form.emplace_back("tk", token);
        engine::HttpRequest post = GetEngine().GetSystem<engine::HttpClient>()->PostForm(
            Base() + "/voucher" + devserver::VoucherFront::PATH + "?v=1", std::move(form));
        EXPECT_TRUE(FramesUntil([&] { return post.IsDone(); }));
        return post.Text();
    };
    EXPECT_EQ(redeem("0123456789abcdef"), devserver::VoucherFront::NO_PROOF) << "no login yet";

    script->doLogin("ana@example.com", "secret1", PlatformScript::LOGIN_LINK());
    Settle(1);
    // Copied before the second login, which overwrites the account's token.
    const std::string first = platform->FindAccount("ana@example.com").token;
    script->doLogin("ana@example.com", "secret1", PlatformScript::LOGIN_LINK());
    Settle(2);
    const std::string last = platform->FindAccount("ana@example.com").token;
    ASSERT_NE(first, last);
    EXPECT_EQ(redeem(""), devserver::VoucherFront::NO_PROOF) << "a guest";
    EXPECT_EQ(redeem(first), devserver::VoucherFront::NO_PROOF) << "an older login's token";
    // The refusals before this did not use up the code. Only this redeem spends it, so the same
    // request sent again answers USED.
    EXPECT_EQ(redeem(last), devserver::VoucherFront::REDEEMED);
    EXPECT_EQ(redeem(last), devserver::VoucherFront::USED);
    // The redeem posts carried this token, yet the bodies kept in the request log must not show
    // it.
    for (const devserver::WebRequest& logged : web.Requests()) EXPECT_EQ(logged.body.find(last), std::string::npos);
}

// Both stored values are planted first, so their absence afterwards shows that the refusal removed
// them. "wrong12" has 7 characters and passes the form's length check, so it is the server that
// refuses it.
TEST_F(PlatformScriptNetTest, ARefusedLoginPassesTheTextOnAndForgetsTheRememberedEmail) {
    Store().SetString(PlatformScript::STORED_EMAIL_KEY, "ana@example.com");
    Store().SetString(PlatformScript::STORED_PASSWORD_KEY, "left from an old version");
    script->doLogin("ana@example.com", "wrong12", PlatformScript::LOGIN_LINK());
    Settle(1);
    EXPECT_EQ(probe->failures, std::vector<std::string>{"Wrong email or password"});
    EXPECT_FALSE(Store().HasKey(PlatformScript::STORED_EMAIL_KEY));
    EXPECT_FALSE(Store().HasKey(PlatformScript::STORED_PASSWORD_KEY));
}

// Each case spoils the answer at another stage: it does not open with the key, it was altered on
// the way, it opens but has a uniqueId without a token, or it opens without a result. To the
// player all four look the same.
TEST_F(PlatformScriptNetTest, AnAnswerThatDoesNotOpenIsAnUnknownErrorAndStoresNothing) {
    struct Case {
        const char* name;
        std::string body;
    };
    const std::string key = GetEngine().GetConfiguration().GetString("platform.aesKey");
    const nlohmann::json welcome = {{"result", "000"}, {"msg", "Welcome, Ana"}, {"content", {{"uniqueId", "u"}, {"token", "t"}}}};
    std::string tampered = devserver::PlatformFront::SealAnswer(welcome, key);
    // An 'A' becomes 'B' and anything else becomes 'A', so the text is sure to change while its
    // length stays the same.
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    const Case cases[] = {
        {"wrong key", devserver::PlatformFront::SealAnswer(welcome, "0123456789abcdef")},
        {"tampered", tampered},
        {"uid only", devserver::PlatformFront::SealAnswer(
                         {{"result", "000"}, {"msg", "Welcome, Ana"}, {"content", {{"uniqueId", "u"}}}}, key)},
        {"no result", devserver::PlatformFront::SealAnswer({{"msg", "Welcome, Ana"}}, key)},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied into the handler by value, because the web front keeps the handler and outlives
        // the local case table.
        const std::string body = c.body;
        // Routing the same path again takes the place of the platform's own login answer, so the
        // body decides the outcome whatever the account.
        web.Route("POST", devserver::PlatformFront::LOGIN_PATH,
                  [body](const devserver::WebRequest&) { return devserver::WebResponse{200, body}; });
        probe->failures.clear();
        // The count must grow, since UNKNOWN_ERROR is also what doLogin returns when it cannot
        // build a request. This shows that the failure came from an answer.
        const std::size_t before = web.Requests().size();
        script->doLogin("ana@example.com", "secret1", PlatformScript::LOGIN_LINK());
        ASSERT_TRUE(FramesUntil([&] { return !probe->failures.empty(); }));
        EXPECT_GT(web.Requests().size(), before);
        EXPECT_EQ(probe->failures, std::vector<std::string>{PlatformScript::UNKNOWN_ERROR});
        EXPECT_TRUE(probe->successes.empty());
        EXPECT_FALSE(Store().HasKey(PlatformScript::STORED_EMAIL_KEY));
        ++sent;
    }
    EXPECT_EQ(sent, std::size(cases));
}

// Two separate causes give the same text: a good list whose only host refuses the connection, and
// a list that cannot be fetched because it answers 500. The failures are cleared in between, so
// that the second wait does not end on the first event.
TEST_F(PlatformScriptNetTest, NoHostAnsweringOrNoMirrorListIsANetworkFailure) {
    platform->SetMirrorList("https://127.0.0.1:1\n");
    script->doLogin("ana@example.com", "secret1", PlatformScript::LOGIN_LINK());
    ASSERT_TRUE(FramesUntil([&] { return probe->Events() > 0; }));
    EXPECT_EQ(probe->failures, std::vector<std::string>{PlatformScript::NETWORK_ERROR});

    probe->failures.clear();
    web.Route("GET", devserver::PlatformFront::MIRROR_LIST_PATH,
              [](const devserver::WebRequest&) { return devserver::WebResponse{500, "down"}; });
    script->doLogin("ana@example.com", "secret1", PlatformScript::LOGIN_LINK());
    ASSERT_TRUE(FramesUntil([&] { return probe->Events() > 0; }));
    EXPECT_EQ(probe->failures, std::vector<std::string>{PlatformScript::NETWORK_ERROR});
    // Neither login reached the account platform, although it was running all the time.
    EXPECT_TRUE(platform->Records().empty());
}

// The plain http entry and the empty line are both dropped, which leaves no mirror. The script
// then uses its own configured address, and that is the devserver, so the login goes through.
TEST_F(PlatformScriptNetTest, AMirrorListWithoutHttpsEntriesFallsBackToThePlatformItself) {
    platform->SetMirrorList("http://127.0.0.1:1\n\n");
    script->doLogin("ana@example.com", "secret1", PlatformScript::LOGIN_LINK());
    ASSERT_TRUE(FramesUntil([&] { return probe->Events() > 0; }));
    ASSERT_EQ(probe->successes.size(), 1u);
    EXPECT_EQ(probe->successes[0][0], "KV-ANA");
}

TEST_F(PlatformScriptNetTest, AnAddressOutsideThePlatformBaseIsPostedAsGiven) {
    // The same devserver under another origin than the configured base.
    const std::string url = "https://127.0.0.1:" + std::to_string(web.Port()) + PlatformScript::LOGIN_PATH;
    // rfind with position 0 looks only at the start of the text, so any result but 0 means the
    // address does not begin with the configured base. The base says localhost and this one
    // 127.0.0.1.
    ASSERT_NE(url.rfind(PlatformScript::LINK(), 0), 0u);
    EXPECT_EQ(script->doLogin("ana@example.com", "secret1", url), PlatformScript::Loading);
    ASSERT_TRUE(FramesUntil([&] { return probe->Events() > 0; }));
    EXPECT_TRUE(probe->failures.empty());
    ASSERT_EQ(probe->successes.size(), 1u);
    EXPECT_EQ(probe->successes[0][0], "KV-ANA");
}

// The value 7 is neither on nor off. Used as default and as planted value, it shows that the 0 was
// really written, first by the set request and then by the get request, which brings it back from
// the server.
TEST_F(PlatformScriptNetTest, ThePushSwitchIsStoredFromTheSilentRequests) {
    engine::PlayerPrefs& prefs = GetEngine().GetPrefs();
    script->SetPushNotificationStatus(false);
    Settle(1);
    EXPECT_EQ(prefs.GetInt(PlatformScript::PUSH_NOTIFICATION_KEY, 7), 0);
    prefs.SetInt(PlatformScript::PUSH_NOTIFICATION_KEY, 7);
    script->GetPushNotificationStatus();
    Settle(2);
    EXPECT_EQ(prefs.GetInt(PlatformScript::PUSH_NOTIFICATION_KEY, 7), 0);
    // Silent requests must not reach the login events, or the login screens would react to a
    // settings switch.
    EXPECT_EQ(probe->Events(), 0u);
}

} // namespace
