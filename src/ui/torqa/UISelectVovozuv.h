#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/B_Vovozuv.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Image;
class Text;
}
struct P_Skill;

/// The companion (Vovozuv) selection (view `SelectVovozuv`): one companion at a time in the 3D
/// preview, with its level, skill and sphere count, and the buttons to equip, assemble and
/// upgrade. It also holds the player's companion state that the home screen and the battle read.
class UISelectVovozuv : public engine::Component {
public:
    /// The colours a shown companion's materials take: owned (or equipped) and not owned.
    static constexpr engine::Color UNLOCKED_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color LOCKED_COLOR{10.0f / 255.0f, 10.0f / 255.0f, 10.0f / 255.0f, 1.0f};

    engine::OptRef<engine::Text> labelName;
    engine::OptRef<engine::Text> labelSkillName;
    engine::OptRef<engine::Text> labelSkillDesc;
    engine::OptRef<engine::Text> labelVovozuvInfo;
    engine::OptRef<engine::Image> skillIcon;
    engine::OptRef<engine::Image> sphereIcon;
    engine::OptRef<engine::Text> labelSphereQuantity;
    engine::OptRef<engine::GameObject> shopButton;
    /// The equipped state (not a control) and the equip button.
    engine::OptRef<engine::GameObject> equipButtonOff;
    engine::OptRef<engine::GameObject> equipButtonOn;
    engine::OptRef<engine::GameObject> assembleButtonOff;
    engine::OptRef<engine::GameObject> assembleButtonOn;
    engine::OptRef<engine::GameObject> upgradeButtonOff;
    engine::OptRef<engine::GameObject> upgradeButtonOn;
    /// Holder of the sphere icon and count, and the last-level sign.
    engine::OptRef<engine::GameObject> item;
    engine::OptRef<engine::GameObject> fullyUpgrade;
    /// Body and eye look per header index, set by the template; the preview gets copies.
    std::vector<engine::Material> vovozuvMatsBody;
    std::vector<engine::Material> vovozuvMatsEye;

    /// The equipped companion's detail id; "" when none.
    std::string equippedVovozuvId;
    /// The skill id of the equipped companion's level; "" when none.
    std::string equippedSkillId;
    /// Owned detail ids as the server sent them; none before the first sync.
    std::optional<std::vector<std::string>> inventoryVovozuv;
    int vovozuvPreviewed = 0;
    /// Headers and level rows from the tables; absent before `Init`.
    std::optional<std::vector<std::shared_ptr<B_VovozuvHeader>>> vovozuvHeader;
    std::vector<std::shared_ptr<B_VovozuvDetail>> torqabodetails;
    std::optional<B_VovozuvDetail> vovozuvDetailSelected;
    std::optional<B_VovozuvDetail> vovozuvDetailSelectedNextLevel;
    /// The shown companion's detail id (owned level, or level 1 when not owned).
    std::string vovozuvId;
    std::string vovozuvName;
    int level = 0;
    std::string skillId;
    std::string sphereId;
    std::string skillName;
    std::string skillDesc;
    int upgradeQuantity = 0;
    int sphereQuantity = 0;
    int maxLevel = 0;

    /// Reads the tables, counts the levels and gives every material its unlocked colour.
    void Init();
    bool IsInited() const { return vovozuvHeader.has_value(); }
    void SetInventory(std::vector<std::string> ids) { inventoryVovozuv = std::move(ids); }
    /// An id that names no companion level ("", "null", unknown) counts as none. Before `Init`
    /// nothing changes.
    void SetEquipped(std::string id);
    /// Refreshes the panel of the shown companion.
    void SetData();
    /// Shows the equipped companion's header and look in the preview, and the preview itself
    /// when a companion is equipped.
    void SetTorqaPreviewed();
    const std::string& GetVovozuvID() const { return equippedVovozuvId; }
    /// The equipped companion's skill record; null when none is equipped or the tables lack it.
    std::shared_ptr<P_Skill> GetPSkill() const;
    /// The header of the shown companion, for the convert screen.
    std::string GetPreviewVovozuvHeaderID() const;
    std::string GetVovozuvHeaderID() const;
    /// The upgrade answer: the new level owned, its spheres spent, equipped at once, and the
    /// convert screen opened.
    void UpgradeVovozuv(std::string newId);
    bool IsOwnedShown() const;

    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    void Back();
    void Next();
    void Prev();
    void LogOut();
    void EquipVovozuv();
    void UnequipVovozuv();
    void AssembleSphere();
    void ShowPartToolTips();
    /// The shop button's action: the shop view.
    void ShowShopMenu();

private:
    int HeaderIndexOfDetail(const std::string& detailId) const;
    const B_VovozuvHeader* ShownHeader() const;
    void SetColor(int headerIndex, engine::Color color);
    void ResetColors();
    void ApplyMaterials(int headerIndex) const;
    void SetPreviewLifetime(float seconds) const;
};
ENGINE_FIELDS(UISelectVovozuv, labelName, labelSkillName, labelSkillDesc, labelVovozuvInfo, skillIcon, sphereIcon,
              labelSphereQuantity, shopButton, equipButtonOff, equipButtonOn, assembleButtonOff, assembleButtonOn,
              upgradeButtonOff, upgradeButtonOn, item, fullyUpgrade, vovozuvMatsBody, vovozuvMatsEye)
ENGINE_METHODS(UISelectVovozuv, Show, Hide, Back, Next, Prev, EquipVovozuv, UnequipVovozuv, AssembleSphere,
               ShowPartToolTips, ShowShopMenu)
