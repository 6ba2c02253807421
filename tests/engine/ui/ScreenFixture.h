#pragma once
// A headless engine with one 1280x720 canvas, for screen tests.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

class ScreenTest : public EngineTest {
protected:
    void OnEngineStarted() override {
        GetEngine().GetScreen().SetResolution(1280, 720);
        canvasObject = RectTransform::CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->referenceResolution = {1280.0f, 720.0f};
    }

    /// A screen object under `parent` (the canvas when null) at `pos` (anchored, centre anchors).
    Ref<GameObject> Make(const std::string& name, Ref<GameObject> parent = {}, glm::vec2 size = {100, 100},
                         glm::vec2 pos = {0, 0}) {
        Ref<GameObject> p = parent ? parent : canvasObject;
        Ref<GameObject> go = RectTransform::CreateObject(name, Ref<Transform>(p->GetTransform()));
        auto* rt = static_cast<RectTransform*>(&go->GetTransform());
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return go;
    }

    static RectTransform& RectOf(Ref<GameObject> go) { return static_cast<RectTransform&>(go->GetTransform()); }

    /// Screen rectangle after a layout pass.
    Rect ScreenRectOf(Ref<GameObject> go) {
        UiSystem::Current()->LayoutAll();
        return RectOf(go).GetScreenRect();
    }

    Ref<GameObject> canvasObject;
    Ref<Canvas> canvas;
};

} // namespace engine::testing
