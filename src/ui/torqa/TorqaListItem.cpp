/*
 * Drives one list cell from binding to tap. SetInitialData takes the id, name and record from the
 * entry, and the later calls work from that state. SetUnlockStatus paints the cell, and the rank
 * checks may then repaint it as owned after walking the list's evolution rows. For a Mega cell
 * SetUnlockStatus has to come first, because it sets the idMega that the Giga check matches on. A
 * tap hands the bound entry to the callback given at binding and stores the opened flag, which
 * ShowNotification sets back to 0.
 */
#include "ui/torqa/TorqaListItem.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "control/GameManager.h"
#include "control/NotificationManager.h"
#include "data/B_Torqa.h"
#include "data/DataViewManager.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AudioManager.h"
#include "services/ResourceManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/torqa/TorqaScreenHelpers.h"
#include "ui/torqa/UiManageTorqaList.h"

namespace {

using torqaui::Alive;
using torqaui::SetShown;

const engine::Color LOCKED_TINT = engine::Color::FromBytes(128, 128, 128, 255);
const engine::Color WHITE = engine::Color::FromBytes(255, 255, 255, 255);
const engine::Color LOCKED_NAME = engine::Color::FromBytes(140, 255, 255, 255);
const engine::Color BLUEPRINT_NAME = engine::Color::FromBytes(255, 140, 140, 255);

// Without a game manager this counts as outside the tutorial.
bool Tutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial;
}

// A cell bound without a record has an empty key, so nothing is written for it.
void StoreOpened(const std::string& key, int value) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || key.empty()) return;
    engine->GetPrefs().SetInt(key, value);
    engine->GetPrefs().Save();
}

/// Whether the collection holds detail id `torqaId` as Unlocked.
bool OwnsUnlocked(const std::string& torqaId) {
    // A linear scan on each call. An empty id is refused up front, and entries without a record
    // are skipped.
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!users || torqaId.empty()) return false;
    for (const TorqaState& s : users->TorqasState())
        if (s.torqa && s.torqa->id == torqaId && s.state == UnlockTorqaState::Unlocked) return true;
    return false;
}

} // namespace

void TorqaListItem::Awake() {
    if (button) button->onClick.Add(*this, &TorqaListItem::ClickBtn);
}

void TorqaListItem::SetInitialData(TorqaState torqaState, engine::Action<TorqaState> onTorqaClick,
                                   engine::Ref<UiManageTorqaList> mgl) {
    if (torqaState.torqa) {
        const P_Torqa& record = *torqaState.torqa;
        // For id GD034 the key is "TORQAPEDIAGD034"; a key never stored reads as 0, so the top
        // counts as not opened yet.
        savedString = std::string(OPENED_KEY_PREFIX) + record.id;
        engine::Engine* engine = engine::Engine::Current();
        openedInt = engine ? engine->GetPrefs().GetInt(savedString, 0) : 0;
        onBtnClick = onTorqaClick;
        id = record.id;
        if (Alive(torqaIcon)) {
            const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
            if (const std::optional<std::string> sprite = resources ? resources->GetSprite(id) : std::nullopt) torqaIcon->sprite = *sprite;
        }
        torqaName = record.Name();
        manageTorqaList = mgl;
        pTorqa = torqaState.torqa;
        if (Alive(frame)) {
            switch (torqaState.current_rank) {
            case TorqaRank::Giga: frame->sprite = "box_giga"; break;
            case TorqaRank::Mega: frame->sprite = "box_mega"; break;
            case TorqaRank::Kilo: frame->sprite = "box_kilo"; break;
            default: break;
            }
        }
    }
    // Without a record the cell keeps the template's look, and a tap still passes its entry on.
    torqa = std::move(torqaState);
    // These two fill in only what the record branch left unset, so a cell without a record can
    // still answer a tap.
    if (!onBtnClick) onBtnClick = onTorqaClick;
    if (!manageTorqaList) manageTorqaList = mgl;
    // The id must be set by now: the arrow goes to the one cell whose id matches, and any other
    // cell drops an arrow it still has.
    if (Tutorial()) ShowFxArrow(id == TUTORIAL_TORQA);
    newTorqa = DataViewManager::isNewTorqa(id);
    SetShown(newTorqaIcon, newTorqa);
}

void TorqaListItem::SetText() {
    // The list builds its cells while it is hidden: the caption's step runs on the screen manager.
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The routine is hosted by the screen manager, so it can outlive the cell. That is why
    // NameLater is static and holds a reference instead of using `this`.
    engine::Component& host = ui ? static_cast<engine::Component&>(*ui) : static_cast<engine::Component&>(*this);
    host.StartRoutine(NameLater(engine::Ref<TorqaListItem>(this)), "torqaListName");
}

engine::Routine TorqaListItem::NameLater(engine::Ref<TorqaListItem> cell) {
    // The cell may be destroyed during the wait, so it is checked again afterwards. The name is
    // read at that point, not when SetText was called.
    co_await engine::WaitForSeconds(0.1);
    if (Alive(cell) && Alive(cell->lblTorqaName)) cell->lblTorqaName->SetText(cell->torqaName);
}

void TorqaListItem::Show(bool show) { GetGameObject().SetActive(show); }

void TorqaListItem::setIndicator(bool on) { SetShown(indicatorEquip, on); }

void TorqaListItem::CountOwned() {
    if (isAlreadyAddTorqaCount) return;
    // The flag is set before the list is looked up, so GetIsHave answers true even when there is
    // no list to tell. It also keeps repeated calls from the status and rank checks from counting
    // the cell twice.
    isAlreadyAddTorqaCount = true;
    if (Alive(manageTorqaList)) manageTorqaList->AddHaveTorqa();
}

void TorqaListItem::SetUnlockStatus(int state, int rank) {
    // Each status change clears the equipped mark, so a caller that wants it shown must call
    // setIndicator afterwards.
    setIndicator(false);
    const auto tint = [this](engine::Color look, engine::Color name) {
        if (Alive(frame)) frame->color = look;
        if (Alive(torqaIcon)) torqaIcon->color = look;
        if (Alive(lblTorqaName)) lblTorqaName->color = name;
    };
    switch (static_cast<UnlockTorqaState>(state)) {
    case UnlockTorqaState::Locked:
        SetShown(lockIcon, true);
        tint(LOCKED_TINT, LOCKED_NAME);
        break;
    case UnlockTorqaState::Unlocked:
        SetShown(lockIcon, false);
        tint(WHITE, WHITE);
        CountOwned();
        break;
    case UnlockTorqaState::BlueprintAvailable: tint(LOCKED_TINT, BLUEPRINT_NAME); break;
    default: break;
    }
    // A Mega cell stands for its own Mega form. CheckMegaRankUnlock looks rows up by Kilo id, so
    // this value is what lets the Giga check find the cell's row.
    if (rank == static_cast<int>(TorqaRank::Mega)) idMega = id;
}

void TorqaListItem::ClickBtn() {
    if (!onBtnClick) return;
    const bool tutorial = Tutorial();
    // During the tutorial a tap on another cell ends here, with no sound, callback or stored flag.
    if (tutorial && id != TUTORIAL_TORQA) return;
    PlayScreenSound(SFX::menu_button);
    onBtnClick(torqa);
    openedInt = 1;
    StoreOpened(savedString, 1);
    if (tutorial) ShowFxArrow(false);
}

void TorqaListItem::ShowNotification() {
    openedInt = 0;
    StoreOpened(savedString, 0);
    if (Alive(notification))
        NotificationManager::SetNotification(notification->GameObjectRef(), NotificationManager::DisableBy::ByOnDisable, 0);
    if (Tutorial()) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiHome> home = ui ? ui->GetHomeUI() : engine::Ref<UiHome>();
    if (home && home->notificationTorqapediaParent)
        NotificationManager::SetNotification(home->notificationTorqapediaParent, NotificationManager::DisableBy::ByOnDisable, 0);
}

void TorqaListItem::ShowFxArrow(bool isShow) {
    // The old arrow goes first, so a cell carries at most one however often this is called.
    if (Alive(fxArrowOnObject)) engine::Destroy(fxArrowOnObject);
    fxArrowOnObject.Reset();
    if (!isShow || !Alive(fxArrowTutorial) || !Alive(torqaIcon)) return;
    const engine::Ref<engine::GameObject> arrow =
        engine::Instantiate(*fxArrowTutorial, engine::Ref<engine::Transform>(torqaIcon->GetTransform()));
    if (!arrow) return;
    engine::Transform& t = arrow->GetTransform();
    t.localPosition = glm::vec3(0.0f);
    t.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    t.localScale = glm::vec3(500.0f, 500.0f, 1.0f);
    // The fields above are written directly, so the transform has to be told that they changed.
    t.MarkChanged();
    arrow->SetActive(true);
    fxArrowOnObject = arrow;
}

void TorqaListItem::DisableFrame() {
    if (!Alive(frameTorqa)) return;
    // Scaling from zero to zero collapses the frame, so it stays unseen until the delayed pop
    // starts.
    engine::Tweens::Scale(frameTorqa, glm::vec3(0.0f), 0.01f).From(glm::vec3(0.0f)).SetEase(engine::Ease::IN_QUAD);
}

void TorqaListItem::animateFrame(int count, bool isAnimate) {
    if (!Alive(frameTorqa) || !frameTorqa->GetGameObject().ActiveInHierarchy() || !isAnimate) return;
    DisableFrame();
    // For count 6 the delay is 6 / 30 = 0.2 s: the frame grows to 1.1 in height from 0.2 to 0.3 s,
    // then settles to 1.0 by 0.4 s.
    const float delay = static_cast<float>(count) / POP_STAGGER;
    engine::Tweens::Scale(frameTorqa, {1.0f, 1.1f, 1.0f}, POP_SECONDS)
        .From(glm::vec3(0.0f))
        .SetDelay(delay)
        .SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(frameTorqa, {1.0f, 1.0f, 1.0f}, POP_SECONDS)
        .From(glm::vec3(1.0f, 1.1f, 1.0f))
        .SetDelay(delay + POP_SECONDS)
        .SetEase(engine::Ease::IN_QUAD);
}

void TorqaListItem::MarkOwnedByHigherForm() {
    // Safe to reach twice when both the Mega and the Giga form are owned, since CountOwned acts
    // once.
    CountOwned();
    SetShown(lockIcon, false);
    if (Alive(frame)) frame->color = WHITE;
    if (Alive(torqaIcon)) torqaIcon->color = WHITE;
    if (Alive(lblTorqaName)) lblTorqaName->color = WHITE;
    if (!pTorqa) return;
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) {
        const std::vector<std::shared_ptr<P_Torqa>> owned{pTorqa};
        users->UpdateTorqa(&owned);
    }
}

void TorqaListItem::CheckMegaRankUnlock() {
    if (Alive(manageTorqaList)) {
        for (const std::shared_ptr<B_TorqaEvo>& evo : manageTorqaList->torqaEvo()) {
            if (!evo || evo->KiloID() != id) continue;
            // For a Kilo cell with a row K, M, G, idMega becomes M here even when M is not owned,
            // so the Giga check below can still find G through the same row.
            nextTorqa = idMega = evo->MegaID();
            if (OwnsUnlocked(idMega)) {
                MarkOwnedByHigherForm();
                isMegaUnlock = true;
            }
        }
    }
    CheckGigaRankUnlock();
}

void TorqaListItem::CheckGigaRankUnlock() {
    if (!Alive(manageTorqaList)) return;
    const std::string family = pTorqa ? pTorqa->HeaderId() : std::string();
    for (const std::shared_ptr<B_TorqaEvo>& evo : manageTorqaList->torqaEvo()) {
        // A row must match both the Mega id and the cell's family header; without a record the
        // family is an empty string.
        if (!evo || evo->MegaID() != idMega || evo->TorqaHeaderID() != family) continue;
        nextTorqa = evo->GigaID();
        if (OwnsUnlocked(nextTorqa)) {
            MarkOwnedByHigherForm();
            // Owning the Giga form implies the Mega one, so both flags are set even if the Mega
            // check found nothing.
            isMegaUnlock = true;
            isGigaUnlock = true;
        }
    }
}
