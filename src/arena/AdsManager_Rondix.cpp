#include "arena/AdsManager_Rondix.h"

#include "platform/PlatformScript.h"

namespace arena {

void AdsManager_Rondix::ShowBanner() {
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->ShowBanner(false);
}

void AdsManager_Rondix::HideBanner() {
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->HideBanner();
}

} // namespace arena
