#pragma once
#include <memory>
#include <vector>

#include "data/N_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class ContentSizeFitter;
class RectTransform;
} // namespace engine
struct P_Item;
class UnpackListWorkshop;

/// The popup that lists the items the player has just received (daily reward, adverts, item use,
/// claimed mail), one row per item, crediting each to the local player state as it lists it.
/// Game control and the mailbox open it through the screen manager.
class UiRewardPopup : public engine::Component {
public:
    /// Above this many rows the rows container grows with its content (and scrolls).
    static constexpr int ROWS_WITHOUT_FITTER = 4;
    /// The popup's place among the canvas's children after closing.
    static constexpr int CLOSED_SIBLING_INDEX = 19;

    engine::OptRef<engine::RectTransform> frame;
    engine::OptRef<engine::Button> closeButton;
    engine::OptRef<engine::RectTransform> containerItemUnpack;
    engine::OptRef<engine::ContentSizeFitter> sizeFitter;
    /// The row copied for each item; it stays hidden itself.
    engine::OptRef<UnpackListWorkshop> rowTemplate;
    /// The items listed now and their rows.
    std::vector<std::shared_ptr<const P_Item>> items;
    std::vector<engine::Ref<UnpackListWorkshop>> unpackGetList;
    /// Whether closing also removes the dimmer; set by every opening.
    bool isBackRemoveDimmer = false;

    /// Lists and credits `nItems` (server items, looked up in the tables) or, when there are none,
    /// `pItems` with `pItemsQuantity`; with neither the popup opens empty and credits nothing.
    void ShowRewardPopup(std::vector<N_Item> nItems, std::vector<std::shared_ptr<P_Item>> pItems,
                         std::vector<int> pItemsQuantity, bool isBackRemoveDimmer);
    void Hide();
    bool IsShown() const;
    void PlaySFXBtnOK();
    void PlayerSFXBtnBack();

private:
    engine::Ref<UnpackListWorkshop> MakeRow();
    engine::Routine CloseSteps();
};
ENGINE_FIELDS(UiRewardPopup, frame, closeButton, containerItemUnpack, sizeFitter, rowTemplate)
ENGINE_METHODS(UiRewardPopup, Hide, PlaySFXBtnOK, PlayerSFXBtnBack)
