#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// The busy overlay over the menus while a request is outstanding: a spinner and a text. It asks
/// the game-server client to retry every 15 seconds while it is not connected, counts the seconds
/// in its text from the fifth on, and after 60 seconds still busy asks the player to restart.
class UiLoadingProcess : public engine::Component {
public:
    static constexpr int RETRY_EVERY = 15;
    static constexpr int COUNT_FROM = 5;
    static constexpr int TIME_OUT = 60;

    engine::Ref<engine::Image> loadingIcon;
    engine::Ref<engine::GameObject> text;
    engine::OptRef<engine::Text> txtLoading;
    bool isStillLoading = false;
    std::string str;

    /// The first start: the loading label and the text under `text`.
    void Awake() override;
    /// Shows the overlay without icon and text and starts the count afresh.
    void Show();
    void ShowIcon();
    /// Ends the count and hides the overlay at once.
    void Hide();
    bool IsShown() const;

private:
    void SetIconAndText(bool on);
    engine::Routine timeOut();
};
ENGINE_FIELDS(UiLoadingProcess, loadingIcon, text)
