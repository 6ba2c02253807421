#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The home screen. This part holds the cross-promotion button that the video list shows.
class UiHome : public engine::Component {
public:
    /// The cross-promotion button's parent, which is shown or hidden.
    engine::OptRef<engine::GameObject> crossPromotButton;

    void SetActiveCrossPromote(bool active) {
        if (crossPromotButton) crossPromotButton->SetActive(active);
    }
};
ENGINE_FIELDS(UiHome, crossPromotButton)
