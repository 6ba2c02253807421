#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// Values set on a scene object and read by nothing: the coin count and three spinners' names,
/// skill texts, prices, purchase states and upgrade values.
class GameData : public engine::Component {
public:
    struct Spinner {
        std::string name;
        std::string skill;
        int price = 0;
        bool purchased = false;
        int upgrade = 0;
    };

    int coins = 0;
    std::vector<Spinner> spinners = std::vector<Spinner>(3);
};
ENGINE_FIELDS(GameData::Spinner, name, skill, price, purchased, upgrade)
ENGINE_FIELDS(GameData, coins, spinners)
