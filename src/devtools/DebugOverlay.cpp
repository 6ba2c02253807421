/*
 * Connects the overlay's toggle button and version label once at start, then refreshes the
 * frame-time text on each update. AddButton is separate from that cycle: other code calls it to
 * fill the grid, and it needs btnTemplate and gridContainer to be set.
 */
#include "devtools/DebugOverlay.h"
#if VEXMAR_DEV_TOOLS
#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "devtools/DebugButtonItem.h"

void DebugOverlay::Start() {
    debugBtn->onClick.Add(*this, &DebugOverlay::ToggleContainer);
    version->SetText("v: " + engine::Engine::Current()->GetConfiguration().GetString("app.version"));
}

void DebugOverlay::ToggleContainer() { debugContainer->SetActive(!debugContainer->ActiveSelf()); }

engine::Ref<DebugButtonItem> DebugOverlay::AddButton(std::string buttonName, engine::Action<> onClick) {
    const auto tpl = engine::Resources::Load(btnTemplate.Str());
    // A template that cannot be loaded gives a null result without a log entry here, so callers
    // must check what they get.
    if (!tpl) return {};
    // Made at the origin, then placed in the grid with its own layout values.
    engine::Ref<engine::GameObject> made = engine::Instantiate(tpl);
    if (!made) return {};
    made->GetTransform().SetParent(engine::Ref<engine::Transform>(*gridContainer), false);
    engine::Ref<DebugButtonItem> item = made->GetComponent<DebugButtonItem>();
    if (!item) {
        engine::LogError("DebugOverlay: " + btnTemplate.Str() + " has no DebugButtonItem");
        // The instance is already in the grid, so it is removed to leave no button without a
        // handler.
        engine::Destroy(made);
        return {};
    }
    item->SetBtn(std::move(buttonName), onClick);
    return item;
}

void DebugOverlay::Update() {
    // Unscaled time keeps the readout true when the game is slowed or paused.
    readout.Add(engine::Time::UnscaledDeltaTime());
    fpsVal->SetText(readout.Text());
}
#endif
