#pragma once
#include <memory>
#include <string>

#include "data/P_Shop.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct P_Torqa;
struct P_TxShop;
class UITorqaShop;

/// One top on sale in the Torqa shop: its price (a quarter off a Mega or Giga whose lower rank
/// the player has unlocked) or its owned mark, and the buy press.
class TorqaShopList : public engine::Component {
public:
    std::shared_ptr<P_Torqa> torqa;
    std::string shopId;
    std::string torqaId;
    std::string torqaName;
    int price = 0;
    std::string fromItemId;
    engine::OptRef<UITorqaShop> torqaShop;
    bool isOwn = false;

    // Set by the template.
    engine::Ref<engine::Image> iconTorqa;
    engine::Ref<engine::Text> labelTorqaName, labelPrice;
    engine::Ref<engine::Image> buttonBuyIcon;
    engine::Ref<engine::GameObject> buttonBuy;
    engine::Ref<engine::Image> iconFromItem;

    void SetData(std::shared_ptr<P_Torqa> pTorqa, const P_Shop& pShop, engine::Ref<UITorqaShop> shop, bool isOwned);
    void SetPrice();
    /// The buy press: nothing for an owned top; a shortage closes the shop first; one purchase
    /// is in flight at a time.
    void BuyItem();
    /// The Yes of the Bit shortage: a shop refresh, then the shop's Bit tab.
    void BuyBit();
    void OnShopRefreshedToBit(bool isSuccess);
    void ShowTorqaInfo();
    void SuccesBuy(const P_TxShop* tx);
    /// Whether the discount applies: the top's lower rank is unlocked (exactly, not evolved).
    bool HasDiscount() const;
};
ENGINE_FIELDS(TorqaShopList, iconTorqa, labelTorqaName, labelPrice, buttonBuyIcon, buttonBuy, iconFromItem)
ENGINE_METHODS(TorqaShopList, BuyItem, ShowTorqaInfo)
