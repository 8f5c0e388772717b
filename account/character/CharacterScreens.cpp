#include "account/character/CharacterScreens.h"

#include "account/character/UICharacterCreateController.h"
#include "account/character/UICharacterSelectController.h"
#include "account/character/UINationChangeController.h"
#include "account/character/UINationSelectController.h"
#include "account/login/UILoginController.h"
#include "boot/content/UILoadingScreenController.h"
#include "boot/content/VSceneManagement.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "net/controllers/GameClientController.h"
#include "net/controllers/ReceiveTargets.h"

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
    Cancel();
    const uint64_t load = ++loads_;
    pendingLoad_ = load;
    onLoaded_ = std::move(onLoaded);
    StartCoroutine(LoadZone(zoneId, load));
}

void CharacterScreens::Cancel() {
    pendingLoad_ = 0;
    onLoaded_ = nullptr;
    StopAllCoroutines();
}

engine::Coroutine CharacterScreens::LoadZone(int32_t zoneId, uint64_t load) {
    if (auto* loading = UILoadingScreenController::instance()) {
        loading->gameObject().SetActive(true);
    }
    co_await engine::EndOfFrame{};
    if (auto* loading = UILoadingScreenController::instance()) {
        loading->UpdateFill(0.f, "Loading Map Data", 0.f);
    }
    engine::Handle<CharacterScreens> self(this);
    StartCoroutine(VSceneManagement::LoadSceneAsync("Zone_" + std::to_string(zoneId), [self, load] {
        if (auto* screens = self.get()) {
            screens->sceneLoaded_ = load;
        }
    }));
    co_await engine::WaitUntil([self, load] { return self.get() != nullptr && self->sceneLoaded_ == load; });
    if (auto* loading = UILoadingScreenController::instance()) {
        loading->UpdateFill(1.f, "Loading Scene Data", 0.f);
    }
    co_await engine::WaitForSecondsRealtime(2.0);
    if (pendingLoad_ != load) {
        co_return;
    }
    pendingLoad_ = 0;
    auto done = std::move(onLoaded_);
    onLoaded_ = nullptr;
    if (done) {
        done();
    }
}

}  // namespace game
