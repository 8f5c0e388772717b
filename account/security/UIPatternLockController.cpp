/*
 * Lets the player draw a path over a grid of nine dots and turns it into text for the login
 * server. PointerDown begins the path, Dragging stretches the loose segment, PointerEnter fixes it
 * and adds a dot, and PointerUp clears the drawing, hides the panel and passes the text to
 * onPatternDrawn. That action is what differs between entering a pattern and creating one, and
 * ReceivedPatternPackets picks it. CurrentNode, _currentLine, _selectedNodes and _spawnedLines
 * describe one path and have to be emptied together before the next.
 */
#include "account/security/UIPatternLockController.h"

#include <cmath>
#include <numbers>

#include "account/login/UILoginController.h"
#include "account/security/UIPatternNode.h"
#include "core/ui/UIExtensions.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "netclient/LoginClientController.h"
#include "platform/Browser.h"

namespace game {

namespace {

engine::Vector2 ScreenPosition(const engine::Component& component) {
    if (const auto* rect = engine::ui::RectTransform::Of(component.gameObject())) {
        // Uses the position rather than the anchored offset, because Dragging combines the result
        // with pointer coordinates.
        const engine::Vector3 p = rect->position();
        return {p.x, p.y};
    }
    return {};
}

void SendPattern(vnet::PATTERN_OPCODE sub, const std::string& pattern) {
    if (LoginClientController::Instance() == nullptr) {
        engine::Log::Warning("UIPatternLockController: no login connection; the pattern is not sent");
        return;
    }
    LoginClientController::Send(vnet::Packets::PATTERN, sub, pattern);
}

}  // namespace

// Commas go between indices only: 1, 5, 9 gives "1,5,9", and no dots give an empty string.
// NodeCount relies on this form.
std::string UIPatternLockController::BuildPattern(const std::vector<int32_t>& indices) {
    std::string out;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += std::to_string(indices[i]);
    }
    return out;
}

int UIPatternLockController::NodeCount(std::string_view pattern) {
    // Without this case an empty pattern would count as one dot, because the loop counts commas on
    // top of a starting 1: "1,5,9" has two commas and three dots.
    if (pattern.empty()) {
        return 0;
    }
    int count = 1;
    for (char c : pattern) {
        if (c == ',') {
            ++count;
        }
    }
    return count;
}

// Degrees from the positive x axis: from (0, 0) to (0, 160) the direction is (0, 1) and the result
// 90. Points that nearly coincide have no usable direction, so the zero vector is used and
// atan2(0, 0) gives 0.
float UIPatternLockController::SegmentAngle(engine::Vector2 from, engine::Vector2 to) {
    const engine::Vector2 delta = to - from;
    const engine::Vector2 direction = delta.magnitude() < 0.00001f ? engine::Vector2{} : delta.normalized();
    return std::atan2(direction.y, direction.x) * 180.f / std::numbers::pi_v<float>;
}

UIPatternLockController::UIPatternLockController() {
    // Registered at construction, since the panel starts inactive and a PATTERN packet is what
    // shows it.
    receivers_.AddForInstance(ReceiveTarget::UIPatternLockController_ReceivedPatternPackets,
                              &UIPatternLockController::ReceivedPatternPackets);
}

void UIPatternLockController::InitializeInstance() {
    if (_btnResetPattern) {
        engine::Handle<UIPatternLockController> self(this);
        engine::ui::WireClick(_btnResetPattern, self, &UIPatternLockController::OnResetPatternClicked);
    }
}

void UIPatternLockController::ReceivedPatternPackets(vnet::PacketReader& reader) {
    const int32_t sub = reader.ReadInt();
    engine::Log::Info("Opcode : " + std::string(vnet::NameOf(static_cast<vnet::PATTERN_OPCODE>(sub))));
    switch (static_cast<vnet::PATTERN_OPCODE>(sub)) {
        case vnet::PATTERN_OPCODE::REQUEST_PATTERN:
            RequestPatternEntry();
            break;
        case vnet::PATTERN_OPCODE::CREATE_NEW_PATTERN:
            StartPatternCreation();
            break;
        default:
            break;
    }
}

void UIPatternLockController::ShowPatternPanel(const std::string& title, const std::string& message,
                                               PatternAction action) {
    onPatternDrawn = std::move(action);
    if (_txtTittle) {
        _txtTittle->SetText(title);
    }
    if (_txtMessage) {
        _txtMessage->SetText(message);
    }
    gameObject().SetActive(true);
}

// --- drawing -----------------------------------------------------------------

void UIPatternLockController::SelectNode(UIPatternNode& node, engine::Vector2 pointer) {
    CurrentNode = engine::Handle<UIPatternNode>(&node);
    // Lets go of the previous segment without destroying it; it stays in _spawnedLines and on
    // screen.
    _currentLine.reset();
    if (engine::ui::Image* prefab = _linePrefab.get()) {
        const engine::ui::RectTransform* templateRect = prefab->rectTransform();
        engine::GameObject* line = engine::GameObject::Create("Line", prefab->gameObject().parent());
        auto* rect = line->AddComponent<engine::ui::RectTransform>();
        if (templateRect != nullptr) {
            rect->SetAnchors(templateRect->anchorMin(), templateRect->anchorMax());
            rect->SetPivot(templateRect->pivot());
            rect->SetSizeDelta(templateRect->sizeDelta());
        }
        auto* image = line->AddComponent<engine::ui::Image>();
        image->SetColor(prefab->color());
        image->SetSprite(prefab->sprite());
        // A segment under the pointer must not hide the dots from it.
        image->SetRaycastTarget(false);
        const engine::Vector2 at = ScreenPosition(node);
        rect->SetPosition({at.x, at.y, 0.f});
        line->SetActive(true);
        _currentLine = engine::Handle<engine::ui::Image>(image);
        _spawnedLines.push_back(_currentLine);
    }
    // Dragging measures the width from this point, so a new segment begins with width 0 at the
    // pointer's present position.
    _startPoint = pointer;
    _selectedNodes.emplace_back(&node);
    node.SetSelected(true);
}

void UIPatternLockController::PointerDown(UIPatternNode& node, engine::Vector2 pointer) {
    // A second finger pressing while a path is drawn, or a dot pressed twice,
    // would put a dot into the pattern twice.
    if (CurrentNode || node.isSelected()) {
        return;
    }
    SelectNode(node, pointer);
}

void UIPatternLockController::PointLine(engine::Vector2 from, engine::Vector2 to, float width) {
    engine::ui::Image* line = _currentLine.get();
    if (line == nullptr) {
        return;
    }
    if (engine::ui::RectTransform* rect = line->rectTransform()) {
        rect->SetRotation(SegmentAngle(from, to));
        rect->SetSizeDelta({width, kLineHeight});
    }
}

void UIPatternLockController::Dragging(engine::Vector2 pointer) {
    UIPatternNode* current = CurrentNode.get();
    if (!_currentLine || current == nullptr) {
        return;
    }
    PointLine(ScreenPosition(*current), pointer, engine::Vector2::Distance(_startPoint, pointer));
}

// Entering counts only while a path is being drawn, and a dot already in it is passed over, so an
// index occurs at most once. A dot the pointer does not enter is not added: going round dot 2 on
// the way from 1 to 3 gives "1,3".
void UIPatternLockController::PointerEnter(UIPatternNode& node, engine::Vector2 pointer) {
    UIPatternNode* current = CurrentNode.get();
    if (current == nullptr || current == &node || node.isSelected()) {
        return;
    }
    const engine::Vector2 from = ScreenPosition(*current);
    const engine::Vector2 to = ScreenPosition(node);
    // Has to come before SelectNode, which makes a new segment current and would leave this one at
    // its last dragged length.
    PointLine(from, to, engine::Vector2::Distance(from, to));
    SelectNode(node, pointer);
}

void UIPatternLockController::PointerUp() {
    // A second pointer lifting after the path ended has nothing to finish.
    if (!CurrentNode && _selectedNodes.empty()) {
        return;
    }
    CurrentNode.reset();
    if (engine::ui::Image* line = _currentLine.get()) {
        // The last segment leads to no dot: three dots spawn three segments, but only two of them
        // join dots. It leaves the list first so that the loop below does not destroy it again.
        std::erase(_spawnedLines, _currentLine);
        engine::Destroy(&line->gameObject());
    }
    _currentLine.reset();

    std::vector<int32_t> indices;
    for (const auto& node : _selectedNodes) {
        if (node) {
            indices.push_back(node->Index);
        }
    }
    const std::string pattern = BuildPattern(indices);
    gameObject().SetActive(false);
    _selectedNodes.clear();
    for (const auto& line : _spawnedLines) {
        if (line) {
            engine::Destroy(&line->gameObject());
        }
    }
    _spawnedLines.clear();
    // PointerDown and PointerEnter ignore selected dots, so one left marked could not be used in
    // the next path.
    for (const auto& node : _allNodes) {
        if (node) {
            node->SetSelected(false);
        }
    }
    // The action may show the panel again with a new action.
    if (PatternAction action = onPatternDrawn) {
        // Called through a copy, because the action can replace or clear onPatternDrawn while it
        // is still running.
        action(pattern);
    }
}

// --- entering and creating -----------------------------------------------------

void UIPatternLockController::ShowTooShort() {
    UIMessageBoxController::Show(kErrorTitle, kTooShort, MessageBoxType::Ok);
}

void UIPatternLockController::RequestPatternEntry() {
    ShowPatternPanel("Enter Pattern", "Enter your pattern",
                     [this](const std::string& pattern) { OnPatternEntered(pattern); });
}

void UIPatternLockController::OnPatternEntered(const std::string& pattern) {
    if (NodeCount(pattern) < kMinimumNodes) {
        ShowTooShort();
        // PointerUp has already hidden the panel, so another try needs it shown again.
        RequestPatternEntry();
        return;
    }
    SendPattern(vnet::PATTERN_OPCODE::REQUEST_PATTERN, pattern);
}

void UIPatternLockController::StartPatternCreation() {
    currentIndex_ = 0;
    lastValue_.clear();
    ShowCreateStep();
}

void UIPatternLockController::ShowCreateStep() {
    engine::Log::Info("Show:" + std::to_string(currentIndex_));
    // The 3 is literal text and does not follow kCreateDraws.
    ShowPatternPanel("Create Pattern", "Valid Pattern Count:" + std::to_string(currentIndex_) + "/3",
                     [this](const std::string& pattern) { OnCreateStepDrawn(pattern); });
}

// The first draw sets the pattern and the later ones must repeat it. Say the first is "1,2,3,6,9"
// and long enough: currentIndex_ becomes 1, the same path again makes it 2, and the pattern goes
// out once kCreateDraws is reached. A different path instead puts the count back to 0 and is
// itself dropped, so the next draw is a new first one. Length is checked on the first draw alone,
// as the others have to equal it.
void UIPatternLockController::OnCreateStepDrawn(const std::string& pattern) {
    if (currentIndex_ == 0) {
        if (NodeCount(pattern) < kMinimumNodes) {
            ShowTooShort();
            lastValue_.clear();
        } else {
            lastValue_ = pattern;
            currentIndex_ = 1;
        }
        ShowCreateStep();
        return;
    }
    if (pattern != lastValue_) {
        currentIndex_ = 0;
        lastValue_.clear();
        ShowCreateStep();
        return;
    }
    ++currentIndex_;
    if (currentIndex_ >= kCreateDraws) {
        currentIndex_ = 0;
        // The pattern parameter refers to the string held by PointerUp and not to lastValue_, so
        // it survives this clear and can still be sent.
        lastValue_.clear();
        onPatternDrawn = nullptr;
        SendPattern(vnet::PATTERN_OPCODE::CREATE_NEW_PATTERN, pattern);
        return;
    }
    ShowCreateStep();
}

void UIPatternLockController::OnResetPatternClicked() {
    UIMessageBox* box = UIMessageBoxController::Show(kResetTitle, kResetText, MessageBoxType::OkCancel);
    if (box != nullptr) {
        // The address is read when OK is pressed, so a configuration applied while the box is open
        // still counts.
        box->ActionOK([] { platform::Browser::Open(UILoginController::GameURLDatas.PatternResetURL); });
    }
}

// --- layout --------------------------------------------------------------------

namespace {

engine::ui::RectTransform* AddRect(engine::GameObject& object, engine::Vector2 position,
                                   engine::Vector2 size) {
    auto* rect = object.AddComponent<engine::ui::RectTransform>();
    // Both anchors sit at the parent's centre, which makes size the real size and position an
    // offset from that centre.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

}  // namespace

void BuildPatternLockPanel(engine::GameObject& root) {
    constexpr float kSpacing = 160.f;
    constexpr float kDot = 110.f;
    root.SetActive(false);
    root.AddComponent<engine::ui::RectTransform>()->StretchToParent();
    engine::ui::AddImage(root, palette::kDim.WithAlpha(0.85f));

    auto* title =
        engine::ui::MakeLabel(root, "txtTittle", {600.f, 60.f}, {0.f, 330.f}, 30.f, theme::TitleText());
    auto* message =
        engine::ui::MakeLabel(root, "txtMessage", {600.f, 60.f}, {0.f, 270.f}, 22.f, theme::Text());

    // Segments are drawn under the dots.
    engine::GameObject* lines = engine::GameObject::Create("Lines", &root);
    lines->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    engine::GameObject* linePrefab = engine::GameObject::Create("LinePrefab", lines);
    auto* lineRect = AddRect(*linePrefab, {}, {0.f, UIPatternLockController::kLineHeight});
    // SelectNode copies this pivot to each segment: x 0 is the end that stays on the dot, y 0.5
    // centres the line's thickness on it.
    lineRect->SetPivot({0.f, 0.5f});
    auto* lineImage = linePrefab->AddComponent<engine::ui::Image>();
    lineImage->SetColor(palette::kGold.WithAlpha(0.6f));
    lineImage->SetRaycastTarget(false);
    // Serves only as a source of settings for SelectNode and is not shown itself.
    linePrefab->SetActive(false);

    std::vector<engine::Handle<UIPatternNode>> nodes;
    engine::GameObject* grid = engine::GameObject::Create("Grid", &root);
    grid->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Dots are numbered from 1, row by row from the top left: row 1, column 2 is dot 6 at
            // (160, 0). The numbers go into the pattern text, so renumbering would change what the
            // same drawing sends.
            const int index = row * 3 + column + 1;
            engine::GameObject* dot = engine::GameObject::Create("Node" + std::to_string(index), grid);
            AddRect(*dot, {(column - 1) * kSpacing, (1 - row) * kSpacing}, {kDot, kDot});
            auto* node = dot->AddComponent<UIPatternNode>();
            node->_img = dot->AddComponent<engine::ui::Image>();
            engine::GameObject* selected = engine::GameObject::Create("imgSelected", dot);
            selected->AddComponent<engine::ui::RectTransform>()->StretchToParent();
            auto* selectedImage = selected->AddComponent<engine::ui::Image>();
            selectedImage->SetColor(palette::kGold);
            selectedImage->SetRaycastTarget(false);
            selected->SetActive(false);
            node->_imgSelected = engine::Handle<engine::ui::Image>(selectedImage);
            node->Index = index;
            nodes.emplace_back(node);
        }
    }

    auto* reset = engine::ui::MakeButton(root, "btnResetPattern", "Reset Pattern", {300.f, 70.f},
                                         {0.f, -330.f}, theme::Button());

    auto* panel = root.AddComponent<UIPatternLockController>();
    panel->_linePrefab = engine::Handle<engine::ui::Image>(lineImage);
    panel->_allNodes = std::move(nodes);
    panel->_txtTittle = engine::Handle<engine::ui::Text>(title);
    panel->_txtMessage = engine::Handle<engine::ui::Text>(message);
    panel->_btnResetPattern = reset;
}

}  // namespace game
