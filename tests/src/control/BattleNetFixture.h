#pragma once
// Battles fought against the devserver's battle player: a logged-in client whose answers reach
// the real game controller, on the app's battle and its HUD; what was sent and what the
// analytics heard.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "../battle/BattleFlowFixture.h"
#include "engine/realtime/ParamObject.h"
#include "tools/devserver/BattlePlay.h"
#include "tools/devserver/DevServer.h"
#include "engine/ui/Animator.h"
#include "ui/battle/UiGameplay.h"

class GameManager;

namespace battletest {

class BattleNetFixture : public BattleFlowFixture {
protected:
    static constexpr const char* USER = "battle-test";
    static constexpr int ENERGY = 30;

    void MakeController() override;

    /// The battle player on `battles` (a script's "battles" section), a logged-in client whose
    /// answers reach the controller, and a player with energy and a finished tutorial.
    void Connect(const char* battles, devserver::DevServerOptions options = {});

    /// Pushes an answer under `cmd` to the player as the server would send it unasked.
    void Push(const std::string& cmd, engine::realtime::ParamObject params);
    /// A parameter object from JSON: whole numbers as ints, texts as texts, the rest as JSON text.
    static engine::realtime::ParamObject Params(const nlohmann::ordered_json& j);
    /// The requests the server got under `cmd` (with that sub-command, when given).
    std::vector<devserver::Request> Sent(const std::string& cmd, std::optional<int> c) const;

    /// The analytics calls of one kind, as "arg0 arg1 ...".
    std::vector<std::string> Analytics(std::string_view call);
    static std::size_t Count(const std::vector<std::string>& lines, const std::string& prefix);
    int Energy() const;

    engine::Ref<GameManager> game;
    std::shared_ptr<devserver::BattlePlay> play;
};

/// The sides whose codex sign the HUD shows now: -1 the player's, 1 the opponent's.
inline std::vector<int> CodexSignsShown(const UiGameplay& hud) {
    std::vector<int> shown;
    if (hud.codexAnimatorPlayer && hud.codexAnimatorPlayer->GetGameObject().ActiveSelf()) shown.push_back(-1);
    if (hud.codexAnimatorEnemy && hud.codexAnimatorEnemy->GetGameObject().ActiveSelf()) shown.push_back(1);
    return shown;
}

inline void HideCodexSigns(const UiGameplay& hud) {
    for (const auto& sign : {hud.codexAnimatorPlayer, hud.codexAnimatorEnemy})
        if (sign) sign->GetGameObject().SetActive(false);
}

/// Whether the HUD's battle log holds any line with text.
inline bool LogHasText(const UiGameplay& hud) { return hud.log.find_first_not_of('\n') != std::string::npos; }

} // namespace battletest
