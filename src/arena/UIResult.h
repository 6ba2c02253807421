#pragma once
#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace arena {

/// The result screen of a match. This part holds its showing and hiding and the level and balance
/// labels the controller writes; the placement, rewards and adverts come with the screens.
class UIResult : public engine::Component {
public:
    engine::OptRef<engine::Text> labelCurrentLevel;
    engine::OptRef<engine::Text> labelNextLevel;
    engine::OptRef<engine::Text> labelBit;
    engine::OptRef<engine::Text> labelCrystal;

    void Show(bool isEndGame, bool isWin) {
        (void)isEndGame;
        (void)isWin;
        ShowScreen(*this);
    }
    void Hide(bool isPlayAgain) {
        (void)isPlayAgain;
        HideScreen(*this);
    }
    void SetCurrentPlayerLevel(int level);
    void SetNextPlayerLevel(int level);
    void SetBit(int bit);
    void SetCrystal(int crystal);
};
ENGINE_FIELDS(UIResult, labelCurrentLevel, labelNextLevel, labelBit, labelCrystal)

} // namespace arena
