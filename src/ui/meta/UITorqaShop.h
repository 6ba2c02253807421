#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/P_Shop.h"
#include "engine/core/AssetName.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameEnums.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine
struct P_Torqa;
struct P_TxShop;
class TorqaShopList;

/// The popup that sells Torqa for an in-game currency, grouped into Kilo, Mega and Giga tabs.
/// Rows are made once and refilled; each filling shows, counts and offers only the rows it
/// filled. A purchase leads to the convert screen with the new top and equips it on the server.
/// It also decides whether home shows its Torqa-shop button.
class UITorqaShop : public engine::Component {
public:
    /// What a confirmed purchase sent; its answer applies exactly this, whatever a shop refresh
    /// did meanwhile.
    struct SentPurchase {
        std::string shopId;
        std::string torqaId;
        int price = 0;
        std::string currency;
    };

    // Set by the template.
    engine::Ref<engine::Image> frameBackground;
    engine::Ref<engine::Image> kiloToggle, megaToggle, gigaToggle;
    engine::SpriteName kiloOn, megaOn, gigaOn, kiloOff, megaOff, gigaOff;
    engine::TemplateName torqaShopPrefab;
    engine::Ref<engine::RectTransform> container;
    engine::Ref<engine::Image> background;

    /// Rows of each rank, by position; made once and kept.
    std::vector<engine::Ref<TorqaShopList>> torqaShopListKilo, torqaShopListMega, torqaShopListGiga;
    /// The tops on sale, their entries and owned flags, by rank and position.
    std::vector<std::shared_ptr<P_Torqa>> torqaKilo, torqaMega, torqaGiga;
    std::vector<P_Shop> pShopsKilo, pShopsMega, pShopsGiga;
    std::vector<bool> ownedStatusKilo, ownedStatusMega, ownedStatusGiga;
    std::optional<std::vector<P_Shop>> pShops;
    /// Rows of each rank that the last filling filled (the rows past them are old offers).
    int filledKilo = 0, filledMega = 0, filledGiga = 0;
    bool isBackOpenPopUp = false;
    /// The top of the last press on a buy button.
    std::string torqaIdBuyed;
    std::optional<SentPurchase> purchaseSent;
    TorqaRank shownRank = TorqaRank::None;

    static constexpr engine::Color CHOSEN_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color OTHER_COLOR{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};

    /// Opens the popup (the screen manager raises the dimmer first).
    void Show();
    void HideMenu() { Hide(false); }
    /// `isSuccesBuy`: closed after a purchase, the back actions left as they are.
    void Hide(bool isSuccesBuy);
    bool IsShown() const { return IsScreenShown(*this); }
    /// Starts a filling with the Torqa-shop list (after every shop refresh too).
    void SetData(std::optional<std::vector<P_Shop>> pShopSet);
    void AddTorqaToListShop(std::shared_ptr<P_Torqa> torqa, const P_Shop& pShop, bool isOwned);
    void ClearList();
    void Setavailability();
    void ShowKiloTorqa();
    void ShowMegaTorqa();
    void ShowGigaTorqa();
    void ShowTorqaItems(TorqaRank rank);
    void ChangeBackground(const std::string& id);
    void ShowTorqaInfo(const std::string& id, bool isOwned);
    void SetTorqaIdBuyes(std::string id) { torqaIdBuyed = std::move(id); }
    /// The end of an accepted purchase: the convert screen with the top, which is equipped.
    void OnSuccesBuy(const std::string& torqaId);
    void SetupBackAfterBuy();
    void BackToTorqaShop();
    /// The highest rank with filled rows; None when no rank has any.
    TorqaRank HighestFilledRank() const;
    int FilledRows(TorqaRank rank) const;

private:
    std::vector<engine::Ref<TorqaShopList>>* RowsOf(TorqaRank rank);
    std::size_t OffersOf(TorqaRank rank) const;
    void FillRow(TorqaRank rank, std::size_t index);
    void SetFilledRows(TorqaRank rank, int count);
    static engine::Routine ShowSteps(engine::Ref<UITorqaShop> shop);
    static engine::Routine FillSteps(engine::Ref<UITorqaShop> shop, std::optional<std::vector<P_Shop>> list, int run);
    static engine::Routine HideSteps(engine::Ref<UITorqaShop> shop, bool isSuccesBuy);
    static engine::Routine BackAfterBuySteps(engine::Ref<UITorqaShop> shop);
    /// Raised by each filling; an older one stops at its next step.
    int fillRun = 0;
};
ENGINE_FIELDS(UITorqaShop, frameBackground, kiloToggle, megaToggle, gigaToggle, kiloOn, megaOn, gigaOn, kiloOff, megaOff,
              gigaOff, torqaShopPrefab, container, background)
ENGINE_METHODS(UITorqaShop, Show, HideMenu, ShowKiloTorqa, ShowMegaTorqa, ShowGigaTorqa)
