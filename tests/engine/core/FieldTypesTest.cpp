/*
 * Checks the descriptions that the type registry builds from declared fields, and the choice of
 * transform for new objects. ENGINE_ENUM and ENGINE_FIELDS list the names, Register turns them
 * into a TypeInfo, and that TypeInfo is then used to reach into a live component. The second test
 * follows a RectTransform through creation and Instantiate, and checks what happens when a type is
 * no transform.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class OnlyDeclared;   // referenced, never defined here

enum class Mode { SLOW, FAST };
ENGINE_ENUM(Mode, SLOW, FAST)

struct Row {
    std::string id;
    int count = 0;
};
ENGINE_FIELDS(Row, id, count)

class Described : public Component {
public:
    bool flag = false;
    std::int16_t small = 0;
    float speed = 0;
    Mode mode = Mode::SLOW;
    glm::vec3 offset{0.0f};
    Color tint;
    SpriteName icon;
    Ref<OnlyDeclared> target;
    OptRef<Transform> anchor;
    std::vector<Row> rows;
    std::map<std::string, int> table;
    std::shared_ptr<Row> shared;
};
// The order here is the order of info.fields. The test below uses fixed indices, such as 3 for
// mode and 9 for rows, so a field added in the middle shifts them.
ENGINE_FIELDS(Described, flag, small, speed, mode, offset, tint, icon, target, anchor, rows, table, shared)

class FieldTypesTest : public engine::testing::EngineTest {};

TEST_F(FieldTypesTest, RegisteredTypesDescribeEachDeclaredField) {
    const TypeInfo& info = GetEngine().GetTypes().Register<Described>("Described");
    struct Expect {
        const char* name;
        FieldKind kind;
    };
    // table and shared stay in the list as UNSUPPORTED instead of being dropped, so the positions
    // after an unsupported field hold.
    const Expect expected[] = {
        {"flag", FieldKind::BOOL},    {"small", FieldKind::INT},      {"speed", FieldKind::FLOAT},
        {"mode", FieldKind::ENUM},    {"offset", FieldKind::VEC3},    {"tint", FieldKind::COLOR},
        {"icon", FieldKind::ASSET},   {"target", FieldKind::REF},     {"anchor", FieldKind::REF},
        {"rows", FieldKind::LIST},    {"table", FieldKind::UNSUPPORTED}, {"shared", FieldKind::UNSUPPORTED},
    };
    // Must stop the test on a mismatch, because the loop and the checks after it index both lists.
    ASSERT_EQ(info.fields.size(), std::size(expected));
    for (std::size_t i = 0; i < info.fields.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(info.fields[i].name, expected[i].name);
        EXPECT_EQ(info.fields[i].type->kind, expected[i].kind);
    }
    EXPECT_EQ(info.fields[1].type->intBytes, 2);
    ASSERT_EQ(info.fields[3].type->enumNames.size(), 2u);
    EXPECT_STREQ(info.fields[3].type->enumNames[1].name, "FAST");
    EXPECT_FALSE(info.fields[7].type->refOptional);
    EXPECT_TRUE(info.fields[8].type->refOptional);
    // A reference names its target by C++ name, also when the type is only declared.
    EXPECT_NE(info.fields[7].type->refTypeName.find("OnlyDeclared"), std::string::npos);
    EXPECT_EQ(info.fields[9].type->element->kind, FieldKind::RECORD);
    EXPECT_EQ(info.fields[9].type->element->fields.size(), 2u);
    // Addresses reach the members of a live component.
    auto c = GameObject::Create("Holder")->AddComponent<Described>();
    // fieldBase turns the component into the address that Address counts from. The result is an
    // untyped pointer, so the cast to float is right only because field 2 is speed.
    void* base = info.fieldBase(*c);
    *static_cast<float*>(info.fields[2].Address(base)) = 2.5f;
    EXPECT_EQ(c->speed, 2.5f);
    // Compares addresses: the lookup must return the registered description itself, not an equal
    // one.
    EXPECT_EQ(GetEngine().GetTypes().FindByCppName(info.cppName), &info);
}

TEST_F(FieldTypesTest, ObjectsChooseTheirTransformAndCopiesKeepIt) {
    auto go = RectTransform::CreateObject("Panel");
    auto* rt = dynamic_cast<RectTransform*>(&go->GetTransform());
    ASSERT_TRUE(rt);
    EXPECT_EQ(go->GetTransform().GetTypeInfo().name, "RectTransform");
    rt->sizeDelta = {300, 40};
    rt->anchorMin = {0, 1};
    // The copy must have a RectTransform of its own type with the changed values, not a plain
    // Transform.
    auto copy = Instantiate(*go);
    auto* copied = dynamic_cast<RectTransform*>(&copy->GetTransform());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->sizeDelta, glm::vec2(300, 40));
    EXPECT_EQ(copied->anchorMin, glm::vec2(0, 1));
    // A type that is no transform is refused and a plain one used.
    ExpectError("Described is not a transform type");
    auto odd = GameObject::Create("Odd", {}, GetEngine().GetTypes().Register<Described>("Described"));
    EXPECT_EQ(odd->GetTransform().GetTypeInfo().name, "Transform");
}

} // namespace
