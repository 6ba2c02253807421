/*
 * Writes the best players' nicknames and ratings into the label pairs and animates the pop-up's
 * blocks. SetData only fills labels and can run before the pop-up is shown. Show and Hide put the
 * same five block timings through Open and Close, so gold, silver and bronze move one after
 * another, while the shared leaderboard helpers open and close the pop-up itself. ShowReward
 * closes first and then passes on to the leaderboard.
 */
#include "ui/meta/UIHallOfFame.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/LeaderboardPopups.h"
#include "ui/meta/UiLeaderBoard.h"

namespace {

/// How one block of the pop-up moves: when its pop starts and how long its fade lasts.
struct BlockTiming {
    engine::Ref<engine::RectTransform> block;
    float popAt;
    float fadeSeconds;
};

// popAt shifts the whole pop: bronze starts at 0.2, grows for 0.2 to the 1.3 peak and settles for
// 0.1, so it stands still at 0.5, while gold is done at 0.3.
void Open(const BlockTiming& t) {
    poptween::PopIn(t.block, {.grow = 0.2f, .settle = 0.1f, .fade = t.fadeSeconds, .peak = 1.3f, .delay = t.popAt,
                              .fadeDelay = 0.2f});
}

void Close(const BlockTiming& t) {
    poptween::PopOut(t.block, {.grow = 0.0f, .settle = 0.2f, .fade = t.fadeSeconds, .end = 0.0f, .delay = t.popAt,
                               .fadeDelay = 0.2f});
}

} // namespace

void UIHallOfFame::SetData(const std::vector<N_ShadowBattleInformation>& list) {
    topTen = list;
    // An answer longer than the places the pop-up has fills the places and leaves the rest out.
    for (std::size_t i = 0; i < topTen.size() && i < namePlayer.size() && i < rankPlayer.size(); ++i) {
        // A skipped entry is not cleared: its place keeps the text it had before.
        if (topTen[i].Nickname().empty()) continue;
        if (namePlayer[i]) {
            // A nickname is typed by a player, so markup in it has to show as plain characters.
            namePlayer[i]->supportRichText = false;
            namePlayer[i]->SetText(topTen[i].Nickname());
        }
        if (rankPlayer[i]) rankPlayer[i]->SetText(std::to_string(topTen[i].Rating()));
    }
}

void UIHallOfFame::Show() {
    leaderboardpopup::Open(*this, close ? close->GameObjectRef() : engine::Ref<engine::GameObject>(),
                           engine::Action<>(*this, &UIHallOfFame::Hide));
    for (const engine::OptRef<engine::RectTransform>& block : {gold, silver, bronze, bottom})
        if (block) block->localScale = glm::vec3(0.0f);
    const BlockTiming timings[] = {{gold, 0, 0.2f}, {silver, 0.1f, 0.3f}, {bronze, 0.2f, 0.4f}, {header, 0, 0.2f}, {bottom, 0, 0.2f}};
    for (const BlockTiming& t : timings) Open(t);
}

void UIHallOfFame::Hide() {
    const BlockTiming timings[] = {{gold, 0, 0.2f}, {silver, 0.1f, 0.3f}, {bronze, 0.2f, 0.4f}, {header, 0, 0.2f}, {bottom, 0, 0.2f}};
    for (const BlockTiming& t : timings) Close(t);
    leaderboardpopup::Close(*this, close ? close->GameObjectRef() : engine::Ref<engine::GameObject>(), leaderBoard);
}

void UIHallOfFame::ShowReward() {
    Hide();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The leaderBoard field comes first, then the screen manager's leaderboard; with neither, the
    // pop-up just closes.
    const engine::Ref<UiLeaderBoard> owner = leaderBoard ? engine::Ref<UiLeaderBoard>(leaderBoard)
                                             : ui ? ui->GetLeaderboard() : engine::Ref<UiLeaderBoard>();
    if (owner) owner->OpenShadowFightRewards();
}
