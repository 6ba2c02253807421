/*
 * Dresses the shared menu background and, under the loading screen before a shadow battle, its
 * versus panel. Enabling the object runs ShowVersus, which decides whether the panel applies and
 * fills each side through FillSide. Records come from the data views and sprite names from the
 * resource manager; both lookups tolerate a missing manager. The tint and the sprite can be
 * changed separately at any time.
 */
#include "ui/framework/UIBackground.h"

#include "battle/GameplayManager.h"
#include "data/UserDataManager.h"
#include "data/DataViewManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ResourceManager.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiLoading.h"

namespace {

// Null for an empty id or when the data views are not there, so callers test the result before
// using it.
std::shared_ptr<P_Torqa> TorqaRecord(const std::string& id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views && !id.empty() ? views->GetTorqaByIDRef(id) : nullptr;
}

// Gives an empty sprite name when the resource manager or the sprite is missing.
engine::SpriteName SpriteOf(const std::string& name) {
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    const std::optional<std::string> sprite = resources ? resources->GetSprite(name) : std::nullopt;
    return sprite ? *sprite : std::string();
}

// One side of the versus panel: the top's background when its record exists, its icon and the
// avatar whatever happens.
void FillSide(engine::Image& background, engine::Image& icon, engine::Image& avatar, const std::string& torqaId,
              int avatarId) {
    // Without a record the background keeps its previous sprite, while the icon and avatar are
    // still overwritten. Avatar 3 looks up "a3_bg".
    if (const std::shared_ptr<P_Torqa> torqa = TorqaRecord(torqaId)) background.sprite = SpriteOf("bg_" + torqa->HeaderId());
    icon.sprite = SpriteOf(torqaId);
    avatar.sprite = SpriteOf("a" + std::to_string(avatarId) + "_bg");
}

} // namespace

void UIBackground::OnEnable() { ShowVersus(); }

void UIBackground::ShowVersus() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiLoading> loadingScreen = ui ? ui->GetLoading() : engine::Ref<UiLoading>();
    const engine::Ref<engine::Transform> parent = GetTransform().GetParent();
    const engine::Ref<GameplayManager> battle = GameplayManager::Instance();
    // The parent test matters because the same background object also sits behind menus, where the
    // panel must stay hidden even if a shadow battle is set.
    const bool versus = loadingScreen && parent == loadingScreen->GetTransform() && battle &&
                        battle->battleType == Enums::BATTLE_TYPE::SHADOW_BATTLE;
    // Set in both cases, so a panel left from an earlier battle is hidden when the background is
    // enabled elsewhere.
    pvpBackground->SetActive(versus);
    if (!versus) return;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const std::shared_ptr<P_Torqa> equipped = user ? user->TorqaEquipped() : nullptr;
    FillSide(*backgroundTorqaPlayer, *torqaIconPlayer, *avatarPlayer, equipped ? equipped->id : std::string(),
             user ? user->AvatarId() : 0);
    // `ui` needs no test here, since `versus` holds only when the loading screen was obtained from
    // it. The enemy comes from the shadow battle screen, which may be missing.
    const engine::Ref<UIShadowBattle> lobby = ui->GetShadowBattleUI();
    FillSide(*backgroundTorqaEnemy, *torqaIconEnemy, *avatarEnemy, lobby ? lobby->enemyTorqaId : std::string(),
             lobby ? lobby->GetAvatarEnemyId() : 0);
}

void UIBackground::SetIntensity(bool isLoading) {
    const float grey = isLoading ? 0.9f : 0.2f;
    background->color = engine::Color(grey, grey, grey, 1.0f);
}

void UIBackground::ChangeBackground(std::string id) {
    // An unknown id leaves the current background in place.
    if (const std::shared_ptr<P_Torqa> torqa = TorqaRecord(id)) background->sprite = SpriteOf("bg_" + torqa->HeaderId());
}

void UIHorizontalBar::SetProgress(int current, int max) {
    // The casts come before the division because whole numbers would truncate: 30 of 120 gives
    // 0.25 instead of 0.
    horizontalBar->fillAmount = static_cast<float>(current) / static_cast<float>(max);
    labelValue->SetText(std::to_string(current));
}
