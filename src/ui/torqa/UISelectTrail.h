#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/B_Trail.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Image;
class Text;
}

/// The trail selection (view `SelectTrail`): one trail at a time with its level, a live preview
/// behind the menu and the buttons to equip, assemble and upgrade with orbs and Bit. It also
/// holds the player's trail state that the home screen and the battle read.
class UISelectTrail : public engine::Component {
public:
    /// How long the upgrade flash stays, in seconds.
    static constexpr float UPGRADE_FLASH_SECONDS = 1.0f;

    engine::OptRef<engine::Text> labelName;
    engine::OptRef<engine::Text> labelDesc;
    engine::OptRef<engine::Image> trailIcon;
    engine::OptRef<engine::Image> orbIcon;
    engine::OptRef<engine::Text> labelOrbQuantity;
    engine::OptRef<engine::Text> labelBitQuantityAssembleOff;
    engine::OptRef<engine::Text> labelBitQuantityAssembleOn;
    engine::OptRef<engine::Text> labelBitQuantityUpgradeOn;
    engine::OptRef<engine::Text> labelBitQuantityUpgradeOff;
    engine::OptRef<engine::GameObject> shopButton;
    engine::OptRef<engine::GameObject> equipButtonOff;
    engine::OptRef<engine::GameObject> equipButtonOn;
    engine::OptRef<engine::GameObject> assembleButtonOff;
    engine::OptRef<engine::GameObject> assembleButtonOn;
    engine::OptRef<engine::GameObject> upgradeButtonOff;
    engine::OptRef<engine::GameObject> upgradeButtonOn;
    engine::OptRef<engine::GameObject> item;
    engine::OptRef<engine::GameObject> fullyUpgrade;
    engine::OptRef<engine::GameObject> fxUpgraded;

    /// The equipped trail's detail id and header id; "" when none.
    std::string equippedTrailId;
    std::string equippedTrailHeaderId;
    /// Owned detail ids as the server sent them; none before the first sync.
    std::optional<std::vector<std::string>> inventoryTrail;
    int trailPreviewed = 0;
    /// Headers and level rows from the tables; absent before `Init`.
    std::optional<std::vector<std::shared_ptr<B_TrailHeader>>> trailHeaders;
    std::vector<std::shared_ptr<B_TrailDetail>> trailDetails;
    std::optional<B_TrailDetail> trailDetailsSelected;
    std::optional<B_TrailDetail> nextTrailDetailsSelected;
    std::string trailId;
    int level = 0;
    std::string orbId;
    int upgradeQuantity = 0;
    int orbQuantity = 0;
    int bitQuantity = 0;
    int maxLevel = 0;

    /// Reads the tables and counts the levels; before it, equipped ids change nothing.
    void Init();
    bool IsInited() const { return trailHeaders.has_value(); }
    void SetInventory(std::vector<std::string> ids) { inventoryTrail = std::move(ids); }
    /// An id that names no trail level ("", "null", unknown) counts as none.
    void SetEquipped(std::string id);
    void SetData();
    void SetTrailPreviewed();
    const std::string& GetTrailID() const { return equippedTrailId; }
    /// The equipped trail's header id (the trail effect's name); "" when none.
    const std::string& GetTrailHeaderID() const { return equippedTrailHeaderId; }
    /// The upgrade answer: the new level owned, orbs and Bit spent, equipped at once, the flash.
    void UpgradeTrail(std::string newId);
    bool IsOwnedShown() const;

    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    void Back();
    void Next();
    void Prev();
    void LogOut();
    void EquipTrail();
    void unequipTrail();
    void AssembleOrb();
    void ShowPartToolTips();
    /// The shop button's action: the shop view.
    void ShowShopMenu();

private:
    const B_TrailHeader* ShownHeader() const;
    int HeaderIndexOfDetail(const std::string& detailId) const;
    void SetDataButton();
};
ENGINE_FIELDS(UISelectTrail, labelName, labelDesc, trailIcon, orbIcon, labelOrbQuantity, labelBitQuantityAssembleOff,
              labelBitQuantityAssembleOn, labelBitQuantityUpgradeOn, labelBitQuantityUpgradeOff, shopButton,
              equipButtonOff, equipButtonOn, assembleButtonOff, assembleButtonOn, upgradeButtonOff, upgradeButtonOn,
              item, fullyUpgrade, fxUpgraded)
ENGINE_METHODS(UISelectTrail, Show, Hide, Back, Next, Prev, EquipTrail, unequipTrail, AssembleOrb, ShowPartToolTips,
               ShowShopMenu)
