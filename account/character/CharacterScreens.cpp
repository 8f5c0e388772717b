#include "account/character/CharacterScreens.h"

#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UINationChangeController.h"
#include "account/character/UINationSelectController.h"
#include "account/character/seal/UICharacterSealController.h"
#include "account/login/UILoginController.h"
#include "account/security/UIEmailVerifyController.h"
#include "account/security/UISafeDeviceController.h"
#include "boot/scene/SceneController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "netclient/GameClientController.h"
#include "netclient/ReceiveTargets.h"

namespace game {

namespace {

template <class T>
T& ScreenOf(const char* name) {
    T* screen = T::instance();
    if (screen == nullptr) {
        throw TargetMissing(name);
    }
    return *screen;
}

template <class T>
void SetVisible(bool visible) {
    if (T* screen = T::instance()) {
        screen->gameObject().SetActive(visible);
    }
}

}  // namespace

void CharacterScreens::InitializeInstance() {
    if (instanceSafely() != this) {
        return;
    }
    UILoginController::CharacterScreens = this;
    if (&ZoneEntry::Get() != this) {
        // Another loader (the zone scene controller) may already be installed.
        installedAsZoneEntry_ = true;
        ZoneEntry::Set(this);
    }
}

void CharacterScreens::OnDestroy() {
    if (UILoginController::CharacterScreens == this) {
        UILoginController::CharacterScreens = nullptr;
    }
    if (installedAsZoneEntry_ && &ZoneEntry::Get() == this) {
        ZoneEntry::Set(nullptr);
    }
}

void CharacterScreens::Update() {
    UICharacterSelectController* select = UICharacterSelectController::instanceSafely();
    if (select == nullptr || select->phase() != UICharacterSelectController::Phase::Entering) {
        return;
    }
    GameClientController* game = GameClientController::Instance();
    if (game == nullptr || !game->HasConnection()) {
        select->CancelPendingStart();
    }
}

void CharacterScreens::SetSelectedNation(uint8_t bNation) {
    UINationSelectController::bNation = bNation;
}

void CharacterScreens::DestroyNationSelectingMsgBox() {
    if (auto* screen = UINationSelectController::instance()) {
        screen->DestroyNationSelectingMsgBox();
    }
}

void CharacterScreens::SetNationSelectVisible(bool visible) {
    SetVisible<UINationSelectController>(visible);
}

void CharacterScreens::SetCharacterSelectVisible(bool visible) {
    SetVisible<UICharacterSelectController>(visible);
}

void CharacterScreens::ReceivedCharacterCreate(vnet::PacketReader& reader) {
    ScreenOf<UICharacterCreateController>("UICharacterCreateController").ReceivedCharacterCreate(reader);
}

void CharacterScreens::ReceiveCharacterSelect(vnet::PacketReader& reader) {
    ScreenOf<UICharacterSelectController>("UICharacterSelectController").ReceiveCharacterSelect(reader);
}

void CharacterScreens::ReceivedCharacterInfos(vnet::PacketReader& reader) {
    ScreenOf<UICharacterSelectController>("UICharacterSelectController").ReceivedCharacterInfos(reader);
}

void CharacterScreens::ReceivedDeleteCharacterPacket(vnet::PacketReader& reader) {
    ScreenOf<UICharacterSelectController>("UICharacterSelectController")
        .ReceivedDeleteCharacterPacket(reader);
}

void CharacterScreens::ReceivedNationChangePackets(vnet::PacketReader& reader) {
    ScreenOf<UINationChangeController>("UINationChangeController").ReceivedPackets(reader);
}

void CharacterScreens::ReceivedSafeDevicePackets(vnet::PacketReader& reader) {
    ReceiveTargets::Forward(UISafeDeviceController::kReceiverName, reader);
}

void CharacterScreens::ReceivedCSSPackets(vnet::PacketReader& reader) {
    ReceiveTargets::Forward(UICharacterSealController::kReceiverName, reader);
}

void CharacterScreens::ReceivedEmailVerifyPackets(vnet::PacketReader& reader) {
    ReceiveTargets::Forward(UIEmailVerifyController::kReceiverName, reader);
}

void CharacterScreens::GameServerDisconnected() {
    if (auto* select = UICharacterSelectController::instanceSafely()) {
        select->CancelPendingStart();
    }
    SetVisible<UICharacterSelectController>(false);
    SetVisible<UICharacterCreateController>(false);
    SetVisible<UINationSelectController>(false);
    SetVisible<UINationChangeController>(false);
}

void CharacterScreens::LoadScene(int32_t zoneId, std::function<void()> onLoaded) {
    SceneController* scenes = SceneController::instance();
    if (scenes == nullptr) {
        scenes = gameObject().AddComponent<SceneController>();
    }
    scenes->LoadScene(zoneId, false, std::move(onLoaded));
}

void CharacterScreens::Cancel() {
    if (SceneController* scenes = SceneController::instanceSafely()) {
        scenes->Cancel();
    }
}

}  // namespace game
