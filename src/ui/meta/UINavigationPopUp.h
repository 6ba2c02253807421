#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Text;
}
struct P_Item;

/// The popup that tells where an item can be obtained: by the item's kind it shows source frames
/// (arcade and gauntlet stages, shadow battles, shop tabs), each with a button that closes the
/// popup and goes there. Opened through `UIManager::ShowNavigationPopUp`.
class UINavigationPopUp : public engine::Component {
public:
    std::shared_ptr<const P_Item> itm;

    // Set by the template.
    engine::Ref<engine::GameObject> arcadeFrame, gauntletFrame, recommendShopFrame, eliteShopFrame, shadowFightFrame,
        potionShopFrame, augmentedShopFrame, battleShopFrame;
    engine::Ref<engine::Text> recommendItemName, recommendItemDesc, potionItemName, potionItemDesc, augmentedItemName,
        augmentedItemDesc, EliteItemName, EliteItemDesc, BattleShopItemName, BattleShopItemDesc;

    /// Fills the popup for an item; an id the tables lack shows the stand-in item.
    void SetData(std::string itemid);
    void Show();
    /// Starts the closing on the screen manager; `hideWinLosePopup` also closes a result popup.
    void Hide(bool hideWinLosePopup);
    void ForceHide() { Hide(false); }
    bool IsShown() const { return IsScreenShown(*this); }

    void GoToArcade();
    void GoToGauntlet();
    void GoToShadowBattle();
    void GoToEliteShop();
    void GoToRecommendShop();
    void GoToPotionShop();
    void GoToAugmentedChipShop();
    void GoToBattleShop();

private:
    void SetItemDesc();
    static engine::Routine HideSteps(engine::Ref<UINavigationPopUp> popup, bool hideWinLosePopup);
};
ENGINE_FIELDS(UINavigationPopUp, arcadeFrame, gauntletFrame, recommendShopFrame, eliteShopFrame, shadowFightFrame,
              potionShopFrame, augmentedShopFrame, battleShopFrame, recommendItemName, recommendItemDesc, potionItemName,
              potionItemDesc, augmentedItemName, augmentedItemDesc, EliteItemName, EliteItemDesc, BattleShopItemName,
              BattleShopItemDesc)
ENGINE_METHODS(UINavigationPopUp, Show, ForceHide, GoToArcade, GoToGauntlet, GoToShadowBattle, GoToEliteShop,
               GoToRecommendShop, GoToPotionShop, GoToAugmentedChipShop, GoToBattleShop)
