/*
 * Fills the caller's registry with one entry per component class, pairing each class with a string
 * spelled exactly like its C++ name, the underscore in WebViewBtn_2 included.
 */
#include "platform/PlatformTypes.h"

#include "engine/core/TypeRegistry.h"
#include "platform/AppObject.h"
#include "platform/CPMenu.h"
#include "platform/CPVideo.h"
#include "platform/NativeAds.h"
#include "platform/PlatformScript.h"
#include "platform/UISelectLoginMode.h"
#include "platform/UiLogin.h"
#include "platform/ThirdPartyCallback.h"
#include "platform/UIAdsPopUp.h"
#include "platform/VibrateController.h"
#include "platform/WebViewBtn.h"
#include "platform/WebViewBtn_2.h"
#include "platform/WebViewObject.h"
#include "platform/WebViewPanel.h"

void RegisterPlatformTypes(engine::TypeRegistry& types) {
    // The class and its string are two separate arguments that the compiler does not compare, so
    // renaming a class leaves the old string in place, and a new component needs both its include
    // and its own line here.
    types.Register<PlatformScript>("PlatformScript");
    types.Register<UiLogin>("UiLogin");
    types.Register<UISelectLoginMode>("UISelectLoginMode");
    types.Register<WebViewObject>("WebViewObject");
    types.Register<WebViewPanel>("WebViewPanel");
    types.Register<WebViewBtn>("WebViewBtn");
    types.Register<WebViewBtn_2>("WebViewBtn_2");
    types.Register<UIAdsPopUp>("UIAdsPopUp");
    types.Register<ThirdPartyCallback>("ThirdPartyCallback");
    types.Register<VibrateController>("VibrateController");
    types.Register<AppObject>("AppObject");
    types.Register<CPMenu>("CPMenu");
    types.Register<CPVideo>("CPVideo");
    types.Register<NativeAds>("NativeAds");
}
