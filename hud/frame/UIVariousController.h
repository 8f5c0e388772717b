// The various-windows frame: one sliding frame with a row of tabs (the character
// information first); changing the tab slides the frame closed and open again on the new
// tab, and the button that opened it closes it again.
#pragma once

#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace game {

class UIAnimatedPanel;

class UIVariousController : public Singleton<UIVariousController> {
public:
    static constexpr int kCharacterTab = 0;
    static constexpr int kQuestTab = 1;

    engine::Handle<UIAnimatedPanel> _animatedPanel;
    std::vector<engine::Handle<engine::ui::Button>> _btnPanels;
    std::vector<engine::Handle<engine::GameObject>> _panels;
    engine::Handle<engine::ui::Button> _btnClose;
    int _currentTab = -1;

    // Opens the frame on `tab`, or closes it when it shows; nothing while it slides.
    void Open(int tab);
    void ShowTab(int tab);
    void Close();
    bool IsShown() const;
    bool IsAnimating() const;
    int CurrentTab() const { return _currentTab; }

protected:
    void InitializeInstance() override;

private:
    void ShowOnly(int tab);
};

}  // namespace game
