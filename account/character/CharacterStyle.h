// The look shared by the character windows' layout builders (select, create,
// nation, seal, gender): one palette and one button style.
#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/LayoutKit.h"

namespace game::character_style {

inline const engine::Color kPanel{0.10f, 0.11f, 0.14f, 0.92f};
// Windows opened over the character screens sit on a slightly denser panel.
inline const engine::Color kDialogPanel{0.10f, 0.11f, 0.14f, 0.94f};
inline const engine::Color kButton{0.24f, 0.36f, 0.55f, 1.f};
inline const engine::Color kLine{0.16f, 0.18f, 0.23f, 1.f};
inline const engine::Color kText{0.93f, 0.93f, 0.93f, 1.f};

inline const engine::ui::TextStyle kLabel{.color = kText};

inline engine::ui::ButtonStyle ButtonStyle(const engine::ui::TextStyle& caption = kLabel) {
    return {.background = kButton,
            .captionSize = 20.f,
            .caption = caption,
            .captionFit = engine::ui::InnerFit::Sized};
}

// The tabs the character windows pick from (nation, class, armour set, character line).
inline const engine::ui::ToggleStyle kTabStyle{
    .background = kLine, .mark = {0.95f, 0.8f, 0.2f, 1.f}, .captionSize = 20.f, .caption = kLabel};

// A checked handle to a component the builder just made.
template <class T>
engine::Handle<T> H(T* value) {
    return engine::Handle<T>(value);
}

}  // namespace game::character_style
