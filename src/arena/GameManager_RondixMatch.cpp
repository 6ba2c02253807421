// The arena controller's match: the staged matchmaking, the start of play, eliminations with the
// live top-four list, the end with its slow motion and payout, the clean-up and the lookups.
#include "arena/GameManager_Rondix.h"

#include <algorithm>
#include <cstdio>

#include "arena/ArenaMatchRules.h"
#include "arena/AudioManager_Rondix.h"
#include "arena/DatabaseManager_Rondix.h"
#include "arena/GUtil_Rondix.h"
#include "arena/MainCamera_Rondix.h"
#include "arena/P_Torqa_Rondix.h"
#include "arena/SDKController.h"
#include "arena/Torqa_Rondix.h"
#include "arena/TorqaCanvas.h"
#include "arena/UIGameplayMenu.h"
#include "arena/UIHomeMenu.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UIMatchmaking.h"
#include "arena/UIResult.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Analytics.h"
#include "engine/device/OutsideServices.h"
#include "engine/physics/Rigidbody.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace arena {

namespace {

// The difficulty at multiplier 1.
constexpr float BASE_SPEED = 30.0f;
constexpr float BASE_MAX_SPEED = 50.0f;
constexpr float BASE_BOUNCE = 1.2f;
constexpr float BASE_MAX_BOUNCE = 2.0f;
/// Time scale of the end of a match, and how long (scaled) it lasts.
constexpr float SLOW_MOTION = 0.5f;
// This is scaled time: one second at a time scale of 0.5 lasts two seconds on the clock.
constexpr double SLOW_MOTION_SECONDS = 1.0;
/// Between the last join and the start of play.
constexpr double BEFORE_PLAY_SECONDS = 1.0;

// Without a database the key itself is returned, so the caller still has some text to show.
std::string Label(const std::string& key) {
    const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance();
    return database ? database->uis.GetContentByName(key) : key;
}

// Pads with a zero, so 7 gives "07" and 42 gives "42"; longer numbers are written in full.
std::string TwoDigits(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return digits;
}

// A label that is not set in the scene is skipped, so callers need no check of their own.
void WriteLabel(const engine::OptRef<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

bool IsPlayer(const engine::OptRef<Torqa_Rondix>& top) {
    return top && top->torqaType == Enums_Rondix::TorqaType::Player;
}

engine::Ref<UIManager_Rondix> Screens() { return UIManager_Rondix::Instance(); }

} // namespace

// Scales the fixed base values by the level's multiplier, not the current fields, so repeated
// calls do not build up: at 1.5 the speeds are 45 and 75 and the bounces 1.8 and 3.0 each time.
// Without a database or a level row the earlier values stay.
void GameManager_Rondix::SetDifficult() {
    const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance();
    if (!database) return;
    const std::shared_ptr<B_Stage_Rondix> stage = database->stages.GetStage(LevelPlayer());
    if (!stage) return;
    const float m = stage->MultiplierEnemy();
    baseSpeed = BASE_SPEED * m;
    maxSpeed = BASE_MAX_SPEED * m;
    baseBounce = BASE_BOUNCE * m;
    maxBounce = BASE_MAX_BOUNCE * m;
    // The row counts only the opponents; the one added is the player's own top.
    totalParticipant = stage->EnemysCount() + 1;
}

// Stamps the event with the current tick count, which both MatchStart and StartPlay set back to
// zero.
void GameManager_Rondix::ReportMatchEvent(MatchEvent::KIND kind, std::string top, std::string other, int count) {
    onMatchEvent.Invoke(MatchEvent{kind, gameplayTicks, std::move(top), std::move(other), count});
}

// Stops a matchmaking that is still running first, because two of them would add tops to the same
// lists.
void GameManager_Rondix::SpawnRandomizeTorqa() {
    StopRoutines("match");
    StartRoutine(MatchStart(), "match");
}

// Builds the match one participant at a time: draw an id and a name, load the top, load its
// effect, attach a name canvas, then hand over the data. It pauses between joins and ends in
// StartPlay. Each co_await lets other code run, so scene state can change between two steps.
engine::Routine GameManager_Rondix::MatchStart() {
    const engine::Ref<GameManager_Rondix> self(this);
    engine::Engine& engine = *engine::Engine::Current();
    const engine::Ref<UIManager_Rondix> ui = Screens();
    const engine::Ref<UIMatchmaking> matchmaking = ui ? engine::Ref<UIMatchmaking>(ui->uiMatchmaking) : nullptr;

    self->isGameplay = false;
    // Has to come before the label and the loop, since both use the participant total it sets.
    self->SetDifficult();
    self->joinedParticipant = 0;
    self->bitEarned = 0;
    self->gameplayTicks = 0;
    // Each match draws from its own sequence, seeded from the engine's.
    self->matchRandom.SetSeed(engine.GetRandom().Next());
    if (matchmaking)
        WriteLabel(matchmaking->labelParticipantTotal,
                   Label("lbl_participant") + std::to_string(self->joinedParticipant) + "/" + std::to_string(self->totalParticipant));
    self->torqaParticipants.clear();
    self->participantName.clear();

    const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance();
    const std::shared_ptr<B_Stage_Rondix> stage = database ? database->stages.GetStage(self->LevelPlayer()) : nullptr;
    // The check on the total also protects the division further down, where the wait is one second
    // divided by it.
    if (!stage || self->totalParticipant < 1) {
        // Nothing to play: the matchmaking screen would wait for ever.
        if (ui) ui->ChangeMenu(UIManager_Rondix::MENU_STATE::HOME);
        co_return;
    }
    // A copy, so the loop length, the rotation step and the wait stay in agreement even if the
    // field changes during a pause.
    const int total = self->totalParticipant;
    const int rotSpawn = ArenaMatchRules::SpawnRotationStep(total);
    int incRot = 0;
    // The pauses add up to about one second for any match size, 0.25 s each for four participants;
    // loading time comes on top.
    const double wait = 1.0 / total;
    const float sizeEnemy = static_cast<float>(stage->SizeEnemy());

    for (int i = 0; i < total; ++i) {
        // A slot that cannot be filled is skipped here and at the checks below, so fewer tops may
        // join than planned. StartPlay works with the number that did.
        if (database->torqaId.empty() || database->players.c.empty()) continue;
        // The upper bound is exclusive, so the index always fits the list. Slot 0 makes this draw
        // too, although its id comes from the profile.
        const int index = self->matchRandom.Range(0, static_cast<int>(database->torqaId.size()));
        const std::shared_ptr<B_Player> nameRow =
            database->players.c[static_cast<std::size_t>(self->matchRandom.Range(0, static_cast<int>(database->players.c.size())))];
        // The number runs from 01 to 99, which helps to tell apart bots that draw the same name
        // row.
        std::string name = (nameRow ? nameRow->PlayerName() : std::string()) + TwoDigits(self->matchRandom.Range(1, 100));
        // Slot 0 is the player and gets the equipped top; the other slots get the drawn one, and
        // the same id may come up more than once.
        std::shared_ptr<P_Torqa_Rondix> record =
            database->GetPTorqaByID(i == 0 ? self->TorqaIdEquipped() : database->torqaId[static_cast<std::size_t>(index)]);
        if (!record) continue;

        // Turned all the way at once, so the n-th top stands at n steps whatever the frame rate.
        if (self->rotatorSpawner) self->rotatorSpawner->SetEulerAngles({0.0f, static_cast<float>(incRot), 0.0f});
        auto load = std::make_shared<GUtil_Rondix::AssetLoad>();
        co_await GUtil_Rondix::LoadAssetAsync(TORQA_PREFAB_PATH + record->id, load);
        const glm::vec3 at = self->spawner ? self->spawner->GetPosition() : glm::vec3(0.0f);
        const engine::Ref<engine::GameObject> made =
            GUtil_Rondix::InstantiateAt(load->Asset(), at, self->parentTorqa ? engine::Ref<engine::Transform>(self->parentTorqa) : nullptr);
        if (const engine::Ref<AudioManager_Rondix> sounds = AudioManager_Rondix::Instance())
            sounds->PLaySfx(AudioManager_Rondix::SFX_CLIP::SPAWN);
        const engine::Ref<Torqa_Rondix> top = made ? made->GetComponent<Torqa_Rondix>() : nullptr;
        // An object without the top component cannot take part, so it is destroyed rather than
        // left standing in the scene.
        if (!top) {
            if (made) engine::Destroy(*made);
            continue;
        }
        made->name = "Torqa";
        auto spawnLoad = std::make_shared<GUtil_Rondix::AssetLoad>();
        co_await GUtil_Rondix::LoadAssetAsync(self->TORQA_VFX_PREFAB_PATH + "VFX_SPAWN", spawnLoad);
        // The match may have been cleaned away while the effect loaded.
        if (!top || top->IsDestroyed()) co_return;
        GUtil_Rondix::InstantiateAt(spawnLoad->Asset(), top->GetTransform().GetPosition());

        // Added only after both loads, so code that walks this list during matchmaking does not
        // meet a top that is still waiting for its effect.
        self->torqaParticipants.push_back(top);
        // The angle for the next slot: with a step of 90, slot 0 stands at 0 and leaves 90 for
        // slot 1. A skipped slot does not get here, so the next top that is made takes its angle.
        incRot = rotSpawn * (i + 1);

        engine::Ref<TorqaCanvas> canvas;
        if (self->torqaCanvas) {
            const engine::Ref<engine::GameObject> label = engine::Instantiate(
                self->torqaCanvas, self->parentTorqaCanvas ? engine::Ref<engine::Transform>(self->parentTorqaCanvas) : nullptr);
            // The canvas stays empty when there is no template or it lacks the component; the top
            // joins all the same and SetData receives the empty reference.
            canvas = label ? label->GetComponent<TorqaCanvas>() : nullptr;
            if (canvas) {
                canvas->target = engine::Ref<engine::Transform>(top->GetTransform());
                canvas->GetTransform().SetAsLastSibling();
            }
        }

        if (i > 0) {
            top->torqaType = Enums_Rondix::TorqaType::Enemy;
            // Multiplies the scale the prefab came with, and only for bots; the player's top keeps
            // its own size.
            top->GetTransform().localScale *= sizeEnemy;
        } else {
            top->torqaType = Enums_Rondix::TorqaType::Player;
            if (self->mainCamera) {
                self->mainCamera->target = engine::Ref<engine::Transform>(top->GetTransform());
                self->mainCamera->ResetCamera();
            }
            if (ui && ui->uiGameplay) ui->uiGameplay->SetData();
            // Replaces the drawn bot name with the one from the profile.
            name = self->PlayerName();
        }
        // Names and tops are added in step, so equal indexes belong together until StartPlay swaps
        // two tops without touching the names.
        self->participantName.push_back(name);
        // Every colour can be drawn.
        const engine::Color color =
            self->participantColor.empty()
                ? engine::Color::White()
                : self->participantColor[static_cast<std::size_t>(self->matchRandom.Range(0, static_cast<int>(self->participantColor.size())))];
        // The name is escaped so that markup characters in it show as text and cannot break the
        // colour tags around it.
        if (matchmaking) WriteLabel(matchmaking->labelParticipantJoined,
                                   "<color=red>" + engine::EscapeRichText(name) + "</color> " + Label("lbl_joined"));
        top->SetData(record, name, canvas, color, self->baseSpeed, self->maxSpeed, self->baseBounce, self->maxBounce);
        self->joinedParticipant += 1;
        if (matchmaking)
            WriteLabel(matchmaking->labelParticipantTotal, Label("lbl_participant") + " " + std::to_string(self->joinedParticipant) +
                                                              "/" + std::to_string(self->totalParticipant));
        self->ReportMatchEvent(MatchEvent::KIND::JOIN, name, record->id);
        co_await engine::WaitForSeconds(wait);
    }
    co_await engine::WaitForSeconds(BEFORE_PLAY_SECONDS);
    // The result is not needed here: when play cannot start, StartPlay itself clears up and goes
    // back to the home screen.
    self->StartPlay();
}

// Turns the joined tops into a running match: it checks them, resets the screens, counters and
// lists, frees the bodies and reports PLAY. Returns false when there was no match to start.
bool GameManager_Rondix::StartPlay() {
    const engine::Ref<UIManager_Rondix> ui = Screens();
    const engine::Ref<Torqa_Rondix> player = GetTorqaByType(Enums_Rondix::TorqaType::Player);
    // Participants that could not be made are left out: the match is played by those that joined,
    // and needs the player's top and one more.
    if (!player || torqaParticipants.size() < 2) {
        // ClearArena and not CleanArena, because this runs inside the "match" routine that
        // CleanArena would stop.
        ClearArena();
        if (ui) ui->ChangeMenu(UIManager_Rondix::MENU_STATE::HOME);
        return false;
    }
    // From here the total is the number that really joined: if 8 were planned and 6 came, the
    // ranks, the list of fallen tops and the payout all work with 6.
    totalParticipant = static_cast<int>(torqaParticipants.size());
    if (ui) ui->ChangeMenu(UIManager_Rondix::MENU_STATE::GAMEPLAY);
    const engine::Ref<UIGameplayMenu> hud = ui ? engine::Ref<UIGameplayMenu>(ui->uiGameplay) : nullptr;
    const engine::Ref<UIResult> result = ui ? engine::Ref<UIResult>(ui->uiResult) : nullptr;
    if (hud) hud->DisableWillShrink();
    torqaLeft = totalParticipant;
    // One worse than the last place, so 7 in a match of 6, until TorqaDeath sets the real rank.
    rankPlayer = totalParticipant + 1;
    if (hud) {
        hud->SetLeftCount(torqaLeft);
        hud->SetKillCount(0);
    }
    if (result) {
        result->SetKillCount(0);
        result->SetKillBy("");
    }
    // The player's top goes last, the last bot first.
    const auto mine = std::ranges::find(torqaParticipants, player);
    // The player normally joined first, so player, A, B, C becomes C, A, B, player. The search
    // cannot fail, since the player was found in this same list.
    std::iter_swap(mine, torqaParticipants.end() - 1);
    // Rows beyond the number of tops get an empty reference, which wipes names left from an
    // earlier match.
    for (int row = 0; row < TOP_LIST_ROWS; ++row)
        ShowLeaderboardRow(row, row < static_cast<int>(torqaParticipants.size()) ? engine::OptRef<Torqa_Rondix>(torqaParticipants[static_cast<std::size_t>(row)])
                                                                                 : engine::OptRef<Torqa_Rondix>(),
                           false);
    const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance();
    const std::shared_ptr<B_Stage_Rondix> stage = database ? database->stages.GetStage(LevelPlayer()) : nullptr;
    // The starting amounts for this level; a win adds to them in TorqaDeath, and EndSequence turns
    // them into the final payout.
    bitEarned = stage ? stage->BitGained() : 0;
    xpGained = ArenaMatchRules::StartingXp(stage ? stage->ExperieceGained() : 0);
    isGameplay = true;
    gameplayTicks = 0;
    // Counts matches started, one for each, and not a length of time.
    SetDailyBattleTime(DailyBattleTime() + 1);
    ResetDeathRing();
    timerGameplay = 0.0f;
    // One empty slot per participant, where the index is the final place minus one. TorqaDeath
    // fills it from the back.
    torqaParticipantsDeath.assign(static_cast<std::size_t>(totalParticipant), engine::OptRef<Torqa_Rondix>());
    // Removes the constraints on every body so that physics can move the tops freely from now on.
    for (const engine::Ref<Torqa_Rondix>& top : torqaParticipants) {
        if (const engine::Ref<engine::Rigidbody> body = top->GetGameObject().GetComponent<engine::Rigidbody>())
            body->constraints = engine::RigidbodyConstraints::NONE;
        top->SetActiveMaxParticle(false);
    }
    if (deathRingAnimator) deathRingAnimator->Play(DEATH_RING_STATE);
    SetActiveObstacle(true);
    // Sent last, so a listener finds the lists, counters and flags of the match already set.
    ReportMatchEvent(MatchEvent::KIND::PLAY, player->participantName, {}, totalParticipant);
    return true;
}

// Writes the same row to the play screen and the result screen so the two lists agree. An empty
// top gives an empty name in white.
void GameManager_Rondix::ShowLeaderboardRow(int row, const engine::OptRef<Torqa_Rondix>& top, bool highlightPlayer) {
    const engine::Ref<UIManager_Rondix> ui = Screens();
    if (!ui) return;
    const std::string name = top ? top->participantName : std::string();
    const bool isPlayer = highlightPlayer && IsPlayer(top);
    const engine::Color color = top ? top->colorParticipant : engine::Color::White();
    if (ui->uiGameplay) ui->uiGameplay->SetLeaderboardName(row, name, isPlayer, color);
    if (ui->uiResult) ui->uiResult->SetLeaderboardName(row, name, isPlayer, color);
}

// Books one elimination: it moves the top from the living to the fallen, redraws the list,
// redirects the camera, ranks the player and ends the match when fewer than two are left. The
// reference is taken by value, so it stays valid even if the caller passed the list element that
// is erased here.
void GameManager_Rondix::TorqaDeath(engine::Ref<Torqa_Rondix> top) {
    if (!top) return;
    const auto found = std::ranges::find(torqaParticipants, top);
    // A top that is no longer in play has been booked already.
    if (found == torqaParticipants.end()) return;
    // Erasing keeps the order of the others, so the living keep their relative order in the rows
    // and the player stays at the end.
    torqaParticipants.erase(found);
    torqaLeft = static_cast<int>(torqaParticipants.size());
    const engine::Ref<UIManager_Rondix> ui = Screens();
    if (ui && ui->uiGameplay) ui->uiGameplay->SetLeftCount(torqaLeft);
    // The list of fallen tops is empty until StartPlay sizes it, so an elimination before play
    // stops here without a rank or an end of match.
    if (torqaLeft >= static_cast<int>(torqaParticipantsDeath.size())) return;
    // The number still in play is also the slot: with four tops the first one out goes to slot 3,
    // the next to slot 2 and then slot 1, which leaves slot 0 for the winner.
    torqaParticipantsDeath[static_cast<std::size_t>(torqaLeft)] = top;

    for (int row = 0; row < TOP_LIST_ROWS; ++row) {
        engine::OptRef<Torqa_Rondix> shown;
        // The living fill the upper rows and the fallen follow by place. With five tops and two
        // left, rows 0 and 1 show the living and rows 2 and 3 the third and fourth places.
        if (row < torqaLeft && row < static_cast<int>(torqaParticipants.size())) shown = torqaParticipants[static_cast<std::size_t>(row)];
        else if (row < static_cast<int>(torqaParticipantsDeath.size())) shown = torqaParticipantsDeath[static_cast<std::size_t>(row)];
        ShowLeaderboardRow(row, shown, true);
    }

    // Picks a new top to follow once the current target is gone or inactive; if no top is active,
    // the target is left as it is.
    if (mainCamera && (!mainCamera->target || !mainCamera->target->GetGameObject().ActiveInHierarchy())) {
        if (const engine::Ref<Torqa_Rondix> next = GetActiveTorqa()) mainCamera->target = engine::Ref<engine::Transform>(next->GetTransform());
    }
    const bool playerOut = top->torqaType == Enums_Rondix::TorqaType::Player;
    if (playerOut) rankPlayer = ArenaMatchRules::PlacementWhenOut(torqaLeft);

    if (torqaLeft < 2) {
        // When no top is left at all, slot 0 already holds the one that has just gone out.
        if (!torqaParticipants.empty()) {
            const engine::Ref<Torqa_Rondix> winner = torqaParticipants.front();
            torqaParticipantsDeath[0] = winner;
            if (winner->torqaType == Enums_Rondix::TorqaType::Player) {
                // The win bonus must be added before EndGame, because EndSequence works out the
                // payout from these sums.
                xpGained += ArenaMatchRules::WIN_XP;
                rankPlayer = 1;
                bitEarned += LevelPlayer() * ArenaMatchRules::WIN_BITS_PER_LEVEL;
            }
        }
        EndGame();
    } else if (playerOut && ui) {
        // The bots fight on behind the result's intermediate form.
        ui->ChangeMenu(UIManager_Rondix::MENU_STATE::RESULT, false, true);
    }
}

// Stops an end sequence that is still pending, so that two of them cannot run side by side and
// each pay out.
void GameManager_Rondix::EndGame() {
    engine::StopRoutine(IEndGame);
    IEndGame = StartRoutine(EndSequence(), "end");
}

// Runs the end in a fixed order: slow motion, result screen, payment, reports, clean-up. The rank
// and the earned sums must be final before it starts.
engine::Routine GameManager_Rondix::EndSequence() {
    const engine::Ref<GameManager_Rondix> self(this);
    self->isGameplay = false;
    engine::Time::SetTimeScale(SLOW_MOTION);
    const engine::Ref<UIManager_Rondix> ui = Screens();
    // The result screen may already be open in its intermediate form if the player went out early;
    // it is hidden so the slow motion can be seen, and shown again afterwards.
    if (ui && ui->result) ui->result->SetActive(false);
    const engine::OptRef<Torqa_Rondix> winner =
        self->torqaParticipantsDeath.empty() ? engine::OptRef<Torqa_Rondix>() : self->torqaParticipantsDeath.front();
    self->ReportMatchEvent(MatchEvent::KIND::END, winner ? winner->participantName : std::string(), {}, self->rankPlayer);
    co_await engine::WaitForSeconds(SLOW_MOTION_SECONDS);

    if (ui && ui->result) ui->result->SetActive(true);
    engine::Time::SetTimeScale(1.0f);
    if (self->mainCamera) {
        self->mainCamera->ResetCamera();
        self->mainCamera->SetCameraPosition(MainCamera_Rondix::CAMERA_POSITION::START);
    }
    const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance();
    const std::shared_ptr<B_Stage_Rondix> stage = database ? database->stages.GetStage(self->LevelPlayer()) : nullptr;
    const int xpNeed = stage ? stage->ExperieceNeed() : 0;
    // Taken before the payment: with 100 needed and 70 held this is 30.
    self->xpToNextLevel = xpNeed - self->CurrentXpPoint();
    const ArenaMatchRules::Payout payout = ArenaMatchRules::EndOfMatch(self->bitEarned, self->xpGained, self->rankPlayer,
                                                                       self->totalParticipant, xpNeed, self->CurrentXpPoint());
    // The final amounts replace the running sums before the menu changes, so the result screen and
    // the payment below use the same numbers.
    self->bitEarned = payout.bits;
    self->xpGained = payout.xp;
    const bool win = self->rankPlayer == 1;
    if (win && ui && ui->uiResult) ui->uiResult->SetKillBy("");
    if (ui) ui->ChangeMenu(UIManager_Rondix::MENU_STATE::RESULT, true, win);

    // The match pays here, once: the result screen only shows it, and leaving it by any road (or
    // closing the app on it) loses nothing.
    self->SetBit(self->Bit() + self->bitEarned);
    // The experience is booked by a separate routine after the next fixed update, so the level has
    // not changed yet during the remaining steps.
    self->AddXpPlayer(self->xpGained);
    if (win) self->CountWin();

    if (auto* services = engine::Engine::Current()->GetSystem<engine::OutsideServices>())
        services->GetAnalytics().ProgressionEvent(win ? engine::ProgressionStatus::COMPLETE : engine::ProgressionStatus::FAIL,
                                                  "Rank Player:" + std::to_string(self->rankPlayer));
    SDKController::SendFacebookAnalytic(win ? "Battle Win" : "Battle Lose", "Level PLayer", std::int64_t{self->rankPlayer});
    // CleanArena would stop this very sequence, so only the scene part is called. It comes after
    // the last use of the match lists.
    self->ClearArena();
    // Brings the participant total back from the number that joined to the planned one. MatchStart
    // calls it again, which picks up a level gained in the meantime.
    self->SetDifficult();
}

// Aborts a match at any stage. The routines are stopped first so that neither resumes among
// destroyed tops; an experience award already started under "xp" is not stopped.
void GameManager_Rondix::CleanArena() {
    engine::StopRoutine(IEndGame);
    StopRoutines("match");
    ClearArena();
}

// Removes the objects of the match and empties its lists without stopping routines, which is why
// MatchStart and EndSequence can reach it from inside their own. The time scale is reset because a
// sequence stopped in slow motion would leave it at half.
void GameManager_Rondix::ClearArena() {
    engine::Time::SetTimeScale(1.0f);
    if (mainCamera) {
        mainCamera->ResetCamera();
        mainCamera->SetCameraPosition(MainCamera_Rondix::CAMERA_POSITION::START);
    }
    // The name canvas is created under a parent of its own, so destroying the top would not take
    // it along.
    const auto remove = [](const engine::OptRef<Torqa_Rondix>& top) {
        if (!top) return;
        if (top->torqaCanvas) engine::Destroy(top->torqaCanvas->GetGameObject());
        engine::Destroy(top->GetGameObject());
    };
    for (const engine::Ref<Torqa_Rondix>& top : torqaParticipants) remove(top);
    // Fallen tops were erased from the first list, so this one is needed to reach them.
    for (const engine::OptRef<Torqa_Rondix>& top : torqaParticipantsDeath) remove(top);
    for (const engine::Ref<engine::GameObject>& powerUp : powerUpSpawned)
        if (powerUp) engine::Destroy(*powerUp);
    powerUpSpawned.clear();
    torqaParticipants.clear();
    participantName.clear();
    torqaParticipantsDeath.clear();
    if (deathRingParent) deathRingParent->GetGameObject().SetActive(false);
    // No match without its tops.
    isGameplay = false;
}

void GameManager_Rondix::AddXpPlayer(int xp) { StartRoutine(AwardXp(xp), "xp"); }

// Adds the experience and raises the level by at most one per call. The waiting step puts all
// changes to the profile after the next fixed update.
engine::Routine GameManager_Rondix::AwardXp(int xp) {
    const engine::Ref<GameManager_Rondix> self(this);
    co_await engine::WaitForFixedUpdate();
    // Keeps the count from before the award, which the next line overwrites.
    self->xpTemp = self->CurrentXpPoint();
    self->SetCurrentXpPoint(self->CurrentXpPoint() + xp);
    self->SetDailyCollectXp(self->DailyCollectXp() + xp);
    // The level rises here, once; the home's bar only shows the count.
    const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance();
    const std::shared_ptr<B_Stage_Rondix> stage = database ? database->stages.GetStage(self->LevelPlayer()) : nullptr;
    // Reaching the need exactly is enough. With 100 needed, 90 held and 30 earned, the 120 becomes
    // 0 and the level rises by one; the surplus is not carried over. A need of zero never raises
    // the level.
    if (stage && stage->ExperieceNeed() > 0 && self->CurrentXpPoint() >= stage->ExperieceNeed()) {
        self->SetCurrentXpPoint(0);
        self->SetLevelPlayer(self->LevelPlayer() + 1);
        self->isLevelUp = true;
    }
    if (const engine::Ref<UIManager_Rondix> ui = Screens(); ui && ui->uiHome) ui->uiHome->RefreshXpBar(false);
}

// Searches from the back, where StartPlay puts the player. For a type that several tops share, the
// last one listed is returned; without a match the result is empty.
engine::Ref<Torqa_Rondix> GameManager_Rondix::GetTorqaByType(Enums_Rondix::TorqaType type) const {
    for (auto it = torqaParticipants.rbegin(); it != torqaParticipants.rend(); ++it)
        if (*it && (*it)->torqaType == type) return *it;
    return {};
}

// Also searches from the back, so the camera goes to the player's top first as long as it is
// active and in play.
engine::Ref<Torqa_Rondix> GameManager_Rondix::GetActiveTorqa() const {
    for (auto it = torqaParticipants.rbegin(); it != torqaParticipants.rend(); ++it)
        if (*it && (*it)->GetGameObject().ActiveInHierarchy()) return *it;
    return {};
}

// Draws once and does not try again: if the drawn top is inactive the result is empty even when
// others are active, so callers must handle that. Each draw also advances the random sequence of
// the match.
engine::Ref<Torqa_Rondix> GameManager_Rondix::GetRandomTorqaOnArena() {
    if (torqaParticipants.empty()) return {};
    const engine::Ref<Torqa_Rondix> drawn =
        torqaParticipants[static_cast<std::size_t>(matchRandom.Range(0, static_cast<int>(torqaParticipants.size())))];
    return drawn && drawn->GetGameObject().ActiveInHierarchy() ? drawn : engine::Ref<Torqa_Rondix>();
}

// Several tops can share an id, as bots draw theirs with repetition; the first in list order is
// returned.
engine::Ref<Torqa_Rondix> GameManager_Rondix::GetTorqaByIdOnArena(const std::string& id) const {
    for (const engine::Ref<Torqa_Rondix>& top : torqaParticipants)
        if (top && top->id == id) return top;
    return {};
}

} // namespace arena
