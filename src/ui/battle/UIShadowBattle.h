#pragma once
#include <memory>
#include <vector>
#include <string>

#include "data/N_GCT.h"
#include "engine/core/Component.h"

/// The shadow-battle lobby. This part holds what the battle reads of the coming opponent: its top
/// ids and its companion, codex and trail; the lobby itself comes with the battle screens.
class UIShadowBattle : public engine::Component {
public:
    std::vector<std::string> enemyIds;
    /// The opponent's companion, codex and trail ids from the lobby's last data; null before.
    std::shared_ptr<const N_GCTEquipped> gctEnemy;

    std::shared_ptr<const N_GCTEquipped> GetGCTEnemy() const { return gctEnemy; }
};
