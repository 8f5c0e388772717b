/*
 * Runs the preset panels, from button clicks to files and server requests. Opening a panel loads
 * its file into the lines; saving on a line copies the player's current values into it and
 * rewrites the file from all lines of that kind. Activating sends the stored points to the server
 * and locks that kind's activate buttons until the player's points change or the time-out passes.
 * The lines hold the records, while the controller owns file access and the waiting state.
 */
#include "combat/presets/UISkillStatSaveController.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "account/character/UICharacterSelectController.h"
#include "boot/patcher/VPatcherController.h"
#include "combat/bars/UISkillController.h"
#include "combat/tree/UISkillTreeController.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/DurableFile.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/LayoutKit.h"
#include "net/Packets.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"

namespace game {

namespace fs = std::filesystem;

namespace {

void Write(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) {
        t->SetText(value);
    }
}

// onShow runs only on opening, so each opening reads the file again and closing costs nothing.
void Toggle(engine::GameObject* panel, const std::function<void()>& onShow) {
    if (panel == nullptr) {
        return;
    }
    if (panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    // Opened from windows built after it (the character tab), so it comes up over them.
    if (engine::GameObject* holder = panel->parent()) {
        holder->SetAsLastSibling();
    }
    panel->SetActive(true);
    onShow();
}

// Writes the whole file next to its place, then moves it over the old one, so a failed save never
// leaves half a file.
bool WriteAtomically(const fs::path& path, const std::string& text) {
    std::error_code ec;
    // The error code is not looked at here: if the folder is missing, opening the temporary file
    // fails and is reported below.
    fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // Binary mode keeps the text byte for byte, and trunc clears whatever an earlier attempt
        // left under the same name.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may reach the disk only now. Without the flush, a full disk could go
        // unnoticed until the stream closes, after the check.
        out.flush();
        if (!out) {
            engine::Log::Error(fmt::format("Presets: cannot write {}", tmp.string()));
            fs::remove(tmp, ec);
            return false;
        }
    }
    // The block above has ended, so the stream is closed before the file is moved.
    if (const std::error_code replaced = engine::DurableFile::Replace(tmp, path)) {
        engine::Log::Error(fmt::format("Presets: cannot replace {}: {}", path.string(), replaced.message()));
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

// --- the lines ---

std::string UIStatSaveLine::Describe(const StatData& data) {
    if (data.IsEmpty()) {
        return "- Empty -";
    }
    // The index order is a contract: Save fills the array in the order of the player's Stats, and
    // Activate sends it in the same order.
    const auto& s = data.StatPoints;
    return fmt::format("STR:{} - HP:{} - DEX:{} - MP:{} - INT:{}", s[0], s[1], s[2], s[3], s[4]);
}

// Changes only the line and its label. Loading relies on this, since it must not write the file
// again.
void UIStatSaveLine::SetStatData(const StatData& data) {
    Data = data;
    Write(_txtStatPoins, Describe(data));
}

// Without a local player nothing changes, so the stored preset survives. Otherwise the line is
// updated first, because SaveAllStats collects the record of every line, this one included.
void UIStatSaveLine::Save() {
    const MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return;
    }
    StatData data;
    for (std::size_t i = 0; i < data.StatPoints.size(); ++i) {
        data.StatPoints[i] = me->Stats[i].Value();
    }
    SetStatData(data);
    if (UISkillStatSaveController* presets = UISkillStatSaveController::instanceSafely()) {
        presets->SaveAllStats();
    }
}

void UIStatSaveLine::Activate() {
    UISkillStatSaveController* presets = UISkillStatSaveController::instanceSafely();
    using Kind = UISkillStatSaveController::Kind;
    // One wait covers all lines of the kind, so a second stat preset cannot be sent while the
    // first is still unanswered. Skill presets wait separately.
    if (presets != nullptr && presets->WaitingForActivation(Kind::Stats)) {
        return;
    }
    const auto s = Record().StatPoints;
    GameSend::Send(vnet::Packets::STAT_ALL_SET, s[0], s[1], s[2], s[3], s[4]);
    // The wait starts after the request is sent; without a controller the request still goes out,
    // just without locking the buttons.
    if (presets != nullptr) {
        presets->BeginActivation(Kind::Stats);
    }
}

void UIStatSaveLine::Start() {
    engine::Handle<UIStatSaveLine> self(this);
    engine::ui::WireClick(_btnSave, self, &UIStatSaveLine::Save);
    engine::ui::WireClick(_btnActivate, self, &UIStatSaveLine::Activate);
}

// The category names depend on the class, so the same points read differently for another class.
std::string UISkillSaveLine::Describe(const SkillPointBarData& data, int bClass) {
    if (data.IsEmpty()) {
        return "- Empty -";
    }
    const auto& p = data.SkillPoints;
    auto name = [bClass](int i) { return UISkillTreeController::CategoryName(bClass, i); };
    return fmt::format("{}:{} - {}:{} \n{}:{} - {}:{} ", name(0), p[0], name(1), p[1], name(2), p[2], name(3),
                       p[3]);
}

void UISkillSaveLine::SetSkillPointData(const SkillPointBarData& data) {
    Data = data;
    const MainPlayer* me = MainPlayer::Instance();
    // With no local player the names of class 0 are used, and the record is still stored.
    Write(_txtSkillPoints, Describe(data, me != nullptr ? me->bClass : 0));
}

void UISkillSaveLine::Save() {
    const MainPlayer* me = MainPlayer::Instance();
    const UISkillController* bar = UISkillController::instanceSafely();
    // Both the player's points and the skill bar are needed; if one is missing, the old preset
    // stays as it is.
    if (me == nullptr || bar == nullptr) {
        return;
    }
    // SkillIDArray is copied whole into the record's 100 slots, so it must not hold more than
    // that.
    SkillPointBarData data;
    for (std::size_t i = 0; i < data.SkillPoints.size(); ++i) {
        data.SkillPoints[i] = me->SkillPoints[i].Value();
    }
    // The whole table, every page, not only the one shown.
    std::copy(bar->SkillIDArray.begin(), bar->SkillIDArray.end(), data.SkillBars.begin());
    // Stored before the file is written, because the controller reads it back through Record().
    // The label follows afterwards in SetSkillPointData.
    Data = data;
    if (UISkillStatSaveController* presets = UISkillStatSaveController::instanceSafely()) {
        presets->SaveAllSkillPointsAndBar();
    }
    SetSkillPointData(data);
}

// Fills the bar at once, asks the server for the points, and fills the bar again after
// kSecondApplySeconds.
void UISkillSaveLine::Activate() {
    UISkillStatSaveController* presets = UISkillStatSaveController::instanceSafely();
    using Kind = UISkillStatSaveController::Kind;
    if (presets != nullptr && presets->WaitingForActivation(Kind::Skills)) {
        return;
    }
    UISkillController* bar = UISkillController::instanceSafely();
    const SkillPointBarData data = Record();
    // The lambda owns a copy of the bar table and looks the controller up on each run, because the
    // delayed run may come after the line's data has changed or the bar has gone.
    auto apply = [bars = data.SkillBars] {
        if (UISkillController* b = UISkillController::instanceSafely()) {
            std::copy(bars.begin(), bars.end(), b->SkillIDArray.begin());
            b->UpdatePage();
        }
    };
    if (bar != nullptr) {
        apply();
    }
    const auto& p = data.SkillPoints;
    GameSend::Send(vnet::Packets::SKILL_ALL_SET, p[0], p[1], p[2], p[3]);
    // Once more when the server has had time to apply the points, so skills they unlock fill too.
    secondApply_.Kill();
    // A line keeps at most one delayed call. If the server answers in under half a second and this
    // line is activated again, the earlier call is already killed and cannot put its older bar
    // back.
    secondApply_ = engine::Tweens::DelayedCall(engine::TweenTarget(*this), kSecondApplySeconds, apply, true);
    if (presets != nullptr) {
        presets->BeginActivation(Kind::Skills);
    }
}

void UISkillSaveLine::Start() {
    engine::Handle<UISkillSaveLine> self(this);
    engine::ui::WireClick(_btnSave, self, &UISkillSaveLine::Save);
    engine::ui::WireClick(_btnActivate, self, &UISkillSaveLine::Activate);
}

// --- the panels and their files ---

void UISkillStatSaveController::InitializeInstance() {
    engine::Handle<UISkillStatSaveController> self(this);
    for (auto [button, panel] : {std::pair{&_btnCloseStatPanel, &_statSavePanel},
                                 std::pair{&_btnCloseSkillPanel, &_skillPointBarSavePanel}}) {
        if (engine::ui::Button* b = button->get()) {
            // Captures a copy of the panel's handle, so a click after the panel is gone does
            // nothing.
            b->onClick.AddListener([panel = *panel] {
                if (engine::GameObject* p = panel.get()) {
                    p->SetActive(false);
                }
            });
        }
    }
    // The skill tree opens this panel through a static callback; the handle inside makes it do
    // nothing once this controller is gone.
    UISkillTreeController::OpenSkillPresets = [self] {
        if (UISkillStatSaveController* presets = self.get()) {
            presets->ToggleSkillPointsAndBarPanel();
        }
    };
}

void UISkillStatSaveController::OnDestroy() {
    // Only the current instance clears the callback, so destroying a spare copy does not cut off
    // the one in use.
    if (instanceSafely() == this) {
        UISkillTreeController::OpenSkillPresets = nullptr;
    }
}

fs::path UISkillStatSaveController::PresetPath(const char* pattern) {
    const int32_t id = UICharacterSelectController::SELECTED_USER_ID;
    // Id 0 is valid; only negative ids mean that no character is selected. Callers must test for
    // the empty path before using it. Id 7 with kStatFile gives "7_statPoints.txt" in the
    // patcher's folder.
    if (id < 0) {
        return {};
    }
    return VPatcherController::GetPath() / fmt::format(fmt::runtime(pattern), id);
}

namespace {

// The local player's points of a kind: the free ones first, then each stat or category.
std::vector<int> PointsOf(UISkillStatSaveController::Kind kind) {
    // Without a player the list is empty, which differs from any list taken while there was one.
    const MainPlayer* me = MainPlayer::Instance();
    std::vector<int> points;
    if (me == nullptr) {
        return points;
    }
    if (kind == UISkillStatSaveController::Kind::Stats) {
        points.push_back(me->FreeStatPoints.Value());
        for (const auto& stat : me->Stats) {
            points.push_back(stat.Value());
        }
    } else {
        points.push_back(me->FreeSkillPoints.Value());
        for (const auto& category : me->SkillPoints) {
            points.push_back(category.Value());
        }
    }
    return points;
}

}  // namespace

// Affects every line of one kind and leaves the other kind alone; lines or buttons that are gone
// are skipped.
void UISkillStatSaveController::SetActivateButtons(Kind kind, bool interactable) {
    auto set = [interactable](const engine::Handle<engine::ui::Button>& button) {
        if (engine::ui::Button* b = button.get()) {
            b->SetInteractable(interactable);
        }
    };
    if (kind == Kind::Stats) {
        for (const auto& line : _stats) {
            if (line) {
                set(line->_btnActivate);
            }
        }
    } else {
        for (const auto& line : _skillPoints) {
            if (line) {
                set(line->_btnActivate);
            }
        }
    }
}

// Remembers the points as they are now, so Update can notice the reply as a difference. The
// deadline uses unscaled time, so slowing or pausing the game does not stretch it: begun at 100.0,
// the wait ends at 105.0 at the latest.
void UISkillStatSaveController::BeginActivation(Kind kind) {
    Activation& a = activations_[static_cast<std::size_t>(kind)];
    a.waiting = true;
    a.until = engine::Time::unscaledTime() + kActivateReplySeconds;
    a.before = PointsOf(kind);
    SetActivateButtons(kind, false);
}

bool UISkillStatSaveController::WaitingForActivation(Kind kind) const {
    return activations_[static_cast<std::size_t>(kind)].waiting;
}

void UISkillStatSaveController::EndActivation(Kind kind) {
    activations_[static_cast<std::size_t>(kind)].waiting = false;
    SetActivateButtons(kind, true);
}

void UISkillStatSaveController::Update() {
    // The two kinds are checked independently. Any difference in free or spent points ends the
    // wait, and so does the local player disappearing, since the list then becomes empty.
    for (Kind kind : {Kind::Stats, Kind::Skills}) {
        const Activation& a = activations_[static_cast<std::size_t>(kind)];
        // A server that finds nothing to change may stay silent: the time-out frees the buttons then.
        if (a.waiting && (PointsOf(kind) != a.before || engine::Time::unscaledTime() >= a.until)) {
            EndActivation(kind);
        }
    }
}

void UISkillStatSaveController::ToggleStatPanel() {
    Toggle(_statSavePanel.get(), [this] { LoadAllStats(); });
}

void UISkillStatSaveController::ToggleSkillPointsAndBarPanel() {
    Toggle(_skillPointBarSavePanel.get(), [this] { LoadAllSkillPointsAndBar(); });
}

bool UISkillStatSaveController::SaveAllStats() {
    const fs::path path = PresetPath(kStatFile);
    if (path.empty()) {
        return false;
    }
    std::vector<StatData> records;
    for (const auto& line : _stats) {
        // A line that is gone still writes an all-zero record, so the records after it keep their
        // positions.
        records.push_back(line ? line->Record() : StatData{});
    }
    return WriteAtomically(path, presets::WriteStats(records));
}

bool UISkillStatSaveController::SaveAllSkillPointsAndBar() {
    const fs::path path = PresetPath(kSkillFile);
    if (path.empty()) {
        return false;
    }
    std::vector<SkillPointBarData> records;
    for (const auto& line : _skillPoints) {
        records.push_back(line ? line->Record() : SkillPointBarData{});
    }
    return WriteAtomically(path, presets::WriteSkills(records));
}

// "7_statPoints.txt" becomes "7_statPoints.txt.damaged". With the name free again, the next
// opening finds no file and starts with empty presets. If the rename fails, the file stays in
// place and the log says so.
void UISkillStatSaveController::SetAside(const fs::path& path, const char* what, const std::string& why) {
    fs::path aside = path;
    aside += ".damaged";
    std::error_code ec;
    fs::rename(path, aside, ec);
    engine::Log::Error(fmt::format("Presets: {} ({}) was refused: {}; kept as {}", what,
                                   path.filename().string(), why,
                                   ec ? std::string("it was") : aside.filename().string()));
    UIMessageBoxController::Instance().CreateMessageBox(
        "Presets", fmt::format("The saved {} could not be read and were not applied.", what),
        MessageBoxType::Ok);
}

std::optional<std::string> UISkillStatSaveController::ReadFile(const fs::path& path, const char* what) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    // The size is checked before reading, so a huge file is never pulled into memory. The limit is
    // the one Parse applies, 262144 bytes.
    if (ec || size > presets::kMaxFileBytes) {
        SetAside(path, what, ec ? "it cannot be read" : "it is far too large");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that could not be opened is neither good nor at its end, so it is caught here
    // rather than passed on as empty text.
    if (!in.good() && !in.eof()) {
        SetAside(path, what, "it cannot be read");
        return std::nullopt;
    }
    return text;
}

void UISkillStatSaveController::LoadAllStats() {
    const fs::path path = PresetPath(kStatFile);
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    // A character without a file gets cleared lines, which also removes values shown for another
    // character, and then a new file of empty records. That file is read back below like any
    // other.
    if (!fs::exists(path, ec)) {
        for (const auto& line : _stats) {
            if (line) {
                line->SetStatData(StatData{});
            }
        }
        SaveAllStats();
    }
    const std::optional<std::string> text = ReadFile(path, "stat presets");
    if (!text) {
        return;
    }
    std::string error;
    const auto records = presets::ReadStats(*text, error);
    // Lines are touched only after the whole file has passed, so a damaged file leaves them
    // showing what they had.
    if (!records) {
        SetAside(path, "stat presets", error);
        return;
    }
    // Stops at the shorter of the two lists: surplus records are ignored, and lines without a
    // record keep their present contents.
    for (std::size_t i = 0; i < records->size() && i < _stats.size(); ++i) {
        if (UIStatSaveLine* line = _stats[i].get()) {
            line->SetStatData((*records)[i]);
        }
    }
}

// Follows the same steps as LoadAllStats with the skill file. Only the preset lines are filled;
// the live skill bar changes when a line is activated.
void UISkillStatSaveController::LoadAllSkillPointsAndBar() {
    const fs::path path = PresetPath(kSkillFile);
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        for (const auto& line : _skillPoints) {
            if (line) {
                line->SetSkillPointData(SkillPointBarData{});
            }
        }
        SaveAllSkillPointsAndBar();
    }
    const std::optional<std::string> text = ReadFile(path, "skill presets");
    if (!text) {
        return;
    }
    std::string error;
    const auto records = presets::ReadSkills(*text, error);
    if (!records) {
        SetAside(path, "skill presets", error);
        return;
    }
    for (std::size_t i = 0; i < records->size() && i < _skillPoints.size(); ++i) {
        if (UISkillSaveLine* line = _skillPoints[i].get()) {
            line->SetSkillPointData((*records)[i]);
        }
    }
}

}  // namespace game
