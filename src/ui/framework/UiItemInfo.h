#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct P_Item;

/// A small popup about one item: icon, name, description and how many the player owns, with a
/// button to where more of it can be found. Item cells, reward lists, the shop and the result
/// popup open it through the screen manager.
class UiItemInfo : public engine::Component {
public:
    /// The item shown.
    std::shared_ptr<const P_Item> itm;
    engine::OptRef<engine::Image> iconItem;
    engine::OptRef<engine::Text> labelItemName;
    engine::OptRef<engine::Text> labelItemDesc;
    engine::OptRef<engine::Text> labelItemOwned;

    /// Fills the popup; an empty id changes nothing.
    void SetData(std::string itemId);
    /// How many of `itemId` the player has: the balances for Bit, Crystal, energy and battle
    /// tokens, else the inventory count (0 when none is owned).
    static int OwnedCount(const std::string& itemId);
    void Show();
    /// Closes after a physics step; with `removeDimmer` the dimmer goes and the back key returns
    /// to the screen below.
    void Hide(bool removeDimmer);
    void ForceHide();
    bool IsShown() const;
    /// The find-item button: the navigation popup takes over the dimmer.
    void GetItem();
    void PlayBackSFXButton();
    void PlayClickSFXButton();

private:
    static engine::Routine HideSteps(engine::Ref<UiItemInfo> popup, bool removeDimmer);
};
ENGINE_FIELDS(UiItemInfo, iconItem, labelItemName, labelItemDesc, labelItemOwned)
ENGINE_METHODS(UiItemInfo, Show, ForceHide, GetItem, PlayBackSFXButton, PlayClickSFXButton)
