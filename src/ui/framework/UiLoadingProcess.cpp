/*
 * Drives the busy overlay with a single count routine that retries the connection, updates the
 * text and gives up after a minute. Show begins with icon and text hidden, and ShowIcon reveals
 * them later without touching the count.
 */
#include "ui/framework/UiLoadingProcess.h"

#include "data/DataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "net/X_Client.h"
#include "ui/framework/UiLoading.h"

namespace {

std::string Label(const std::string& key) {
    const engine::Ref<DataManager> data = DataManager::Instance();
    return data ? data->GetLabel(key) : key;
}

} // namespace

void UiLoadingProcess::Awake() {
    str = Label("lbl_loading");
    txtLoading = text->GetComponentInChildren<engine::Text>(true);
}

void UiLoadingProcess::Show() {
    GetGameObject().SetActive(true);
    // The old count must stop first, or two would write the same text and the older could raise
    // the restart message early.
    StopRoutines("timeOut");
    StartRoutine(timeOut(), "timeOut");
    isStillLoading = true;
    SetIconAndText(false);
}

void UiLoadingProcess::ShowIcon() { SetIconAndText(true); }

void UiLoadingProcess::Hide() {
    isStillLoading = false;
    StopRoutines("timeOut");
    if (GetGameObject().ActiveInHierarchy()) GetGameObject().SetActive(false);
}

bool UiLoadingProcess::IsShown() const { return GetGameObject().ActiveInHierarchy(); }

void UiLoadingProcess::SetIconAndText(bool on) {
    loadingIcon->GetGameObject().SetActive(on);
    text->SetActive(on);
}

engine::Routine UiLoadingProcess::timeOut() {
    const engine::Ref<UiLoadingProcess> self(this);
    // Puts the plain loading label back over a number left from an earlier showing.
    if (txtLoading) txtLoading->SetText(str);
    const std::string format = Label("lbl_retrying");
    for (int counter = 0;;) {
        // The count starts at 0, so a lost connection is retried at once, then at 15, 30 and 45
        // seconds; at 60 the routine has already ended.
        if (counter % RETRY_EVERY == 0) {
            const engine::Ref<X_Client> client = X_Client::Instance();
            if (client && !client->IsConnected()) client->Retry();
        }
        co_await engine::WaitForSecondsRealtime(1);
        if (!self) co_return;
        ++counter;
        if (counter >= TIME_OUT) {
            if (self->isStillLoading) {
                ShowRestartMessage();
                self->Hide();
                self->SetIconAndText(false);
            }
            co_return;
        }
        // The number written is one ahead of the seconds waited: 6 after five seconds, 60 after
        // fifty-nine. An empty format keeps the loading label.
        if (counter >= COUNT_FROM && !format.empty() && self->txtLoading)
            self->txtLoading->SetText(server::Util::GetFormattedString(format, counter + 1));
    }
}
