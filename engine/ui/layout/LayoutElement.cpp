/*
 * Enabling or disabling the element marks layout dirty so its overrides are considered again.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkDirty();
}
void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkDirty();
}

}  // namespace engine::ui
