// The nation transfer list's layout: a framed window in the middle of the
// game screen with the members' names in a column and the transfer and close
// buttons at its foot.
#include <string>

#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "social/SocialLayouts.h"
#include "social/clan/UIClanNTSController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ui::RectTransform;

constexpr engine::Vector2 kSize{360.f, 440.f};

void BuildLine(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({kSize.x - 24.f, 28.f});
    root.AddComponent<engine::ui::LayoutElement>()->minHeight = 28.f;
    auto* line = root.AddComponent<UIClanNTSLineElement>();
    engine::ui::TextStyle style = theme::Text().Aligned(engine::ui::TextAnchor::MiddleLeft);
    style.raycastTarget = false;
    line->_txtCharName = engine::ui::AddText(root, 18.f, style);
    // Names come from other players: shown as typed, never read as markup.
    line->_txtCharName->SetSupportRichText(false);
}

}  // namespace

void BuildClanNTSPanel(GameObject& root) {
    sociallayout::FramedWindow(root, kSize, "Clan Nation Transfer");
    auto* panel = root.AddComponent<UIClanNTSController>();
    panel->_btnClose = sociallayout::CloseButton(root, kSize);
    GameObject* list = sociallayout::ListColumn(root, "Lines", 60.f, 58.f, 2.f);
    panel->_linesParent = list;
    panel->_prefab = &BuildLine;
    panel->_btnProcess = sociallayout::SmallButton(root, "btnProcess", "Transfer", {140.f, 36.f},
                                                   {0.f, -kSize.y / 2.f + 32.f}, theme::Action::Main);
}

}  // namespace game
