#pragma once
#include <string>

/// The cross-promotion service's addresses and the one way its addresses are opened.
class CrossPromotion {
public:
    static constexpr int PLATFORM = 1;
    static constexpr const char* MENU_PATH = "/crosspromotion/serve_ads.php";
    static constexpr const char* VIDEO_PATH = "/crosspromotion/serve_ads_video.php";
    static constexpr const char* ICON_FOLDER = "/crosspromotion/img/";

    /// base + path + "?pkg=" + the package (URL-encoded) + "&plt=" + platform.
    static std::string ListUrl(const char* path, const std::string& package, int platform);
    /// base + "/crosspromotion/img/" + the package (URL-encoded) + ".png?dt=" + local ticks.
    static std::string IconUrl(const std::string& package);
    /// True for http:// and https:// addresses.
    static bool IsWebAddress(const std::string& url);
    /// Opens a web address from the service in the system browser; anything else is refused with
    /// a warning. False when nothing opened.
    static bool OpenAddress(const std::string& url);
};
