/*
 * Sizes and places the screen objects under a canvas, and keeps enough from the last pass to do
 * little or nothing on the next. Layout finds the canvas's plan, then returns, follows the changes
 * that Compare listed through Update, or rebuilds the plan with Collect and Run; Record closes
 * both kinds of pass. Nodes lie depth first, so a parent's index is below its children's: backward
 * loops go bottom up, forward loops top down. The kid vectors in the plan are shared scratch,
 * filled by GatherKids just before a group reads them. EndPass belongs after a round of Layout
 * calls.
 */
#include "engine/ui/ScreenLayout.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/core/FaultBarrier.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Example: a 1920x1080 screen with a scale factor of 2 gives a sizeDelta of 960x540 and a scale of
// 2, which again covers 1920x1080 pixels, centred on (960, 540).
void SizeRootCanvas(Canvas& canvas, RectTransform& root, int width, int height) {
    // A root canvas covers the screen, in units of its scale factor.
    const glm::vec2 size(static_cast<float>(width), static_cast<float>(height));
    const float scale = canvas.ScaleFactor();
    root.pivot = {0.5f, 0.5f};
    root.sizeDelta = size / scale;
    root.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Under a parent, its world scale is divided out so that the canvas ends up at its own scale
    // factor; a parent scale of zero on an axis is left out of the division. Position and rotation
    // are then set in world space.
    if (Transform* parent = root.ParentPtr()) {
        const glm::vec3 parentScale = parent->GetLossyScale();
        root.localScale = glm::vec3(parentScale.x != 0 ? scale / parentScale.x : scale,
                                    parentScale.y != 0 ? scale / parentScale.y : scale, 1.0f);
        root.SetPosition(glm::vec3(size * 0.5f, 0.0f));
        root.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        // With both anchors at the corner, the anchored position is the pivot's place in pixels,
        // hence half the screen for a centred pivot.
        root.anchorMin = root.anchorMax = {0.0f, 0.0f};
        root.anchoredPosition = size * 0.5f;
        root.localScale = glm::vec3(scale, scale, 1.0f);
    }
    root.SyncLocalPosition();
}

} // namespace

/// What the components of the screen objects ask of layout, written down by the pass that laid
/// them out and read back field by field on later frames: a difference stops the reading.
struct ScreenLayout::Tape {
    std::vector<unsigned char>& bytes;
    bool recording;
    std::size_t at = 0;
    bool same = true;

    // Recording writes over what the previous recording left, growing the buffer only when a
    // longer record needs it; Finish cuts it to what was written.
    void Put(const void* data, std::size_t n) {
        // At least doubling keeps repeated growth rare: with 100 bytes held and 36 to write at 96,
        // 132 are needed and the buffer becomes 200.
        if (at + n > bytes.size()) bytes.resize(std::max(at + n, bytes.size() * 2));
        std::memcpy(bytes.data() + at, data, n);
        at += n;
    }
    // Cuts off the tail of a longer earlier recording, so that the bounds tests in the reading
    // mode stop at the end of this one.
    void Finish() { bytes.resize(at); }
    // N is known at compile time for all but the characters of strings, so the comparison
    // compiles to a few loads.
    template <std::size_t N>
    void Check(const void* data) {
        // The bounds test comes before memcmp because the components may now ask for more bytes
        // than were recorded. After a first difference nothing more is compared.
        same = same && at + N <= bytes.size() && std::memcmp(bytes.data() + at, data, N) == 0;
        at += N;
    }
    // Writes or compares one value, depending on the mode. Both modes must meet the same values in
    // the same order, since the tape holds no names or types.
    template <class V>
    void Add(const V& v) {
        if constexpr (std::is_same_v<V, std::string>) {
            // The length goes first, so that "ab" then "c" cannot pass for "a" then "bc". A
            // different length already clears `same`, and the characters are then not looked at.
            Add(v.size());
            if (recording) {
                Put(v.data(), v.size());
            } else if (same) {
                same = at + v.size() <= bytes.size() && std::memcmp(bytes.data() + at, v.data(), v.size()) == 0;
                at += v.size();
            }
        } else if constexpr (requires { v.Str(); }) {
            Add(v.Str());
        } else {
            // Values are compared as raw bytes, so a type with padding could differ without a
            // change in its fields, and a float going from 0 to -0 counts as a change.
            static_assert(std::is_trivially_copyable_v<V>);
            if (recording) Put(&v, sizeof v);
            else Check<sizeof v>(&v);
        }
    }
    template <class T>
    void Fields(const T& object) {
        ForEachField<T>([&](const char*, auto member) { Add(object.*member); });
    }
};

// The same snapshot serves Record, Compare and Update, so a field added to Placement takes part in
// change detection in all three.
ScreenLayout::Placement ScreenLayout::PlacementOf(const RectTransform& rt) {
    return {rt.anchorMin, rt.anchorMax, rt.anchoredPosition, rt.sizeDelta, rt.pivot, rt.localPosition};
}

void ScreenLayout::Layout(Canvas& canvas, int width, int height) {
    RectTransform* root = canvas.Rect();
    if (!root) return;
    // This runs before Compare, so a new screen size or scale factor shows up as a changed root
    // placement and forces a full pass.
    if (canvas.IsRootCanvas()) SizeRootCanvas(canvas, *root, width, height);

    // The shape version is read at the top of the tree, which may lie above the canvas.
    const Transform* treeRoot = root;
    while (treeRoot->ParentPtr()) treeRoot = treeRoot->ParentPtr();
    // Plans are matched by the canvas's reference id, not by address.
    auto found = std::find_if(plans.begin(), plans.end(), [&](const Plan& p) { return p.canvas == canvas.GetRefId(); });
    if (found == plans.end()) {
        plans.emplace_back();
        found = plans.end() - 1;
        found->canvas = canvas.GetRefId();
    }
    Plan& plan = *found;
    // Set before the early returns, so that a canvas whose pass is skipped also survives EndPass.
    plan.seen = true;
    // A canvas inside another screen object takes part of its placement from there: laid out
    // every time.
    const bool cached = !root->ParentPtr() && !plan.nodes.empty() && plan.nodes.front().rt == root &&
                        plan.root == treeRoot->GetRefId() && plan.rootVersion == treeRoot->HierarchyVersion();
    // Compare and Update follow the raw pointers stored in the plan. The tests for the same root
    // and shape version must come first, because a changed shape can leave those pointers stale.
    if (cached) {
        const Change change = Compare(plan);
        if (change == Change::NONE) {
            ++passesSkipped;
            return;
        }
        if (change == Change::SOME) {
            ++passesPartial;
            // Update works from the list that Compare just filled. Record must follow it, or the
            // next frame would see this pass's own writes as changes.
            Update(plan);
            Record(plan);
            return;
        }
    }
    ++passesRun;
    // The identity and version stored here are what the next frame is tested against before it may
    // reuse the nodes collected below.
    plan.root = treeRoot->GetRefId();
    plan.rootVersion = treeRoot->HierarchyVersion();
    plan.nodes.clear();
    plan.kids.clear();
    plan.graphics.clear();
    plan.graphicKinds.clear();
    plan.elements.clear();
    Collect(plan, *root);
    Run(plan);
    Record(plan);
}

// A plan lives on only if Layout marked it since the previous call. The marks are then cleared, so
// a second call with no Layout in between drops the remaining plans.
void ScreenLayout::EndPass() {
    std::erase_if(plans, [](const Plan& p) { return !p.seen; });
    for (Plan& p : plans) p.seen = false;
}

// Adds rt and its active descendants to the plan, depth first, with each node's components as
// ranges in the shared vectors. The recursion happens after the node's own ranges are closed, so
// they stay contiguous.
void ScreenLayout::Collect(Plan& plan, RectTransform& rt) {
    const auto self = static_cast<std::uint32_t>(plan.nodes.size());
    plan.nodes.emplace_back();
    {
        // This reference lives in its own block because the recursion below appends to the same
        // vector and may move its elements. After it, the node is reached by index.
        Node& node = plan.nodes.back();
        node.rt = &rt;
        node.parent = self;
        // Searches backward from the newest node, passing the subtrees of earlier siblings. The
        // root finds nothing before it and stays its own parent, so code that marks a parent needs
        // no special case.
        for (std::uint32_t i = self; i-- > 0;) {
            if (plan.nodes[i].rt == rt.ParentPtr()) {
                node.parent = i;
                break;
            }
        }
        node.graphicsBegin = static_cast<std::uint32_t>(plan.graphics.size());
        node.elementsBegin = static_cast<std::uint32_t>(plan.elements.size());
        for (Component* c : rt.GetGameObject().Components()) {
            // Disabled components leave no trace in the plan; enabling one has to change the
            // tree's version to be noticed.
            if (c->IsDestroyed() || !c->IsEnabled()) continue;
            // The first enabled group and the first enabled fitter count. The kind stored with the
            // group tells AsksOfLayout which type it may cast to.
            if (auto* g = ComponentCast<LayoutGroup>(c); g && !node.group) {
                node.group = g;
                node.groupKind = ComponentCast<HorizontalOrVerticalLayoutGroup>(c) ? STACK
                                 : ComponentCast<GridLayoutGroup>(c)               ? GRID
                                                                                   : OTHER_GROUP;
            }
            if (auto* f = ComponentCast<ContentSizeFitter>(c); f && !node.fitter) node.fitter = f;
            if (auto* g = ComponentCast<Graphic>(c)) {
                plan.graphics.push_back(g);
                plan.graphicKinds.push_back(ComponentCast<Text>(c) ? TEXT : ComponentCast<Image>(c) ? IMAGE : OTHER_GRAPHIC);
            }
            if (auto* e = ComponentCast<LayoutElement>(c)) plan.elements.push_back(e);
        }
        node.graphicsEnd = static_cast<std::uint32_t>(plan.graphics.size());
        node.elementsEnd = static_cast<std::uint32_t>(plan.elements.size());
        // Lets Run go straight to the local positions when no object has a group or a fitter.
        if (node.group || node.fitter) plan.anyLayout = true;
    }
    // Children first, then this node's layout children (indexes into the nodes just added).
    const std::uint32_t firstChild = self + 1;
    // A child without a RectTransform is passed over together with its whole subtree.
    for (Transform* child : rt.Children()) {
        if (child->IsDestroyed() || !child->GetGameObject().ActiveInHierarchy()) continue;
        if (auto* crt = ComponentCast<RectTransform>(child)) Collect(plan, *crt);
    }
    // The kids are listed after the recursion, because nested groups append theirs to the same
    // vector; done earlier, this group's range would be broken up.
    if (!plan.nodes[self].group) return;
    plan.nodes[self].kidsBegin = static_cast<std::uint32_t>(plan.kids.size());
    // Direct children are the nodes whose subtree starts right after the previous child's.
    for (std::uint32_t i = firstChild; i < plan.nodes.size();) {
        const Node& child = plan.nodes[i];
        // A child that ignores layout remains a node and is laid out inside, but the group neither
        // measures nor places it. Example: with nodes root, A, A's child and B, the loop visits
        // indexes 1 and 3 and skips 2.
        if (!IgnoresLayout(child.rt->GetGameObject())) plan.kids.push_back(i);
        // Skip the child's subtree: its descendants are the nodes until one whose parent is rt.
        std::uint32_t next = i + 1;
        while (next < plan.nodes.size() && plan.nodes[next].rt->ParentPtr() != &rt) ++next;
        i = next;
    }
    plan.nodes[self].kidsEnd = static_cast<std::uint32_t>(plan.kids.size());
}

// Fills two parallel vectors, rectangles and sizes on one axis, in child order. The children's
// sizes on that axis must be computed already, and the next call overwrites the result.
void ScreenLayout::GatherKids(Plan& plan, const Node& node, int axis) {
    plan.kidRects.clear();
    plan.kidSizes.clear();
    for (std::uint32_t k = node.kidsBegin; k < node.kidsEnd; ++k) {
        const Node& kid = plan.nodes[plan.kids[k]];
        plan.kidRects.push_back(kid.rt);
        plan.kidSizes.push_back(kid.sizes[axis]);
    }
}

// Combines what a node's components ask for on one axis. A group reads the kid vectors of the
// plan, so GatherKids must have run for this very node and axis.
LayoutSizes ScreenLayout::NodeSizes(const Plan& plan, const Node& node, int axis) {
    LayoutSizes out{0.0f, 0.0f, 0.0f};
    bool any = false;
    auto take = [&](const LayoutSizes& s) {
        // The first answer is clamped at zero and later ones can only raise it. Example: {-1, 30,
        // -1} gives {0, 30, 0}, and {10, 20, 0} after it gives {10, 30, 0}.
        if (!any) {
            out = {std::max(0.0f, s.min), std::max(0.0f, s.preferred), std::max(0.0f, s.flexible)};
            any = true;
            return;
        }
        out.min = std::max(out.min, s.min);
        out.preferred = std::max(out.preferred, s.preferred);
        out.flexible = std::max(out.flexible, s.flexible);
    };
    if (node.group) take(node.group->Calculate(axis, plan.kidRects, plan.kidSizes));
    for (std::uint32_t i = node.graphicsBegin; i < node.graphicsEnd; ++i) {
        Graphic* g = plan.graphics[i];
        LayoutSizes s;
        // A graphic that returns false has no say in the size.
        if (g->GetLayoutSizes(axis, s)) take(s);
    }
    // A LayoutElement's values win where it gives them.
    for (std::uint32_t i = node.elementsBegin; i < node.elementsEnd; ++i) {
        const LayoutElement& e = *plan.elements[i];
        const float min = axis == 0 ? e.minWidth : e.minHeight;
        const float preferred = axis == 0 ? e.preferredWidth : e.preferredHeight;
        const float flexible = axis == 0 ? e.flexibleWidth : e.flexibleHeight;
        // A negative value means not given. Others replace the combined result even when smaller,
        // and with several elements the last value given wins.
        if (min >= 0.0f) out.min = min;
        if (preferred >= 0.0f) out.preferred = preferred;
        if (flexible >= 0.0f) out.flexible = flexible;
    }
    // Keeps preferred from falling below min: an element with a minimum of 80 and a preferred size
    // of 60 ends with 80 for both.
    out.preferred = std::max(out.preferred, out.min);
    return out;
}

void ScreenLayout::Run(Plan& plan) {
    if (plan.anyLayout) {
        // Widths are settled completely before heights, because the height of wrapped text depends
        // on the width it was given.
        for (int axis = 0; axis < 2; ++axis) {
            // Needs bottom up, then placement top down.
            for (std::size_t i = plan.nodes.size(); i-- > 0;) {
                // Going backward reaches children before their parent, so a group sums up sizes
                // that are already current.
                Node& node = plan.nodes[i];
                if (node.group) GatherKids(plan, node, axis);
                RunGuarded(node.rt, [&] { node.sizes[axis] = NodeSizes(plan, node, axis); });
            }
            for (Node& node : plan.nodes) {
                // The fitter resizes the node before its group arranges the children, which must
                // be placed within the new size. The node's own parent has already been handled,
                // as parents come first.
                if (node.fitter) {
                    const auto fit = axis == 0 ? node.fitter->horizontalFit : node.fitter->verticalFit;
                    if (fit != ContentSizeFitter::FitMode::UNCONSTRAINED) {
                        const float size = fit == ContentSizeFitter::FitMode::MIN_SIZE ? node.sizes[axis].min
                                                                                        : node.sizes[axis].preferred;
                        node.rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
                    }
                }
                if (node.group) {
                    GatherKids(plan, node, axis);
                    RunGuarded(node.group, [&] { node.group->Arrange(axis, plan.kidRects, plan.kidSizes); });
                }
            }
        }
    }
    // Runs for plans without layout components too, since anchors and anchored positions still
    // have to become local positions.
    for (Node& node : plan.nodes) node.rt->SyncLocalPosition();
}

// Writes or checks what a node's graphics contribute to their size. In reading mode the loop ends
// at the first difference; while recording, `same` stays true and the loop runs to its end. Kinds
// other than text and image put nothing on the tape.
void ScreenLayout::AsksOfGraphics(const Plan& plan, const Node& node, Tape& tape) {
    for (std::uint32_t i = node.graphicsBegin; i < node.graphicsEnd && tape.same; ++i) {
        const std::uint8_t kind = plan.graphicKinds[i];
        if (kind == TEXT) {
            // How it is set, not its colour: a fading label is not laid out again.
            const auto& text = static_cast<const Text&>(*plan.graphics[i]);
            struct Settings {   // no padding: compared as bytes
                std::int32_t fontSize, style, horizontal, vertical, minSize, maxSize, flags;
                float lineSpacing, characterSpacing;
            };
            // The two switches share one integer: rich text alone gives 1, best fit alone 2, both
            // 3.
            const Settings settings{text.fontSize,
                                    static_cast<std::int32_t>(text.fontStyle),
                                    static_cast<std::int32_t>(text.horizontalOverflow),
                                    static_cast<std::int32_t>(text.verticalOverflow),
                                    text.resizeTextMinSize,
                                    text.resizeTextMaxSize,
                                    (text.supportRichText ? 1 : 0) | (text.resizeTextForBestFit ? 2 : 0),
                                    text.lineSpacing,
                                    text.characterSpacing};
            // Nine members of four bytes leave no gaps; a member of another size would fail here
            // instead of bringing undefined padding into the comparison.
            static_assert(sizeof(Settings) == 9 * 4);
            tape.Add(settings);
            tape.Add(text.text);
            tape.Add(text.font);
        } else if (kind == IMAGE) {
            tape.Add(static_cast<const Image&>(*plan.graphics[i]).sprite);
        }
    }
}

// Covers the settings whose change leads to a full pass: elements, the fitter and the group. A new
// setting that affects layout has to be added here to be noticed.
void ScreenLayout::AsksOfLayout(const Plan& plan, const Node& node, Tape& tape) {
    for (std::uint32_t i = node.elementsBegin; i < node.elementsEnd && tape.same; ++i) {
        const LayoutElement& e = *plan.elements[i];
        // The switch is stored as a float, so the array is uniform and has no padding.
        const float values[7] = {e.ignoreLayout ? 1.0f : 0.0f, e.minWidth, e.minHeight, e.preferredWidth,
                                 e.preferredHeight, e.flexibleWidth, e.flexibleHeight};
        tape.Add(values);
    }
    if (node.fitter) tape.Fields(*node.fitter);
    if (node.groupKind == STACK) {
        const auto& g = static_cast<const HorizontalOrVerticalLayoutGroup&>(*node.group);
        // The spacing keeps its exact bits, so a change from 1.5 to 1.6 is seen, where a cast to
        // integer would give 1 for both. The switches are packed: expanding width with reversed
        // order gives 1 + 16 = 17.
        const std::int32_t values[7] = {g.padding.left,
                                        g.padding.right,
                                        g.padding.top,
                                        g.padding.bottom,
                                        static_cast<std::int32_t>(g.childAlignment),
                                        std::bit_cast<std::int32_t>(g.spacing),
                                        (g.childForceExpandWidth ? 1 : 0) | (g.childForceExpandHeight ? 2 : 0) |
                                            (g.childControlWidth ? 4 : 0) | (g.childControlHeight ? 8 : 0) |
                                            (g.reverseArrangement ? 16 : 0)};
        tape.Add(values);
    }
    else if (node.groupKind == GRID) tape.Fields(static_cast<const GridLayoutGroup&>(*node.group));
}

// Takes down the state as the pass left it, with one continuous tape for the plan. Each node keeps
// three offsets, so Compare can check its graphics and its layout settings separately.
void ScreenLayout::Record(Plan& plan) {
    Tape tape{plan.asks, true};
    for (Node& node : plan.nodes) {
        node.placed = PlacementOf(*node.rt);
        node.graphicAsks = static_cast<std::uint32_t>(tape.at);
        AsksOfGraphics(plan, node, tape);
        node.otherAsks = static_cast<std::uint32_t>(tape.at);
        AsksOfLayout(plan, node, tape);
        node.asksEnd = static_cast<std::uint32_t>(tape.at);
    }
    tape.Finish();
}

// Sorts the differences by reach: layout settings or a moved root give ALL, other placements and
// graphics go on the list. With 40 nodes, 10 changed ones are still followed singly and 11 bring a
// full pass; with 3 nodes a single change does.
ScreenLayout::Change ScreenLayout::Compare(Plan& plan) {
    plan.changed.clear();
    auto& bytes = plan.asks;
    for (std::uint32_t i = 0; i < plan.nodes.size(); ++i) {
        const Node& node = plan.nodes[i];
        // Objects without layout components or graphics recorded nothing to compare.
        if (node.otherAsks != node.asksEnd) {
            Tape layout{bytes, false, node.otherAsks};
            AsksOfLayout(plan, node, layout);
            // Reading must also end exactly where the recording did. ALL abandons the list half
            // filled, which is harmless because a full pass does not use it.
            if (!layout.same || layout.at != node.asksEnd) return Change::ALL;
        }
        // The root's placement carries the screen size and the canvas scaler: all of it.
        const bool moved = !(PlacementOf(*node.rt) == node.placed);
        if (moved && i == 0) return Change::ALL;
        bool graphicsSame = true;
        if (node.graphicAsks != node.otherAsks) {
            Tape graphics{bytes, false, node.graphicAsks};
            AsksOfGraphics(plan, node, graphics);
            graphicsSame = graphics.same && graphics.at == node.otherAsks;
        }
        // A node is listed once even if it both moved and changed its graphics; Update tests the
        // placement again to tell the cases apart.
        if (moved || !graphicsSame) plan.changed.push_back(i);
    }
    if (plan.changed.empty()) return Change::NONE;
    // Past a quarter of the screen, one full pass costs less than following each change.
    return plan.changed.size() * 4 > plan.nodes.size() ? Change::ALL : Change::SOME;
}

// The full pass's steps, done only where a change reaches: needs are computed again for the
// changed nodes and up their ancestors while the result differs; a group places its children
// again when its rectangle or a child's needs changed; a rectangle that changes carries the
// change to its stretched children, its own needs on the next axis (wrapped text) and its
// parent's needs (a group that keeps its children's sizes reads them); local positions follow
// every rectangle that moved.
void ScreenLayout::Update(Plan& plan) {
    std::vector<Node>& nodes = plan.nodes;
    // The flags are left over from the previous partial pass and must be cleared before new marks
    // are set.
    for (Node& node : nodes) {
        node.needSizes[0] = node.needSizes[1] = false;
        node.needArrange[0] = node.needArrange[1] = false;
        node.rectChanged = false;
    }
    // Records that a rectangle changed. Its own needs are marked for height alone, as width needs
    // come first and do not follow from the rectangle. The parent is marked on both axes.
    auto markRect = [&](std::uint32_t i) {
        Node& node = nodes[i];
        node.rectChanged = true;
        node.needSizes[1] = true;
        node.needArrange[0] = node.needArrange[1] = true;
        nodes[node.parent].needSizes[0] = nodes[node.parent].needSizes[1] = true;
    };
    for (std::uint32_t i : plan.changed) {
        Node& node = nodes[i];
        node.needSizes[0] = node.needSizes[1] = true;
        // A node listed only for its graphics is measured again but not marked as moved; its
        // rectangle may turn out the same.
        if (!(PlacementOf(*node.rt) == node.placed)) {
            markRect(i);
            // A group above places it again (over what was written, as a full pass would).
            nodes[node.parent].needArrange[0] = nodes[node.parent].needArrange[1] = true;
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        for (std::size_t i = nodes.size(); i-- > 0;) {
            Node& node = nodes[i];
            // A mark set on the parent during this backward loop is still met, as the parent has a
            // lower index.
            if (!node.needSizes[axis]) continue;
            if (node.group) GatherKids(plan, node, axis);
            const LayoutSizes old = node.sizes[axis];
            RunGuarded(node.rt, [&] { node.sizes[axis] = NodeSizes(plan, node, axis); });
            const LayoutSizes& now = node.sizes[axis];
            // The climb stops where the result is unchanged. Example: a label grows from 40 to 60
            // wide, but its parent's LayoutElement fixes all three values; the parent is measured
            // again and nothing above it is.
            if (now.min != old.min || now.preferred != old.preferred || now.flexible != old.flexible) {
                Node& parent = nodes[node.parent];
                parent.needSizes[axis] = true;
                parent.needArrange[axis] = true;
                node.needArrange[axis] = true;   // a fitter sizes it from them
            }
        }
        for (std::uint32_t i = 0; i < nodes.size(); ++i) {
            Node& node = nodes[i];
            // Both axes are tested, since a rectangle stretched on either one may have a new size.
            // Nodes already marked are left alone. Example: anchors 0 and 1 on x follow the
            // parent's width, while equal anchors on both axes keep the size.
            if (i != 0 && nodes[node.parent].rectChanged && !node.rectChanged &&
                (node.rt->anchorMin[axis] != node.rt->anchorMax[axis] ||
                 node.rt->anchorMin[1 - axis] != node.rt->anchorMax[1 - axis]))
                markRect(i);   // stretched over a parent whose size may have changed
            if (node.fitter && node.needArrange[axis]) {
                const auto fit = axis == 0 ? node.fitter->horizontalFit : node.fitter->verticalFit;
                if (fit != ContentSizeFitter::FitMode::UNCONSTRAINED) {
                    // The placement is compared before and after, so a fitter that arrives at the
                    // same size sets off no further work.
                    const Placement was = PlacementOf(*node.rt);
                    const float size = fit == ContentSizeFitter::FitMode::MIN_SIZE ? node.sizes[axis].min
                                                                                    : node.sizes[axis].preferred;
                    node.rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
                    if (!(PlacementOf(*node.rt) == was)) markRect(i);
                }
            }
            if (node.group && node.needArrange[axis]) {
                // Gathered again because the scratch vectors last served another node. The
                // placements are copied before Arrange, which writes through these rectangles.
                GatherKids(plan, node, axis);
                plan.before.clear();
                for (RectTransform* kid : plan.kidRects) plan.before.push_back(PlacementOf(*kid));
                RunGuarded(node.group, [&] { node.group->Arrange(axis, plan.kidRects, plan.kidSizes); });
                for (std::uint32_t k = node.kidsBegin; k < node.kidsEnd; ++k) {
                    const std::uint32_t kid = plan.kids[k];
                    // `before` starts at zero while k indexes the plan's whole kid list, hence the
                    // subtraction. Children marked here are reached later in the same forward
                    // loop.
                    if (!(PlacementOf(*nodes[kid].rt) == plan.before[k - node.kidsBegin])) markRect(kid);
                }
            }
        }
    }
    // Local positions follow every rectangle that moved, and everything inside it.
    for (std::uint32_t i = 0; i < nodes.size(); ++i) {
        Node& node = nodes[i];
        // The mark is handed down as the loop goes: a parent is settled before its children are
        // looked at, so one sweep reaches any depth.
        if (i != 0 && nodes[node.parent].rectChanged) node.rectChanged = true;
        if (node.rectChanged) node.rt->SyncLocalPosition();
    }
}

} // namespace engine
