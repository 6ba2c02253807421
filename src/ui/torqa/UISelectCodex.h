#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The codex selection. This part holds its opening, closing and logout and the owned and
/// equipped codexes the server's syncs give it; its lists join it with the screen's own work.
class UISelectCodex : public engine::Component {
public:
    std::vector<std::string> ownedIds;
    /// The equipped codex; "" when none.
    std::string equippedCodexId;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void LogOut() {
        ownedIds.clear();
        equippedCodexId.clear();
    }
    void SetInventory(std::vector<std::string> ids) { ownedIds = std::move(ids); }
    void SetEquipped(std::string id) { equippedCodexId = std::move(id); }
    /// The codex the player has equipped; "" for none.
    const std::string& GetCodexId() const { return equippedCodexId; }
    /// Whether the player owns the codex `codexId`; false before any owned list arrived.
    bool isOnInventory(const std::string& codexId) const {
        for (const std::string& id : ownedIds)
            if (id == codexId) return true;
        return false;
    }
};
ENGINE_METHODS(UISelectCodex, Show, Hide)
