// A persistent confirmation panel listing item names with a total price (store purchases).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class UIItemListMessageBox : public Singleton<UIItemListMessageBox> {
public:
    using Action = std::function<void()>;

    engine::Handle<engine::ui::Text> _txtTitle;
    engine::Handle<engine::ui::Text> _txtItemNames;
    engine::Handle<engine::ui::Text> _txtPrice;
    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Button> _btnCancel;

    // The price is printed "N0" in the default culture (1500 -> "1,500").
    void Show(const std::string& title, const std::string& itemNames, std::int32_t totalPrice, Action onOk);
    void OnOkClicked();
    void OnCancelClicked();

protected:
    void InitializeInstance() override;

private:
    Action okAction;
};

}  // namespace game
