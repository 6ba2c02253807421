/*
 * Ties the arena's component classes to the text names by which scene and template data refer to
 * them. The single function fills the registry it is handed and keeps no state of its own. The
 * includes above it are needed because each registration is instantiated with the class itself,
 * not with a forward declaration. A new component therefore takes two edits here, its header and
 * its line.
 */
#include "arena/ArenaTypes.h"

#include "arena/AchievementUI.h"
#include "arena/AdsManager_Rondix.h"
#include "arena/Arena.h"
#include "arena/AudioManager_Rondix.h"
#include "arena/AutoDestroyParticleRondix.h"
#include "arena/CPVideo_Rondix.h"
#include "arena/DailyLoginUI.h"
#include "arena/DailyQuestUI.h"
#include "arena/DatabaseManager_Rondix.h"
#include "arena/DeathRing.h"
#include "arena/GameManager_Rondix.h"
#include "arena/InGameNotification.h"
#include "arena/ListAchievement.h"
#include "arena/ListDailyLogin.h"
#include "arena/ListDailyQuest.h"
#include "arena/LocalNotificationManager_Rondix.h"
#include "arena/MainCamera_Rondix.h"
#include "arena/PowerUp.h"
#include "arena/ResourceManager_Rondix.h"
#include "arena/SDKController.h"
#include "arena/Torqa_Rondix.h"
#include "arena/TorqaCanvas.h"
#include "arena/UIAutoText.h"
#include "arena/UIGameplayMenu.h"
#include "arena/UIHomeMenu.h"
#include "arena/UILeave.h"
#include "arena/UILoading.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UIMatchmaking.h"
#include "arena/UIPause.h"
#include "arena/UIResult.h"
#include "arena/UIReward.h"
#include "arena/UISettings.h"
#include "arena/UISkinList.h"
#include "arena/UITorqaList.h"
#include "arena/UITorqaMenu.h"
#include "arena/VibrateController_Rondix.h"
#include "engine/core/TypeRegistry.h"

namespace arena {

void RegisterArenaTypes(engine::TypeRegistry& types) {
    // The text, not the class, is what the data is matched against, so renaming a class must leave
    // its string alone unless the scene and templates change with it. At present each string
    // equals its class name letter for letter.
    types.Register<GameManager_Rondix>("GameManager_Rondix");
    types.Register<DatabaseManager_Rondix>("DatabaseManager_Rondix");
    types.Register<UIManager_Rondix>("UIManager_Rondix");
    types.Register<AudioManager_Rondix>("AudioManager_Rondix");
    types.Register<ResourceManager_Rondix>("ResourceManager_Rondix");
    types.Register<LocalNotificationManager_Rondix>("LocalNotificationManager_Rondix");
    types.Register<SDKController>("SDKController");
    types.Register<AdsManager_Rondix>("AdsManager_Rondix");
    types.Register<CPVideo_Rondix>("CPVideo_Rondix");
    types.Register<VibrateController_Rondix>("VibrateController_Rondix");
    types.Register<MainCamera_Rondix>("MainCamera_Rondix");
    types.Register<Torqa_Rondix>("Torqa_Rondix");
    // This is the one type here that is also given an execution order; the others keep the
    // registry's default.
    types.Register<TorqaCanvas>("TorqaCanvas");
    // Names are placed after the camera rig has moved for the frame.
    types.SetExecutionOrder<TorqaCanvas>(10);
    types.Register<PowerUp>("PowerUp");
    types.Register<DeathRing>("DeathRing");
    types.Register<Arena>("Arena");
    // The spelling has no underscore before the last part, unlike the managers above, and the data
    // has to use it in the same form.
    types.Register<AutoDestroyParticleRondix>("AutoDestroyParticleRondix");
    types.Register<InGameNotification>("InGameNotification");
    types.Register<UIAutoText>("UIAutoText");
    types.Register<UILoading>("UILoading");
    types.Register<UIHomeMenu>("UIHomeMenu");
    types.Register<UIMatchmaking>("UIMatchmaking");
    types.Register<UIGameplayMenu>("UIGameplayMenu");
    types.Register<UIResult>("UIResult");
    types.Register<UISettings>("UISettings");
    types.Register<UITorqaMenu>("UITorqaMenu");
    types.Register<UIReward>("UIReward");
    types.Register<UILeave>("UILeave");
    types.Register<UIPause>("UIPause");
    types.Register<DailyLoginUI>("DailyLoginUI");
    types.Register<AchievementUI>("AchievementUI");
    types.Register<DailyQuestUI>("DailyQuestUI");
    // The list classes are components in their own right, so they need their own entries beside
    // the screens. The row structs of the tables, such as B_DailyQuest, are plain data and are not
    // registered.
    types.Register<ListDailyLogin>("ListDailyLogin");
    types.Register<ListDailyQuest>("ListDailyQuest");
    types.Register<ListAchievement>("ListAchievement");
    types.Register<UITorqaList>("UITorqaList");
    types.Register<UISkinList>("UISkinList");
}

} // namespace arena
