/*
 * Builds the notice board on the given object: a titled panel, the controller component, and two
 * labels stored in that controller for later text.
 */
#include "account/loginscene/LoginNoticeLayout.h"

#include "account/loginscene/UILoginNoticeController.h"
#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"

namespace game {

UILoginNoticeController& BuildLoginNoticePanel(engine::GameObject& root) {
    root.SetName("UILoginNoticeController");
    engine::ui::PlaceRect(root, {520.f, 560.f}, {640.f, 0.f});
    engine::ui::AddPanel(root, theme::Panel(), "Notice");
    auto* notices = root.AddComponent<UILoginNoticeController>();
    const engine::ui::TextStyle notice = theme::Text().Aligned(engine::ui::TextAnchor::UpperLeft);
    // Both labels are 220 high and their positions lie 240 apart (100 and -140), which leaves a
    // gap of 20 between them.
    notices->_txtNotice1 = engine::ui::MakeLabel(root, "Notice1", {480.f, 220.f}, {0.f, 100.f}, 19.f, notice);
    notices->_txtNotice2 =
        engine::ui::MakeLabel(root, "Notice2", {480.f, 220.f}, {0.f, -140.f}, 19.f, notice);
    return *notices;
}

}  // namespace game
