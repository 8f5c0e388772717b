/*
 * Drives one animated frame holding several panels. Open chooses between opening and closing,
 * ShowTab decides whether the frame must slide shut first, and ShowOnly swaps the panels.
 * _currentTab is the tab last asked for, and Close does not clear it.
 */
#include "hud/frame/UIVariousController.h"

#include "core/ui/window/UIAnimatedPanel.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/controls/Button.h"

namespace game {

void UIVariousController::InitializeInstance() {
    engine::Handle<UIVariousController> self(this);
    // Button i opens panel i, so _btnPanels and _panels must keep the same order.
    for (std::size_t i = 0; i < _btnPanels.size(); ++i) {
        if (engine::ui::Button* button = _btnPanels[i].get()) {
            const int tab = static_cast<int>(i);
            button->onClick.AddListener([self, tab] {
                if (UIVariousController* frame = self.get()) {
                    frame->ShowTab(tab);
                }
            });
        }
    }
    if (_btnClose) {
        _btnClose->onClick.AddListener([self] {
            if (UIVariousController* frame = self.get()) {
                frame->Close();
            }
        });
    }
}

bool UIVariousController::IsShown() const {
    const UIAnimatedPanel* panel = _animatedPanel.get();
    return panel != nullptr && panel->gameObject().activeInHierarchy();
}

bool UIVariousController::IsAnimating() const {
    const UIAnimatedPanel* panel = _animatedPanel.get();
    return panel != nullptr && panel->IsAniming();
}

void UIVariousController::Open(int tab) {
    if (IsAnimating()) {
        return;
    }
    if (IsShown()) {
        Close();
        return;
    }
    // Without this reset, closing the frame on tab 1 and calling Open(1) would do nothing, as
    // ShowTab ignores the tab it already holds.
    _currentTab = -1;
    ShowTab(tab);
}

void UIVariousController::ShowTab(int tab) {
    if (tab < 0 || static_cast<std::size_t>(tab) >= _panels.size()) {
        engine::Log::Warning("UIVariousController: no tab " + std::to_string(tab));
        return;
    }
    UIAnimatedPanel* panel = _animatedPanel.get();
    if (tab == _currentTab || panel == nullptr) {
        return;
    }
    // Set before the slide ends, so a second tap on the same tab is ignored meanwhile.
    _currentTab = tab;
    if (IsShown()) {
        engine::Handle<UIVariousController> self(this);
        // The panels change only once the frame has closed. The frame or its panel may be gone by
        // then, so both are looked up again.
        panel->Close(false, [self, tab] {
            UIVariousController* frame = self.get();
            if (frame == nullptr || frame->_animatedPanel.get() == nullptr) {
                return;
            }
            frame->ShowOnly(tab);
            frame->_animatedPanel->Open();
        });
        return;
    }
    ShowOnly(tab);
    panel->Open();
}

// Empty slots are skipped but keep their index.
void UIVariousController::ShowOnly(int tab) {
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        if (engine::GameObject* object = _panels[i].get()) {
            object->SetActive(static_cast<int>(i) == tab);
        }
    }
}

void UIVariousController::Close() {
    if (UIAnimatedPanel* panel = _animatedPanel.get(); panel != nullptr && IsShown()) {
        panel->Close(true);
    }
}

}  // namespace game
