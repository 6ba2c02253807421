/*
 * Checks the 3D camera by mapping points between world and screen and by rendering small scenes
 * into memory and reading single pixels back. The fixture makes a camera on a black background and
 * coloured shapes in front of it; the pixel tests then render a square RGBA buffer and judge a
 * pixel by its dominant channel, not by an exact colour. Two small components support this, one
 * handing out fixed particles and one counting pointer callbacks. The drag test works through
 * injected pointer states, with a frame stepped after each so that the engine can react to it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/geometry/MeshFilter.h"
#include "engine/graphics/Billboard.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSnapshot.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointerDrag3D.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Side of the square test picture. Render and Pixel both depend on it, as Pixel takes it for the
// row length; a buffer of another width has to be indexed by hand, as the floor test does.
constexpr int SIZE = 64;

class CameraTest : public engine::testing::EngineTest {
protected:
    // An unrotated camera looks along +z, so from the default place a larger z is farther away.
    // The black background keeps it from passing for a red or green shape.
    Ref<Camera> Eye(glm::vec3 at = {0, 0, -5}) {
        Ref<GameObject> go = GameObject::Create("Eye");
        go->tag = "MainCamera";
        go->GetTransform().localPosition = at;
        Ref<Camera> camera = go->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        return camera;
    }
    // Scales the mesh evenly about its own centre; a test that needs uneven sides sets localScale
    // afterwards, as for the floor.
    static Ref<GameObject> Shape(const std::string& name, const char* mesh, glm::vec3 at, glm::vec4 color, float scale = 1.0f) {
        Ref<GameObject> go = GameObject::Create(name);
        go->GetTransform().localPosition = at;
        go->GetTransform().localScale = glm::vec3(scale);
        go->AddComponent<MeshFilter>()->mesh = mesh;
        go->AddComponent<MeshRenderer>()->material.color = color;
        return go;
    }
    // Four bytes a pixel, rows from the top down: the middle pixel (32, 32) starts at (32 * 64 +
    // 32) * 4 = 8320.
    static glm::ivec4 Pixel(const std::vector<std::uint8_t>& px, int x, int y) {
        const std::size_t i = (std::size_t(y) * SIZE + std::size_t(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    std::vector<std::uint8_t> Render(const Camera& camera) {
        std::vector<std::uint8_t> px;
        EXPECT_TRUE(RenderCameraToPixels(camera, SIZE, SIZE, px));
        return px;
    }
    // The wide limits let a shaded face through: (90, 0, 0) still counts as red, while yellow,
    // grey and the black background do not.
    static bool Reddish(glm::ivec4 p) { return p.r > 60 && p.g < 30 && p.b < 30; }
    static bool Greenish(glm::ivec4 p) { return p.g > 60 && p.r < 30 && p.b < 30; }
};

TEST_F(CameraTest, WorldAndScreenPointsMapBothWays) {
    Ref<Camera> camera = Eye({0, 0, -10});
    GetEngine().GetScreen().SetResolution(800, 600);
    // The camera looks straight at the origin, which therefore lands in the middle of 800 x 600.
    // The z of a screen point is the depth in front of the camera, here 0 - (-10) = 10.
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 400.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    const glm::vec3 upRight = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(upRight.x, 400.0f);
    EXPECT_LT(upRight.y, 300.0f);   // y runs down the screen
    // This point lies 10 units behind the camera, so its depth is negative. Callers can tell by
    // the sign that it is not in view.
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -20}).z, 0.0f);

    // Turned about two axes, so that a mapping which holds just for an unrotated camera fails
    // below.
    camera->GetTransform().SetEulerAngles({20, 30, 0});
    for (glm::vec3 p : {glm::vec3(1, 2, 3), glm::vec3(-4, 0.5f, 6), glm::vec3(0.2f, -1, 1)}) {
        const glm::vec3 s = camera->WorldToScreenPoint(p);
        const Ray ray = camera->ScreenPointToRay({s.x, s.y});
        // The point of the ray nearest to p, found by projecting p onto the direction. This needs
        // a direction of length one. When it coincides with p, the ray passes through p.
        const glm::vec3 onRay = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
        EXPECT_NEAR(glm::distance(onRay, p), 0.0f, 1e-3f);
        // The way back needs the depth in s.z as well; x and y alone give just a ray.
        EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(s), p), 0.0f, 1e-3f);
    }
    // With a target texture the size comes from the texture and no longer from the screen: 256 /
    // 128 = 2, where 800 x 600 would give 1.33.
    camera->targetTexture = std::make_shared<RenderTexture>(256, 128);
    EXPECT_EQ(camera->PixelWidth(), 256);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    EXPECT_EQ(Camera::Main(), camera);
}

TEST_F(CameraTest, DrawsMeshesNearOverFarAndHidesInvisibleOnes) {
    Ref<Camera> camera = Eye();
    Shape("Far", "box", {0, 0, 0}, {1, 0, 0, 1}, 2.0f);
    // The small sphere covers the middle of the picture but not the pixel 12 to the right, where
    // the box still shows.
    Ref<GameObject> near = Shape("Near", "sphere", {0, 0, -3}, {0, 1, 0, 1}, 0.5f);
    std::vector<std::uint8_t> px = Render(*camera);
    EXPECT_TRUE(Greenish(Pixel(px, SIZE / 2, SIZE / 2)));
    EXPECT_TRUE(Reddish(Pixel(px, SIZE / 2 + 12, SIZE / 2)));
    EXPECT_EQ(Pixel(px, 1, 1), glm::ivec4(0, 0, 0, 255));   // background

    // The sphere is still the shape created last, so a renderer that painted in order of creation
    // would wrongly show it here. Depth has to decide.
    near->GetTransform().localPosition = {0, 0, 3};   // behind the box now
    px = Render(*camera);
    EXPECT_TRUE(Reddish(Pixel(px, SIZE / 2, SIZE / 2)));
    near->GetTransform().localPosition = {0, 0, -3};
    near->GetComponent<MeshRenderer>()->SetVisible(false);
    px = Render(*camera);
    EXPECT_TRUE(Reddish(Pixel(px, SIZE / 2, SIZE / 2)));
}

TEST_F(CameraTest, SmallShapesOnABigFloorShowWhole) {
    Ref<Camera> camera = Eye({0, 9, -10});
    camera->GetTransform().SetEulerAngles({42, 0, 0});
    camera->fieldOfView = 50.0f;
    // One unit thick and centred at y = -0.5, so its upper face lies at y = 0, where the tops
    // stand. Ordering the floor by a single depth would paint it over the tops beyond its middle.
    Ref<GameObject> floor = Shape("Floor", "box", {0, -0.5f, 0}, {0.2f, 0.2f, 1.0f, 1});
    floor->GetTransform().localScale = {16, 1, 16};
    std::vector<glm::vec3> spots;
    // Five by five spots. For odd z the remainder is 1 or -1, so the rows at z = 3 and z = -3
    // shift by 0.3 to either side and the columns are not perfectly aligned.
    for (int x = -6; x <= 6; x += 3)
        for (int z = -6; z <= 6; z += 3) spots.emplace_back(float(x) + 0.3f * float(z % 2), 0.0f, float(z));
    for (glm::vec3 at : spots) Shape("Top", "top", at, {1, 0, 0, 1}, 0.8f);
    constexpr int W = 320, H = 240;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(RenderCameraToPixels(*camera, W, H, px));
    // The screen gets the size of the picture, so that the points from WorldToScreenPoint can
    // index px directly.
    GetEngine().GetScreen().SetResolution(W, H);
    for (glm::vec3 at : spots) {
        SCOPED_TRACE(std::to_string(at.x) + " " + std::to_string(at.z));
        // The top's upper body, seen from above and in front, where floor pieces behind it lie.
        const glm::vec3 s = camera->WorldToScreenPoint(at + glm::vec3(0, 0.42f, 0.25f));
        if (s.x < 0 || s.y < 0 || s.x >= W || s.y >= H) continue;   // out of the picture
        const std::size_t i = (std::size_t(s.y) * W + std::size_t(s.x)) * 4;
        EXPECT_GT(px[i], px[i + 2]) << s.x << "," << s.y;   // the red top, not the blue floor
    }
}

TEST_F(CameraTest, ATextureNameShowsAPatternAndShapesTakeTheirColour) {
    Ref<Camera> camera = Eye({0, 0, -3});
    camera->fieldOfView = 30.0f;
    // A white material, so that the differing colours come from the texture and not from a tint.
    Ref<GameObject> box = Shape("Box", "box", {0, 0, 0}, {1, 1, 1, 1}, 1.5f);
    box->GetComponent<MeshRenderer>()->material.texture = "skin_fire";
    std::vector<std::uint8_t> px = Render(*camera);
    // The placeholder is a checker: the facing side shows two different colours.
    bool differs = false;
    const glm::ivec4 first = Pixel(px, SIZE / 2, SIZE / 2);
    // Walks 24 pixels of the middle row, x = 20 to 43, and is satisfied by one that differs from
    // the centre.
    for (int x = SIZE / 2 - 12; x < SIZE / 2 + 12; ++x) differs = differs || Pixel(px, x, SIZE / 2) != first;
    EXPECT_TRUE(differs);
}

/// A fixed set of particles, for drawing tests.
class FixedParticles : public BillboardSource {
public:
    std::vector<Billboard> particles;
    // Appends and leaves what the list already holds.
    void CollectBillboards(std::vector<Billboard>& out) const override {
        out.insert(out.end(), particles.begin(), particles.end());
    }
};

TEST_F(CameraTest, ParticlesDrawAsSquaresFacingTheCamera) {
    Ref<Camera> camera = Eye();
    Shape("Back", "box", {0, 0, 2}, {1, 0, 0, 1}, 3.0f);
    Ref<FixedParticles> fx = GameObject::Create("Fx")->AddComponent<FixedParticles>();
    // Yellow against the red box behind it: the green channel tells the two apart. Ten pixels from
    // the middle the square has ended and the box shows again.
    fx->particles.push_back(Billboard{{0, 0, -1}, 0.5f, {1, 1, 0, 1}});
    std::vector<std::uint8_t> px = Render(*camera);
    const glm::ivec4 c = Pixel(px, SIZE / 2, SIZE / 2);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.b, 40);
    EXPECT_TRUE(Reddish(Pixel(px, SIZE / 2 + 10, SIZE / 2)));
}

TEST_F(CameraTest, WritesAPng) {
    Ref<Camera> camera = Eye();
    Shape("Top", "top", {0, -0.5f, 0}, {0.9f, 0.6f, 0.1f, 1}, 2.0f);
    const std::string path = DataDir() + "/shot.png";
    ASSERT_TRUE(RenderCameraToPng(*camera, 96, 64, path));
    // The size check catches a file that was created but left empty.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    // A missing folder is not created: the call returns false and logs a warning.
    EXPECT_FALSE(RenderCameraToPng(*camera, 96, 64, DataDir() + "/no/such/folder/shot.png"));
    EXPECT_TRUE(LogContains(LogLevel::WARNING, "cannot write"));
}

/// Counts what the pointer does to its object.
class DragProbe : public Component {
public:
    int downs = 0, ups = 0, drags = 0;
    glm::vec2 moved{0.0f};
    // The PointerDrag3D must be on the object before this component, since the result of
    // GetComponent is used at once. The test adds them in that order.
    void Awake() override {
        Ref<PointerDrag3D> drag = GetComponent<PointerDrag3D>();
        drag->onPointerDown.Add(*this, &DragProbe::Down);
        drag->onDrag.Add(*this, &DragProbe::Drag);
        drag->onPointerUp.Add(*this, &DragProbe::Up);
    }
    void Down(glm::vec2) { ++downs; }
    void Drag(glm::vec2 delta) {
        ++drags;
        moved += delta;
    }
    void Up(glm::vec2) { ++ups; }
};

TEST_F(CameraTest, PointerDragsAnObjectUnderItsColliderUntilRelease) {
    Eye({0, 0, -5});
    const int w = GetEngine().GetScreen().Width(), h = GetEngine().GetScreen().Height();
    Ref<GameObject> box = Shape("Box", "box", {0, 0, 0}, {1, 1, 1, 1});
    box->AddComponent<BoxCollider>();
    box->AddComponent<PointerDrag3D>();
    Ref<DragProbe> probe = box->AddComponent<DragProbe>();
    Input& input = GetEngine().GetInput();

    // The press and its release get a frame each, so the button is up again before the press that
    // counts.
    input.InjectPointer({10, 10}, true);   // a press beside the box
    StepFrames(1);
    input.InjectPointer({10, 10}, false);
    StepFrames(1);
    EXPECT_EQ(probe->downs, 0);

    input.InjectPointer({w / 2.0f, h / 2.0f}, true);
    StepFrames(1);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_TRUE(box->GetComponent<PointerDrag3D>()->IsDragging());
    input.InjectPointer({w / 2.0f + 30, h / 2.0f}, true);
    StepFrames(1);
    input.InjectPointer({w - 5.0f, h / 2.0f + 10}, true);   // off the box: the drag goes on
    StepFrames(1);
    input.InjectPointer({w - 5.0f, h / 2.0f + 10}, false);
    StepFrames(1);
    EXPECT_EQ(probe->drags, 2);
    // The deltas add up to the whole way from the press: 30 + (w / 2 - 35) = w / 2 - 5 across and
    // 10 down. The release comes at the last position and adds no drag.
    EXPECT_EQ(probe->moved, glm::vec2(w / 2.0f - 5, 10));
    EXPECT_EQ(probe->ups, 1);
    EXPECT_FALSE(box->GetComponent<PointerDrag3D>()->IsDragging());
}

} // namespace
