#include "platform/GameServerLink.h"

#include "engine/core/Log.h"

// TODO: the game-server client's footer, update flag and activity request land with the full
// client; until then the footer stays on `PlatformScript::footer`, no update is known and the
// activity report is only logged.
void GameServerLink::SetFooter(const std::string&) {}

bool GameServerLink::NeedUpdate() { return false; }

void GameServerLink::ReportInterstitialShown() { engine::LogDebug("activity N: interstitial shown"); }
