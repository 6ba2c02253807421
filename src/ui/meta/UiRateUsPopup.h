#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

/// The popup that asks, once, for a rating in the store after the player has left enough
/// battles. The count of battle exits and the answer live in stored settings; both are read before
/// the popup's first use (an exit counted, the popup shown), so a run that never shows it still
/// counts on from the stored count and never asks a player who already answered.
class UiRateUsPopup : public engine::Component {
public:
    static constexpr const char* RATE_COUNT_STRING = "ratedCountString";
    static constexpr const char* RATED_STRING = "ratedClicked";
    /// Battle exits counted before the question comes (it comes on the next one).
    static constexpr int EXITS_BEFORE_ASKING = 7;

    /// Battle exits counted so far ("ratedCountString").
    int stageEnteredCount = 0;
    /// 1 once either answer was given ("ratedClicked").
    int rated = 0;
    /// The store page, from the server utilities.
    std::string linkUrl;
    /// Shown while the question is still open; the template may leave it out.
    engine::OptRef<engine::GameObject> unansweredMark;

    void Awake() override;
    void OnEnable() override;

    /// One battle exit: counted and stored outside the tutorial while unanswered; from the
    /// eighth on, the popup is opened.
    void TriggerRateUs();
    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// The rate answer: the store page, then the prompt ends for good.
    void OkayButton();
    /// The later answer (also the device back key): the prompt ends for good.
    void NotNowButton();

private:
    void Answer(const char* analyticsEvent);
    /// Reads the stored count and answer once.
    void LoadStored();
    static engine::Routine LaterOnBackSteps(engine::Ref<UiRateUsPopup> popup);
    /// Physics steps after which a view switch started with the popup is over (the switch to home,
    /// the longest, takes eight).
    static constexpr int VIEW_SWITCH_STEPS = 10;
    bool storedLoaded = false;
};
ENGINE_FIELDS(UiRateUsPopup, unansweredMark)
ENGINE_METHODS(UiRateUsPopup, Show, Hide, OkayButton, NotNowButton)
