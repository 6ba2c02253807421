/*
 * Checks what the player data manager keeps, where, and when it is written. Settings are one JSON
 * text in the preferences, the account id and token are in the protected store, and the server's
 * user record, inventory and stages are tested in memory. The fixture installs the small tables
 * when the engine starts; Started() then runs Init, which loads the stored data. To see what
 * survives, tests change something, restart the engine and call Started() again. The last test
 * works on UserData directly and needs no engine.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "TestTables.h"
#include "control/AppScenes.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Log.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/ProtectedStore.h"
#include "engine/testing/EngineTest.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/framework/UIManager.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UiHome.h"

namespace {

// Compared with the stored text as a whole string, so the order of the keys and the lack of spaces
// count as much as the values.
constexpr const char* FRESH_TEXT =
    R"({"is_bgm_off":false,"is_sfx_off":false,"rating":0,"tutorialStep":0,"avatarId":0,"battleToken":0,"regInit":0,"regDef":""})";

// `kind` becomes the id of the item's type; the inventory test uses 6 for an entry that has to
// count as a blueprint.
std::shared_ptr<P_Item> Item(const std::string& id, int quantity, int kind = 1) {
    auto item = std::make_shared<P_Item>();
    item->id = id;
    item->quantity = quantity;
    auto type = std::make_shared<B_ItemType>();
    type->id = kind;
    item->type = type;
    return item;
}

// Fills in the family, as the header's id, and the rank, as the rank row's id. The unlock test
// builds its families and ranks from these two.
std::shared_ptr<P_Torqa> Torqa(const std::string& id, const std::string& family, int rank) {
    auto torqa = std::make_shared<P_Torqa>();
    torqa->id = id;
    auto header = std::make_shared<B_TorqaHeader>();
    header->id = family;
    header->n = "Family " + family;
    torqa->header = header;
    auto row = std::make_shared<B_Rank>();
    row->id = rank;
    torqa->rank = row;
    return torqa;
}

class UserDataManagerTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        testtables::Install(testtables::MakeTables());
    }

    // Init reads the stored data, so a test that wants its own data in place writes it before this
    // call. After a restart this is called again, because the earlier manager belonged to the
    // engine that was stopped.
    engine::Ref<UserDataManager> Started() {
        engine::Ref<UserDataManager> manager = UserDataManager::Instance();
        manager->Init();
        return manager;
    }

    // Falls back to an empty string, which is how a test sees that the record was deleted.
    std::string Stored() { return GetEngine().GetPrefs().GetString(UserDataManager::userDataKey, ""); }
};

TEST_F(UserDataManagerTest, FreshRecordIsStoredAsItsExactTextAndSurvivesARestart) {
    engine::Ref<UserDataManager> manager = Started();
    EXPECT_EQ(Stored(), FRESH_TEXT);
    // One state for each of the three Torqa rows in the small tables.
    EXPECT_EQ(manager->TorqasState().size(), 3u);

    manager->SetRating(1500);
    manager->SetInitReg("Asia");
    manager->SetAvatarId(4);  // saves, taking rating and region along
    manager->SetUniqueIdTokenEmail("U1", "T1", "a@b.c");
    RestartEngine(engine::testing::Restart::AFTER_CRASH);

    manager = Started();
    EXPECT_EQ(manager->GetRating(), 1500);
    EXPECT_EQ(manager->Zone(), "Asia");
    // Setting a region stores two things: the name that Zone() returns, and a number that goes
    // from 0 to 1.
    EXPECT_EQ(manager->GetInitReg(), 1);
    EXPECT_EQ(manager->AvatarId(), 4);
    EXPECT_EQ(manager->UniqueId(), "U1");
    EXPECT_EQ(manager->UserToken(), "T1");
    EXPECT_EQ(manager->LastEmail(), "a@b.c");
}

// The other half of the restart test: without a later call that saves, the rating and region exist
// in memory alone, and a stop loses both.
TEST_F(UserDataManagerTest, UnsavedRatingAndRegionAreLostOnAStop) {
    engine::Ref<UserDataManager> manager = Started();
    manager->SetRating(700);
    manager->SetInitReg("Europe");
    RestartEngine(engine::testing::Restart::AFTER_CRASH);
    manager = Started();
    EXPECT_EQ(manager->GetRating(), 0);
    EXPECT_EQ(manager->Zone(), "");
}

TEST_F(UserDataManagerTest, StoredRecordKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes) {
    GetEngine().GetPrefs().SetString(UserDataManager::userDataKey, R"({"rating":5,"is_sfx_off":true,"extra":[1,2]})");
    engine::Ref<UserDataManager> manager = Started();
    EXPECT_EQ(manager->GetRating(), 5);
    EXPECT_FALSE(manager->SFXEnabled());
    EXPECT_TRUE(manager->BGMEnabled());
    EXPECT_EQ(manager->GetBattleToken(), 0);
    // A readable record is kept as it is, not rewritten.
    EXPECT_EQ(Stored(), R"({"rating":5,"is_sfx_off":true,"extra":[1,2]})");
}

TEST_F(UserDataManagerTest, StoredRecordIsKeptWhateverTheTorqaCount) {
    // The Torqa states are rebuilt at every start; how many there are never wipes what is stored.
    GetEngine().GetPrefs().SetString(UserDataManager::userDataKey, R"({"battleToken":9})");
    GetEngine().GetProtectedStore().SetString(UserDataManager::UNIQUE_ID_KEY, "U7");
    // Has to come before Init, which builds the Torqa states. The state count then differs from
    // that of the full tables while a record is already stored.
    testtables::Holder()->tables.pTorqas.pop_back();
    engine::Ref<UserDataManager> manager = Started();
    EXPECT_EQ(manager->GetBattleToken(), 9);
    EXPECT_EQ(manager->UniqueId(), "U7");
}

TEST_F(UserDataManagerTest, CorruptRecordGivesAFreshOneAndKeepsCredentialsAndGuestId) {
    engine::Ref<UserDataManager> manager = Started();
    const std::string guest = UserDataManager::GenerateGuestUniqueID();
    manager->SetUniqueIdTokenEmail("U1", "T1", "a@b.c");
    manager->SetBattleToken(3);
    // The closing brace is absent, so the text is not JSON at all and no field can be taken from
    // it. A well-formed record with one bad field is treated differently: its other fields are
    // kept.
    GetEngine().GetPrefs().SetString(UserDataManager::userDataKey, R"({"rating":"high")");
    GetEngine().GetPrefs().Save();
    RestartEngine(engine::testing::Restart::CLEAN);

    // Announced before Started(), because Init is what reads the text and logs the error.
    ExpectError("unreadable");
    manager = Started();
    // Only the settings go back to their defaults, so the battle token of 3 is lost. The account
    // id, token and guest id are not part of this text and stay.
    EXPECT_EQ(Stored(), FRESH_TEXT);
    EXPECT_EQ(manager->GetBattleToken(), 0);
    EXPECT_EQ(manager->UniqueId(), "U1");
    EXPECT_EQ(manager->UserToken(), "T1");
    EXPECT_EQ(UserDataManager::GenerateGuestUniqueID(), guest);
}

TEST_F(UserDataManagerTest, AFieldThatCannotBeReadStartsFromItsDefaultAndTheOthersAreKept) {
    struct Case {
        const char* stored;
        const char* field;        // the field named in the warning
        const char* repaired;     // "u_d" as it is stored again
    };
    // The cases cover a wrong type for a number, a wrong type for a boolean, and a number too
    // large for an int. The third also has a number in regDef, so two fields of one record fall
    // back together. tutorialStep, regInit and is_sfx_off are valid and equal in all three, which
    // lets the loop share its checks on them.
    const Case cases[] = {
        {R"({"is_bgm_off":true,"is_sfx_off":true,"rating":"oops","tutorialStep":5,"avatarId":3,"battleToken":7,"regInit":1,"regDef":"Asia"})",
         "rating: expected integer",
         R"({"is_bgm_off":true,"is_sfx_off":true,"rating":0,"tutorialStep":5,"avatarId":3,"battleToken":7,"regInit":1,"regDef":"Asia"})"},
        {R"({"is_bgm_off":"yes","is_sfx_off":true,"rating":1500,"tutorialStep":5,"avatarId":3,"battleToken":7,"regInit":1,"regDef":"Asia"})",
         "is_bgm_off: expected boolean",
         R"({"is_bgm_off":false,"is_sfx_off":true,"rating":1500,"tutorialStep":5,"avatarId":3,"battleToken":7,"regInit":1,"regDef":"Asia"})"},
        {R"({"is_bgm_off":true,"is_sfx_off":true,"rating":1500,"tutorialStep":5,"avatarId":3,"battleToken":99999999999,"regInit":1,"regDef":42})",
         "battleToken: value out of range",
         R"({"is_bgm_off":true,"is_sfx_off":true,"rating":1500,"tutorialStep":5,"avatarId":3,"battleToken":0,"regInit":1,"regDef":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        GetEngine().GetPrefs().SetString(UserDataManager::userDataKey, c.stored);
        GetEngine().GetProtectedStore().SetString(UserDataManager::UNIQUE_ID_KEY, "U1");
        GetEngine().GetPrefs().Save();
        RestartEngine(engine::testing::Restart::CLEAN);
        engine::Ref<UserDataManager> manager = Started();
        // The warning gives the field as well as the reason, so a changed message breaks this even
        // when the values are right.
        EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, c.field));
        EXPECT_EQ(Stored(), c.repaired) << "the repaired record is stored at once";
        EXPECT_EQ(manager->UniqueId(), "U1");
        EXPECT_EQ(manager->TutorialPhase(), 5);
        EXPECT_EQ(manager->GetInitReg(), 1);
        EXPECT_FALSE(manager->SFXEnabled());
    }
    // The third case lists just its first bad field; this checks that its second one was reported
    // too and not hidden by the first.
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "regDef: expected string"));
}

TEST_F(UserDataManagerTest, GuestIdHasItsFormAndOutlivesLogoutsAndRestarts) {
    engine::Ref<UserDataManager> manager = Started();
    const std::string guest = UserDataManager::GenerateGuestUniqueID();
    // 29 upper-case hexadecimal digits and the three characters "-GA" make 32.
    ASSERT_EQ(guest.size(), 32u);
    EXPECT_TRUE(guest.ends_with("-GA"));
    for (char c : guest.substr(0, 29)) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << guest;
    EXPECT_TRUE(UserDataManager::IsGuestId(guest));

    // A guest has no token, and still counts as logged in.
    manager->SetUniqueIdTokenEmail(guest, "", "");
    EXPECT_TRUE(manager->IsUserEverLoggedIn());
    manager->LogOut();
    EXPECT_EQ(manager->UniqueId(), "");
    // Asking again gives the id made the first time, not a new one, even though LogOut has just
    // emptied the current account id. Otherwise a guest would come back as a different player.
    EXPECT_EQ(UserDataManager::GenerateGuestUniqueID(), guest);
    manager->ClearCredential();
    EXPECT_EQ(UserDataManager::GenerateGuestUniqueID(), guest);
    manager->SetUniqueIdTokenEmail("U1", "T1", "");
    manager->DeleteStoredRecord();  // a second login elsewhere
    EXPECT_FALSE(GetEngine().GetProtectedStore().HasKey(UserDataManager::TOKEN_KEY));
    // The settings text is deleted along with the token, so the next start begins from defaults,
    // but the guest id is still found after it.
    EXPECT_EQ(Stored(), "");
    RestartEngine(engine::testing::Restart::AFTER_CRASH);
    manager = Started();
    EXPECT_EQ(manager->UniqueId(), "");
    EXPECT_EQ(UserDataManager::GenerateGuestUniqueID(), guest);
}

TEST_F(UserDataManagerTest, LoggedInNeedsATokenUnlessTheAccountIsAGuest) {
    struct Case {
        const char* uniqueId;
        const char* token;
        bool loggedIn;
    } cases[] = {
        {"0123456789ABCDEF0123456789ABC-GA", "", true},
        {"U1", "", false},
        {"", "T1", false},
        {"U1", "T1", true},
    };
    engine::Ref<UserDataManager> manager = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uniqueId) + "/" + c.token);
        manager->SetUniqueIdTokenEmail(c.uniqueId, c.token, "");
        EXPECT_EQ(manager->IsUserEverLoggedIn(), c.loggedIn);
    }
}

// Each case changes the rating in memory, runs one operation and looks for that rating in the
// stored text. It can get there only if the operation saved the whole record, so the test needs to
// know nothing about what the operation itself stores.
TEST_F(UserDataManagerTest, SavingOperationsWriteTheStoredRecordAndOthersDoNot) {
    struct Case {
        const char* name;
        std::function<void(UserDataManager&)> op;
        bool saves;
    } cases[] = {
        {"AddBit", [](UserDataManager& m) { m.AddBit(1); }, true},
        {"SetBit", [](UserDataManager& m) { m.SetBit(1); }, true},
        {"SubstractBit", [](UserDataManager& m) { m.SubstractBit(1); }, true},
        {"AddCrystal", [](UserDataManager& m) { m.AddCrystal(1); }, false},
        {"SubstractCrystal", [](UserDataManager& m) { m.SubstractCrystal(1); }, true},
        {"SetBattleToken", [](UserDataManager& m) { m.SetBattleToken(1); }, true},
        {"UpdateNickname", [](UserDataManager& m) { m.UpdateNickname("N"); }, true},
        {"SetTutorialStep", [](UserDataManager& m) { m.SetTutorialStep(2); }, true},
        {"SetSFXEnabled", [](UserDataManager& m) { m.SetSFXEnabled(true); }, true},
        {"UpdateTorqa", [](UserDataManager& m) { m.UpdateTorqa(nullptr); }, true},
        {"SetEquippedPotion", [](UserDataManager& m) {
             // The setter takes a pointer to a list, so the empty list needs a name and must
             // outlive the call.
             std::vector<std::shared_ptr<P_ItemEquipped>> none;
             m.SetEquippedPotion(&none);
         }, true},
        {"SetAllOwnedItems", [](UserDataManager& m) { m.SetAllOwnedItems(nullptr); }, false},
        {"AddItem", [](UserDataManager& m) { m.AddItem(Item("IM040", 1)); }, false},
        {"UnlockStage", [](UserDataManager& m) { m.UnlockStage("SE001"); }, false},
        {"SetEquippedTorqa", [](UserDataManager& m) { m.SetEquippedTorqa(Torqa("GD001", "GH001", 1)); }, false},
    };
    engine::Ref<UserDataManager> manager = Started();
    // The currencies and the nickname belong to the server's user record, so one has to be set
    // before those operations have anything to change.
    manager->UpdateUser(std::make_shared<P_User>());
    int rating = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value grows with each case, so a save made by an earlier case cannot pass for one
        // made by this case.
        manager->SetRating(++rating);  // memory only: reaches "u_d" with the next save
        c.op(*manager);
        // The trailing comma ends the number in the search text; without it, a rating of 1 would
        // also be found in 10 or 15.
        EXPECT_EQ(Stored().find("\"rating\":" + std::to_string(rating) + ",") != std::string::npos, c.saves) << Stored();
    }
}

TEST_F(UserDataManagerTest, ACrashBetweenSavesNeverLeavesAnIdBesideAnotherToken) {
    engine::Ref<UserDataManager> manager = Started();
    manager->SetUniqueIdTokenEmail("U1", "T1", "a@b.c");
    // This save fails part-way, as a crash between two writes would: its token is too large for
    // the protected file. What is stored stays the old pair.
    ExpectError("protected store: cannot store");
    ExpectError("the credentials could not be stored");
    // The token is 2 << 20 = 2097152 characters long. Id, token and email must go in together or
    // not at all, so a rejected token has to hold back "U2" and the new email as well.
    manager->SetUniqueIdTokenEmail("U2", std::string(2 << 20, 't'), "b@c.d");
    RestartEngine(engine::testing::Restart::AFTER_CRASH);
    manager = Started();
    EXPECT_EQ(manager->UniqueId(), "U1");
    EXPECT_EQ(manager->UserToken(), "T1");
    EXPECT_EQ(manager->LastEmail(), "a@b.c");

    // After a refused save the next one works again. Its empty email replaces the stored address,
    // so an empty value is written and not taken as "no change".
    manager->SetUniqueIdTokenEmail("U3", "T3", "");
    RestartEngine(engine::testing::Restart::AFTER_CRASH);
    manager = Started();
    EXPECT_EQ(manager->UniqueId(), "U3");
    EXPECT_EQ(manager->UserToken(), "T3");
    EXPECT_EQ(manager->LastEmail(), "");
}

TEST_F(UserDataManagerTest, ASaveThatChangesNoCredentialLeavesTheProtectedFileAlone) {
    // Gives the file's inode and its change time in nanoseconds. Replacing the file changes the
    // inode and rewriting it in place changes the time, so an equal pair means it was not written.
    // The check inside is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    const auto identity = [this] {
        struct stat st {};
        const std::string path = GetEngine().GetProtectedStore().Folder() + "/protected.dat";
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return std::pair(st.st_ino, std::int64_t{st.st_ctim.tv_sec} * 1'000'000'000 + st.st_ctim.tv_nsec);
    };
    engine::Ref<UserDataManager> manager = Started();
    manager->SetUniqueIdTokenEmail("U1", "T1", "a@b.c");
    const auto before = identity();
    manager->SetBattleToken(7);
    manager->SetTutorialStep(2);
    // The same three values again, so there is nothing new to store and the file stays as it was.
    manager->SetUniqueIdTokenEmail("U1", "T1", "a@b.c");
    EXPECT_EQ(identity(), before);
    EXPECT_NE(Stored().find("\"battleToken\":7"), std::string::npos) << "the settings are still saved";

    // One changed token is enough to cause a write. This also shows that the inode and time do
    // react, so the equality above means something.
    manager->SetUniqueIdTokenEmail("U1", "T2", "a@b.c");
    EXPECT_NE(identity(), before);
}

TEST_F(UserDataManagerTest, CurrenciesClampAsEachOperationSays) {
    struct Case {
        const char* name;
        std::function<void(UserDataManager&)> op;
        std::function<int(const UserDataManager&)> read;
        int expected;
    } cases[] = {
        {"SetBit(-5)", [](UserDataManager& m) { m.SetBit(-5); }, [](const UserDataManager& m) { return m.Bit(); }, 0},
        {"SubstractBit past 0", [](UserDataManager& m) { m.SubstractBit(20); }, [](const UserDataManager& m) { return m.Bit(); }, 0},
        {"SubstractBit to 3", [](UserDataManager& m) { m.SubstractBit(7); }, [](const UserDataManager& m) { return m.Bit(); }, 3},
        {"SubstractCrystal past 0", [](UserDataManager& m) { m.SubstractCrystal(12); },
         [](const UserDataManager& m) { return m.Crystal(); }, -2},
        {"SubstractBattleToken past 0", [](UserDataManager& m) { m.SubstractBattleToken(12); },
         [](const UserDataManager& m) { return m.GetBattleToken(); }, -2},
    };
    engine::Ref<UserDataManager> manager = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new user record for each case, since the operation before has changed the old one.
        auto user = std::make_shared<P_User>();
        user->SetBit(10);
        user->SetCrystal(10);
        manager->UpdateUser(user);
        manager->SetBattleToken(10);
        c.op(*manager);
        EXPECT_EQ(c.read(*manager), c.expected);
    }
}

// No user record has been set, so changes to it are dropped without an error. The readers answer 0
// or an empty string, which means they can be called before the login.
TEST_F(UserDataManagerTest, ServerRecordOperationsWaitForTheLogin) {
    engine::Ref<UserDataManager> manager = Started();
    manager->AddBit(5);
    manager->SetEnergy(3);
    manager->UpdateNickname("N");
    EXPECT_EQ(manager->Bit(), 0);
    EXPECT_EQ(manager->Energy(), 0);
    EXPECT_EQ(manager->UserId(), 0);
    EXPECT_EQ(manager->Nickname(), "");
}

TEST_F(UserDataManagerTest, TutorialStepIsReportedWithTheNicknameBeforeItIsKept) {
    engine::Ref<UserDataManager> manager = Started();
    engine::ServiceCallLog& calls = GetEngine().GetSystem<engine::OutsideServices>()->Calls();
    struct Case {
        const char* nickname;  // null: no server record yet
        int step;
        const char* payload;
    } cases[] = {
        {nullptr, 1, R"({"val":1,"nickname":""})"},
        {"Ann", 8, R"({"val":8,"nickname":"Ann"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        if (c.nickname) {
            auto user = std::make_shared<P_User>();
            user->SetNickname(c.nickname);
            manager->UpdateUser(user);
        }
        // Clears the recorded calls, so the event found below has to come from this step and not
        // from the one before.
        calls.Clear();
        manager->SetTutorialStep(c.step);
        const engine::ServiceCall* logged = calls.Last("Analytics", "LogEvent");
        ASSERT_NE(logged, nullptr);
        EXPECT_EQ(logged->args, (std::vector<std::string>{"tutorial_step", "TutorialStep", c.payload}));
        EXPECT_EQ(manager->TutorialPhase(), c.step);
        EXPECT_NE(Stored().find("\"tutorialStep\":" + std::to_string(c.step)), std::string::npos);
    }
}

TEST_F(UserDataManagerTest, InventoryKeepsReverseOrderAndRemovesEmptiedEntries) {
    engine::Ref<UserDataManager> manager = Started();
    // The null is skipped and the rest is stored back to front, so A, null, B becomes B, A.
    std::vector<std::shared_ptr<P_Item>> items{Item("A", 2), nullptr, Item("B", 1, 6)};
    manager->SetAllOwnedItems(&items);
    ASSERT_EQ(manager->Inventory().size(), 2u);
    EXPECT_EQ(manager->Inventory()[0]->id, "B");
    EXPECT_EQ(manager->Inventory()[1]->id, "A");
    EXPECT_EQ(manager->Blueprints().size(), 1u);
    EXPECT_EQ(manager->GetPotionById(""), nullptr);

    manager->AddItem(Item("A", 5));  // a second entry, no merge
    // The list is now B, A(2), A(5). The quantity goes to the first entry with that id, so 2
    // becomes 3 and the 5 stays.
    manager->AddItemQuantity("A", 1);
    EXPECT_EQ(manager->Inventory()[1]->quantity, 3);
    // 3 - 3 = 0 removes the entry, which moves the second A up to index 1. The quantity of the
    // item passed in plays no part; it is matched by id.
    manager->SubstractItemAmount(Item("A", 0), 3);  // exactly 0: removed
    ASSERT_EQ(manager->Inventory().size(), 2u);
    EXPECT_EQ(manager->Inventory()[1]->quantity, 5);
    manager->SubstractItemAmount(Item("A", 0), 1);
    EXPECT_EQ(manager->Inventory()[1]->quantity, 4);
    manager->RemoveItem(Item("B", 0));
    EXPECT_EQ(manager->GetIndexInInventory(Item("B", 0)), -1);
    // With B removed, the remaining A moves to index 0, so an index taken before a removal must
    // not be used after it.
    EXPECT_EQ(manager->GetIndexInInventory(Item("A", 0)), 0);
}

TEST_F(UserDataManagerTest, EquippedPotionSlots) {
    engine::Ref<UserDataManager> manager = Started();
    auto equipped = std::make_shared<P_ItemEquipped>();
    equipped->obj = N_Item("IM040", 2);
    // Empty slots in a list from outside are dropped here, so two entries with one null leave one
    // potion.
    std::vector<std::shared_ptr<P_ItemEquipped>> slots{nullptr, equipped};
    manager->SetEquippedPotion(&slots);
    ASSERT_EQ(manager->PotionEquipped().size(), 1u);
    EXPECT_EQ(manager->PotionEquipped()[0]->ItemID(), "IM040");

    std::vector<std::shared_ptr<P_Item>> items{Item("IM040", 4)};
    manager->SetAllOwnedItems(&items);
    P_ChangeItemEquipped held, notHeld;
    held.newItem = "IM040";
    notHeld.newItem = "IM041";
    // The quantity comes from the inventory, 4, and not from the 2 that was equipped earlier. An
    // id that is not owned still takes up its slot, with an empty id and a quantity of 0, so the
    // slots after it keep their place.
    manager->SetEquippedPotionPChangeItemEquipped({held, notHeld});
    ASSERT_EQ(manager->PotionEquipped().size(), 2u);
    EXPECT_EQ(manager->PotionEquipped()[0]->Quantity(), 4);
    EXPECT_EQ(manager->PotionEquipped()[1]->ItemID(), "");
    EXPECT_EQ(manager->PotionEquipped()[1]->Quantity(), 0);
    // Fewer change entries than slots leave the rest empty instead of reading past the list.
    manager->SetEquippedPotionPChangeItemEquipped({held});
    ASSERT_EQ(manager->PotionEquipped().size(), 2u);
    EXPECT_EQ(manager->PotionEquipped()[1]->ItemID(), "");
}

// Owning a Torqa unlocks it and the lower ranks of its family, and nothing else. With M2, rank 2
// of F2, the states of K2 and M2 open, G2 stays locked and so does the whole of F1.
TEST_F(UserDataManagerTest, OwningAHigherRankUnlocksTheLowerRanksOfTheFamily) {
    const std::vector<std::shared_ptr<P_Torqa>> all{Torqa("K1", "F1", 1), Torqa("M1", "F1", 2), Torqa("G1", "F1", 3),
                                                    Torqa("K2", "F2", 1), Torqa("M2", "F2", 2), Torqa("G2", "F2", 3)};
    struct Case {
        const char* owned;
        std::vector<UnlockTorqaState> expected;
    } cases[] = {
        {"G1", {UnlockTorqaState::Unlocked, UnlockTorqaState::Unlocked, UnlockTorqaState::Unlocked,
                UnlockTorqaState::Locked, UnlockTorqaState::Locked, UnlockTorqaState::Locked}},
        {"M2", {UnlockTorqaState::Locked, UnlockTorqaState::Locked, UnlockTorqaState::Locked,
                UnlockTorqaState::Unlocked, UnlockTorqaState::Unlocked, UnlockTorqaState::Locked}},
        {"K1", {UnlockTorqaState::Unlocked, UnlockTorqaState::Locked, UnlockTorqaState::Locked,
                UnlockTorqaState::Locked, UnlockTorqaState::Locked, UnlockTorqaState::Locked}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        UserData data(all);
        const char family = c.owned[1];
        // The name gives both values: in "M2" the letter M means rank 2 and the digit selects
        // family "F2". The null in front checks that empty entries in the update are skipped.
        const std::vector<std::shared_ptr<P_Torqa>> updated{nullptr, Torqa(c.owned, std::string("F") + family, c.owned[0] == 'K' ? 1 : c.owned[0] == 'M' ? 2 : 3)};
        data.UnlockOrEvoTorqas(&updated);
        for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(data.torqasState[i].state, c.expected[i]) << i;
    }
}

TEST_F(UserDataManagerTest, WonStagesAreKeptWithoutTheStageScreen) {
    engine::Ref<UserDataManager> manager = Started();
    manager->UnlockStage("SE001");  // no list yet: started rather than dropped
    N_TrStages stages;
    N_TrStage won, lost;
    won.SetStageID("SE001");
    won.SetWin(1);
    lost.SetStageID("SE002");
    stages.c = {won, lost};
    // Replaces the list, so the SE001 added above is not counted twice. A stage that was not won
    // becomes a null entry, which keeps the list as long as the one that came in.
    manager->SyncUnlockedStages(&stages);
    ASSERT_TRUE(manager->UnlockedStages());
    ASSERT_EQ(manager->UnlockedStages()->size(), 2u);
    EXPECT_EQ((*manager->UnlockedStages())[1], nullptr);
    manager->UnlockStage("SE003");
    manager->UnlockStage("SE003");
    // Unlocking does not look for duplicates: 2 entries and two calls with SE003 give 4.
    EXPECT_EQ(manager->UnlockedStages()->size(), 4u);
    EXPECT_NE(manager->GetTrSTage("SE003"), nullptr);
    // SE002 was lost and left just a null, so the search has to step over null entries and end
    // without a result.
    EXPECT_EQ(manager->GetTrSTage("SE002"), nullptr);
}

TEST_F(UserDataManagerTest, WonStagesRefreshTheStageScreenAndTheQuickBattlePanel) {
    engine::Ref<UserDataManager> manager = Started();
    engine::Ref<engine::GameObject> screens = engine::GameObject::Create("Screens");
    engine::Ref<UiPveStageSelection> selection = screens->AddComponent<UiPveStageSelection>();
    engine::Ref<UiHome> home = screens->AddComponent<UiHome>();
    // The object is created with a RectTransform as its transform, because the panel field holds
    // one and takes it from the object on the next line.
    home->quickBattleUI = engine::GameObject::Create("QuickBattle", engine::Ref<engine::Transform>(screens->GetTransform()),
                                                     engine::detail::TypeInfoOf<engine::RectTransform>())
                              ->GetComponent<engine::RectTransform>();
    home->quickBattleType = Enums::QUICK_BATTLE_TYPE::PVP;
    const engine::Ref<engine::GameObject> pvpFace = engine::GameObject::Create("PvP");
    // Starts switched off, so finding it on later shows that the refresh did it. It goes into
    // index 1 of the mode list, the PvP face.
    pvpFace->SetActive(false);
    home->QuickBattleMode = {engine::GameObject::Create("PvE"), pvpFace};
    UIManager::Instance()->pveStageSelection = selection;
    UIManager::Instance()->home = home;
    N_TrStages stages;
    N_TrStage won, lost;
    won.SetStageID("SE001");
    won.SetWin(1);
    lost.SetStageID("SE002");
    stages.c = {won, lost};
    struct Case {
        int tutorialStep;
        bool panelShown;
        bool pvpFaceShown;
    } cases[] = {{7, false, false}, {8, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorialStep);
        // The step has to be set before the stages are synced, because the sync is what refreshes
        // the panel.
        manager->SetTutorialStep(c.tutorialStep);
        manager->SyncUnlockedStages(&stages);
        // The screen gets a list of ids of the same length as the stages, with an empty string for
        // the one that was lost.
        EXPECT_EQ(selection->unlockedStage, (std::vector<std::string>{"SE001", ""}));
        EXPECT_EQ(home->quickBattleUI->GetGameObject().ActiveSelf(), c.panelShown);
        EXPECT_EQ(home->QuickBattleMode[1]->ActiveSelf(), c.pvpFaceShown);
    }
    // A single unlock is passed on as well and is added at the end; the empty string in the place
    // of the lost stage is not filled in.
    manager->UnlockStage("SE002");
    EXPECT_EQ(selection->unlockedStage, (std::vector<std::string>{"SE001", "", "SE002"}));
}

} // namespace

namespace {

TEST(UserDataStoredTest, TextThatIsNotARecordIsRefusedAndABadFieldKeepsItsValue) {
    struct Case {
        const char* text;
        bool record;              // a JSON object
        const char* unreadable;   // the field reported, "" for none
        int rating;
    };
    // Text that is not a JSON object returns false and reports no field. Inside an object, each
    // bad field is reported and the others are still read: regDef is refused while the rating
    // becomes 9. 2147483648 is one more than an int can hold, whereas -2147483648 just fits. A
    // null counts as a wrong type, not as an absent key.
    const Case cases[] = {
        {"[1,2,3]", false, "", 7},
        {"5", false, "", 7},
        {"null", false, "", 7},
        {R"({"rating":1)", false, "", 7},
        {R"({"rating":"high"})", true, "rating: expected integer", 7},
        {R"({"rating":2147483648})", true, "rating: value out of range", 7},
        {R"({"rating":-2147483648})", true, "", -2147483647 - 1},
        {R"({"regDef":3,"rating":9})", true, "regDef: expected string", 9},
        {R"({"rating":null})", true, "rating: expected integer", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UserData record;
        // 7 is not the default of 0, so a field that keeps its value can be told from one that is
        // reset.
        record.rating = 7;
        std::vector<std::string> unreadable;
        EXPECT_EQ(record.ApplyStoredJson(c.text, &unreadable), c.record);
        EXPECT_EQ(record.rating, c.rating);
        if (*c.unreadable) {
            EXPECT_EQ(unreadable, std::vector<std::string>{c.unreadable});
        } else {
            EXPECT_TRUE(unreadable.empty());
        }
    }
}

} // namespace
