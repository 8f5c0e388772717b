// Gender change: the player, using the gender change item, picks one of the
// bodies (races) of their own nation that their class may take, sees it in a
// small preview and sends it on GENDER. No reply is expected.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "account/character/gender/GenderChangeSceneController.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Templates.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class UIGenderChangeController : public Singleton<UIGenderChangeController> {
public:
    using ClassToRaces = std::map<uint8_t, std::vector<uint8_t>>;

    static const ClassToRaces& TolvekClassToRaces();
    static const ClassToRaces& HumanClassToRaces();

    std::vector<uint8_t> raceChoices;
    engine::TemplateBuilder _genderChangeSceneControllerPrefab;
    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::Button> _btnNext;
    engine::Handle<engine::ui::Button> _btnPrev;
    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Text> _txtClassName;
    engine::Handle<GenderChangeSceneController> sceneController;
    int32_t raceIndex = 0;

    // Master classes take the bodies of their base class: 6, 8, 10 and 12 are
    // the masters of 1, 2, 3 and 4. Other numbers stay as they are.
    static uint8_t BaseClass(uint8_t bClass);
    // The races the local player's class may take in the player's nation; empty
    // without a local player or for a class the tables do not hold.
    static std::vector<uint8_t> GetClassDic();

    void RefreshModel();
    void NextRace();
    void PreviousRace();
    void RequestGenderChange();
    void Hide();

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void DestroyScene();

    engine::Handle<engine::GameObject> sceneInstance_;
};

}  // namespace game
