#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}
struct P_Item;
struct P_Torqa;

/// The full-screen result of a build, evolution, conversion or companion assembly (view
/// `Convert`). The 3D view reveals the new top or companion, then the got-top frame pops; an item
/// result pops the got-item frame 2.8 s later. A new or evolved top joins the player's collection
/// here; the device back key works only once a result's frame has popped.
class UiConvert : public engine::Component {
public:
    /// Pop: to 1.1 and back to 1 (0.2 s each), fading in over 0.3 s.
    static constexpr float POP_SECONDS = 0.2f;
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float HIDE_ITEM_SECONDS = 0.3f;
    /// An item result's frame pops this long after the answer.
    static constexpr float ITEM_FRAME_DELAY = 2.8f;
    static constexpr const char* LEVEL_COLOR = "<color=#BC00FFFF> V";

    engine::OptRef<engine::RectTransform> item;
    engine::OptRef<engine::RectTransform> glow;
    engine::OptRef<engine::GameObject> buildButton;
    engine::OptRef<engine::Text> lblNamePlayer;
    engine::OptRef<engine::Image> avatarPlayer;
    engine::OptRef<engine::GameObject> backButton;
    engine::OptRef<engine::Image> itemIcon;
    engine::OptRef<engine::RectTransform> frameGetItem;
    engine::OptRef<engine::RectTransform> frameGetTorqa;
    engine::OptRef<engine::Image> itemGetIcon;
    engine::OptRef<engine::Text> lblItemValueGet;
    engine::OptRef<engine::GameObject> vovozuv;
    engine::OptRef<engine::Text> lblGetTorqa;
    engine::OptRef<engine::Text> lblGetItem;
    engine::OptRef<engine::Text> convertedPartName;
    /// The item being built, from `Show`.
    std::string itemId;
    /// The item received last, set when its frame pops; cleared by `Show`.
    std::shared_ptr<const P_Item> itemConverted;

    /// Opens the screen for a build of `id`: both frames collapsed, the back key off until a
    /// result has popped.
    void Show(std::string id);
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// A built (`isBuild`) or evolved top: revealed, added to the collection, its rank's first
    /// notice raised, and the equipped line's new form asked of the server.
    void SetTorqaConvert(std::string torqaId, bool isBuild);
    /// An item received with its quantity text.
    void SetItemConvert(std::string id, std::string value);
    /// A companion assembled (`isBuild`) or upgraded to `level`.
    void SetVovozuvConvert(std::string vovozuvId, int level, bool isBuild);
    /// The 3D view's reveal has ended: the got-top frame pops.
    void ShowFrameGetTorqa();
    /// Leaves the screen for the menu the player came from.
    void BackButton();
    /// The got-item frame's control: opens the top a received part belongs to. Nothing before an
    /// item result has popped.
    void UseItem();

    /// Sets `label` to the label text of `key` 0.1 s later, for texts that must be filled after
    /// the screen was enabled. The engine has one kind of text element, so one setter serves
    /// every text of the screen.
    void SetLabel(engine::OptRef<engine::Text> label, std::string key);

    void OnEnable() override;

private:
    /// Hides the build controls and the built item's icon at the start of every result.
    void StartResult(bool showItemFrame);
    static void Pop(const engine::Ref<engine::RectTransform>& frame);
    void SetBackEnabled();
    static engine::Routine ItemFrameSteps(engine::Ref<UiConvert> screen, std::string id, std::string value);
    static engine::Routine NicknameLater(engine::Ref<UiConvert> screen);
    static engine::Routine LabelLater(engine::Ref<UiConvert> screen, engine::OptRef<engine::Text> label, std::string key);
    /// Raises the rank's first-unlock notice when `torqa` is the first owned top of its rank.
    static void RaiseRankNotice(const P_Torqa& torqa);
};
ENGINE_FIELDS(UiConvert, item, glow, buildButton, lblNamePlayer, avatarPlayer, backButton, itemIcon, frameGetItem,
              frameGetTorqa, itemGetIcon, lblItemValueGet, vovozuv, lblGetTorqa, lblGetItem, convertedPartName)
ENGINE_METHODS(UiConvert, Hide, BackButton, UseItem)
