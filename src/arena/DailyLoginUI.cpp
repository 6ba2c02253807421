/*
 * Builds the seven login rows from the table and the stored profile, and claims the first row that
 * is open and unclaimed. Control goes in a loop: RefreshDailyLogin picks the row and has its
 * widget claim it, and UnlockDailyLogin records the claim and refreshes once more to redraw. The
 * canClaim flag and the stored login date end that loop, so both must be updated before the second
 * refresh.
 */
#include "arena/DailyLoginUI.h"

#include <algorithm>
#include <charconv>

#include "arena/ArenaScreen.h"
#include "arena/GameManager_Rondix.h"
#include "arena/ListDailyLogin.h"
#include "arena/RewardRow.h"
#include "arena/UIManager_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

namespace {

engine::Ref<GameManager_Rondix> Game() { return FindSingleton<GameManager_Rondix>(); }

} // namespace

void DailyLoginUI::Start() {
    for (std::size_t i = 0; i < labelDay.size(); ++i) labelDay[i]->text = ArenaLabel("lbl_day") + " " + std::to_string(i + 1);
}

void DailyLoginUI::StartQuestDay(std::int64_t today) {
    engine::PlayerPrefs& prefs = engine::Engine::Current()->GetPrefs();
    const std::string stored = prefs.GetString(QUEST_DAY_KEY, "");
    std::int64_t started = 0;
    // The number must also fill the whole text: "12x" yields 12 but leaves a character over, so it
    // counts as unreadable.
    const auto parsed = std::from_chars(stored.data(), stored.data() + stored.size(), started);
    // Any other stored day (an earlier one, a later one after the clock was set back, or text
    // that does not read) starts a new quest day.
    if (parsed.ec == std::errc() && parsed.ptr == stored.data() + stored.size() && started == today) return;
    // Stored before the counters are reset, so another call on the same day returns above.
    prefs.SetString(QUEST_DAY_KEY, std::to_string(today));
    prefs.Save();
    if (const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>()) ui->ResetQuestCount();
}

void DailyLoginUI::RefreshDailyLogin(const std::vector<std::shared_ptr<B_DailyLogin>>& rows, bool check) {
    (void)check;
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return;
    bDailyLogin = rows;
    std::vector<std::string> claimedIds = game->UnlockedDailyLogins();
    const std::int64_t today = Today();
    dayTimeSpan = today;
    // The flag is raised here and lowered by UnlockDailyLogin. The quest day starts even when the
    // table fails the size check below.
    if (game->LastDateLogin() < today) {
        canClaim = true;
        StartQuestDay(today);
    }
    if (rows.size() != DAYS || listDailyLogin.size() < DAYS) return;
    isCanClaim.fill(false);
    isClaimed.fill(false);
    engine::OptRef<ListDailyLogin> toClaim;
    for (std::size_t i = 0; i < DAYS; ++i) {
        const std::shared_ptr<B_DailyLogin>& row = rows[i];
        const engine::Ref<ListDailyLogin>& widget = listDailyLogin[i];
        if (!row) continue;
        // With day 3 claimed last, e is 4: days 1 to 4 pass the test, 1 to 3 are found in the
        // claimed list, and day 4 is left to claim. After a restart the stored day is 0, so the
        // later rows of this pass also get e = 1.
        if (canClaim) {
            int e = game->LastDayLogin();
            if (e == DAYS || e == -1) {
                // The cycle starts again: day 1 with no claims.
                game->SetLastDayLogin(0);
                game->SetUnlockedDailyLogins({});
                claimedIds.clear();
                e = 1;
            } else {
                e += 1;
            }
            isCanClaim[i] = e >= row->day;
        }
        isClaimed[i] = std::ranges::find(claimedIds, row->id) != claimedIds.end();
        widget->panel = engine::Ref<DailyLoginUI>(this);
        widget->SetData(row, isCanClaim[i], isClaimed[i]);
        if (!toClaim && widget->canClaim && !widget->claimed) toClaim = widget;
    }
    // The claim refreshes the calendar again, so it comes after this pass.
    if (toClaim) toClaim->Claim();
}

void DailyLoginUI::UnlockDailyLogin(const std::string& id, int day, bool isGem, int quantity) {
    const engine::Ref<GameManager_Rondix> game = Game();
    if (!game) return;
    std::vector<std::string> claimedIds = game->UnlockedDailyLogins();
    claimedIds.push_back(id);
    // Days count from 1 and the array from 0. A day outside 1 to 7 marks no row here but is still
    // recorded below.
    if (day >= 1 && day <= DAYS) isClaimed[static_cast<std::size_t>(day - 1)] = true;
    game->SetLastDayLogin(day);
    dayTimeSpan = Today();
    game->SetLastDateLogin(dayTimeSpan);
    canClaim = false;
    game->SetUnlockedDailyLogins(std::move(claimedIds));
    RefreshDailyLogin(bDailyLogin, true);
    PayReward(isGem, quantity);
    game->SetLoginCount(game->LoginCount() + 1);
    PlayConfetti();
}

} // namespace arena
