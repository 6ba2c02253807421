#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The home screen. This part holds what other parts refresh: the quick-battle panel, which
/// waits for the tutorial's end, and the cross-promotion button that the video list shows.
class UiHome : public engine::Component {
public:
    enum class QuickBattle : int { PvE = 0, PvP = 1 };
    /// The tutorial step from which the quick battle is offered.
    static constexpr int QUICK_BATTLE_FROM_STEP = 8;

    engine::OptRef<engine::GameObject> quickBattlePanel;
    /// The kind of quick battle chosen on the home screen, and the mode the panel starts.
    QuickBattle quickBattleType = QuickBattle::PvE;
    QuickBattle quickBattleMode = QuickBattle::PvE;
    /// The cross-promotion button's parent, which is shown or hidden.
    engine::OptRef<engine::GameObject> crossPromotButton;

    /// Hides the panel while the tutorial runs; otherwise shows it in the chosen kind's mode.
    void CheckCanDoQuickBattle();

    void SetActiveCrossPromote(bool active) {
        if (crossPromotButton) crossPromotButton->SetActive(active);
    }
};
ENGINE_ENUM(UiHome::QuickBattle, PvE, PvP)
ENGINE_FIELDS(UiHome, quickBattlePanel, quickBattleType, crossPromotButton)
