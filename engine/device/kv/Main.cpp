/*
 * Records both calls in the shared call log, with the configuration text unparsed, and answers a
 * mail request with a log line.
 */
#include "engine/device/kv/Main.h"

#include "engine/core/Log.h"

namespace engine::kv {

void DesktopMain::Init(const std::string& configJson) { calls.Add("Main", "Init", {configJson}); }

void DesktopMain::SendEmail() {
    calls.Add("Main", "SendEmail");
    LogInfo("contact mail: no mail client is set up for the game on this device");
}

} // namespace engine::kv
