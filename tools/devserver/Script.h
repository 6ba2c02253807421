#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class DevServer;
class WebFront;

/// Demo runs: wires a JSON script (see tools/devserver/README.md) into a devserver and its HTTPS
/// front: the login answer, handlers by command and sub-command with their responses, delays,
/// pushes, kicks, disconnects and drops, what happens after a login, the server list and the
/// server status. False, with `error` saying where, when the script does not read.
bool LoadScript(const nlohmann::ordered_json& script, DevServer& server, WebFront* web, std::string& error);
bool LoadScriptFile(const std::string& path, DevServer& server, WebFront* web, std::string& error);

} // namespace devserver
