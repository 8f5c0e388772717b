#include "core/ui/widgets/UICameraControlPanelController.h"

#include "core/ui/UIExtensions.h"
#include "engine/ui/LayoutKit.h"

namespace game {

void UICameraControlPanelController::InitializeInstance() {
    HideButtons();
    engine::Handle<UICameraControlPanelController> self(this);
    engine::ui::WireClick(_btnShow, self, &UICameraControlPanelController::ShowButtons);
    engine::ui::WireClick(_btnHide, self, &UICameraControlPanelController::HideButtons);
}

void UICameraControlPanelController::ShowButtons() {
    UIExtensions::SetVisibleAll(_btns, true);
    UIExtensions::SetVisible(_btnShow, false);
    UIExtensions::SetVisible(_btnHide, true);
}

void UICameraControlPanelController::HideButtons() {
    UIExtensions::SetVisibleAll(_btns, false);
    UIExtensions::SetVisible(_btnShow, true);
    UIExtensions::SetVisible(_btnHide, false);
}

}  // namespace game
