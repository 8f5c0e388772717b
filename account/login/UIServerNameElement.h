// One server entry of the server list: its name, a load gauge and a toggle
// that makes it the server the connect button uses.
#pragma once

#include "account/login/ServerData.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIServerNameElement : public engine::Component {
public:
    static constexpr const char* kTemplate = "UIServerNameElement";

    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::ui::Text> _txtServerName;
    engine::Handle<engine::ui::Image> _imgFill;
    ServerData CurrentServerData;

    engine::ui::Toggle* Toggle() const { return _toggle.get(); }

    // Fills the entry from a row of the list; the gauge is the caller's.
    void SetServerData(const ServerData& row);

protected:
    void Awake() override;
};

}  // namespace game
