/*
 * Runs the menu of other apps: it picks a layout, fetches the list, builds one tile per app,
 * replays the tiles and hides the menu again. OpenMenu calls Init when no layout is chosen yet and
 * starts Opening, which either replays finished tiles or starts Load. Two flags link the routines:
 * startLoad marks a request as taken, and isLoaded says the tiles are complete. Closing hands the
 * object back to the home screen and clears startLoad when the tiles were not complete.
 */
#include "platform/CPMenu.h"

#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/device/Screen.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "platform/AppObject.h"
#include "platform/CrossPromotion.h"
#include "platform/GameServerLink.h"
#include "services/AudioManager.h"
#include "engine/ui/Canvas.h"
#include "ui/framework/UIManager.h"

namespace {

void PlaySfx(SFX sfx) {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

} // namespace

void CPMenu::Init() {
    platformID = CrossPromotion::PLATFORM;
    engine::Engine* engine = engine::Engine::Current();
    packageName = engine->GetConfiguration().GetString("app.packageName");
    const engine::Screen& screen = engine->GetScreen();
    // A square screen counts as landscape: 1080 by 1920 gives portrait, 1080 by 1080 does not.
    mode = screen.Width() < screen.Height() ? ScreenMode::Portrait : ScreenMode::Landscape;
    const bool portrait = mode == ScreenMode::Portrait;
    templateUsed = portrait ? templatePortrait : templateLandscape;
    contentObject = portrait ? contentPortrait : contentLandscape;
    btnClose = portrait ? btnClosePortrait : btnCloseLandscape;
    scrollBar = portrait ? scrollPortrait : scrollLandscape;
    menu = portrait ? menuPortrait : menuLandscape;
    layoutRoot = portrait ? portraitMode : landscapeMode;
    (portrait ? landscapeMode : portraitMode)->SetActive(false);
    url = CrossPromotion::ListUrl(CrossPromotion::MENU_PATH, packageName, platformID);
}

void CPMenu::OpenMenu() {
    PlaySfx(SFX::button);
    // An announced update takes the place of the menu: its address is opened and nothing here is
    // set up or shown.
    if (GameServerLink::NeedUpdate()) {
        CrossPromotion::OpenAddress(server::Util::GetURLUpdate());
        return;
    }
    // Init fills layoutRoot, so it doubles as the mark that a layout was chosen. Later openings
    // keep that layout even if the screen's shape has changed since.
    if (!layoutRoot) Init();
    GetGameObject().SetActive(true);
    // Ends a replay left over from an earlier opening, so two loops do not switch the same tiles.
    // Load runs under a name of its own and is not stopped here.
    StopRoutines("menu");
    StartRoutine(Opening(), "menu");
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && ui->canvas) {
        GetGameObject().GetTransform().SetParent(engine::Ref<engine::Transform>(ui->canvas->GetGameObject().GetTransform()), false);
        GetGameObject().GetTransform().SetAsLastSibling();
    }
}

engine::Routine CPMenu::Opening() {
    layoutRoot->SetActive(true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &CPMenu::CloseMenu));
    if (scrollBar) scrollBar->SetValue(1.0f);
    if (menu) menu->Play(ENTER_STATE, 0.0f);
    if (isLoaded && contentObject->ChildCount() > 0) {
        for (const engine::Ref<AppObject>& tile : apps) tile->GetGameObject().SetActive(false);
        for (const engine::Ref<AppObject>& tile : apps) {
            if (!tile) continue;
            tile->GetGameObject().SetActive(true);
            tile->StartAnimationFast();
            // Spaces out the replay: at 0.05 s a tile, ten tiles are back after about half a
            // second, without a new request.
            co_await engine::WaitForSeconds(REPLAY_SECONDS);
        }
        co_return;
    }
    if (!isLoaded && !startLoad) {
        // Marked at once, so an opening while the request runs does not ask again.
        startLoad = true;
        StartRoutine(Load(), "load");
    }
}

// Fetches the list and builds the tiles one by one. A failed request and an unreadable answer end
// alike: both flags go back to false so that a later opening asks again, and the existing tiles
// are not touched.
engine::Routine CPMenu::Load() {
    if (loadingObject) loadingObject->SetActive(true);
    ++requests;
    engine::HttpRequest request = engine::Engine::Current()->GetSystem<engine::HttpClient>()->Get(url);
    co_await request.Operation();
    std::optional<B_Apps> list;
    if (request.Succeeded()) list = B_Apps::FromAnswer(request.Text());
    if (!list) {
        engine::LogError(request.Succeeded() ? std::string("cross-promotion: the app list does not read")
                                             : "cross-promotion: the app list could not be fetched: " + request.Error());
        isLoaded = false;
        startLoad = false;
        if (loadingObject) loadingObject->SetActive(false);
        co_return;
    }
    for (const engine::Ref<AppObject>& tile : apps)
        if (tile) engine::Destroy(engine::Ref<engine::GameObject>(tile->GetGameObject()));
    apps.clear();
    // The children are gathered before the first is destroyed, so a change in the child list
    // cannot upset the walk by index.
    std::vector<engine::Ref<engine::GameObject>> leftovers;
    for (int i = 0; i < contentObject->ChildCount(); ++i) leftovers.emplace_back(contentObject->GetChild(i)->GetGameObject());
    for (const engine::Ref<engine::GameObject>& child : leftovers) engine::Destroy(child);
    appData = list->apps;
    // An empty list never enters the loop below, which hides the loading sign after its first
    // tile, so it is hidden here.
    if (appData.empty() && loadingObject) loadingObject->SetActive(false);
    for (std::size_t i = 0; i < appData.size(); ++i) {
        const B_App& app = appData[i];
        const engine::Ref<engine::GameObject> copy =
            engine::Instantiate(templateUsed->GetGameObject(), engine::Ref<engine::Transform>(*contentObject));
        copy->SetActive(true);
        const engine::Ref<AppObject> tile = copy->GetComponent<AppObject>();
        apps.push_back(tile);
        tile->StartAnimation();
        engine::Engine::Current()->GetSystem<engine::HttpClient>()->Get(
            CrossPromotion::IconUrl(app.Package), engine::Action<const engine::HttpRequest&>(*tile, &AppObject::OnIcon));
        tile->appTitle->SetText(app.Title);
        tile->appDesc->SetText(app.Description);
        tile->url = app.URL;
        // With five apps the waits add up to about 2 s, and isLoaded turns true only after the
        // last one. A menu closed before then loads its list afresh next time.
        co_await engine::WaitForSeconds(TILE_SECONDS);
        if (i == 0 && loadingObject) loadingObject->SetActive(false);
    }
    btnClose->interactable = true;
    isLoaded = true;
}

void CPMenu::CloseMenu() {
    PlaySfx(SFX::back_button);
    // The back button goes back to the home screen's check at once, before the delayed Closing has
    // hidden the menu.
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(Closing(), "close");
}

engine::Routine CPMenu::Closing() {
    co_await engine::WaitForSeconds(REPLAY_SECONDS);
    // The menu, or an object above it, may have been hidden during the wait.
    if (!GetGameObject().ActiveInHierarchy()) co_return;
    if (layoutRoot) layoutRoot->SetActive(false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiHome> home = ui ? ui->GetHomeUI() : engine::Ref<UiHome>();
    if (home) {
        GetGameObject().GetTransform().SetParent(engine::Ref<engine::Transform>(home->GetGameObject().GetTransform()), false);
        GetGameObject().GetTransform().SetAsLastSibling();
    }
    // Hiding the menu stops a load still under way; the next opening must ask again.
    if (!isLoaded) startLoad = false;
    GetGameObject().SetActive(false);
}
