// Warp gates and teleports: the gates the server places in the zone, the destination window a
// gate's "Open" shows, and both teleport replies: a move inside the zone, or a zone change that
// drops the old zone's units, loads the new zone behind the loading screen if needed and tells the
// server when the player has arrived.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

class UIWindow;
class WarpListInteractable;

struct WarpListData {
    // The wire size of a record with two empty names.
    static constexpr std::size_t kMinWireSize = 4 + 2 + 2 + 4 + 1 + 1 + 1 + 1;

    int32_t WarpID = 0;
    std::string WarpName;
    std::string Description;
    bool CanTeleport = false;

    static WarpListData Read(vnet::PacketReader& reader);
};

class UIWarpListElement : public engine::Component {
public:
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::ui::Text> _txtZoneName;
    game::WarpListData WarpListData;

    engine::ui::Toggle* Toggle() const { return _toggle.get(); }
    void SetWarpData(const game::WarpListData& data);

protected:
    void Awake() override;
    void OnEnable() override;
};

class UIWarpController : public Singleton<UIWarpController> {
public:
    // Seconds the window waits for a gate's list before it says the gate does not answer.
    static constexpr float kListTimeout = 10.0f;
    static constexpr const char* kNoAnswer = "The gate does not answer. Try again.";
    static constexpr const char* kGateTemplate = "WarpGate";

    std::vector<game::WarpListData> WarpListDatas;
    int32_t CurrentWarpID = -1;
    std::vector<engine::Handle<UIWarpListElement>> _warpListElements;
    engine::Handle<engine::GameObject> _loadingPanel;
    engine::Handle<engine::ui::Text> _txtDescription;
    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::Handle<UIWarpListElement> SelectedWarpListElement;
    std::vector<engine::Handle<WarpListInteractable>> SpawnedWarpObjects;
    std::string _gateTemplate = kGateTemplate;
    std::vector<engine::Handle<engine::GameObject>> _hideOnShow;
    std::vector<engine::Handle<engine::GameObject>> _showOnHide;
    engine::Handle<UIWindow> _window;

    UIWarpController();

    void ShowWarp(int32_t gateId);
    void HideWarp();
    void SetSelectedWarpListElement(UIWarpListElement* row);
    void ReceivedWarpPackets(vnet::PacketReader& reader);
    void ReceivedTeleportPackets(vnet::PacketReader& reader);
    // The zone the latest zone change is taking the player to, or -1 once it has arrived.
    int32_t PendingZone() const { return pendingZone_; }

protected:
    void InitializeInstance() override;
    void Update() override;

private:
    void ReceivedWarpList(vnet::PacketReader& reader);
    void ReceivedWarpSpawn(vnet::PacketReader& reader);
    void ReceivedTeleportStart(vnet::PacketReader& reader);
    void ReceivedSameZone(vnet::PacketReader& reader);
    void Arrive(int32_t zoneId, uint64_t change);
    void OnOk();
    void HideRows();
    void WindowShown(bool shown);

    ReceiverSet receivers_;
    double listAskedAt_ = -1.0;
    int32_t pendingZone_ = -1;
    uint64_t zoneChange_ = 0;
};

}  // namespace game
