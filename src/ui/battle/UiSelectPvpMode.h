#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class TriggerArea2D;
}

/// The PvP menu: the shadow-battle card (continued in the lobby) and the one-versus-one card. The
/// card that lies over the menu's trigger area is shown enlarged. It shows the banner advert while
/// open; the way back and the lobby hide it.
class UiSelectPvpMode : public engine::Component {
public:
    /// A card's size away from the trigger area and over it.
    static constexpr float CARD_WIDTH = 425, CARD_HEIGHT = 321, CARD_GROWTH = 50;

    /// The area a card grows over; the cards carry areas of their own. A template may leave it out.
    engine::OptRef<engine::TriggerArea2D> triggerArea;

    void Awake() override;
    void Show();
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// The lobby at once when it holds an opponent, otherwise an opponent is asked for first; the
    /// player's own ladder record is asked for each time.
    void GoToShadowBattleMode();
    void ShowMatching1vs1();
    void PlaySFXBtnNegative();
    void BackToSelectMode();

private:
    void OnCardEnter(engine::Ref<engine::TriggerArea2D> card);
    void OnCardExit(engine::Ref<engine::TriggerArea2D> card);
};
ENGINE_FIELDS(UiSelectPvpMode, triggerArea)
ENGINE_METHODS(UiSelectPvpMode, Show, Hide, GoToShadowBattleMode, ShowMatching1vs1, PlaySFXBtnNegative, BackToSelectMode)
