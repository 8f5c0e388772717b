/*
 * Shows the camps the server lists and sends the player's choice back. The control is built once,
 * switched off, with a template for its rows; each camp list then replaces all rows, sets the
 * caption and decides whether the control is visible. Pressing a row only sends the camp's id and
 * closes the panel: the caption stays as it is until the next list arrives.
 */
#include "world/zone/UIMilitaryCampController.h"

#include "core/ui/theme/Theme.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

constexpr Vector2 kControlSize{250.f, 40.f};
// The step from the top of one row to the next. BuildRow makes the button 2 shorter, 32, which
// leaves a gap between rows.
constexpr float kRowHeight = 34.f;

void BuildRow(GameObject& root) {
    engine::ui::PlaceRect(root, {kControlSize.x, kRowHeight - 2.f});
    auto* row = root.AddComponent<UIMilitaryCampElement>();
    engine::ui::Text* caption = nullptr;
    row->_btnChangeCamp =
        engine::ui::MakeButton(root, "btnChangeCamp", "", {kControlSize.x, kRowHeight - 2.f}, {},
                               theme::Button(theme::Action::Normal, 18.f), &caption);
    row->_txtCampName = caption;
    // Camp names come from the server: shown as sent, never read as markup.
    caption->SetSupportRichText(false);
}

}  // namespace

void UIMilitaryCampElement::Awake() {
    engine::ui::WireClick(_btnChangeCamp, engine::Handle<UIMilitaryCampElement>(this),
                          &UIMilitaryCampElement::ChangeCamp);
}

void UIMilitaryCampElement::SetData(int32_t campId, const std::string& name, int32_t zoneId) {
    CampID = campId;
    CampName = name;
    ZoneID = zoneId;
    if (engine::ui::Text* text = _txtCampName.get()) {
        text->SetText(name);
    }
}

void UIMilitaryCampElement::ChangeCamp() {
    // CampID is whatever SetData stored last; the base row carries 0.
    GameSend::Send(vnet::Packets::MILITARY_CAMP, vnet::MILITARY_CAMP_OPCODES::MILITARY_CAMP_CHANGE, CampID);
    if (UIMilitaryCampController* camps = UIMilitaryCampController::instanceSafely()) {
        camps->HideCampPanel();
    }
}

UIMilitaryCampController::UIMilitaryCampController() {
    // Registered on construction and not when shown, because the control starts switched off and
    // the list this receives is what switches it on.
    receivers_.AddForInstance(ReceiveTarget::UIMilitaryCampController_ReceivedMilitaryCampPackets,
                              &UIMilitaryCampController::ReceivedMilitaryCampPackets);
}

void UIMilitaryCampController::InitializeInstance() {
    engine::ui::WireClick(_btnCampPanelToggle, engine::Handle<UIMilitaryCampController>(this),
                          &UIMilitaryCampController::ToggleCampPanel);
}

void UIMilitaryCampController::ToggleCampPanel() {
    if (GameObject* panel = _campPanel.get()) {
        panel->SetActive(!panel->activeSelf());
    }
}

void UIMilitaryCampController::HideCampPanel() {
    if (GameObject* panel = _campPanel.get()) {
        panel->SetActive(false);
    }
}

// Rows whose object is already gone are skipped. The vector must be emptied here, since MakeRow
// places a new row by the number of rows before it.
void UIMilitaryCampController::DestroyRows() {
    for (const auto& row : campElements) {
        if (UIMilitaryCampElement* live = row.get()) {
            engine::Destroy(&live->gameObject());
        }
    }
    campElements.clear();
}

// Adds one row below the existing ones and returns it, or returns null and adds nothing when the
// parent, the template or the row component is missing.
UIMilitaryCampElement* UIMilitaryCampController::MakeRow(int32_t campId, const std::string& name,
                                                         int32_t zoneId) {
    GameObject* parent = _rowsParent.get();
    if (parent == nullptr || !_campElementPrefab) {
        return nullptr;
    }
    GameObject* object = engine::Templates::Instantiate(_campElementPrefab, parent, "Camp");
    auto* row = object->GetComponent<UIMilitaryCampElement>();
    if (row == nullptr) {
        // Without its component the object could not be tracked in campElements, and DestroyRows
        // would never remove it.
        engine::Destroy(object);
        return nullptr;
    }
    // Taken before the row is added, so the first row has index 0 and sits at the panel's top
    // edge, and the third has index 2 and sits at -68.
    const float index = static_cast<float>(campElements.size());
    RectTransform* rect = RectTransform::Of(*object);
    rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    rect->SetPivot({0.5f, 1.f});
    rect->SetAnchoredPosition({0.f, -index * kRowHeight});
    row->SetData(campId, name, zoneId);
    object->SetActive(true);
    campElements.emplace_back(row);
    return row;
}

// After the sub-opcode come the player's zone, a one-byte count and, for each camp, its id, name
// and zone. For zone 5 with camps North (zone 5) and South (zone 7), the rows are Base, North and
// South, the caption reads North and the panel becomes 3 * 34 = 102 high.
void UIMilitaryCampController::ReceivedMilitaryCampPackets(vnet::PacketReader& reader) {
    if (static_cast<vnet::MILITARY_CAMP_OPCODES>(reader.ReadInt()) !=
        vnet::MILITARY_CAMP_OPCODES::MILITARY_CAMP_LIST) {
        return;
    }
    struct Camp {
        int32_t id;
        std::string name;
        int32_t zone;
    };
    // The whole list is read before the old one goes, so a list cut short changes nothing.
    const int32_t zone = reader.ReadInt();
    const int count = reader.ReadByte();
    std::vector<Camp> camps;
    camps.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Camp camp;
        camp.id = reader.ReadInt();
        camp.name = reader.ReadString();
        camp.zone = reader.ReadInt();
        camps.push_back(std::move(camp));
    }

    DestroyRows();
    CurrentZoneID = zone;
    // The base name stands unless a camp lies in the current zone; if several do, the last one in
    // the list gives the caption.
    std::string current = kBaseName;
    MakeRow(0, kBaseName, CurrentZoneID);
    for (const Camp& camp : camps) {
        MakeRow(camp.id, camp.name, camp.zone);
        if (camp.zone == CurrentZoneID) {
            current = camp.name;
        }
    }
    if (engine::ui::Text* text = _txtCurrentCamp.get()) {
        text->SetText(current);
    }
    if (GameObject* panel = _campPanel.get()) {
        // Room for every row under the toggle.
        RectTransform::Of(*panel)->SetSizeDelta(
            {kControlSize.x, kRowHeight * static_cast<float>(campElements.size())});
    }
    // With no camps the control disappears, although the base row has still been made. Any list
    // also folds an open panel away.
    gameObject().SetActive(count > 0);
    HideCampPanel();
}

UIMilitaryCampController* BuildMilitaryCampControl(GameObject& parent) {
    GameObject* root = engine::ui::MakeChild(parent, "UIMilitaryCamp", kControlSize);
    RectTransform* rect = RectTransform::Of(*root);
    rect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    rect->SetPivot({1.f, 1.f});
    rect->SetAnchoredPosition({-20.f, -20.f});

    UIMilitaryCampController* camps = nullptr;
    {
        // InitializeInstance wires the toggle button, and MakeRow needs the parent and the
        // template, so these fields are all filled within the scope.
        engine::Engine::BuildScope scope;
        camps = root->AddComponent<UIMilitaryCampController>();
        engine::ui::Text* caption = nullptr;
        camps->_btnCampPanelToggle =
            engine::ui::MakeButton(*root, "btnCampPanelToggle", UIMilitaryCampController::kBaseName,
                                   kControlSize, {}, theme::Button(theme::Action::Main, 20.f), &caption);
        camps->_txtCurrentCamp = caption;
        caption->SetSupportRichText(false);

        GameObject* panel = engine::ui::MakeChild(*root, "CampPanel", {kControlSize.x, kRowHeight});
        RectTransform* panelRect = RectTransform::Of(*panel);
        panelRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        // The pivot is the panel's top edge, hung 4 below the toggle, so resizing it for more rows
        // extends it downwards only.
        panelRect->SetPivot({0.5f, 1.f});
        panelRect->SetAnchoredPosition({0.f, -4.f});
        camps->_campPanel = panel;
        camps->_rowsParent = panel;
        camps->_campElementPrefab = &BuildRow;
        panel->SetActive(false);
    }
    root->SetActive(false);
    return camps;
}

}  // namespace game
