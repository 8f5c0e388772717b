/*
 * Builds the cape, frame and symbol catalogues and runs the two shop windows that sell from them.
 * Each window keeps its choice as an index into its catalogue, with -1 for none, and redraws
 * preview and requirement text from that index. A purchase raises a waiting cover and sends
 * catalogue ids to the server; the cover comes down on the reply, on the time-out in Update, or
 * when the window is disabled. Server replies for both windows arrive at the cape window, which
 * passes the symbol ones on. The static lookups by id also serve code that dresses a player, and
 * return null while no window instance exists.
 */
#include "social/clan/UICloakController.h"

#include <algorithm>
#include <array>

#include "core/services/InfoBar.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/GameClientController.h"
#include "social/clan/UIClanPanelController.h"
#include "world/looks/CapeBehaviour.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace {

using vnet::CAPE_OPCODES;

const engine::Color kGreen{0.f, 1.f, 0.f, 1.f};
const engine::Color kRed{1.f, 0.f, 0.f, 1.f};

// Linear search by whichever id member the caller names, so one function serves capes, frames and
// symbols. The result points into the list itself and is valid only until that vector is changed.
// With duplicate ids the earliest entry wins.
template <class T, class Id>
const T* FirstWithId(const std::vector<T>& list, int32_t id, Id T::*field) {
    auto it = std::find_if(list.begin(), list.end(), [&](const T& entry) { return entry.*field == id; });
    return it != list.end() ? &*it : nullptr;
}

void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get(); o != nullptr && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

// A null sprite also hides the image's object, so an empty choice leaves no blank picture behind;
// a later non-null sprite shows it again.
void SetSprite(const engine::Handle<engine::ui::Image>& image, const engine::ui::SpritePtr& sprite) {
    if (engine::ui::Image* i = image.get()) {
        i->SetSprite(sprite);
        i->gameObject().SetActive(sprite != nullptr);
    }
}

// A purchase's waiting cover: shown, with its button disabled, until the answer or the time-out.
void ShowWaiting(const engine::Handle<engine::GameObject>& cover,
                 const engine::Handle<engine::ui::Button>& button, bool waiting) {
    SetShown(cover, waiting);
    if (engine::ui::Button* b = button.get()) {
        b->SetInteractable(!waiting);
    }
}

// The cover's own active state is the waiting flag, so there is no separate one to keep in step.
// With since = 100 and seconds = 10 this turns true at time 110. Unscaled time keeps the limit
// independent of the game's time scale.
bool WaitExpired(const engine::Handle<engine::GameObject>& cover, double since, double seconds) {
    const engine::GameObject* c = cover.get();
    return c != nullptr && c->activeSelf() && engine::Time::unscaledTime() - since >= seconds;
}

// Bounds-checked access: -1, the value for no selection, and an index past the end both give null.
// The sign is tested before the cast because a negative number would become a huge unsigned one.
template <class T>
const T* At(const std::vector<T>& list, int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? &list[static_cast<std::size_t>(index)]
               : nullptr;
}

ItemModel CapeModel() {
    return std::make_shared<engine::TemplateAsset>(CapeBehaviour::kTemplate, nlohmann::json::object());
}

}  // namespace

// Paints a 16 by 16 RGBA picture, 1024 bytes in all, whose outermost pixels are 0.25 brighter in
// each colour channel. For a red of 0.72 the inside gets 184 and the border, at 0.97, gets 247.
// Alpha is fixed at 255, so the alpha of the given colour has no effect.
engine::ui::SpritePtr SwatchSprite(const std::string& name, engine::Color color) {
    constexpr int kSize = 16;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4));
    // The clamp is needed because the border lift can pass 1: 0.95 + 0.25 = 1.2 would not fit a
    // byte after scaling. Adding 0.5 rounds to the nearest value instead of cutting down.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
    };
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const bool border = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
            const float lift = border ? 0.25f : 0.f;
            // Rows follow one another with four bytes per pixel, so x = 2, y = 1 starts at byte (1
            // * 16 + 2) * 4 = 72.
            std::uint8_t* px = &rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
            px[0] = byte(color.r + lift);
            px[1] = byte(color.g + lift);
            px[2] = byte(color.b + lift);
            px[3] = 255;
        }
    }
    return engine::ui::Sprite::FromPixels(name, kSize, kSize, std::move(rgba));
}

// Every design shares one model; what tells them apart in the world is the Icon, which SetCapeData
// puts on the cape as its texture.
std::vector<CloakData> ClanCapeCatalogue() {
    const ItemModel model = CapeModel();
    struct Entry {
        const char* name;
        engine::Color color;
        int32_t grade;
        int32_t points;
        int32_t price;
    };
    // Columns are name, colour, needed grade, needed donated points and price. The Emerald Cape,
    // for example, asks for grade 4, 5000 points and 4000000 coins.
    const Entry entries[] = {
        {"Crimson Cape", {0.72f, 0.1f, 0.12f, 1.f}, 0, 0, 1000000},
        {"Azure Cape", {0.15f, 0.32f, 0.78f, 1.f}, 2, 0, 2000000},
        {"Emerald Cape", {0.1f, 0.55f, 0.25f, 1.f}, 4, 5000, 4000000},
        {"Night Cape", {0.2f, 0.12f, 0.32f, 1.f}, 6, 20000, 8000000},
    };
    std::vector<CloakData> out;
    // Ids are given by position, starting at 1. They are what Buy sends and what a player's CapeID
    // is matched against, so inserting or reordering entries changes which design an existing id
    // means; add new ones at the end.
    int32_t id = 1;
    for (const Entry& e : entries) {
        out.push_back({id++, e.name, e.grade, e.points, e.price, SwatchSprite(e.name, e.color), model});
    }
    return out;
}

std::vector<CloakFrameData> ClanCapeFrameCatalogue() {
    const std::pair<const char*, engine::Color> entries[] = {
        {"Gold Frame", {0.9f, 0.72f, 0.2f, 1.f}},
        {"Silver Frame", {0.78f, 0.8f, 0.84f, 1.f}},
        {"Bronze Frame", {0.62f, 0.4f, 0.2f, 1.f}},
    };
    std::vector<CloakFrameData> out;
    // Frame ids also follow position from 1, so the order matters here as it does for capes. Each
    // frame's price is 0, so choosing one adds nothing to the total shown.
    int32_t id = 1;
    for (const auto& [name, color] : entries) {
        out.push_back({id++, name, 0, SwatchSprite(name, color)});
    }
    return out;
}

std::vector<SymbolData> ClanSymbolCatalogue() {
    struct Entry {
        const char* name;
        engine::Color color;
        int32_t grade;
        int32_t price;
    };
    const Entry entries[] = {
        {"Lion", {0.95f, 0.8f, 0.2f, 1.f}, 0, 500000},
        {"Wolf", {0.55f, 0.55f, 0.6f, 1.f}, 1, 750000},
        {"Eagle", {0.95f, 0.95f, 0.9f, 1.f}, 3, 1500000},
        {"Rose", {0.9f, 0.35f, 0.55f, 1.f}, 5, 3000000},
    };
    std::vector<SymbolData> out;
    // Position gives the id again; it is compared with the player's ClanSymboldID and sent when a
    // symbol is bought.
    int32_t id = 1;
    for (const Entry& e : entries) {
        out.push_back({id++, SwatchSprite(e.name, e.color), e.name, e.grade, e.price});
    }
    return out;
}

// Builds one line per requirement that is not 0, each ending in a line break, and returns an empty
// string when all are 0. The Crimson Cape, with grade 0 and 0 points, yields the price line alone.
// Colours are for display; nothing is blocked here.
std::string CloakRequirements::Describe(int32_t grade, int32_t points, int64_t price) {
    std::string text;
    if (grade != 0) {
        // The grade's name comes from the clan panel's table; without a panel the bare number is
        // shown instead.
        const UIClanPanelController* panel = UIClanPanelController::instanceSafely();
        const std::string name =
            panel != nullptr ? panel->GetClanGradeData(grade).GradeName : std::to_string(grade);
        text += UIExtensions::Colorize("Need Grade : " + name,
                                       UIClanPanelController::IsValidGrade(grade) ? kGreen : kRed) +
                "\n";
    }
    if (points != 0) {
        // This line carries no colour, unlike the grade and price lines, as no comparison is made
        // for it.
        text += "Need Donated Points : " + FormatUtility::FormatN0(points) + "\n";
    }
    if (price != 0) {
        const MainPlayer* me = MainPlayer::Instance();
        // With no local player the price counts as not met and shows red. The comparison is made
        // in 64 bits because the price may be a sum of two 32-bit prices.
        const bool enough = me != nullptr && static_cast<int64_t>(me->iCoins.Value()) >= price;
        text +=
            UIExtensions::Colorize("Need Price : " + FormatUtility::FormatN0(price), enough ? kGreen : kRed) +
            "\n";
    }
    return text;
}

// --- the cape window ---

const CloakData* UICloakController::GetCloakData(int32_t id) {
    const UICloakController* self = instanceSafely();
    return self != nullptr ? FirstWithId(self->_cloaks, id, &CloakData::CloakID) : nullptr;
}

const CloakFrameData* UICloakController::GetCloakFrameData(int32_t id) {
    const UICloakController* self = instanceSafely();
    return self != nullptr ? FirstWithId(self->_cloakFrames, id, &CloakFrameData::FrameID) : nullptr;
}

CapeBehaviour* UICloakController::SetCapeData(UnitArmorBehaviour& armor, int32_t capeId, int32_t frameId) {
    // Runs ahead of both outcomes below, so the visibility check happens whether a cape is put on
    // or taken off.
    armor.CheckCapeVisible();
    const CloakData* cloak = GetCloakData(capeId);
    if (cloak == nullptr) {
        // Spawning a null model is how the cape is removed, for instance when the player's id
        // matches no catalogue entry.
        armor.SpawnCape(nullptr);
        return nullptr;
    }
    CapeBehaviour* cape = armor.SpawnCape(cloak->CapeObject);
    if (cape != nullptr) {
        const CloakFrameData* frame = GetCloakFrameData(frameId);
        // The model is the same for each design, so the picture and frame must be set after every
        // spawn. An unknown frame id passes null as the frame and does not stop the cape from
        // showing.
        cape->SetCapeTexture(cloak->Icon);
        cape->SetCapeFrame(frame != nullptr ? frame->Icon : nullptr);
    }
    return cape;
}

const CloakData* UICloakController::CurrentSelectedCloakData() const {
    return At(_cloaks, cape_);
}

const CloakFrameData* UICloakController::CurrentSelectedCloakFrameData() const {
    return At(_cloakFrames, frame_);
}

void UICloakController::InitializeInstance() {
    // Only the live singleton wires itself up. A duplicate returns before adding listeners or a
    // receiver, so packets are not handled twice.
    if (instanceSafely() != this) {
        return;
    }
    CapeBehaviour::RegisterTemplate();
    // The callbacks hold handles, not raw pointers, and test them when they run, so a click or
    // toggle that comes after the window or row is gone does nothing.
    engine::Handle<UICloakController> self(this);
    engine::ui::WireClick(_btnBuy, self, &UICloakController::Buy);
    engine::ui::WireClick(_btnClose, self, &UICloakController::Close);
    // Wires both lists with one routine; frameRows is fixed per list and later tells OnRowToggled
    // which selection to change.
    const auto wire = [self](const std::vector<engine::Handle<UICloakElement>>& rows, bool frameRows) {
        for (const auto& row : rows) {
            engine::Handle<UICloakElement> element = row;
            if (engine::ui::Toggle* toggle = row ? row->_toggle.get() : nullptr) {
                toggle->onValueChanged.AddListener([self, element, frameRows](bool on) {
                    if (self && element) {
                        self->OnRowToggled(*element, frameRows, on);
                    }
                });
            }
        }
    };
    wire(_cloakElements, false);
    wire(_cloakFrameElements, true);
    // The only packet registration for both windows: symbol results reach the symbol window
    // through ReceivedCloakPackets. OnDestroy clears it.
    receivers_.AddForInstance(ReceiveTarget::UICloakController_ReceivedCloakPackets,
                              &UICloakController::ReceivedCloakPackets);
    Close();
}

void UICloakController::OnDestroy() {
    receivers_.Clear();
}

// Each opening starts from what the player wears now, dropping whatever was picked before. Without
// a local player, or with ids not in the catalogues, the selection is none.
void UICloakController::OnEnable() {
    const MainPlayer* me = MainPlayer::Instance();
    cape_ = -1;
    frame_ = -1;
    if (me != nullptr) {
        const CloakData* cloak = GetCloakData(me->CapeID);
        const CloakFrameData* frame = GetCloakFrameData(me->CapeFrameID);
        // The lookup returns a pointer into _cloaks, so subtracting the start of the vector gives
        // the index. In the built catalogue CapeID 3 is the third entry and gives cape_ = 2.
        cape_ = cloak != nullptr ? static_cast<int32_t>(cloak - _cloaks.data()) : -1;
        frame_ = frame != nullptr ? static_cast<int32_t>(frame - _cloakFrames.data()) : -1;
    }
    if (engine::ui::Text* text = _txtCloakDescription.get()) {
        text->SetText("");
    }
    ShowRows();
    Refresh();
}

void UICloakController::Open() {
    gameObject().SetActive(true);
}

void UICloakController::Close() {
    gameObject().SetActive(false);
}

// Fits the catalogues to the fixed rows of the layout. With 4 capes and 6 rows, rows 0 to 3 get
// entries 0 to 3, and the last two are hidden with entry -1. Entries beyond the number of rows are
// not listed.
void UICloakController::ShowRows() {
    const auto show = [](const std::vector<engine::Handle<UICloakElement>>& rows, std::size_t count,
                         const auto& icon, int32_t current, bool markCurrent) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            UICloakElement* row = rows[i].get();
            if (row == nullptr) {
                continue;
            }
            row->entry = i < count ? static_cast<int32_t>(i) : -1;
            row->gameObject().SetActive(i < count);
            if (i < count) {
                SetSprite(row->_imgIcon, icon(i));
                if (engine::ui::Toggle* toggle = row->_toggle.get()) {
                    // Set without notifying, since a normal change would call OnRowToggled and
                    // alter the selection while the rows are being filled. Cape rows all start
                    // off, even though cape_ holds the worn cape; the frame rows mark the current
                    // one.
                    toggle->SetIsOnWithoutNotify(markCurrent && static_cast<int32_t>(i) == current);
                }
            }
        }
    };
    show(
        _cloakElements, _cloaks.size(), [this](std::size_t i) { return _cloaks[i].Icon; }, cape_, false);
    show(
        _cloakFrameElements, _cloakFrames.size(), [this](std::size_t i) { return _cloakFrames[i].Icon; },
        frame_, true);
}

// An off event clears the selection only if it still belongs to that row. When the player moves
// from row 1 to row 3, the result is 3 whether the off of row 1 arrives before or after the on of
// row 3.
void UICloakController::OnRowToggled(UICloakElement& row, bool frameRow, bool on) {
    int32_t& current = frameRow ? frame_ : cape_;
    if (on) {
        current = row.entry;
    } else if (current == row.entry) {
        current = -1;
    }
    Refresh();
}

// An index outside the catalogue becomes -1. The preview and text follow, but the row toggles are
// left as they are.
void UICloakController::SetCurrentCape(int32_t index) {
    cape_ = At(_cloaks, index) != nullptr ? index : -1;
    Refresh();
}

void UICloakController::SetCurrentFrameData(int32_t index) {
    frame_ = At(_cloakFrames, index) != nullptr ? index : -1;
    Refresh();
}

// Redraws the preview and requirements from cape_ and frame_, so it must run after either of them
// changes. Frame and symbol pictures appear only together with a cape.
void UICloakController::Refresh() {
    const CloakData* cloak = CurrentSelectedCloakData();
    const CloakFrameData* frame = CurrentSelectedCloakFrameData();
    SetSprite(_imgPreviewCape, cloak != nullptr ? cloak->Icon : nullptr);
    SetSprite(_imgPreviewFrame, cloak == nullptr ? nullptr : frame != nullptr ? frame->Icon : nullptr);
    const MainPlayer* me = MainPlayer::Instance();
    // This is the symbol the player's clan already has, not the one picked in the symbol window.
    const SymbolData* symbol =
        me != nullptr ? UICloakSymbolController::GetSymbolData(me->ClanSymboldID) : nullptr;
    SetSprite(_imgPreviewSymbol, cloak != nullptr && symbol != nullptr ? symbol->Symbol : nullptr);
    // A negative grade is raised to 0 so that Describe leaves its line out.
    const int32_t grade = cloak != nullptr ? std::max(cloak->NeedGrade, 0) : 0;
    const int32_t points = cloak != nullptr ? cloak->NeedDonatedLoyalty : 0;
    // Each price is widened before the addition, as the sum of two large 32-bit prices could
    // overflow. A chosen frame's price counts even when no cape is selected.
    const int64_t price = static_cast<int64_t>(cloak != nullptr ? cloak->NeedPrice : 0) +
                          static_cast<int64_t>(frame != nullptr ? frame->NeedPrice : 0);
    if (engine::ui::Text* text = _txtCloakDescription.get()) {
        text->SetText(CloakRequirements::Describe(grade, points, price));
    }
}

// Sends catalogue ids, not indices, with -1 for a part that is not selected. The Azure Cape in the
// Silver Frame goes out as 2 and 2. The outcome is decided by the reply, handled in
// ReceivedCloakPackets.
void UICloakController::Buy() {
    const CloakData* cloak = CurrentSelectedCloakData();
    const CloakFrameData* frame = CurrentSelectedCloakFrameData();
    // Disables the buy button as well, so a second click cannot send another purchase while this
    // one is pending.
    ShowWaiting(_waitingPanel, _btnBuy, true);
    waitingSince_ = engine::Time::unscaledTime();
    GameClientController::Send(vnet::Packets::CAPE, CAPE_OPCODES::CAPE_BUY,
                               cloak != nullptr ? cloak->CloakID : -1,
                               frame != nullptr ? frame->FrameID : -1);
}

// Harmless when nothing is pending, which matters because OnDisable calls it every time the window
// closes.
void UICloakController::EndWaiting() {
    ShowWaiting(_waitingPanel, _btnBuy, false);
}

void UICloakController::Update() {
    // EndWaiting hides the cover, which makes this test false again, so the line is written once
    // per unanswered purchase.
    if (WaitExpired(_waitingPanel, waitingSince_, kReplySeconds)) {
        EndWaiting();
        InfoBar::WriteText(kNoResultLine);
    }
}

void UICloakController::ReceivedCloakPackets(vnet::PacketReader& reader) {
    // The sub-opcode comes first in the packet and decides how the rest is read. An unknown value
    // is ignored with its remaining data unread.
    const auto sub = static_cast<CAPE_OPCODES>(reader.ReadInt());
    switch (sub) {
        case CAPE_OPCODES::CAPE_BUY_RESULT: {
            // Read before the wait is ended: if the packet is too short and the reader throws, the
            // cover stays up until the time-out lifts it.
            const bool success = reader.ReadBool();
            EndWaiting();
            if (UIMessageBox* box = UIMessageBoxController::Show(kResultTitle, success ? "Success" : "Failed",
                                                                 MessageBoxType::Ok)) {
                box->ToggleRaycastTarget(true, false);
            }
            break;
        }
        case CAPE_OPCODES::SYMBOL_BUY:
        case CAPE_OPCODES::SYMBOL_BUY_RESULT:
            if (UICloakSymbolController* symbols = UICloakSymbolController::instanceSafely()) {
                // The reader is handed over already past the sub-opcode, so the symbol window
                // reads the result flag next.
                symbols->ReceivedPackets(static_cast<int32_t>(sub), reader);
            }
            break;
        default:
            break;
    }
}

// --- the symbol window ---

const SymbolData* UICloakSymbolController::GetSymbolData(int32_t id) {
    const UICloakSymbolController* self = instanceSafely();
    return self != nullptr ? FirstWithId(self->_symbolDatas, id, &SymbolData::ID) : nullptr;
}

const SymbolData* UICloakSymbolController::CurrentSelectedSymbolData() const {
    return At(_symbolDatas, symbol_);
}

void UICloakSymbolController::InitializeInstance() {
    if (instanceSafely() != this) {
        return;
    }
    engine::Handle<UICloakSymbolController> self(this);
    engine::ui::WireClick(_btnPurchase, self, &UICloakSymbolController::Purchase);
    engine::ui::WireClick(_btnClose, self, &UICloakSymbolController::Close);
    for (const auto& row : _cloakSymbolElements) {
        engine::Handle<UICloakElement> element = row;
        if (engine::ui::Toggle* toggle = row ? row->_toggle.get() : nullptr) {
            toggle->onValueChanged.AddListener([self, element](bool on) {
                if (self && element) {
                    self->OnRowToggled(*element, on);
                }
            });
        }
    }
    Close();
}

// Unlike the cape window, this one keeps symbol_ from the previous opening and marks its row
// again, without notifying so that no selection change is triggered.
void UICloakSymbolController::OnEnable() {
    for (std::size_t i = 0; i < _cloakSymbolElements.size(); ++i) {
        UICloakElement* row = _cloakSymbolElements[i].get();
        if (row == nullptr) {
            continue;
        }
        const bool shown = i < _symbolDatas.size();
        row->entry = shown ? static_cast<int32_t>(i) : -1;
        row->gameObject().SetActive(shown);
        if (shown) {
            SetSprite(row->_imgIcon, _symbolDatas[i].Symbol);
        }
        if (engine::ui::Toggle* toggle = row->_toggle.get()) {
            toggle->SetIsOnWithoutNotify(shown && static_cast<int32_t>(i) == symbol_);
        }
    }
    if (engine::ui::Text* text = _txtDescription.get()) {
        text->SetText("");
    }
}

void UICloakSymbolController::Open() {
    gameObject().SetActive(true);
}

void UICloakSymbolController::Close() {
    gameObject().SetActive(false);
}

// As in the cape window, an off event counts only for the row that is still selected, so the order
// of the two events in a switch does not matter.
void UICloakSymbolController::OnRowToggled(UICloakElement& row, bool on) {
    if (on) {
        SelectedSymbolData(row.entry);
    } else if (symbol_ == row.entry) {
        SelectedSymbolData(-1);
    }
}

// The one place that changes symbol_ after construction, keeping the index, preview and text in
// step. Symbols have no points requirement, so 0 is passed and that line is left out.
void UICloakSymbolController::SelectedSymbolData(int32_t index) {
    symbol_ = At(_symbolDatas, index) != nullptr ? index : -1;
    const SymbolData* symbol = CurrentSelectedSymbolData();
    SetSprite(_imgPreviewSymbol, symbol != nullptr ? symbol->Symbol : nullptr);
    if (engine::ui::Text* text = _txtDescription.get()) {
        text->SetText(symbol != nullptr
                          ? CloakRequirements::Describe(std::max(symbol->NeedGrade, 0), 0, symbol->NeedPrice)
                          : std::string());
    }
}

void UICloakSymbolController::Purchase() {
    const SymbolData* symbol = CurrentSelectedSymbolData();
    const MainPlayer* me = MainPlayer::Instance();
    // Refuses both an empty selection and the symbol the clan already has. With no local player
    // the second test is skipped and the question is still asked.
    if (symbol == nullptr || (me != nullptr && symbol->ID == me->ClanSymboldID)) {
        InfoBar::WriteText(UIExtensions::Colorize(kSelectLine, kRed));
        return;
    }
    // Removes the box of an earlier click, so two questions, possibly for different symbols, are
    // not open together.
    if (UIMessageBox* old = buyBox_.get()) {
        old->Destroy();
    }
    // The id is copied because OK runs later, when the selection may have changed; the symbol
    // bought is the one that was selected when the question was asked.
    const int32_t id = symbol->ID;
    engine::Handle<UICloakSymbolController> self(this);
    buyBox_ =
        UIMessageBoxController::Show(kBuyTitle, "Do you want to buy this symbol?", MessageBoxType::OkCancel);
    if (UIMessageBox* box = buyBox_.get()) {
        box->ActionOK([self, id] {
            // The window may be gone by the time OK is pressed. The cover is then skipped, but the
            // purchase is still sent.
            if (UICloakSymbolController* s = self.get()) {
                ShowWaiting(s->_waitingPanel, s->_btnPurchase, true);
                s->waitingSince_ = engine::Time::unscaledTime();
            }
            GameClientController::Send(vnet::Packets::CAPE, CAPE_OPCODES::SYMBOL_BUY, id);
        });
    }
}

void UICloakSymbolController::EndWaiting() {
    ShowWaiting(_waitingPanel, _btnPurchase, false);
}

void UICloakSymbolController::Update() {
    if (WaitExpired(_waitingPanel, waitingSince_, kReplySeconds)) {
        EndWaiting();
        InfoBar::WriteText(kNoResultLine);
    }
}

// The sub-opcode is ignored, as both symbol codes are read alike: a single success flag. On
// failure the window stays open with its button enabled again, ready for another try.
void UICloakSymbolController::ReceivedPackets(int32_t, vnet::PacketReader& reader) {
    const bool success = reader.ReadBool();
    EndWaiting();
    if (success) {
        Close();
    }
}

// --- the menu ---

void UICloakMenu::InitializeInstance() {
    // Only the live singleton attaches the click handlers. Each handler looks its window up at the
    // moment of the click, so the menu keeps no handle to either window and a click does nothing
    // if there is none.
    if (instanceSafely() != this) {
        return;
    }
    if (engine::ui::Button* cape = _btnCloak.get()) {
        cape->onClick.AddListener([] {
            if (UICloakController* window = UICloakController::instance()) {
                window->Open();
            }
        });
    }
    if (engine::ui::Button* symbol = _btnSymbol.get()) {
        symbol->onClick.AddListener([] {
            if (UICloakSymbolController* window = UICloakSymbolController::instance()) {
                window->Open();
            }
        });
    }
}

}  // namespace game
