#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The news popup shown after login. This part holds its opening and closing; the news it shows
/// joins it with the popup's own work.
struct P_Newss;

class UiNewsPopup : public engine::Component {
public:
    /// The news to show; the popup opens with them (its pages come with the popup's own work).
    void SetData(std::shared_ptr<P_Newss> data) {
        news = std::move(data);
        Show();
    }
    std::shared_ptr<P_Newss> news;
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UiNewsPopup, Show, Hide)
