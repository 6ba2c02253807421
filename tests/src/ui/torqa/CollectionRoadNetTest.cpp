// The Torqa detail and the companion, codex and trail selections in the running game against the
// devserver: a Kilo's evolution, paging, a refused equip, a companion assembled, upgraded and
// unequipped, a codex equipped by its owned position and a trail assembled and unequipped.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../../control/LoginRoadFixture.h"
#include "control/GameManager.h"
#include "data/P_Item.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tools/devserver/DevServer.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/CodexList.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaInfo.h"

namespace {

class CollectionRoadNetTest : public logintest::LoginRoadFixture {
protected:
    /// The demo script (its news refused) with a player who owns one Kilo, 130 of its evolution part, 3 companion
    /// spheres, 3 trail orbs and the second and fifth codex.
    std::string Script() const {
        std::ifstream in(std::string(VEXMAR_TEST_DATA_DIR) + "/../../tools/devserver/scripts/demo.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::ordered_json script = nlohmann::ordered_json::parse(text.str());
        for (auto& rule : script["requests"]) {
            // No news popup over home: it would take the clicks.
            if (rule["cmd"] == "nws") rule["responses"][0]["params"] = {{"s", 0}};
            if (rule["cmd"] == "r" && rule.contains("match") && rule["match"]["pl"] == 0) {
                nlohmann::ordered_json& record = rule["responses"][0]["params"]["j"]["$json"];
                record["Torqas"] = "GD001";
                record["Items"] = "IM001,1000;IM087,50;IM040,3;IM201,130;IM093,3;IM097,3";
            }
        }
        script["gct"]["owned"] = {{"g", nlohmann::ordered_json::array()}, {"c", {"CD002", "CD005"}},
                                  {"t", nlohmann::ordered_json::array()}};
        return script.dump();
    }

    void PlayToHome() {
        StartGame();
        LoadScript(Script());
        StartUpToTheLogin();
        ChooseRegion();
        ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
        StepFrames(10);
    }

    void Enter(UIManager::ViewState view) {
        ui->SetState(view, true);
        StepFixed(6);
    }

    std::size_t Count(int c) const { return server.CountRequests("gct", c); }
    static bool On(const engine::OptRef<engine::GameObject>& o) { return o && o->ActiveInHierarchy(); }
    void Credit(const char* id, int quantity) { ui->RefreshInventoryNItem(N_Item(id, quantity), quantity); }
};

TEST_F(CollectionRoadNetTest, DetailCompanionCodexAndTrailAgainstTheServer) {
    PlayToHome();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();

    // The detail of the Kilo: 130 of 125 parts, the evolve button live.
    std::vector<TorqaState> list;
    for (const TorqaState& s : users->TorqasState())
        if (s.torqa && (s.torqa->id == "GD001" || s.torqa->id == "GD004")) list.push_back(s);
    ASSERT_EQ(list.size(), 2u);
    ui->ShowManageTorqaInfo(list[0], list);
    const engine::Ref<UiManageTorqaInfo> info = ui->manageTorqaInfo;
    ASSERT_TRUE(StepUntil([&] { return info->buttonEquip && info->buttonEquip->ActiveSelf(); }, 100));
    EXPECT_EQ(info->torqaId, "GD001");
    EXPECT_EQ(info->lblEvoRequiment->text, "130/125");
    EXPECT_TRUE(info->evolveButton->interactable);
    // Previous and next page within the list.
    info->ClickNextBtn();
    ASSERT_TRUE(StepUntil([&] { return info->torqaId == "GD004"; }, 100));
    info->ClickPrevBtn();
    ASSERT_TRUE(StepUntil([&] { return info->torqaId == "GD001" && info->buttonEquip->ActiveSelf(); }, 100));
    // A refused equip leaves the buttons as they were.
    server.On("eqp", 2, [](const devserver::Request&, devserver::Reply& reply) {
        reply.Answer(engine::realtime::ParamObject().PutInt("c", 2).PutInt("s", 0).PutUtfString("m", "No."));
    });
    const bool equipLive = info->equipButton->interactable;
    info->EquipTorqa();
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("eqp", 2) == 1 && !ui->IsLoadingProccesActive(); }, 200));
    EXPECT_EQ(info->equipButton->interactable, equipLive);
    // The server's refusal shows in the message popup, which the player closes.
    Step(0.6);
    ASSERT_TRUE(Ui().ClickButton("OKAY"));
    Step(0.6);
    // From here the server takes every change of top again.
    server.On("eqp", 2, [](const devserver::Request& request, devserver::Reply& reply) {
        reply.Answer(engine::realtime::ParamObject().PutInt("c", 2).PutInt("s", 1).PutUtfString("o", "GD001").PutUtfString(
            "n", request.params.GetUtfString("g")));
    });
    // Evolve: the part goes to the convert flow, whose answer opens the convert result.
    info->EvolveButton();
    ASSERT_TRUE(StepUntil([&] { return ui->convert->IsShown(); }, 300));

    // The companion: 3 of 5 spheres, then 5, assembled and equipped by a second request.
    Enter(UIManager::ViewState::SelectVovozuv);
    const engine::Ref<UISelectVovozuv> vovozuv = ui->selectVovozuv;
    ASSERT_TRUE(vovozuv->IsShown());
    EXPECT_EQ(vovozuv->labelSphereQuantity->text, "<color=#FF0000>3</color>/5");
    EXPECT_TRUE(On(vovozuv->assembleButtonOff));
    EXPECT_FALSE(On(vovozuv->assembleButtonOn));
    Credit("IM093", 2);
    vovozuv->SetData();
    EXPECT_EQ(vovozuv->labelSphereQuantity->text, "<color=#00FF00>5</color>/5");
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/SelectVovozuv/Panel/AssembleOn"));
    ASSERT_TRUE(StepUntil([&] { return vovozuv->GetVovozuvID() == "VD001"; }, 300));
    EXPECT_EQ(Count(7), 1u);
    EXPECT_EQ(Count(4), 1u);
    EXPECT_TRUE(ui->convert->IsShown());
    // Upgraded later, then unequipped: home shows no companion.
    Enter(UIManager::ViewState::SelectVovozuv);
    Credit("IM093", 10);
    vovozuv->SetData();
    ASSERT_TRUE(On(vovozuv->upgradeButtonOn));
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/SelectVovozuv/Panel/UpgradeOn"));
    ASSERT_TRUE(StepUntil([&] { return vovozuv->GetVovozuvID() == "VD002"; }, 300));
    Enter(UIManager::ViewState::SelectVovozuv);
    vovozuv->UnequipVovozuv();
    ASSERT_TRUE(StepUntil([&] { return Count(4) == 3 && vovozuv->GetVovozuvID().empty(); }, 300));
    Enter(UIManager::ViewState::Home);
    EXPECT_TRUE(StepUntil([&] { return AtHome() && !On(ui->torqa3DView->vovozuvPreviewHome); }, 300));

    // The codex: the fifth codex, second of the two owned, is equipped as position 1.
    Enter(UIManager::ViewState::SelectCodex);
    const engine::Ref<UISelectCodex> codex = ui->selectCodex;
    const engine::Ref<CodexList> fifth = codex->CellOf("CD005");
    ASSERT_TRUE(fifth);
    fifth->ClickCodex();
    ASSERT_TRUE(StepUntil([&] { return codex->codexIdPreview == "CD005"; }, 600));
    EXPECT_EQ(codex->codexIndex, 1);
    codex->Equip();
    ASSERT_TRUE(StepUntil([&] { return codex->GetCodexId() == "CD005"; }, 300));
    bool sentOne = false;
    for (const devserver::Request& r : server.Requests())
        if (r.cmd == "gct" && r.c == 5) sentOne = r.params.GetInt("i") == 1;
    EXPECT_TRUE(sentOne);
    EXPECT_TRUE(fifth->IsEquipped());

    // The trail: assembled with orbs and Bit, equipped, then unequipped with an echoed "null".
    Enter(UIManager::ViewState::SelectTrail);
    const engine::Ref<UISelectTrail> trail = ui->selectTrail;
    ASSERT_TRUE(On(trail->assembleButtonOn));
    const int bits = users->Bit();
    ASSERT_TRUE(Ui().Click("UIManager/Canvas/SelectTrail/Panel/AssembleOn"));
    ASSERT_TRUE(StepUntil([&] { return trail->GetTrailID() == "TD001"; }, 300));
    EXPECT_EQ(users->Bit(), bits - 500);
    EXPECT_EQ(trail->GetTrailHeaderID(), "TR001");
    server.On("gct", 6, [](const devserver::Request& request, devserver::Reply& reply) {
        reply.Answer(engine::realtime::ParamObject().PutInt("c", 6).PutInt("s", 1).PutUtfString("m", request.params.GetUtfString("t")));
    });
    trail->unequipTrail();
    ASSERT_TRUE(StepUntil([&] { return trail->GetTrailID().empty(); }, 300));
    EXPECT_EQ(trail->GetTrailHeaderID(), "");
}

} // namespace
