#include "account/character/gender/GenderChangeLayout.h"

#include <string>

#include "account/character/CharacterLayouts.h"
#include "account/character/gender/UIGenderChangeController.h"
#include "core/data/GameDatas.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

template <class T>
engine::Handle<T> H(T* value) {
    return engine::Handle<T>(value);
}

GameObject* Child(GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

engine::ui::Text* Label(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                        float fontSize, const std::string& text = "") {
    auto* label = Child(parent, name, size, position)->AddComponent<engine::ui::Text>();
    label->SetFontSize(fontSize);
    label->SetColor(Color{0.93f, 0.93f, 0.93f, 1.f});
    label->SetText(text);
    return label;
}

engine::ui::Button* MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                               Vector2 size, Vector2 position) {
    GameObject* object = Child(parent, name, size, position);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor(Color{0.24f, 0.36f, 0.55f, 1.f});
    auto* button = object->AddComponent<engine::ui::Button>();
    button->SetTargetGraphic(image);
    Label(*object, "Text", size, {}, 20.f, caption);
    return button;
}

void BuildGenderChangeScene(GameObject& scene) {
    auto* controller = scene.AddComponent<GenderChangeSceneController>();
    GameObject* spawn = GameObject::Create("Spawn", &scene);
    controller->_spawnTransform = H(spawn);
    for (uint8_t nation : {GameDatas::NATION_TOLVEK, GameDatas::NATION_HUMAN}) {
        for (const auto& [cls, races] : GameDatas::ClassToRaces(nation)) {
            for (uint8_t race : races) {
                CharacterCreateModelData model;
                model.Nation = nation;
                model.Class = cls;
                model.Race = race;
                model.Models.push_back(&BuildScenePlayer);
                controller->_characterCreateModelDatas.push_back(std::move(model));
            }
        }
    }
}

}  // namespace

void BuildGenderChangeWindow(GameObject& root) {
    Child(root, "Background", {420.f, 140.f}, {0.f, -260.f})
        ->AddComponent<engine::ui::Image>()
        ->SetColor(Color{0.10f, 0.11f, 0.14f, 0.94f});
    auto* window = root.AddComponent<UIGenderChangeController>();
    window->_txtClassName = H(Label(root, "RaceName", {240.f, 40.f}, {0.f, -230.f}, 22.f));
    window->_btnPrev = H(MakeButton(root, "Prev", "<", {48.f, 48.f}, {-170.f, -230.f}));
    window->_btnNext = H(MakeButton(root, "Next", ">", {48.f, 48.f}, {170.f, -230.f}));
    window->_btnOK = H(MakeButton(root, "OK", "OK", {160.f, 48.f}, {-90.f, -295.f}));
    window->_btnClose = H(MakeButton(root, "Close", "Close", {160.f, 48.f}, {90.f, -295.f}));
    window->_genderChangeSceneControllerPrefab = &BuildGenderChangeScene;
}

void BuildGenderChangeScreen(GameObject& canvas) {
    GameObject* window = Child(canvas, "UIGenderChange", {});
    RectTransform::Of(*window)->StretchToParent();
    window->SetActive(false);
    BuildGenderChangeWindow(*window);
}

}  // namespace game
