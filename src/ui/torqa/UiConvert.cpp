/*
 * Plays the result screen for a built or evolved top, a received item, or a companion. Show resets
 * the screen and turns the device back key off; one of the three Set...Convert methods then hides
 * the build controls through StartResult and starts a timed reveal. When a frame pops, the back
 * key is bound to BackButton, which leads to Hide. The reveals run on the screen manager under the
 * names "convert" and "convertItem", so they do not depend on this screen being active. Routines
 * take a reference to the screen and test it after waiting, since it may be gone by then.
 */
#include "ui/torqa/UiConvert.h"

#include <vector>

#include "control/GameManager.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "services/AudioManager.h"
#include "services/ResourceManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/meta/UiNotification.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/TorqaScreenHelpers.h"
#include "ui/torqa/UiManageTorqaList.h"

namespace {

using torqaui::Alive;
using torqaui::SetShown;

// A name with no known sprite leaves the image as it was instead of blanking it.
void SetSprite(const engine::Ref<engine::Image>& image, std::string_view name) {
    if (!Alive(image)) return;
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    if (const std::optional<std::string> sprite = resources ? resources->GetSprite(name) : std::nullopt) image->sprite = *sprite;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (Alive(text)) text->SetText(value);
}

// Without the data manager the key itself is returned, so a label shows its key and not an empty
// text.
std::string Label(std::string_view key) {
    const engine::Ref<DataManager> data = DataManager::Instance();
    return data ? data->GetLabel(key) : std::string(key);
}

bool Tutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial;
}

// May be empty even during the tutorial, so callers test the result before using it.
engine::Ref<TutorialManager> Tutor() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game ? engine::Ref<TutorialManager>(game->tutorialManager) : engine::Ref<TutorialManager>();
}

engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<engine::RectTransform>& t) {
    return Alive(t) ? t->GameObjectRef() : engine::Ref<engine::GameObject>();
}

/// The top a received item is a part of; null for other items.
std::shared_ptr<P_Torqa> TopOfPart(const std::string& itemId) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetTorqaByItem(itemId) : nullptr;
}

} // namespace

void UiConvert::OnEnable() { StartRoutine(NicknameLater(engine::Ref<UiConvert>(this))); }

// A static routine holding its own reference, not a member using this: the screen can be destroyed
// during the wait, and the check after it would then have nothing valid to read.
engine::Routine UiConvert::NicknameLater(engine::Ref<UiConvert> screen) {
    co_await engine::WaitForSeconds(0.1);
    if (!Alive(screen)) co_return;
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (users) SetText(screen->lblNamePlayer, users->Nickname());
}

void UiConvert::SetLabel(engine::OptRef<engine::Text> label, std::string key) {
    StartRoutine(LabelLater(engine::Ref<UiConvert>(this), std::move(label), std::move(key)));
}

// The key and label are taken by value so that they live in the routine across the wait. The text
// is looked up after the 0.1 s, so it reflects the labels loaded at that moment.
engine::Routine UiConvert::LabelLater(engine::Ref<UiConvert> screen, engine::OptRef<engine::Text> label, std::string key) {
    co_await engine::WaitForSeconds(0.1);
    if (Alive(screen) && label) SetText(label, Label(key));
}

// The id may be empty; SetTorqaConvert then uses the top's own sprite as the icon.
void UiConvert::Show(std::string id) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice({});
    itemId = std::move(id);
    // Dropping the last item makes UseItem do nothing until a new item result has popped.
    itemConverted.reset();
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (users) SetText(lblNamePlayer, users->Nickname());
    SetSprite(itemIcon, itemId);
    SetShown(backButton, false);
    const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>();
    if (const engine::Ref<engine::Image> avatar = header ? engine::Ref<engine::Image>(header->GetAvatar()) : engine::Ref<engine::Image>();
        Alive(avatar) && Alive(avatarPlayer))
        avatarPlayer->sprite = avatar->sprite;
    // The start and the end of this tween are the same flat scale, so the frames collapse at once
    // and no shrinking is seen.
    for (const engine::Ref<engine::RectTransform>& frame : {frameGetItem, frameGetTorqa})
        if (Alive(frame)) engine::Tweens::Scale(frame, {0.0f, 0.0f, 1.0f}, 0.1f).From(glm::vec3(0.0f, 0.0f, 1.0f));
    const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>();
    if (view) SetShown(view->GetContainerVovozuv(), false);
    SetScreenShown(*this, true);
    SetShown(buildButton, false);
    // Stays hidden until ShowFrameGetTorqa turns it on.
    SetShown(vovozuv, false);
    // The tutorial is told last, when the screen is already shown and reset.
    if (Tutorial())
        if (const engine::Ref<TutorialManager> tutor = Tutor()) tutor->OnBuildedTorqa();
}

void UiConvert::Hide() {
    SetScreenShown(*this, false);
    // The item routine runs on the screen manager and would go on after this screen closes. Left
    // running, it would pop the frame and bind the back key to a hidden screen.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StopRoutines("convertItem");
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeBGMClip(BGM::menu);
}

// Common start of the three results. The back key is turned off here as well as in Show, because a
// result can follow another one that had already enabled it. SetItemConvert passes true for the
// item frame; the other two pass false, which hides a frame left from an earlier item.
void UiConvert::StartResult(bool showItemFrame) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice({});
    SetShown(ObjectOf(frameGetItem), showItemFrame);
    SetShown(backButton, false);
    // The icons shrink from full size to nothing over 0.3 s, making room for the reveal.
    for (const engine::Ref<engine::RectTransform>& icon : {item, glow})
        if (Alive(icon)) engine::Tweens::Scale(icon, {0.0f, 0.0f, 1.0f}, HIDE_ITEM_SECONDS).From(glm::vec3(1.0f));
    SetShown(buildButton, false);
}

// From 0 to 0.2 s the frame grows from 0 to 1.1, and from 0.2 to 0.4 s it settles at 1. The fade
// ends at 0.3 s, halfway through the settling.
void UiConvert::Pop(const engine::Ref<engine::RectTransform>& frame) {
    if (!Alive(frame)) return;
    engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.1f}, POP_SECONDS).From(glm::vec3(0.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(frame, {1.0f, 1.0f, 1.0f}, POP_SECONDS)
        .From(glm::vec3(1.1f))
        .SetDelay(POP_SECONDS)
        .SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(frame->GameObjectRef(), 1.0f, FADE_SECONDS).From(0.0f).SetEase(engine::Ease::IN_QUAD);
}

// Called once a result frame has been started, by ShowFrameGetTorqa and at the end of
// ItemFrameSteps. Until then the player cannot leave with the device key.
void UiConvert::SetBackEnabled() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiConvert::BackButton));
}

// The reveal starts before the record is checked, so a top missing from the data still gets its
// animation, with a "not yet implemented" text. In that case nothing is added to the collection
// and no request is sent.
void UiConvert::SetTorqaConvert(std::string torqaId, bool isBuild) {
    if (itemId.empty()) SetSprite(itemIcon, torqaId);
    StartResult(false);
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<P_Torqa> record = views ? views->GetTorqaByIDRef(torqaId) : nullptr;
    PlayScreenSound(isBuild ? SFX::convert_torqa : SFX::evolve_torqa);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->StartRoutine(ui->DisplayTorqaPreview(torqaId, 1, isBuild ? 1 : 2, engine::Ref<UiConvert>(this)), "convert");
    if (!record) {
        SetText(lblGetTorqa, Label("lbl_not_yet_implemented"));
        return;
    }
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (users) {
        const std::vector<std::shared_ptr<P_Torqa>> updated{record};
        // Must come before RaiseRankNotice, which counts the owned tops of the rank and expects
        // this one to be among them.
        users->UpdateTorqa(&updated);
    }
    if (isBuild) {
        SetText(lblGetTorqa, server::Util::GetFormattedString(Label("lbl_get_torqa"), record->Name()));
    } else {
        // A top without a rank gives empty colour and rank texts; the message is still built.
        const std::string colour = record->rank ? record->rank->Color() : std::string();
        const std::string rankName = record->rank ? record->rank->n : std::string();
        SetText(lblGetTorqa, server::Util::GetFormattedString(Label("lbl_torqa_evolved"), record->Name(), colour, rankName));
    }
    RaiseRankNotice(*record);
    // During the tutorial no change request is sent, though the collection and the notice above
    // have been handled.
    if (Tutorial()) return;
    // The equipped line's new form is asked of the server; its answer equips it and changes the
    // background, so nothing is equipped here before the server agrees.
    const std::shared_ptr<P_Torqa> equipped = users ? users->TorqaEquipped() : nullptr;
    // Header ids are compared, not torqa ids, because an evolved form has a new id but stays in
    // the same line. A result from another line leaves the equipped top alone.
    if (equipped && equipped->HeaderId() == record->HeaderId())
        if (const engine::Ref<GameManager> game = GameManager::Instance()) game->ChangeTorqa(torqaId, {});
}

void UiConvert::RaiseRankNotice(const P_Torqa& torqa) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>();
    const engine::Ref<UiNotification> bar = header ? engine::Ref<UiNotification>(header->GetUiNotificationBar()) : engine::Ref<UiNotification>();
    if (!users || !bar || !torqa.rank) return;
    // Only a top of the rank itself can be the player's first of it.
    const int rank = torqa.rank->id;
    // The new top is already in the collection, so a count of 1 means it is the first of its rank;
    // 2 means the player had one before, and no notice is raised.
    if (users->GetHaveTorqaRank(rank) != 1) return;
    // Mega and Giga have notices; a first top of another rank passes silently.
    if (rank == static_cast<int>(TorqaRank::Mega)) bar->SetUnlockMegaRank();
    else if (rank == static_cast<int>(TorqaRank::Giga)) bar->SetUnlockGigaRank();
}

void UiConvert::SetItemConvert(std::string id, std::string value) {
    StartResult(true);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>()) view->PlayConvertVfx();
    PlayScreenSound(SFX::convert_torqa);
    // On the screen manager, which is never hidden: the answer may come before the screen shows.
    engine::Component& host = ui ? static_cast<engine::Component&>(*ui) : static_cast<engine::Component&>(*this);
    host.StartRoutine(ItemFrameSteps(engine::Ref<UiConvert>(this), std::move(id), std::move(value)), "convertItem");
}

engine::Routine UiConvert::ItemFrameSteps(engine::Ref<UiConvert> screen, std::string id, std::string value) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice({});
    co_await engine::WaitForSeconds(ITEM_FRAME_DELAY);
    if (!Alive(screen)) co_return;
    // There is no wait between the pop and the lines below, so icon, quantity and texts are filled
    // in the same step in which the frame starts to grow from zero.
    Pop(screen->frameGetItem);
    SetSprite(screen->itemGetIcon, id);
    SetText(screen->lblItemValueGet, value);
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // From here on UseItem works, as it depends on this record.
    screen->itemConverted = views ? views->GetItemByID(id) : nullptr;
    // The "already have" text needs both the item record and a top it is a part of. Other items
    // show just their icon and quantity.
    if (const std::shared_ptr<P_Torqa> top = TopOfPart(id); top && screen->itemConverted) {
        const std::string itemName = engine::text::ToUpper(screen->itemConverted->name);
        const std::string text = server::Util::GetFormattedString(Label("lbl_already_have_torqa"), engine::text::ToUpper(top->Name()),
                                                                  screen->itemConverted->name);
        SetText(screen->lblGetItem, engine::text::ToUpper(text) + " " + itemName);
        SetText(screen->convertedPartName, itemName);
    }
    // Outside the condition above, so the player can leave after an item that belongs to no top as
    // well.
    screen->SetBackEnabled();
}

void UiConvert::SetVovozuvConvert(std::string vovozuvId, int level, bool isBuild) {
    StartResult(false);
    PlayScreenSound(SFX::convert_torqa);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->StartRoutine(ui->DisplayVovozuvPreview(engine::Ref<UiConvert>(this), isBuild), "convert");
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // An unknown companion gives an empty name, and the level is still shown.
    const std::optional<B_VovozuvHeader> header = views ? views->GetVovozuvByID(vovozuvId) : std::nullopt;
    // LEVEL_COLOR opens the colour tag and ends in " V", so level 3 adds a coloured " V3" after
    // the message; the closing tag is added here.
    SetText(lblGetTorqa, server::Util::GetFormattedString(Label("lbl_get_torqa"), header ? header->n : std::string()) +
                             LEVEL_COLOR + std::to_string(level) + "</color>");
}

void UiConvert::ShowFrameGetTorqa() {
    Pop(frameGetTorqa);
    SetShown(vovozuv, true);
    SetBackEnabled();
}

// The screen manager changes menus first, then the tutorial moves on, and this screen hides last.
void UiConvert::BackButton() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->BackFromConvertMenu();
    if (Tutorial()) {
        if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SetTutorialStep(5);
        if (const engine::Ref<TutorialManager> tutor = Tutor()) {
            // The phase is set before OnCloseConvertMenu, so that the handler already sees 5. The
            // step in the user data is set separately, just above.
            tutor->tutorialPhase = 5;
            tutor->OnCloseConvertMenu();
        }
    }
    Hide();
}

// Goes from a received part to the top it belongs to: header and manage preview are brought up
// first, then the list opens that top. If the part has no top, the list call is skipped. This
// method does not hide the screen itself.
void UiConvert::UseItem() {
    if (!itemConverted) return;
    PlayScreenSound(SFX::button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (const engine::Ref<UiHeader> header = ui->GetHeaderUI()) header->Show();
    if (const engine::Ref<Torqa3DView> view = ui->GetTorqa3dView()) view->SetManagePreview();
    if (const std::shared_ptr<P_Torqa> top = TopOfPart(itemConverted->id))
        if (const engine::Ref<UiManageTorqaList> list = ui->GetManageTorqaList()) list->EvolveOnHome(top->id);
}
