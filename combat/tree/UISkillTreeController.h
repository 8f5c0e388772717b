// The skill tree window: the local player's class skills by category, six to a page, the free and
// spent skill points with the buttons that spend one (SKILL_UPGRADE) or take all back
// (SKILL_RESET), unlocks bought with items (UNLOCKED_SKILLS), and the source from which skills are
// dragged onto the skill bar (and the bar's skills moved between its slots while it is open).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/Subscription.h"
#include "core/singleton/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/PointerEventData.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"

namespace game {

struct SkillData;
class MainPlayer;
class UISkillButton;
class UISkillInfo;

class UISkillTreeController : public Singleton<UISkillTreeController> {
public:
    static constexpr int kRows = 6;
    static constexpr int kCategories = 4;
    static constexpr float kUnlockWaitSeconds = 5.0f;
    static const std::array<std::array<const char*, kCategories>, 4> ClassCategoryNames;
    // The category's name for a class (1 to 4), or empty outside the table.
    static std::string CategoryName(int bClass, int category);

    // Hands a skill dropped on the auto-hunt companion's skill area to it; false when no area is
    // under the pointer. Installed by the companion's panel while it is shown.
    static inline std::function<bool(SkillData& skill)> GenieSkillAreaDrop;
    // Opens or closes the skill preset panel (its button on the window).
    static inline std::function<void()> OpenSkillPresets;

    std::vector<int32_t> UnlockedSkillIDs;
    int SelectedCategory = 0;
    int CurrentPage = 0;

    std::vector<engine::Handle<UISkillInfo>> _skillInfos;
    engine::Handle<engine::ui::Text> _txtFreeSkillPoints;
    std::vector<engine::Handle<engine::ui::Text>> _txtSkillPoints;
    std::vector<engine::Handle<engine::ui::Button>> _btnSkillUpgrade;
    engine::Handle<engine::GameObject> _skillButtonsPanel;
    engine::Handle<engine::ui::Button> _btnSkillReset;
    // The tree's own button on the game screen, where no task bar carries one.
    engine::Handle<engine::ui::Button> _btnOpenTree;
    std::vector<engine::Handle<engine::ui::Button>> _btnCategories;
    std::vector<engine::Handle<engine::ui::Text>> _txtCategoryNames;
    std::vector<engine::Handle<engine::ui::Text>> _txtCategoryNamesTitle;
    engine::Handle<engine::ui::Button> _btnNextPage;
    engine::Handle<engine::ui::Button> _btnPrevPage;
    engine::Handle<engine::ui::Text> _txtPage;
    engine::Handle<engine::ui::Text> _txtDescription;
    engine::Handle<engine::GameObject> _waitingPanel;
    engine::Handle<engine::ui::Button> _btnSaveSkillPoint;
    engine::Handle<engine::ui::Image> _imgMoving;

    UISkillTreeController();

    bool IsOpen() const;
    bool Unlocked(int32_t unlockId) const;
    // The skills the list shows for the current class, category and activity, in table order.
    std::vector<SkillData*> ListedSkills() const;
    int LastPage() const;
    // The row on the page that shows the skill, or null.
    UISkillInfo* ShownRow(int32_t skillId) const;
    void SetPage(int page);
    void SelectCategory(int category);
    void RefreshList();
    void RefreshPoints();
    void SetDescription(const UISkillInfo& row);
    void UpgradeCategory(int category);
    void ResetSkills();
    void SkillUnlock(const SkillData& skill);
    void ReceivedUnlockedSkills(vnet::PacketReader& reader);

    // Drags from a row.
    void OnPointerDown(UISkillInfo& row, engine::ui::PointerEventData& e);
    void OnDrag(engine::ui::PointerEventData& e);
    void OnPointerUp();
    // Drags between skill bar slots while the window is open.
    void UISkillButtonPointerDown(UISkillButton& button, engine::ui::PointerEventData& e);
    void UISkillButtonOnDrag(engine::ui::PointerEventData& e);
    void UISkillButtonPointerUp();

    bool WaitingForUnlock() const;
    const SkillData* DraggedSkill() const;

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bind(MainPlayer* me);
    void Unbind();
    void TakeSkillSource();
    void RefreshUnlockRows();
    void PlaceMoving(engine::Vector2 at, const engine::ui::SpritePtr& icon, bool show);

    ReceiverSet receivers_;
    // Shared with the skill table, so a table that loads again never leaves the list dangling.
    std::vector<std::shared_ptr<SkillData>> _skillSource;
    engine::Handle<UISkillInfo> _dragInfo;
    bool _dragStarted = false;
    engine::Handle<UISkillButton> _dragSourceButton;
    engine::TweenRef waitingTimer_;
    engine::Handle<MainPlayer> bound_;
    Subscription enteredWorld_;
    Subscription leftWorld_;
    struct Tokens {
        std::size_t info = 0;
        uint64_t free = 0;
        std::array<uint64_t, 4> points{};
    } tokens_;
};

}  // namespace game
