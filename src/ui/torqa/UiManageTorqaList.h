#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/GameEnums.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Text;
class Toggle;
class Transform;
}
struct B_TorqaEvo;
class TorqaListItem;

/// The list of every top of the game, one cell per entry of the player's collection (one per top
/// and rank), with five filters (all, Kilo, Mega, Giga, owned) and the owned count "n OF m". The
/// cells are built once per login in the background, two physics steps a cell, new tops first;
/// later shows only refresh them. A tap opens the detail screen with the filtered entries to page
/// through.
class UiManageTorqaList : public engine::Component {
public:
    /// The cell template, instantiated once per entry.
    engine::TemplateName torqaListItemTemplate = "Vexmar/Prefabs/UI/TorqaListItem";
    engine::OptRef<engine::ScrollRect> torqaListScrollRect;
    engine::OptRef<engine::Transform> torqaList;
    engine::OptRef<engine::RectTransform> containerTorqas;
    engine::OptRef<engine::Toggle> allToggle;
    engine::OptRef<engine::Toggle> kiloToggle;
    engine::OptRef<engine::Toggle> megaToggle;
    engine::OptRef<engine::Toggle> gigaToggle;
    engine::OptRef<engine::Toggle> toggleOwned;
    engine::OptRef<engine::Text> lblHaveTorqa;

    /// One place per collection entry, same order (null where a cell could not be made).
    std::vector<engine::OptRef<TorqaListItem>> torqaListItems;
    /// The cells of the first and of the second half, for the pop-in.
    std::vector<engine::OptRef<TorqaListItem>> topList;
    std::vector<engine::OptRef<TorqaListItem>> bottomList;
    std::vector<std::shared_ptr<B_TorqaEvo>> torqaEvos;
    /// Cells that count as owned; each adds itself once per login.
    int haveTorqa = 0;
    int haveRankTorqa = 0;
    int totalTorqa = 0;
    bool inited = false;
    int count = 0;
    /// Whether cells pop in; the screen manager turns it on at home and off in the list view.
    bool isAnimate = false;
    /// The entries of the cells the last rank or owned filter showed.
    std::vector<TorqaState> currViewState;
    TorqaRank currentRankView = TorqaRank::None;

    /// Starts the build once (later calls while building or built do nothing).
    void Init();
    /// Waits for the build, refreshes every cell from the collection and shows the list with the
    /// filter of `currentRankView`.
    void Show();
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void SetCurrentView(TorqaRank rank) { currentRankView = rank; }
    TorqaRank GetCurrentView() const { return currentRankView; }
    void SetIsAnimate(bool animate) { isAnimate = animate; }
    bool isInited() const { return inited; }
    /// The cell of top `id`; null before the build or when there is none.
    engine::Ref<TorqaListItem> GetTorqaListItem(const std::string& id) const;
    engine::Ref<engine::Transform> GetContainerList() const { return torqaList; }
    engine::Ref<engine::ScrollRect> GetContainerListScrollRect() const { return torqaListScrollRect; }
    engine::Ref<engine::RectTransform> GetContainerTorqas() const { return containerTorqas; }
    engine::Ref<engine::Toggle> GetToggleOwned() const { return toggleOwned; }
    const std::vector<std::shared_ptr<B_TorqaEvo>>& torqaEvo() const { return torqaEvos; }
    void AddHaveTorqa() { ++haveTorqa; }
    /// Opens the detail of top `id` through its cell; nothing for an empty id or before the
    /// list is built.
    void EvolveOnHome(const std::string& id);
    /// The cells' tap: the detail screen with the current view's entries.
    void OnTorqaClicked(TorqaState gs);
    void FilterDisplayedTorqa(TorqaRank rank);
    void ClickAllBtn(bool on) { FilterOn(on, TorqaRank::None); }
    void ClickKiloBtn(bool on) { FilterOn(on, TorqaRank::Kilo); }
    void ClickMegaBtn(bool on) { FilterOn(on, TorqaRank::Mega); }
    void ClickGigaBtn(bool on) { FilterOn(on, TorqaRank::Giga); }
    void ClickOwnedBtn(bool on) { FilterOn(on, TorqaRank::Owned); }
    void PlaySound();
    void BackToHome();
    /// A new-top badge on the cells of `id` and on home's Torqa-list button.
    void ShowNotificationNewTorqa(const std::string& id);
    /// Forgets the cells and counts; the next login builds the list afresh.
    void LogOut();

    void Awake() override;
    void OnDisable() override;

private:
    void FilterOn(bool on, TorqaRank rank) {
        if (on && currentRankView != rank) FilterDisplayedTorqa(rank);
    }
    bool HasCells() const;
    void SetCaption(int have);
    void AnimateTorqa();
    void WireToggles();
    /// The routines run on the screen manager (or on the list without one), so they go on while
    /// the list is hidden.
    engine::Component& Host();
    static engine::Routine BuildSteps(engine::Ref<UiManageTorqaList> list);
    static engine::Routine ShowSteps(engine::Ref<UiManageTorqaList> list);
    static engine::Routine CaptionSteps(engine::Ref<UiManageTorqaList> list, int have);
    bool building = false;
    /// A show found the built list empty and asked for one rebuild.
    bool rebuiltEmpty = false;
};
ENGINE_FIELDS(UiManageTorqaList, torqaListItemTemplate, torqaListScrollRect, torqaList, containerTorqas, allToggle,
              kiloToggle, megaToggle, gigaToggle, toggleOwned, lblHaveTorqa)
ENGINE_METHODS(UiManageTorqaList, Show, Hide, PlaySound, BackToHome)
