#pragma once
#include <vector>

#include "data/N_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The win/lose result. This part holds what the screen manager calls: the two results, the
/// reset when a battle starts, closing and the rewards it forwards; the count-ups, rating and
/// buttons join it with the result's own work.
class UiWinLosePopUp : public engine::Component {
public:
    enum class Result : int { None = 0, Win = 1, Lose = 2 };
    Result result = Result::None;
    std::vector<N_Item> rewards;

    void Win() {
        result = Result::Win;
        SetScreenShown(*this, true);
    }
    void Lose() {
        result = Result::Lose;
        SetScreenShown(*this, true);
    }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void ResetState() {
        result = Result::None;
        rewards.clear();
    }
    void setReward(std::vector<N_Item> items) { rewards = std::move(items); }
};
ENGINE_METHODS(UiWinLosePopUp, Hide)
