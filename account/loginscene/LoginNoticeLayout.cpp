#include "account/loginscene/LoginNoticeLayout.h"

#include "account/loginscene/UILoginNoticeController.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using engine::Color;
using engine::ui::TextAnchor;

const Color kBoard{0.08f, 0.09f, 0.12f, 0.85f};
const engine::ui::TextStyle kTitle{.color = {0.95f, 0.80f, 0.45f, 1.f}, .raycastTarget = false};
const engine::ui::TextStyle kNotice{
    .color = {0.92f, 0.92f, 0.88f, 1.f}, .alignment = TextAnchor::UpperLeft, .raycastTarget = false};

}  // namespace

UILoginNoticeController& BuildLoginNoticePanel(engine::GameObject& root) {
    root.SetName("UILoginNoticeController");
    engine::ui::PlaceRect(root, {520.f, 560.f}, {640.f, 0.f});
    engine::ui::AddImage(root, kBoard);
    auto* notices = root.AddComponent<UILoginNoticeController>();
    engine::ui::MakeLabel(root, "Title", {480.f, 44.f}, {0.f, 240.f}, 26.f, kTitle, "Notice");
    notices->_txtNotice1 =
        engine::ui::MakeLabel(root, "Notice1", {480.f, 220.f}, {0.f, 100.f}, 19.f, kNotice);
    notices->_txtNotice2 =
        engine::ui::MakeLabel(root, "Notice2", {480.f, 220.f}, {0.f, -140.f}, 19.f, kNotice);
    return *notices;
}

}  // namespace game
