#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::com::kv::platform {
class PlatformSingleton;
}

/// The client of the maker's account platform (login, registration, forgotten and changed
/// password, the push-notification switch: form posts sealed with `KvPlatformEnc`, walked over
/// the mirror hosts) and the bridge to the maker's platform plug-in (sign-in screen, adverts,
/// game-services achievements). One component on the persistent object "REDIZIV_Platform",
/// reached through `Instance`. The login screens call the form operations and show their texts;
/// the game controller hears `_LoginSuccess`.
class PlatformScript : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "REDIZIV_Platform";

    /// Sent as "version"; replaced by the game-server client's protocol version.
    static inline std::string VERSION = "202";
    static inline int bundleVersion = 71;

    // What the form operations answer.
    static constexpr const char* Loading = "Connecting to Server . . .";
    static constexpr const char* EMAIL_EMPTY = "Email must be filled";
    static constexpr const char* EMAIL_INVALID = "Invalid Email Address.";
    static constexpr const char* PASSWORD_LENGTH = "Password must be between 6 and 16 Characters";
    static constexpr const char* NEW_PASSWORD_LENGTH = "New Password must be between 6 and 16 Characters";
    static constexpr const char* NEW_PASSWORD_MISMATCH = "New Password and Confirmation New Password not Match";
    static constexpr const char* NAME_EMPTY = "Name must be filled";
    static constexpr const char* NAME_INVALID = "Name can't contain special character or numeric";
    static constexpr const char* PASSWORD_MISMATCH = "Password and Confirmation Password not Match";
    static constexpr const char* UNKNOWN_ERROR = "Unknown Error";
    /// Raised through `_LoginFailed` when no mirror host answered or the list could not be read.
    static constexpr const char* NETWORK_ERROR = "Cannot reach the server. Please check your connection and try again.";

    /// L+ (?:.L+)* @ (?:D(?:[a-z0-9-]*D)?.)+ D(?:[a-z0-9-]*D)? with L the lower-case local-part
    /// class and D [a-z0-9]; each "." unescaped (any character). Matched anywhere, case-sensitive.
    static constexpr const char* MatchEmailPattern =
        "[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?.)+"
        "[a-z0-9](?:[a-z0-9-]*[a-z0-9])?";
    /// Letters of any script, blank, full stop, apostrophe and hyphen (checked with the text
    /// helper's Unicode letter class).
    static constexpr const char* MatchNamePattern = "^[\\p{L} .'-]+$";

    /// The client-kind text sent as "language".
    static constexpr const char* CLIENT_KIND = "desktop";
    static constexpr const char* STORED_EMAIL_KEY = "email";
    static constexpr const char* STORED_PASSWORD_KEY = "password";
    static constexpr const char* PUSH_NOTIFICATION_KEY = "push_notification";

    static constexpr const char* LOGIN_PATH = "/user/mobile/login_token.php";
    static constexpr const char* REGISTER_PATH = "/user/mobile/register.php";
    static constexpr const char* FORGET_PASSWORD_PATH = "/user/mobile/forget_password.php";
    static constexpr const char* CHANGE_PASSWORD_PATH = "/user/mobile/change_password.php";
    static constexpr const char* SET_PUSHNOTIFICATION_PATH = "/user/mobile/update_push_notification_status.php";
    static constexpr const char* GET_PUSHNOTIFICATION_PATH = "/user/api/get_push_notification_status.php";

    std::string deviceId;
    std::string deviceName;
    std::string deviceOS;
    /// The application key passed to `Init`; "" until then (requests then take the setting).
    std::string APIKey;
    /// The app's package identifier (setting "app.packageName").
    std::string PACKAGE_NAME;
    /// The login footer the plug-in gave at `Init`.
    std::string footer;
    bool isAutoLogin = false;
    bool IsAllowedAutoGPGS = false;
    bool isFromGPlus = false;
    bool isShowLogin = false;

    /// data[0] unique id, data[1] token, data[2] (optional) "true" after a game-services sign-in;
    /// no data for an empty answer.
    engine::Event<std::vector<std::string>> _LoginSuccess;
    engine::Event<std::string> _LoginFailed;
    /// Raised when a rewarded video was watched to the end, before the stored callback.
    engine::Event<> onRewardedVideo;
    /// The game controller's `AuthenticateUser` (unique id, token, e-mail), set by the controller
    /// when it starts; the login screens hand guest logins to it.
    engine::Action<std::string, std::string, std::string> authenticateUser;

    /// The one platform object: the known one, else the first in the scenes, else a new object
    /// "REDIZIV_Platform" kept across scene loads. Null without a running engine.
    static engine::Ref<PlatformScript> Instance();

    /// `VERSION` := version in decimal and `bundleVersion` := version; `TORQA_STATUS` follows.
    static void SetVersion(int version);
    /// The server-status address on the platform's base address, with the current `VERSION` and
    /// `bundleVersion` ("...?v=202&av=71&" at start), ending in "&" so that the caller can append
    /// "a=" and ticks.
    static std::string TORQA_STATUS();
    /// The account platform's base address, `LINK` (setting "services.platformBase").
    static std::string BaseLink();
    static std::string LINK() { return BaseLink(); }
    /// The mirror list's address followed by "?a=" (setting "services.mirrorListUrl").
    static std::string DNS_LINK();
    static std::string LOGIN_LINK() { return BaseLink() + LOGIN_PATH; }
    static std::string REGISTER_LINK() { return BaseLink() + REGISTER_PATH; }
    static std::string FORGET_PASSWORD_LINK() { return BaseLink() + FORGET_PASSWORD_PATH; }
    static std::string CHANGE_PASSWORD_LINK() { return BaseLink() + CHANGE_PASSWORD_PATH; }
    static std::string SET_PUSHNOTIFICATION_LINK() { return BaseLink() + SET_PUSHNOTIFICATION_PATH; }
    static std::string GET_PUSHNOTIFICATION_LINK() { return BaseLink() + GET_PUSHNOTIFICATION_PATH; }
    /// The application key (setting "platform.appKey"); never logged.
    static std::string AppKey();

    // Form operations: the first failing check's message, `Loading` when the request started, or
    // `UNKNOWN_ERROR` when it could not be built (nothing is sent then).
    std::string doLogin(const std::string& email, const std::string& password, const std::string& url);
    std::string doRegister(const std::string& name, const std::string& password, const std::string& confirmPassword,
                           const std::string& email, const std::string& no_telepon, const std::string& url);
    std::string doForgetPassword(const std::string& email, const std::string& url);
    std::string doChangePassword(const std::string& email, const std::string& oldPassword,
                                 const std::string& newPassword, const std::string& confirmNewPassword,
                                 const std::string& url);
    /// A ready inner record: only the device fields are added; no checks.
    void doLogin(const std::string& url, const nlohmann::ordered_json& record);
    void doRegister(const std::string& url, const nlohmann::ordered_json& record);
    void doForgetPassword(const std::string& url, const nlohmann::ordered_json& record);
    void doChangePassword(const std::string& url, const nlohmann::ordered_json& record);
    /// The push-notification switch: tells the platform the new state, or asks for it; the
    /// answer is kept in the stored setting "push_notification". Nothing is raised.
    void SetPushNotificationStatus(bool toggle);
    void GetPushNotificationStatus();

    static bool IsEmail(const std::string& text);
    static bool isName(const std::string& text);
    /// The checks of each form, in order; "" when all pass.
    static std::string CheckLogin(const std::string& email, const std::string& password);
    static std::string CheckRegister(const std::string& name, const std::string& password,
                                     const std::string& confirmPassword, const std::string& email);
    static std::string CheckForgetPassword(const std::string& email);
    static std::string CheckChangePassword(const std::string& email, const std::string& oldPassword,
                                           const std::string& newPassword, const std::string& confirmNewPassword);

    /// "uniqueId|token" (and "|true" after a game-services sign-in): raises `_LoginSuccess`.
    void loginSuccess(std::string text);
    /// Raises `_LoginFailed` with the platform's message.
    void showError(std::string msg);
    /// The remembered e-mail and password; the password is never kept, so it is always "".
    std::pair<std::string, std::string> loadUsernameAndPassword() const;

    /// The envelope sent as the form field "body": the record, completed with "timestamp" and
    /// "APIKey", sealed as "content", with "language", "version" (unless `silent`) and "hash".
    /// "" when it cannot be built (a key that is not 16 bytes, text that is not UTF-8).
    std::string BuildEnvelope(nlohmann::ordered_json& record, std::int64_t unixSeconds, bool silent) const;
    /// The cache-busting value: the UTC instant in 100-ns ticks with the top bit set (negative in
    /// decimal), "-" and a number from 0 to 99.
    static std::string CacheBust(std::int64_t utcMillis, int random);
    /// The https entries of a mirror list, trimmed, in order; `LINK` when none remains.
    static std::vector<std::string> MirrorHosts(const std::string& listText);

    // The plug-in bridge.
    /// Sets up the plug-in: context, information (key, device, version, "t"/"f"), then keeps its
    /// footer for the game-server login and whether automatic game-services sign-in is allowed.
    void Init(const std::string& appKey, bool autoLogin);
    void Init(const std::string& appKey, const std::string& languageCode, bool autoLogin);
    /// The native sign-in, once until the login road clears `isShowLogin`.
    void showLogin();
    void SignInGooglePlatform();
    void OpenAchievement();
    void UnlockAchievement(const std::string& id);
    bool RewardedVideoLoaded();
    /// A given callback replaces the stored one; the video is asked for only when one is loaded.
    /// The callback is called once, with true, when the video was watched, then forgotten.
    void ShowRewardedAds(engine::Action<bool> callback);
    void OnRewardedVideoCallback();
    bool InterstitialLoaded();
    /// Shows the interstitial when one is loaded; true when it was asked to show.
    bool ShowInterstitial();
    void ShowBanner(bool isTop);
    void HideBanner();
    void showToast(const std::string& text);
    std::int64_t getSystemTicks();
    /// Opens the contact mail (the values are not passed on).
    void SendEmail(const std::string& zone, const std::string& nickname, const std::string& uniqueId);

    void Awake() override;

private:
    enum class Endpoint { LOGIN, REGISTER, FORGET_PASSWORD, CHANGE_PASSWORD, SET_PUSH, GET_PUSH };
    /// Starts the request; false (nothing sent) when the record cannot be serialised.
    bool StartRequest(Endpoint endpoint, const std::string& url, nlohmann::ordered_json record);
    void AddDeviceFields(nlohmann::ordered_json& record) const;
    engine::Routine ConnectToServer(Endpoint endpoint, std::string url, std::string record);
    void HandleAnswer(Endpoint endpoint, const std::string& record, const struct PlatformAnswer& answer);
    engine::com::kv::platform::PlatformSingleton* Plugin() const;
    void PluginLoginSuccess(const std::string& text) { loginSuccess(text); }
    void PluginShowError(const std::string& msg) { showError(msg); }
    void PluginPushPlayerId(const std::string& id);

    engine::Action<bool> rewardedVideoSuccess;
};
ENGINE_FIELDS(PlatformScript, deviceId, deviceName, deviceOS, PACKAGE_NAME, isAutoLogin, IsAllowedAutoGPGS,
              isFromGPlus, isShowLogin)
