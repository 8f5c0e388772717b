/*
 * Turns queued input into calls on UI handlers. Process drains the queue once per run, and
 * HandleEvent finds the PointerState for each pointer event, updates its position and raycasts
 * before it dispatches, so that Press, Release, Move and Scroll can rely on pointerCurrentRaycast.
 * Press records who receives the click and the drag, and the later steps work from that record
 * until Release clears it. Text and keys go to the selected object instead. Handlers may destroy
 * objects or change the selection, so targets are held by handle and checked again between calls.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/draw/UiTreeWalker.h"
#include "engine/ui/events/ExecuteEvents.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {
namespace {

// Live event systems in construction order; the last is current (see Engine: any end order).
std::vector<EventSystem*>& LiveSystems() {
    static std::vector<EventSystem*> live;
    return live;
}

bool Alive(const engine::Handle<GameObject>& h) {
    // An object waiting for destruction can still be reached through its handle, so both
    // conditions are needed.
    return h && !h->destroyPending();
}

// Returns the deepest object that holds both, which is a itself when b lies below it. The result
// is null when either is null or they share no ancestor.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent()) {
        for (GameObject* y = b; y; y = y->parent()) {
            if (x == y) {
                return x;
            }
        }
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    LiveSystems().push_back(this);
    engine_.SetInputHook([this] { Process(); });
    // Layouts dirtied after input was processed are settled before the frame ends.
    endOfFrameCallback_ = engine_.AddEndOfFrameCallback([] { LayoutRebuilder::RebuildIfDirty(); });
}

EventSystem::~EventSystem() {
    engine_.SetInputHook(nullptr);
    engine_.RemoveEndOfFrameCallback(endOfFrameCallback_);
    // Removed by value from wherever it stands, so systems may end in any order and the last one
    // left in the list is current.
    std::erase(LiveSystems(), this);
}

EventSystem* EventSystem::current() {
    const auto& live = LiveSystems();
    return live.empty() ? nullptr : live.back();
}

void EventSystem::Process() {
    Input::BeginFrame();
    for (const InputEvent& e : queue_.Drain()) {
        // Fed one event at a time, just before its dispatch, so a handler that asks Input sees
        // this event but none of those still queued.
        Input::Feed(e);
        HandleEvent(e);
    }
    // A resting mouse still enters and leaves what opens, closes or moves under it.
    if (auto it = pointers_.find(-1); it != pointers_.end()) {
        // TopHit also refreshes pointerCurrentRaycast, so the stored hit follows a changing UI
        // even without mouse events.
        EnterExit(it->second, TopHit(it->second));
    }
}

void EventSystem::HandleEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            PointerState& s = State(e);
            // This order is required: the raycast uses the new position, and Press uses the
            // raycast. Entering first also means a finger, which has no earlier move, hovers over
            // the control before it presses it.
            UpdatePosition(s, e.position);
            EnterExit(s, TopHit(s));
            Press(s, e);
            break;
        }
        case InputEvent::Type::PointerUp: {
            PointerState& s = State(e);
            UpdatePosition(s, e.position);
            // Raycast before Release, which decides between click and drop by what lies under the
            // pointer now. Enter and exit follow only once the press is over.
            GameObject* over = TopHit(s);
            Release(s, e);
            if (e.touch) {
                // A lifted finger is no longer anywhere.
                EnterExit(s, nullptr);
                pointers_.erase(e.pointerId);
            } else {
                EnterExit(s, over);
            }
            break;
        }
        case InputEvent::Type::PointerMove: {
            PointerState& s = State(e);
            UpdatePosition(s, e.position);
            EnterExit(s, TopHit(s));
            Move(s);
            break;
        }
        case InputEvent::Type::Scroll: {
            PointerState& s = State(e);
            UpdatePosition(s, e.position);
            EnterExit(s, TopHit(s));
            Scroll(s, e);
            break;
        }
        case InputEvent::Type::Text:
            KeyboardText(e.text);
            break;
        case InputEvent::Type::Key:
            KeyboardKey(e.key);
            break;
    }
}

EventSystem::PointerState& EventSystem::State(const InputEvent& e) {
    auto [it, inserted] = pointers_.try_emplace(e.pointerId);
    if (inserted) {
        // Starting at the event's own position makes the first delta zero instead of a jump from
        // the origin.
        it->second.data.pointerId = e.pointerId;
        it->second.data.position = e.position;
    }
    return it->second;
}

void EventSystem::UpdatePosition(PointerState& s, Vector2 p) {
    s.data.delta = p - s.data.position;
    s.data.position = p;
}

GameObject* EventSystem::TopHit(PointerState& s) {
    auto hits = RaycastAll(s.data.position);
    // Hits come front first, so the first is the topmost. An empty result overwrites the old one,
    // so leaving the UI does not keep a stale target.
    s.data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    return s.data.pointerCurrentRaycast.gameObject;
}

void EventSystem::Press(PointerState& s, const InputEvent& e) {
    if (s.pressed) {
        return;  // one press per pointer at a time; other buttons wait for its release
    }
    PointerEventData& d = s.data;
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    d.button = e.button;
    d.eligibleForClick = true;
    d.dragging = false;
    // Set again for each press, because the previous drag receiver may have switched it off, as
    // Slider does. It has to happen before the initialize call below, which may clear it.
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    s.pressed = true;

    // Pressing somewhere else takes the keyboard focus away from the selected control.
    if (GetEventHandler<ISelectHandler>(hit) != selected_.get()) {
        SetSelectedGameObject(nullptr);
    }

    GameObject* pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles only clicks takes no pointer-down, so it is looked up separately;
    // otherwise it could never match the click test in Release.
    if (!pressed) {
        pressed = GetEventHandler<IPointerClickHandler>(hit);
    }
    double now = Time::unscaledTime();
    if (pressed && pressed == d.pointerPress.get() && now - d.clickTime < multiClickInterval) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    // May be a different object from the pressed one, such as a scroll view around a button. Move
    // settles which of the two keeps the press.
    d.pointerDrag = GetEventHandler<IDragHandler>(hit);
    if (d.pointerDrag) {
        Execute<IInitializePotentialDragHandler>(
            d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }
}

void EventSystem::Release(PointerState& s, const InputEvent& e) {
    if (!s.pressed) {
        return;
    }
    PointerEventData& d = s.data;
    d.button = e.button;
    GameObject* over = d.pointerCurrentRaycast.gameObject;
    Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(over);
    // A click needs the pointer released over the object that was pressed, so sliding off a button
    // cancels it. The object is checked again because its pointer-up handler has just run and may
    // have destroyed it.
    if (Alive(d.pointerPress) && d.pointerPress.get() == clickTarget && d.eligibleForClick) {
        Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (Alive(d.pointerDrag) && d.dragging) {
        // Comes before the end of the drag and before the fields are reset, so the drop receiver
        // can still read pointerDrag to learn what was dropped.
        ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    if (Alive(d.pointerDrag) && d.dragging) {
        Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Reached whether or not a handler took the release, so the next press starts clean.
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
    d.pointerDrag.reset();
    d.dragging = false;
    s.pressed = false;
}

void EventSystem::Move(PointerState& s) {
    PointerEventData& d = s.data;
    if (!s.pressed || !Alive(d.pointerDrag)) {
        return;
    }
    if (!d.dragging) {
        Vector2 moved = d.position - d.pressPosition;
        // Squared lengths save a square root. With a threshold of 10, a move of 6 by 7 gives 85,
        // below 100, and waits; 8 by 7 gives 113 and starts the drag. The distance counts from the
        // press position, so slow movement adds up.
        if (d.useDragThreshold && moved.sqrMagnitude() < dragThreshold * dragThreshold) {
            return;
        }
        Execute<IBeginDragHandler>(d.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        if (d.pointerPress.get() != d.pointerDrag.get()) {
            // The press turned into a drag of something else (a button inside a scroll view):
            // the button is released and will not click.
            Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.reset();
            d.rawPointerPress.reset();
        }
    }
    // Asked again, since the handlers above may have destroyed the receiver. The move that begins
    // a drag also delivers its first OnDrag, so the distance covered so far is not lost.
    if (Alive(d.pointerDrag)) {
        Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Scroll(PointerState& s, const InputEvent& e) {
    s.data.scrollDelta = e.scroll;
    ExecuteHierarchy<IScrollHandler>(s.data.pointerCurrentRaycast.gameObject,
                                     [&](IScrollHandler& h) { h.OnScroll(s.data); });
    // The same data serves this pointer's other events, which must not carry an old scroll amount.
    s.data.scrollDelta = {};
}

// Moves the hover from the old object to the new one. An object counts as hovered while the
// pointer is over it or a descendant, so moving between two buttons of one panel exits the first
// and enters the second, and the panel hears nothing.
void EventSystem::EnterExit(PointerState& s, GameObject* newEnter) {
    PointerEventData& d = s.data;
    GameObject* old = Alive(d.pointerEnter) ? d.pointerEnter.get() : nullptr;
    // Null to null is not always idle: if the hovered object was destroyed, its surviving parents
    // are still listed in hovered and must be told to exit.
    if (old == newEnter && (newEnter || d.hovered.empty())) {
        return;
    }
    // Also taken when the old object has died, since its parents can no longer be found by walking
    // up from it. Everything still listed is exited, and the new chain is then entered in full.
    if (!newEnter || !old) {
        // Leave everything we were in.
        auto hovered = d.hovered;
        for (auto& h : hovered) {
            Execute<IPointerExitHandler>(h.get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        }
        d.hovered.clear();
        d.pointerEnter.reset();
        old = nullptr;
        if (!newEnter) {
            return;
        }
    }
    GameObject* root = CommonRoot(old, newEnter);
    // Exits from the deepest object upwards and stops below the shared ancestor, which stays
    // hovered.
    for (GameObject* t = old; t && t != root; t = t->parent()) {
        Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        std::erase_if(d.hovered, [t](const engine::Handle<GameObject>& h) { return !h || h.get() == t; });
    }
    // Set between the exits and the enters, so exit handlers still see the old object and enter
    // handlers the new one.
    d.pointerEnter = newEnter;
    std::vector<GameObject*> entered;
    for (GameObject* t = newEnter; t && t != root; t = t->parent()) {
        entered.push_back(t);
    }
    for (GameObject* t : entered) {
        Execute<IPointerEnterHandler>(t, [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    }
    // Deepest first.
    std::vector<engine::Handle<GameObject>> hovered(entered.begin(), entered.end());
    // The ancestors that stayed hovered go behind the newly entered ones, and handles that died
    // meanwhile are dropped.
    for (auto& h : d.hovered) {
        if (h) {
            hovered.push_back(h);
        }
    }
    d.hovered = std::move(hovered);
}

// Lists every graphic under the point, front to back. Layers come back to front and the walk
// within each follows drawing order, so both are reversed.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    LayoutRebuilder::RebuildIfDirty();
    std::vector<RaycastResult> out;
    auto layers = Canvas::Layers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        Canvas* layer = *it;
        std::vector<RaycastResult> inLayer;
        UiTreeVisitor visitor;
        visitor.point = screen;
        visitor.enter = [&](GameObject& node, const UiNode& parts, const DrawContext& ctx) {
            // Leaves out this object only, not its subtree: a group further down that ignores its
            // parents can allow hits again.
            if (!ctx.raycastsAllowed || (ctx.clip && !ctx.clip->Contains(screen))) {
                return;
            }
            for (Graphic* g : parts.graphics) {
                if (!g->destroyPending() && g->isActiveAndEnabled() && g->raycastTarget() &&
                    g->HitTest(screen, ctx.space)) {
                    inLayer.push_back(RaycastResult{&node, g, layer->sortingOrder(), screen});
                }
            }
        };
        WalkLayer(*layer, visitor);
        out.insert(out.end(), inLayer.rbegin(), inLayer.rend());
    }
    return out;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (object == selected_.get()) {
        return;
    }
    // Nothing is selected while the old selection hears of its loss. A deselect handler that
    // selects something itself has the last word: its choice stands, and the object asked for
    // here is neither selected nor told it was.
    const std::uint64_t change = ++selectionChanges_;
    // A handle, so that the object being destroyed by the deselect handler can be noticed below.
    engine::Handle<GameObject> wanted(object);
    GameObject* old = selected_.get();
    selected_.reset();
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // Suppose A is selected, B is asked for, and A's handler selects C. That nested call raises
    // the counter, so the numbers differ here, C stays and B is dropped. The second test covers a
    // requested object that died, as opposed to a request for null.
    if (change != selectionChanges_ || (object && !wanted)) {
        return;
    }
    // Stored before the handler runs, so a control that asks in OnSelect finds itself selected.
    selected_ = wanted;
    Execute<ISelectHandler>(wanted.get(), [](ISelectHandler& h) { h.OnSelect(); });
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // Raycasts again rather than using the stored hit, so the answer fits the UI as it is now. An
    // unknown pointer, such as a lifted finger, is over nothing.
    return it != pointers_.end() && !RaycastAll(it->second.data.position).empty();
}

void EventSystem::KeyboardText(const std::string& text) {
    GameObject* target = selected_.get();
    Execute<IKeyboardHandler>(target, [&](IKeyboardHandler& h) { h.OnTextInput(text); });
}

void EventSystem::KeyboardKey(const KeyEvent& key) {
    GameObject* target = selected_.get();
    bool used = false;
    // OnKey stands first so that it is called even after another handler has used the key; the
    // other way round, the short circuit would skip it.
    Execute<IKeyboardHandler>(target, [&](IKeyboardHandler& h) { used = h.OnKey(key) || used; });
    if (!used && key.key == Key::Tab) {
        MoveFocus(key.shift);
    }
}

void EventSystem::MoveFocus(bool backwards) {
    // Focus stops are the keyboard receivers in drawing order.
    std::vector<GameObject*> stops;
    for (Canvas* layer : Canvas::Layers()) {
        UiTreeVisitor visitor;
        visitor.enter = [&](GameObject& node, const UiNode&, const DrawContext&) {
            const Selectable* s = node.GetComponent<Selectable>();
            // Controls that are locked or disabled are passed over, as are keyboard receivers
            // without a Selectable.
            if (HasHandler<IKeyboardHandler>(node) && s && s->isActiveAndEnabled() && s->IsInteractable()) {
                stops.push_back(&node);
            }
        };
        WalkLayer(*layer, visitor);
    }
    if (stops.empty()) {
        return;
    }
    auto it = std::find(stops.begin(), stops.end(), selected_.get());
    size_t index;
    // With no selection, or one that is not a stop, Tab enters at the first stop and Shift+Tab at
    // the last.
    if (it == stops.end()) {
        index = backwards ? stops.size() - 1 : 0;
    } else {
        size_t at = static_cast<size_t>(it - stops.begin());
        // Wraps at both ends. Of three stops, going back from 0 gives (0 + 2) % 3 = 2 and going
        // forward from 2 gives 3 % 3 = 0. The size is added before subtracting because the index
        // is unsigned and must not drop below zero.
        index = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    }
    SetSelectedGameObject(stops[index]);
}

}  // namespace engine::ui
