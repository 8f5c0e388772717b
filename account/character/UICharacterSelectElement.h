// One line of the character list: a filled slot shows name, level and class
// icon behind a toggle; an empty slot shows its own create button.
#pragma once

#include <cstdint>

#include "account/character/CharacterSelectCharacterData.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UICharacterSelectController;

class UICharacterSelectElement : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _txtCharName;
    engine::Handle<engine::ui::Text> _txtLevel;
    engine::Handle<engine::ui::Toggle> _btnToggle;
    engine::Handle<engine::GameObject> _inline;
    engine::Handle<engine::GameObject> _characterCreate;
    engine::Handle<engine::ui::Button> _btnCharacterCreate;
    engine::Handle<engine::ui::Image> _classIcon;

    engine::ui::Toggle* Toggle() const;
    // The record shown (none before the first list); it lives in the select
    // window's slot array.
    const CharacterSelectCharacterData* Record() const { return data_; }

    void SetCharacterSelectData(const CharacterSelectCharacterData& record);
    // The empty slot's create button.
    void OnCreateClicked();

protected:
    void Awake() override;

private:
    const CharacterSelectCharacterData* data_ = nullptr;
};

}  // namespace game
