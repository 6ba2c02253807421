/*
 * Ties component names to their C++ classes in the type registry, so that a template can refer to
 * a screen, row or cell by name. It is one flat list of independent calls, with no state kept
 * here. A new component needs both its header above, since registration uses the complete class,
 * and a line in the list.
 */
#include "ui/meta/MetaUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/meta/AvatarList.h"
#include "ui/meta/AchievementList.h"
#include "ui/meta/ChatFriendsList.h"
#include "ui/meta/DailyRewardsList.h"
#include "ui/meta/FriendListChatItem.h"
#include "ui/meta/ItemListChat.h"
#include "ui/meta/PublicChatBox.h"
#include "ui/meta/ListLeaderboard.h"
#include "ui/meta/MissionList.h"
#include "ui/meta/InboxAttachment.h"
#include "ui/meta/InboxItem.h"
#include "ui/meta/ItemSelectRecipient.h"
#include "ui/meta/ItemSelectedAttachment.h"
#include "ui/meta/NewsList.h"
#include "ui/meta/NewsPopUpList.h"
#include "ui/meta/NotificationChild.h"
#include "ui/meta/RewardedAdsList.h"
#include "ui/meta/ShopList.h"
#include "ui/meta/ShopUnpackItems.h"
#include "ui/meta/TorqaShopList.h"
#include "ui/meta/UINavigationPopUp.h"
#include "ui/meta/UIHallOfFame.h"
#include "ui/meta/UIRankSystem.h"
#include "ui/meta/UIRenamePopup.h"
#include "ui/meta/UIRewardedAds.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiAchievement.h"
#include "ui/meta/UiBroadcast.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiFeedback.h"
#include "ui/meta/UiLeaderBoard.h"
#include "ui/meta/UiMailbox.h"
#include "ui/meta/UiNews.h"
#include "ui/meta/UiNewsPopup.h"
#include "ui/meta/UiNotification.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiPublicBroadcast.h"
#include "ui/meta/UiRateUsPopup.h"
#include "ui/meta/UiRedeemPopup.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/meta/UiSocialChatPopUp.h"
#include "ui/meta/UiSocialMenu.h"
#include "ui/meta/ListSocial.h"
#include "ui/meta/SocialListContainer.h"

// The string is the key and the template argument is the class. Both are spelled alike throughout,
// including the mixed UI and Ui prefixes, so renaming a class means deciding whether templates
// that use the old string must change too.
void RegisterMetaUiTypes(engine::TypeRegistry& types) {
    types.Register<UiPlayerInfo>("UiPlayerInfo");
    types.Register<UiSocialMenu>("UiSocialMenu");
    // The social screen's rows and parts.
    types.Register<ListSocial>("ListSocial");
    types.Register<SocialListContainer>("SocialListContainer");
    // Has no header of its own in the list above; its definition arrives through one of the
    // others.
    types.Register<SocialFriendList>("SocialFriendList");
    types.Register<UiDailyMenu>("UiDailyMenu");
    types.Register<UiNews>("UiNews");
    types.Register<UiShopMenu>("UiShopMenu");
    types.Register<UiLeaderBoard>("UiLeaderBoard");
    types.Register<UIHallOfFame>("UIHallOfFame");
    types.Register<UiAchievement>("UiAchievement");
    types.Register<UiMailbox>("UiMailbox");
    types.Register<UiNewsPopup>("UiNewsPopup");
    types.Register<UiSocialChatPopUp>("UiSocialChatPopUp");
    types.Register<UiRateUsPopup>("UiRateUsPopup");
    types.Register<UiBroadcast>("UiBroadcast");
    types.Register<UiPublicBroadcast>("UiPublicBroadcast");
    // This is the Torqa shop's screen; its cells are registered separately as TorqaShopList
    // further down.
    types.Register<UITorqaShop>("UITorqaShop");
    types.Register<UiRedeemPopup>("UiRedeemPopup");
    types.Register<UINavigationPopUp>("UINavigationPopUp");
    types.Register<UIRewardedAds>("UIRewardedAds");
    types.Register<UIRenamePopup>("UIRenamePopup");
    types.Register<UiNotification>("UiNotification");
    // Registered apart from UiNotification because a template names each component individually.
    types.Register<NotificationChild>("NotificationChild");
    types.Register<ChatFriendsList>("ChatFriendsList");
    types.Register<AvatarList>("AvatarList");
    types.Register<UiFeedback>("UiFeedback");
    // The shop, its Torqa shop and the rewarded-advert popup's cells.
    types.Register<ShopList>("ShopList");
    types.Register<ShopUnpackItems>("ShopUnpackItems");
    types.Register<TorqaShopList>("TorqaShopList");
    types.Register<RewardedAdsList>("RewardedAdsList");
    // Progress: achievements, daily missions and login rewards, the leaderboard.
    types.Register<AchievementList>("AchievementList");
    // Registers the concrete row. Its base class ProgressRow has no entry in this list, so
    // templates should name MissionList.
    types.Register<MissionList>("MissionList");
    types.Register<DailyRewardsList>("DailyRewardsList");
    // The field and method macros in the class's header describe its members; this line supplies
    // the name by which the class is found.
    types.Register<ListLeaderboard>("ListLeaderboard");
    types.Register<UIRankSystem>("UIRankSystem");
    // Mail, news and vouchers.
    types.Register<InboxItem>("InboxItem");
    types.Register<InboxAttachment>("InboxAttachment");
    types.Register<ItemSelectRecipient>("ItemSelectRecipient");
    // The picker cell and the recipient cell above have similar names but are different classes,
    // so their strings must not be swapped.
    types.Register<ItemSelectedAttachment>("ItemSelectedAttachment");
    types.Register<NewsPopUpList>("NewsPopUpList");
    types.Register<NewsList>("NewsList");
    // Chat: the popup's rows and the public chat box.
    types.Register<FriendListChatItem>("FriendListChatItem");
    types.Register<ItemListChat>("ItemListChat");
    types.Register<PublicChatBox>("PublicChatBox");
}
