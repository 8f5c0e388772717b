/*
 * Builds the block list rows from the stored names and writes unticked ones back. Enabling the
 * page calls Refresh, which destroys the old rows and makes new ones. Each row's listener unblocks
 * its name, then removes only that row, without a rebuild.
 */
#include "social/pm/UIPMBlock.h"

#include <algorithm>

#include "core/prefs/LocalPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

void UIPMBlock::OnEnable() {
    Refresh();
}

void UIPMBlock::Refresh() {
    for (const auto& row : rows) {
        if (engine::GameObject* object = row.get()) {
            engine::Destroy(object);
        }
    }
    rows.clear();
    engine::GameObject* parent = _rowsParent.get();
    if (parent == nullptr || !_prefab) {
        return;
    }
    // A copy: unticking a row changes the stored list while this walks it.
    const std::vector<std::string> names = LocalPrefs::GetBlockedUsers();
    for (const std::string& name : names) {
        engine::GameObject* row = engine::Templates::Instantiate(_prefab, parent, name);
        if (engine::GameObject* nick = row->Find("txt_nick")) {
            if (auto* text = nick->GetComponent<engine::ui::Text>()) {
                // With rich text off, a name that contains markup is shown letter by letter.
                text->SetSupportRichText(false);
                text->SetText(name);
            }
        }
        row->SetActive(true);
        rows.emplace_back(row);
        if (auto* toggle = row->GetComponent<engine::ui::Toggle>()) {
            // Ticked silently, since no user action lies behind it.
            toggle->SetIsOnWithoutNotify(true);
            engine::Handle<UIPMBlock> self(this);
            engine::Handle<engine::GameObject> handle(row);
            // The name is captured by value because the local list is gone when the user unticks
            // the row. The handles cover a page or row destroyed before then.
            toggle->onValueChanged.AddListener([self, handle, name](bool on) {
                if (on) {
                    return;
                }
                LocalPrefs::UnblockUser(name);
                if (self) {
                    std::erase(self->rows, handle);
                }
                if (engine::GameObject* object = handle.get()) {
                    engine::Destroy(object);
                }
            });
        }
    }
}

}  // namespace game
