// The clan's war-point donations: what was donated, spent and is left, then
// every member by what they donated, highest first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Templates.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

struct ClanMemberData;

class UIClanDonateLineElement : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::Text> _txtDonatedLoyalty;

    void SetData(const std::string& name, int64_t points);
};

class UIClanDonatedUserListPanelController : public Singleton<UIClanDonatedUserListPanelController> {
public:
    static constexpr const char* kTotalDonated = "Total Donated War Point";
    static constexpr const char* kTotalUsed = "Total Used War Point";
    static constexpr const char* kAvailable = "Available War Points";

    // Set by the layout builder: lines are made from the template under `_linesParent`.
    engine::TemplateBuilder _linePrefab;
    engine::Handle<engine::GameObject> _linesParent;
    engine::Handle<engine::ui::Button> _btnOK;

    std::vector<engine::Handle<UIClanDonateLineElement>> lines;
    int32_t usedLines = 0;

    void ShowPanel(const std::vector<ClanMemberData>& members, int32_t totalDonated, int32_t totalUsed);
    void Hide();

protected:
    void InitializeInstance() override;

private:
    UIClanDonateLineElement* NextLine();
};

void BuildClanDonatedListPanel(engine::GameObject& root);

}  // namespace game
