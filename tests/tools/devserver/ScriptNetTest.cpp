/*
 * Loads JSON scripts into the devserver and checks what a client then sees, over the realtime
 * connection and over HTTPS. LoadScript sets up request rules, login data, pushes, the web front's
 * texts and the built-in players for battles, the shadow lobby, "gct" and the shop. The tests load
 * a script after StartServer, log a client in, send requests and read the newest answers after
 * Frames. Tests with delays use a manual clock, so an answer that is due later appears only after
 * AdvanceClock.
 */
#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "tools/devserver/Script.h"
#include "tools/devserver/WebFront.h"
#include "tools/devserver/testing/DevServerTest.h"

namespace {

using namespace engine::realtime;
using devserver::testing::ReadText;
using devserver::testing::SharedCertificates;

// The HTTPS front as the app's HTTP client sees it: the test CA is trusted through the
// configuration, as the run script's configuration does it.
class ScriptNetTest : public devserver::testing::DevServerTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the file and its path are in
    // place when the base class sets up.
    ScriptNetTest() {
        configFile = SharedCertificates().Folder() + "/app-config.json";
        // The temporary stream is closed at the end of this statement, which puts the whole text
        // on disk.
        std::ofstream(configFile) << nlohmann::json{{"net", {{"extraCaFile", SharedCertificates().CaFile()}}}}.dump();
    }

    void TearDown() override {
        // Runs for tests that never called StartWeb too, so Stop has to accept a front that was
        // not started.
        web.Stop();
        DevServerTest::TearDown();
    }

    void StartWeb() {
        std::string error;
        // Port 0 lets the system choose a free port, which Get reads back through web.Port().
        ASSERT_TRUE(web.Start("127.0.0.1", 0, ReadText(SharedCertificates().CertFile()), ReadText(SharedCertificates().KeyFile()), error))
            << error;
    }

    // Needs StartWeb first. It asks for "localhost", so the certificate is checked against that
    // name, and steps frames until the answer is there, for at most 20 rounds. A request that is
    // still open then fails the test but is returned all the same.
    engine::HttpRequest Get(const std::string& pathAndQuery) {
        auto request = GetEngine().GetSystem<engine::HttpClient>()->Get("https://localhost:" + std::to_string(web.Port()) + pathAndQuery);
        for (int i = 0; i < 20 && !request.IsDone(); ++i) Frames();
        EXPECT_TRUE(request.IsDone());
        return request;
    }

    // Returns the result as well as recording a failure, so that a test can stop with ASSERT_TRUE
    // instead of going on without its script.
    bool Load(const std::string& text) {
        std::string error;
        const bool ok = devserver::LoadScript(nlohmann::ordered_json::parse(text), server, &web, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    devserver::WebFront web;
};

TEST_F(ScriptNetTest, TheServerListAndStatusComeOverHttpsWithTheCertificateChecked) {
    StartServer();
    StartWeb();
    web.SetServerList(devserver::WebFront::ServerListText(server.Port(), {{"SEA"}, {"America", "us.localhost", "xxx", "", "DOWN"}}));
    const auto list = Get("/game-version-control/torqa.php?v=71&a=638712345678901234");
    ASSERT_TRUE(list.Succeeded()) << list.Error();
    EXPECT_EQ(list.Text(), "devserver;" + std::to_string(server.Port()) +
                               ";SEA;localhost;xxx;127.0.0.1;UP;America;us.localhost;xxx;;DOWN");
    const auto status = Get("/user/mobile/torqa_status.php?v=71&av=71&a=1");
    ASSERT_TRUE(status.Succeeded()) << status.Error();
    // Before a status is set the page still answers successfully, with an empty text.
    EXPECT_EQ(status.Text(), "");
    web.SetServerStatus("Maintenance until 10:00 UTC");
    EXPECT_EQ(Get("/user/mobile/torqa_status.php?v=71&av=71&a=2").Text(), "Maintenance until 10:00 UTC");

    const auto requests = web.Requests();
    // The list and two status queries. The copy is taken before the unknown path below is asked
    // for.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/game-version-control/torqa.php");
    EXPECT_EQ(requests[0].params.find("v")->second, "71");

    // An unknown path gets a 404 and is also recorded as a failure of the web front, separate from
    // the server's own failures.
    EXPECT_EQ(Get("/nowhere").Status(), 404);
    ASSERT_EQ(web.Failures().size(), 1u);
    EXPECT_NE(web.Failures()[0].find("GET /nowhere"), std::string::npos);
}

TEST_F(ScriptNetTest, AScriptAnswersLogsInPushesDelaysAndKicks) {
    devserver::DevServerOptions options;
    options.manualClock = true;
    StartServer(options);
    StartWeb();
    // Delays are seconds on the server's clock, counted from the login for "onLogin" and from the
    // request for a response. The manual clock stands still in between, so with login and requests
    // at 0 the second "bs" answer is due at 1.5 and the push at 2.
    ASSERT_TRUE(Load(R"({
        "serverStatus": "Closed for a test",
        "serverList": {"regions": [{"name": "SEA"}]},
        "login": {"params": {"j": {"$json": {"id": 1, "n": "Demo"}}, "nc": 1}},
        "onLogin": [{"cmd": "ph", "params": {"c": 0}, "delay": 2}],
        "requests": [
            {"cmd": "st", "responses": [{"params": {"t": {"$long": 1767225600000}}}]},
            {"cmd": "bs", "c": 6, "responses": [
                {"params": {"c": 6, "d": {"$double": 90}}},
                {"cmd": "bs", "params": {"c": 1}, "delay": 1.5}
            ]},
            {"cmd": "bye", "responses": [{"params": {"last": true}}, {"kick": "dual_login"}]}
        ]
    })"));
    EXPECT_EQ(Get("/user/mobile/torqa_status.php?a=1").Text(), "Closed for a test");
    // The region in the script has only a name; the other fields come from the defaults.
    EXPECT_EQ(Get("/game-version-control/torqa.php?a=1").Text(),
              "devserver;" + std::to_string(server.Port()) + ";SEA;localhost;xxx;127.0.0.1;UP");

    auto& p = NewClient();
    ConnectAndLogin(p, "u");
    const auto login = p.Of(EventType::LOGIN)[0];
    EXPECT_EQ(login.data.GetUtfString("j"), R"({"id":1,"n":"Demo"})");
    EXPECT_EQ(login.data.GetInt("nc"), 1);

    Send(p, "st");
    Send(p, "bs", 6);
    Frames();
    // Neither response names a command, so each goes out under that of its request. The second
    // "bs" response is still waiting for its delay.
    ASSERT_EQ(p.Answers(), (std::vector<std::string>{"st", "bs"}));
    EXPECT_EQ(p.Of(EventType::EXTENSION_RESPONSE)[0].params.GetLong("t"), 1767225600000LL);
    // Without the mark, 90 would have arrived as an INT.
    EXPECT_EQ(*p.Of(EventType::EXTENSION_RESPONSE)[1].params.GetType("d"), ParamType::DOUBLE);

    server.AdvanceClock(1.5);   // the delayed battle answer
    Frames();
    ASSERT_EQ(p.Answers().size(), 3u);
    EXPECT_EQ(p.Of(EventType::EXTENSION_RESPONSE)[2].params.GetInt("c"), 1);
    server.AdvanceClock(0.5);   // two seconds after the login: the push
    Frames();
    EXPECT_EQ(p.Answers().back(), "ph");

    Send(p, "bye");
    Frames();
    // The responses of a rule go out in order: first the parameters, then the kick. Its
    // "dual_login" is the reason text, while the lost event below reports "kick".
    EXPECT_EQ(p.Answers().back(), "kick");
    ASSERT_TRUE(p.Has(EventType::CONNECTION_LOST));
    EXPECT_EQ(p.Of(EventType::CONNECTION_LOST)[0].reason, "kick");
    EXPECT_EQ(server.CountRequests("bs", 6), 1u);
}

TEST_F(ScriptNetTest, RulesOfOneCommandTellRequestsApartByAnotherIntKey) {
    StartServer();
    // The plain "r" rule stands first on purpose: a rule whose "match" fits has to win over it,
    // wherever it is listed. The "act" rule has no plain partner, so a request that does not match
    // finds nothing to fall back on.
    ASSERT_TRUE(Load(R"({"requests": [
        {"cmd": "r", "responses": [{"params": {"who": "any"}}]},
        {"cmd": "r", "match": {"pl": 1}, "responses": [{"params": {"who": "register"}}]},
        {"cmd": "r", "match": {"pl": 0}, "responses": [{"params": {"who": "post-login"}}]},
        {"cmd": "act", "c": 7, "match": {"e": 1}, "responses": [{"params": {"who": "energy"}}]}
    ]})"));
    auto& p = NewClient();
    ConnectAndLogin(p, "u");
    // An empty optional leaves its key out of the request altogether, which is not the same as
    // sending 0.
    auto send = [&](const std::string& cmd, std::optional<int> c, const char* key, std::optional<int> value) {
        ExtensionRequest r;
        r.cmd = cmd;
        if (c) r.params.PutInt("c", *c);
        if (value) r.params.PutInt(key, *value);
        ASSERT_TRUE(p.client->Send(r));
    };
    send("r", std::nullopt, "pl", 0);
    send("r", std::nullopt, "pl", 1);
    send("r", std::nullopt, "pl", std::nullopt);
    send("act", 7, "e", 1);
    send("act", 7, "e", 0);
    Frames();
    const auto answers = p.Of(EventType::EXTENSION_RESPONSE);
    // Five requests but four answers: the last "act" has "e" 0 and gets none.
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].params.GetUtfString("who"), "post-login");
    EXPECT_EQ(answers[1].params.GetUtfString("who"), "register");
    EXPECT_EQ(answers[2].params.GetUtfString("who"), "any") << "a request without the key takes the plain rule";
    EXPECT_EQ(answers[3].params.GetUtfString("who"), "energy");
    const std::vector<std::string> failures = server.TakeFailures();
    ASSERT_EQ(failures.size(), 1u) << "the \"act\" 7 with \"e\" 0 matches no rule";
    // The wording differs from that of an unknown command: there is a rule for "act" 7, but its
    // condition does not hold.
    EXPECT_NE(failures[0].find("no rule matches request \"act\""), std::string::npos) << failures[0];
}

TEST_F(ScriptNetTest, BrokenScriptsAreRefusedWithWhereTheyBreak) {
    StartServer();
    // The expected text gives the path to the faulty spot, so that the author of a script can find
    // it. Paths are joined across levels: a null inside a response reads
    // "requests[0].responses[0].params.a".
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {R"({"requests": [{"responses": []}]})", "requests[0]: needs a \"cmd\""},
        {R"({"requests": [{"cmd": "x", "c": "one"}]})", "requests[0].c: expected an integer"},
        {R"({"requests": [{"cmd": "x", "responses": [{"params": {"a": null}}]}]})", "requests[0].responses[0].params.a"},
        {R"({"requests": [{"cmd": "x", "responses": [{"delay": -1}]}]})", "delay: expected seconds >= 0"},
        {R"({"onLogin": [{"params": {}}]})", "onLogin: a push needs its \"cmd\""},
        {R"({"requests": [{"cmd": "r", "match": [1]}]})", "requests[0].match: expected an object"},
        {R"({"requests": [{"cmd": "r", "match": {"pl": "0"}}]})", "requests[0].match.pl: expected an integer"},
        {R"({"requests": [{"cmd": "x", "responses": [{"kick": ""}]}]})", "needs its reason text"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"battles": {"stages": [{"duration": 5}]}})", "battles.stages[0]: needs an \"id\""},
        {R"({"battles": {"clashDamage": "x"}})", "battles.clashDamage: expected an integer"},
        {R"({"battles": {"stages": [{"id": "S", "drops": 3}]}})", "battles.stages[0].drops: expected a list"},
        {R"({"battles": {"skills": {"SH1": {"cooldown": "x"}}}})", "battles.skills.SH1.cooldown: expected seconds"},
        {R"({"battles": {"shadow": {"opponents": []}}})", "battles.shadow.opponents: expected a list of at least one opponent"},
        {R"({"battles": {"shadow": {"opponents": [{"n": "A"}]}}})", "battles.shadow.opponents[0]: needs a top id \"geid\""},
        {R"({"battles": {"shadow": {"resetIn": 1.5, "opponents": [{"geid": "GD004"}]}}})",
         "battles.shadow.resetIn: expected whole seconds"},
        {R"({"shop": {"offers": [{"fid": "IM001"}]}})", "shop.offers[0]: needs an \"id\""},
        {R"({"shop": {"offers": [{"id": "S1", "fid": "IM001", "fiq": "ten", "tid": "IM040", "tiq": 1, "st": 5}]}})",
         "shop.offers[0].fiq: expected an integer"},
        {R"({"shop": {"offers": [], "delay": -1}})", "shop.delay: expected seconds >= 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string error;
        // These scripts set neither a server status nor a server list, so they are loaded without
        // a web front.
        EXPECT_FALSE(devserver::LoadScript(nlohmann::ordered_json::parse(c.script), server, nullptr, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(ScriptNetTest, TheBattlePlayerFightsAStageToItsEndAndRunsOutItsTime) {
    devserver::DevServerOptions options;
    options.manualClock = true;
    StartServer(options);
    // The numbers are chosen so that the fight can be followed: a clash takes 150 from the enemy
    // and 30 from the player. The first enemy (200) needs two clashes, the second (100) needs one.
    ASSERT_TRUE(Load(R"({"battles": {
        "clashDamage": 150, "clashTaken": 30, "playerHp": 300,
        "stages": [{"id": "SE001", "duration": 60, "enemies": [{"id": "GD004", "hp": 200}, {"id": "GD007", "hp": 100}],
                    "rewards": "IM001,100", "items": [{"id": "IM001", "q": 100}]}],
        "skills": {"SH001": {"cd": 30, "cooldown": 2}}
    }})"));
    auto& p = NewClient();
    ConnectAndLogin(p, "u");
    // One request and the frame of its answer.
    auto send = [&](const char* cmd, int c, std::initializer_list<std::pair<const char*, int>> ints = {},
                    const char* text = nullptr, const char* value = nullptr) {
        ExtensionRequest r;
        r.cmd = cmd;
        r.params.PutInt("c", c);
        for (const auto& [key, v] : ints) r.params.PutInt(key, v);
        if (text) r.params.PutUtfString(text, value);
        ASSERT_TRUE(p.client->Send(r));
        Frames();
    };
    // Looks at the newest answer only, so it has to be read before the next request is sent.
    auto last = [&] { return p.Of(EventType::EXTENSION_RESPONSE).back().params; };
    send("bs", 6, {}, "sid", "SE001");
    EXPECT_EQ(last().GetUtfString("en"), "GD004;GD007");
    EXPECT_EQ(last().GetInt("d"), 60);
    send("bs", 1);
    EXPECT_EQ(last().GetUtfString("j"), R"({"i":0,"bhp":200})");
    send("act", 13);   // still in the battle?
    EXPECT_TRUE(last().GetBool("bs"));
    send("bs", 5, {{"i", -1}}, "skid", "SH001");
    // The answer comes at once and carries the skill's "cd" of 30. Its "cooldown" of 2 is a
    // separate value, which sets when the message checked after the next clock step is sent.
    EXPECT_EQ(nlohmann::json::parse(last().GetUtfString("j"))["cd"], 30);
    server.AdvanceClock(2);
    Frames();
    EXPECT_EQ(last().GetInt("c"), 10);
    EXPECT_EQ(last().GetUtfString("skid"), "SH001");
    // The -1 sent as "i" with the skill comes back here.
    EXPECT_EQ(last().GetInt("idx"), -1);
    // The first enemy goes from 200 to 50 and is still standing; the second clash brings it down.
    send("bs", 8, {{"i", 1}});
    send("bs", 8, {{"i", 1}});   // the first enemy falls: the next comes
    EXPECT_EQ(last().GetInt("c"), 9);
    // The enemy's position in the answer counts from 0, so 1 is the second enemy, with its full
    // 100.
    EXPECT_EQ(last().GetUtfString("j"), R"({"i":1,"bhp":100})");
    send("bs", 8, {{"i", 2}});   // the last one falls: the battle is won
    EXPECT_EQ(last().GetInt("c"), 2);
    EXPECT_EQ(nlohmann::json::parse(last().GetUtfString("j"))["r"], 1);
    // Three clashes at 30 each leave the player 300 - 90 = 210.
    EXPECT_EQ(last().GetUtfString("j1"), R"({"bt":2,"hl":210})");
    send("act", 13);
    EXPECT_FALSE(last().GetBool("bs"));

    // A second entry whose time runs out on the server's clock is lost.
    send("bs", 6, {}, "sid", "SE001");
    send("bs", 1);
    const std::size_t answers = p.Answers().size();
    // Takes the clock from 2 to 62, which also passes the 60 seconds of the battle already won.
    // Exactly one new answer means that a finished battle does not end a second time.
    server.AdvanceClock(60);
    Frames();
    ASSERT_EQ(p.Answers().size(), answers + 1);
    EXPECT_EQ(nlohmann::json::parse(last().GetUtfString("j"))["r"], 0);
    send("bs", 6, {}, "sid", "SE999");
    EXPECT_EQ(last().GetInt("s"), 0) << "an unknown stage is refused";
}

TEST_F(ScriptNetTest, TheBattlePlayerServesTheShadowLobbyAndFightsItsOpponentsInTurn) {
    StartServer();
    // One clash of 200 beats either opponent, so a single request decides the fight below.
    ASSERT_TRUE(Load(R"({"battles": {
        "clashDamage": 200, "clashTaken": 30, "playerHp": 300,
        "shadow": {"rating": 1000, "ratingWin": 20, "ratingLose": 5, "freeCount": 1, "refreshPrice": 80, "resetIn": 3600,
                   "opponents": [{"n": "A", "geid": "GD004", "hp": 200}, {"n": "B", "geid": "GD007", "hp": 200}],
                   "rewards": [{"r": 1, "re": "IM001,10"}]}
    }})"));
    auto& p = NewClient();
    ConnectAndLogin(p, "u");
    auto send = [&](const char* cmd, int c, std::initializer_list<std::pair<const char*, int>> ints = {}) {
        ExtensionRequest r;
        r.cmd = cmd;
        r.params.PutInt("c", c);
        for (const auto& [key, v] : ints) r.params.PutInt(key, v);
        ASSERT_TRUE(p.client->Send(r));
        Frames();
    };
    // Returns the whole event, not just its parameters, because the command an answer goes out
    // under is checked as well.
    auto last = [&] { return p.Of(EventType::EXTENSION_RESPONSE).back(); };
    auto record = [&](const char* key) { return nlohmann::json::parse(last().params.GetUtfString(key)); };
    send("b1", 104);
    EXPECT_EQ(last().cmd, "b1");
    EXPECT_EQ(record("j")["sbi"]["geid"], "GD004");
    EXPECT_EQ(record("j")["fc"], 1);
    EXPECT_EQ(record("j")["refp"], 80);
    send("b1", 105);
    // The refresh moves on from A to B, and B remains the current opponent for the fight below.
    EXPECT_EQ(record("j")["sbi"]["geid"], "GD007");
    EXPECT_EQ(record("j")["fc"], 0) << "the free refresh is used";
    send("b1", 101);
    EXPECT_EQ(record("j")["c"][0]["re"], "IM001,10");
    send("b1", 102);
    EXPECT_EQ(record("j")["r"], 1000);
    send("act", 14);
    // The value is a point in time, not the 3600 seconds left, which would be far below this
    // bound.
    EXPECT_GT(last().params.GetLong("rt"), 1767225600);

    // The current opponent is fought under "b1"; the END brings the new rating and the next one.
    send("b1", 6);
    EXPECT_EQ(last().params.GetInt("c"), 6);
    // A refused entry would carry "s" with 0, so the key must be absent here.
    EXPECT_FALSE(last().params.ContainsKey("s"));
    send("b1", 1);
    EXPECT_EQ(last().params.GetUtfString("j"), R"({"i":0,"bhp":200})");
    send("act", 13);
    // A shadow fight is reported under "bsf", and the flag for stage battles stays false.
    EXPECT_FALSE(last().params.GetBool("bs"));
    EXPECT_TRUE(last().params.GetBool("bsf"));
    send("b1", 8, {{"i", 1}});
    EXPECT_EQ(last().params.GetInt("c"), 2);
    EXPECT_EQ(last().cmd, "b1");
    EXPECT_EQ(record("j")["r"], 1);
    // The win adds "ratingWin" to the rating: 1000 + 20 = 1020.
    EXPECT_EQ(record("j2")["r"], 1020);
    // B was the last in the list, so the turn goes back to A.
    EXPECT_EQ(record("j3")["sbi"]["geid"], "GD004") << "opponents come in turn";
    // Sent as "bs" right after a fight under "b1", to show that the answer follows the command of
    // the request and not that of the last battle.
    send("bs", 998, {{"i", -1}});
    EXPECT_EQ(last().cmd, "bs") << "a cancelled skill is answered where it was asked";
}

TEST_F(ScriptNetTest, TheShippedDemoScriptLoadsAndAnswersTheLoginRoad) {
    StartServer();
    StartWeb();
    std::string error;
    std::string path = VEXMAR_TEST_DATA_DIR;
    // Loads the shipped script itself and not a copy, so a change to it that the loader refuses,
    // or that loses one of the answers below, fails here.
    path += "/../../tools/devserver/scripts/demo.json";
    ASSERT_TRUE(devserver::LoadScriptFile(path, server, &web, error)) << error;
    auto& p = NewClient();
    ConnectAndLogin(p, "guest-GA");
    EXPECT_FALSE(p.Of(EventType::LOGIN)[0].data.GetUtfString("j").empty());
    Send(p, "st");
    Send(p, "act", 445);
    Frames();
    ASSERT_EQ(p.Answers(), (std::vector<std::string>{"st", "act"}));
    // Checks only that a time is there, which leaves the script free to change its value.
    EXPECT_GT(p.Of(EventType::EXTENSION_RESPONSE)[0].params.GetLong("t"), 0);
    EXPECT_EQ(p.Of(EventType::EXTENSION_RESPONSE)[1].params.GetInt("idx"), 71);
}

TEST_F(ScriptNetTest, CompanionCodexAndTrailAnswersKeepEachPlayersStateAndRefuseWhatCannotBe) {
    StartServer();
    // Each inner list is a chain of levels, lowest first. The player starts with two of the three
    // codexes and with no companion or trail.
    ASSERT_TRUE(Load(R"({"gct": {"companions": [["VD001", "VD002"]], "trails": [["TD001", "TD002"]],
        "codexes": ["CD001", "CD002", "CD005"], "owned": {"c": ["CD002", "CD005"]}}})"));
    auto& p = NewClient();
    ConnectAndLogin(p, "u");
    struct Step {
        int c;
        const char* key;   // a text key ("g", "t") or "i" for the codex position
        const char* text;
        int position;
        int status;
        const char* message;   // "" checks an empty message; nullptr leaves it unchecked
    };
    // The order matters, since every step works on the state left by the ones before it. Request 7
    // assembles a companion or raises it a level, 4 equips one, 8 and 6 do the same for trails,
    // and 5 picks a codex by its position in the owned list, counted from 0. The text "null" and
    // the position 9999 take the item off.
    const Step steps[] = {
        {4, "g", "VD001", 0, 0, nullptr},     // not owned yet
        {7, "g", "VD002", 0, 0, nullptr},     // the second level before the first
        {7, "g", "VD001", 0, 1, "VD001"},     // assembled
        {4, "g", "VD001", 0, 1, "VD001"},
        {7, "g", "VD001", 0, 1, "VD002"},     // upgraded, still equipped
        {7, "g", "VD002", 0, 0, nullptr},     // the last level
        {4, "g", "null", 0, 1, ""},           // unequipped: an empty message
        {5, "i", nullptr, 1, 1, "CD005"},     // the second owned codex
        {5, "i", nullptr, 2, 0, nullptr},     // outside the owned list
        {5, "i", nullptr, 9999, 1, ""},
        {8, "t", "TD001", 0, 1, "TD001"},
        {6, "t", "TD001", 0, 1, "TD001"},
        {6, "t", "TD404", 0, 0, nullptr},
        {6, "t", "null", 0, 1, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.c) + " " + (step.text ? step.text : std::to_string(step.position)));
        ExtensionRequest r;
        r.cmd = "gct";
        r.params.PutInt("c", step.c);
        // A step without a text sends its position as an integer instead.
        if (step.text) r.params.PutUtfString(step.key, step.text);
        else r.params.PutInt(step.key, step.position);
        ASSERT_TRUE(p.client->Send(r));
        Frames();
        const auto answer = p.Of(EventType::EXTENSION_RESPONSE).back().params;
        EXPECT_EQ(answer.GetInt("c"), step.c);
        EXPECT_EQ(answer.GetInt("s"), step.status);
        if (step.message) {
            EXPECT_EQ(answer.GetUtfString("m"), step.message);
        }
    }
    ExtensionRequest all;
    all.cmd = "gct";
    all.params.PutInt("c", 1);
    ASSERT_TRUE(p.client->Send(all));
    Frames();
    // All three items were taken off in the steps, so the first group is empty. The second lists
    // what is owned: VD002 alone, because the upgrade replaced VD001. The text is compared whole,
    // so the order of its keys counts too.
    EXPECT_EQ(p.Of(EventType::EXTENSION_RESPONSE).back().params.GetUtfString("j"),
              R"({"gcte":{"g":"","c":"","t":""},"gcti":{"g":["VD002"],"c":["CD002","CD005"],"t":["TD001"]}})");
}

TEST_F(ScriptNetTest, TheShopAnswersItsListAfterItsDelayAndAcceptsOnlyItsOwnEntries) {
    devserver::DevServerOptions options;
    options.manualClock = true;
    StartServer(options);
    ASSERT_TRUE(Load(R"({"shop": {"delay": 0.5, "offers": [
        {"id": "SH1", "fid": "IM001", "fiq": 30, "tid": "IM040", "tiq": 5, "st": 5, "dop": 1700000000000}]}})"));
    auto& p = NewClient();
    ConnectAndLogin(p, "u");
    Send(p, "shp");
    Frames();
    EXPECT_TRUE(p.Answers().empty()) << "the list waits for its delay";
    // Reaches the delay of 0.5 exactly, which is enough for the list to be sent.
    server.AdvanceClock(0.5);
    Frames();
    ASSERT_EQ(p.Answers(), (std::vector<std::string>{"shp"}));
    const auto list = nlohmann::json::parse(p.Of(EventType::EXTENSION_RESPONSE)[0].params.GetUtfString("j"));
    ASSERT_EQ(list["c"].size(), 1u);
    EXPECT_EQ(list["c"][0]["tid"], "IM040");

    // One exchange that is accepted, one with an entry the script does not offer, and one with a
    // quantity of 0. The clock is not moved for these, so the shop's delay holds back its list but
    // not these answers.
    const struct {
        const char* entry;
        int quantity;
        int status;
    } exchanges[] = {{"SH1", 10, 1}, {"SH9", 1, 0}, {"SH1", 0, 0}};
    for (const auto& e : exchanges) {
        SCOPED_TRACE(std::string(e.entry) + " x" + std::to_string(e.quantity));
        ExtensionRequest r;
        r.cmd = "doe";
        r.params.PutUtfString("tx", e.entry);
        r.params.PutInt("q", e.quantity);
        ASSERT_TRUE(p.client->Send(r));
        Frames();
        const auto answer = p.Of(EventType::EXTENSION_RESPONSE).back().params;
        EXPECT_EQ(answer.GetInt("s"), e.status);
        if (e.status == 1) {
            EXPECT_EQ(answer.GetUtfString("tx"), e.entry);
            EXPECT_EQ(answer.GetInt("q"), e.quantity);
        } else {
            // A refusal has to bring a message; its wording is left open.
            EXPECT_FALSE(answer.GetUtfString("m").empty());
        }
    }
}

} // namespace
