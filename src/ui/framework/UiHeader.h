#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// The top bar of the menus: nickname, currencies and energy. This part holds what the player
/// record and the server choice write: the energy timer bar, the energy text and the server name.
class UiHeader : public engine::Component {
public:
    /// The energy timer bar, shown while energy is below the maximum; set by the template.
    engine::OptRef<engine::GameObject> timerObject;
    /// The label that names the chosen server region; set by the template.
    engine::OptRef<engine::Text> lblServerName;
    /// The text the energy label shows.
    std::string amountEnergyText;
    /// The region name last given to `SetServerName`.
    std::string serverName;

    engine::OptRef<engine::GameObject> GetTimerBar() const { return timerObject; }
    /// Writes the energy label's text.
    void SetAmountEnergyText(std::string text) { amountEnergyText = std::move(text); }
    /// Keeps the region name and shows it on the server label when it is not empty.
    void SetServerName(std::string name);
};
ENGINE_FIELDS(UiHeader, timerObject, lblServerName)
