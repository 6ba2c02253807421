#pragma once
#include <memory>
#include <string>

#include "data/UserData.h"
#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}
class UiManageTorqaList;

/// One cell of the Torqa list: icon, name, rank frame, lock, equipped and new marks, the
/// tutorial arrow and the pop-in. Its look tells the entry's unlock state; it counts itself as
/// owned on the list once, and keeps the stored flag "TORQAPEDIA" + id (1 once the player opened
/// the top's detail, 0 after a new-top notice).
class TorqaListItem : public engine::Component {
public:
    static constexpr const char* TUTORIAL_TORQA = "GD034";
    static constexpr const char* OPENED_KEY_PREFIX = "TORQAPEDIA";
    static constexpr float POP_SECONDS = 0.1f;
    /// Cell k of a half pops in k / 30 s after the filter.
    static constexpr float POP_STAGGER = 30.0f;

    engine::OptRef<engine::Text> lblTorqaName;
    engine::OptRef<engine::Image> torqaIcon;
    engine::OptRef<engine::GameObject> lockIcon;
    engine::OptRef<engine::Button> button;
    engine::OptRef<engine::Image> frame;
    engine::OptRef<engine::RectTransform> notification;
    engine::OptRef<engine::GameObject> indicatorEquip;
    engine::OptRef<engine::RectTransform> frameTorqa;
    engine::OptRef<engine::GameObject> fxArrowTutorial;
    engine::OptRef<engine::GameObject> newTorqaIcon;

    std::string id;
    std::string idMega;
    std::shared_ptr<P_Torqa> pTorqa;
    std::string torqaName;
    engine::Action<TorqaState> onBtnClick;
    TorqaState torqa;
    engine::OptRef<UiManageTorqaList> manageTorqaList;
    engine::OptRef<engine::GameObject> fxArrowOnObject;
    std::string savedString;
    int openedInt = 0;
    bool isMegaUnlock = false;
    bool isGigaUnlock = false;
    std::string nextTorqa;
    bool isAlreadyAddTorqaCount = false;
    bool newTorqa = false;

    /// Binds the cell to its entry once, at the list's build.
    void SetInitialData(TorqaState torqaState, engine::Action<TorqaState> onTorqaClick, engine::Ref<UiManageTorqaList> mgl);
    /// The look of unlock state `state`; `rank` Mega makes the cell remember its id as `idMega`.
    void SetData(int state, int rank) { SetUnlockStatus(state, rank); }
    void SetUnlockStatus(int state, int rank);
    /// The name caption, 0.1 s later.
    void SetText();
    void Show(bool show);
    void setIndicator(bool on);
    void ClickBtn();
    const std::string& GetId() const { return id; }
    bool GetIsHave() const { return isAlreadyAddTorqaCount; }
    bool isNewTorqa() const { return newTorqa; }
    const TorqaState& TorqaStateOf() const { return torqa; }
    /// The pop-in after `count` / 30 s, when the frame is shown and `isAnimate`.
    void animateFrame(int count, bool isAnimate);
    void DisableFrame();
    void ShowFxArrow(bool isShow);
    /// The new-top notice: badges on the cell and (outside the tutorial) on home's list button.
    void ShowNotification();
    /// Counts the cell as owned when its family's Mega or Giga form is owned.
    void CheckMegaRankUnlock();
    void CheckGigaRankUnlock();

    void Awake() override;

private:
    void CountOwned();
    /// Owned through a higher form: counted, unlocked look, and recorded in the collection.
    void MarkOwnedByHigherForm();
    static engine::Routine NameLater(engine::Ref<TorqaListItem> cell);
};
ENGINE_FIELDS(TorqaListItem, lblTorqaName, torqaIcon, lockIcon, button, frame, notification, indicatorEquip, frameTorqa,
              fxArrowTutorial, newTorqaIcon)
ENGINE_METHODS(TorqaListItem, ClickBtn, ShowNotification, CheckMegaRankUnlock)
