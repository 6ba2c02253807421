#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}

/// One bar of the battle HUD, the player's or the enemy's: the health fill with a trailing bar that
/// follows changes slowly, the HP number, and the charge fill (red when empty, yellow when full)
/// with its percentage. The battle feeds it through the HUD.
class TorqaStatUI : public engine::Component {
public:
    static constexpr const char* NO_HP = "-";
    /// How far the trailing bar moves a physics step at time scale 1.
    static constexpr float TRAIL_DOWN_STEP = 0.005f;
    static constexpr float TRAIL_UP_STEP = 0.05f;

    engine::OptRef<engine::Image> health;
    /// The trailing bar behind `health`.
    engine::OptRef<engine::Image> healthEffect;
    engine::OptRef<engine::Image> charge;
    /// Either label may be left out; writes to a missing one are skipped.
    engine::OptRef<engine::Text> lblHP;
    engine::OptRef<engine::Text> lblCP;

    /// The charge bar turns yellow.
    void OnEnable() override;

    /// Shows "-" in place of the HP number (until play begins).
    void HideHp();
    /// The HP as a whole number; negative values show 0.
    void UpdateHealthText(int hp);
    /// Health and charge fills 1.
    void RefreshFillAmount();
    /// The same, and the charge reading "100%".
    void RefreshFillAmountAndText();
    /// Only while this bar and the HUD are shown: the charge fill, its colour (255, fill x 255, 0)
    /// and its percentage, both rounded half to even.
    void UpdateCharge(float fraction);
    /// Only while the bar is shown and the battle is not paused: the health fill jumps to
    /// `fraction` and the trailing bar follows (health / full health, 0 to 1).
    void UpdateHealth(float fraction);
    /// The same whether shown or paused; a rise of the trailing bar still needs the bar shown.
    void ForceUpdateHealth(float fraction);
    /// Only while shown and not paused: a lost top, health 0 with the trailing bar draining, "0".
    void SetLose();

private:
    bool IsShown() const;
    void MoveHealth(float fraction);
    /// One trailing effect towards `target`; each change runs its own, on the screen manager.
    static engine::Routine TrailDown(engine::Ref<TorqaStatUI> bar, float target);
    static engine::Routine TrailUp(engine::Ref<TorqaStatUI> bar, float target);
};
ENGINE_FIELDS(TorqaStatUI, health, healthEffect, charge, lblHP, lblCP)
