#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/B_Apps.h"

namespace engine {
class HttpRequest;
class Text;
}
class UiHome;

/// The home screen's cross-promotion video: one of the maker's other apps' trailers with its
/// title and a link. The list is the stored "cpvideo" until this run's download arrives; the
/// first, fourth, seventh show draw an app at random and the others repeat the last one.
class CPVideo : public engine::Component {
public:
    engine::Ref<engine::Text> gameTitle;
    engine::OptRef<UiHome> home;
    /// The package whose list is asked for; empty when the template sets none.
    std::string packageApp;
    std::string urlAds;
    int platform = 1;
    B_Apps cpApps;
    B_App currentCpApp;
    int roll = 0;
    bool isLoaded = false;
    bool isHaveVideo = false;
    std::string urlClicked;

    /// Reads the stored list, then asks for this run's.
    void Init();
    void ShowCPVideo();
    void HideCPVideo();
    /// Opens the shown app's address and reports the click.
    void Clicked();

    /// The video list's answer (its download runs on the game controller's object).
    void OnVideoList(const engine::HttpRequest& request);

private:
    void StartListLoad();
};
ENGINE_FIELDS(CPVideo, gameTitle, home, packageApp)
ENGINE_METHODS(CPVideo, ShowCPVideo, HideCPVideo, Clicked)
