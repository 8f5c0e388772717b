/*
 * Shows one reusable confirmation panel: Show fills the texts, stores the OK action and activates
 * the panel, and either button hides it again. Cancel runs no action.
 */
#include "core/ui/messagebox/UIItemListMessageBox.h"

#include "core/data/GameDatas.h"
#include "core/ui/UIExtensions.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

void UIItemListMessageBox::InitializeInstance() {
    engine::Handle<UIItemListMessageBox> self(this);
    engine::ui::WireClick(_btnOK, self, &UIItemListMessageBox::OnOkClicked);
    engine::ui::WireClick(_btnCancel, self, &UIItemListMessageBox::OnCancelClicked);
}

void UIItemListMessageBox::Show(const std::string& title, const std::string& itemNames,
                                std::int32_t totalPrice, Action onOk) {
    okAction = std::move(onOk);
    if (_txtTitle)
        _txtTitle->SetText(title);
    if (_txtItemNames)
        _txtItemNames->SetText(itemNames);
    if (_txtPrice)
        _txtPrice->SetText(GameDatas::DefaultCultureInfo().FormatN0(totalPrice));
    UIExtensions::SetVisible(&gameObject(), true);
}

void UIItemListMessageBox::OnOkClicked() {
    UIExtensions::SetVisible(&gameObject(), false);
    if (okAction) {
        // The action may call Show again, which replaces okAction while it runs, so a copy is
        // called. The panel is hidden beforehand; hiding it afterwards would close a panel the
        // action had just reopened.
        Action action = okAction;
        action();
    }
}

void UIItemListMessageBox::OnCancelClicked() {
    UIExtensions::SetVisible(&gameObject(), false);
}

}  // namespace game
