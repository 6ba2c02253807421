#pragma once
// Every screen made over small tables (Bit, Crystal, a potion, energy packs, battle tokens and
// three stages costing 5, 5 and 8 energy) and a player record past the tutorial with 10 Bit,
// 10 Crystal and 50 energy, the home view open.
#include <memory>

#include "../../data/TestTables.h"
#include "ScreenManagerFixture.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"

namespace screentest {

class HomeScreensTest : public ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        DatabaseTables tables = testtables::MakeTables();
        testtables::Parse(tables, "B_ItemTypes", R"({"c":[{"id":1,"n":"Consumable"},{"id":3,"n":"Currency"},
            {"id":4,"n":"Energy"},{"id":11,"n":"Token"}]})");
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM001","n":"Bit","t":3,"rk":1},
            {"id":"IM087","n":"Crystal","t":3,"rk":1},{"id":"IM002","n":"Energy","t":4,"rk":1},
            {"id":"IM040","n":"Potion","t":1,"rk":1,"d":"Heals a little"},{"id":"IM131","n":"Energy pack","t":4,"rk":1},
            {"id":"IM174","n":"Token","t":11,"rk":1},{"id":"IM993","n":"Unknown","t":3,"rk":1}]})");
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
        user = SignIn(10, 10, 50);
        OpenHome();
    }

    engine::Ref<UserDataManager> user;
};

} // namespace screentest
