/*
 * Shows the names the server lists for a clan transfer and sends back the player's confirmation.
 * ReceivedClanNTSPackets reads the whole list, rebuilds the rows and opens the window. Process
 * closes it and sends NTS_PROCESS, while Close only hides it. InitializeInstance must have run
 * before a list can arrive, because it registers the receiver that OnDestroy clears.
 */
#include "social/clan/UIClanNTSController.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"

namespace game {

namespace {

using vnet::CLAN_NTS_OPCODES;

struct Line {
    std::string name;
    int32_t first = 0;
    int32_t second = 0;
};

}  // namespace

// The first value outranks the second: (1, 1) gives red, (0, 1) blue and (0, 0) green. Anything
// below 1 counts as not set.
engine::Color UIClanNTSLineElement::StatusColor(int32_t first, int32_t second) {
    if (first >= 1) {
        return {1.f, 0.f, 0.f, 1.f};
    }
    if (second >= 1) {
        return {0.4f, 0.4f, 0.9f, 1.f};
    }
    return {0.f, 1.f, 0.f, 1.f};
}

void UIClanNTSLineElement::SetData(const std::string& name, int32_t first, int32_t second) {
    if (engine::ui::Text* text = _txtCharName.get()) {
        text->SetText(name);
        text->SetColor(StatusColor(first, second));
    }
}

void UIClanNTSController::InitializeInstance() {
    // A second copy of the singleton stops here, so it neither wires buttons nor registers for
    // packets.
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UIClanNTSController> self(this);
    engine::ui::WireClick(_btnProcess, self, &UIClanNTSController::Process);
    engine::ui::WireClick(_btnClose, self, &UIClanNTSController::Close);
    receivers_.AddForInstance(ReceiveTarget::UIClanNTSController_ReceivedClanNTSPackets,
                              &UIClanNTSController::ReceivedClanNTSPackets);
    // Awake and hidden: the window opens when a list arrives.
    Close();
}

void UIClanNTSController::OnDestroy() {
    receivers_.Clear();
}

void UIClanNTSController::Close() {
    gameObject().SetActive(false);
}

void UIClanNTSController::Process() {
    Close();
    GameClientController::Send(vnet::Packets::CLAN_NTS, CLAN_NTS_OPCODES::NTS_PROCESS);
}

void UIClanNTSController::DestroyLines() {
    for (const auto& line : lines) {
        // A row that is already gone leaves an empty handle, which is skipped here and dropped by
        // the clear below.
        if (UIClanNTSLineElement* l = line.get()) {
            engine::Destroy(&l->gameObject());
        }
    }
    lines.clear();
}

void UIClanNTSController::ReceivedClanNTSPackets(vnet::PacketReader& reader) {
    if (static_cast<CLAN_NTS_OPCODES>(reader.ReadInt()) != CLAN_NTS_OPCODES::REQ_LIST) {
        return;
    }
    // The whole list is read first: a list cut short leaves the last one as it was.
    std::vector<Line> received;
    // A count of 0 skips the loop; the old rows are still removed and the window opens empty.
    for (int count = reader.ReadByte(); count > 0; --count) {
        Line line;
        line.name = reader.ReadString();
        line.first = reader.ReadInt();
        line.second = reader.ReadInt();
        received.push_back(std::move(line));
    }
    DestroyLines();
    engine::GameObject* parent = _linesParent.get();
    for (const Line& line : received) {
        // Neither the parent nor the template changes inside the loop, so if one is missing no
        // later row could be made either.
        if (parent == nullptr || !_prefab) {
            break;
        }
        engine::GameObject* object = engine::Templates::Instantiate(_prefab, parent, "Line");
        auto* element = object->GetComponent<UIClanNTSLineElement>();
        if (element == nullptr) {
            engine::Destroy(object);
            continue;
        }
        object->SetActive(true);
        element->SetData(line.name, line.first, line.second);
        lines.emplace_back(element);
    }
    gameObject().SetActive(true);
}

}  // namespace game
