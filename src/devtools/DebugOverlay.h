#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include <string>

#include "engine/core/Action.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "devtools/FrameTimeReadout.h"

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine
class DebugButtonItem;

/// The developers' overlay: a frame-time readout, the app's version, and a button that opens a
/// panel with a grid of extra buttons that code adds.
class DebugOverlay : public engine::Component {
public:
    engine::Ref<engine::Button> debugBtn;
    engine::Ref<engine::GameObject> debugContainer;
    engine::TemplateName btnTemplate = "Vexmar/Prefabs/Debug/DebugButtonItem";
    engine::Ref<engine::RectTransform> gridContainer;
    engine::Ref<engine::Text> fpsVal;
    engine::Ref<engine::Text> version;

    /// Makes a button from `btnTemplate` in the grid, labelled `buttonName`, calling `onClick`;
    /// null (with an error) when the template has no `DebugButtonItem`.
    engine::Ref<DebugButtonItem> AddButton(std::string buttonName, engine::Action<> onClick);
    /// Shows the panel when hidden and hides it when shown.
    void ToggleContainer();
    const FrameTimeReadout& Readout() const { return readout; }

    void Start() override;
    void Update() override;

private:
    FrameTimeReadout readout;
};
ENGINE_FIELDS(DebugOverlay, debugBtn, debugContainer, btnTemplate, gridContainer, fpsVal, version)
ENGINE_METHODS(DebugOverlay, ToggleContainer)
#endif
