/*
 * Plays an entry's fade animations, opens its address on a click and shows its icon once the
 * download has finished.
 */
#include "platform/AppObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/HttpClient.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/CrossPromotion.h"

void AppObject::StartAnimation() {
    if (anim) anim->Play(FADE_IN);
}

void AppObject::StartAnimationFast() {
    if (anim) anim->Play(FADE_IN_FAST);
}

void AppObject::CloseAnimation() {
    if (anim) anim->Play(FADE_OUT);
}

void AppObject::ClickDownload() { CrossPromotion::OpenAddress(url); }

void AppObject::OnIcon(const engine::HttpRequest& request) {
    // A failed download or a missing image leaves the current picture unchanged.
    if (!request.Succeeded() || !appIcon) return;
    engine::RenderSystem* render = engine::RenderSystem::Current();
    if (!render) return;
    const auto bytes = request.Bytes();
    const engine::TextureHandle texture = render->LoadTexture(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // A null handle means no texture was made from the bytes, so the earlier one stays instead of
    // being replaced by nothing.
    if (!texture.IsNull()) appIcon->texture = texture;
}
