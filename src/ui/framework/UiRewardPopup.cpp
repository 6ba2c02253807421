/*
 * Lists received items as rows copied from a template and credits each one to the local inventory
 * through UIManager while it is listed. An opening first clears the previous rows, then fills the
 * list from one of two sources, and finally takes over the dimmer and the device back action.
 * Closing plays a short animation beside a delayed routine that hides the screen, and gives the
 * back action to whichever screen lies underneath. Opening and closing share the "close" routine
 * name and the panel's tweens, so each cancels what the other left running.
 */
#include "ui/framework/UiRewardPopup.h"

#include <utility>

#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "engine/anim/Tween.h"
#include "engine/core/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/meta/UiMailbox.h"
#include "ui/torqa/UnpackListWorkshop.h"

namespace {

// Scale tweens are stopped through the panel and fades through its CanvasGroup, so both are killed
// here. Leftover ones would go on writing the same values as the new animation.
void KillPanelTweens(const engine::RectTransform& panel) {
    engine::Tweens::Kill(panel);
    if (const engine::Ref<engine::CanvasGroup> group = panel.GetGameObject().GetComponent<engine::CanvasGroup>())
        engine::Tweens::Kill(*group);
}

} // namespace

void UiRewardPopup::ShowRewardPopup(std::vector<N_Item> nItems, std::vector<std::shared_ptr<P_Item>> pItems,
                                    std::vector<int> pItemsQuantity, bool backRemovesDimmer) {
    // The fitter and the container's right offset may still hold the state of an earlier, longer
    // list, so both are reset before the new rows are counted.
    if (sizeFitter) sizeFitter->SetEnabled(false);
    if (containerItemUnpack) containerItemUnpack->SetOffsetMax({0.0f, containerItemUnpack->GetOffsetMax().y});
    isBackRemoveDimmer = backRemovesDimmer;
    // A close still waiting out its 0.2 seconds would otherwise hide the popup just after it
    // reopens.
    StopRoutines("close");
    if (frame) {
        KillPanelTweens(*frame);
        // The panel grows from 0 to 1.1 in 0.2 seconds, then settles from 1.1 to 1.0 in the next
        // 0.2. The fade spans the whole 0.4.
        engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.1f}, 0.2f).From(glm::vec3(0.0f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Scale(frame, {1.0f, 1.0f, 1.0f}, 0.2f)
            .From(glm::vec3(1.1f, 1.1f, 1.1f))
            .SetDelay(0.2f)
            .SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Alpha(frame->GameObjectRef(), 1.0f, 0.4f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    }
    SetScreenShown(*this, true);
    items.clear();
    for (const engine::Ref<UnpackListWorkshop>& row : unpackGetList) {
        if (row) engine::Destroy(row->GetGameObject());
    }
    unpackGetList.clear();

    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const size_t count = !nItems.empty() ? nItems.size() : pItems.size();
    // Four rows leave the fitter off; a fifth turns it on.
    if (sizeFitter && count > static_cast<size_t>(ROWS_WITHOUT_FITTER)) sizeFitter->SetEnabled(true);
    const engine::Ref<UiRewardPopup> self(*this);
    if (!nItems.empty()) {
        for (size_t i = 0; i < nItems.size(); ++i) {
            const N_Item& entry = nItems[i];
            // An entry is stored even when the lookup gives null, so the position in items stays
            // equal to the index handed to the row.
            items.push_back(views ? views->GetItemByID(entry.ItemID()) : nullptr);
            if (const engine::Ref<UnpackListWorkshop> row = MakeRow())
                row->SetData(static_cast<int>(i), items.back(), entry.Quantity(), {}, self);
            // Crediting does not depend on the row: an item still counts when no row could be
            // made. Each opening credits again, so the same reward must not be shown twice.
            if (ui) ui->RefreshInventoryNItem(entry, entry.Quantity());
        }
    } else {
        // Counts pair with items by position: with three items and two counts, the third is listed
        // with 0.
        for (size_t i = 0; i < pItems.size(); ++i) {
            // A missing count credits nothing rather than reading past the list.
            const int quantity = i < pItemsQuantity.size() ? pItemsQuantity[i] : 0;
            items.push_back(pItems[i]);
            if (const engine::Ref<UnpackListWorkshop> row = MakeRow())
                row->SetData(static_cast<int>(i), pItems[i], quantity, {}, self);
            if (ui && pItems[i]) ui->RefreshInventoryPITem(pItems[i], quantity);
        }
    }

    GetTransform().SetAsLastSibling();
    if (!ui) return;
    // The dimmer is made before it is re-parented to this popup, and back then closes the popup.
    ui->makeDimmerForPopup();
    ui->SetParentDimmer(GameObjectRef(), true);
    ui->SetBackButtonDevice(engine::Action<>(*this, &UiRewardPopup::Hide));
}

// Returns an empty reference when the template or container is unset or the copy lacks the row
// component. Only rows recorded in unpackGetList are destroyed by the next opening.
engine::Ref<UnpackListWorkshop> UiRewardPopup::MakeRow() {
    if (!rowTemplate || !containerItemUnpack) return {};
    const engine::Ref<engine::GameObject> copy =
        engine::Instantiate(rowTemplate->GetGameObject(), engine::Ref<engine::Transform>(containerItemUnpack->GetTransform()));
    const engine::Ref<UnpackListWorkshop> row = copy ? copy->GetComponent<UnpackListWorkshop>() : engine::Ref<UnpackListWorkshop>();
    if (row) unpackGetList.push_back(row);
    return row;
}

void UiRewardPopup::Hide() {
    PlayScreenSound(SFX::back_button);
    if (frame) {
        KillPanelTweens(*frame);
        // The two steps of 0.1 seconds and the 0.2 second fade end together with the wait in
        // CloseSteps; change these times as a set.
        engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.1f}, 0.1f).From(glm::vec3(1.0f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Scale(frame, {0.4f, 0.4f, 0.4f}, 0.1f)
            .From(glm::vec3(1.1f, 1.1f, 1.1f))
            .SetDelay(0.1f)
            .SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Alpha(frame->GameObjectRef(), 0.0f, 0.2f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
    }
    // Restarting the routine keeps a second Hide from leaving two closes pending.
    StopRoutines("close");
    StartRoutine(CloseSteps(), "close");
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (isBackRemoveDimmer) ui->RemoveDimmerForPopup();
    ui->ResetDimmerPosition();
    GetTransform().SetSiblingIndex(CLOSED_SIBLING_INDEX);
    const engine::Ref<UiMailbox> mailbox = ui->GetMailbox();
    const engine::Ref<UiHome> home = ui->GetHomeUI();
    // The open mailbox is asked before the home screen, so back closes the mailbox first when both
    // are shown. With neither shown, the header's own action applies.
    if (mailbox && mailbox->IsShown()) {
        ui->SetBackButtonDevice(engine::Action<>(*mailbox, &UiMailbox::Hide));
    } else if (home && home->IsShown()) {
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    } else {
        // TODO: the result popup's way out comes first here once the result popup has it.
        ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
    }
}

engine::Routine UiRewardPopup::CloseSteps() {
    const engine::Ref<UiRewardPopup> self(this);
    co_await engine::WaitForSeconds(0.2);
    // The popup may be destroyed during the wait, so the reference is tested before use.
    if (self) SetScreenShown(*self, false);
}

bool UiRewardPopup::IsShown() const { return IsScreenShown(*this); }

void UiRewardPopup::PlaySFXBtnOK() { PlayScreenSound(SFX::button); }

void UiRewardPopup::PlayerSFXBtnBack() { PlayScreenSound(SFX::back_button); }
