#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/B_Codex.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
class Text;
class TriggerArea2D;
}
class CodexList;

/// The codex selection (view `SelectCodex`): every codex of the tables as a cell on a strip; the
/// cell under the strip's centre is focused and offers equip (owned) or the shop. It also holds
/// the owned and equipped codexes that the battle and the shop read.
class UISelectCodex : public engine::Component {
public:
    /// The inner margins leave this much of half the strip's width, so the end cells reach the centre.
    static constexpr int MARGIN_INSET = 77;
    /// How far one scroll pass moves the strip, towards a cell and towards the equipped codex.
    static constexpr float SCROLL_STEP = 50.0f;
    static constexpr float LOOK_STEP = 30.0f;
    /// The position the unequip request sends.
    static constexpr int UNEQUIP_INDEX = 9999;

    engine::OptRef<engine::Text> labelName;
    engine::OptRef<engine::Text> labelDesc;
    engine::OptRef<engine::RectTransform> containerCodex;
    engine::OptRef<engine::GameObject> equipButtonOff;
    engine::OptRef<engine::GameObject> equipButtonOn;
    engine::OptRef<engine::GameObject> shopButtonOn;
    engine::OptRef<engine::ScrollRect> scrollRectCodex;
    engine::OptRef<engine::RectTransform> scrollRectCodexRectTransform;
    engine::OptRef<engine::HorizontalLayoutGroup> horizontalLayoutGroub;
    /// The centre's trigger area; cells react to it alone when it is set.
    engine::OptRef<engine::TriggerArea2D> centerTrigger;
    engine::TemplateName listCodexTemplate = "Vexmar/Prefabs/UI/CodexList";

    /// Position, in the owned list, of the focused codex: what equip sends.
    int codexIndex = 0;
    std::string codexIdPreview;
    /// The equipped codex; "" when none.
    std::string equippedCodexId;
    /// Owned codex ids in the server's order; none before the first sync.
    std::optional<std::vector<std::string>> inventoryCodex;
    std::vector<std::shared_ptr<B_Codex>> codexes;
    /// One cell per codex row, in table order; none until built.
    std::optional<std::vector<engine::Ref<CodexList>>> listCodexesPreview;
    bool isInitiated = false;

    void Start() override;
    void OnDisable() override;
    /// Stores the owned list and marks the cells (building them the first time).
    void SetInventory(std::vector<std::string> ids);
    void Init();
    /// An id that names no codex ("", "null", unknown) counts as none. An id that arrives before
    /// the cells exist is kept and marked when they are built.
    void SetEquipped(std::string id);
    /// The codex the player has equipped; "" for none.
    const std::string& GetCodexId() const { return equippedCodexId; }
    /// Whether the player owns the codex `codexId`; false before any owned list arrived.
    bool isOnInventory(const std::string& codexId) const;
    /// A cell came under the centre.
    void SetData(std::string id, int index, engine::Ref<CodexList> cell);
    void Equip();
    void Unequip();
    void ShowShopMenu();
    /// Scrolls the strip until `cell` is focused. The chain stops when the screen hides, the
    /// target or the focused cell is missing, the strip has passed the target or reached its end.
    void ToCodexPosition(engine::Ref<CodexList> cell);
    /// The strip at its start, then scrolled until the equipped codex is focused (same bounds).
    void LookAtEquippedCodex();
    engine::Ref<CodexList> CellOf(const std::string& id) const;

    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    void Back();
    void LogOut();

private:
    /// Each chain takes a number; a newer chain stops the older ones at their next pass.
    int scrollGeneration = 0;
    void OnShopRefreshed(bool success);
    void MarkEquipped();
    bool ChainGoesOn(int generation, const engine::Ref<CodexList>& target) const;
    static engine::Routine ScrollToCell(engine::Ref<UISelectCodex> screen, engine::Ref<CodexList> target, int generation);
    static engine::Routine ScrollToEquipped(engine::Ref<UISelectCodex> screen, int generation);
    static engine::Routine ShowSteps(engine::Ref<UISelectCodex> screen);
};
ENGINE_FIELDS(UISelectCodex, labelName, labelDesc, containerCodex, equipButtonOff, equipButtonOn, shopButtonOn,
              scrollRectCodex, scrollRectCodexRectTransform, horizontalLayoutGroub, centerTrigger, listCodexTemplate)
ENGINE_METHODS(UISelectCodex, Show, Hide, Back, Equip, Unequip, ShowShopMenu, LookAtEquippedCodex)
