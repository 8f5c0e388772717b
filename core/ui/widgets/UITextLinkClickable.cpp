/*
 * Passes each press to the shared link opener along with the text.
 */
#include "core/ui/widgets/UITextLinkClickable.h"

#include "core/ui/UIExtensions.h"

namespace game {

void UITextLinkClickable::OnPointerDown(engine::ui::PointerEventData& e) {
    UIExtensions::OpenClickedLink(_txt.get(), e);
}

}  // namespace game
