// The military camps of a zone, as a small control at the top right of the
// game screen: it names the camp the player is in, and its drop-down lists
// the zone's camps (the base first) to move to another one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Templates.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class UIMilitaryCampElement : public engine::Component {
public:
    engine::Handle<engine::ui::Button> _btnChangeCamp;
    engine::Handle<engine::ui::Text> _txtCampName;
    int32_t CampID = 0;
    std::string CampName;
    int32_t ZoneID = 0;

    void SetData(int32_t campId, const std::string& name, int32_t zoneId);
    // Asks the server to move to this row's camp and folds the list away.
    void ChangeCamp();

protected:
    void Awake() override;
};

class UIMilitaryCampController : public Singleton<UIMilitaryCampController> {
public:
    static constexpr const char* kBaseName = "Base";

    // Set by the layout builder: rows are made from the template under `_rowsParent`.
    engine::TemplateBuilder _campElementPrefab;
    engine::Handle<engine::GameObject> _rowsParent;
    engine::Handle<engine::GameObject> _campPanel;
    engine::Handle<engine::ui::Button> _btnCampPanelToggle;
    engine::Handle<engine::ui::Text> _txtCurrentCamp;

    std::vector<engine::Handle<UIMilitaryCampElement>> campElements;
    int32_t CurrentZoneID = -1;

    UIMilitaryCampController();

    engine::GameObject* CampPanel() const { return _campPanel.get(); }
    // MILITARY_CAMP; other sub-opcodes read nothing more. Throws the reader's errors.
    void ReceivedMilitaryCampPackets(vnet::PacketReader& reader);
    void ToggleCampPanel();
    void HideCampPanel();

protected:
    void InitializeInstance() override;

private:
    UIMilitaryCampElement* MakeRow(int32_t campId, const std::string& name, int32_t zoneId);
    void DestroyRows();

    ReceiverSet receivers_;
};

// The control's layout under `parent` (a screen canvas), hidden until a camp list arrives.
UIMilitaryCampController* BuildMilitaryCampControl(engine::GameObject& parent);

}  // namespace game
