#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "foundation/SceneSingleton.h"
#include "ui/framework/UiHeader.h"

class Torqa3DView;

/// The screen manager: creates every screen once and switches between them. This part holds
/// the access to the header that other parts write to; before the screens are loaded there is
/// none.
class UIManager : public SceneSingleton<UIManager> {
public:
    /// Set when the screens are loaded.
    engine::OptRef<UiHeader> headerUI;

    /// The header screen, or null before the screens are loaded.
    engine::Ref<UiHeader> GetHeaderUI() const { return headerUI; }

    /// The 3D stage under the screens; null before it is loaded.
    engine::OptRef<Torqa3DView> torqa3dView;
    engine::Ref<Torqa3DView> GetTorqa3dView() const { return torqa3dView; }
};
ENGINE_FIELDS(UIManager, headerUI, torqa3dView)
