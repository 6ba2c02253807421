#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The convert result screen. This part holds what the screen manager calls: opening with the
/// converted item, closing and the companion build or upgrade it reveals; the reveal joins it with
/// the convert screen's own work.
class UiConvert : public engine::Component {
public:
    std::string itemId;
    std::string vovozuvHeaderId;
    int vovozuvLevel = 0;
    bool isBuild = false;
    /// The results game control handed it: a built or evolved Torqa, or an item and its amount.
    struct Result {
        std::string id;
        std::string value;
        bool isBuild = false;
    };
    std::vector<Result> results;

    void SetTorqaConvert(std::string torqaId, bool build) { results.push_back({std::move(torqaId), "", build}); }
    void SetItemConvert(std::string id, std::string value) { results.push_back({std::move(id), std::move(value), false}); }

    void Show(std::string id) {
        itemId = std::move(id);
        SetScreenShown(*this, true);
    }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void SetVovozuvConvert(std::string headerId, int level, bool build) {
        vovozuvHeaderId = std::move(headerId);
        vovozuvLevel = level;
        isBuild = build;
    }
};
ENGINE_METHODS(UiConvert, Hide)
