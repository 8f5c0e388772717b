/*
 * Drives the skill tree window from the local player's observable points, the skill table and the
 * server's unlock messages. Binding a player subscribes to its values; a change there runs
 * RefreshPoints, which ends in RefreshList, so labels, buttons and rows are redrawn together. The
 * list filters _skillSource by class, category and activity, so TakeSkillSource has to run before
 * a redraw that should see new skills. Unlocks go out through SkillUnlock and come back through
 * ReceivedUnlockedSkills, with a waiting panel in between. Drags start from a tree row or a skill
 * bar slot and share one floating icon.
 */
#include "combat/tree/UISkillTreeController.h"

#include <fmt/format.h>

#include <algorithm>

#include "combat/CombatServices.h"
#include "combat/bars/UISkillButton.h"
#include "combat/genie/UIGenieDetail.h"
#include "combat/skills/SkillController.h"
#include "combat/tree/UISkillInfo.h"
#include "combat/tree/UISkillUnlockController.h"
#include "core/services/WorldEvents.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "net/Packets.h"
#include "net/SubOpcodes.h"
#include "world/support/GameSend.h"
#include "world/units/MainPlayer.h"

namespace game {

// The row is the class minus one and the column is the category, in the order of the category
// buttons.
const std::array<std::array<const char*, UISkillTreeController::kCategories>, 4>
    UISkillTreeController::ClassCategoryNames = {{
        {"Attack", "Defence", "Berserk", "Mastery"},
        {"Archery", "Assassination", "Special", "Mastery"},
        {"Fire", "Ice", "Lightning", "Mastery"},
        {"Heal", "Buff", "DeBuff", "Mastery"},
    }};

std::string UISkillTreeController::CategoryName(int bClass, int category) {
    if (bClass < 1 || bClass > static_cast<int>(ClassCategoryNames.size()) || category < 0 ||
        category >= kCategories) {
        return {};
    }
    // Classes count from 1 and categories from 0: class 2 with category 1 reads [1][1],
    // "Assassination".
    return ClassCategoryNames[static_cast<std::size_t>(bClass - 1)][static_cast<std::size_t>(category)];
}

namespace {

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

}  // namespace

UISkillTreeController::UISkillTreeController() {
    // Installed at once, so the unlocks the server lists on entering are kept while the window is closed.
    receivers_.AddForInstance(ReceiveTarget::UISkillTreeController_ReceivedUnlockedSkills,
                              &UISkillTreeController::ReceivedUnlockedSkills);
}

void UISkillTreeController::InitializeInstance() {
    // Only the registered instance wires its buttons and world events; another copy stops here.
    if (instanceSafely() != this) {
        return;
    }
    // The handlers keep a handle instead of a bare pointer and do nothing once it no longer
    // resolves.
    engine::Handle<UISkillTreeController> self(this);
    // Wired once, so showing the window again never doubles a press.
    for (std::size_t i = 0; i < _btnSkillUpgrade.size(); ++i) {
        if (engine::ui::Button* b = _btnSkillUpgrade[i].get()) {
            // The button's position in the vector is the category number sent to the server, so
            // the layout must fill the vector in category order.
            b->onClick.AddListener([self, i] {
                if (UISkillTreeController* tree = self.get()) {
                    tree->UpgradeCategory(static_cast<int>(i));
                }
            });
        }
    }
    for (std::size_t i = 0; i < _btnCategories.size(); ++i) {
        if (engine::ui::Button* b = _btnCategories[i].get()) {
            b->onClick.AddListener([self, i] {
                if (UISkillTreeController* tree = self.get()) {
                    tree->SelectCategory(static_cast<int>(i));
                }
            });
        }
    }
    engine::ui::WireClick(_btnSkillReset, self, &UISkillTreeController::ResetSkills);
    if (engine::ui::Button* next = _btnNextPage.get()) {
        next->onClick.AddListener([self] {
            if (UISkillTreeController* tree = self.get()) {
                tree->SetPage(tree->CurrentPage + 1);
            }
        });
    }
    if (engine::ui::Button* prev = _btnPrevPage.get()) {
        prev->onClick.AddListener([self] {
            if (UISkillTreeController* tree = self.get()) {
                tree->SetPage(tree->CurrentPage - 1);
            }
        });
    }
    if (engine::ui::Button* presets = _btnSaveSkillPoint.get()) {
        presets->onClick.AddListener([] {
            if (OpenSkillPresets) {
                OpenSkillPresets();
            }
        });
    }
    // The floating icon sits under the pointer during a drag. As a raycast target it would take
    // the pointer events meant for the slots below it.
    if (engine::ui::Image* moving = _imgMoving.get()) {
        moving->SetRaycastTarget(false);
        moving->gameObject().SetActive(false);
    }
    SetShown(_waitingPanel.get(), false);
    // Binding follows entry into the world rather than the window opening, so the points are
    // tracked while the window is closed too.
    enteredWorld_ = Subscription(WorldEvents::OnEnteredWorld(), [self] {
        if (UISkillTreeController* tree = self.get()) {
            tree->Bind(MainPlayer::Instance());
        }
    });
    leftWorld_ = Subscription(WorldEvents::OnLeftWorld(), [self] {
        if (UISkillTreeController* tree = self.get()) {
            tree->Unbind();
            // The unlocks belong to the character that left; the next one starts with none until
            // its own list arrives.
            tree->UnlockedSkillIDs.clear();
        }
    });
}

void UISkillTreeController::OnDestroy() {
    Unbind();
}

bool UISkillTreeController::IsOpen() const {
    return gameObject().activeInHierarchy();
}

UISkillInfo* UISkillTreeController::ShownRow(int32_t skillId) const {
    for (const auto& handle : _skillInfos) {
        UISkillInfo* row = handle.get();
        // RefreshList hides a row without clearing its skill, so the active check is what keeps a
        // leftover skill from matching.
        if (row != nullptr && row->gameObject().activeInHierarchy() && row->GetSkillData() != nullptr &&
            row->GetSkillData()->SkillID == skillId) {
            return row;
        }
    }
    return nullptr;
}

bool UISkillTreeController::Unlocked(int32_t unlockId) const {
    return std::find(UnlockedSkillIDs.begin(), UnlockedSkillIDs.end(), unlockId) != UnlockedSkillIDs.end();
}

// --- the local player's points ---

void UISkillTreeController::Bind(MainPlayer* me) {
    // Binding the same player again changes nothing, so both the world event and OnEnable may call
    // this without doubling the subscriptions.
    if (me == nullptr || me == bound_.get()) {
        return;
    }
    // The old player has to be released first, because the tokens that undo its subscriptions are
    // overwritten below.
    Unbind();
    bound_ = engine::Handle<MainPlayer>(me);
    engine::Handle<UISkillTreeController> self(this);
    auto refresh = [self] {
        if (UISkillTreeController* tree = self.get()) {
            tree->RefreshPoints();
        }
    };
    tokens_.free = me->FreeSkillPoints.SubscribeValueChangedWithoutParameters(refresh);
    // tokens_.points has four entries, so SkillPoints must not be longer than that.
    for (std::size_t i = 0; i < me->SkillPoints.size(); ++i) {
        tokens_.points[i] = me->SkillPoints[i].SubscribeValueChangedWithoutParameters(refresh);
    }
    // The skills are taken again before the redraw, since RefreshPoints ends by listing from
    // _skillSource.
    tokens_.info = me->MyInfoSettet.Add([self] {
        if (UISkillTreeController* tree = self.get()) {
            engine::Log::Info("MyInfoSettet");
            tree->TakeSkillSource();
            tree->RefreshPoints();
        }
    });
    // Draws the present state now instead of waiting for the next change.
    TakeSkillSource();
    RefreshPoints();
}

void UISkillTreeController::Unbind() {
    // A player that is already gone has nothing left to unsubscribe from; only the handle is
    // reset.
    if (MainPlayer* me = bound_.get()) {
        me->FreeSkillPoints.UnsubscribeValueChangedWithoutParameters(tokens_.free);
        for (std::size_t i = 0; i < me->SkillPoints.size(); ++i) {
            me->SkillPoints[i].UnsubscribeValueChangedWithoutParameters(tokens_.points[i]);
        }
        me->MyInfoSettet.Remove(tokens_.info);
    }
    // Without this reset, a later Bind of the same player would return early and leave it without
    // subscriptions.
    bound_ = {};
}

void UISkillTreeController::TakeSkillSource() {
    // Copies the shared pointers, so the skills stay alive here even if the controller drops its
    // own. With no controller the list becomes empty.
    _skillSource.clear();
    if (const SkillController* skills = SkillController::instanceSafely()) {
        _skillSource.assign(skills->Skills().begin(), skills->Skills().end());
    }
}

void UISkillTreeController::RefreshPoints() {
    const MainPlayer* me = bound_.get();
    // With no player bound, each count reads 0, which also hides the upgrade buttons and their
    // panel below.
    const int free = me != nullptr ? me->FreeSkillPoints.Value() : 0;
    if (engine::ui::Text* text = _txtFreeSkillPoints.get()) {
        text->SetText(std::to_string(free));
    }
    for (std::size_t i = 0; i < _txtSkillPoints.size(); ++i) {
        engine::ui::Text* text = _txtSkillPoints[i].get();
        if (text != nullptr) {
            text->SetText(me != nullptr && i < me->SkillPoints.size()
                              ? std::to_string(me->SkillPoints[i].Value())
                              : "0");
        }
    }
    for (const auto& button : _btnSkillUpgrade) {
        if (engine::ui::Button* b = button.get()) {
            b->gameObject().SetActive(free != 0);
        }
    }
    SetShown(_skillButtonsPanel.get(), free != 0);
    // Whether a skill is locked depends on level and category points, so the rows are drawn again
    // with the counts.
    RefreshList();
}

void UISkillTreeController::UpgradeCategory(int category) {
    // Only asks the server. No count changes here; the labels follow when the player's observed
    // values do.
    GameSend::Send(vnet::Packets::SKILL_UPGRADE, static_cast<int32_t>(category));
}

void UISkillTreeController::ResetSkills() {
    GameSend::Send(vnet::Packets::SKILL_RESET);
}

// --- the list ---

std::vector<SkillData*> UISkillTreeController::ListedSkills() const {
    // The result holds plain pointers into _skillSource, so it must not be kept past the next
    // TakeSkillSource.
    std::vector<SkillData*> out;
    const MainPlayer* me = MainPlayer::Instance();
    if (me == nullptr) {
        return out;
    }
    const int bClass = me->bClass;
    for (const auto& skill : _skillSource) {
        if (skill != nullptr && skill->ClassID == bClass && skill->CategoryID == SelectedCategory &&
            skill->IsActive) {
            out.push_back(skill.get());
        }
    }
    return out;
}

int UISkillTreeController::LastPage() const {
    return static_cast<int>(ListedSkills().size()) / kRows;
}

void UISkillTreeController::SetPage(int page) {
    // A page outside the range is ignored, which lets the arrow buttons pass CurrentPage plus or
    // minus one unchecked: "previous" on page 0 leaves everything as it was.
    if (page < 0 || page > LastPage()) {
        return;
    }
    CurrentPage = page;
    RefreshList();
}

void UISkillTreeController::SelectCategory(int category) {
    SelectedCategory = category;
    // The new category may have fewer pages than the old one, so the list starts again at the
    // first.
    CurrentPage = 0;
    RefreshList();
}

void UISkillTreeController::RefreshList() {
    const std::vector<SkillData*> listed = ListedSkills();
    // All rows go dark first, so those past the end of the list stay hidden when the loop below
    // skips them.
    for (const auto& row : _skillInfos) {
        if (UISkillInfo* r = row.get()) {
            r->gameObject().SetActive(false);
        }
    }
    for (std::size_t r = 0; r < _skillInfos.size(); ++r) {
        // Pages count from 0: page 2, row 3 gives 2 * 6 + 3 = 15, the sixteenth listed skill. More
        // than kRows row widgets would repeat the start of the next page.
        const std::size_t index = static_cast<std::size_t>(CurrentPage) * kRows + r;
        UISkillInfo* row = _skillInfos[r].get();
        if (row == nullptr || index >= listed.size()) {
            continue;
        }
        row->SetSkillData(listed[index]);
        row->gameObject().SetActive(true);
    }
    if (engine::ui::Text* page = _txtPage.get()) {
        // Shown from 1, while CurrentPage counts from 0.
        page->SetText(std::to_string(CurrentPage + 1));
    }
    if (engine::ui::Text* description = _txtDescription.get()) {
        // The described skill may no longer be on the page, so its text is dropped with each
        // redraw.
        description->SetText("-");
    }
}

void UISkillTreeController::RefreshUnlockRows() {
    for (const auto& row : _skillInfos) {
        UISkillInfo* r = row.get();
        // Only skills that need an unlock can change with the unlock list. Giving such a row its
        // own skill again makes it reread that state, without the page or description being reset
        // as RefreshList would do.
        if (r != nullptr && r->GetSkillData() != nullptr && r->GetSkillData()->NeedUnlockID != 0) {
            r->SetSkillData(r->GetSkillData());
        }
    }
}

void UISkillTreeController::SetDescription(const UISkillInfo& row) {
    const SkillData* skill = row.GetSkillData();
    engine::ui::Text* description = _txtDescription.get();
    if (skill == nullptr || description == nullptr) {
        return;
    }
    // Built from a copy, so the table's description stays unchanged. A requirement of 0 adds no
    // line: level 10 with mana 0 adds only "Req Level : 10".
    std::string text = skill->Description;
    if (skill->NeedLevel > 0) {
        text += fmt::format("\n Req Level : {}", skill->NeedLevel);
    }
    if (skill->NeedMana > 0) {
        text += fmt::format("\n Req Mana : {}", skill->NeedMana);
    }
    description->SetText(text);
}

// --- the window's life ---

void UISkillTreeController::OnEnable() {
    SelectedCategory = 0;
    CurrentPage = 0;
    MainPlayer* me = MainPlayer::Instance();
    // Bind returns early when this player is already bound, so the source and the points are
    // refreshed explicitly here as well.
    Bind(me);
    TakeSkillSource();
    const int bClass = me != nullptr ? me->bClass : 0;
    for (int i = 0; i < kCategories; ++i) {
        const std::string name = CategoryName(bClass, i);
        // Without a player the class is 0, the first name is empty and the loop ends at once,
        // leaving the captions as they were.
        if (name.empty()) {
            break;
        }
        // Both label sets get the same name, each checked against its own length, so a layout may
        // carry fewer labels than categories.
        for (const auto* texts : {&_txtCategoryNames, &_txtCategoryNamesTitle}) {
            if (static_cast<std::size_t>(i) < texts->size()) {
                if (engine::ui::Text* t = (*texts)[static_cast<std::size_t>(i)].get()) {
                    t->SetText(name);
                }
            }
        }
        if (static_cast<std::size_t>(i) < _btnSkillUpgrade.size()) {
            if (engine::ui::Button* b = _btnSkillUpgrade[static_cast<std::size_t>(i)].get()) {
                if (auto* caption = b->gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
                    caption->SetText(name);
                }
            }
        }
    }
    RefreshPoints();
    // The hook is optional, so it is tested before the call. OnDisable makes the matching call
    // with false.
    if (CombatServices::CoverPartyPanel) {
        CombatServices::CoverPartyPanel(true);
    }
}

void UISkillTreeController::OnDisable() {
    // A window closed in the middle of a drag may never see the release, so the icon and both drag
    // sources are cleared here.
    PlaceMoving({}, nullptr, false);
    _dragInfo = nullptr;
    _dragSourceButton = nullptr;
    if (CombatServices::CoverPartyPanel) {
        CombatServices::CoverPartyPanel(false);
    }
}

// --- unlocks ---

bool UISkillTreeController::WaitingForUnlock() const {
    const engine::GameObject* waiting = _waitingPanel.get();
    return waiting != nullptr && waiting->activeSelf();
}

void UISkillTreeController::SkillUnlock(const SkillData& skill) {
    SetShown(_waitingPanel.get(), true);
    // An earlier timer would hide the panel too soon: with requests at 0 and 3 seconds, the first
    // timer would fire at 5, only 2 seconds into the second wait.
    waitingTimer_.Kill();
    engine::Handle<engine::GameObject> waiting = _waitingPanel;
    // Takes the panel down after kUnlockWaitSeconds if no answer does so first. It only ends the
    // wait on screen; the request itself is not withdrawn.
    waitingTimer_ = engine::Tweens::DelayedCall(
        engine::TweenTarget(*this), kUnlockWaitSeconds, [waiting] { SetShown(waiting.get(), false); }, true);
    GameSend::Send(vnet::Packets::UNLOCKED_SKILLS,
                   static_cast<int32_t>(vnet::UNLOCKED_SKILLS_OPCODES::REQ_UNLOCK), skill.SkillID,
                   skill.NeedUnlockID);
}

void UISkillTreeController::ReceivedUnlockedSkills(vnet::PacketReader& reader) {
    using Op = vnet::UNLOCKED_SKILLS_OPCODES;
    // The first integer picks the kind of message and the rest of the layout depends on it, so
    // each case must read its fields in the order they were written.
    switch (static_cast<Op>(reader.ReadInt())) {
        case Op::ALL_SKILLS: {
            const int count = reader.ReadByte();
            // Gathered aside and moved in whole: this message replaces the known unlocks rather
            // than adding to them.
            std::vector<int32_t> ids;
            for (int i = 0; i < count; ++i) {
                ids.push_back(reader.ReadInt());
            }
            UnlockedSkillIDs = std::move(ids);
            RefreshUnlockRows();
            break;
        }
        case Op::REQ_UNLOCK:
            // The answer ends the wait, so the timer goes with the panel; left running, it could
            // hide the panel of a later request. The rest of the message is read by the unlock
            // window.
            waitingTimer_.Kill();
            SetShown(_waitingPanel.get(), false);
            if (UISkillUnlockController* window = UISkillUnlockController::instanceSafely()) {
                window->ReceivedUnlockSkillDatas(reader);
            }
            break;
        case Op::UNLOCK_DATA: {
            // Read only to move past it; the unlock id comes after.
            reader.ReadInt();
            const int32_t unlockId = reader.ReadInt();
            // On false the known unlocks stay as they are. On true the id is added at most once,
            // so a repeated answer leaves no duplicate.
            if (reader.ReadBool()) {
                if (!Unlocked(unlockId)) {
                    UnlockedSkillIDs.push_back(unlockId);
                }
                RefreshUnlockRows();
            }
            break;
        }
        default:
            break;
    }
}

// --- dragging ---

const SkillData* UISkillTreeController::DraggedSkill() const {
    // A drag from a tree row takes precedence; the bar slot is asked only when no row is being
    // dragged.
    if (const UISkillInfo* row = _dragInfo.get()) {
        return row->GetSkillData();
    }
    const UISkillButton* source = _dragSourceButton.get();
    return source != nullptr ? source->GetSkillData() : nullptr;
}

// Sets, moves and shows or hides the drag icon in one step. A null icon keeps the picture it
// already has, so callers can move or hide it without naming the skill again.
void UISkillTreeController::PlaceMoving(engine::Vector2 at, const engine::ui::SpritePtr& icon, bool show) {
    engine::ui::Image* moving = _imgMoving.get();
    if (moving == nullptr) {
        return;
    }
    if (icon != nullptr) {
        moving->SetSprite(icon);
    }
    if (auto* rect = engine::ui::RectTransform::Of(moving->gameObject())) {
        rect->SetPosition({at.x, at.y, 0.0f});
    }
    moving->gameObject().SetActive(show);
}

void UISkillTreeController::OnPointerDown(UISkillInfo& row, engine::ui::PointerEventData& e) {
    SetDescription(row);
    SkillData* skill = row.GetSkillData();
    // A locked or passive skill still shows its description, but it cannot be dragged; clearing
    // the row makes the following OnDrag and OnPointerUp do nothing with it.
    if (skill == nullptr || UISkillInfo::SkillLocked(skill) || skill->IsPassive) {
        _dragInfo = nullptr;
        return;
    }
    // Prepared but kept hidden: the icon appears with the first OnDrag, so a plain click shows
    // nothing.
    PlaceMoving(e.position, skill->Icon, false);
    _dragInfo = &row;
    // Drop targets left from an earlier drag are forgotten, so a click without a drag does not put
    // the skill into the slot hovered last.
    UISkillButton::HoveredSkillButton = nullptr;
    UIGenieDetail::GenieSkillArea = {};
    _dragStarted = false;
}

void UISkillTreeController::OnDrag(engine::ui::PointerEventData& e) {
    const UISkillInfo* row = _dragInfo.get();
    if (row == nullptr || row->GetSkillData() == nullptr) {
        return;
    }
    _dragStarted = true;
    PlaceMoving(e.position, row->GetSkillData()->Icon, true);
}

void UISkillTreeController::OnPointerUp() {
    UISkillInfo* row = _dragInfo.get();
    SkillData* skill = row != nullptr ? row->GetSkillData() : nullptr;
    if (skill != nullptr && !skill->IsPassive) {
        // A hovered bar slot wins; the companion's area is asked only when there is none. A drop
        // on neither changes nothing.
        if (UISkillButton* hovered = UISkillButton::HoveredSkillButton.get()) {
            hovered->SetSkillData(skill);
        } else if (GenieSkillAreaDrop) {
            GenieSkillAreaDrop(*skill);
        }
    }
    PlaceMoving({}, nullptr, false);
    _dragInfo = nullptr;
    _dragStarted = false;
}

void UISkillTreeController::UISkillButtonPointerDown(UISkillButton& button, engine::ui::PointerEventData& e) {
    SkillData* skill = button.GetSkillData();
    if (skill == nullptr || skill->IsPassive) {
        // Nothing to move: an earlier drag from this press is not carried on either.
        _dragSourceButton = nullptr;
        return;
    }
    // Unlike a press on a tree row, this shows the icon at once. The slot also counts itself as
    // hovered, so a release without moving finds source and target equal and changes nothing.
    _dragSourceButton = &button;
    PlaceMoving(e.position, skill->Icon, true);
    UISkillButton::HoveredSkillButton = &button;
}

void UISkillTreeController::UISkillButtonOnDrag(engine::ui::PointerEventData& e) {
    if (_dragSourceButton.get() != nullptr) {
        // The picture was set on the press, so only the position is passed on.
        PlaceMoving(e.position, nullptr, true);
    }
}

void UISkillTreeController::UISkillButtonPointerUp() {
    // Taken before the reset below, which would otherwise lose the slot the drag came from.
    UISkillButton* source = _dragSourceButton.get();
    PlaceMoving({}, nullptr, false);
    _dragSourceButton = nullptr;
    if (source == nullptr) {
        return;
    }
    SkillData* skill = source->GetSkillData();
    UISkillButton* hovered = UISkillButton::HoveredSkillButton.get();
    if (hovered == source) {
        return;
    }
    // The drop moves the skill instead of copying it: the target's previous skill is replaced and
    // the source is emptied. Released over no slot, the skill simply leaves the bar.
    if (hovered != nullptr) {
        hovered->SetSkillData(skill);
    }
    source->SetSkillData(nullptr);
}

}  // namespace game
