/*
 * Fills the profile popup from a snapshot of one player and runs its buttons. Showing a player
 * stores the snapshot first, and later steps compare its name with the user's nickname to choose
 * between own-profile and other-player controls. The friend entry is filled afterwards, by the
 * sync or by a search answer, and the message and friend-request paths depend on it. Opening takes
 * over the back actions and closing returns them, while `canClick`, set again by a delayed
 * routine, decides whether a close is accepted.
 */
#include "ui/meta/UiPlayerInfo.h"

#include <algorithm>
#include <cstdlib>

#include "control/GameManager.h"
#include "data/B_Trail.h"
#include "data/B_Vovozuv.h"
#include "data/DataViewManager.h"
#include "data/P_Answers.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ResourceManager.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/SocialActions.h"
#include "ui/meta/UiNotification.h"
#include "ui/meta/UiSocialMenu.h"

namespace {

void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Gives an empty reference when there is no UI manager, so callers test the result before using
// it.
engine::Ref<UiSocialMenu> SocialMenu() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    return ui ? ui->GetSocialMenu() : engine::Ref<UiSocialMenu>();
}

std::string SpriteOf(const std::string& name) {
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    // Without a resource manager, or when the lookup has no value, the name itself is used as the
    // sprite name.
    return resources ? resources->GetSprite(name).value_or(name) : name;
}

void SetSprite(const engine::OptRef<engine::Image>& image, const std::string& name) {
    if (image) image->sprite = engine::SpriteName(name);
}

/// Alpha and a vertical pop: from flat to 1.1 in 0.2 s, then back to 1 after 0.2 s.
void PopIn(const engine::RectTransform& target, glm::vec3 from) {
    const engine::Ref<engine::Transform> t(target.GetTransform());
    // The kill must come before the new tweens are started, or it could end them as well.
    engine::Tweens::Kill(target);
    engine::Tweens::Alpha(engine::Ref<engine::GameObject>(target.GetGameObject()), 1.0f, 0.4f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(t, {1, 1.1f, 1}, 0.2f).From(from).SetEase(engine::Ease::IN_QUAD);
    // The 0.2 s delay equals the length of the scale tween above, so the two run one after the
    // other. Changing one of these times means changing the other.
    engine::Tweens::Scale(t, {1, 1, 1}, 0.2f).From(glm::vec3(1, 1.1f, 1)).SetDelay(0.2f).SetEase(engine::Ease::IN_QUAD);
}

// Only fades and scales the target; it deactivates nothing, so a caller that wants the object gone
// must switch it off itself.
void PopOut(const engine::RectTransform& target, float alphaSeconds, glm::vec3 to) {
    const engine::Ref<engine::Transform> t(target.GetTransform());
    engine::Tweens::Kill(target);
    engine::Tweens::Alpha(engine::Ref<engine::GameObject>(target.GetGameObject()), 0.0f, alphaSeconds).From(1.0f).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(t, to, 0.2f).SetEase(engine::Ease::IN_QUAD);
}

} // namespace

std::string UiPlayerInfo::WinRateText(int tenths) {
    // The sign is handled apart from the digits because integer division would lose it: -5 has a
    // whole part of 0, yet must read "-0.5%". In the same way 523 gives "52.3%", and 500 gives
    // "50%" because a zero remainder is left out.
    const int whole = std::abs(tenths) / 10;
    const int rest = std::abs(tenths) % 10;
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(whole);
    if (rest != 0) text += "." + std::to_string(rest);
    return text + "%";
}

// Compares against the stored snapshot, so `currPlayerInfoData` must be set before this is called.
// An empty name or a missing user manager counts as someone else's profile.
bool UiPlayerInfo::IsOwnProfile() const {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    return user && !currPlayerInfoData.playerName.empty() && currPlayerInfoData.playerName == user->Nickname();
}

void UiPlayerInfo::Show(const PlayerInfoData& pd) {
    GetGameObject().SetActive(true);
    GetTransform().SetAsLastSibling();
    if (frame) PopIn(*frame, {1, 0, 1});
    // Drops the entry of the player shown before; otherwise the message button could open a chat
    // with the wrong person.
    nSocialOtherPlayer.reset();
    canClick = false;
    SetShown(addFriendButton, false);
    SetShown(messagesButton, false);
    SetShown(friendRequestedSend, false);

    SetSprite(torqaIcon, SpriteOf(pd.torqaIconName));
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // The background name is built from the header id in the Torqa's table record, not from the id
    // in the snapshot, so it needs the lookup to succeed.
    if (const std::shared_ptr<P_Torqa> torqa = views ? views->GetTorqaByID(pd.torqaIconName) : nullptr)
        SetSprite(backgroundTorqa, SpriteOf("bg_" + torqa->HeaderId()));
    // Has to precede the names routine and `IsOwnProfile`, which both read this field and not
    // `pd`.
    currPlayerInfoData = pd;
    StartRoutine(NamesLater(engine::Ref<UiPlayerInfo>(*this)), "names");
    SetSprite(avatar, pd.avatarSpriteName + "_bg");
    const bool own = IsOwnProfile();
    for (const engine::Ref<engine::GameObject>& mark : addIconGCT)
        if (mark) mark->SetActive(own);
    StartRoutine(AllowClickLater(engine::Ref<UiPlayerInfo>(*this)), "click");

    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        // Both current actions are saved before `Hide` replaces them. In the opposite order `Hide`
        // would save itself, and closing would leave the back keys pointing at a closed popup.
        savedBack = ui->GetBackButtonAction();
        savedHeaderBack = ui->GetHeaderBackButtonAction();
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiPlayerInfo::Hide));
        ui->SetBtnBackCallback(engine::Action<>(*this, &UiPlayerInfo::Hide));
    }
    if (own) {
        if (buttonChooseAvatar) buttonChooseAvatar->interactable = true;
        const engine::Ref<UserDataManager> user = UserDataManager::Instance();
        // Renaming needs a ticket, so the button is offered on the own profile only while the user
        // holds one.
        SetShown(renameButton, user && user->isHaveRenameTicket());
    } else {
        // Another player is treated as a non-friend at first. `SyncPlayerInfoOtherPlayer` swaps
        // this button for the message button when the friend list holds the name.
        SetShown(addFriendButton, true);
        SetShown(messagesButton, false);
        if (buttonChooseAvatar) buttonChooseAvatar->interactable = false;
        SetShown(renameButton, false);
    }

    if (lblPvpWinRateValue) lblPvpWinRateValue->SetText(WinRateText(pd.winRate));
    if (lblPvpMatchValue) lblPvpMatchValue->SetText(std::to_string(pd.totalBattle));
    if (lblPvpRankValue) lblPvpRankValue->SetText(std::to_string(pd.rank));
    if (lblPvpRatingValue) lblPvpRatingValue->SetText(std::to_string(pd.rating));
    DataViewManager::GetRatingPVPTier(pd.rating, {}, rankIcon);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        if (const engine::Ref<UiWinLosePopUp> result = ui->GetWinLosePopUp()) result->SetRatingOld(pd.rating);
    // The equipment record is left out for a Torqa the tables lack.
    const bool known = views && views->GetTorqaByID(pd.torqaIconName);
    SetGCT(known ? &pd.gcte : nullptr);
}

engine::Routine UiPlayerInfo::NamesLater(engine::Ref<UiPlayerInfo> self) {
    co_await engine::WaitForSeconds(0.1);
    if (!self) co_return;
    if (self->lblPlayerName) {
        // Another player's nickname: shown as typed.
        self->lblPlayerName->supportRichText = false;
        self->lblPlayerName->SetText(engine::text::ToUpper(self->currPlayerInfoData.playerName));
    }
    if (self->lblTorqaName) self->lblTorqaName->SetText(engine::text::ToUpper(self->currPlayerInfoData.torqaName));
}

// Ends the click guard that `Show` and `OpenChooseAvatar` begin by clearing `canClick`. Until it
// has run, `Hide` does nothing.
engine::Routine UiPlayerInfo::AllowClickLater(engine::Ref<UiPlayerInfo> self) {
    co_await engine::WaitForSeconds(CLICK_GUARD_SECONDS);
    if (self) self->canClick = true;
}

void UiPlayerInfo::SetGCT(const N_GCTEquipped* gcte) {
    // All three slots are emptied first, so a null record, a missing table entry or an empty id
    // leaves the empty sprite and not the previous player's equipment.
    for (const engine::OptRef<engine::Image>* slot : {&vovozuvIcon, &codexIcon, &trailIcon})
        if (*slot) (*slot)->sprite = emptyGCT;
    if (!gcte) return;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (!views) return;
    if (const auto header = views->GetVovozuvHeader(gcte->g); header && !header->id.empty()) SetSprite(vovozuvIcon, header->id);
    if (const auto header = views->GetTrailHeader(gcte->t); header && !header->id.empty()) SetSprite(trailIcon, header->id);
    // The codex value serves directly as the sprite name, while the other two slots go through a
    // table header.
    if (!gcte->c.empty()) SetSprite(codexIcon, gcte->c);
}

void UiPlayerInfo::Hide() {
    // Within the guard the whole close is skipped, including the sound and the return of the back
    // actions. Callers get no sign of this and carry on with their own next step.
    if (!canClick) return;
    PlayScreenSound(SFX::back_button);
    if (frame) PopOut(*frame, 0.3f, {1, 0.5f, 1});
    GetGameObject().SetActive(false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->RemoveDimmerForPopup();
    if (savedBack) ui->SetBackButtonDevice(*savedBack);
    if (savedHeaderBack) ui->SetBtnBackCallback(*savedHeaderBack);
    // Clearing the saved actions after handing them back means a second `Hide` can't put outdated
    // ones over whatever was installed since.
    savedBack.reset();
    savedHeaderBack.reset();
}

void UiPlayerInfo::UseDimmer(bool dark) {
    if (dimmerBack) dimmerBack->color = dark ? engine::Color(0, 0, 0, 100.0f / 255.0f) : engine::Color(1, 1, 1, 0);
}

// ---- friend state

void UiPlayerInfo::RefreshRequestedList(const P_Social& answer) {
    if (const engine::Ref<UiSocialMenu> social = SocialMenu()) social->RefreshRequestedList(answer);
}

void UiPlayerInfo::SyncPlayerInfoOtherPlayer() {
    const engine::Ref<UiSocialMenu> social = SocialMenu();
    const std::string& name = currPlayerInfoData.playerName;
    // Points into the social screen's own list, so the entry is copied into `nSocialOtherPlayer`
    // and the pointer is not kept.
    const N_Social* friendEntry = nullptr;
    if (social && social->GetFriendList()) {
        const auto& list = *social->GetFriendList();
        const auto it = std::find_if(list.begin(), list.end(), [&](const N_Social& f) { return f.Nickname() == name; });
        if (it != list.end()) friendEntry = &*it;
    }
    // The player's own profile never offers to befriend or message the player.
    if (!IsOwnProfile()) {
        if (friendEntry) {
            nSocialOtherPlayer = *friendEntry;
            SetShown(addFriendButton, false);
            SetShown(messagesButton, true);
        } else if (const engine::Ref<GameManager> game = GameManager::Instance()) {
            game->SearchPlayer(name);
        }
    }
    // Runs for the own profile too: the dimmer and the device back action don't depend on
    // friendship.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->makeDimmerForPopup();
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiPlayerInfo::Hide));
    }
}

void UiPlayerInfo::NotFriend(const std::vector<N_Social>& players) {
    if (IsOwnProfile()) return;
    // Starts from the assumption that a request was already sent, and goes back to the add button
    // only if the checks below show otherwise. With players A and B found and A already asked, a
    // profile of B gets the add button, while a profile of A keeps the request-sent mark.
    SetShown(addFriendButton, false);
    SetShown(messagesButton, false);
    SetShown(friendRequestedSend, true);
    const engine::Ref<UiSocialMenu> social = SocialMenu();
    std::vector<N_Social> notAsked = players;
    if (social) {
        // Works on a copy of the answer. Already asked players are matched by user id, while the
        // shown player is then looked up by nickname.
        std::erase_if(notAsked, [&](const N_Social& p) {
            return std::any_of(social->playersRequested.begin(), social->playersRequested.end(),
                               [&](const N_Social& asked) { return asked.UserID() == p.UserID(); });
        });
    }
    if (notAsked.empty()) return;
    const auto it = std::find_if(notAsked.begin(), notAsked.end(),
                                 [&](const N_Social& p) { return p.Nickname() == currPlayerInfoData.playerName; });
    if (it != notAsked.end()) {
        nSocialOtherPlayer = *it;
        SetShown(addFriendButton, true);
        SetShown(friendRequestedSend, false);
    }
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiPlayerInfo::Hide));
}

// ---- buttons

void UiPlayerInfo::AddFriend() {
    PlayScreenSound(SFX::button);
    if (currPlayerInfoData.playerName.empty()) return;
    // Nothing changes on screen here; the popup closes and the request is recorded only when the
    // callback reports success.
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->AddFriend(currPlayerInfoData.id, currPlayerInfoData.playerName, engine::Action<bool>(*this, &UiPlayerInfo::AddFriendAnswered));
}

void UiPlayerInfo::AddFriendAnswered(bool success) {
    // A failed request leaves the popup open with its buttons as they were.
    if (!success) return;
    Hide();
    // Without an entry from a sync or search there is no record to add to the requested list, so
    // only the close takes place.
    if (!nSocialOtherPlayer) return;
    const N_Social asked = *nSocialOtherPlayer;
    const engine::Ref<UiSocialMenu> social = SocialMenu();
    if (social) {
        social->SetSelectedNSocial(asked);
        // Recording the request here makes a later `NotFriend` for the same user id show the
        // request-sent mark in place of the add button.
        social->playersRequested.push_back(asked);
    }
    if (const engine::Ref<UiNotification> bar = socialactions::NotificationBar()) bar->SetFriendRequestSent(asked.Nickname());
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Rows are hidden only while the social screen is the active menu, so that the player just
    // asked disappears from the list in view.
    if (social && ui && ui->GetMenuActive() == engine::Ref<engine::GameObject>(social->GetGameObject())) {
        for (const engine::Ref<ListSocial>& row : social->GetListSocialCUrrActiveViews())
            if (row && row->GetNSocial().Nickname() == asked.Nickname()) row->GetGameObject().SetActive(false);
    }
}

void UiPlayerInfo::SendMessage() {
    Hide();
    PlayScreenSound(SFX::button);
    // `Hide` keeps `nSocialOtherPlayer`, since only `Show` resets it, so the entry can still be
    // read after the close.
    if (nSocialOtherPlayer) socialactions::OpenPrivateChat(nSocialOtherPlayer->UserID());
}

void UiPlayerInfo::SetAvatar(engine::SpriteName sprite) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetAvatarIcon(std::move(sprite));
}

void UiPlayerInfo::OpenChooseAvatar() {
    // Restarts the guard, so the tap that opens the chooser can't also close something.
    canClick = false;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (chooseAvatar) {
        chooseAvatar->SetActive(true);
        // The chooser is moved out of this popup to the canvas, apart from the frame that is about
        // to shrink. `CloseChooseAvatar` moves it back.
        if (ui && ui->canvas) chooseAvatar->GetTransform().SetParent(engine::Ref<engine::Transform>(ui->canvas->GetTransform()), false);
        chooseAvatar->GetTransform().SetAsLastSibling();
    }
    PlayScreenSound(SFX::button);
    // Only the frame is shrunk away; the popup object stays active, ready for `CloseChooseAvatar`
    // to pop the frame in again.
    if (frame) PopOut(*frame, 0.2f, {0, 0, 0});
    if (chooseAvatar) {
        if (const engine::Ref<engine::RectTransform> panel = chooseAvatar->GetComponent<engine::RectTransform>()) PopIn(*panel, {1, 0, 1});
    }
    StartRoutine(AllowClickLater(engine::Ref<UiPlayerInfo>(*this)), "click");
    // Only the device key is redirected. The saved actions are untouched, so the final `Hide`
    // still restores those from before the popup opened.
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiPlayerInfo::CloseChooseAvatar));
}

void UiPlayerInfo::CloseChooseAvatar() {
    PlayScreenSound(SFX::back_button);
    if (chooseAvatar) {
        chooseAvatar->GetTransform().SetParent(engine::Ref<engine::Transform>(GetTransform()), false);
        chooseAvatar->GetTransform().SetAsLastSibling();
    }
    if (frame) PopIn(*frame, {0, 0, 0});
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice(engine::Action<>(*this, &UiPlayerInfo::Hide));
    // The panel goes at once; its own closing tween would not be seen.
    if (chooseAvatar) chooseAvatar->SetActive(false);
}

void UiPlayerInfo::GoToTorqaList() {
    // `canClick` is tested here because `Hide` would otherwise ignore the call during the guard
    // and the list would open with the popup still up.
    if (!IsOwnProfile() || !canClick) return;
    PlayScreenSound(SFX::button);
    Hide();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && ui->GetCurrentState() != UIManager::ViewState::ManageTorqa) ui->ShowManageTorqaList();
}

void UiPlayerInfo::GoToView(int viewState) {
    // Closing comes before the switch so that the back actions `Hide` restores can't overwrite any
    // the new view installs. A view that is already current is not set again.
    Hide();
    PlayScreenSound(SFX::button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    const auto view = static_cast<UIManager::ViewState>(viewState);
    if (ui->GetCurrentState() != view) ui->SetState(view, true);
}

void UiPlayerInfo::GoToVovozuv() { GoToView(static_cast<int>(UIManager::ViewState::SelectVovozuv)); }
void UiPlayerInfo::GoToCodex() { GoToView(static_cast<int>(UIManager::ViewState::SelectCodex)); }
void UiPlayerInfo::GoToTrail() { GoToView(static_cast<int>(UIManager::ViewState::SelectTrail)); }

void UiPlayerInfo::OpenRenamePopUp() {
    // Closed first, because `Hide` also removes the dimmer and resets the back actions, which
    // could undo the setup of the rename popup if it ran later.
    Hide();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowPopup(UIManager::Popup::RenamePopup);
}

void UiPlayerInfo::BackToHome() {
    PlayScreenSound(SFX::back_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}
