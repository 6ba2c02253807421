#include "ui/meta/UiBroadcast.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/Orvex.h"
#include "foundation/Util.h"

void UiBroadcast::Awake() {
    // Broadcasts are written by other players and the server: shown as sent, tags and all.
    message->supportRichText = false;
    rectMessage->SyncLocalPosition();
    startPos = rectMessage->localPosition;
    container->GetGameObject().SetActive(false);
}

void UiBroadcast::DisplayMessage(const N_Chat& chat) {
    GetTransform().SetAsLastSibling();
    models.push_back(chat);
    if (!isAnimating) Compute();
}

void UiBroadcast::Compute() {
    if (models.empty()) return;
    isAnimating = true;
    message->SetText(models.front().Message());
    models.erase(models.begin());
    container->GetGameObject().SetActive(true);
    StartRoutine(SetAnim());
}

void UiBroadcast::CheckSlideCount() {
    if (!models.empty()) {
        Compute();
        return;
    }
    isAnimating = false;
    container->GetGameObject().SetActive(false);
}

void UiBroadcast::SetPosition(int posY, int posX) {
    engine::Transform& t = rect ? static_cast<engine::Transform&>(*rect) : GetTransform();
    t.localPosition = {static_cast<float>(posX), static_cast<float>(posY), 0.0f};
    t.MarkChanged();
}

float UiBroadcast::SlideSeconds(float messageWidth) { return std::max(messageWidth / SLIDE_SPEED, MIN_SLIDE_SECONDS); }

float UiBroadcast::SlideEndX(float stripWidth, float messageWidth) {
    return -(stripWidth + messageWidth - SLIDE_END_MARGIN);
}

engine::Routine UiBroadcast::SetAnim() {
    // One physics step, so that the new text has been laid out and has its width.
    co_await engine::WaitForFixedUpdate();
    // A banner shown this frame may not have been laid out yet: lay out now, so the width is the text's.
    if (engine::UiSystem* screens = engine::UiSystem::Current()) screens->LayoutAll();
    const float width = rectMessage->Size().x;
    const float seconds = SlideSeconds(width);
    Orvex::Log(server::Util::GetFormattedString("timeSlide: {0}", seconds));
    const glm::vec3 end{SlideEndX(container->Size().x, width), startPos.y, startPos.z};
    engine::Tweens::MoveLocal(rectMessage, end, seconds).From(startPos).OnComplete(engine::Action<>(*this, &UiBroadcast::CheckSlideCount));
}
