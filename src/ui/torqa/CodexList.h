#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class TriggerArea2D;
}
class UISelectCodex;

/// One codex cell on the codex selection's strip: its icon, lock and equipped marks. It grows
/// while it sits under the strip's centre, where it becomes the focused codex.
class CodexList : public engine::Component {
public:
    /// Cell sizes: at rest and focused (the equipped cell stays at rest size).
    static constexpr float REST_SIZE = 180.0f;
    static constexpr float FOCUS_SIZE = 220.0f;
    static constexpr float RESIZE_SECONDS = 0.1f;

    engine::OptRef<engine::Image> iconCodex;
    engine::OptRef<engine::GameObject> lockIcon;
    engine::OptRef<engine::GameObject> equippedIcon;
    engine::OptRef<engine::TriggerArea2D> triggerArea;
    /// Position of this codex in the owned list; 0 while not owned.
    int index = 0;
    std::string id;
    engine::OptRef<UISelectCodex> uiSelectCodex;
    bool haveThisCodex = false;

    void Awake() override;
    /// The cell of codex `codexId`, locked: lock shown, icon grey, no equipped mark.
    void SetData(std::string codexId, engine::Ref<UISelectCodex> screen);
    /// Owned at `position` of the owned list: lock hidden, icon in full colour.
    void SetHaveThisCodex(int position);
    /// Not owned (again): lock shown, icon grey, position 0.
    void SetLocked();
    const std::string& GetId() const { return id; }
    bool IsHaveCodex() const { return haveThisCodex; }
    void SetEquipped(bool equipped);
    bool IsEquipped() const;
    void ClickCodex();
    void OnCentreEnter(engine::Ref<engine::TriggerArea2D> other);
    void OnCentreExit(engine::Ref<engine::TriggerArea2D> other);

private:
    bool IsCentre(const engine::Ref<engine::TriggerArea2D>& other) const;
};
ENGINE_FIELDS(CodexList, iconCodex, lockIcon, equippedIcon, triggerArea)
ENGINE_METHODS(CodexList, ClickCodex)
