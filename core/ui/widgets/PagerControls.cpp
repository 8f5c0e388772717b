#include "core/ui/widgets/PagerControls.h"

#include <utility>

namespace game {

void PagerControls::Bind(engine::Handle<engine::ui::Button> up, engine::Handle<engine::ui::Button> down,
                         std::function<void()> onUp, std::function<void()> onDown) {
    Unbind();
    up_ = up;
    down_ = down;
    if (engine::ui::Button* b = up_.get())
        upListener_ = b->onClick.AddListener(std::move(onUp));
    if (engine::ui::Button* b = down_.get())
        downListener_ = b->onClick.AddListener(std::move(onDown));
}

void PagerControls::Unbind() {
    if (engine::ui::Button* b = up_.get(); b && upListener_ != 0)
        b->onClick.RemoveListener(upListener_);
    if (engine::ui::Button* b = down_.get(); b && downListener_ != 0)
        b->onClick.RemoveListener(downListener_);
    upListener_ = downListener_ = 0;
    up_.reset();
    down_.reset();
}

void PagerControls::SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get())
        t->SetText(value);
}

}  // namespace game
