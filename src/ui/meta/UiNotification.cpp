#include "ui/meta/UiNotification.h"

#include <algorithm>

#include "control/ControlMessages.h"
#include "data/N_Social.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "services/ResourceManager.h"

namespace {

using Kind = UiNotification::Kind;

constexpr const char* SEQUENCE_GROUP = "sequence";
// One routine group a kind, so that a kind's toast can be ended alone.
constexpr std::array<const char*, UiNotification::KIND_COUNT> GROUPS = {
    "achievement", "dailyMission", "mail", "message", "friendRequest", "megaStage", "gigaStage",
    "mailSent", "mailDeleted", "friendRequestSent", "friendAccepted", "friendRejected", "friendRemoved", "itemSold",
};
// The kinds of the toast sequence, in its order.
constexpr std::array<Kind, 7> SEQUENCE = {Kind::ACHIEVEMENT, Kind::DAILY_MISSION, Kind::MAIL, Kind::MESSAGE,
                                          Kind::FRIEND_REQUEST, Kind::MEGA_STAGE, Kind::GIGA_STAGE};

const char* Group(Kind kind) { return GROUPS[static_cast<std::size_t>(kind)]; }

bool IsListKind(Kind kind) {
    return kind == Kind::ACHIEVEMENT || kind == Kind::DAILY_MISSION || kind == Kind::FRIEND_REQUEST;
}

std::string Label(const char* key) { return ControlLabel(key); }

// A label with a player's name put into its {0}, the name shown as typed.
std::string LabelWithName(const char* key, std::string_view name) {
    return server::Util::GetFormattedString(Label(key), engine::EscapeRichText(name));
}

// Adds a name once; true when it was added.
bool AddPending(std::optional<std::vector<std::string>>& list, int& count, std::string name) {
    if (name.empty()) return false;
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), name) != list->end()) return false;
    list->push_back(std::move(name));
    count = static_cast<int>(list->size());
    return true;
}

// Removes the oldest name after its toast has run.
void RemoveFirst(std::optional<std::vector<std::string>>& list, int& count) {
    if (list && !list->empty()) list->erase(list->begin());
    count = list ? static_cast<int>(list->size()) : 0;
}

} // namespace

UiNotification::Appearance UiNotification::AppearanceOf(Kind kind, std::string_view argument) {
    const auto row = [](const char* sprite, float size, std::string text) {
        return Appearance{sprite, false, size, false, false, std::move(text), {}};
    };
    switch (kind) {
    case Kind::ACHIEVEMENT:
        return {"symbol_achievement", true, 40, true, false, Label("lbl_achievement_unlocked"), std::string(argument)};
    case Kind::DAILY_MISSION:
        return {"symbol_daily", false, 30, true, false, Label("lbl_mission_unlocked"), std::string(argument)};
    case Kind::MAIL: return row("symbol_mail", 30, Label("lbl_you_got_mail"));
    case Kind::MESSAGE: return row("symbol_mail", 30, Label("lbl_you_got_message"));
    case Kind::FRIEND_REQUEST: return row("symbol_social", 40, LabelWithName("lbl_new_friend_request", argument));
    case Kind::MEGA_STAGE: return row("button_m_glow", 40, Label("lbl_unlock_mega_rank"));
    case Kind::GIGA_STAGE: return row("button_g_glow", 40, Label("lbl_unlock_giga_rank"));
    case Kind::MAIL_SENT: return row("symbol_mail", 30, Label("lbl_mail_sended"));
    case Kind::MAIL_DELETED: return row("symbol_mail", 30, Label("lbl_mail_deleted"));
    case Kind::FRIEND_REQUEST_SENT: return row("symbol_social", 40, LabelWithName("lbl_friend_req_send", argument));
    case Kind::FRIEND_ACCEPTED: return row("symbol_social", 40, LabelWithName("lbl_social_accepted", argument));
    case Kind::FRIEND_REJECTED: return row("symbol_social", 40, LabelWithName("lbl_social_rejected", argument));
    case Kind::FRIEND_REMOVED: return row("symbol_social", 40, std::string(argument));
    case Kind::ITEM_SOLD: {
        Appearance look = row("symbol_coin", 30, Label("lbl_sold") + " " + std::string(argument) + " Bit");
        look.soldRow = true;
        return look;
    }
    }
    return {};
}

void UiNotification::SetAchievement(std::string achievementName) {
    if (AddPending(achievementList, isHaveAchievement, std::move(achievementName)) && IsBarActive()) StartSequence();
}

void UiNotification::SetDailyMission(std::string missionName) {
    if (AddPending(dailyMissionList, isHaveDailyMission, std::move(missionName)) && IsBarActive()) StartSequence();
}

void UiNotification::SetNewFriendRequest(const N_Social& nSocial) {
    if (nSocial.Nickname().empty()) return;
    friendRequestList.push_back(nSocial.Nickname());
    if (IsBarActive()) StartSequence();
}

void UiNotification::SetHaveMail() { RaiseFlag(Kind::MAIL); }
void UiNotification::SetHaveMessage() { RaiseFlag(Kind::MESSAGE); }
void UiNotification::SetUnlockMegaRank() { RaiseFlag(Kind::MEGA_STAGE); }
void UiNotification::SetUnlockGigaRank() { RaiseFlag(Kind::GIGA_STAGE); }

bool& UiNotification::FlagOf(Kind kind) {
    switch (kind) {
    case Kind::MAIL: return isHaveMail;
    case Kind::MESSAGE: return isHaveMessage;
    case Kind::MEGA_STAGE: return isHaveUnlockMegaRankStage;
    default: return isHaveUnlockGigaRankStage;
    }
}

void UiNotification::RaiseFlag(Kind kind) {
    FlagOf(kind) = true;
    if (!IsBarActive()) return;   // pending until the header is shown again
    StopRoutines(Group(kind));
    EndToast(kind);
    StartSequence();
}

void UiNotification::SetMailSent() { StartOneOff(Kind::MAIL_SENT, {}); }
void UiNotification::SetMailDeleted() { StartOneOff(Kind::MAIL_DELETED, {}); }
void UiNotification::SetFriendRequestSent(std::string nickname) { StartOneOff(Kind::FRIEND_REQUEST_SENT, std::move(nickname)); }
void UiNotification::SetFriendAccepted(std::string nickname) { StartOneOff(Kind::FRIEND_ACCEPTED, std::move(nickname)); }
void UiNotification::SetFriendRejected(std::string nickname) { StartOneOff(Kind::FRIEND_REJECTED, std::move(nickname)); }
void UiNotification::SetFriendRemoved(std::string name) { StartOneOff(Kind::FRIEND_REMOVED, std::move(name)); }
void UiNotification::SetItemSold(std::string bit) { StartOneOff(Kind::ITEM_SOLD, std::move(bit)); }

void UiNotification::ShowNotification() {
    if (!IsBarActive()) return;
    StopRoutines(SEQUENCE_GROUP);
    for (const Kind kind : SEQUENCE) {
        StopRoutines(Group(kind));
        EndToast(kind);
    }
    StartSequence();
}

void UiNotification::DisableFrame() {
    StopAllRoutines();
    shown.clear();
    notreadyNewNotif = false;
    if (frame) frame->SetActive(false);
}

void UiNotification::OnDisable() {
    // Hiding the bar ends its routines; what they showed goes with them.
    shown.clear();
    if (frame) frame->SetActive(false);
}

bool UiNotification::IsBarActive() const { return IsEnabled() && GetGameObject().ActiveInHierarchy(); }

bool UiNotification::IsRunning(Kind kind) const {
    return engine::IsRoutineRunning(running[static_cast<std::size_t>(kind)]);
}

bool UiNotification::ListToastOnScreen() const {
    return std::any_of(shown.begin(), shown.end(), [](const auto& entry) { return IsListKind(entry.first); });
}

void UiNotification::StartSequence() { StartRoutine(StartNotification(), SEQUENCE_GROUP); }

void UiNotification::StartOneOff(Kind kind, std::string argument) {
    if (!IsBarActive()) return;   // a one-off notice while the bar is hidden is dropped
    StopRoutines(Group(kind));
    running[static_cast<std::size_t>(kind)] = StartRoutine(
        kind == Kind::ITEM_SOLD ? ItemSoldToast(std::move(argument)) : OneOffToast(kind, std::move(argument)), Group(kind));
}

engine::Routine UiNotification::StartNotification() {
    // A list toast cut short leaves the flag set; one still on screen keeps it.
    notreadyNewNotif = ListToastOnScreen();
    for (const Kind kind : SEQUENCE) {
        // A kind already on screen (from another start of the sequence) is not shown twice.
        if (IsRunning(kind)) continue;
        const engine::RoutineHandle toast =
            StartRoutine(IsListKind(kind) ? ListToast(kind) : FlagToast(kind), Group(kind));
        running[static_cast<std::size_t>(kind)] = toast;
        if (engine::IsRoutineRunning(toast)) co_await engine::WaitWhile([toast] { return engine::IsRoutineRunning(toast); });
    }
}

engine::Routine UiNotification::ListToast(Kind kind) {
    co_await engine::WaitForFixedUpdate();
    std::string entry;
    if (kind == Kind::ACHIEVEMENT && isHaveAchievement > 0 && achievementList && !achievementList->empty())
        entry = achievementList->front();
    else if (kind == Kind::DAILY_MISSION && isHaveDailyMission > 0 && dailyMissionList && !dailyMissionList->empty())
        entry = dailyMissionList->front();
    else if (kind == Kind::FRIEND_REQUEST && !friendRequestList.empty())
        entry = friendRequestList.front();
    if (entry.empty() || notreadyNewNotif) co_return;

    notreadyNewNotif = true;
    if (kind == Kind::FRIEND_REQUEST) friendRequestList.erase(friendRequestList.begin());
    ShowToast(kind, AppearanceOf(kind, entry));
    co_await engine::WaitForSeconds(timer);

    bool more = false;
    if (kind == Kind::ACHIEVEMENT) {
        RemoveFirst(achievementList, isHaveAchievement);
        more = isHaveAchievement > 0;
    } else if (kind == Kind::DAILY_MISSION) {
        RemoveFirst(dailyMissionList, isHaveDailyMission);
        more = isHaveDailyMission > 0;
    } else {
        isHaveFriendRequest = static_cast<int>(friendRequestList.size());
        more = isHaveFriendRequest > 0;
    }
    // The next entry follows on the same frame; the last one hides it and starts the others.
    notreadyNewNotif = false;
    if (more) {
        running[static_cast<std::size_t>(kind)] = StartRoutine(ListToast(kind), Group(kind));
    } else {
        // This toast is done: the sequence started now may show any kind.
        running[static_cast<std::size_t>(kind)] = {};
        EndToast(kind);
        StartSequence();
    }
}

engine::Routine UiNotification::FlagToast(Kind kind) {
    if (!FlagOf(kind)) co_return;
    ShowToast(kind, AppearanceOf(kind, {}));
    co_await engine::WaitForSeconds(timer);
    FlagOf(kind) = false;
    EndToast(kind);
}

engine::Routine UiNotification::OneOffToast(Kind kind, std::string argument) {
    ShowToast(kind, AppearanceOf(kind, argument));
    co_await engine::WaitForSeconds(timer);
    EndToast(kind);
    if (kind == Kind::FRIEND_REQUEST_SENT) co_await engine::WaitForFixedUpdate();
}

engine::Routine UiNotification::ItemSoldToast(std::string bit) {
    const Appearance look = AppearanceOf(Kind::ITEM_SOLD, bit);
    Appearance opening = look;
    opening.title.clear();
    ShowToast(Kind::ITEM_SOLD, opening);
    co_await engine::WaitForSeconds(0.1);
    ShowToast(Kind::ITEM_SOLD, look);
    co_await engine::WaitForSeconds(timer);
    EndToast(Kind::ITEM_SOLD);
}

void UiNotification::ShowToast(Kind kind, Appearance look) {
    const bool opening = !frame || !frame->ActiveSelf();
    const auto same = [kind](const auto& entry) { return entry.first == kind; };
    const bool again = std::any_of(shown.begin(), shown.end(), same);
    shown.erase(std::remove_if(shown.begin(), shown.end(), same), shown.end());
    shown.emplace_back(kind, std::move(look));
    Apply(shown.back().second);
    if (!frame || (again && !opening)) return;
    frame->SetActive(true);
    // Every toast opens: widening from nothing and fading in.
    if (frameRectTransform) {
        engine::Tweens::Kill(*frameRectTransform);
        engine::Tweens::Scale(frameRectTransform, {1, 1, 1}, 0.1f).From(glm::vec3{0, 1, 1}).SetEase(engine::Ease::IN_QUAD);
    }
    engine::Tweens::Alpha(frame, 1, 0.2f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
}

void UiNotification::EndToast(Kind kind) {
    const auto it = std::find_if(shown.begin(), shown.end(), [kind](const auto& entry) { return entry.first == kind; });
    if (it == shown.end()) return;
    const bool wasOnTop = it + 1 == shown.end();
    shown.erase(it);
    // The toast ends its own time; one that still runs under it takes the frame back.
    if (shown.empty()) {
        if (frame) frame->SetActive(false);
    } else if (wasOnTop) {
        Apply(shown.back().second);
    }
}

void UiNotification::Apply(const Appearance& look) {
    if (icon) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        const std::optional<std::string> sprite = resources ? resources->GetSprite(look.iconSprite) : std::nullopt;
        if (sprite) icon->sprite = *sprite;
        else if (!look.iconOnlyWhenPresent) icon->sprite = {};
        if (const engine::Ref<engine::RectTransform> rect = icon->GetGameObject().GetComponent<engine::RectTransform>())
            rect->sizeDelta = {look.iconSize, look.iconSize};
    }
    if (oneRow) oneRow->SetActive(!look.twoRows);
    if (twoRow) twoRow->SetActive(look.twoRows);
    if (titleOnRowOneLine) {
        titleOnRowOneLine->GetGameObject().SetActive(!look.twoRows && !look.soldRow);
        if (!look.twoRows && !look.soldRow) titleOnRowOneLine->SetText(look.title);
    }
    if (titleOnRowTwoLine) titleOnRowTwoLine->GetGameObject().SetActive(false);
    if (look.twoRows) {
        if (titleTwoRow) titleTwoRow->SetText(look.title);
        if (subtitleTwoRow) subtitleTwoRow->SetText(look.subtitle);
    }
    if (sold) {
        sold->GetGameObject().SetActive(look.soldRow);
        if (look.soldRow) sold->SetText(look.title);
    }
}
