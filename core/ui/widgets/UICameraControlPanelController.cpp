#include "core/ui/widgets/UICameraControlPanelController.h"

#include "core/ui/UIExtensions.h"

namespace game {

void UICameraControlPanelController::InitializeInstance() {
    HideButtons();
    engine::Handle<UICameraControlPanelController> self(this);
    if (engine::ui::Button* show = _btnShow.get())
        show->onClick.AddListener([self] {
            if (self)
                self->ShowButtons();
        });
    if (engine::ui::Button* hide = _btnHide.get())
        hide->onClick.AddListener([self] {
            if (self)
                self->HideButtons();
        });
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
