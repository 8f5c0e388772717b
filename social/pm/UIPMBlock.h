// The block list page: one ticked row per blocked name, in stored order;
// unticking a row takes the name off the list at once.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Templates.h"

namespace engine {
class GameObject;
}

namespace game {

class UIPMBlock : public engine::Component {
public:
    // A toggle row with a child text "txt_nick"; rows are built under `_rowsParent`.
    engine::TemplateBuilder _prefab;
    engine::Handle<engine::GameObject> _rowsParent;
    std::vector<engine::Handle<engine::GameObject>> rows;

    // Rebuilds the rows each time the page is shown.
    void OnEnable() override;
    void Refresh();
};

}  // namespace game
