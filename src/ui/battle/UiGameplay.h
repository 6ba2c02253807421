#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}

/// The battle HUD. This part holds its opening and closing, the buffs the screen manager forwards,
/// and what the battle tops write: the HP numbers of both bars, the low-health effect with the
/// potion-use indicators, and the basic-attack button with its countdown. The charge, skills,
/// joysticks and stat bars join it with the HUD's own work.
class UiGameplay : public engine::Component {
public:
    struct Buff {
        int value = 0;
        std::string iconName;
        float duration = 0;
        int target = 0;
    };
    /// Buffs shown since the battle began, oldest first.
    std::vector<Buff> buffs;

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

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void SetBuff(int value, std::string buffIconName, float duration, int target) {
        buffs.push_back({value, std::move(buffIconName), duration, target});
    }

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
ENGINE_METHODS(UiGameplay, Show, Hide)
