/*
 * Binds each component class of the UI framework to the name by which templates refer to it. The
 * one function fills the registry it is given and keeps nothing itself, so it has to run before a
 * template that uses these names is made.
 */
#include "ui/framework/FrameworkUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UiTextPopUp.h"
#include "ui/framework/UiNickname.h"
#include "ui/framework/UITextStyleSettings.h"
#include "ui/framework/ToggleAR.h"
#include "ui/framework/LoadingObject.h"
#include "ui/framework/ContentFitter.h"
#include "ui/framework/BackOnDevice.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHelp.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiItemInfo.h"
#include "ui/framework/UiLoading.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/framework/UiTitleScreen.h"
#include "ui/framework/UiUpdatePopup.h"

// The string is the key and the template argument is the class made for it, so renaming a class in
// code must leave its string alone unless the templates change too. A new component needs both its
// include above and a line here. UIHorizontalBar and BackgroundTransition have no include of their
// own because UIBackground.h declares them.
void RegisterFrameworkUiTypes(engine::TypeRegistry& types) {
    types.Register<UIManager>("UIManager");
    types.Register<UiHeader>("UiHeader");
    types.Register<UiHome>("UiHome");
    types.Register<UiTitleScreen>("UiTitleScreen");
    types.Register<UiMessagePopup>("UiMessagePopup");
    types.Register<UiUpdatePopup>("UiUpdatePopup");
    types.Register<UiLoading>("UiLoading");
    types.Register<UiLoadingProcess>("UiLoadingProcess");
    types.Register<UiRewardPopup>("UiRewardPopup");
    types.Register<UiItemInfo>("UiItemInfo");
    types.Register<UiSettingsPopup>("UiSettingsPopup");
    types.Register<UiHelp>("UiHelp");
    types.Register<UIBackground>("UIBackground");
    types.Register<UIHorizontalBar>("UIHorizontalBar");
    types.Register<BackgroundTransition>("BackgroundTransition");
    types.Register<UiNickname>("UiNickname");
    types.Register<UiTextPopUp>("UiTextPopUp");
    types.Register<ToggleAR>("ToggleAR");
    types.Register<ContentFitter>("ContentFitter");
    types.Register<UITextStyleSettings>("UITextStyleSettings");
    types.Register<LoadingObject>("LoadingObject");
    types.Register<BackOnDevice>("BackOnDevice");
}
