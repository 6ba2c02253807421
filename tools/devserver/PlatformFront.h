#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class WebFront;

/// The maker's account platform and cross-promotion service on the HTTPS front: the mirror list,
/// login, registration, forgotten and changed password and the push-notification switch, each a
/// form post whose field "body" is the sealed envelope (AES-128-ECB, PKCS#7, Base64, MD5 hash), and
/// the app lists and icons of the cross-promotion menu and video. Accounts live in memory. Safe from
/// any thread; the routes run on the front's threads.
class PlatformFront {
public:
    static constexpr const char* MIRROR_LIST_PATH = "/storage/platformList.txt";
    static constexpr const char* LOGIN_PATH = "/user/mobile/login_token.php";
    static constexpr const char* REGISTER_PATH = "/user/mobile/register.php";
    static constexpr const char* FORGET_PASSWORD_PATH = "/user/mobile/forget_password.php";
    static constexpr const char* CHANGE_PASSWORD_PATH = "/user/mobile/change_password.php";
    static constexpr const char* SET_PUSH_PATH = "/user/mobile/update_push_notification_status.php";
    static constexpr const char* GET_PUSH_PATH = "/user/api/get_push_notification_status.php";
    static constexpr const char* APPS_PATH = "/crosspromotion/serve_ads.php";
    static constexpr const char* APPS_VIDEO_PATH = "/crosspromotion/serve_ads_video.php";
    static constexpr const char* ICON_FOLDER = "/crosspromotion/img/";

    // Result codes of the answers.
    static constexpr const char* OK = "000";
    static constexpr const char* WRONG_CREDENTIALS = "001";
    static constexpr const char* EMAIL_TAKEN = "002";
    static constexpr const char* UNKNOWN_EMAIL = "003";
    static constexpr const char* BAD_REQUEST = "100";

    struct Account {
        std::string name;
        std::string email;
        std::string password;
        std::string uniqueId;
        std::string token;
        int pushToggle = 1;
    };

    /// Adds the routes to `web`. `aesKey` (16 bytes) and `appKey` are the app's settings
    /// "platform.aesKey" and "platform.appKey".
    PlatformFront(WebFront& web, std::string aesKey, std::string appKey);
    ~PlatformFront();
    PlatformFront(const PlatformFront&) = delete;
    PlatformFront& operator=(const PlatformFront&) = delete;

    /// The body of the mirror list: one base address a line. Default: the front itself.
    void SetMirrorList(std::string text);
    void AddAccount(Account account);
    /// The account of that e-mail (a copy), or an empty one.
    Account FindAccount(const std::string& email) const;
    /// Whether `token` is the one the last login of the account with `uniqueId` was given; never
    /// for an empty token or an account that has not logged in.
    bool TokenMatches(const std::string& uniqueId, const std::string& token) const;
    /// E-mail addresses that asked for their password, in order.
    std::vector<std::string> PasswordMails() const;
    /// The inner records that arrived, decrypted, as JSON text, in order (for tests).
    std::vector<std::string> Records() const;
    /// The JSON array text of the cross-promotion apps, answered to the menu and the video list.
    void SetApps(const std::string& appsJson);

    /// The answer's body: `result` sealed in its "content" and the whole sealed again.
    static std::string SealAnswer(const nlohmann::json& result, const std::string& key);
    /// The envelope's inner record, or nothing when it does not open, its hash is wrong or its
    /// application key is not `appKey`.
    static bool OpenEnvelope(const std::string& body, const std::string& key, const std::string& appKey,
                             nlohmann::ordered_json& record);

    struct State;

private:
    std::shared_ptr<State> state;
    WebFront* webFront = nullptr;   // outlives this object (the owner of both stops it first)
};

} // namespace devserver
