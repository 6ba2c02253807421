/*
 * Builds the shipped templates under the fixture's canvas and checks the result before destroying
 * it. One test asks that loading and instantiating raise no problems; the other walks the built
 * object trees and matches self-filling texts against the English label table, parsed on its own.
 * The app's component types must be registered before any template is loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "arena/UIAutoText.h"
#include "control/AppScenes.h"
#include "data/B_UI.h"
#include "data/TableLoader.h"
#include "data/UiTextAutoSetup.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Text.h"
#include "../engine/ui/ScreenFixture.h"

using namespace engine;

namespace {

/// Every template shipped under assets/ builds inactive without a single problem.
class ShippedTemplatesTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        AppScenes::RegisterTypes(GetEngine().GetTypes());
    }
};

TEST_F(ShippedTemplatesTest, EveryTemplateInstantiatesInactiveWithoutProblems) {
    const std::vector<std::string> paths = ListTemplates(GetEngine().AssetsDir());
    // Without this an empty listing would pass, as the loop would never run.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto tpl = Resources::Load(path);
        ASSERT_TRUE(tpl);
        // A template can load and still carry problems, so the count is checked apart from the
        // pointer.
        EXPECT_EQ(tpl->ProblemCount(), 0);
        Ref<GameObject> copy = Instantiate(tpl, Ref<Transform>(canvasObject->GetTransform()), false);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->ActiveSelf());
        Destroy(copy);
    }
    StepFrames(1);
}

TEST_F(ShippedTemplatesTest, TextsNamedAfterALabelKeyFillThemselvesFromTheLabels) {
    const auto english = GetEngine().GetResources().LoadText("Vexmar/DB/uis.json");
    ASSERT_TRUE(english);
    DatabaseTables tables;
    std::string why;
    // Parses this one table into a local DatabaseTables, so the test needs no loaded database.
    ASSERT_EQ(TableLoader::ParseTable("B_UIs", *english, tables, why), TableLoader::Outcome::PARSED) << why;
    std::set<std::string> keys;
    for (const auto& row : tables.uis.c) keys.insert(row->n);

    int labelled = 0;
    for (const std::string& path : ListTemplates(GetEngine().AssetsDir())) {
        SCOPED_TRACE(path);
        Ref<GameObject> copy = Instantiate(Resources::Load(path), Ref<Transform>(canvasObject->GetTransform()), false);
        ASSERT_TRUE(copy);
        // A std::function, because the lambda has to call itself by name to go down the tree.
        std::function<void(Transform&)> visit = [&](Transform& t) {
            GameObject& go = t.GetGameObject();
            const bool named = go.name.starts_with("lbl_");
            const bool setsUp = static_cast<bool>(go.GetComponent<UiTextAutoSetup>());
            // The arena's screens fill theirs from the arena's own labels.
            const bool arenaSetsUp = static_cast<bool>(go.GetComponent<arena::UIAutoText>());
            // The rules run in two directions. A Text named "lbl_..." must have one of the two
            // set-up components; an object with UiTextAutoSetup must have a Text and a name found
            // among the keys, whatever its prefix.
            if (go.GetComponent<Text>() && named) {
                EXPECT_TRUE(setsUp || arenaSetsUp) << go.Path() << " is named after a label but does not fill itself";
            }
            if (setsUp) {
                ++labelled;
                EXPECT_TRUE(go.GetComponent<Text>()) << go.Path();
                EXPECT_TRUE(keys.contains(go.name)) << go.Path() << ": no label " << go.name;
                // The template's own text is the English label, shown until the element starts.
                if (Ref<Text> text = go.GetComponent<Text>()) {
                    EXPECT_EQ(text->text, tables.uis.GetContentByName(go.name)) << go.Path();
                }
            }
            for (int i = 0; i < t.ChildCount(); ++i) visit(*t.GetChild(i));
        };
        visit(copy->GetTransform());
        Destroy(copy);
    }
    // Fails if the walk found hardly any self-filling texts, in which case the checks inside it
    // would prove little.
    EXPECT_GE(labelled, 30);
    StepFrames(1);
}

} // namespace
