#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/B_Apps.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Scrollbar;
class Transform;
}
class AppObject;

/// The home screen's menu of the maker's other apps: tiles with icon, title and description from
/// the cross-promotion service, in a landscape or a portrait layout chosen by the screen's shape.
/// The list is asked for once; opening the menu again replays the tiles.
class CPMenu : public engine::Component {
public:
    enum class ScreenMode { Landscape = 0, Portrait = 1 };
    static constexpr const char* ENTER_STATE = "Enter";
    static constexpr double TILE_SECONDS = 0.4;
    static constexpr double REPLAY_SECONDS = 0.05;

    ScreenMode mode = ScreenMode::Landscape;
    engine::Ref<engine::GameObject> landscapeMode;
    engine::Ref<engine::GameObject> portraitMode;
    engine::Ref<AppObject> templateLandscape;
    engine::Ref<AppObject> templatePortrait;
    engine::Ref<engine::Transform> contentLandscape;
    engine::Ref<engine::Transform> contentPortrait;
    engine::Ref<engine::Button> btnCloseLandscape;
    engine::Ref<engine::Button> btnClosePortrait;
    engine::OptRef<engine::Scrollbar> scrollLandscape;
    engine::OptRef<engine::Scrollbar> scrollPortrait;
    engine::OptRef<engine::GameObject> loadingObject;
    engine::OptRef<engine::Animator> menuLandscape;
    engine::OptRef<engine::Animator> menuPortrait;
    std::string packageName;
    std::string url;
    std::string imageUrl;
    int platformID = 1;

    // The chosen layout's parts.
    engine::Ref<AppObject> templateUsed;
    engine::Ref<engine::Transform> contentObject;
    engine::Ref<engine::Button> btnClose;
    engine::OptRef<engine::Scrollbar> scrollBar;
    engine::OptRef<engine::Animator> menu;
    engine::Ref<engine::GameObject> layoutRoot;

    std::vector<engine::Ref<AppObject>> apps;
    std::vector<B_App> appData;
    bool isLoaded = false;
    bool startLoad = false;

    /// Chooses the layout (portrait when the screen is narrower than high).
    void Init();
    /// Opens the menu, or the store page when a newer client was announced.
    void OpenMenu();
    void CloseMenu();

    /// Requests of the list so far (tests).
    int Requests() const { return requests; }

private:
    engine::Routine Opening();
    engine::Routine Load();
    engine::Routine Closing();
    int requests = 0;
};
ENGINE_ENUM(CPMenu::ScreenMode, Landscape, Portrait)
ENGINE_FIELDS(CPMenu, mode, landscapeMode, portraitMode, templateLandscape, templatePortrait, contentLandscape,
              contentPortrait, btnCloseLandscape, btnClosePortrait, scrollLandscape, scrollPortrait, loadingObject,
              menuLandscape, menuPortrait)
ENGINE_METHODS(CPMenu, OpenMenu, CloseMenu)
