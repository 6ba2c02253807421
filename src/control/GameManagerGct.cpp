// The companion robot, codex and trail answers: the owned and equipped ids go to the three
// selection screens, which keep them for the battle set-up.
#include "control/GameManager.h"
#include "control/PacketRecord.h"
#include "data/DataManager.h"
#include "data/N_GCT.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/UISelectCodex.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"

using GCT = Enums::GCT_COMMAND;

namespace {

// Each screen is tested by itself, so a missing one does not keep the others from getting their
// ids. The full sync and the inventory sync share this path.
void SetInventory(const N_GCTInventory& inventory) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (ui->selectVovozuv) ui->selectVovozuv->SetInventory(inventory.GetVovozuvIDs());
    if (ui->selectCodex) ui->selectCodex->SetInventory(inventory.GetCodexIDs());
    if (ui->selectTrail) ui->selectTrail->SetInventory(inventory.GetTrailIDs());
}

// Used by the two syncs that carry all three equipped ids at once; ProcessGCTSet goes to a single
// screen instead.
void SetEquipped(const N_GCTEquipped& equipped) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (ui->selectVovozuv) ui->selectVovozuv->SetEquipped(equipped.GetVovozuvID());
    if (ui->selectCodex) ui->selectCodex->SetEquipped(equipped.GetCodexID());
    if (ui->selectTrail) ui->selectTrail->SetEquipped(equipped.GetTrailID());
}

} // namespace

// A positive em is looked up as a label number. With zero, a negative number or no DataManager the
// text stays empty, and ShowFailureNotice gets the packet with an empty string.
void GameManager::ShowFailureNoticeByNumber(const N_Packet& packet) {
    std::string text;
    const engine::Ref<DataManager> data = DataManager::Instance();
    if (packet.em > 0 && data) text = data->GetLabelByNumber(packet.em);
    ShowFailureNotice(packet, text);
}

// Set and upgrade commands share a handler, which reads _msg again to tell the kinds apart. A
// codex has no upgrade case, and a command without a case is dropped with no notice.
void GameManager::ProcessVovozuvCodexTrail(const N_Packet& packet) {
    switch (static_cast<GCT>(packet._msg)) {
    case GCT::SYNC_ALL: ProcessGCTSyncAll(packet); break;
    case GCT::SYNC_INVENTORY: ProcessGCTSyncInventory(packet); break;
    case GCT::SYNC_EQUIPPED: ProcessGCTSyncEquipment(packet); break;
    case GCT::SET_VOVOZUV:
    case GCT::SET_CODEX:
    case GCT::SET_TRAIL: ProcessGCTSet(packet); break;
    case GCT::UPGRADE_VOVOZUV:
    case GCT::UPGRADE_TRAIL: ProcessGCTUpgrade(packet); break;
    default: break;
    }
}

// As in the other handlers of this group, a status other than 1 is a failure and ends in the
// notice. A success whose record cannot be read as N_GCT leaves the screens as they were.
void GameManager::ProcessGCTSyncAll(const N_Packet& packet) {
    if (packet.status != 1) return ShowFailureNoticeByNumber(packet);
    const auto all = PacketRecord<N_GCT>(packet);
    if (!all) return;
    SetInventory(all->gcti);
    SetEquipped(all->gcte);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Done last, so an open screen is filled again only after both the owned and the equipped ids
    // are in.
    if (ui && ui->selectVovozuv && ui->selectVovozuv->IsShown()) ui->selectVovozuv->SetData();
}

void GameManager::ProcessGCTSyncInventory(const N_Packet& packet) {
    if (packet.status != 1) return ShowFailureNoticeByNumber(packet);
    if (const auto inventory = PacketRecord<N_GCTInventory>(packet)) SetInventory(*inventory);
}

void GameManager::ProcessGCTSyncEquipment(const N_Packet& packet) {
    if (packet.status != 1) return ShowFailureNoticeByNumber(packet);
    if (const auto equipped = PacketRecord<N_GCTEquipped>(packet)) SetEquipped(*equipped);
}

void GameManager::ProcessGCTSet(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // A failure hides the overlay too: the selection would otherwise stay behind it.
    if (ui) ui->ActivateLoadingProcess(false, false);
    if (packet.status != 1) return ShowFailureNoticeByNumber(packet);
    if (!ui) return;
    switch (static_cast<GCT>(packet._msg)) {
    case GCT::SET_VOVOZUV:
        if (ui->selectVovozuv) ui->selectVovozuv->SetEquipped(packet.msg);
        break;
    case GCT::SET_CODEX:
        if (ui->selectCodex) ui->selectCodex->SetEquipped(packet.msg);
        break;
    // This is SET_TRAIL: the dispatcher sends just the three set commands here, and the other two
    // have their own cases.
    default:
        if (ui->selectTrail) ui->selectTrail->SetEquipped(packet.msg);
        break;
    }
}

void GameManager::ProcessGCTUpgrade(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (packet.status != 1) {
        if (ui) ui->ActivateLoadingProcess(false, false);
        return ShowFailureNoticeByNumber(packet);
    }
    // A success without the upgraded id changes nothing.
    if (packet.msg.empty() || !ui) return;
    ui->ActivateLoadingProcess(false, false);
    // The command decides which screen gets the id. The else branch can only be UPGRADE_TRAIL, as
    // the dispatcher passes no third upgrade command.
    if (static_cast<GCT>(packet._msg) == GCT::UPGRADE_VOVOZUV) {
        if (ui->selectVovozuv) ui->selectVovozuv->UpgradeVovozuv(packet.msg);
    } else if (ui->selectTrail) {
        ui->selectTrail->UpgradeTrail(packet.msg);
    }
}
