/*
 * Resolves an object to a screen point, proves through the UI's own raycast that a pointer there
 * would reach it, then injects device input and steps frames so the engine handles it. Lookups
 * come in pairs: the const ones report nothing, the others go through `Fail`, which records a test
 * failure and yields false or a null object. Layout is run before hit tests and tree dumps,
 * because rectangles are only current after it. A drag is the one action that spans calls: its
 * press point and flag live in the driver between `BeginDrag` and `EndDrag`.
 */
#include "engine/testing/UiDriver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/device/Input.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

namespace {

// Needs a current engine, since the pointer is dereferenced untested.
Input& In() { return Engine::Current()->GetInput(); }

std::string PathOf(const GameObject& go) { return go.Path(); }

float GroupAlpha(const GameObject& go) {
    float alpha = 1.0f;
    for (const Transform* t = &go.GetTransform(); t; t = t->ParentPtr()) {
        bool stop = false;
        for (const auto& g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled()) continue;
            alpha *= g->alpha;
            if (g->ignoreParentGroups) stop = true;
        }
        // The walk stops only after the inner loop, so other groups on the same object still
        // count.
        if (stop) break;
    }
    return alpha;
}

std::string Describe(GameObject& go) {
    std::ostringstream out;
    for (Component* c : go.Components()) {
        if (c->IsDestroyed()) continue;
        const std::string off = c->IsEnabled() ? "" : " (disabled)";
        if (auto* t = dynamic_cast<engine::Text*>(c)) out << " Text\"" << t->text << "\"" << off;
        else if (auto* i = dynamic_cast<Image*>(c)) out << " Image(" << (i->sprite.empty() ? "-" : i->sprite.Str()) << ")" << off;
        else if (auto* b = dynamic_cast<Button*>(c)) out << " Button" << (b->IsInteractable() ? "" : "(not interactable)") << off;
        else if (auto* tg = dynamic_cast<engine::Toggle*>(c)) out << " Toggle(" << (tg->isOn ? "on" : "off") << ")" << off;
        else if (auto* f = dynamic_cast<InputField*>(c)) out << " InputField\"" << f->DisplayText() << "\"" << off;
        else if (auto* g = dynamic_cast<CanvasGroup*>(c))
            out << " CanvasGroup(alpha " << g->alpha << (g->interactable ? "" : ", not interactable")
                << (g->blocksRaycasts ? "" : ", passes input") << ")";
    }
    // The casts cut fractions, so a width of 99.9 prints as 99.
    if (auto* rt = dynamic_cast<RectTransform*>(&go.GetTransform())) {
        const Rect r = rt->GetScreenRect();
        out << "  @(" << static_cast<int>(r.x) << "," << static_cast<int>(r.y) << " " << static_cast<int>(r.width) << "x"
            << static_cast<int>(r.height) << ")";
    }
    if (GroupAlpha(go) <= 0.0f) out << " [faded out]";
    return out.str();
}

// Depth first, two spaces per level. An inactive or destroyed object ends its branch, so nothing
// below it is printed.
void Tree(GameObject& go, int depth, std::ostringstream& out) {
    if (go.IsDestroyed() || !go.ActiveInHierarchy()) return;
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << go.name << Describe(go) << "\n";
    for (Transform* child : go.GetTransform().Children()) Tree(child->GetGameObject(), depth + 1, out);
}

} // namespace

UiDriver::UiDriver(std::function<void(int)> frames, std::function<void(double)> seconds)
    : stepFrames(std::move(frames)), stepSeconds(std::move(seconds)) {}

// ADD_FAILURE does not end the test, so callers must stop by themselves. The constant false lets
// them write `return Fail(...)`.
bool UiDriver::Fail(const std::string& message) const {
    ADD_FAILURE() << message << "\nvisible tree:\n" << VisibleTree();
    return false;
}

std::string UiDriver::VisibleTree() const {
    std::ostringstream out;
    UiSystem* ui = UiSystem::Current();
    if (!ui) return "(no screen system)\n";
    // `Describe` prints screen rectangles, so layout has to be current first.
    ui->LayoutAll();
    for (GameObject* root : Engine::Current()->Roots()) {
        if (!root->GetComponentInChildren<Canvas>()) continue;
        Tree(*root, 0, out);
    }
    const std::string s = out.str();
    return s.empty() ? "(no active canvas)\n" : s;
}

// The part before the first slash picks a root; the rest goes to `FindChildByPath`.
// "Canvas[1]/Frame" looks for the second root named "Canvas", then "Frame" below it.
Ref<GameObject> UiDriver::TryFind(std::string_view path, std::string* why) const {
    Engine* engine = Engine::Current();
    if (!engine || path.empty()) {
        if (why) *why = "empty path";
        return {};
    }
    const std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    int index = -1;
    // For "Row[12]" the bracket is at 3 and the size is 7, so two characters from position 4 are
    // read, giving 12, and the name becomes "Row". The index stays -1 when there is no bracket.
    if (first.size() > 2 && first.back() == ']') {
        const std::size_t open = first.rfind('[');
        if (open != std::string_view::npos) {
            index = std::atoi(std::string(first.substr(open + 1, first.size() - open - 2)).c_str());
            first = first.substr(0, open);
        }
    }
    std::vector<GameObject*> roots;
    // Destroyed roots are left out before indexing, so the index counts only live roots of that
    // name, from 0.
    for (GameObject* r : engine->Roots())
        if (!r->IsDestroyed() && r->name == first) roots.push_back(r);
    GameObject* root = nullptr;
    // Without an index the name must be unique; an index past the end gives null.
    if (index >= 0) root = index < static_cast<int>(roots.size()) ? roots[static_cast<std::size_t>(index)] : nullptr;
    else if (roots.size() == 1) root = roots.front();
    if (!root) {
        if (why) *why = roots.size() > 1 ? "'" + std::string(first) + "' is ambiguous: " + std::to_string(roots.size()) + " roots"
                                         : "no root object named '" + std::string(first) + "'";
        return {};
    }
    if (slash == std::string_view::npos) return Ref<GameObject>(root);
    return FindChildByPath(*root, path.substr(slash + 1), why);
}

Ref<GameObject> UiDriver::Find(std::string_view path) {
    std::string why;
    Ref<GameObject> go = TryFind(path, &why);
    if (!go) Fail("no object at '" + std::string(path) + "': " + why);
    return go;
}

// Collects every match, so callers can tell none from several. The comparison is exact and uses
// the one Text the child search returns. Whether the button is interactable is left to the click
// check.
std::vector<Ref<GameObject>> UiDriver::ButtonsLabelled(std::string_view label) const {
    std::vector<Ref<GameObject>> found;
    Engine::Current()->ForEachComponent([&](Component& c) {
        auto* b = dynamic_cast<Button*>(&c);
        if (!b || b->IsDestroyed() || !b->GetGameObject().ActiveInHierarchy()) return;
        auto text = b->GetGameObject().GetComponentInChildren<engine::Text>();
        if (text && text->VisibleText() == label) found.emplace_back(&b->GetGameObject());
    });
    return found;
}

Ref<GameObject> UiDriver::TryFindButton(std::string_view label) const {
    const std::vector<Ref<GameObject>> found = ButtonsLabelled(label);
    return found.size() == 1 ? found.front() : Ref<GameObject>();
}

Ref<GameObject> UiDriver::FindButton(std::string_view label) {
    const std::vector<Ref<GameObject>> found = ButtonsLabelled(label);
    if (found.empty()) {
        Fail("no active button whose label reads \"" + std::string(label) + "\"");
        return {};
    }
    // Taking the first of several would make the test depend on iteration order, so it fails and
    // lists their paths instead.
    if (found.size() > 1) {
        std::string paths;
        for (const auto& f : found) paths += "\n  " + PathOf(*f);
        Fail(std::to_string(found.size()) + " buttons read \"" + std::string(label) + "\":" + paths);
        return {};
    }
    return found.front();
}

// The rectangle's local centre goes through the world matrix, so scale and rotation count. It does
// not run layout; a caller that has just changed the screen must do so first.
glm::vec2 UiDriver::CenterOf(const GameObject& go) const {
    if (auto* rt = dynamic_cast<const RectTransform*>(&go.GetTransform())) {
        const Rect r = rt->GetRect();
        return glm::vec2(rt->LocalToWorldMatrix() * glm::vec4(r.Center(), 0.0f, 1.0f));
    }
    return glm::vec2(go.GetTransform().GetPosition());
}

// Returns an empty string when the pointer would reach the object. `at` is written only after the
// first three checks pass, so read it only on success.
std::string UiDriver::WhyNotClickable(GameObject& go, const std::string& name, std::uint32_t event, glm::vec2& at) const {
    UiSystem* ui = UiSystem::Current();
    if (!go.ActiveInHierarchy()) return "'" + name + "' is inactive";
    if (!dynamic_cast<RectTransform*>(&go.GetTransform())) return "'" + name + "' is not a screen object";
    if (auto s = go.GetComponent<Selectable>(); s && !s->IsInteractable()) return "'" + name + "' is not interactable";
    // Layout must come before the centre is taken, or a stale rectangle would put the pointer in
    // the wrong place.
    ui->LayoutAll();
    at = CenterOf(go);
    const Ref<GameObject> hit = ui->Raycast(at);
    if (!hit) return "'" + name + "' is not under the pointer at its centre (" + std::to_string(static_cast<int>(at.x)) + ", " +
                     std::to_string(static_cast<int>(at.y)) + "): off screen, not a raycast target, or input passes through";
    // The pointer lands on the object (or a child of it), or on something that sends the event
    // to the same handler; anything else covers it.
    if (hit->GetTransform().IsChildOf(go.GetTransform())) return {};
    const Ref<GameObject> handler = UiSystem::FindHandler(hit.Get(), event);
    // When neither object has a handler both lookups give null; testing `handler` first keeps two
    // nulls from counting as a match.
    if (handler && handler == UiSystem::FindHandler(&go, event)) return {};
    return "'" + name + "' is covered by '" + PathOf(*hit) + "'";
}

bool UiDriver::CheckClickable(GameObject& go, const std::string& name, std::uint32_t event, glm::vec2& at) {
    const std::string why = WhyNotClickable(go, name, event, at);
    return why.empty() ? true : Fail(why);
}

bool UiDriver::CanClick(std::string_view path) const {
    const Ref<GameObject> go = TryFind(path);
    glm::vec2 at;
    return go && WhyNotClickable(*go, std::string(path), POINTER_CLICK, at).empty();
}

bool UiDriver::Click(Ref<GameObject> object) {
    GameObject* go = object.Get();
    if (!go) return Fail("click on an object that does not exist");
    const std::string name = PathOf(*go);
    glm::vec2 at;
    if (!CheckClickable(*go, name, POINTER_CLICK, at)) return false;
    // Computed once, so the release lands where the press did even if the object moves during the
    // press frame.
    const glm::vec2 input = UiSystem::InputFromScreen(at);
    In().InjectPointer(input, true);
    // Press and release each get a frame of their own, so the engine updates once with the pointer
    // down and once with it up.
    stepFrames(1);
    In().InjectPointer(input, false);
    stepFrames(1);
    return true;
}

bool UiDriver::Click(std::string_view path) {
    Ref<GameObject> go = Find(path);
    return go ? Click(go) : false;
}

bool UiDriver::ClickButton(std::string_view label) {
    Ref<GameObject> go = FindButton(label);
    return go ? Click(go) : false;
}

// A field without focus costs two frames for the click, then one for the text and, with `submit`,
// two for Return: five in all.
bool UiDriver::Type(std::string_view path, std::string_view text, bool submit) {
    Ref<GameObject> go = Find(path);
    if (!go) return false;
    auto field = go->GetComponent<InputField>();
    if (!field) return Fail("'" + std::string(path) + "' has no InputField");
    if (!field->IsFocused() && !Click(go)) return false;
    // A click that gets through does not prove that the field took focus, so it is checked again
    // before text is sent.
    if (!field->IsFocused()) return Fail("'" + std::string(path) + "' did not take the input focus");
    In().InjectText(std::string(text));
    stepFrames(1);
    if (submit) {
        In().InjectKeyDown(KeyCode::RETURN);
        stepFrames(1);
        In().InjectKeyUp(KeyCode::RETURN);
        stepFrames(1);
    }
    return true;
}

// Tests reachability for the DRAG event, not the click, because the two may have different
// handlers. On success the pointer stays down until `EndDrag`.
bool UiDriver::BeginDrag(std::string_view path) {
    Ref<GameObject> go = Find(path);
    if (!go) return false;
    glm::vec2 at;
    if (!CheckClickable(*go, std::string(path), DRAG, at)) return false;
    dragStart = at;
    dragging = true;
    In().InjectPointer(UiSystem::InputFromScreen(at), true);
    stepFrames(1);
    return true;
}

// The offset counts from the press point, not from the last move: offsets of 10 and then 30 end 30
// away, not 40. From 0 to 40 in 4 steps the pointer visits 10, 20, 30 and 40, one frame each.
void UiDriver::MoveDragTo(glm::vec2 offset, int steps) {
    if (!dragging) {
        Fail("MoveDragTo without BeginDrag");
        return;
    }
    const glm::vec2 from = UiSystem::ScreenFromInput(In().MousePosition());
    const glm::vec2 to = dragStart + offset;
    // With no steps the loop would not run and the pointer would stay put.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        In().InjectPointer(UiSystem::InputFromScreen(p), true);
        stepFrames(1);
    }
}

// Releases at the pointer's present position. Without a drag it does nothing, so a second call is
// harmless.
void UiDriver::EndDrag() {
    if (!dragging) return;
    In().InjectPointer(In().MousePosition(), false);
    stepFrames(1);
    dragging = false;
}

// With 8 steps this takes 10 frames: one press, eight moves, one release.
bool UiDriver::Drag(std::string_view path, glm::vec2 delta, int steps) {
    if (!BeginDrag(path)) return false;
    MoveDragTo(delta, steps);
    EndDrag();
    return true;
}

void UiDriver::PressBack() {
    // The press shows in the first frame, the release in the second.
    In().InjectBackKey();
    stepFrames(2);
}

// Returns the stored text, while label searches compare `VisibleText`. An empty result can also
// mean a failed lookup, which has then been recorded.
std::string UiDriver::Text(std::string_view path) {
    Ref<GameObject> go = Find(path);
    if (!go) return {};
    auto t = go->GetComponentInChildren<engine::Text>(true);
    if (!t) {
        Fail("'" + std::string(path) + "' has no Text");
        return {};
    }
    return t->text;
}

// Looks at the object itself only, unlike `Text`, which also searches below it.
std::string UiDriver::Sprite(std::string_view path) {
    Ref<GameObject> go = Find(path);
    if (!go) return {};
    auto image = go->GetComponent<Image>();
    if (!image) {
        Fail("'" + std::string(path) + "' has no Image");
        return {};
    }
    return image->sprite.Str();
}

// The colour as set; fades by CanvasGroups or `CrossFadeAlpha` are not multiplied in.
Color UiDriver::Tint(std::string_view path) {
    Ref<GameObject> go = Find(path);
    if (!go) return {};
    auto g = go->GetComponent<Graphic>();
    if (!g) {
        Fail("'" + std::string(path) + "' has no Image or Text");
        return {};
    }
    return g->color;
}

// Says nothing about position or cover: an object off screen or behind another can still count as
// shown.
bool UiDriver::IsShown(std::string_view path) const {
    Ref<GameObject> go = TryFind(path);
    if (!go || !go->ActiveInHierarchy()) return false;
    if (GroupAlpha(*go) <= 0.0f) return false;
    // Only an enabled Graphic can hide the object here. A colour alpha of 1 with a cross fade of 0
    // gives 0, so it counts as hidden.
    if (auto g = go->GetComponent<Graphic>(); g && g->IsEnabled() && g->color.a * g->CrossFadeAlpha() <= 0.0f) return false;
    return true;
}

} // namespace engine::testing
