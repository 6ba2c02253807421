#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/P_Shop.h"
#include "engine/core/Action.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/meta/ShopRules.h"

namespace engine {
class Image;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine
struct P_Item;
struct P_TxShop;
class ShopList;

/// The shop: the server's shop list one tab at a time (Recommend, Bit, Elite, Potion, chips and
/// the battle-token shop), the buy popup with its quantity steps, and the purchased popups. One
/// purchase is in flight at a time: the busy overlay stands from the confirm to the answer, and
/// the answer applies the entry, quantity, price and currency as they were sent.
class UiShopMenu : public engine::Component {
public:
    using ShopState = ::ShopState;
    using ContainerShopState = ::ContainerShopState;

    /// What a confirmed purchase sent; the answer applies exactly this.
    struct SentPurchase {
        std::string entryId;
        std::shared_ptr<const P_Item> item;
        int quantity = 0;
        int price = 0;
        std::string currency;
    };

    /// The tab the shop opens on next; screens that open a tab write it before switching to the
    /// shop view.
    ShopState stateShowed = ShopState::Recommend;

    // Tabs, set by the template.
    engine::Ref<engine::RectTransform> shopLeftButtons;
    std::vector<engine::Ref<engine::RectTransform>> leftBtnRectTransform;
    std::vector<engine::Ref<engine::RectTransform>> leftButton;
    std::vector<engine::Ref<engine::GameObject>> glowButton;
    /// Opens the rewarded-advert popup; game control compares the box of a started video with it.
    engine::OptRef<engine::GameObject> rewardedAdsPopUpButton;
    engine::Ref<engine::GameObject> labelEmptyRecommendItem;
    engine::Ref<engine::ScrollRect> horizontalContainer, verticalContainer, recommendContainer;
    engine::TemplateName shopHorizontalPrefab, shopVerticalPrefab, shopRecommendPrefab;
    engine::Ref<engine::Text> labelValueBattleToken;
    engine::OptRef<engine::GameObject> notificationElite;

    /// The cells of each tab, made on first use and kept (they only grow).
    std::vector<engine::Ref<ShopList>> recommendList, bitList, eliteShopList, potionList, augChipList, battleShopList;
    std::vector<engine::Ref<ShopList>> currentActiveList;

    // The buy road: one purchase at a time, written by each pre-check and by SetDataPopUp.
    std::string buyItemId;
    std::shared_ptr<const P_Item> toItem;
    std::shared_ptr<const P_Item> fromItem;
    int priceItem = 0;
    int valueOwned = 0;
    int valueBuy = 0;
    int fromItemQuantity = 0;
    std::string fromItemId;
    int toItemQuantity = 0;
    /// The purchase whose answer is awaited; none when nothing was sent.
    std::optional<SentPurchase> purchaseSent;

    // The popups, set by the template.
    engine::Ref<engine::GameObject> buyPopUp;
    engine::Ref<engine::RectTransform> buyPopUpFrame;
    engine::Ref<engine::Image> popUpBuyFromIcon, popUpItemIcon;
    engine::Ref<engine::Text> popUpOwned, popUpValueBuy, popUpPrice, popUpItemName, popUpItemDescription;
    engine::Ref<engine::GameObject> changeValue;
    engine::Ref<engine::GameObject> purchasedPopUp;
    engine::Ref<engine::RectTransform> framePurchasedPopUp;
    engine::Ref<engine::Text> labelItemName, labelItemQuantity;
    engine::Ref<engine::Image> itemGet;
    engine::Ref<engine::GameObject> buttonUnpack, buttonEquip;
    engine::Ref<engine::GameObject> purchasedCodexPopUp;
    engine::Ref<engine::RectTransform> framePurchasedCodexPopUp;
    engine::Ref<engine::Text> labelCodexName;
    engine::Ref<engine::Image> codexIcon;

    void Start() override;

    /// Called by the screen manager when it switches to the shop view: opens `stateShowed`.
    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// Starts the tab-opening on the screen manager; it opens the tab in `stateShowed` (the
    /// argument takes no part), and `None` refills nothing.
    void OpenTab(ShopState state);
    void ShowRecommend() { Open(ShopState::Recommend); }
    void ShowBit() { Open(ShopState::Bit); }
    void ShowEliteShop() { Open(ShopState::Elite); }
    void ShowPotionShop() { Open(ShopState::Potion); }
    void ShowAugChip() { Open(ShopState::Augmented); }
    void ShowBattleShop() { Open(ShopState::BattleShop); }
    void ChangeContainerState(ContainerShopState state);
    /// Highlights tab button `index` and moves it out; the others go back.
    void SetGlowButton(int index);
    /// Shows or hides the rewarded-advert button and fits the tab panel to it.
    void SetLeftButtonDisplay(bool withAds);
    /// The slide-in of the tab buttons, at each showing.
    void AnimateLeftBtns();
    /// Fills a tab's cells: the array grows to the entries, surplus cells stay inactive.
    void InitItem(const std::vector<P_Shop>* pShops, std::vector<engine::Ref<ShopList>>& cells,
                  engine::Ref<engine::RectTransform> container, const engine::TemplateName& cellTemplate);
    void RefreshItemData(const std::vector<P_Shop>& pShops, const std::vector<engine::Ref<ShopList>>& cells,
                         const engine::TemplateName& cellTemplate);
    void Back();
    void LogOut() { stateShowed = ShopState::None; }
    void OpenRewardedAdsPopUp();
    void ShowBattleTokenInfo();
    void playSfxButton();

    // ---- buying
    void BuyRecommendItem(std::string itemId, int quantity, std::shared_ptr<const P_Item> currency, const P_Shop& entry,
                          int price);
    void BuyBattleShop(std::string itemId, int quantity, std::shared_ptr<const P_Item> currency, const P_Shop& entry,
                       int price);
    void BuyBit(std::string itemId, int quantity, std::shared_ptr<const P_Item> currency, const P_Shop& entry, int price,
                int stepQuantity);
    /// Prepares the buy popup for an entry and opens it (the Bit tab's packs only when the
    /// crystals cover the first step's total).
    void SetDataPopUp(const P_Shop& entry, std::shared_ptr<const P_Item> currency, bool isOneItem, bool isCanChangeValue);
    void OpenBuyPopUp();
    void CloseBuyPopUp();
    void MinBuy();
    void MaxBuy();
    /// The buy popup's confirm: checked against the total, then sent; nothing while a purchase
    /// is in flight.
    void BuyItem();
    /// The server accepted the purchase that was sent (the record is not read).
    void OnBoughtItem(const P_TxShop* tx);
    void SetDataPurchasedPopUp();
    void OpenPurchasedPopUp();
    void ClosePurchasedPopUp();
    void ClosePurchasedCodexPopUp();
    void GoToWorkshop();
    void GoToCodexMenu();
    /// The quantity of an item in the player's inventory; 0 when none is held.
    static int CheckOwnedValue(const P_Item* item);
    /// The shortage message of a currency, over the dimmer; its Yes leads to where more of it
    /// is found.
    void ShowShortage(const std::string& currency);
    /// The shortage message of a currency with its own Yes action; nothing for other items.
    static void ShowShortageMessage(const std::string& currency, engine::Action<> onYes);
    /// The Yes of the crystal shortage: the rewarded-advert popup while a video with rewards is
    /// on offer.
    void GetMoreCrystal();
    /// Whether a purchase waits for its answer.
    static bool PurchaseInFlight();

private:
    void Open(ShopState state);
    std::vector<engine::Ref<ShopList>>& CellsOf(ShopState state);
    engine::Ref<engine::ScrollRect> ContainerOf(ContainerShopState state) const;
    const engine::TemplateName& TemplateOf(ShopCellKind kind) const;
    void RefreshBuyTexts();
    /// Which of the three popups a closing is for.
    enum class PopUp { Buy, Purchased, PurchasedCodex };
    void OpenPopUp(engine::Ref<engine::GameObject> popUp, engine::Ref<engine::RectTransform> frame);
    void ClosePopUp(PopUp which);
    static engine::Routine OpenTabSteps(engine::Ref<UiShopMenu> shop);
    static engine::Routine ClosePopUpSteps(engine::Ref<UiShopMenu> shop, PopUp which, bool reopenTab);
    /// The shown purchase: what the purchased popups show.
    SentPurchase shownPurchase;
};
ENGINE_FIELDS(UiShopMenu, shopLeftButtons, leftBtnRectTransform, leftButton, glowButton, rewardedAdsPopUpButton,
              labelEmptyRecommendItem, horizontalContainer, verticalContainer, recommendContainer, shopHorizontalPrefab,
              shopVerticalPrefab, shopRecommendPrefab, labelValueBattleToken, notificationElite, buyPopUp, buyPopUpFrame,
              popUpBuyFromIcon, popUpItemIcon, popUpOwned, popUpValueBuy, popUpPrice, popUpItemName,
              popUpItemDescription, changeValue, purchasedPopUp, framePurchasedPopUp, labelItemName, labelItemQuantity,
              itemGet, buttonUnpack, buttonEquip, purchasedCodexPopUp, framePurchasedCodexPopUp, labelCodexName,
              codexIcon)
ENGINE_METHODS(UiShopMenu, Show, Hide, ShowRecommend, ShowBit, ShowEliteShop, ShowPotionShop, ShowAugChip,
               ShowBattleShop, Back, OpenRewardedAdsPopUp, ShowBattleTokenInfo, playSfxButton, CloseBuyPopUp, MinBuy,
               MaxBuy, BuyItem, ClosePurchasedPopUp, ClosePurchasedCodexPopUp, GoToWorkshop, GoToCodexMenu)
