// One floating action button over an object of the world ("Open" over a
// chest), shown while the local player stands within reach of it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/world/Camera.h"

namespace game {

class UICustomButtonController : public Singleton<UICustomButtonController> {
public:
    // Farthest the player may stand from the target, in world units.
    static constexpr float kMaxDistance = 15.f;

    engine::Handle<engine::ui::Text> _txtButtonName;
    engine::Handle<engine::ui::Image> _imgCustomImage;
    engine::Handle<engine::ui::Button> _btn;
    // Which object the button serves now, for the caller to read back.
    engine::Handle<engine::Object> Source;

    // Where the local player stands, or nothing while there is none; the world
    // installs it.
    static void SetLocalPlayerPosition(std::function<std::optional<engine::Vector3>()> provider);

    void Show(std::function<void()> onClick, engine::GameObject* target, const std::string& caption,
              engine::ui::SpritePtr sprite, bool hideOnClick, engine::Object* source);
    void Hide();

    bool hasClickAction() const { return static_cast<bool>(clickAction); }

protected:
    void InitializeInstance() override;
    void LateUpdate() override;

private:
    void OnButtonClicked();
    void SetShown(bool shown);
    std::optional<engine::Vector3> PlayerPosition() const;

    std::function<void()> clickAction;
    bool hideOnClick = true;
    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::Camera> mainCamera;
    bool hasPlayer_ = false;
    static inline std::function<std::optional<engine::Vector3>()> localPlayerPosition_;
};

}  // namespace game
