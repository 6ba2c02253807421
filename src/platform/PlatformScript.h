#pragma once
#include <string>

#include "engine/core/Component.h"

/// The client of the maker's account platform and the bridge to the maker's plug-in. This part
/// holds the version texts that the game-server client replaces at its start and the
/// server-status address built from them.
class PlatformScript : public engine::Component {
public:
    /// Sent as "version"; replaced by the game-server client's protocol version.
    static inline std::string VERSION = "202";
    static inline int bundleVersion = 71;
    /// The server-status address, ending in "&" so that the caller can append "a=" and ticks.
    /// Empty until `SetVersion` runs.
    static inline std::string TORQA_STATUS;

    /// `VERSION` := version in decimal, `bundleVersion` := version, and `TORQA_STATUS` rebuilt
    /// on the platform's base address ("services.platformBase").
    static void SetVersion(int version);
    /// The account platform's base address, from the configuration.
    static std::string BaseLink();
};
