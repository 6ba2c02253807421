#pragma once
// The workshop over the shipped sample tables with a signed-in player and every screen loaded:
// the inventory set by hand, the rows built and the screen opened the way home opens it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../framework/ScreenManagerFixture.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "ui/torqa/ItemListWorkshop.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

using engine::Ref;
using Filter = UiWorkshopMenu::TabInventory;
using Tab = UiWorkshopMenu::TabWorkshop;

class WorkshopTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        DatabaseTables tables;
        std::string error;
        ASSERT_TRUE(TableLoader::LoadFolderNow(std::string(X_DatabaseManager::DATA_ROOT) + X_DatabaseManager::DEFAULT_FOLDER,
                                               tables, error))
            << error;
        testtables::Install(std::move(tables));
        user = SignIn(100, 0, 0);
        LoadAllScreens();
        workshop = ui->workshopMenu;
    }

    void Own(std::initializer_list<std::pair<const char*, int>> items) { Own(std::vector(items)); }
    template <class List>
    void Own(const List& items) {
        user->Inventory().clear();
        for (const auto& [id, quantity] : items) user->AddItem(DataViewManager::Instance()->GetItemByID(id)->WithQuantity(quantity));
    }
    /// The post-login build of the rows, to its end.
    void BuildRows() {
        workshop->showAllItems();
        ASSERT_TRUE(StepUntil([this] { return workshop->isAllItemInitiated && !workshop->_showAllItemsOnTheLoop; }));
    }
    /// The workshop entered from home, its tab opened and every pass done.
    void Open() {
        ui->ShowWorkshopMenu(0);
        ASSERT_TRUE(StepUntil([this] { return workshop->lastTabWorkshop == Tab::Inventory; }));
        Settle();
    }
    void Settle() {
        ASSERT_TRUE(StepUntil([this] { return !workshop->_showAllItemsOnTheLoop && !workshop->_ReinitOnTheLoop; }));
        StepFixed(4);   // the right-hand frame's step and its text writes
        Step(0.15);
    }
    std::set<std::string> ShownIds() const {
        std::set<std::string> ids;
        for (const Ref<ItemListWorkshop>& row : workshop->currActiveViews)
            if (row && row->GetGameObject().ActiveSelf()) ids.insert(row->GetId());
        return ids;
    }
    std::vector<std::string> RowIds() const {
        std::vector<std::string> ids;
        for (const Ref<ItemListWorkshop>& row : workshop->currActiveViews) ids.push_back(row ? row->GetId() : "(gone)");
        return ids;
    }
    static bool On(const engine::OptRef<engine::GameObject>& object) { return object && object->ActiveSelf(); }

    Ref<UserDataManager> user;
    Ref<UiWorkshopMenu> workshop;
};

} // namespace
