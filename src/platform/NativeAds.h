#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class HttpRequest;
}

/// The native-advert switch: a persistent object "NativeAds" whose `x` the platform's switch
/// page sets. Nothing in the game starts it or reads it; it asks once, with no retry loop.
class NativeAds : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "NativeAds";
    static constexpr const char* SWITCH_PATH = "/game-version-control/torqa_native.php?a";

    bool x = true;

    /// The one switch object: found in the scenes or made, kept across scene loads.
    static engine::Ref<NativeAds> Instance();
    /// Asks the switch page once: "1" clears `x`, any other non-empty answer sets it.
    void Init();
    void OnAnswer(const engine::HttpRequest& request);
};
