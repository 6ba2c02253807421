#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/P_Shop.h"
#include "engine/core/AssetName.h"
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
} // namespace engine
struct P_Item;
class ShopUnpackItems;
class UiShopMenu;

/// One entry of a shop tab: the item sold, its price and currency, a "new" badge until the
/// offer was seen, a pack's contents on the Recommend tab, and the press that leads to buying.
class ShopList : public engine::Component {
public:
    engine::OptRef<UiShopMenu> shopMenu;
    std::optional<P_Shop> pshop;
    /// The paying currency's item.
    std::shared_ptr<const P_Item> pItem;
    /// The item sold, as resolved ("IM993" for an id the tables lack).
    std::string id;
    std::string nameLabel;
    int quantity = 0;
    int toQuantity = 0;
    std::string fromItem;
    std::shared_ptr<const P_Item> toPItemId;
    std::string shopItemId;
    bool isUnit = false;
    /// The stored-settings key of the offer's seen flag ("" outside Recommend and Elite).
    std::string savedString;
    int openedInt = 0;
    std::vector<std::string> unpackItemsId;
    std::vector<engine::Ref<ShopUnpackItems>> unpackItems;

    // Set by the template.
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> lblPriceFromItem;
    engine::OptRef<engine::Text> lblDescription;
    engine::Ref<engine::Text> lblItemName;
    engine::Ref<engine::Button> button;
    engine::OptRef<engine::GameObject> buttonBuyItemFrom;
    engine::OptRef<engine::GameObject> buttonUpdateGame;
    engine::OptRef<engine::Image> buyFromIcon;
    engine::OptRef<engine::GameObject> notification;
    engine::OptRef<engine::GameObject> fx;
    engine::OptRef<engine::Image> imageBgRecommend;
    engine::OptRef<engine::RectTransform> containerUnpackItems;
    engine::TemplateName unpackItemsPrefab;

    void Awake() override;
    void OnEnable() override;

    /// Fills the cell; an absent entry or one without an id leaves it as it was.
    void SetData(engine::Ref<UiShopMenu> menu, const P_Shop* item, bool unit);
    /// The press: the store page for an item this version lacks, else the buy road by currency.
    void ClickBtn();
    void BuyItem();
    void BuyOneItem();
    void BuyWithToken();
    void BuyBit();
    void UpdateGame();
    /// An owned codex is hidden; an unowned one is shown first among its siblings.
    void CheckCodex();
    void CheckIsNewItem();
    void SetUnpackRecommend();
    void ClearRecommendUnpackItems();
    void SetImgBgRecommendItem(const std::string& itemId);
    void StartFx();

private:
    static engine::Routine PriceSteps(engine::Ref<ShopList> cell, std::string text);
    static engine::Routine FxSteps(engine::Ref<ShopList> cell, int seconds);
};
ENGINE_FIELDS(ShopList, itemIcon, lblPriceFromItem, lblDescription, lblItemName, button, buttonBuyItemFrom,
              buttonUpdateGame, buyFromIcon, notification, fx, imageBgRecommend, containerUnpackItems, unpackItemsPrefab)
ENGINE_METHODS(ShopList, ClickBtn, UpdateGame)
