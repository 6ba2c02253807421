#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/N_Item.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Animator;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}
class StageRewardList;

/// The popup that ends every battle of the main game: the win or lose frame with the battle's
/// figures counted up, the rewards, the shadow battle's rating change with its tier, and the
/// buttons that lead on (continue, retry, quit), with the advert offers and a screenshot share.
class UiWinLosePopUp : public engine::Component {
public:
    enum class STATE : int { NONE = 0, WIN = 1, LOSE = 2 };
    /// Where a leave of the result goes: continue (win), quit (loss) or back.
    enum class Leave : int { Continue, Quit, Back };

    /// The routine group of the count-ups and the rating animation on the screen manager; a new
    /// result stops only these.
    static constexpr const char* FIGURES_GROUP = "resultFigures";
    static constexpr const char* TOKEN_ITEM = "IM174";
    static constexpr const char* TUTORIAL_STAGE = "SE999";
    static constexpr int FREE_CRYSTAL = 5;
    static constexpr int FREE_CRYSTAL_RID = 21;

    STATE state = STATE::NONE;
    /// True once a win or lose sequence has finished; cleared by every button that leaves.
    bool canRetry = false;

    // The figures as the battle handed them over, before they are counted up.
    int battleTime = 0;
    float highestDamage = 0.0f;
    float damageDealt = 0.0f;
    float damageTaken = 0.0f;
    float healthLeft = 0.0f;

    engine::OptRef<engine::GameObject> winPopup;
    engine::OptRef<engine::GameObject> losePopup;
    engine::OptRef<engine::GameObject> winButtons;
    engine::OptRef<engine::GameObject> loseButtons;
    /// Shown for stage battles and gauntlets; the rating frame for shadow battles.
    engine::OptRef<engine::GameObject> isNotPVPWInFrame;
    engine::OptRef<engine::GameObject> ratingFrame;

    engine::OptRef<engine::Text> labelTimeFinishStage;
    engine::OptRef<engine::Text> labelHighestdamage;
    engine::OptRef<engine::Text> labelDamageOutPut;
    engine::OptRef<engine::Text> labelDamageTaken;
    engine::OptRef<engine::Text> labelHealthLeft;
    engine::OptRef<engine::Text> labelPlayerName;
    /// 0 the win title, 1 the lose title.
    std::vector<engine::Ref<engine::Text>> torqaName;

    /// The battle's rewards (null entries stay empty slots) and the rows made for them.
    std::vector<std::shared_ptr<N_Item>> items;
    engine::OptRef<engine::RectTransform> rewardsContainer;
    engine::TemplateName ItemListTemplate;
    std::vector<engine::Ref<StageRewardList>> rewardList;
    /// The caption attached to the first row when there are two or more.
    engine::OptRef<engine::RectTransform> rewardText;

    int battleTokenValue = 0;
    engine::OptRef<engine::Text> labelValueBattleToken;

    /// The shadow battle's rating before the fight (from the lobby) and the value the animation
    /// shows; see `SetRatingOld`.
    int ratingOld = 0;
    int ratingBase = 0;
    engine::OptRef<engine::GameObject> ratingIsWin;
    engine::OptRef<engine::GameObject> labelRatingDetuctObject;
    engine::OptRef<engine::Text> labelRatingName;
    engine::OptRef<engine::Text> labelRatingGet;
    engine::OptRef<engine::Text> labelRatingDetuct;
    engine::OptRef<engine::Text> labelRatingValue;
    engine::OptRef<engine::Image> tierIcon;
    engine::OptRef<engine::GameObject> rankChangeFx;
    engine::OptRef<engine::GameObject> fxUpRank1;
    engine::OptRef<engine::GameObject> fxUpRank2;
    engine::OptRef<engine::GameObject> fxDownRank1;
    engine::OptRef<engine::GameObject> fxDownRank2;
    engine::OptRef<engine::Image> tierChange;

    engine::OptRef<engine::GameObject> quitButton;
    engine::OptRef<engine::GameObject> loseQuitButton;
    engine::OptRef<engine::GameObject> loseRetryButton;
    engine::OptRef<engine::GameObject> loseContinuerButton;
    engine::OptRef<engine::GameObject> loseContinueAfterAdsButton;
    engine::OptRef<engine::GameObject> winRetryButton;
    engine::OptRef<engine::GameObject> winContinueButton;
    engine::OptRef<engine::GameObject> winContinueAfterAdsButton;
    engine::OptRef<engine::GameObject> doubleRewardsButton;
    /// The free-crystal offer and the reward box the offer hides (rewarded adverts).
    engine::OptRef<engine::GameObject> freeCrystalButton;
    engine::OptRef<engine::GameObject> rewardBox;
    int multiplierRewards = 1;

    engine::OptRef<engine::GameObject> shareUI;
    engine::OptRef<engine::Animator> animatorShareUI;
    engine::OptRef<engine::GameObject> shareButtonWin;
    engine::OptRef<engine::GameObject> shareButtonLose;
    bool isDoShare = false;

    /// Stops the earlier result's count-ups and rating animation, then counts the five figures
    /// up on the screen manager (time with "s" and the time-out text; float figures cut towards
    /// zero; health left never below 0).
    void SetFinalData(int time, float highest, float damageOut, float damageTakenValue, float healthLeftValue);
    /// The battle's rewards, absent entries kept.
    void setReward(std::vector<N_Item> rewards);
    /// Forgets the last result; the screen manager calls it when a battle starts.
    void ResetState() { state = STATE::NONE; }
    /// Runs the win (lose) sequence on the screen manager, unless the result shows a win (loss)
    /// already.
    void Win();
    void Lose();
    /// Closes the popup, destroying its reward rows.
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// The former `ratingOld` becomes `ratingBase`, then `ratingOld` = rating.
    void SetRatingOld(int rating) {
        ratingBase = ratingOld;
        ratingOld = rating;
    }
    void SetRatingBase(int rating) { ratingBase = rating; }

    void ContinueButton();
    /// Leaves the result (lose frame, device back on a loss, the energy popup's buttons).
    void QuitGame() { LeaveResult(Leave::Quit, true); }
    /// The leaving steps of `leave`: the popup closes, the battle is torn down and counted for
    /// the rate-us prompt, the interstitial check and the menu music follow; with `switchView`
    /// also the view switch (a caller that opens its own view passes false).
    void LeaveResult(Leave leave, bool switchView);
    void BackButton();
    void RetryButton();

    /// Shows or hides the double-reward offer; hidden in the tutorial.
    void SetDoubleRewardsButton(bool shown);
    void DoDoubleRewards();
    /// The double-reward video's answer: every row, the token count and the credited items are
    /// multiplied.
    void SetMultiplierRewards(int multiplier);
    void WatchAdsFreeCrystal();
    void OpenRewardedAdsPopUp();
    void ShowTokenDesc();
    void DoShare();
    /// The share overlay's share control: game control takes the screenshot and hands it on.
    void OnSuccessShared();

    /// The step of one count-up cycle towards `target`.
    static int CountStep(int target);
    /// Whether `rating` is a tier bound or the value just below one.
    static bool isRankChange(int rating);
    /// Anchored position, spacing and row widths of the reward layout for `rows` rows; false for
    /// counts the layout leaves as the template has it.
    struct RewardLayout {
        float x = 0, y = 0, spacing = 0;
        std::vector<float> widths;
    };
    static bool RewardLayoutFor(std::size_t rows, RewardLayout& out);

private:
    void ClearStageRewards();
    void PutBackRewardText();
    static engine::Routine StartSetText(engine::Ref<engine::Text> label, int target, int start, std::string suffix,
                                        bool timeOut);
    static engine::Routine _Win(engine::Ref<UiWinLosePopUp> popup);
    static engine::Routine _Lose(engine::Ref<UiWinLosePopUp> popup);
    static engine::Routine WinSetRewards(engine::Ref<UiWinLosePopUp> popup);
    static engine::Routine SetTorqaOnUi(engine::Ref<UiWinLosePopUp> popup);
    static engine::Routine SetRewardPosition(engine::Ref<UiWinLosePopUp> popup);
    static engine::Routine AnimateRating(engine::Ref<UiWinLosePopUp> popup, bool isGet, int endRating);
    static engine::Routine AnimateFxRankChange(engine::Ref<UiWinLosePopUp> popup, bool up, int endRating);
    static engine::Routine RetrySteps(engine::Ref<UiWinLosePopUp> popup);
    static engine::Routine ShareSteps(engine::Ref<UiWinLosePopUp> popup);
    static engine::Routine DoRemoveShareUI(engine::Ref<UiWinLosePopUp> popup);
};
ENGINE_FIELDS(UiWinLosePopUp, winPopup, losePopup, winButtons, loseButtons, isNotPVPWInFrame, ratingFrame,
              labelTimeFinishStage, labelHighestdamage, labelDamageOutPut, labelDamageTaken, labelHealthLeft,
              labelPlayerName, torqaName, rewardsContainer, ItemListTemplate, rewardText, labelValueBattleToken,
              ratingIsWin, labelRatingDetuctObject, labelRatingName, labelRatingGet, labelRatingDetuct,
              labelRatingValue, tierIcon, rankChangeFx, fxUpRank1, fxUpRank2, fxDownRank1, fxDownRank2, tierChange,
              quitButton, loseQuitButton, loseRetryButton, loseContinuerButton, loseContinueAfterAdsButton,
              winRetryButton, winContinueButton, winContinueAfterAdsButton, doubleRewardsButton, freeCrystalButton,
              rewardBox, shareUI, animatorShareUI, shareButtonWin, shareButtonLose)
ENGINE_METHODS(UiWinLosePopUp, Hide, QuitGame, ContinueButton, RetryButton, BackButton, DoDoubleRewards,
               WatchAdsFreeCrystal, OpenRewardedAdsPopUp, ShowTokenDesc, DoShare, OnSuccessShared)
