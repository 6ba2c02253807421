/*
 * Checks asynchronous template loading: a load gives back a request that is not done at first,
 * completes when frames are stepped, and then holds a template or nothing. One test awaits two
 * loads from a routine and compares the results by pointer, to show that the requests are separate
 * while the parsed template is shared. The other lets loads fail and checks that they still
 * complete, with an empty asset and a log entry.
 */
#include "engine/template/TemplateRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/testing/EngineTest.h"

namespace {

/// Waits for two loads started in the same step, each through its own request.
class TwoLoads : public engine::Component {
public:
    std::shared_ptr<const engine::Template> first, second;
    std::uint64_t resumedAt = 0;
    engine::Routine Load(std::string a, std::string b) {
        // Both loads are started before the first wait, so neither request may overwrite the
        // other's path or result.
        engine::TemplateRequest one = engine::LoadTemplateAsync(a);
        engine::TemplateRequest two = engine::LoadTemplateAsync(b);
        co_await one.Operation();
        co_await two.Operation();
        // Taken after both waits, so the members stay null until the two loads have finished.
        first = one.Asset();
        second = two.Asset();
        resumedAt = engine::Time::FrameCount();
    }
};

class TemplateRequestTest : public engine::testing::EngineTest {};

TEST_F(TemplateRequestTest, EachLoadKeepsItsOwnRequestAndSharesTheParsedTemplate) {
    engine::Ref<TwoLoads> loads = engine::GameObject::Create("loads")->AddComponent<TwoLoads>();
    StepFrames(1);
    loads->StartRoutine(loads->Load("Samples/SampleRow", "Samples/SampleScreen"));
    EXPECT_FALSE(loads->first) << "never done in the frame the load began";
    StepFrames(2);
    ASSERT_TRUE(loads->first);
    ASSERT_TRUE(loads->second);
    EXPECT_EQ(loads->first->Path(), "Samples/SampleRow");
    EXPECT_EQ(loads->second->Path(), "Samples/SampleScreen");
    // Compares pointers, not contents: the synchronous load must return the very object the
    // request delivered.
    EXPECT_EQ(loads->first, engine::Resources::Load("Samples/SampleRow")) << "one parse per path";

    // A path parsed before completes at the next delivery point from the cache.
    engine::TemplateRequest again = engine::LoadTemplateAsync("Samples/SampleRow");
    // Even a cached path is not done at once, so callers see the same order of events whether or
    // not it was parsed before.
    EXPECT_FALSE(again.IsDone());
    StepFrames(1);
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(again.Asset(), loads->first);
}

TEST_F(TemplateRequestTest, MissingAndBrokenTemplatesCompleteWithNothing) {
    engine::TemplateRequest missing = engine::LoadTemplateAsync("Samples/NoSuchTemplate");
    // A path that leads out of the resource folder completes like a missing one, with an empty
    // asset.
    engine::TemplateRequest unsafe = engine::LoadTemplateAsync("../outside");
    StepFrames(1);
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.Asset());
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "resource not found: Samples/NoSuchTemplate"));
    EXPECT_TRUE(unsafe.IsDone());
    EXPECT_FALSE(unsafe.Asset());

    // The style sheet is JSON but not a template: the parse error is logged once for the path.
    ExpectError("not a template");
    // Both requests for this path are open together. The one failed parse must complete both, and
    // a second error would not be a report per path.
    engine::TemplateRequest sheet = engine::LoadTemplateAsync("Samples/Styles");
    engine::TemplateRequest sheetAgain = engine::LoadTemplateAsync("Samples/Styles");
    StepFrames(1);
    EXPECT_TRUE(sheet.IsDone() && sheetAgain.IsDone());
    EXPECT_FALSE(sheet.Asset());
    EXPECT_FALSE(sheetAgain.Asset());
}

} // namespace
