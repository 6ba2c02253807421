#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

/// The full loading screen shown while a battle is entered. It shows one tip, asks the
/// game-server client to retry once after 3 seconds when it is not connected, and after 60
/// seconds still loading asks the player to restart the game.
class UiLoading : public engine::Component {
public:
    static constexpr int TIP_COUNT = 19;
    static constexpr int RETRY_AT = 3;
    static constexpr int TIME_OUT = 60;

    engine::Ref<engine::Text> lblTipsDesc;
    /// Element k-1 holds the label "lbl_loading_k".
    std::vector<std::string> tips = std::vector<std::string>(TIP_COUNT);
    bool isStillLoading = false;
    bool firstTime = false;

    void Awake() override;
    /// Shows the screen with a new tip and starts the count afresh (a second `Show` restarts it).
    void Show();
    /// Ends the count; the screen goes one second later.
    void Hide();
    /// Ends the count and goes at once, to the arcade stage selection.
    void Close();
    bool IsShown() const;

private:
    void ReadTips();
    engine::Routine timeOut();
    engine::Routine tipsLoading();
    engine::Routine HideLoading();
};
ENGINE_FIELDS(UiLoading, lblTipsDesc)
ENGINE_METHODS(UiLoading, Close)

/// Opens the restart message of the loading screens and the title screen: its only button quits.
void ShowRestartMessage();
