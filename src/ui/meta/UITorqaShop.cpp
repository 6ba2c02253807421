#include "ui/meta/UITorqaShop.h"

#include "ui/framework/UIManager.h"

void UITorqaShop::Hide([[maybe_unused]] bool isSuccesBuy) {
    SetScreenShown(*this, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->RemoveDimmerForPopup();
}
