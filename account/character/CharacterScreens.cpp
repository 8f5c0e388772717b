/*
 * Routes the character packets to their windows and decides which window is visible. A packet
 * enters through receivers_ and is passed unread to the window's controller; only the nation
 * packet is read here, then stored and raised as an event whose handler picks the window. The
 * object also acts as the zone loader, and its Update watches the connection while a start is
 * pending. InitializeInstance sets up the receivers, subscriptions and loader, and OnDestroy takes
 * them down.
 */
#include "account/character/CharacterScreens.h"

#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UINationChangeController.h"
#include "account/character/UINationSelectController.h"
#include "account/character/seal/UICharacterSealController.h"
#include "boot/scene/SceneController.h"
#include "core/services/WorldEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "netclient/GameClientController.h"

namespace game {

namespace {

// The window a packet is for; null (with a line) when this build has none.
template <class T>
T* ScreenOf(const char* name) {
    T* screen = T::instance();
    if (screen == nullptr) {
        engine::Log::Warning(std::string(name) + " has no instance; the packet is dropped");
    }
    return screen;
}

// Unlike ScreenOf this stays silent when there is no instance, as there is then nothing to show or
// hide.
template <class T>
void SetVisible(bool visible) {
    if (T* screen = T::instance()) {
        screen->gameObject().SetActive(visible);
    }
}

}  // namespace

void CharacterScreens::InitializeInstance() {
    // A second copy of the component stops here and registers nothing. Otherwise each packet would
    // have a second receiver.
    if (instanceSafely() != this) {
        return;
    }
    using T = ReceiveTarget;
    // The receivers are bound to this object, so receivers_ must be cleared before it goes;
    // OnDestroy does that.
    receivers_.Add(T::UINationSelectController, *this, &CharacterScreens::ReceivedNationSelect);
    receivers_.Add(T::UICharacterCreateController_ReceivedCharacterCreate, *this,
                   &CharacterScreens::ReceivedCharacterCreate);
    receivers_.Add(T::UICharacterSelectController_ReceiveCharacterSelect, *this,
                   &CharacterScreens::ReceiveCharacterSelect);
    receivers_.Add(T::UICharacterSelectController_ReceivedCharacterInfos, *this,
                   &CharacterScreens::ReceivedCharacterInfos);
    receivers_.Add(T::UICharacterSelectController_ReceivedDeleteCharacterPacket, *this,
                   &CharacterScreens::ReceivedDeleteCharacterPacket);
    receivers_.Add(T::UINationChangeController_ReceivedPackets, *this,
                   &CharacterScreens::ReceivedNationChangePackets);
    leftWorld_ = Subscription(WorldEvents::OnLeftWorld(), [this] { GameServerDisconnected(); });
    // Any nonzero nation leads to character select, and 0 leads to nation select. The message box
    // is closed in both cases, so the player is not left waiting when the answer is 0.
    nationReported_ = Subscription(OnNationReported(), [](uint8_t nation) {
        if (auto* screen = UINationSelectController::instance()) {
            screen->DestroyNationSelectingMsgBox();
        }
        if (nation != 0) {
            SetVisible<UINationSelectController>(false);
            SetVisible<UICharacterSelectController>(true);
        } else {
            SetVisible<UINationSelectController>(true);
        }
    });
    if (&ZoneEntry::Get() != this) {
        // Another loader (the zone scene controller) may already be installed.
        installedAsZoneEntry_ = true;
        ZoneEntry::Set(this);
    }
}

void CharacterScreens::OnDestroy() {
    receivers_.Clear();
    leftWorld_.Reset();
    nationReported_.Reset();
    // The second test leaves a loader alone that was installed after this one; clearing without it
    // would remove that loader.
    if (installedAsZoneEntry_ && &ZoneEntry::Get() == this) {
        ZoneEntry::Set(nullptr);
    }
}

// Checks the connection on every update, but only acts while character select is in its Entering
// phase. No client at all counts as a lost connection.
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

void CharacterScreens::ReceivedNationSelect(vnet::PacketReader& reader) {
    // Only the low byte counts: 0x0102 gives nation 2, and 0x0100 gives 0, which means no nation
    // yet.
    const auto bNation = static_cast<uint8_t>(reader.ReadInt() & 0xFF);
    // Stored before the event is raised, so listeners that read bNation already see the new value.
    UINationSelectController::bNation = bNation;
    OnNationReported().Raise(bNation);
}

ObservableEvent<uint8_t>& CharacterScreens::OnNationReported() {
    // Created on first use and shared by all callers, so others can subscribe before a
    // CharacterScreens exists.
    static ObservableEvent<uint8_t> event;
    return event;
}

// This and the following receivers leave the reader untouched, so the window's method reads the
// payload from its start.
void CharacterScreens::ReceivedCharacterCreate(vnet::PacketReader& reader) {
    if (auto* screen = ScreenOf<UICharacterCreateController>("UICharacterCreateController")) {
        screen->ReceivedCharacterCreate(reader);
    }
}

void CharacterScreens::ReceiveCharacterSelect(vnet::PacketReader& reader) {
    if (auto* screen = ScreenOf<UICharacterSelectController>("UICharacterSelectController")) {
        screen->ReceiveCharacterSelect(reader);
    }
}

void CharacterScreens::ReceivedCharacterInfos(vnet::PacketReader& reader) {
    if (auto* screen = ScreenOf<UICharacterSelectController>("UICharacterSelectController")) {
        screen->ReceivedCharacterInfos(reader);
    }
}

void CharacterScreens::ReceivedDeleteCharacterPacket(vnet::PacketReader& reader) {
    if (auto* screen = ScreenOf<UICharacterSelectController>("UICharacterSelectController")) {
        screen->ReceivedDeleteCharacterPacket(reader);
    }
}

void CharacterScreens::ReceivedNationChangePackets(vnet::PacketReader& reader) {
    if (auto* screen = ScreenOf<UINationChangeController>("UINationChangeController")) {
        screen->ReceivedPackets(reader);
    }
}

void CharacterScreens::GameServerDisconnected() {
    if (auto* select = UICharacterSelectController::instanceSafely()) {
        // Told before its window is hidden, so character select ends its own state first.
        select->LeftWorld();
    }
    SetVisible<UICharacterSelectController>(false);
    SetVisible<UICharacterCreateController>(false);
    SetVisible<UINationSelectController>(false);
    SetVisible<UINationChangeController>(false);
}

void CharacterScreens::LoadScene(int32_t zoneId, std::function<void()> onLoaded) {
    SceneController* scenes = SceneController::instance();
    if (scenes == nullptr) {
        // The new controller stays on this object, and later loads find it through instance()
        // instead of adding another.
        scenes = gameObject().AddComponent<SceneController>();
    }
    scenes->LoadScene(zoneId, false, std::move(onLoaded));
}

void CharacterScreens::Cancel() {
    // Does not create a controller: without one there is no load to call off.
    if (SceneController* scenes = SceneController::instanceSafely()) {
        scenes->Cancel();
    }
}

}  // namespace game
