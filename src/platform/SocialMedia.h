#pragma once
#include <string>

namespace engine::com::kv::orvex::sdk {
class Orvex_SDK;
}

/// The partner channel's bridge, one per game-server client: starts the partner SDK when made and
/// shares the result screenshots through it.
class SocialMedia {
public:
    /// Takes the running engine's partner SDK and starts it; without an engine it stays inert.
    SocialMedia();

    /// Shares a JPEG picture given as Base64 text.
    void ShareMe(const std::string& base64Jpeg);

private:
    engine::com::kv::orvex::sdk::Orvex_SDK* pluginClass = nullptr;
};
