#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}

/// One bar of the battle HUD, the player's or the enemy's: the health fill with its HP number
/// and the charge fill with its percentage. This part holds what the battle writes; the trailing
/// animation of the health bar comes with the battle screens.
class TorqaStatUI : public engine::Component {
public:
    static constexpr const char* NO_HP = "-";

    engine::OptRef<engine::Image> healthFill;
    engine::OptRef<engine::Image> chargeFill;
    engine::OptRef<engine::Text> lblHP;
    engine::OptRef<engine::Text> lblCharge;

    /// Shows "-" in place of the HP number.
    void HideHp();
    void SetHp(int hp);
    /// The health bar moves to `ratio` (health / full health, 0 to 1).
    void UpdateHealth(float ratio);
    /// The health bar jumps to `ratio`.
    void ForceUpdateHealth(float ratio);
    /// The charge bar shows `charge` (a fraction of the full bar, kept in 0 to 1) with its
    /// percentage.
    void UpdateCharge(float charge);
    /// Both bars full, the charge reading "100%".
    void RefreshFillAmountAndText();
};
ENGINE_FIELDS(TorqaStatUI, healthFill, chargeFill, lblHP, lblCharge)
