/*
 * Checks how settings are layered, overridden, read and kept out of the log. The plain tests build
 * a Configuration by hand: MergeLayer adds JSON objects in order, ApplyEnvironment replaces values
 * that exist, and the typed getters read the outcome. The fixture tests go through an engine start
 * instead, so files, paths and environment variables must be in place before it: set in a
 * constructor or ahead of EngineTest::SetUp, or written just before RestartEngine. Bad input has
 * to leave the earlier settings standing.
 */
#include "engine/core/Configuration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/TextHelper.h"
#include "engine/device/AttributionSdk.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

nlohmann::json Layer(const char* text) { return nlohmann::json::parse(text); }

Configuration::EnvironmentLookup FromMap(const std::map<std::string, std::string>& values) {
    // The map is captured by value, so the returned function stays usable after a temporary map is
    // gone. An absent name gives nullopt, which differs from a variable set to an empty string.
    return [values](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ConfigurationTest, EnvironmentNamesFollowThePath) {
    // A dot becomes an underscore, a capital gets one in front, and the result is put in upper
    // case behind the prefix: platform.aesKey gives PLATFORM, AES and KEY.
    EXPECT_EQ(Configuration::EnvironmentName("platform.aesKey"), "VEXMAR_PLATFORM_AES_KEY");
    EXPECT_EQ(Configuration::EnvironmentName("net.extraCaFile"), "VEXMAR_NET_EXTRA_CA_FILE");
    EXPECT_EQ(Configuration::EnvironmentName("services.platformBase"), "VEXMAR_SERVICES_PLATFORM_BASE");
    // A digit starts no new word but a capital after it does, so v2Url becomes V2_URL and not
    // V_2_URL.
    EXPECT_EQ(Configuration::EnvironmentName("a.v2Url"), "VEXMAR_A_V2_URL");
}

TEST(ConfigurationTest, EnvironmentOverridesExistingValuesOfTheSameType) {
    Configuration config;
    config.MergeLayer(Layer(R"({"net": {"timeoutMillis": 30000, "verbose": false, "ratio": 0.5, "caFile": ""},
                                "keep": "shipped"})"));
    struct Case {
        const char* path;
        const char* text;
        nlohmann::json expected;
    };
    const Case cases[] = {
        {"net.timeoutMillis", "1500", 1500},
        {"net.verbose", "true", true},
        {"net.ratio", "0.25", 0.25},
        {"net.caFile", "/tmp/ca.pem", "/tmp/ca.pem"},
        {"keep", nullptr, "shipped"},
    };
    std::map<std::string, std::string> env;
    // Null text is skipped, as assigning a null pointer to a std::string is undefined; keep thus
    // has no variable.
    for (const Case& c : cases)
        if (c.text) env[Configuration::EnvironmentName(c.path)] = c.text;
    env["VEXMAR_NOT_A_SETTING"] = "x";
    config.ApplyEnvironment(FromMap(env));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string pointer = "/" + std::string(c.path);
        std::replace(pointer.begin(), pointer.end(), '.', '/');
        // Comparing JSON values checks the type too: the string "1500" would not equal the number
        // 1500. at throws when the path is missing.
        EXPECT_EQ(config.Json().at(nlohmann::json::json_pointer(pointer)), c.expected);
    }
    EXPECT_EQ(config.GetInt("net.timeoutMillis"), 1500);
    EXPECT_EQ(config.GetString("keep"), "shipped");
    EXPECT_FALSE(config.Has("not.a.setting")) << "the environment only overrides what exists";
}

TEST(ConfigurationTest, AnEnvironmentValueOfTheWrongTypeIsIgnored) {
    Configuration config;
    config.MergeLayer(Layer(R"({"net": {"timeoutMillis": 30000, "verbose": false}})"));
    config.ApplyEnvironment(FromMap({{"VEXMAR_NET_TIMEOUT_MILLIS", "12ms"}, {"VEXMAR_NET_VERBOSE", "yes"}}));
    EXPECT_EQ(config.GetInt("net.timeoutMillis"), 30000);
    // The fallback is the opposite of the stored value, so false can come only from the setting
    // itself.
    EXPECT_FALSE(config.GetBool("net.verbose", true));
}

TEST(ConfigurationTest, TypedReadsFallBackOnMissingOrMistypedValues) {
    Configuration config;
    config.MergeLayer(Layer(R"({"a": {"s": "text", "i": 7, "d": 2.5, "b": true, "o": {}}})"));
    EXPECT_EQ(config.GetString("a.s"), "text");
    EXPECT_EQ(config.GetString("a.i", "fallback"), "fallback");
    EXPECT_EQ(config.GetString("a.missing", "fallback"), "fallback");
    EXPECT_EQ(config.GetString("a.s.deeper", "fallback"), "fallback");
    EXPECT_EQ(config.GetInt("a.i"), 7);
    EXPECT_EQ(config.GetInt("a.d", -1), -1) << "2.5 is not a whole number";
    EXPECT_DOUBLE_EQ(config.GetNumber("a.d"), 2.5);
    EXPECT_DOUBLE_EQ(config.GetNumber("a.i"), 7.0);
    EXPECT_TRUE(config.GetBool("a.b"));
    EXPECT_FALSE(config.GetBool("a.o"));
    EXPECT_FALSE(config.MergeLayer(Layer("[1]")));
}

TEST(ConfigurationTest, SecretMarksAddUpOverLayersAndStayOutOfTheDescription) {
    Configuration config;
    // secretKeys is taken as a list of paths to mark and not kept as a setting, hence the Has
    // check below.
    config.MergeLayer(Layer(R"({"secretKeys": ["platform.aesKey"], "platform": {"aesKey": "AES-VALUE", "host": "h"},
                                "vault": {"inner": "VAULT-VALUE"}})"));
    config.MergeLayer(Layer(R"({"secretKeys": ["vault"], "platform": {"aesKey": "AES-OVERRIDE"}})"));
    config.MergeLayer(Layer(R"({"secretKeys": []})"));   // a later layer cannot unmark
    EXPECT_TRUE(config.IsSecret("platform.aesKey"));
    EXPECT_TRUE(config.IsSecret("vault.inner")) << "everything under a marked object";
    EXPECT_FALSE(config.IsSecret("platform.host"));
    // Marks reach downwards, not upwards: platform holds a secret but is not one itself.
    EXPECT_FALSE(config.IsSecret("platform"));
    EXPECT_EQ(config.GetString("platform.aesKey"), "AES-OVERRIDE");
    EXPECT_FALSE(config.Has("secretKeys"));
    const std::string described = config.Describe();
    for (const char* secret : {"AES-VALUE", "AES-OVERRIDE", "VAULT-VALUE"}) {
        SCOPED_TRACE(secret);
        EXPECT_EQ(described.find(secret), std::string::npos);
    }
    EXPECT_NE(described.find("platform.aesKey"), std::string::npos) << "named, not shown";
    EXPECT_NE(described.find("\"host\":\"h\""), std::string::npos);
}

/// A layer nested `levels` objects deep, built without copies.
nlohmann::json Nested(int levels) {
    // One level is the bare root, so the loop adds levels - 1 objects: Nested(3) gives
    // {"a":{"a":{}}}.
    nlohmann::json root = nlohmann::json::object();
    nlohmann::json* at = &root;
    // The assignment yields a reference to the object just stored, and the pointer steps down into
    // it, so 20000 levels need no recursion here.
    for (int i = 1; i < levels; ++i) at = &((*at)["a"] = nlohmann::json::object());
    return root;
}

TEST(ConfigurationTest, ALayerNestedTooDeepIsRefusedWithoutRecursion) {
    Configuration config;
    EXPECT_TRUE(config.MergeLayer(Nested(JSON_MAX_DEPTH)));
    EXPECT_FALSE(config.MergeLayer(Nested(JSON_MAX_DEPTH + 1)));
    EXPECT_FALSE(config.MergeLayer(Nested(20000)));
    EXPECT_TRUE(config.Has("a.a")) << "the layer at the limit stays";
}

/// Configuration files as the engine reads them at start: the shipped one from the assets folder,
/// the data folder's override and a file named with --config.
class ConfigurationFilesTest : public testing::EngineTest {
protected:
    // The assets member is built before this body runs, and the body runs before SetUp, so the
    // shipped file and assetsDir are ready when the engine starts.
    ConfigurationFilesTest() {
        assets.Write("config.json", R"({"app": {"version": "shipped"}})");
        assetsDir = assets.Path();
    }
    std::string Version() { return GetEngine().GetConfiguration().GetString("app.version"); }

    testing::TempFolder assets{"assets"};
};

TEST_F(ConfigurationFilesTest, ABrokenOverrideInTheDataFolderIsSkippedWithAWarning) {
    // The text before the NUL is a complete override of 32 bytes, so a reader that stopped at the
    // NUL would accept it. The NUL itself is therefore at column 33. It is added as a char because
    // a literal converted to a string would end there.
    const std::string junk = std::string(R"({"app": {"version": "override"}})") + '\0' + "\x93\xFF junk {{";
    struct Case {
        const char* name;
        std::string text;   // written as the data folder's config.json; "/" makes it a folder
        const char* reason;
    };
    // Positions and sizes in the reasons follow from the input. With a limit of 64, the 65th
    // bracket is the first one too deep, hence column 65. The huge string has 21 bytes of opening,
    // 2 << 20 = 2097152 of x and 3 of closing, together 2097176.
    const Case cases[] = {
        {"a folder", "/", "config.json: a folder, not a file; skipped, the settings before it apply"},
        {"nested 20,000 deep", std::string(20000, '[') + std::string(20000, ']'), "nesting deeper than 64 at line 1, column 65"},
        {"NUL plus junk", junk, "invalid JSON: NUL byte at line 1, column 33"},
        {"trailing bytes", R"({"app": {"version": "override"}} {"app": 1})", "expected end of input"},
        {"not UTF-8", "{\"app\": {\"version\": \"over\xFF\xFEride\"}}", "ill-formed UTF-8 byte; last read: '\"over\\xFF'"},
        {"empty", "", "unexpected end of input"},
        {"a huge string value", R"({"app": {"version": ")" + std::string(2 << 20, 'x') + "\"}}",
         "2097176 bytes, over the limit of 1048576"},
        {"not an object", R"(["app", "version"])", "not a JSON object"},
    };
    const std::string file = DataDir() + "/config.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a file or a folder, and either would block the other kind;
        // remove_all clears both.
        std::filesystem::remove_all(file);
        if (c.text == "/") std::filesystem::create_directory(file);
        else std::ofstream(file, std::ios::binary) << c.text;
        // The stream was a temporary, closed at the end of its statement, so the text is written
        // out before the engine reads it.
        RestartEngine(testing::Restart::CLEAN);
        EXPECT_EQ(Version(), "shipped");
        EXPECT_TRUE(LogContains(LogLevel::WARNING, c.reason));
        for (const LogEntry& line : GetEngine().GetLog().Entries()) {
            if (line.text.find("config.json") == std::string::npos) continue;
            EXPECT_LT(line.text.size(), 600u) << "quoted input is cut";
            EXPECT_TRUE(text::IsValidUtf8(line.text));
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // there and count as below 0x20, failing lines that hold no control character.
            EXPECT_TRUE(std::none_of(line.text.begin(), line.text.end(),
                                     [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }));
        }
    }
    // Counter-check: the cases above would also pass if the override file were not read at all.
    std::filesystem::remove_all(file);
    std::ofstream(file) << R"({"app": {"version": "override"}})";
    RestartEngine(testing::Restart::CLEAN);
    EXPECT_EQ(Version(), "override") << "a sound override still applies";
}

class NamedConfigurationFolderTest : public ConfigurationFilesTest {
protected:
    NamedConfigurationFolderTest() { configFile = assets.Path(); }
};

TEST_F(NamedConfigurationFolderTest, IsAnErrorAndTheEngineStartsWithoutIt) {
    // A file named on purpose gives an error, whereas the same mistake in the data folder is a
    // warning.
    ExpectError("configuration file " + assets.Path() + ": a folder, not a file");
    EXPECT_EQ(Version(), "shipped");
    EXPECT_FALSE(Configuration::CheckFile(assets.Path()));
    EXPECT_TRUE(Configuration::CheckFile(assets.File("config.json")));
}

class ShippedConfigurationFolderTest : public testing::EngineTest {
protected:
    ShippedConfigurationFolderTest() {
        std::filesystem::create_directories(assets.File("config.json"));
        assetsDir = assets.Path();
    }
    testing::TempFolder assets{"assets"};
};

TEST_F(ShippedConfigurationFolderTest, IsAnErrorAndTheEngineStartsOnDefaults) {
    ExpectError("config.json: a folder, not a file; ignored");
    EXPECT_FALSE(GetEngine().GetConfiguration().Has("app"));
}

/// The app's own shipped configuration, with a secret also set from the environment.
class ShippedConfigurationTest : public testing::EngineTest {
protected:
    // The variable is set before the base SetUp, because the environment is applied while the
    // engine starts. TearDown unsets it, since it belongs to the whole process and would reach
    // later tests.
    void SetUp() override {
        ::setenv("VEXMAR_PLATFORM_APP_KEY", "ENVIRONMENT-APP-KEY-0000000000000", 1);
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        ::unsetenv("VEXMAR_PLATFORM_APP_KEY");
    }
};

TEST_F(ShippedConfigurationTest, NoSecretReachesTheLog) {
    const Configuration& config = GetEngine().GetConfiguration();
    // An empty list would let the last loop pass without checking anything.
    ASSERT_FALSE(config.SecretPaths().empty());
    for (const char* path : {"platform.appKey", "platform.aesKey", "attribution.devKey"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(config.IsSecret(path));
        EXPECT_FALSE(config.GetString(path).empty());
    }
    EXPECT_EQ(config.GetString("platform.appKey"), "ENVIRONMENT-APP-KEY-0000000000000");
    for (const char* path : {"services.platformBase", "services.gameServerAddress", "app.storeUrl", "app.videoChannelUrl",
                             "app.packageName", "social.appId", "services.mirrorListUrl", "services.voucherBase"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(config.GetString(path).empty());
    }

    // Hand the secrets to the services that take them, as the game does, and use the network.
    auto& services = *GetEngine().GetSystem<OutsideServices>();
    services.Attribution().Init(config.GetString("app.packageName"), config.GetString("attribution.devKey"));
    services.Platform().SetInformation(config.GetString("platform.appKey"), "device-id", "model", "Linux", "71", "t", "");
    HttpRequestDesc post;
    post.method = HttpMethod::POST;
    // The secret travels in both the query and the form, so the log must hide it in either place.
    // The request need not succeed.
    post.url = "https://localhost:1/user/mobile/login_token.php?a=" + config.GetString("platform.aesKey");
    post.form = {{"body", config.GetString("platform.aesKey")}};
    GetEngine().GetSystem<HttpClient>()->Send(post);
    StepFrames(2);

    // These two lines must be in the log; otherwise the search below could pass merely because
    // nothing was logged.
    EXPECT_TRUE(LogContains(LogLevel::DEBUG, "configuration: "));
    EXPECT_TRUE(LogContains(LogLevel::INFO, "platform.appKey set from the environment"));
    for (const std::string& path : config.SecretPaths()) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(GetEngine().GetLog().AnyContains(config.GetString(path)));
    }
}

} // namespace
} // namespace engine
