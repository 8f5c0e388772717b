/*
 * Fills a pooled list of rows, each a name and an amount: three clan totals first, then the
 * members ordered by donation. ShowPanel rewinds the usedLines counter and hides the existing
 * rows, and each row it then adds comes from NextLine, which reuses a pooled line before it
 * instantiates another. Rows are not given back one by one; the next ShowPanel takes them all back
 * at once. The figures come from the caller, so nothing here asks the server.
 */
#include "social/clan/UIClanDonatedUserListPanelController.h"

#include <algorithm>

#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "social/clan/UIClanPanelController.h"

namespace game {

void UIClanDonateLineElement::SetData(const std::string& name, int64_t points) {
    if (engine::ui::Text* t = _txtName.get()) {
        t->SetText(name);
    }
    if (engine::ui::Text* t = _txtDonatedLoyalty.get()) {
        t->SetText(FormatUtility::FormatN0(points));
    }
}

void UIClanDonatedUserListPanelController::InitializeInstance() {
    if (instanceSafely() != this) {
        return;
    }
    engine::ui::WireClick(_btnOK, engine::Handle<UIClanDonatedUserListPanelController>(this),
                          &UIClanDonatedUserListPanelController::Hide);
    Hide();
}

void UIClanDonatedUserListPanelController::Hide() {
    gameObject().SetActive(false);
}

// With 5 live lines and usedLines at 3, this returns lines[3] and leaves usedLines at 4; at 5 it
// instantiates a sixth. Null means there is no parent, no template or no line component on the
// template, and ShowPanel then skips that row.
UIClanDonateLineElement* UIClanDonatedUserListPanelController::NextLine() {
    std::erase_if(lines, [](const auto& line) { return !line; });
    if (usedLines < static_cast<int32_t>(lines.size())) {
        return lines[static_cast<std::size_t>(usedLines++)].get();
    }
    engine::GameObject* parent = _linesParent.get();
    if (parent == nullptr || !_linePrefab) {
        return nullptr;
    }
    engine::GameObject* object = engine::Templates::Instantiate(_linePrefab, parent, "Line");
    auto* line = object->GetComponent<UIClanDonateLineElement>();
    if (line == nullptr) {
        // Without this, a template lacking the component would leave a stray object under the
        // parent on each call.
        engine::Destroy(object);
        return nullptr;
    }
    lines.emplace_back(line);
    ++usedLines;
    return line;
}

void UIClanDonatedUserListPanelController::ShowPanel(const std::vector<ClanMemberData>& members,
                                                     int32_t totalDonated, int32_t totalUsed) {
    usedLines = 0;
    for (const auto& line : lines) {
        if (UIClanDonateLineElement* l = line.get()) {
            l->gameObject().SetActive(false);
        }
    }
    auto add = [this](const std::string& name, int64_t points) {
        if (UIClanDonateLineElement* line = NextLine()) {
            line->SetData(name, points);
            line->gameObject().SetActive(true);
        }
    };
    add(kTotalDonated, totalDonated);
    add(kTotalUsed, totalUsed);
    // Wide enough that a spent total above the donated one reads as the negative it is.
    add(kAvailable, static_cast<int64_t>(totalDonated) - static_cast<int64_t>(totalUsed));
    // Sorting pointers avoids copying the member records. The stable sort keeps equal donations in
    // list order: 50, 80, 50 becomes 80 and then the two 50s as they came.
    std::vector<const ClanMemberData*> sorted;
    sorted.reserve(members.size());
    for (const ClanMemberData& m : members) {
        sorted.push_back(&m);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const ClanMemberData* a, const ClanMemberData* b) {
        return a->DonatedLoyalty > b->DonatedLoyalty;
    });
    for (const ClanMemberData* m : sorted) {
        add(m->strUserID, m->DonatedLoyalty);
    }
    gameObject().SetActive(true);
}

}  // namespace game
