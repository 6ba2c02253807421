#pragma once
#include "arena/ConfirmPanel.h"
#include "engine/core/Fields.h"

namespace arena {

/// The quit popup of the LEAVE state: one answer quits the app, the other returns home. Closing
/// it goes home once more.
class UILeave : public ConfirmPanel {
public:
    UILeave() : ConfirmPanel("leave") {}
    void Yes() override;
    void No() override;

protected:
    void OnHidden() override { No(); }
};
ENGINE_METHODS(UILeave, Show, Hide, Yes, No)

} // namespace arena
