/*
 * Turns incoming notices into pending state on the component. Achievement and mission names pass
 * through one helper that skips empty and repeated names, friend requests are appended directly,
 * and the mail, message and rank-stage notices each raise a flag that stays up however often it is
 * set.
 */
#include "ui/meta/UiNotification.h"

#include <algorithm>

#include "data/N_Social.h"

namespace {
// Adds a name once; true when it was added.
bool AddPending(std::optional<std::vector<std::string>>& list, int& count, std::string name) {
    if (name.empty()) return false;
    // The list is created only once a non-empty name arrives, so an empty call leaves it absent.
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), name) != list->end()) return false;
    list->push_back(std::move(name));
    // Taken from the list instead of counted up, so it can't drift: a second distinct name gives
    // 2, and repeating it leaves 2.
    count = static_cast<int>(list->size());
    return true;
}
} // namespace

// Pending state only so far: the toasts themselves come with the bar's template.
void UiNotification::SetAchievement(std::string achievementName) {
    AddPending(achievementList, isHaveAchievement, std::move(achievementName));
}
void UiNotification::SetDailyMission(std::string missionName) {
    AddPending(dailyMissionList, isHaveDailyMission, std::move(missionName));
}
void UiNotification::SetNewFriendRequest(const N_Social& nSocial) {
    // There is no duplicate check here, and `isHaveFriendRequest` is left as it was.
    if (!nSocial.Nickname().empty()) friendRequestList.push_back(nSocial.Nickname());
}
void UiNotification::SetHaveMail() { isHaveMail = true; }
void UiNotification::SetHaveMessage() { isHaveMessage = true; }
void UiNotification::SetUnlockMegaRank() { isHaveUnlockMegaRankStage = true; }
void UiNotification::SetUnlockGigaRank() { isHaveUnlockGigaRankStage = true; }
void UiNotification::SetMailSent() {}
void UiNotification::SetMailDeleted() {}
void UiNotification::SetFriendRequestSent(std::string) {}
void UiNotification::SetFriendAccepted(std::string) {}
void UiNotification::SetFriendRejected(std::string) {}
void UiNotification::SetFriendRemoved(std::string) {}
void UiNotification::SetItemSold(std::string) {}
void UiNotification::ShowNotification() {}
void UiNotification::DisableFrame() {
    if (frame) frame->SetActive(false);
}
