#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The top bar of the menus: nickname, currencies and energy. This part holds what the player
/// record writes: the energy timer bar and the energy text.
class UiHeader : public engine::Component {
public:
    /// The energy timer bar, shown while energy is below the maximum; set by the template.
    engine::OptRef<engine::GameObject> timerObject;
    /// The text the energy label shows.
    std::string amountEnergyText;

    engine::OptRef<engine::GameObject> GetTimerBar() const { return timerObject; }
    /// Writes the energy label's text.
    void SetAmountEnergyText(std::string text) { amountEnergyText = std::move(text); }
};
ENGINE_FIELDS(UiHeader, timerObject)
