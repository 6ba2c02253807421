// The 3D view made from its shipped template with every screen loaded: which model the top holder
// shows after each display, the model cache, the convert stage's reveal, the presentations with
// the detail screen's override, and the arenas with their wreck effects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../framework/ScreenManagerFixture.h"
#include "battle/GameplayManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaInfo.h"

namespace {

using engine::Ref;

class Torqa3DViewTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        LoadAllScreens();
        view = ui->torqa3DView;
        ASSERT_TRUE(view);
    }

    /// A display run as the screens run it, then a few frames for its load.
    void Display(const std::string& id, int menu = 0) {
        ui->StartRoutine(ui->DisplayTorqaPreview(id, menu, 0, {}));
        StepFixed(6);
    }

    /// The name of the model the top holder shows, "" when none is shown.
    std::string Shown() const {
        std::string shown;
        for (const auto& [id, model] : view->loadedTorqas)
            if (model->ActiveSelf()) shown += (shown.empty() ? "" : ",") + model->name;
        return shown;
    }

    Ref<Torqa3DView> view;
};

TEST_F(Torqa3DViewTest, DisplaysShowOneCachedModelAndRepeatsOnlyReshowIt) {
    Display("GD001");
    ASSERT_TRUE(view->activeTorqa);
    EXPECT_EQ(Shown(), "GD001");
    const Ref<engine::GameObject> first = view->activeTorqa;
    EXPECT_EQ(first->GetTransform().GetParent(), Ref<engine::Transform>(view->torqaContainer));

    // The same id again only hides and re-shows: nothing is loaded or made.
    Display("GD001");
    EXPECT_EQ(view->loadedTorqas.size(), 1u);
    EXPECT_EQ(view->activeTorqa, first);
    EXPECT_EQ(Shown(), "GD001");

    Display("GD004");
    EXPECT_EQ(Shown(), "GD004");
    // After the last id is forgotten the home display runs again and takes the cached model.
    view->ClearLastTorqa();
    Display("GD004");
    EXPECT_EQ(view->loadedTorqas.size(), 2u);
    EXPECT_EQ(Shown(), "GD004");
    view->ClearLastTorqa();
    Display("GD001");
    EXPECT_EQ(view->activeTorqa, first);
    EXPECT_EQ(view->loadedTorqas.size(), 2u);
}

TEST_F(Torqa3DViewTest, EmptyIdsAndOtherMenusShowNothing) {
    Display("GD001");
    Display("");
    EXPECT_EQ(view->GetTorqaIdLast(), "");
    EXPECT_EQ(Shown(), "");
    // An empty id once more is the same id: the previous model comes back.
    Display("");
    EXPECT_EQ(Shown(), "GD001");

    Display("GD004", 2);
    EXPECT_EQ(view->GetTorqaIdLast(), "GD004");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(view->loadedTorqas.count("GD004"), 0u);
}

TEST_F(Torqa3DViewTest, ADisplayOvertakenByALaterOneShowsNothing) {
    Display("GD001");
    Display("GD004");
    // An uncached top and, in the same frame, a cached one: the later call wins although the
    // load of the first would finish after it, and the overtaken display loads nothing.
    ui->StartRoutine(ui->DisplayTorqaPreview("GD007", 0, 0, {}));
    ui->StartRoutine(ui->DisplayTorqaPreview("GD001", 0, 0, {}));
    StepFixed(10);
    EXPECT_EQ(view->GetTorqaIdLast(), "GD001");
    EXPECT_EQ(Shown(), "GD001");
    EXPECT_EQ(view->loadedTorqas.count("GD007"), 0u);
    // Overtaken while its load is under way, the load still fills the cache, hidden.
    ui->StartRoutine(ui->DisplayTorqaPreview("GD010", 0, 0, {}));
    StepFixed(2);
    ui->StartRoutine(ui->DisplayTorqaPreview("GD004", 0, 0, {}));
    StepFixed(10);
    EXPECT_EQ(Shown(), "GD004");
    ASSERT_EQ(view->loadedTorqas.count("GD010"), 1u);
    EXPECT_FALSE(view->loadedTorqas.at("GD010")->ActiveSelf());
}

TEST_F(Torqa3DViewTest, IdsWithoutAModelOrNotPlainShowTheStandbyModel) {
    for (const std::string id : {"GD777", "../UI/Home", "GD/001"}) {
        SCOPED_TRACE(id);
        view->ClearLastTorqa();
        Display(id);
        ASSERT_EQ(view->loadedTorqas.count(id), 1u);
        EXPECT_EQ(view->loadedTorqas.at(id)->name, Torqa3DView::STANDBY_TORQA);
        EXPECT_TRUE(view->loadedTorqas.at(id)->ActiveSelf());
    }
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "\"GD/001\" is not a model name"));
    EXPECT_TRUE(engine::Resources::Load(std::string(GameplayManager::TORQA_PATH) + Torqa3DView::STANDBY_TORQA));
}

TEST_F(Torqa3DViewTest, TheConvertRevealHidesTheNewModelForTheEffectThenTellsTheScreen) {
    const Ref<engine::GameObject> stage = view->GetTorqaContainerConvert();
    ui->convert->Show("IM040");
    ui->StartRoutine(ui->DisplayTorqaPreview("GD004", 1, 1, ui->convert));
    StepFixed(8);
    ASSERT_TRUE(view->buildedTorqa);
    const Ref<engine::GameObject> first = view->buildedTorqa;
    EXPECT_EQ(first->GetTransform().GetParent(), Ref<engine::Transform>(view->convertTorqaContainer));
    EXPECT_FALSE(stage->ActiveSelf());
    Step(Torqa3DView::REVEAL_DELAY);
    StepFixed(15);
    EXPECT_TRUE(stage->ActiveSelf());
    EXPECT_NEAR(stage->GetTransform().localPosition.z, Torqa3DView::REVEAL_TO.z, 1e-4);
    EXPECT_TRUE(ui->convert->frameGetTorqa->GetGameObject().ActiveSelf());
    // Reveals are never cached: the next one (a companion here) destroys the previous model.
    ui->StartRoutine(ui->DisplayVovozuvPreview({}, true));
    StepFixed(4);
    EXPECT_FALSE(first) << "destroyed";
    ASSERT_TRUE(view->buildedTorqa);
    EXPECT_EQ(view->buildedTorqa->name, "VovozuvPreviewHome");
    EXPECT_EQ(view->loadedTorqas.count("GD004"), 0u);
}

TEST_F(Torqa3DViewTest, PresentationsKeepThePreviewOnWhileTheDetailScreenIsShown) {
    const auto on = [](const engine::OptRef<engine::GameObject>& object) { return object->ActiveSelf(); };
    view->SetConvertPreview();
    EXPECT_FALSE(on(view->home));
    EXPECT_TRUE(on(view->mainCameraObject));
    EXPECT_TRUE(on(view->preview));
    EXPECT_FLOAT_EQ(view->theCamera->GetTransform().localPosition.z, 9.0f);

    // With the detail screen hidden the home presentation switches both off...
    view->SetHomePreview();
    EXPECT_TRUE(on(view->home));
    EXPECT_FALSE(on(view->mainCameraObject));
    EXPECT_FALSE(on(view->preview));

    // ...with it shown they stay on.
    view->SetVovozuvPreview();
    EXPECT_FLOAT_EQ(view->theCamera->GetTransform().localPosition.z, 6.0f);
    ui->manageTorqaInfo->Show({}, {}, false, false);
    view->SetHomePreview();
    EXPECT_TRUE(on(view->home));
    EXPECT_TRUE(on(view->mainCameraObject));
    EXPECT_TRUE(on(view->preview));
    view->SetManagePreview();
    EXPECT_TRUE(on(view->mainCameraObject));
    view->SetMainCameraObjectActive(false);
    EXPECT_TRUE(on(view->mainCameraObject));
    ui->manageTorqaInfo->Hide();
    view->SetMainCameraObjectActive(false);
    EXPECT_FALSE(on(view->mainCameraObject));
}

TEST_F(Torqa3DViewTest, ChangeArenaShowsOneArenaAndTheWreckStagesFollowIt) {
    struct Case {
        int selected;
        int shown;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{7, 0}}) {
        SCOPED_TRACE(c.selected);
        view->ChangeArena(static_cast<Torqa3DView::ARENA>(c.selected));
        for (int i = 0; i < Torqa3DView::ARENA_COUNT; ++i) EXPECT_EQ(view->arena[i]->ActiveSelf(), i == c.shown);
    }
    const auto wrecks = [this] {
        std::string out;
        for (const auto* pair : {&view->arena1DestroyedFx, &view->arena2DestroyedFx, &view->arena3DestroyedFx})
            for (const auto& fx : *pair) out += fx->ActiveSelf() ? '1' : '0';
        return out;
    };
    // An unknown value wrecks the first arena.
    view->SetDestroyedArenaFx(1);
    EXPECT_EQ(wrecks(), "100000");
    view->ChangeArena(Torqa3DView::ARENA::GhoulPalace);
    view->SetDestroyedArenaFx(1);
    view->SetDestroyedArenaFx(2);
    EXPECT_EQ(wrecks(), "100100");
    view->SetDestroyedArenaFx(3);
    EXPECT_EQ(wrecks(), "100100");
    view->SetDestroyedArenaFx(0);
    EXPECT_EQ(wrecks(), "000000");
}

} // namespace
