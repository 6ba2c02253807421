#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectTransform;

/// The layout of the screen trees, done again only where something changed. For each root canvas
/// it keeps what its last pass read and left: every object's placement (anchors, pivot, anchored
/// position, size, local position), what its texts, images, layout groups, elements and fitters
/// ask for, and the version of the tree's shape (objects and components added or destroyed,
/// moves, sibling order, activation, enabling). A frame on which all of that is as it was costs
/// one comparison per object and no allocation; any difference lays that canvas out again.
class ScreenLayout {
public:
    /// Lays out `canvas`, a root canvas, for a screen of that size (pixels), unless nothing it
    /// depends on changed since its last pass.
    void Layout(Canvas& canvas, int screenWidth, int screenHeight);
    /// Forgets the canvases that were not laid out since the previous call.
    void EndPass();
    /// Forgets everything: the next pass lays every canvas out.
    void Invalidate() { plans.clear(); }
    /// Passes that laid a canvas out, and passes that found nothing changed.
    std::uint64_t PassesRun() const { return passesRun; }
    std::uint64_t PassesSkipped() const { return passesSkipped; }
    /// Passes that laid out only the part that a change reaches.
    std::uint64_t PassesPartial() const { return passesPartial; }

private:
    /// The fields of a RectTransform that layout reads and writes.
    struct Placement {
        glm::vec2 anchorMin{0.0f};
        glm::vec2 anchorMax{0.0f};
        glm::vec2 anchoredPosition{0.0f};
        glm::vec2 sizeDelta{0.0f};
        glm::vec2 pivot{0.0f};
        glm::vec3 localPosition{0.0f};
        friend bool operator==(const Placement&, const Placement&) = default;
    };
    struct Node {
        RectTransform* rt = nullptr;
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        std::uint32_t kidsBegin = 0, kidsEnd = 0;           // into Plan::kids
        std::uint32_t graphicsBegin = 0, graphicsEnd = 0;   // into Plan::graphics
        std::uint32_t elementsBegin = 0, elementsEnd = 0;   // into Plan::elements
        std::uint32_t parent = 0;     // node index; the root's is its own
        std::uint8_t groupKind = 0;   // GroupKind
        LayoutSizes sizes[2];
        Placement placed;         // as the last pass left it
        // Where its components' asks sit in Plan::asks: graphics first, then the rest.
        std::uint32_t graphicAsks = 0, otherAsks = 0, asksEnd = 0;
        // Work of an incremental pass.
        bool needSizes[2] = {false, false};
        bool needArrange[2] = {false, false};
        bool rectChanged = false;
    };
    enum GraphicKind : std::uint8_t { OTHER_GRAPHIC, TEXT, IMAGE };
    enum GroupKind : std::uint8_t { OTHER_GROUP, STACK, GRID };
    struct Plan {
        RefId canvas;
        RefId root;                  // the canvas's tree root, whose version counts shape changes
        std::uint64_t rootVersion = 0;
        bool seen = false;
        bool anyLayout = false;
        std::vector<Node> nodes;     // depth first, active screen objects only
        std::vector<std::uint32_t> kids;   // each group's layout children, as node indexes
        std::vector<Graphic*> graphics;
        std::vector<std::uint8_t> graphicKinds;   // GraphicKind of each
        std::vector<LayoutElement*> elements;
        std::vector<unsigned char> asks;   // what every node's components asked, as recorded
        std::vector<RectTransform*> kidRects;   // scratch
        std::vector<LayoutSizes> kidSizes;      // scratch
        std::vector<std::uint32_t> changed;     // nodes found changed by Compare
        std::vector<Placement> before;          // scratch of Update
    };

    static void Collect(Plan& plan, RectTransform& rt);
    static void Run(Plan& plan);
    static void Record(Plan& plan);
    /// What changed since the last pass: nothing, only what some nodes' graphics ask or their
    /// placements (listed in `changed`), or more (a full pass).
    enum class Change { NONE, SOME, ALL };
    static Change Compare(Plan& plan);
    static void Update(Plan& plan);
    struct Tape;
    static void AsksOfGraphics(const Plan& plan, const Node& node, Tape& tape);
    static void AsksOfLayout(const Plan& plan, const Node& node, Tape& tape);
    static Placement PlacementOf(const RectTransform& rt);
    static void GatherKids(Plan& plan, const Node& node, int axis);
    static LayoutSizes NodeSizes(const Plan& plan, const Node& node, int axis);

    std::vector<Plan> plans;
    std::uint64_t passesRun = 0;
    std::uint64_t passesSkipped = 0;
    std::uint64_t passesPartial = 0;
};

} // namespace engine
