/*
 * Builds the gender change window in code and the preview scene that goes with it. The window is
 * built once and starts hidden, while the scene builder is just stored in the controller, which
 * instantiates it each time the window is enabled. The scene builder fills the model list that the
 * controller later searches by nation, class and race.
 */
#include "account/character/gender/GenderChangeLayout.h"

#include <string>

#include "account/character/CharacterLayouts.h"
#include "account/character/gender/UIGenderChangeController.h"
#include "core/data/GameDatas.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::AddImage;
using engine::ui::MakeButton;
using engine::ui::MakeChild;
using engine::ui::MakeLabel;
using engine::ui::MakeStretchedChild;
using engine::ui::TextAnchor;

void BuildGenderChangeScene(GameObject& scene) {
    auto* controller = scene.AddComponent<GenderChangeSceneController>();
    GameObject* spawn = GameObject::Create("Spawn", &scene);
    controller->_spawnTransform = engine::Handle(spawn);
    // One entry is made per nation, class and race. The class is the key of the race tables, so a
    // lookup has to pass the base class, as RefreshModel does through BaseClass.
    for (uint8_t nation : {GameDatas::NATION_TOLVEK, GameDatas::NATION_HUMAN}) {
        for (const auto& [cls, races] : GameDatas::ClassToRaces(nation)) {
            for (uint8_t race : races) {
                CharacterCreateModelData model;
                model.Nation = nation;
                model.Class = cls;
                model.Race = race;
                // Each entry gets the same builder function, and RefreshModel shows the first one
                // in Models; an entry with an empty list would show no model.
                model.Models.push_back(&BuildScenePlayer);
                controller->_characterCreateModelDatas.push_back(std::move(model));
            }
        }
    }
}

}  // namespace

void BuildGenderChangeWindow(GameObject& root) {
    const engine::ui::TextStyle kLabel = theme::Text();
    const engine::ui::ButtonStyle kButtonStyle = theme::Button();
    engine::ui::MakePanel(root, "Background", {420.f, 140.f}, {0.f, -260.f}, theme::Panel());
    auto* window = root.AddComponent<UIGenderChangeController>();
    // Despite the field's name, this label shows the race name.
    window->_txtClassName =
        engine::Handle(MakeLabel(root, "RaceName", {240.f, 40.f}, {0.f, -230.f}, 22.f, kLabel));
    window->_btnPrev =
        engine::Handle(MakeButton(root, "Prev", "<", {48.f, 48.f}, {-170.f, -230.f}, kButtonStyle));
    window->_btnNext =
        engine::Handle(MakeButton(root, "Next", ">", {48.f, 48.f}, {170.f, -230.f}, kButtonStyle));
    window->_btnOK = engine::Handle(
        MakeButton(root, "OK", "OK", {160.f, 48.f}, {-90.f, -295.f}, theme::Button(theme::Action::Main)));
    window->_btnClose =
        engine::Handle(MakeButton(root, "Close", "Close", {160.f, 48.f}, {90.f, -295.f}, kButtonStyle));
    window->_genderChangeSceneControllerPrefab = &BuildGenderChangeScene;
}

void BuildGenderChangeScreen(GameObject& canvas) {
    GameObject* window = MakeStretchedChild(canvas, "UIGenderChange");
    // Hidden before it is filled, so the controller is added to an inactive object and the preview
    // scene waits until the window is opened.
    window->SetActive(false);
    BuildGenderChangeWindow(*window);
}

}  // namespace game
