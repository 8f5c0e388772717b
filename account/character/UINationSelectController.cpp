/*
 * Carries a nation choice through three steps: the toggle that is on gives a number, 1 for Tolvek
 * or 2 for Human, Ask puts up the warning box, and its confirm action calls Select. Select sends
 * the number and leaves a box without buttons on screen, held in nationSelectingBox until
 * DestroyNationSelectingMsgBox takes it down. bNation is not written on this path.
 */
#include "account/character/UINationSelectController.h"

#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"

namespace game {

void UINationSelectController::InitializeInstance() {
    engine::Handle<UINationSelectController> self(this);
    engine::ui::WireClick(_btnConfirm, self, &UINationSelectController::ConfirmNation);
}

void UINationSelectController::ConfirmNation() {
    // Tolvek is tested first, so it wins if both toggles are on; with neither on, the click does
    // nothing.
    if (_btnTolvek && _btnTolvek->isOn()) {
        AskSelectTolvek();
    } else if (_btnHuman && _btnHuman->isOn()) {
        AskSelectHuman();
    }
}

void UINationSelectController::AskSelectTolvek() {
    Ask(1);
}

void UINationSelectController::AskSelectHuman() {
    Ask(2);
}

void UINationSelectController::SelectTolvek() {
    Select(1);
}

void UINationSelectController::SelectHuman() {
    Select(2);
}

void UINationSelectController::Ask(uint8_t nation) {
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        nation == 1 ? "Nation Select - ORC" : "Nation Select - HUMAN", kWarning,
        MessageBoxType::ConfirmCancel);
    if (box == nullptr) {
        return;
    }
    engine::Handle<UINationSelectController> self(this);
    // The box can outlive this screen, so the action holds a handle and looks the screen up again
    // when confirmed.
    box->ToggleRaycastTarget(true, false).ActionConfirm([self, nation] {
        if (auto* screen = self.get()) {
            screen->Select(nation);
        }
    });
}

void UINationSelectController::Select(uint8_t nation) {
    GameClientController::Send(vnet::Packets::NATION_SELECT, static_cast<int32_t>(nation));
    // One waiting box at a time: a second choice before the report replaces it.
    DestroyNationSelectingMsgBox();
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        "Nation Select", "Nation Selecting....", MessageBoxType::None);
    nationSelectingBox = engine::Handle<UIMessageBox>(box);
}

void UINationSelectController::DestroyNationSelectingMsgBox() {
    if (UIMessageBox* box = nationSelectingBox.get()) {
        box->Destroy();
    }
    nationSelectingBox.reset();
}

}  // namespace game
