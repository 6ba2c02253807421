#pragma once
#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine
struct P_Item;

/// One cell of an item list: icon, amount, selection mark, a check mark for an item already in a
/// slot and the tutorial glow. The top bar's energy chooser, the workshop's choose lists and the
/// potion popup fill it with `SetData` and `SetAmount`; a click runs the owner's action or opens
/// the item information popup.
class ItemList : public engine::Component {
public:
    /// The tutorial's cell that always shows one.
    static constexpr const char* TUTORIAL_ONE_ITEM = "IM003";

    std::string id;
    std::string itemName;
    std::string description;
    engine::OptRef<engine::Image> icon;
    engine::OptRef<engine::Text> amountLbl;
    engine::OptRef<engine::Image> selectedImg;
    engine::OptRef<engine::GameObject> alreadySelectedChecklist;
    int amount = 0;
    engine::OptRef<engine::GameObject> fxTutorial;
    bool alreadySelected = false;
    bool hasTooltip = true;
    engine::Action<> btnCallback;

    const std::string& ID() const { return id; }
    const std::string& Name() const { return itemName; }
    const std::string& Description() const { return description; }
    /// True while the selection mark is visible in the hierarchy.
    bool isBtnSelected() const;

    /// The check mark and the tutorial glow follow the cell's state on each enabling.
    void OnEnable() override;
    /// Copies the item's id, name and description and shows its icon; nothing without an item.
    void SetData(const std::shared_ptr<const P_Item>& item, bool tooltip);
    /// Stores the amount (-1 becomes 1; the tutorial's "IM003" cell always 1) and shows it: 0 shows
    /// "1", a negative amount leaves the label.
    void SetAmount(int value);
    void Substract(int n);
    int GetAmount() const { return amount; }
    void SetAsSelected(bool on);
    void SetBtnCallback(engine::Action<> callback) { btnCallback = callback; }
    /// Takes effect on the check mark at the next enabling.
    void SetAlreadySelected(bool on) { alreadySelected = on; }
    bool IsAlreadySelected() const { return alreadySelected; }
    /// The cell's button: the sound, then nothing when already selected, else the owner's action
    /// or the item information popup.
    void ClickItem();
    void ShowDesc();

private:
    void RefreshAmountLabel();
    static bool InTutorial();
};
ENGINE_FIELDS(ItemList, icon, amountLbl, selectedImg, alreadySelectedChecklist, fxTutorial)
ENGINE_METHODS(ItemList, ClickItem, ShowDesc)
