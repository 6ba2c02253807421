#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct P_Item;
class UiRewardPopup;
class UiWorkshopMenu;

/// One row of a list of received items (the reward popup's and the workshop's got-items list):
/// icon, name, description, quantity and a frame by the item's rank. Rows come in one after
/// another, (index + 1) x 0.2 s after filling. Its two buttons lead to where more of the item is
/// found and to where the item is used.
class UnpackListWorkshop : public engine::Component {
public:
    static constexpr double ROW_DELAY = 0.2;

    std::shared_ptr<const P_Item> item;
    engine::OptRef<UiWorkshopMenu> workshopMenu;
    engine::OptRef<UiRewardPopup> rewardMenu;
    engine::OptRef<engine::Image> iconItem;
    engine::OptRef<engine::Text> labelItemName;
    engine::OptRef<engine::Text> labelItemDesc;
    engine::OptRef<engine::Text> labelItemQuantity;
    engine::OptRef<engine::Image> backgroundFrame;

    /// Fills row `t` (0 first) of the list that `workshop` or `reward` made and hides it until its
    /// turn; without an item the row keeps the template's content.
    void SetData(int t, std::shared_ptr<const P_Item> itm, int quantity, engine::Ref<UiWorkshopMenu> workshop,
                 engine::Ref<UiRewardPopup> reward);
    /// Closes the owning popup and shows where the item can be obtained.
    void GetMore();
    /// Closes the popups and takes the player to where the item's kind is used.
    void UseItem();

private:
    void CloseOwner();
};
ENGINE_FIELDS(UnpackListWorkshop, iconItem, labelItemName, labelItemDesc, labelItemQuantity, backgroundFrame)
ENGINE_METHODS(UnpackListWorkshop, GetMore, UseItem)
