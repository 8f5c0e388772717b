/*
 * Runs the character select screen: it shows the received slots, previews the chosen character and
 * takes the player through starting, creating or deleting one. A start moves phase_ from Choosing
 * to Starting when the request is sent, to Fading on a good answer, to Entering while the zone
 * loads and to Entered just before GAME_START goes out. CancelPendingStart leads back to Choosing
 * from the three middle phases, and LeftWorld also from Entered. The callbacks of the fade and the
 * zone load carry the startNumber_ they began with, so a start that was called off cannot go on
 * later.
 */
#include "account/character/UICharacterSelectController.h"

#include <fmt/format.h>

#include "account/character/UICharacterCreateController.h"
#include "account/character/UINationSelectController.h"
#include "account/character/ZoneEntry.h"
#include "boot/content/NewBundleLoader.h"
#include "boot/content/UILoadingScreenController.h"
#include "core/game/GameController.h"
#include "core/items/ItemsController.h"
#include "core/prefs/LocalPrefs.h"
#include "core/services/LocalPlayer.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/StaticResets.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/Packets.h"
#include "netclient/GameClientController.h"

namespace game {

namespace {

using vnet::Packets;

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

UIMessageBox* OkBox(const std::string& title, const std::string& message) {
    return UIMessageBoxController::Instance().CreateMessageBox(title, message, MessageBoxType::Ok);
}

}  // namespace

void UICharacterSelectController::ResetStatics() {
    SELECTED_USER_ID = -1;
    MaxCharacterCount = 4;
    // SpawnFrom belongs to ScreenScene, which both character screens use, but the create screen's
    // reset does not clear it, so it has to stay here.
    ScreenScene::SpawnFrom = nullptr;
}

namespace {
// Put back before every run, with the other statics that outlive one.
[[maybe_unused]] const bool kStaticsResetRegistered =
    engine::StaticResets::Add("UICharacterSelectController", &UICharacterSelectController::ResetStatics);
}  // namespace

void UICharacterSelectController::InitializeInstance() {
    engine::Handle<UICharacterSelectController> self(this);
    engine::ui::WireClick(_btnPrevius, self, &UICharacterSelectController::LeaveGameServer);
    engine::ui::WireClick(_btnExit, self, &UICharacterSelectController::QuitGame);
    engine::ui::WireClick(_btnStartCreate, self, &UICharacterSelectController::StartOrCreate);
    engine::ui::WireClick(_btnDelete, self, &UICharacterSelectController::AskDeleteCharacter);
}

void UICharacterSelectController::OnEnable() {
    DestroyScene();
    SpawnSelectScene();
    // After a zone entry the black image is still active and fully opaque, so it must be hidden
    // before the screen can be seen again.
    if (auto* black = _imgBlackScreen.get()) {
        black->gameObject().SetActive(false);
    }
    SetActive(_allButtons.get(), true);
}

void UICharacterSelectController::OnDisable() {
    // Hidden by anything but the end of the fade (the login panel taking over
    // after a lost connection): the start is off, or the fade's end would
    // still load the zone.
    if (phase_ == Phase::Starting || phase_ == Phase::Fading) {
        CancelPendingStart();
    }
    DestroyScene();
    if (NewBundleLoader* loader = NewBundleLoader::instanceSafely()) {
        loader->UnloadByName(kSceneBundle, true);
    }
}

void UICharacterSelectController::Update() {
    // The connection's loss reaches the screens a frame later through the
    // login panel; a fade in flight stops as soon as the socket is gone.
    if (phase_ != Phase::Starting && phase_ != Phase::Fading) {
        return;
    }
    // Entering is not watched here; EnterGame tests the connection itself when the zone has
    // loaded.
    GameClientController* game = GameClientController::Instance();
    if (game == nullptr || !game->HasConnection()) {
        CancelPendingStart();
    }
}

void UICharacterSelectController::SpawnSelectScene() {
    const std::string asset = UINationSelectController::bNation == 2 ? kSceneHuman : kSceneTolvek;
    scene_.Spawn(kSceneBundle, asset, gameObject().parent(), sceneController);
}

void UICharacterSelectController::DestroyScene() {
    if (auto* scene = sceneController.get()) {
        scene->DestroyIfSpawnedCharacter();
    }
    scene_.Destroy();
    sceneController.reset();
}

engine::ui::SpritePtr UICharacterSelectController::GetClassIcon(int32_t bClass) const {
    // Classes count from 1 and icons from 0: with four icons class 4 gives index 3, while 0 and 5
    // log a warning and give null. The 64-bit type keeps the subtraction from overflowing for the
    // lowest int32_t.
    const int64_t index = static_cast<int64_t>(bClass) - 1;
    if (index < 0 || index >= static_cast<int64_t>(_classIcons.size())) {
        engine::Log::Warning(
            fmt::format("Class icon missing for class {0} ({1} icons)", bClass, _classIcons.size()));
        return nullptr;
    }
    return _classIcons[static_cast<std::size_t>(index)];
}

ObservableEvent<>& UICharacterSelectController::OnCharacterListLoaded() {
    static ObservableEvent<> event;
    return event;
}

ObservableEvent<>& UICharacterSelectController::OnEnteringGame() {
    static ObservableEvent<> event;
    return event;
}

void UICharacterSelectController::ReceivedCharacterInfos(vnet::PacketReader& reader) {
    // Read the whole list before anything changes, so a damaged one leaves the
    // previous list on screen.
    std::array<game::CharacterSelectCharacterData, kSlotCount> incoming = CharacterSelectCharacterData;
    // incoming starts as a copy of the current list, so Read refills existing records; one still
    // marked kUnreadSlot is reset first.
    for (int i = 0; i < kSlotCount; ++i) {
        auto& record = incoming[static_cast<std::size_t>(i)];
        if (record.SlotIndex == game::CharacterSelectCharacterData::kUnreadSlot) {
            record.Reset();
        }
        record.Read(reader);
        // The position decides the slot number, whatever Read put there, so the index sent with
        // CHARACTER_SELECT matches the place in the list.
        record.SlotIndex = static_cast<uint8_t>(i);
    }

    if (NewBundleLoader* loader = NewBundleLoader::instanceSafely()) {
        loader->UnloadAsset("gameminidata");
    }
    engine::Log::Info(fmt::format("BundleID:{0}", GameController::ServerBundleID));
    if (ItemsController* items = ItemsController::instance()) {
        items->LoadAllItems();
    }
    // Handlers run before the new list is stored, so one that reads CharacterSelectCharacterData
    // here still sees the previous records.
    OnCharacterListLoaded().Raise();
    UILoadingScreenController::LoadTips();

    CharacterSelectCharacterData = std::move(incoming);
    if (_elements.size() < static_cast<std::size_t>(kSlotCount)) {
        engine::Log::Warning(
            fmt::format("Character select has {0} lines for {1} slots", _elements.size(), kSlotCount));
    }
    for (auto& line : _elements) {
        if (auto* l = line.get()) {
            l->gameObject().SetActive(true);
        }
    }
    // Read before the loop because OnSelectedCharacter overwrites this preference, and turning a
    // toggle on may lead there.
    const std::string lastName = LocalPrefs::Instance().GetLastCharacterName();
    const std::size_t lines = std::min(_elements.size(), static_cast<std::size_t>(kSlotCount));
    for (std::size_t i = 0; i < lines; ++i) {
        UICharacterSelectElement* line = _elements[i].get();
        if (line == nullptr) {
            continue;
        }
        const auto& record = CharacterSelectCharacterData[i];
        line->SetCharacterSelectData(record);
        // Without the empty check, an empty stored name would match records that have no name.
        if (!lastName.empty() && lastName == record.strUserID) {
            if (auto* toggle = line->Toggle()) {
                toggle->SetIsOn(true);
            }
        }
    }

    int filled = 0;
    std::vector<UICharacterSelectElement*> empty;
    for (std::size_t i = 0; i < lines; ++i) {
        if (CharacterSelectCharacterData[i].ID > 0) {
            ++filled;
        } else if (auto* line = _elements[i].get()) {
            empty.push_back(line);
        }
    }
    // While there is room for another character, one empty line stays as the place to create it.
    // With a maximum of 4 and two characters, the first empty line stays and the rest are hidden;
    // with four characters keep is 0 and no empty line is left.
    const std::size_t keep = filled < MaxCharacterCount ? 1 : 0;
    for (std::size_t i = keep; i < empty.size(); ++i) {
        empty[i]->gameObject().SetActive(false);
    }
    OnSelectedCharacter();
}

// Rebuilds everything that depends on the choice: it drops the old model, hides delete and empties
// the text, then takes the first line whose toggle is on and which has a record. With none, the
// early return leaves the start button disabled.
void UICharacterSelectController::OnSelectedCharacter() {
    if (auto* scene = sceneController.get()) {
        scene->DestroyIfSpawnedCharacter();
    }
    selectedElement.reset();
    if (auto* del = _btnDelete.get()) {
        del->gameObject().SetActive(false);
    }
    if (auto* info = _txtCharacterInfo.get()) {
        info->SetText("");
    }
    for (auto& line : _elements) {
        UICharacterSelectElement* l = line.get();
        if (l != nullptr && l->Toggle() != nullptr && l->Toggle()->isOn() && l->Record() != nullptr) {
            selectedElement = line;
            break;
        }
    }
    if (auto* start = _btnStartCreate.get()) {
        start->SetInteractable(static_cast<bool>(selectedElement));
    }
    UICharacterSelectElement* selected = selectedElement.get();
    if (selected == nullptr) {
        return;
    }
    const game::CharacterSelectCharacterData& r = *selected->Record();
    if (auto* text = _txtStartCreate.get()) {
        text->SetText(r.ID > 0 ? "Start" : "Create Character");
    }
    if (auto* start = _btnStartCreate.get()) {
        start->gameObject().SetActive(r.ID > 0);
    }
    if (auto* scene = sceneController.get()) {
        scene->SpawnCharacter(r);
    }
    // Choosing a line is enough to remember it, even without a start; ReceivedCharacterInfos looks
    // for this name when the next list arrives.
    LocalPrefs::Instance().SetLastCharacterName(r.strUserID);
    if (r.ID > 0) {
        if (auto* del = _btnDelete.get()) {
            del->gameObject().SetActive(true);
        }
        if (auto* info = _txtCharacterInfo.get()) {
            info->SetText(fmt::format("<color=yellow>{0}</color>\nLevel:{1}\n{2}", r.strUserID, r.bLevel,
                                      r.GetClassText()));
        }
    }
}

void UICharacterSelectController::StartOrCreate() {
    UICharacterSelectElement* selected = selectedElement.get();
    // Only Choosing lets a click through, so a second click cannot send another request while a
    // start is under way.
    if (selected == nullptr || selected->Record() == nullptr || phase_ != Phase::Choosing) {
        return;
    }
    const game::CharacterSelectCharacterData& r = *selected->Record();
    if (r.ID <= 0) {
        CreateCharacter(r.SlotIndex);
        return;
    }
    GameClientController::Send(Packets::CHARACTER_SELECT, r.SlotIndex);
    SELECTED_USER_ID = r.ID;
    SetActive(_allButtons.get(), false);
    // From here Update watches the connection, so a request lost with the socket gives the buttons
    // back instead of leaving them hidden.
    phase_ = Phase::Starting;
}

void UICharacterSelectController::CreateCharacter(int32_t slot) {
    gameObject().SetActive(false);
    // Set before the create screen appears, because that screen sends SlotIndex with its request.
    UICharacterCreateController::SlotIndex = slot;
    if (auto* create = UICharacterCreateController::instance()) {
        create->gameObject().SetActive(true);
    }
}

void UICharacterSelectController::ReceiveCharacterSelect(vnet::PacketReader& reader) {
    const int32_t result = reader.ReadInt();
    if (phase_ != Phase::Choosing && phase_ != Phase::Starting) {
        // A start is already fading or loading its zone: a repeated answer
        // would start a second fade and a second zone load.
        engine::Log::Warning(
            fmt::format("CHARACTER_SELECT answer {0} while a start is under way: dropped", result));
        return;
    }
    if (result <= 0) {
        phase_ = Phase::Choosing;
        SetActive(_allButtons.get(), true);
        if (result != kSilentRefusal) {
            if (UIMessageBox* box =
                    OkBox("Character Select",
                          fmt::format("Character Selection Failed. Error Code = {0}", result))) {
                box->ToggleRaycastTarget(true, true);
            }
        }
        return;
    }
    const int32_t zoneId = reader.ReadInt();
    if (LocalPlayerInfo* me = LocalPlayer::Get()) {
        me->SetZoneID(zoneId);
    }
    phase_ = Phase::Fading;
    // Raised before the old fade is killed, so that fade's completion no longer matches the
    // current number even if it still runs.
    const uint64_t start = ++startNumber_;
    fade_.Kill(false);
    engine::ui::Image* black = _imgBlackScreen.get();
    if (black != nullptr) {
        engine::Color c = black->color();
        // The last fade may have ended at alpha 1; starting from 0 avoids a black flash when the
        // image is shown.
        c.a = 0.0f;
        black->SetColor(c);
        black->gameObject().SetActive(true);
    }
    if (auto* scene = sceneController.get()) {
        scene->PlaySelected();
    }
    engine::Handle<UICharacterSelectController> self(this);
    // Runs later, so it holds copies and a handle. If start 5 was called off, the number is at
    // least 6 by then and the callback does nothing.
    auto done = [self, start, zoneId] {
        if (auto* screen = self.get(); screen != nullptr && screen->startNumber_ == start) {
            screen->LoadSelectedZone(zoneId);
        }
    };
    // Without an image the same delay passes, so the zone load begins after kFadeSeconds either
    // way.
    if (black == nullptr) {
        fade_ =
            engine::Tweens::DelayedCall(engine::TweenTarget(*this), kFadeSeconds, done, /*realtime=*/true);
        return;
    }
    engine::Handle<engine::ui::Image> image(black);
    engine::Color target = black->color();
    target.a = 1.0f;
    fade_ = engine::Tweens::To(
                std::function<engine::Color()>([image] { return image ? image->color() : engine::Color{}; }),
                std::function<void(engine::Color)>([image](engine::Color v) {
                    if (auto* i = image.get()) {
                        i->SetColor(v);
                    }
                }),
                target, kFadeSeconds)
                .SetTarget(engine::TweenTarget(*black))
                .SetUpdate(true)
                .OnComplete(done);
}

void UICharacterSelectController::LoadSelectedZone(int32_t zoneId) {
    fade_ = engine::TweenRef();
    // Must change before the screen is hidden: OnDisable cancels a start that is still Fading, so
    // in the other order hiding the screen would call off the very load that is about to begin.
    phase_ = Phase::Entering;
    const uint64_t start = startNumber_;
    gameObject().SetActive(false);
    engine::Handle<UICharacterSelectController> self(this);
    // The load may finish after a cancel or a newer start, so the number and the phase are both
    // checked before entering.
    ZoneEntry::Get().LoadScene(zoneId, [self, start] {
        if (auto* screen = self.get();
            screen != nullptr && screen->startNumber_ == start && screen->phase_ == Phase::Entering) {
            screen->EnterGame();
        }
    });
}

void UICharacterSelectController::EnterGame() {
    GameClientController* game = GameClientController::Instance();
    if (game == nullptr || !game->HasConnection()) {
        CancelPendingStart();
        return;
    }
    // Set before the event and the packet, so a handler that calls CancelPendingStart no longer
    // undoes the entry.
    phase_ = Phase::Entered;
    OnEnteringGame().Raise();
    GameClientController::Send(Packets::GAME_START);
}

void UICharacterSelectController::LeftWorld() {
    // CancelPendingStart does nothing in Entered, so that phase is put back by hand below; after a
    // real cancel phase_ is already Choosing and the block is skipped.
    CancelPendingStart();
    if (phase_ == Phase::Entered) {
        phase_ = Phase::Choosing;
        SetActive(_allButtons.get(), true);
    }
}

void UICharacterSelectController::CancelPendingStart() {
    const bool entering = phase_ == Phase::Entering;
    if (phase_ == Phase::Choosing || phase_ == Phase::Entered) {
        return;
    }
    // Makes the waiting fade and load callbacks stale before either is stopped, so a callback
    // fired by Kill or Cancel itself cannot carry the start on.
    ++startNumber_;
    fade_.Kill(false);
    fade_ = engine::TweenRef();
    if (entering) {
        ZoneEntry::Get().Cancel();
    }
    phase_ = Phase::Choosing;
    if (auto* black = _imgBlackScreen.get()) {
        black->gameObject().SetActive(false);
    }
    SetActive(_allButtons.get(), true);
    engine::Log::Info("Character start called off: the game connection is gone");
}

UIMessageBox* UICharacterSelectController::deleteBox() const {
    return deleteBox_.get();
}

void UICharacterSelectController::AskDeleteCharacter() {
    UICharacterSelectElement* selected = selectedElement.get();
    if (selected == nullptr || selected->Record() == nullptr || selected->Record()->ID <= 0) {
        return;
    }
    const game::CharacterSelectCharacterData& r = *selected->Record();
    // The cost goes only into the question; the delete packet carries the ID and the typed name.
    const int cost = r.bLevel >= kDeleteCostFromLevel ? kDeleteCost : 0;
    UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
        "Delete Character",
        fmt::format("{0} Elmas Karşılığında Karakterini Silmek Istiyor musun ?\nDo you want to delete your "
                    "character for {1} diamond?\n<color=yellow>{2}",
                    cost, cost, r.strUserID),
        MessageBoxType::OkCancel);
    if (box == nullptr) {
        return;
    }
    deleteBox_ = engine::Handle<UIMessageBox>(box);
    engine::Handle<UICharacterSelectController> self(this);
    engine::Handle<UIMessageBox> boxHandle(box);
    // Keeps the slot, not the record, since a new list may arrive while the box is open;
    // ConfirmDeleteCharacter looks the record up again.
    const int slot = r.SlotIndex;
    // The box stays open after a button press, so a wrong name can be corrected. Each path must
    // therefore destroy it: cancel through boxHandle, OK in ConfirmDeleteCharacter after a match.
    box->ToggleDestroyAnyAction(false)
        .SetInputField("Enter Character Name", nullptr)
        .ActionOK([self, slot] {
            if (auto* screen = self.get()) {
                screen->ConfirmDeleteCharacter(slot);
            }
        })
        .ActionCancel([boxHandle] {
            if (auto* b = boxHandle.get()) {
                b->Destroy();
            }
        });
}

void UICharacterSelectController::ConfirmDeleteCharacter(int slot) {
    UIMessageBox* box = deleteBox_.get();
    if (box == nullptr || slot < 0 || slot >= kSlotCount) {
        return;
    }
    const game::CharacterSelectCharacterData& r =
        CharacterSelectCharacterData[static_cast<std::size_t>(slot)];
    const std::string typed = box->GetInputFieldValue();
    // The typed name must match exactly, letter case included; a slot that became empty meanwhile
    // is refused as well.
    if (typed != r.strUserID || r.ID <= 0) {
        OkBox("Failed", "Invalid Character Name");
        return;
    }
    GameClientController::Send(Packets::DELETE_CHARACTER, r.ID, typed);
    SetActive(_waitingPanel.get(), true);
    box->Destroy();
    deleteBox_.reset();
    if (static_cast<std::size_t>(slot) < _elements.size()) {
        if (auto* line = _elements[static_cast<std::size_t>(slot)].get(); line != nullptr && line->Toggle()) {
            line->Toggle()->SetIsOn(false);
        }
    }
    if (auto* scene = sceneController.get()) {
        scene->DestroyIfSpawnedCharacter();
    }
}

void UICharacterSelectController::ReceivedDeleteCharacterPacket(vnet::PacketReader& reader) {
    const int32_t result = reader.ReadInt();
    // The panel shown by ConfirmDeleteCharacter goes away for every result, also for those that
    // open no box.
    SetActive(_waitingPanel.get(), false);
    std::string text;
    switch (result) {
        case -101:
            text = "Need 400 Cash\n400 Cashiniz olması gerek";
            break;
        case -1:
        case -2:
        case -4:
            text = fmt::format("Unkown Error {0}", result);
            break;
        case -3:
            text = "Wrong Character Nick\nKarakter ismi yanlış";
            break;
        default:
            return;
    }
    OkBox("Unkown-", text);
}

void UICharacterSelectController::LeaveGameServer() {
    // Only closes the connection; the login panel reacts to the loss and takes over from this
    // screen.
    if (GameClientController* game = GameClientController::Instance()) {
        game->Disconnect();
    }
}

void UICharacterSelectController::QuitGame() {
    engine::Application::Quit();
}

}  // namespace game
