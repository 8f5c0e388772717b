// One group line of the server list. Opening it (its toggle) lists the
// group's connectable servers below it; the entries of every line live in
// one shared list, because only one group shows its entries at a time.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "account/login/ServerData.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIServerNameElement;

class UIServerListElement : public engine::Component {
public:
    static constexpr const char* kTemplate = "UIServerListElement";
    using SelectAction = std::function<void(bool)>;

    engine::Handle<engine::ui::Text> _txtServerBaseName;
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::ui::Image> _imgIcon;
    engine::Handle<engine::GameObject> _serverListParent;
    // The hidden entry template; new entries are made beside it.
    engine::Handle<UIServerNameElement> _serverNameElementPrefab;
    static inline std::vector<engine::Handle<UIServerNameElement>> serverNameElements;
    std::optional<ServerGroup> ServerMainData;

    engine::ui::Toggle* Toggle() const { return _toggle.get(); }

    // Fills the line from a group; `select` (when given) is called with true
    // for each row that is the server stored as chosen last.
    void SetData(const ServerGroup& group, const SelectAction& select);
    // Builds the entries of the line's group (entries of every line go first).
    void LoadAllSubServer();

    static void DestroyAllElements();
    static void OnServerNameElementToggleChanged(UIServerNameElement& entry, bool on);

    // The user opens or closes the group.
    void OnToggleChanged(bool on);

protected:
    void Awake() override;
};

}  // namespace game
