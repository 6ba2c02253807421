#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}

/// The battle HUD. This part holds what the battle tops write: the HP numbers of both bars, the
/// low-health effect with the potion-use indicators, and the basic-attack button with its
/// countdown.
class UiGameplay : public engine::Component {
public:
    /// The HP numbers of the player's and the enemy's bar.
    engine::OptRef<engine::Text> playerHpText;
    engine::OptRef<engine::Text> enemyHpText;
    /// The low-health effect, shown with the potion-use indicators.
    engine::OptRef<engine::GameObject> dyngFx;
    std::vector<engine::Ref<engine::GameObject>> potionIndicators;
    engine::OptRef<engine::Button> basicAttackButton;
    engine::OptRef<engine::Image> basicAttackIcon;
    /// The button's front image, which turns after a basic attack.
    engine::OptRef<engine::RectTransform> frontBasicAttack;
    /// Where the basic attack's countdown shows.
    engine::OptRef<engine::Text> basicAttackCooldownText;

    /// Shows or hides the low-health effect together with the potion-use indicators.
    void SetDyngFx(bool show);
    /// Writes `currentHp` as the HP number of the player's bar when `index` is the player's top's
    /// battle index, else of the enemy's; nothing while the player's top is missing.
    void UpdateHealthText(int index, int currentHp);
    /// The basic attack's countdown of `cooldown` seconds, one physics step at a time, shown as
    /// "0.0"; at 0 the label clears, the icon turns white and the button works again. Run it on
    /// the screen manager's object; it ends early when the HUD is gone.
    static engine::Routine CollDownBasicAttack(engine::Ref<UiGameplay> hud, int cooldown);
};
ENGINE_FIELDS(UiGameplay, playerHpText, enemyHpText, dyngFx, potionIndicators, basicAttackButton, basicAttackIcon,
              frontBasicAttack, basicAttackCooldownText)
