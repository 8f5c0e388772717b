/*
 * Runs the warp window and carries out the zone changes that arrive in packets. ShowWarp asks for
 * a gate's destinations, ReceivedWarpList fills the rows from the answer, a row's toggle sets the
 * selection and OnOk sends the choice. A teleport start tears down the old zone's units, loads the
 * new scene if needed and ends in Arrive, which reports back. Two fields tie the steps together:
 * listAskedAt_ tells whether a list is awaited, and zoneChange_ tells a current arrival from an
 * outdated one.
 */
#include "world/warp/UIWarpController.h"

#include <algorithm>
#include <cctype>

#include "boot/content/NewBundleLoader.h"
#include "boot/content/UILoadingScreenController.h"
#include "boot/scene/SceneController.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "net/PacketErrors.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/WorldServices.h"
#include "world/interact/FairyController.h"
#include "world/interact/WorldInteractables.h"
#include "world/looks/NamePlateBehaviour.h"
#include "world/merchant/SlaveController.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerTargetSelectBehaviour.h"
#include "world/units/UnitController.h"

namespace game {

namespace {

// A gate entry with an empty name.
constexpr std::size_t kGateWireSize = 4 * 4 + 1 + 2;

// The lambda takes unsigned char because std::tolower is undefined for most negative values a
// plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Refuses a count the rest of the packet can't hold, before anything is built from it. With 40
// bytes left and gates of at least 19 bytes, 40 / 19 allows 2, so 3 throws. Negative counts are
// tested first, as the cast would turn them into huge ones; dividing instead of multiplying keeps
// the test from overflowing.
void CheckCount(int32_t count, std::size_t each, const vnet::PacketReader& reader, const char* what) {
    if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining() / each) {
        throw vnet::ProtocolError(std::string(what) + " of " + std::to_string(count) + " entries in " +
                                  std::to_string(reader.Remaining()) + " bytes");
    }
}

}  // namespace

WarpListData WarpListData::Read(vnet::PacketReader& reader) {
    WarpListData data;
    data.WarpID = reader.ReadInt();
    data.WarpName = reader.ReadString();
    data.Description = reader.ReadString();
    // These four values are not kept, but reading them moves the reader on to the CanTeleport
    // flag.
    reader.ReadInt();
    reader.ReadByte();
    reader.ReadByte();
    reader.ReadByte();
    data.CanTeleport = reader.ReadBool();
    return data;
}

// --- the rows ---

void UIWarpListElement::Awake() {
    engine::Handle<UIWarpListElement> self(this);
    if (engine::ui::Toggle* toggle = _toggle.get()) {
        toggle->onValueChanged.AddListener([self](bool on) {
            UIWarpListElement* row = self.get();
            UIWarpController* warp = UIWarpController::instanceSafely();
            if (row == nullptr || warp == nullptr) {
                return;
            }
            if (on) {
                warp->SetSelectedWarpListElement(row);
            } else if (warp->SelectedWarpListElement.get() == row) {
                // Clears the selection only if it is still this row. When row B turns on before
                // row A turns off, A's late event would otherwise wipe out B's selection.
                warp->SetSelectedWarpListElement(nullptr);
            }
        });
    }
}

// Rows are hidden and shown again for each list, so a row must come back unselected. It also means
// a toggle can only be preset after its row is active.
void UIWarpListElement::OnEnable() {
    if (engine::ui::Toggle* toggle = _toggle.get()) {
        toggle->SetIsOn(false);
    }
}

void UIWarpListElement::SetWarpData(const game::WarpListData& data) {
    WarpListData = data;
    if (engine::ui::Text* name = _txtZoneName.get()) {
        name->SetText(data.WarpName);
        name->SetColor(data.CanTeleport ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
    }
}

// --- the window ---

UIWarpController::UIWarpController() {
    receivers_.AddForInstance(ReceiveTarget::UIWarpController_ReceivedWarpPackets,
                              &UIWarpController::ReceivedWarpPackets);
    receivers_.AddForInstance(ReceiveTarget::UIWarpController_ReceivedTeleportPackets,
                              &UIWarpController::ReceivedTeleportPackets);
}

void UIWarpController::InitializeInstance() {
    // The callbacks capture a handle instead of this, so one that fires after the controller is
    // gone finds null and does nothing.
    engine::Handle<UIWarpController> self(this);
    if (engine::ui::Button* ok = _btnOK.get()) {
        ok->onClick.AddListener([self] {
            if (UIWarpController* me = self.get()) {
                me->OnOk();
            }
        });
    }
    if (engine::ui::Button* cancel = _btnCancel.get()) {
        cancel->onClick.AddListener([self] {
            if (UIWarpController* me = self.get()) {
                me->HideWarp();
            }
        });
    }
    if (UIWindow* window = _window.get()) {
        window->OnWindowOpening.Add([self](UIWindow&) {
            if (UIWarpController* me = self.get()) {
                me->WindowShown(true);
            }
        });
        window->OnWindowClosing.Add([self](UIWindow&) {
            if (UIWarpController* me = self.get()) {
                me->WindowShown(false);
            }
        });
    }
}

// Works with two separate lists: opening hides what is in _hideOnShow, closing shows what is in
// _showOnHide. An object that should vanish and return has to be in both.
void UIWarpController::WindowShown(bool shown) {
    for (const auto& object : shown ? _hideOnShow : _showOnHide) {
        if (engine::GameObject* o = object.get()) {
            o->SetActive(!shown);
        }
    }
}

void UIWarpController::HideRows() {
    for (const auto& row : _warpListElements) {
        if (UIWarpListElement* r = row.get()) {
            r->gameObject().SetActive(false);
        }
    }
}

// Empties the window before asking, so the last gate's destinations don't show while the new list
// loads. CurrentWarpID is not set here; it comes with the answer.
void UIWarpController::ShowWarp(int32_t gateId) {
    WarpListDatas.clear();
    HideRows();
    if (engine::GameObject* loading = _loadingPanel.get()) {
        loading->SetActive(true);
    }
    if (engine::ui::Text* text = _txtDescription.get()) {
        text->SetText("");
    }
    // Starts the wait that Update checks: a value of 0 or more means a list is awaited, -1 that
    // none is.
    listAskedAt_ = engine::Time::realtimeSinceStartup();
    GameSend::Send(vnet::Packets::WARP, vnet::WARP_OPCODES::WARP_LIST, gateId);
    if (UIWindow* window = _window.get()) {
        window->Open();
    }
}

// Ending the wait keeps Update from writing the no-answer text after the window is closed. Closing
// also brings the _showOnHide objects back through the closing event.
void UIWarpController::HideWarp() {
    listAskedAt_ = -1.0;
    if (UIWindow* window = _window.get(); window != nullptr && window->IsShown()) {
        window->Close();
    }
}

// Resetting listAskedAt_ makes the timeout fire once per request. The window stays open, and a
// list that comes later is still shown, since ReceivedWarpList does not check whether one is
// awaited.
void UIWarpController::Update() {
    if (listAskedAt_ >= 0.0 && engine::Time::realtimeSinceStartup() - listAskedAt_ >= kListTimeout) {
        listAskedAt_ = -1.0;
        if (engine::GameObject* loading = _loadingPanel.get()) {
            loading->SetActive(false);
        }
        if (engine::ui::Text* text = _txtDescription.get()) {
            text->SetText(kNoAnswer);
        }
    }
}

void UIWarpController::SetSelectedWarpListElement(UIWarpListElement* row) {
    if (engine::ui::Text* text = _txtDescription.get()) {
        text->SetText(row != nullptr ? row->WarpListData.Description : std::string());
    }
    SelectedWarpListElement = engine::Handle<UIWarpListElement>(row);
}

void UIWarpController::ReceivedWarpPackets(vnet::PacketReader& reader) {
    switch (static_cast<vnet::WARP_OPCODES>(reader.ReadInt())) {
        case vnet::WARP_OPCODES::WARP_LIST:
            ReceivedWarpList(reader);
            break;
        case vnet::WARP_OPCODES::WARP_SPAWN:
            ReceivedWarpSpawn(reader);
            break;
        default:
            break;
    }
}

void UIWarpController::ReceivedWarpList(vnet::PacketReader& reader) {
    const int32_t gate = reader.ReadInt();
    const int32_t count = reader.ReadInt();
    CheckCount(count, WarpListData::kMinWireSize, reader, "warp list");
    // Read into a local list first: if an entry throws, the window, the rows and the stored gate
    // id are still as they were.
    std::vector<game::WarpListData> list;
    for (int32_t i = 0; i < count; ++i) {
        list.push_back(WarpListData::Read(reader));
    }
    listAskedAt_ = -1.0;
    if (engine::GameObject* loading = _loadingPanel.get()) {
        loading->SetActive(false);
    }
    HideRows();
    if (UIWarpListElement* selected = SelectedWarpListElement.get()) {
        if (engine::ui::Toggle* toggle = selected->Toggle()) {
            toggle->SetIsOn(false);
        }
    }
    SelectedWarpListElement.reset();
    if (engine::ui::Text* text = _txtDescription.get()) {
        text->SetText("");
    }
    CurrentWarpID = gate;
    WarpListDatas = std::move(list);
    // Entries beyond the number of rows stay in WarpListDatas without being shown: 12 entries with
    // 10 rows would show the first 10.
    for (std::size_t i = 0; i < WarpListDatas.size() && i < _warpListElements.size(); ++i) {
        if (UIWarpListElement* row = _warpListElements[i].get()) {
            row->SetWarpData(WarpListDatas[i]);
            row->gameObject().SetActive(true);
        }
    }
    // A single destination is selected at once. This has to follow SetActive, because OnEnable
    // switches the toggle off.
    if (WarpListDatas.size() == 1 && !_warpListElements.empty()) {
        if (UIWarpListElement* row = _warpListElements.front().get()) {
            if (engine::ui::Toggle* toggle = row->Toggle()) {
                toggle->SetIsOn(true);
            }
        }
    }
}

void UIWarpController::ReceivedWarpSpawn(vnet::PacketReader& reader) {
    const int32_t count = reader.ReadInt();
    // The count is checked before the old gates are destroyed, so a packet refused here leaves
    // them standing. A new list replaces the earlier one as a whole, and a count of 0 just removes
    // the gates.
    CheckCount(count, kGateWireSize, reader, "gate list");
    for (const auto& gate : SpawnedWarpObjects) {
        if (WarpListInteractable* g = gate.get()) {
            engine::Destroy(&g->gameObject());
        }
    }
    SpawnedWarpObjects.clear();
    UnitController* units = UnitController::instance();
    for (int32_t i = 0; i < count; ++i) {
        // The whole entry is read before the gate is made, so the continue below leaves the reader
        // at the start of the next entry.
        const int32_t id = reader.ReadInt();
        const int32_t x = reader.ReadInt();
        const int32_t z = reader.ReadInt();
        const int32_t scale = reader.ReadInt();
        const uint8_t nation = reader.ReadByte();
        std::string name = reader.ReadString();
        engine::GameObject* object = engine::Templates::Instantiate(_gateTemplate, nullptr);
        WarpListInteractable* gate =
            object != nullptr ? object->GetComponentInChildren<WarpListInteractable>(true) : nullptr;
        if (gate == nullptr) {
            engine::Log::Error("warp: the gate template \"" + _gateTemplate + "\" makes no gate");
            if (object != nullptr) {
                engine::Destroy(object);
            }
            continue;
        }
        engine::Vector3 at{static_cast<float>(x), 0.0f, static_cast<float>(z)};
        if (units != nullptr) {
            at = units->GetZonePosition(at);
        }
        object->transform().SetPosition(at);
        const float s = static_cast<float>(scale);
        object->transform().SetLocalScale({s, s, s});
        gate->WarpName = std::move(name);
        gate->bNation = nation;
        gate->WarpID = id;
        SpawnedWarpObjects.emplace_back(gate);
    }
}

// With no row selected nothing happens, and a blocked destination only brings up a message; the
// window stays open in both cases. The request names both ends: the gate from CurrentWarpID and
// the destination from the row.
void UIWarpController::OnOk() {
    UIWarpListElement* row = SelectedWarpListElement.get();
    if (row == nullptr) {
        return;
    }
    if (!row->WarpListData.CanTeleport) {
        if (UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
                "Warp", "You Cannot teleport this zone", MessageBoxType::Ok, "")) {
            box->ToggleRaycastTarget(true, false);
        }
        return;
    }
    GameSend::Send(vnet::Packets::WARP, vnet::WARP_OPCODES::WARP_TELEPORT, CurrentWarpID,
                   row->WarpListData.WarpID);
    HideWarp();
}

void UIWarpController::ReceivedTeleportPackets(vnet::PacketReader& reader) {
    switch (static_cast<vnet::TELEPORT_OPCODES>(reader.ReadInt())) {
        case vnet::TELEPORT_OPCODES::TELEPORT_START:
            ReceivedTeleportStart(reader);
            break;
        case vnet::TELEPORT_OPCODES::TELEPORT_END:
            // Arrive sends a TELEPORT_END of its own; receiving one is what takes the loading
            // screen down.
            if (auto* loading = UILoadingScreenController::instance()) {
                loading->gameObject().SetActive(false);
            }
            break;
        case vnet::TELEPORT_OPCODES::TELEPORT_SAME_ZONE:
            ReceivedSameZone(reader);
            break;
        default:
            break;
    }
}

// Clears the old zone's units, slaves, fairy state, map and name plate data first, then either
// arrives directly or loads the scene. Controllers that don't exist are skipped.
void UIWarpController::ReceivedTeleportStart(vnet::PacketReader& reader) {
    const int32_t zone = reader.ReadInt();
    engine::Engine* engine = engine::Engine::Current();
    const std::string scene = engine != nullptr ? engine->activeScene().name() : std::string();
    engine::Log::Info("warp: zone change from " + scene + " to zone " + std::to_string(zone));
    if (UnitController* units = UnitController::instanceSafely()) {
        units->DestroyAllUnits();
    }
    if (SlaveController* slaves = SlaveController::instanceSafely()) {
        slaves->DestroyAllSlaves();
    }
    if (FairyController* fairy = FairyController::instanceSafely()) {
        fairy->ResetFairy();
    }
    if (WorldServices::HideZoneMap) {
        WorldServices::HideZoneMap();
    }
    if (NewBundleLoader* bundles = NewBundleLoader::instanceSafely()) {
        bundles->UnloadByName("npcbase", false);
    }
    NamePlateBehaviour::ClearTeamIDNicks();
    HideWarp();

    // Only the latest zone change arrives; one still loading is dropped with its arrival.
    const uint64_t change = ++zoneChange_;
    pendingZone_ = zone;
    SceneController* scenes = SceneController::instance();
    // A zone whose scene is already active needs no load: zone 21 matches a scene named Zone_21,
    // as the name is lowercased. A load still under way is cancelled, since its target is no
    // longer wanted.
    if (Lower(scene) == "zone_" + std::to_string(zone)) {
        if (scenes != nullptr) {
            scenes->Cancel();
        }
        Arrive(zone, change);
        return;
    }
    if (scenes == nullptr) {
        engine::Log::Error("warp: no scene controller to load zone " + std::to_string(zone));
        return;
    }
    // The local player walks on into the next zone; its info there places it.
    if (MainPlayer* me = MainPlayer::Instance()) {
        me->gameObject().SetSurviveSceneLoad(true);
    }
    engine::Handle<UIWarpController> self(this);
    scenes->LoadScene(zone, false, [self, zone, change] {
        if (UIWarpController* me = self.get()) {
            me->Arrive(zone, change);
        }
    });
}

// Runs at the end of a zone change, with or without a load. If change 4 is still loading when
// change 5 starts, zoneChange_ is 5 and the arrival of 4 returns without touching the zone or
// sending anything.
void UIWarpController::Arrive(int32_t zone, uint64_t change) {
    if (change != zoneChange_) {
        return;
    }
    pendingZone_ = -1;
    if (MainPlayer* me = MainPlayer::Instance()) {
        me->ZoneID = zone;
    }
    GameSend::Send(vnet::Packets::TELEPORT, vnet::TELEPORT_OPCODES::TELEPORT_END);
    // The hook is optional, and it runs last, when the local player's ZoneID already has the new
    // value.
    if (WorldServices::ZoneArrived) {
        WorldServices::ZoneArrived();
    }
}

void UIWarpController::ReceivedSameZone(vnet::PacketReader& reader) {
    const int32_t id = reader.ReadInt();
    UnitController* units = UnitController::instance();
    PlayerBase* player = units != nullptr ? units->GetPlayer(id) : nullptr;
    if (player == nullptr) {
        return;
    }
    const int32_t x = reader.ReadInt();
    const int32_t z = reader.ReadInt();
    const int32_t health = reader.ReadInt();
    const int32_t maxHealth = reader.ReadInt();
    player->Warp({static_cast<float>(x), 0.0f, static_cast<float>(z)});
    player->iCurrentHealth.SetValue(health);
    player->iMaxHealth.SetValue(maxHealth);
    // Health above 0 also undoes a death: the collider is switched on, the target mark is hidden,
    // and the animation goes to idle only if it was DEAD, so a living player's animation is left
    // alone. At 0 these steps are skipped.
    if (health > 0) {
        if (auto* animation = player->PlayerAnimationController();
            animation != nullptr && animation->CurrentState() == UnitAnimationState::DEAD) {
            animation->SetAnimationState(UnitAnimationState::IDLE);
        }
        if (engine::Collider* walker = player->CharacterController()) {
            walker->SetEnabled(true);
        }
        if (PlayerTargetSelectBehaviour* mark = player->PlayerTargetObject.get()) {
            mark->gameObject().SetActive(false);
        }
    }
    // The cast succeeds only for the local player, whose selected target is dropped after the
    // move.
    if (auto* me = dynamic_cast<MainPlayer*>(player)) {
        me->SetSelectedTarget(nullptr);
    }
}

}  // namespace game
