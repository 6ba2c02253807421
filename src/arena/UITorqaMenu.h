#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace arena {

class UISkinList;
class UITorqaList;

/// The top menu: every top of the arena's table as a row, to buy with bits, upgrade with
/// crystals to its Giga form, equip, or get (or upgrade) for free with a rewarded video; and the
/// skins, applied to the displayed top. It also decides the home's shop badge.
class UITorqaMenu : public engine::Component {
public:
    engine::OptRef<engine::Button> closeButton;
    engine::OptRef<engine::Button> buyButton;
    engine::OptRef<engine::Button> upgradeButton;
    engine::OptRef<engine::Button> freeTorqaButton;
    engine::OptRef<engine::Button> freeUpgradeButton;
    engine::OptRef<engine::Button> equip;
    engine::OptRef<engine::Button> uquipped;
    engine::OptRef<engine::GameObject> notEnoughBuyButton;
    engine::OptRef<engine::GameObject> notEnoughUpgradeButton;
    engine::OptRef<engine::GameObject> fullUpgradeButton;
    engine::OptRef<engine::GameObject> disabledEquip;
    engine::OptRef<engine::Text> labelCoinRequiment;
    engine::OptRef<engine::Text> labelCrystalRequiment;
    engine::OptRef<engine::Text> labelCoinRequimentNotEnough;
    engine::OptRef<engine::Text> labelCrystalRequimentNotEnough;
    engine::OptRef<engine::Text> labelTorqaName;
    engine::TemplateName torqaRowTemplate;
    engine::TemplateName skinRowTemplate;
    engine::OptRef<engine::RectTransform> listTorqaParent;
    engine::OptRef<engine::RectTransform> listSkinParent;
    engine::OptRef<engine::Animator> animator;
    engine::OptRef<engine::Text> labelBit;
    engine::OptRef<engine::Text> labelCrystal;
    engine::OptRef<engine::Button> torqaTabButton;
    engine::OptRef<engine::Button> skinTabButton;
    engine::OptRef<engine::GameObject> torqaTab;
    engine::OptRef<engine::GameObject> skinTab;

    std::map<std::string, engine::Ref<UITorqaList>> listTorqa;
    std::vector<engine::Ref<UISkinList>> listSkin;
    engine::OptRef<UITorqaList> selectedTorqaList;
    /// Something can be bought or upgraded.
    bool ShopNotif = false;

    void Awake() override;
    /// Builds the rows, one a physics step, on the controller.
    void Init();
    void Refresh();
    void Show();
    void Hide();
    void Back();
    void ChangeTab(bool isTorqa);
    void ShowTorqaTab() { ChangeTab(true); }
    void ShowSkinTab() { ChangeTab(false); }
    void ChangeSelectedTorqa(engine::Ref<UITorqaList> row);
    void checkAdActive();
    /// Buys the selected Kilo with bits when it is not owned and the bits cover its price.
    void Buy();
    /// Upgrades the selected Kilo, when owned and not yet upgraded, with crystals.
    void Upgrade();
    void Equip();
    void FreeTorqa();
    void FreeUpgrade();
    void SetBit(int bit);
    void SetCrystal(int crystal);
    /// Every skin row's lock (from the skins unlocked now) and equipped mark, then the skin on
    /// the displayed top.
    void RefreshSkin();
    /// Whether the collection holds top `id`.
    bool IsOwned(const std::string& id) const;

private:
    engine::Routine BuildSteps();
    engine::Routine RefreshSteps();
    engine::Routine ShowSteps();
    engine::Routine HideSteps();
    void GrantFreeTorqa();
    void GrantFreeUpgrade();
    /// Adds the Giga of the selected Kilo and equips it; false when there is none to add.
    bool UpgradeSelected(bool charge);
    void Event(const std::string& name, int value, const std::string& id);
    int SelectedPrice() const;
};
ENGINE_FIELDS(UITorqaMenu, closeButton, buyButton, upgradeButton, freeTorqaButton, freeUpgradeButton, equip, uquipped,
              notEnoughBuyButton, notEnoughUpgradeButton, fullUpgradeButton, disabledEquip, labelCoinRequiment,
              labelCrystalRequiment, labelCoinRequimentNotEnough, labelCrystalRequimentNotEnough, labelTorqaName,
              torqaRowTemplate, skinRowTemplate, listTorqaParent, listSkinParent, animator, labelBit, labelCrystal,
              torqaTabButton, skinTabButton, torqaTab, skinTab)
ENGINE_METHODS(UITorqaMenu, Back, Buy, Upgrade, Equip, FreeTorqa, FreeUpgrade, ShowTorqaTab, ShowSkinTab)

} // namespace arena
