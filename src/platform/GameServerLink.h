#pragma once
#include <string>

/// What the account platform, the cross-promotion menu and the advert popup need of the
/// game-server client, in one place: the plug-in's login footer, whether the server announced a
/// newer client, and the activity report after an interstitial advert.
class GameServerLink {
public:
    /// Keeps the plug-in's login footer for the game-server login record.
    static void SetFooter(const std::string& footer);
    /// True when the game server announced a newer client version.
    static bool NeedUpdate();
    /// Tells the game server that an interstitial advert was shown (activity N, 444).
    static void ReportInterstitialShown();
};
