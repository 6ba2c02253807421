/*
 * Runs a cross-promotion panel: a title, a video and an address to open on a click. Play stores
 * the click address that Clicked opens later, and Stop ends the video and hides the panel.
 */
#include "arena/CPVideo_Rondix.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/VideoPlayer.h"
#include "engine/ui/Text.h"
#include "platform/CrossPromotion.h"

namespace arena {

void CPVideo_Rondix::Play(const std::string& title, const std::string& urlVideo, const std::string& clicked) {
    if (gameTitle) gameTitle->text = title;
    urlClicked = clicked;
    if (engine::OutsideServices* services = engine::OutsideServices::Current()) {
        // The list comes from outside: only web addresses reach the player.
        if (CrossPromotion::IsWebAddress(urlVideo)) {
            services->Video().SetUrl(urlVideo);
            services->Video().Play();
        } else {
            engine::LogWarning("arena cross-promotion: a video address that is not http(s) was skipped");
        }
    }
    // The panel appears even when the video was skipped or no services exist; the title and the
    // click still work then.
    GetGameObject().SetActive(true);
    GetTransform().SetAsLastSibling();
}

void CPVideo_Rondix::Clicked() {
    if (!urlClicked.empty()) CrossPromotion::OpenAddress(urlClicked);
}

void CPVideo_Rondix::Stop() {
    // The video is stopped even if the panel is already hidden.
    if (engine::OutsideServices* services = engine::OutsideServices::Current()) services->Video().Stop();
    if (GetGameObject().ActiveSelf()) GetGameObject().SetActive(false);
}

} // namespace arena
