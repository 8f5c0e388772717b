// Animated panels: open and hide animations played by the animator on the
// dialog's own object; the shown object is `dialogRoot` when set, else the
// dialog's own object. The animations' ends finish the open and the close.
#pragma once

#include <cstddef>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

namespace game {

class Dialog : public engine::Component {
public:
    static constexpr const char* kOpenState = "dialog_open_stone";
    static constexpr const char* kHideState = "dialog_hide_stone";

    engine::Handle<engine::GameObject> dialogRoot;

    bool isOpen() const { return isOpen_; }

    virtual void Open();
    // End of the open animation: the animator stops until the next close.
    virtual void OpenComplete();
    void Close();
    // End of the hide animation: the shown object goes away.
    void CloseComplete();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject& Shown() const;
    engine::Animator* animator() const;

    bool isOpen_ = false;
    std::size_t clipListener_ = 0;
};

// The dialog placed in layouts that open it at start.
class DialogInit : public Dialog {
public:
    void Open() override {
        if (!isOpen())
            Dialog::Open();
    }
    void OpenComplete() override { Dialog::OpenComplete(); }
};

// A button target that opens the first active dialog on its object or below.
class DialogCall : public engine::Component {
public:
    void Open();
};

}  // namespace game
