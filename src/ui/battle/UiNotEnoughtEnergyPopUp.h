#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class RectTransform;
}

/// The popup shown when energy is short for a stage, from the stage map's battle check and from a
/// result's retry: energy for a rewarded video (when one is ready), the shop's Elite tab, or home.
class UiNotEnoughtEnergyPopUp : public engine::Component {
public:
    engine::OptRef<engine::RectTransform> frame;
    /// The rewarded-video offer, shown only while a video is ready.
    engine::OptRef<engine::GameObject> adsFrame;

    /// Opens in deferred steps on the screen manager's object; device back closes it.
    void Show();
    /// Closes; device back then leads back from whichever of the stage map and the result is shown.
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// The video offer: closes, and game control plays a video for energy.
    void watch();
    /// Closes and opens the shop's Elite tab; over a result it leaves the result without a view
    /// switch of its own, so the shop is the one view that follows.
    void GoToShop();
    /// The shop refresh's answer: the shop opens on its Elite tab when it succeeded.
    void OnShopRefreshedToElite(bool ok);
    /// Closes and goes home; over a result it leaves the result without a view switch of its own.
    void Quit();

private:
    static engine::Routine ShowSteps(engine::Ref<UiNotEnoughtEnergyPopUp> popup);
};
ENGINE_FIELDS(UiNotEnoughtEnergyPopUp, frame, adsFrame)
ENGINE_METHODS(UiNotEnoughtEnergyPopUp, Show, Hide, watch, GoToShop, Quit)
