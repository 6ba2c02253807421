#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/TrackedList.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Engine;
class Canvas;
class Graphic;
class Selectable;
class Animator;
class ParticleSystem;
class TriggerArea2D;

/// The screen trees of the running engine: layout of every canvas, the draw list the renderer
/// paints, hit testing, pointer event routing (press, release, click, drag past a threshold,
/// hover), the input focus, the device back key, 2D trigger areas, and the clocks of animators and
/// particle systems. Runs headless as well: only the painting needs a renderer.
class UiSystem : public EngineSystem {
public:
    /// One graphic to draw, with what its ancestors impose.
    struct DrawItem {
        Graphic* graphic = nullptr;
        float alpha = 1.0f;          // product of the CanvasGroups above (and the cross-fade)
        bool visible = true;         // false for a mask graphic that hides itself
        bool raycastable = false;    // raycast target and no CanvasGroup above blocks it
        bool clipped = false;
        Rect clip;                   // screen rectangle it is clipped to, when clipped
    };

    explicit UiSystem(Engine& engine);
    /// The running engine's screen system, or null.
    static UiSystem* Current();
    /// Screen space (pixels, y up, as rectangles use) from an Input position (y down), and back.
    static glm::vec2 ScreenFromInput(glm::vec2 inputPosition);
    static glm::vec2 InputFromScreen(glm::vec2 screenPoint);
    /// AUTO resolves to UNSCALED under a Canvas and SCALED elsewhere.
    static UpdateMode ResolveMode(const Component& component, TimeMode mode);

    void ProcessInput() override;
    void AfterUpdate() override;
    void OnDestroyed(Object& object) override;

    /// Lays out every canvas now (the renderer and the routing call it; so may tests). A canvas
    /// on which nothing that layout reads changed since its last pass is left as it is.
    void LayoutAll();
    /// Forgets what the last passes read, so the next one lays every canvas out in full.
    void InvalidateLayout() { layout.Invalidate(); }
    const ScreenLayout& Layout() const { return layout; }
    /// Graphics bottom to top, canvases in sorting order. Lays out first.
    const std::vector<DrawItem>& BuildDrawList();
    /// Raycast targets under a screen point (y up), topmost first.
    std::vector<Ref<GameObject>> RaycastAll(glm::vec2 screenPoint);
    Ref<GameObject> Raycast(glm::vec2 screenPoint);
    /// The object from `from` upwards whose behaviours handle `event` (a PointerEvents bit).
    static Ref<GameObject> FindHandler(GameObject* from, std::uint32_t event);
    /// Canvases that draw as layers, bottom first.
    std::vector<Canvas*> Layers() const;

    Ref<GameObject> CurrentSelected() const { return selected; }
    /// Moves the input focus (OnDeselect on the old object, OnSelect on the new one).
    void SetSelected(Ref<GameObject> object);
    /// True when the pointer (-1 the mouse, else a finger id) is down over a raycast target.
    bool IsPointerOverUi(int pointerId = -1) const;

    /// Screen pixels a pointer must move before a drag begins.
    float dragThreshold = 10.0f;
    /// The device back key, when no text field took it to end editing.
    Event<> onBackKey;

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void Track(Selectable& s);
    void Untrack(Selectable& s);
    void Track(Animator& a);
    void Untrack(Animator& a);
    void Track(ParticleSystem& p);
    void Untrack(ParticleSystem& p);
    void Track(TriggerArea2D& t);
    void Untrack(TriggerArea2D& t);

private:
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> hovered;
    };
    void CollectLayer(Canvas& layer);
    void PointerFrame(int id, bool pressed, bool released, bool held, glm::vec2 position);
    void Hover(PointerState& state, Ref<GameObject> target);
    void UpdateControls();
    void UpdateTriggers();
    void ExitContactsOf(RefId area);

    Engine& engine;
    TrackedList<Canvas> canvases;
    TrackedList<Selectable> selectables;
    TrackedList<Animator> animators;
    TrackedList<ParticleSystem> particles;
    TrackedList<TriggerArea2D> triggers;
    ScreenLayout layout;
    std::vector<Canvas*> rootCanvases;      // scratch of LayoutAll
    std::vector<TriggerArea2D*> areas;      // scratch of UpdateTriggers
    std::set<std::pair<std::uint64_t, std::uint64_t>> contacts;
    std::vector<DrawItem> drawList;
    std::map<int, PointerState> pointers;
    Ref<GameObject> selected;
    glm::vec2 lastMouse{0.0f};
    bool lastMouseDown = false;
    bool routing = false;          // inside ProcessInput: the draw list is reused while valid
    bool drawListValid = false;
    bool laying = false;           // inside LayoutAll
};

} // namespace engine
