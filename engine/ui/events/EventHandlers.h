// Interfaces a component implements to receive UI events. The event system finds the receiver by
// walking up from the object under the pointer to the first object with an enabled component
// implementing the interface (so a click on a button's label reaches the button).
#pragma once

#include <string>

#include "engine/ui/events/PointerEventData.h"

namespace engine::ui {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Told when a press lands on a drag receiver, before any drag begins.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Told when a drag ends over it.
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// Keyboard focus: the selected object receives text and keys.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

enum class Key { Backspace, Delete, Enter, Tab, Escape, Left, Right, Home, End, Up, Down };

struct KeyEvent {
    Key key;
    bool shift = false;
    bool ctrl = false;
};

// Receives keyboard input while its object is selected.
class IKeyboardHandler {
public:
    virtual ~IKeyboardHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    // True when the key was used (Tab that the control does not use moves the focus on).
    virtual bool OnKey(const KeyEvent& e) = 0;
};

}  // namespace engine::ui
