// Routes input to UI controls the way players expect: down, up and click go to the control that
// took the press (a click only when the release is over that same control), drags go to the
// nearest drag receiver with their movement, enter and exit follow the pointer (also while
// dragging), and the selected control receives text and keys. One per engine: constructing it
// hooks its queue into the engine's input phase, and brings dirty layouts up to date at every end
// of frame (so headless runs measure what a presenter would draw). It must not outlive its engine.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/InputQueue.h"

namespace engine::ui {

class EventSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The most recently constructed live event system, or null (systems may end in any order).
    static EventSystem* current();

    InputQueue& queue() { return queue_; }
    // Handles every queued event now (the engine's input phase calls it).
    void Process();
    // Handles one event at once, bypassing the queue.
    void HandleEvent(const InputEvent& e);

    // Every graphic under the point that accepts hits, front to back: higher canvas sort orders
    // first, then later-drawn before earlier within a canvas.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);

    // Pointer state, or null when the pointer is unknown.
    const PointerEventData* pointer(int pointerId) const;
    bool IsPointerOverGameObject(int pointerId = -1) const;

    // Movement in pixels before a press becomes a drag.
    float dragThreshold = 10.f;
    // Seconds (unscaled) between presses that count as one multi-click.
    float multiClickInterval = 0.3f;

private:
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
    };

    PointerState& State(const InputEvent& e);
    void UpdatePosition(PointerState& s, Vector2 p);
    void Press(PointerState& s, const InputEvent& e);
    void Release(PointerState& s, const InputEvent& e);
    void Move(PointerState& s);
    void Scroll(PointerState& s, const InputEvent& e);
    void EnterExit(PointerState& s, GameObject* newEnter);
    void KeyboardText(const std::string& text);
    void KeyboardKey(const KeyEvent& key);
    void MoveFocus(bool backwards);
    GameObject* TopHit(PointerState& s);

    Engine& engine_;
    std::size_t endOfFrameCallback_ = 0;
    InputQueue queue_;
    std::map<int, PointerState> pointers_;
    engine::Handle<GameObject> selected_;
    std::uint64_t selectionChanges_ = 0;
};

}  // namespace engine::ui
