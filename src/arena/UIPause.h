#pragma once
#include "arena/ConfirmPanel.h"
#include "engine/core/Fields.h"

namespace arena {

/// The in-match pause popup: it freezes the match (time scale 0); one answer resumes it, the
/// other abandons it for home with nothing paid.
class UIPause : public ConfirmPanel {
public:
    UIPause() : ConfirmPanel("pause") {}
    /// Resumes the match.
    void Yes() override;
    /// Abandons the match for home.
    void No() override;

protected:
    void OnShown() override;
};
ENGINE_METHODS(UIPause, Show, Hide, Yes, No)

} // namespace arena
