#include "data/UiTextAutoSetup.h"

#include "data/UiUtil.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void UiTextAutoSetup::Start() { StartRoutine(SetUp()); }

engine::Routine UiTextAutoSetup::SetUp() {
    const engine::Ref<engine::Text> text = GetGameObject().GetComponent<engine::Text>();
    // Without a text element the set-up has nothing to fill: an empty setter stands for it.
    UiUtil::SetText setText;
    if (text) setText = [text](const std::string& value) { text->SetText(value); };
    if (text && text->supportRichText) UiUtil::SetupLabel(GetGameObject().name, setText);
    else UiUtil::USetupLabel(GetGameObject().name, setText);
    co_await engine::WaitForFixedUpdate();
}
