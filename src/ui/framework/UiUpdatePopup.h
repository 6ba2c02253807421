#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
} // namespace engine

/// Tells the player that the client is too old for the game server and leads to the app's store
/// page; game control opens it through `UIManager::ShowUpdatePopup` when the login is refused for
/// the client version.
class UiUpdatePopup : public engine::Component {
public:
    engine::Ref<engine::Button> btnUpdate;
    engine::Ref<engine::Text> currVersionText;
    engine::Ref<engine::Text> latestVersionText;

    /// The update button opens the store page (the setting `app.storeUrl`); the popup stays.
    void Awake() override;
    void Show();
    void Hide();
    bool IsShown() const;
    /// "VER " and each version as given.
    void SetVersionText(std::string currentVersion, std::string latestVersion);
    void OpenStorePage();
};
ENGINE_FIELDS(UiUpdatePopup, btnUpdate, currVersionText, latestVersionText)
ENGINE_METHODS(UiUpdatePopup, Show, Hide)
