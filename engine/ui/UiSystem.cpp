/*
 * Drives the screen objects: ProcessInput routes the mouse, touches and the back key to
 * behaviours, and AfterUpdate advances controls, animators, particles and trigger contacts. A
 * pointer position becomes handler calls by way of BuildDrawList, which lays out the canvases and
 * flattens them in draw order, and RaycastAll, which reads that list from the end. Pointers share
 * one list while routing and drawListValid are both set, so code that runs handlers has to clear
 * drawListValid. Handlers may change objects in mid-walk, which is why lists are copied and state
 * is checked again before calls.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/FaultBarrier.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TriggerArea2D.h"
#include "engine/ui/TriggerBroadPhase.h"

namespace engine {

namespace {

/// Calls `fn` on every enabled UIBehaviour of `go` that handles `event`.
template <class F>
void Execute(GameObject* go, std::uint32_t event, F&& fn) {
    if (!go || go->IsDestroyed()) return;
    // The list is copied because a handler may add or remove components. The checks run per
    // component, so a behaviour disabled by an earlier handler no longer gets the event.
    for (Component* c : std::vector<Component*>(go->Components())) {
        auto* b = ComponentCast<UIBehaviour>(c);
        if (!b || b->IsDestroyed() || !b->IsActiveAndEnabled() || !(b->HandledEvents() & event)) continue;
        RunGuarded(b, [&] { fn(*b); });
    }
}

// Sibling indices from the root down. Compared element by element they give depth-first order: a
// parent {0, 2} comes before its child {0, 2, 0}, and both come before {0, 3}.
std::vector<int> HierarchyKey(const Transform& t) {
    std::vector<int> key;
    for (const Transform* p = &t; p; p = p->ParentPtr()) key.push_back(p->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a zero size instead of a negative one: spans 0 to 10 and 20
    // to 30 yield x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::uint64_t Key(RefId id) { return RefKey(id); }

} // namespace

UiSystem::UiSystem(Engine& e) : engine(e) {}

UiSystem* UiSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<UiSystem>() : nullptr;
}

glm::vec2 UiSystem::ScreenFromInput(glm::vec2 p) {
    Engine* e = Engine::Current();
    const float h = e ? static_cast<float>(e->GetScreen().Height()) : 0.0f;
    // Flips the y axis: at height 1080, an input y of 100 becomes 980. Without an engine the
    // height counts as 0 and y is just negated.
    return {p.x, h - p.y};
}

// The flip is its own inverse, h - (h - y) = y, so one function serves both directions.
glm::vec2 UiSystem::InputFromScreen(glm::vec2 p) { return ScreenFromInput(p); }

UpdateMode UiSystem::ResolveMode(const Component& component, TimeMode mode) {
    if (mode == TimeMode::SCALED) return UpdateMode::SCALED;
    if (mode == TimeMode::UNSCALED) return UpdateMode::UNSCALED;
    // Any other mode depends on the place in the hierarchy: below a Canvas time is unscaled,
    // elsewhere it is scaled.
    return component.GetGameObject().GetComponentInParent<Canvas>() ? UpdateMode::UNSCALED : UpdateMode::SCALED;
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    if (!canvas.Rect()) {
        LogError(canvas.DebugName() + ": a Canvas needs a RectTransform (create the object with "
                                      "RectTransform::CreateObject); it is not drawn");
        // A refused canvas does not join the list, so neither LayoutAll nor Layers meets it.
        return;
    }
    canvases.Add(canvas);
}
void UiSystem::UnregisterCanvas(Canvas& canvas) { canvases.Remove(canvas); }
void UiSystem::Track(Selectable& s) { selectables.Add(s); }
void UiSystem::Untrack(Selectable& s) { selectables.Remove(s); }
void UiSystem::Track(Animator& a) { animators.Add(a); }
void UiSystem::Untrack(Animator& a) { animators.Remove(a); }
void UiSystem::Track(ParticleSystem& p) { particles.Add(p); }
void UiSystem::Untrack(ParticleSystem& p) { particles.Remove(p); }
void UiSystem::Track(TriggerArea2D& t) { triggers.Add(t); }
void UiSystem::Untrack(TriggerArea2D& t) {
    triggers.Remove(t);
    // Open contacts end at once instead of at the next UpdateTriggers. FireContact needs both
    // handles to resolve, so this has to happen while the area still exists.
    ExitContactsOf(t.GetRefId());
}

void UiSystem::OnDestroyed(Object& object) {
    if (auto* c = ObjectCast<Canvas>(object)) canvases.Remove(*c);
    if (auto* t = ObjectCast<TriggerArea2D>(object)) {
        triggers.Remove(*t);
        ExitContactsOf(t->GetRefId());
    }
    // Only the reference is dropped; no OnDeselect is sent to the object being destroyed.
    if (selected.Id() == object.GetRefId()) selected = {};
}

std::vector<Canvas*> UiSystem::Layers() const {
    std::vector<std::pair<std::pair<int, std::vector<int>>, Canvas*>> keyed;
    // The cast is needed because ForEach squeezes holes out of the list while it walks.
    const_cast<TrackedList<Canvas>&>(canvases).ForEach([&](Canvas& canvas) {
        Canvas* c = &canvas;
        if (!c->IsActiveAndEnabled() || !c->IsLayer() || !c->Rect()) return;
        keyed.push_back({{c->sortingOrder, HierarchyKey(c->GetTransform())}, c});
    });
    // sortingOrder decides first and the place in the hierarchy breaks ties. Later entries are
    // drawn later, hence on top.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    for (auto& [key, c] : keyed) out.push_back(c);
    return out;
}

void UiSystem::LayoutAll() {
    // Controls are refreshed ahead of the layout so that this pass takes in what they change.
    selectables.ForEach([](Selectable& s) {
        if (auto* slider = ComponentCast<Slider>(&s)) slider->UpdateVisuals();
        else if (auto* bar = ComponentCast<Scrollbar>(&s)) bar->UpdateVisuals();
        s.ApplyTransition();
    });
    // Collected first: laying out may enable or disable canvases.
    std::vector<Canvas*> nested;
    // A call made from within a layout gets its own vector, because the outer call is still
    // iterating over rootCanvases and clearing it would break that loop.
    std::vector<Canvas*>& roots = laying ? nested : rootCanvases;
    roots.clear();
    canvases.ForEach([&](Canvas& c) {
        if (c.IsActiveAndEnabled() && c.IsRootCanvas()) roots.push_back(&c);
    });
    const bool outer = !laying;
    laying = true;
    const Screen& screen = engine.GetScreen();
    for (Canvas* c : roots) layout.Layout(*c, screen.Width(), screen.Height());
    // Only the outermost call ends the pass; an inner one would end it while the outer one still
    // has canvases to lay out.
    if (outer) {
        laying = false;
        layout.EndPass();
    }
}

void UiSystem::CollectLayer(Canvas& layer) {
    struct Frame {
        float alpha;
        bool blocks;
        bool clipped;
        Rect clip;
    };
    // A layer starts fully opaque, open to raycasts and unclipped.
    Frame start{1.0f, true, false, {}};
    // A nested layer takes what the groups and masks above it impose.
    std::vector<const Transform*> above;
    for (const Transform* t = layer.GetTransform().ParentPtr(); t; t = t->ParentPtr()) above.push_back(t);
    // The ancestors were gathered from the inside out and are applied from the outside in, since a
    // group with ignoreParentGroups discards what was gathered above it.
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        const GameObject& go = (*it)->GetGameObject();
        for (const auto& g : go.GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled()) continue;
            // Alphas multiply: two nested groups at 0.5 give 0.25, but 0.5 if the inner one
            // ignores its parents.
            start.alpha = g->ignoreParentGroups ? g->alpha : start.alpha * g->alpha;
            start.blocks = g->ignoreParentGroups ? g->blocksRaycasts : start.blocks && g->blocksRaycasts;
        }
        auto* rt = ComponentCast<RectTransform>(*it);
        const bool masks = (go.GetComponent<RectMask2D>() && go.GetComponent<RectMask2D>()->IsEnabled()) ||
                           (go.GetComponent<Mask>() && go.GetComponent<Mask>()->IsEnabled());
        if (rt && masks) {
            // Nested masks narrow each other; the first one sets the clip, as there is nothing yet
            // to intersect with.
            start.clip = start.clipped ? Intersect(start.clip, rt->GetScreenRect()) : rt->GetScreenRect();
            start.clipped = true;
        }
    }
    // Frame is passed by value, so what an object imposes reaches its descendants but not its
    // siblings.
    auto visit = [&](auto&& self, GameObject& go, Frame frame, bool isLayerRoot) -> void {
        if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
        if (!isLayerRoot) {
            // Skipped with its whole subtree, because Layers lists it separately and it would
            // otherwise be collected twice.
            if (auto c = go.GetComponent<Canvas>(); c && c->IsEnabled() && c->overrideSorting) return;   // own layer
        }
        for (const auto& g : go.GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled()) continue;
            frame.alpha = g->ignoreParentGroups ? g->alpha : frame.alpha * g->alpha;
            frame.blocks = g->ignoreParentGroups ? g->blocksRaycasts : frame.blocks && g->blocksRaycasts;
        }
        auto mask = go.GetComponent<Mask>();
        const bool hasMask = mask && mask->IsEnabled();
        for (Component* c : go.Components()) {
            auto* graphic = ComponentCast<Graphic>(c);
            if (!graphic || graphic->IsDestroyed() || !graphic->IsEnabled() || !graphic->Rect()) continue;
            DrawItem item;
            item.graphic = graphic;
            item.alpha = frame.alpha * graphic->CrossFadeAlpha();
            // A mask may hide its own graphics. They stay in the list, and RaycastAll does not
            // look at visible, so they can still be hit.
            item.visible = !(hasMask && !mask->showMaskGraphic);
            item.raycastable = frame.blocks && graphic->raycastTarget;
            item.clipped = frame.clipped;
            item.clip = frame.clip;
            drawList.push_back(item);
        }
        auto* rt = ComponentCast<RectTransform>(&go.GetTransform());
        auto rectMask = go.GetComponent<RectMask2D>();
        // Done after the object's own graphics were added, so a mask clips its children and not
        // itself.
        if (rt && (hasMask || (rectMask && rectMask->IsEnabled()))) {
            frame.clip = frame.clipped ? Intersect(frame.clip, rt->GetScreenRect()) : rt->GetScreenRect();
            frame.clipped = true;
        }
        // Children follow their parent in the list and later siblings follow earlier ones, which
        // makes the last entry the topmost.
        for (Transform* child : go.GetTransform().Children()) self(self, child->GetGameObject(), frame, false);
    };
    visit(visit, layer.GetGameObject(), start, true);
}

const std::vector<UiSystem::DrawItem>& UiSystem::BuildDrawList() {
    // Layout comes first because the clip rectangles collected below are read from the laid-out
    // transforms.
    LayoutAll();
    drawList.clear();
    for (Canvas* layer : Layers()) CollectLayer(*layer);
    drawListValid = true;
    return drawList;
}

std::vector<Ref<GameObject>> UiSystem::RaycastAll(glm::vec2 p) {
    // While routing, pointers share one layout until a handler may have changed it.
    if (!routing || !drawListValid) BuildDrawList();
    std::vector<Ref<GameObject>> hits;
    // Walks backwards, so hits come topmost first. An object with several graphics under the point
    // appears once for each of them.
    for (auto it = drawList.rbegin(); it != drawList.rend(); ++it) {
        const DrawItem& item = *it;
        if (!item.raycastable) continue;
        if (item.clipped && !item.clip.Contains(p)) continue;
        const RectTransform* rt = item.graphic->Rect();
        if (!rt || !rt->ContainsScreenPoint(p)) continue;
        hits.emplace_back(&item.graphic->GetGameObject());
    }
    return hits;
}

Ref<GameObject> UiSystem::Raycast(glm::vec2 p) {
    auto hits = RaycastAll(p);
    return hits.empty() ? Ref<GameObject>() : hits.front();
}

Ref<GameObject> UiSystem::FindHandler(GameObject* from, std::uint32_t event) {
    // Starts at the object itself and climbs. An inactive or destroyed object is passed over
    // without ending the search, and an empty result means that no one handles the event.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->ParentPtr()) {
        GameObject& go = t->GetGameObject();
        if (go.IsDestroyed() || !go.ActiveInHierarchy()) continue;
        for (Component* c : go.Components()) {
            auto* b = ComponentCast<UIBehaviour>(c);
            if (b && !b->IsDestroyed() && b->IsActiveAndEnabled() && (b->HandledEvents() & event)) return Ref<GameObject>(&go);
        }
    }
    return {};
}

void UiSystem::SetSelected(Ref<GameObject> object) {
    if (object == selected) return;
    const Ref<GameObject> old = selected;
    // Set before the handlers run, so an OnDeselect that selects something else takes precedence;
    // the check of selected against object below then skips the outdated OnSelect.
    selected = object;
    if (GameObject* o = old.Get()) {
        for (Component* c : std::vector<Component*>(o->Components()))
            if (auto* b = dynamic_cast<UIBehaviour*>(c); b && !b->IsDestroyed()) RunGuarded(b, [&] { b->OnDeselect(); });
    }
    if (GameObject* n = selected.Get(); n && selected == object) {
        // OnSelect goes only to active and enabled behaviours, while OnDeselect above also reaches
        // disabled ones, so they can drop their focus state.
        for (Component* c : std::vector<Component*>(n->Components()))
            if (auto* b = dynamic_cast<UIBehaviour*>(c); b && !b->IsDestroyed() && b->IsActiveAndEnabled())
                RunGuarded(b, [&] { b->OnSelect(); });
    }
}

bool UiSystem::IsPointerOverUi(int pointerId) const {
    // A finger's entry is erased on release, so a lifted finger reports false.
    auto it = pointers.find(pointerId);
    return it != pointers.end() && it->second.data.pointerCurrentRaycast;
}

void UiSystem::Hover(PointerState& state, Ref<GameObject> target) {
    // Staying on the same handler sends nothing. Otherwise the exit goes out before the enter.
    if (target == state.hovered) return;
    PointerEventData& data = state.data;
    if (GameObject* old = state.hovered.Get()) Execute(old, POINTER_EXIT, [&](UIBehaviour& b) { b.OnPointerExit(data); });
    state.hovered = target;
    if (GameObject* now = target.Get()) Execute(now, POINTER_ENTER, [&](UIBehaviour& b) { b.OnPointerEnter(data); });
}

void UiSystem::PointerFrame(int id, bool pressed, bool released, bool held, glm::vec2 position) {
    auto found = pointers.find(id);
    // A finger has to be known from its press before later phases count. Only the mouse (-1) may
    // appear without one, since it also hovers.
    if (!pressed && found == pointers.end() && id != -1) return;
    PointerState& state = pointers[id];
    PointerEventData& data = state.data;
    data.pointerId = id;
    // A press has no previous position to compare with: a new finger at (300, 200) would otherwise
    // report a move of that size from the default origin.
    data.delta = pressed ? glm::vec2(0.0f) : position - data.position;
    data.position = position;
    const Ref<GameObject> hit = Raycast(position);
    data.pointerCurrentRaycast = hit;

    if (pressed) {
        data.pressPosition = position;
        data.eligibleForClick = true;
        data.dragging = false;
        // Reset on every press, before OnInitializePotentialDrag below, which may clear it for
        // this press.
        data.useDragThreshold = true;
        Hover(state, FindHandler(hit.Get(), POINTER_ENTER));
        // The focus moves to the selectable pressed, or away when the press lands elsewhere.
        Ref<GameObject> selectTarget;
        // Takes the nearest active Selectable at or above the hit. If there is none, selectTarget
        // stays null and the selection is cleared.
        for (Transform* t = hit ? &hit->GetTransform() : nullptr; t && !selectTarget; t = t->ParentPtr()) {
            if (auto s = t->GetGameObject().GetComponent<Selectable>(); s && s->IsActiveAndEnabled())
                selectTarget = Ref<GameObject>(&t->GetGameObject());
        }
        SetSelected(selectTarget);
        Ref<GameObject> downHandler = FindHandler(hit.Get(), POINTER_DOWN);
        if (downHandler) Execute(downHandler.Get(), POINTER_DOWN, [&](UIBehaviour& b) { b.OnPointerDown(data); });
        // An object that handles only clicks still becomes the press target, which the click test
        // on release requires.
        data.pointerPress = downHandler ? downHandler : FindHandler(hit.Get(), POINTER_CLICK);
        data.rawPointerPress = hit;
        data.pointerDrag = FindHandler(hit.Get(), DRAG);
        if (GameObject* d = data.pointerDrag.Get())
            Execute(d, INITIALIZE_DRAG, [&](UIBehaviour& b) { b.OnInitializePotentialDrag(data); });
        drawListValid = false;   // handlers may have changed the screens
        return;
    }
    if (held || released) {
        if (GameObject* d = data.pointerDrag.Get(); d && !data.dragging) {
            // Measured from the press position, so slow moves add up: with a threshold of 10,
            // steps of 4 in one direction pass on the third frame, at 12.
            const bool past = !data.useDragThreshold || glm::length(position - data.pressPosition) >= dragThreshold;
            // With the threshold switched off, the drag begins on the first held frame even if the
            // pointer has not moved.
            if (past && (data.delta != glm::vec2(0.0f) || !data.useDragThreshold)) {
                Execute(d, BEGIN_DRAG, [&](UIBehaviour& b) { b.OnBeginDrag(data); });
                data.dragging = true;
                // A drag ends the press: no click follows.
                if (data.pointerPress && data.pointerPress != data.pointerDrag) {
                    Execute(data.pointerPress.Get(), POINTER_UP, [&](UIBehaviour& b) { b.OnPointerUp(data); });
                    data.pointerPress = {};
                }
                data.eligibleForClick = false;
            }
        }
        // The frame that begins a drag falls through to here, so its movement is delivered too.
        if (data.dragging && data.delta != glm::vec2(0.0f)) {
            if (GameObject* d = data.pointerDrag.Get()) Execute(d, DRAG, [&](UIBehaviour& b) { b.OnDrag(data); });
        }
    }
    if (released) {
        if (GameObject* p = data.pointerPress.Get()) Execute(p, POINTER_UP, [&](UIBehaviour& b) { b.OnPointerUp(data); });
        // The click goes through only if the handler found under the release point is the object
        // that took the press; sliding off a button and letting go gives it the up but no click.
        const Ref<GameObject> clickHandler = FindHandler(hit.Get(), POINTER_CLICK);
        if (data.eligibleForClick && data.pointerPress && data.pointerPress == clickHandler)
            Execute(clickHandler.Get(), POINTER_CLICK, [&](UIBehaviour& b) { b.OnPointerClick(data); });
        // On release the order is up, click, end of drag, and the handlers still see the press
        // fields, which are cleared only afterwards.
        if (data.dragging) {
            if (GameObject* d = data.pointerDrag.Get()) Execute(d, END_DRAG, [&](UIBehaviour& b) { b.OnEndDrag(data); });
        }
        data.pointerPress = {};
        data.rawPointerPress = {};
        data.pointerDrag = {};
        data.dragging = false;
        data.eligibleForClick = false;
        if (id != -1) {
            // A lifted finger hovers over nothing, so the exit is sent while its state still
            // exists. The erase ends the life of state and data, hence the return right after it.
            Hover(state, {});
            pointers.erase(id);
            drawListValid = false;
            return;
        }
    }
    // The mouse changes its hover target only while no button is held or released, so during a
    // drag the hover stays where the press put it.
    if (id == -1 && !held && !released) Hover(state, FindHandler(hit.Get(), POINTER_ENTER));
    // Presses, releases and drags run handlers that may change the screens.
    if (pressed || released || data.dragging) drawListValid = false;
}

void UiSystem::ProcessInput() {
    routing = true;
    // Forces the first raycast of this round to lay out and build a fresh list.
    drawListValid = false;
    const Input& input = engine.GetInput();
    const glm::vec2 mouse = ScreenFromInput(input.MousePosition());
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    const bool held = input.GetMouseButton(0);
    // An idle mouse is skipped, which saves its raycast.
    const bool mouseActive = down || up || held || mouse != lastMouse || lastMouseDown;
    // On the frame of the press only pressed is passed, so held means down since an earlier frame.
    if (mouseActive) PointerFrame(-1, down, up, held && !down, mouse);
    lastMouse = mouse;
    lastMouseDown = held;
    for (const Touch& touch : input.Touches()) {
        const bool began = touch.phase == TouchPhase::BEGAN;
        const bool ended = touch.phase == TouchPhase::ENDED || touch.phase == TouchPhase::CANCELED;
        PointerFrame(touch.fingerId, began, ended, !began && !ended, ScreenFromInput(touch.position));
    }
    if (input.BackKeyPressed()) {
        // An open text field takes the back key to end editing, as a phone's keyboard does.
        GameObject* sel = selected.Get();
        auto field = sel ? sel->GetComponent<InputField>() : Ref<InputField>();
        if (field && field->IsFocused()) {
            RunGuarded(field.Get(), [&] { field->DeactivateInputField(); });
        } else {
            onBackKey.Invoke();
        }
    }
    // From here on RaycastAll rebuilds the list on every call, since screens may change between
    // calls.
    routing = false;
}

void UiSystem::UpdateControls() {
    selectables.ForEach([](Selectable& s) {
        if (auto* t = ComponentCast<Toggle>(&s)) RunGuarded(t, [&] { t->CheckExternalChange(); });
    });
}

namespace {

Ref<TriggerArea2D> AreaOf(std::uint64_t key) {
    // Undoes the packing of RefKey, first field in the high 32 bits: 0x0000000500000002 gives 5
    // and 2. The two have to change together.
    return Ref<TriggerArea2D>::FromId(RefId{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)});
}

/// Tells both areas of a pair, and the behaviours on their objects, that they met or parted.
void FireContact(const std::pair<std::uint64_t, std::uint64_t>& pair, bool enter) {
    const Ref<TriggerArea2D> a = AreaOf(pair.first);
    const Ref<TriggerArea2D> b = AreaOf(pair.second);
    TriggerArea2D* pa = a.Get();
    TriggerArea2D* pb = b.Get();
    // If either side no longer resolves, neither is told.
    if (!pa || !pb) return;
    RunGuarded(pa, [&] { enter ? pa->onEnter.Invoke(b) : pa->onExit.Invoke(b); });
    RunGuarded(pb, [&] { enter ? pb->onEnter.Invoke(a) : pb->onExit.Invoke(a); });
    for (const auto& sides : {std::pair{pa, pb}, std::pair{pb, pa}}) {
        TriggerArea2D* self = sides.first;
        TriggerArea2D* other = sides.second;
        // Checked for each side again, because the handlers just run may have destroyed one of the
        // areas.
        if (self->IsDestroyed() || other->IsDestroyed()) continue;
        for (Component* c : std::vector<Component*>(self->GetGameObject().Components())) {
            auto* ub = ComponentCast<UIBehaviour>(c);
            if (!ub || ub->IsDestroyed()) continue;
            RunGuarded(ub, [&] { enter ? ub->OnTriggerEnter2D(*other) : ub->OnTriggerExit2D(*other); });
        }
    }
}

} // namespace

void UiSystem::ExitContactsOf(RefId area) {
    const std::uint64_t key = Key(area);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> gone;
    for (const auto& pair : contacts)
        if (pair.first == key || pair.second == key) gone.push_back(pair);
    // Works from a collected list, since handlers may disable other areas and so alter contacts
    // during the loop.
    for (const auto& pair : gone) {
        // Erased before the handlers run, so a handler that disables one of the two areas finds
        // this pair already gone.
        contacts.erase(pair);
        FireContact(pair, false);
    }
}

void UiSystem::UpdateTriggers() {
    areas.clear();
    triggers.ForEach([&](TriggerArea2D& t) {
        if (t.IsActiveAndEnabled()) areas.push_back(&t);
    });
    // Only pairs whose bounds meet get the exact test.
    std::vector<AreaBounds> bounds;
    bounds.reserve(areas.size());
    for (const TriggerArea2D* a : areas) {
        const Rect r = a->ScreenBounds();
        bounds.push_back({r.Min(), r.Max()});
    }
    std::vector<std::uint32_t> order;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates;
    CandidatePairs(bounds, order, candidates);
    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    for (const auto& [i, j] : candidates) {
        TriggerArea2D* a = areas[i];
        TriggerArea2D* b = areas[j];
        // Areas on the same object do not make contact with each other.
        if (&a->GetGameObject() == &b->GetGameObject()) continue;
        if (!a->Overlaps(*b)) continue;
        std::uint64_t ka = Key(a->GetRefId());
        std::uint64_t kb = Key(b->GetRefId());
        // The lower key goes first, so a pair has one form whichever area was listed first and can
        // be compared with contacts from earlier frames.
        if (ka > kb) std::swap(ka, kb);
        now.insert({ka, kb});
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ended;
    for (const auto& pair : contacts)
        if (!now.count(pair)) ended.push_back(pair);
    // Partings are reported before new meetings, so an area moving from one neighbour to another
    // leaves the first before it enters the second.
    for (const auto& pair : ended) {
        contacts.erase(pair);
        FireContact(pair, false);
    }
    for (const auto& pair : now) {
        if (contacts.count(pair)) continue;
        // Recorded before the handlers run, so one that disables an area at once finds the contact
        // and sends the matching exit.
        contacts.insert(pair);
        FireContact(pair, true);
    }
}

void UiSystem::AfterUpdate() {
    // Direct writes to toggles are reported first, so animators and particles advance after their
    // listeners have run.
    UpdateControls();
    animators.ForEach([](Animator& a) {
        if (!a.IsActiveAndEnabled()) return;
        const float dt = Time::DeltaFor(ResolveMode(a, a.updateMode));
        RunGuarded(&a, [&] { a.Advance(dt); });
    });
    particles.ForEach([](ParticleSystem& p) {
        if (!p.IsActiveAndEnabled()) return;
        const float dt = Time::DeltaFor(ResolveMode(p, p.updateMode));
        RunGuarded(&p, [&] { p.Advance(dt); });
    });
    // The layout makes the contacts follow what the animators just moved; with no areas tracked,
    // its cost is saved.
    if (!triggers.Empty()) {
        LayoutAll();
        UpdateTriggers();
    }
}

} // namespace engine
