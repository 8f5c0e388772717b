/*
 * Turns one SDL event at a time into at most one UI event, while keys the world reads as held go
 * straight into engine::Input. A single key press can take both routes: an arrow key yields a
 * KeyPress and also counts as held. The finger ids, the last mouse position and the quit flag
 * outlive a call, and nothing here clears the quit flag once it is set. Events must arrive in the
 * order SDL queued them, because finger releases and wheel turns rely on what earlier events
 * stored.
 */
#include "app/presenter/SdlInput.h"

#include "engine/Input.h"

namespace app {
namespace {

using engine::Vector2;
using engine::ui::InputEvent;
using engine::ui::Key;
using engine::ui::PointerButton;

// For other mouse buttons the result is nullopt, and Translate then drops the event before it
// touches the stored mouse position.
std::optional<PointerButton> Button(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return PointerButton::Left;
        case SDL_BUTTON_RIGHT:
            return PointerButton::Right;
        case SDL_BUTTON_MIDDLE:
            return PointerButton::Middle;
        default:
            return std::nullopt;
    }
}

std::optional<Key> KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

// Keys the world reads as held (walking, turning the camera).
std::optional<engine::KeyCode> WorldKey(SDL_Keycode k) {
    using engine::KeyCode;
    switch (k) {
        case SDLK_w:
            return KeyCode::W;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_q:
            return KeyCode::Q;
        case SDLK_e:
            return KeyCode::E;
        case SDLK_g:
            return KeyCode::G;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        default:
            // SDL's digit keycodes are consecutive, so the key 3 lies two past SDLK_1 and gives
            // Alpha1 + 2. KeyCode has to keep its values for 1 to 9 consecutive and in that order
            // too.
            if (k >= SDLK_1 && k <= SDLK_9) {
                return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (k - SDLK_1));
            }
            return std::nullopt;
    }
}

}  // namespace

// An id is assigned on first sight, whatever the event, so a motion or release without a recorded
// press still gets one. With ids 0 and 2 in use, a new finger takes 1.
int SdlInput::FingerId(SDL_FingerID finger, bool release) {
    auto it = fingers_.find(finger);
    int id;
    if (it != fingers_.end()) {
        id = it->second;
    } else {
        // The lowest id not in use, as touch screens number fingers.
        id = 0;
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [f, used] : fingers_) {
                taken = taken || used == id;
            }
            if (!taken) {
                break;
            }
        }
        fingers_[finger] = id;
    }
    // Erased only after the id was read, so the TouchUp still carries the finger's own id; the
    // number is then free for the next finger.
    if (release) {
        fingers_.erase(finger);
    }
    return id;
}

std::optional<InputEvent> SdlInput::Paste() {
    char* clip = SDL_HasClipboardText() ? SDL_GetClipboardText() : nullptr;
    if (!clip) {
        return std::nullopt;
    }
    std::string text = PasteText(clip);
    // SDL hands over ownership of the clipboard copy. It is freed before the empty check below so
    // that both ways out release it; PasteText has built its own string by then.
    SDL_free(clip);
    if (text.empty()) {
        return std::nullopt;
    }
    return InputEvent::TextInput(std::move(text));
}

std::string SdlInput::PasteText(std::string_view clipboard) {
    // One-line fields: a pasted line break must not submit the field.
    std::string text;
    // Dropping the carriage return makes a two-character line end count once: "a", CR, LF, "b"
    // becomes "a b" with a single space.
    for (char c : clipboard) {
        if (c == '\r') {
            continue;
        }
        text += c == '\n' || c == '\t' ? ' ' : c;
    }
    return text;
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& e, Vector2 ppp, Vector2 screen) {
    // Scales before flipping, because x and y are window points while the screen size is in
    // pixels. At 2 pixels per point on a screen 1440 pixels high, window y 100 becomes 1440 - 200
    // = 1240.
    auto fromWindow = [&](float x, float y) { return Vector2{x * ppp.x, screen.y - y * ppp.y}; };
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            return std::nullopt;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            mouse_ = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return InputEvent::MouseMove(mouse_);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            auto b = Button(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || !b) {
                return std::nullopt;
            }
            mouse_ = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(mouse_, *b)
                                                 : InputEvent::MouseUp(mouse_, *b);
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            // A flipped wheel reports its amounts with the opposite sign, so the factor brings
            // both kinds into line. The event is placed at the mouse position stored by the last
            // motion or button event.
            return InputEvent::MouseScroll(mouse_, {e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger coordinates are fractions of the window.
            Vector2 p{e.tfinger.x * screen.x, screen.y - e.tfinger.y * screen.y};
            int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERUP);
            if (e.type == SDL_FINGERDOWN) {
                return InputEvent::TouchDown(id, p);
            }
            return e.type == SDL_FINGERUP ? InputEvent::TouchUp(id, p) : InputEvent::TouchMove(id, p);
        }
        case SDL_TEXTINPUT:
            return InputEvent::TextInput(e.text.text);
        case SDL_KEYUP:
            // A release only updates the held keys; the UI is told of presses alone.
            if (auto held = WorldKey(e.key.keysym.sym)) {
                engine::Input::SetKey(*held, false);
            }
            return std::nullopt;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys let go while another window had the focus never send their release here.
                for (int k = 0; k < static_cast<int>(engine::KeyCode::Count); ++k) {
                    engine::Input::SetKey(static_cast<engine::KeyCode>(k), false);
                }
            }
            return std::nullopt;
        case SDL_KEYDOWN: {
            // Comes before the returns below, so a key such as W counts as held although it has no
            // UI key. Key repeats pass here too: they set the key again and yield another KeyPress
            // if KeyOf knows it.
            if (auto held = WorldKey(e.key.keysym.sym)) {
                engine::Input::SetKey(*held, true);
            }
            // Has to precede KeyOf, which has no entry for V and would end the call without
            // pasting.
            if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) != 0) {
                return Paste();
            }
            auto k = KeyOf(e.key.keysym.sym);
            if (!k) {
                return std::nullopt;
            }
            Uint16 mod = e.key.keysym.mod;
            return InputEvent::KeyPress(*k, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace app
