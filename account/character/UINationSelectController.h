// Nation select: an account without a nation picks one of the two, is warned
// that switching later means deleting every character, and the choice goes to
// the game server, whose report (NATION_SELECT) decides which screen follows.
#pragma once

#include <cstdint>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIMessageBox;

class UINationSelectController : public Singleton<UINationSelectController> {
public:
    static constexpr const char* kWarning =
        "You Must delete all your characters in this nation if you wish to create a character in the "
        "opposite "
        "nation.\n Will you proceed?";

    engine::Handle<engine::ui::Toggle> _btnTolvek;
    engine::Handle<engine::ui::Toggle> _btnHuman;
    engine::Handle<engine::ui::Button> _btnPrevious;
    engine::Handle<engine::ui::Button> _btnConfirm;
    engine::Handle<engine::ui::Text> _txtTolvekDesc;
    engine::Handle<engine::ui::Text> _txtSerathiDesc;
    engine::Handle<UIMessageBox> nationSelectingBox;

    // The account's nation as last reported: 0 none, 1 or 2.
    static inline uint8_t bNation = 0;

    void ConfirmNation();
    void AskSelectTolvek();
    void AskSelectHuman();
    void SelectTolvek();
    void SelectHuman();
    void DestroyNationSelectingMsgBox();

protected:
    void InitializeInstance() override;

private:
    void Ask(uint8_t nation);
    void Select(uint8_t nation);
};

}  // namespace game
