#pragma once
#include <vector>

#include "data/UserData.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The Torqa detail screen. This part holds what the screen manager calls: opening with the top
/// shown and the list it pages through, closing and the tutorial's way back; the stats, skills
/// and actions join it with the detail screen's own work.
class UiManageTorqaInfo : public engine::Component {
public:
    TorqaState shown;
    std::vector<TorqaState> list;
    bool isTutorial = false;
    bool isFromTorqaShop = false;

    void Show(TorqaState state, std::vector<TorqaState> states, bool tutorial, bool fromTorqaShop) {
        shown = std::move(state);
        list = std::move(states);
        isTutorial = tutorial;
        isFromTorqaShop = fromTorqaShop;
        SetScreenShown(*this, true);
    }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// The tutorial's back press on the detail screen: back to the starter choice.
    void TutorialBackToTorqaSelect() { Hide(); }
};
ENGINE_METHODS(UiManageTorqaInfo, Hide)
