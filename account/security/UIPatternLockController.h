// The pattern lock panel: after a login the login server asks the player to
// create a pattern (drawn the same way three times) or to enter it. The
// player draws a path through a grid of dots; the path leaves as the dots'
// indices joined with ",". Patterns are secrets: they are never logged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UIPatternNode;

class UIPatternLockController : public Singleton<UIPatternLockController> {
public:
    // Installs the window's receiver, which reaches the instance even while
    // the window is hidden.
    UIPatternLockController();

    using PatternAction = std::function<void(const std::string&)>;

    static constexpr int kMinimumNodes = 5;
    static constexpr int kCreateDraws = 3;
    static constexpr float kLineHeight = 128.f;
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kTooShort =
        "En az 5 noktalı bir desen çizmeniz gerekmektedir.\nYou must draw a pattern with at least 5 dots.";
    static constexpr const char* kResetTitle = "Info";
    static constexpr const char* kResetText = "Panelimize giriş yaparak desen sıfırlayabilirsiniz.";

    // Set by the layout builder. The line template is an inactive image whose
    // copies are made beside it.
    engine::Handle<engine::ui::Image> _linePrefab;
    std::vector<engine::Handle<UIPatternNode>> _allNodes;
    std::vector<engine::Handle<engine::ui::Image>> _spawnedLines;
    std::vector<engine::Handle<UIPatternNode>> _selectedNodes;
    engine::Handle<engine::ui::Text> _txtTittle;
    engine::Handle<engine::ui::Text> _txtMessage;
    engine::Handle<engine::ui::Button> _btnResetPattern;
    engine::Handle<UIPatternNode> CurrentNode;
    engine::Handle<engine::ui::Image> _currentLine;
    engine::Vector2 _startPoint;
    PatternAction onPatternDrawn;

    // Handler of PATTERN from the login server. Throws the reader's errors.
    void ReceivedPatternPackets(vnet::PacketReader& reader);
    void ShowPatternPanel(const std::string& title, const std::string& message, PatternAction action);

    // Drawing steps, called by the dots with the pointer's screen position.
    void SelectNode(UIPatternNode& node, engine::Vector2 pointer);
    void PointerDown(UIPatternNode& node, engine::Vector2 pointer);
    void Dragging(engine::Vector2 pointer);
    void PointerEnter(UIPatternNode& node, engine::Vector2 pointer);
    void PointerUp();

    void RequestPatternEntry();
    void StartPatternCreation();
    void OnResetPatternClicked();

    // Where a creation run stands: valid draws so far (0 to 2).
    int creationIndex() const { return currentIndex_; }

    // The dots' indices in drawing order, joined with ",".
    static std::string BuildPattern(const std::vector<int32_t>& indices);
    // How many dots a pattern string names (0 for the empty string).
    static int NodeCount(std::string_view pattern);
    // Degrees on screen of the direction from `from` to `to`; 0 when the two
    // points (nearly) coincide.
    static float SegmentAngle(engine::Vector2 from, engine::Vector2 to);

protected:
    void InitializeInstance() override;

private:
    void OnPatternEntered(const std::string& pattern);
    void ShowCreateStep();
    void OnCreateStepDrawn(const std::string& pattern);
    void PointLine(engine::Vector2 from, engine::Vector2 to, float width);
    static void ShowTooShort();

    int currentIndex_ = 0;
    std::string lastValue_;

    ReceiverSet receivers_;
};

// The panel: title, message, a 3 x 3 grid of dots with indices 1 to 9, the
// line template and the reset button; it starts hidden.
void BuildPatternLockPanel(engine::GameObject& root);

}  // namespace game
