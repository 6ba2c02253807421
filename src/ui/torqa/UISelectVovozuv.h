#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

struct P_Skill;

/// The companion (Vovozuv) selection screen. This part holds what the battle and the screen
/// manager call: opening, closing, the one-time set-up, the logout, the equipped and previewed
/// companions and the home preview; the panel, the inventory and the upgrade join it with the
/// selection's own work.
class UISelectVovozuv : public engine::Component {
public:
    /// The equipped companion's detail id; "" when none.
    std::string equippedVovozuvId;
    /// The skill id of the equipped companion's level; "" when none.
    std::string equippedSkillId;
    std::string previewVovozuvHeaderId;
    /// The companion detail ids the player owns, as the server's last sync gave them.
    std::vector<std::string> ownedIds;
    /// The ids the last upgrades produced; spending their materials joins the screen's own work.
    std::vector<std::string> upgradedIds;
    int panelRefreshes = 0;
    bool inited = false;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void Init() { inited = true; }
    void LogOut() {
        ownedIds.clear();
        equippedVovozuvId.clear();
        equippedSkillId.clear();
        previewVovozuvHeaderId.clear();
    }
    const std::string& GetVovozuvID() const { return equippedVovozuvId; }
    /// The equipped companion's skill record; null when none is equipped or the tables lack it.
    std::shared_ptr<P_Skill> GetPSkill() const;
    const std::string& GetPreviewVovozuvHeaderID() const { return previewVovozuvHeaderId; }
    void SetEquipped(std::string id);
    void SetInventory(std::vector<std::string> ids) { ownedIds = std::move(ids); }
    /// Refreshes the panel of the previewed companion.
    void SetData() { ++panelRefreshes; }
    /// The upgraded companion `id` is owned and equipped.
    void UpgradeVovozuv(std::string id) {
        upgradedIds.push_back(id);
        ownedIds.push_back(id);
        SetEquipped(std::move(id));
    }
    /// Shows the equipped companion in the home preview.
    void SetTorqaPreviewed();
};
ENGINE_METHODS(UISelectVovozuv, Show, Hide)
