#pragma once
#include <memory>

#include "data/P_Torqa.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
}

/// The first-run tutorial's controller, made from the screen template "Tutorial" when game control
/// starts the tutorial. This part holds what the screens read and call: the confirmation step the
/// device back key checks and its way back, the chosen starter top, avatar and phase, the picture
/// of the arena camera, and what its enabling does (the title screen hides and the `Init` view is
/// entered). The steps themselves join it with the tutorial's own work.
class TutorialManager : public engine::Component {
public:
    /// The starter-top confirmation step (49a).
    engine::OptRef<engine::GameObject> step49a;
    /// The starter-top choice (48a).
    engine::OptRef<engine::GameObject> step48a;
    /// The picture that shows the 3D view's arena camera.
    engine::OptRef<engine::RawImage> renderTexture;
    std::shared_ptr<P_Torqa> pTorqaSelected;
    int torqaIdSelected = 0;
    int tutorialPhase = 0;
    int avatarId = 0;

    void OnEnable() override;
    /// From the confirmation step back to the starter choice.
    void BackTo48aSelectTorqa();
    /// The picture shows the render target of the 3D view's arena camera.
    void SetrenderTexture();
};
ENGINE_FIELDS(TutorialManager, step49a, step48a, renderTexture, torqaIdSelected, tutorialPhase, avatarId)
ENGINE_METHODS(TutorialManager, BackTo48aSelectTorqa)
