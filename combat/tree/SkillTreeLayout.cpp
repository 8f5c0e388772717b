/*
 * Builds the skill tree window in code, piece by piece, and hands each widget to the controller
 * that fills it later. BuildSkillTree makes the frame and tree components first, then hangs
 * categories, skill rows, paging, points and description under the window and stores pointers to
 * them in the tree. Small helpers make the labels, buttons and rows, and a second window for
 * unlocking is built beside the first. At the end the opener button and the companion panel's
 * static hooks are tied to the window through a handle, and the window is put to sleep.
 */
#include "combat/tree/SkillTreeLayout.h"

#include <string>

#include "combat/TopLeftChild.h"
#include "combat/genie/UIGenieDetail.h"
#include "combat/tree/UISkillInfo.h"
#include "combat/tree/UISkillTreeController.h"
#include "combat/tree/UISkillUnlockController.h"
#include "combat/tree/UISkillUnlockItemBase.h"
#include "core/ui/theme/Palette.h"
#include "core/ui/theme/Theme.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;

// The positions below are worked out for this size, so a change here means checking the columns:
// the rows start at x 20, the points and description at x 470.
constexpr Vector2 kWindow{900.f, 700.f};
// Rows are stacked with a gap of 6, which makes 78 from one row to the next. The list's height and
// the paging buttons' place are computed from the same sum.
constexpr Vector2 kRow{430.f, 72.f};
constexpr float kIcon = 56.f;

// Makes a label placed by its centre, as an offset from its parent's centre with y upward. Buttons
// and boxes here go by their top left corner instead, so the two kinds of coordinates must not be
// mixed.
engine::ui::Text* Label(GameObject& parent, const std::string& name, Vector2 size, Vector2 at, float fontSize,
                        TextAnchor anchor = TextAnchor::MiddleLeft, const std::string& text = {}) {
    engine::ui::TextStyle style = theme::Text().Aligned(anchor);
    // Text takes no pointer events, so a press on a label reaches the row or button behind it.
    style.raycastTarget = false;
    engine::ui::Text* t = engine::ui::MakeLabel(parent, name, size, at, fontSize, style, text);
    // Names and descriptions are shown letter by letter, even if they contain something that looks
    // like a tag.
    t->SetSupportRichText(false);
    return t;
}

// Makes a button placed by its top left corner, measured from the parent's top left. Since y
// points up, places further down have a negative y, as in {470, -424}.
engine::ui::Button* Button(GameObject& parent, const std::string& name, const std::string& caption,
                           Vector2 size, Vector2 topLeft, theme::Action action = theme::Action::Normal) {
    engine::ui::Button* b =
        engine::ui::MakeButton(parent, name, caption, size, {}, theme::Button(action, 17.f));
    auto* rect = RectTransform::Of(b->gameObject());
    rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
    rect->SetPivot({0.f, 1.f});
    // Set after the anchors and the pivot, because the position is measured between those two.
    rect->SetAnchoredPosition(topLeft);
    return b;
}

// The picture of a skill not yet learnt: a dim square with a bar across.
engine::ui::SpritePtr LockedPicture() {
    // Made on the first call and shared afterwards, so all the rows show one and the same sprite.
    static const engine::ui::SpritePtr picture = [] {
        constexpr int kSize = 16;
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // The bar covers x 3 to 12 and y 6 to 9 of the 16 by 16 square. The pixel at (3,
                // 6) becomes {200, 200, 120, 255}, the one at (0, 0) {60, 60, 70, 255}.
                const bool bar = y >= 6 && y <= 9 && x >= 3 && x <= 12;
                const std::uint8_t v = bar ? 200 : 60;
                rgba.insert(rgba.end(), {v, v, static_cast<std::uint8_t>(bar ? 120 : 70), 255});
            }
        }
        return engine::ui::Sprite::FromPixels("skilltree_locked", kSize, kSize, std::move(rgba));
    }();
    return picture;
}

// Builds one skill row and fills the fields its UISkillInfo works with. Row 2 sits at y = -156,
// two steps of 78 down, and is named "SkillInfo3", as the names count from 1.
UISkillInfo* Row(GameObject& list, int index) {
    GameObject* o = MakeTopLeftChild(list, "SkillInfo" + std::to_string(index + 1), kRow,
                                     {0.f, -static_cast<float>(index) * (kRow.y + 6.f)});
    // The background takes the pointer for the whole row, since the icon and the name let it
    // through. Without it a drag could not begin on them.
    engine::ui::AddImage(*o, palette::kPanelDeep)->SetRaycastTarget(true);
    auto* row = o->AddComponent<UISkillInfo>();
    GameObject* icon = MakeTopLeftChild(*o, "Icon", {kIcon, kIcon}, {8.f, -8.f});
    row->_imgSkillIcon = engine::ui::AddImage(*icon, Color::white());
    row->_imgSkillIcon->SetRaycastTarget(false);
    row->_lockedImage = LockedPicture();
    row->_txtSkillName = Label(*o, "txtSkillName", {230.f, 30.f}, {-25.f, 0.f}, 20.f);
    // The button starts at x 320 and is 100 wide, which leaves 10 to the row's right edge; 16 from
    // the top centres its height of 40 in the 72 of the row.
    row->_btnUnlock =
        Button(*o, "btnUnlock", "Unlock", {100.f, 40.f}, {kRow.x - 110.f, -16.f}, theme::Action::Main);
    // Hidden until SetSkillData finds a skill that can be unlocked.
    row->_btnUnlock->gameObject().SetActive(false);
    return row;
}

// Builds one line for a needed item: icon, name and count. It is returned inactive, so it stays
// out of sight until it is filled and switched on.
UISkillUnlockItemBase* UnlockRow(GameObject& parent) {
    GameObject* o = engine::ui::MakeChild(parent, "NeedItem", {360.f, 44.f});
    auto* row = o->AddComponent<UISkillUnlockItemBase>();
    GameObject* icon = MakeTopLeftChild(*o, "Icon", {40.f, 40.f}, {0.f, -2.f});
    row->_imgIcon = engine::ui::AddImage(*icon, Color::white());
    row->_imgIcon->SetRaycastTarget(false);
    row->_txtItemName = Label(*o, "txtItemName", {220.f, 30.f}, {-40.f, 0.f}, 17.f);
    row->_txtItemCount = Label(*o, "txtItemCount", {80.f, 30.f}, {130.f, 0.f}, 17.f, TextAnchor::MiddleRight);
    o->SetActive(false);
    return row;
}

// Builds the window that asks before a skill is unlocked and wires it to its controller.
// Everything below the skill's picture and name sits in one column, so the contents can grow with
// the number of needed items.
void BuildUnlockWindow(GameObject& interfaceRoot) {
    GameObject* window = engine::ui::MakePanel(interfaceRoot, "UISkillUnlock", {420.f, 400.f}, {380.f, 20.f},
                                               theme::Panel(), std::string("Unlock Skill"));
    auto* unlock = window->AddComponent<UISkillUnlockController>();
    GameObject* skill = MakeTopLeftChild(*window, "Skill", {kIcon, kIcon}, {24.f, -56.f});
    unlock->_imgSkill = engine::ui::AddImage(*skill, Color::white());
    unlock->_txtSkillName = Label(*window, "txtSkillName", {300.f, 30.f}, {40.f, 116.f}, 21.f);
    GameObject* body = MakeTopLeftChild(*window, "Body", {380.f, 260.f}, {20.f, -124.f});
    auto* column = body->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->childControlWidth = true;
    column->childControlHeight = false;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    column->SetSpacing(6.f);
    GameObject* needs = engine::ui::MakeChild(*body, "NeedItems", {380.f, 30.f});
    Label(*needs, "Text", {380.f, 30.f}, {}, 18.f, TextAnchor::MiddleLeft, "It needs:");
    unlock->_needItems = needs;
    unlock->_rowsParent = body;
    // Item lines are made on demand by this function. It captures nothing, so it stays valid long
    // after the building is done.
    unlock->_rowTemplate = [](GameObject& parent) { return UnlockRow(parent); };
    GameObject* buttons = engine::ui::MakeChild(*body, "UnlockPanel", {380.f, 48.f});
    unlock->_btnUnlock = engine::ui::MakeButton(*buttons, "btnUnlock", "Unlock", {160.f, 44.f}, {-90.f, 0.f},
                                                theme::Button(theme::Action::Main, 19.f));
    unlock->_btnCancel = engine::ui::MakeButton(*buttons, "btnCancel", "Cancel", {160.f, 44.f}, {90.f, 0.f},
                                                theme::Button(theme::Action::Refuse, 19.f));
    unlock->_unlockPanel = buttons;
}

}  // namespace

// Builds everything under `interfaceRoot` and returns the frame that opens and closes the tree.
// The window stays active while it is put together and is switched off only at the end.
UIWindow* BuildSkillTree(GameObject& interfaceRoot) {
    GameObject* window = engine::ui::MakePanel(interfaceRoot, "UISkillTree", kWindow, {380.f, 20.f},
                                               theme::Panel(), std::string("Skills"));
    auto* frame = window->AddComponent<UIWindow>();
    auto* tree = window->AddComponent<UISkillTreeController>();

    // The categories: the skills learnt by level first, then the class's four.
    for (int i = 0; i <= UISkillTreeController::kCategories; ++i) {
        // Receives the button's text object. Only the class categories keep it, as their names are
        // filled in later, so _txtCategoryNames[i - 1] belongs to _btnCategories[i].
        engine::ui::Text* caption = nullptr;
        engine::ui::Button* b =
            engine::ui::MakeButton(*window, "btnCategory" + std::to_string(i), i == 0 ? "Basic" : "",
                                   {160.f, 40.f}, {}, theme::Button(theme::Action::Normal, 17.f), &caption);
        auto* rect = RectTransform::Of(b->gameObject());
        rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        rect->SetPivot({0.f, 1.f});
        // Buttons of 160 with a step of 172 leave gaps of 12. The fifth one, i = 4, starts at 708
        // and ends at 868, inside the window's 900.
        rect->SetAnchoredPosition({20.f + static_cast<float>(i) * 172.f, -56.f});
        tree->_btnCategories.emplace_back(b);
        if (i > 0) {
            tree->_txtCategoryNames.emplace_back(caption);
        }
    }

    // Room for six rows, 6 * 78 = 468. The same six is used for pagingTop below, so a change of
    // kRows has to be carried into both places.
    GameObject* list = MakeTopLeftChild(*window, "SkillList", {kRow.x, 6.f * (kRow.y + 6.f)}, {20.f, -110.f});
    for (int r = 0; r < UISkillTreeController::kRows; ++r) {
        tree->_skillInfos.emplace_back(Row(*list, r));
    }
    // Six below the end of the list: -110 - 468 - 6 = -584.
    const float pagingTop = -110.f - 6.f * (kRow.y + 6.f) - 6.f;
    tree->_btnPrevPage = Button(*window, "btnPrevPage", "<", {60.f, 40.f}, {20.f, pagingTop});
    // A label is placed by its centre, so this holder gives the page number a top left corner in
    // line with the buttons on both sides.
    GameObject* pageHolder = MakeTopLeftChild(*window, "PageHolder", {80.f, 40.f}, {90.f, pagingTop});
    tree->_txtPage = Label(*pageHolder, "txtPage", {80.f, 40.f}, {}, 20.f, TextAnchor::MiddleCenter, "1");
    tree->_btnNextPage = Button(*window, "btnNextPage", ">", {60.f, 40.f}, {180.f, pagingTop});

    // The points, with the buttons that spend one in a category.
    GameObject* points = MakeTopLeftChild(*window, "Points", {410.f, 300.f}, {470.f, -110.f});
    engine::ui::AddImage(*points, palette::kPanelDeep)->SetRaycastTarget(false);
    Label(*points, "FreeLabel", {200.f, 34.f}, {-95.f, 125.f}, 19.f, TextAnchor::MiddleLeft, "Free points");
    tree->_txtFreeSkillPoints = Label(*points, "txtFreeSkillPoints", {80.f, 34.f}, {150.f, 125.f}, 22.f,
                                      TextAnchor::MiddleRight, "0");
    GameObject* upgrades = MakeTopLeftChild(*points, "SkillButtonsPanel", {160.f, 240.f}, {240.f, -50.f});
    // The plus buttons share this one parent, so the controller can show or hide them together
    // without touching the points.
    tree->_skillButtonsPanel = upgrades;
    for (int i = 0; i < UISkillTreeController::kCategories; ++i) {
        // The title and points of a category hang under the points box, but its plus button hangs
        // under the panel, which itself begins at -50. Adding 50 evens that out: for i = 1 the
        // line is at -108 and the button at -58 in the panel, again -108 in the box.
        const float top = -50.f - static_cast<float>(i) * 58.f;
        GameObject* line =
            MakeTopLeftChild(*points, "Category" + std::to_string(i + 1), {230.f, 48.f}, {10.f, top});
        // The three lists are filled in step, so one index means the same category in the titles,
        // the points and the plus buttons.
        tree->_txtCategoryNamesTitle.emplace_back(
            Label(*line, "txtTitle", {150.f, 48.f}, {-40.f, 0.f}, 18.f));
        tree->_txtSkillPoints.emplace_back(
            Label(*line, "txtSkillPoints", {60.f, 48.f}, {85.f, 0.f}, 22.f, TextAnchor::MiddleRight, "0"));
        tree->_btnSkillUpgrade.emplace_back(Button(*upgrades, "btnSkillUpgrade" + std::to_string(i + 1), "+",
                                                   {160.f, 48.f}, {0.f, top + 50.f}, theme::Action::Main));
    }
    tree->_btnSkillReset = Button(*window, "btnSkillReset", "Reset points", {190.f, 44.f}, {470.f, -424.f},
                                  theme::Action::Refuse);
    tree->_btnSaveSkillPoint =
        Button(*window, "btnSaveSkillPoint", "Presets", {190.f, 44.f}, {690.f, -424.f});

    GameObject* description = MakeTopLeftChild(*window, "Description", {410.f, 200.f}, {470.f, -480.f});
    engine::ui::AddImage(*description, palette::kPanelDeep)->SetRaycastTarget(false);
    tree->_txtDescription =
        Label(*description, "txtDescription", {390.f, 190.f}, {}, 17.f, TextAnchor::UpperLeft, "-");

    GameObject* waiting = engine::ui::MakeStretchedChild(*window, "WaitingPanel");
    // The dark sheet covers the window and takes the pointer, so that nothing beneath it can be
    // pressed while it is up.
    engine::ui::AddImage(*waiting, Color{0.f, 0.f, 0.f, 0.55f})->SetRaycastTarget(true);
    Label(*waiting, "Text", {400.f, 40.f}, {}, 22.f, TextAnchor::MiddleCenter, "Asking the server...");
    tree->_waitingPanel = waiting;

    // Made after the waiting sheet, so it lies above it and the window can still be closed during
    // a wait. Its right edge is at 896, 4 from the window's.
    GameObject* closeHolder =
        MakeTopLeftChild(*window, "CloseHolder", {44.f, 40.f}, {kWindow.x - 48.f, -4.f});
    frame->_btnClose = engine::ui::MakeButton(*closeHolder, "btnClose", "X", {44.f, 40.f}, {},
                                              theme::Button(theme::Action::Refuse, 20.f));

    // Follows the pointer while a skill is dragged; never in the way of the slot under it.
    GameObject* moving = engine::ui::MakeChild(*window, "Moving", {kIcon, kIcon});
    tree->_imgMoving = engine::ui::AddImage(*moving, Color::white());
    tree->_imgMoving->SetRaycastTarget(false);

    BuildUnlockWindow(interfaceRoot);

    // The tree's own button on the game screen, beside the bag's, for a screen without a task bar.
    GameObject* opener = engine::ui::MakeChild(interfaceRoot, "SkillTreeButtonPlace", {120.f, 56.f});
    auto* openerRect = RectTransform::Of(*opener);
    // Held to the bottom right corner of the screen, so it keeps its place there at any width. Its
    // right edge is 154 from the screen's, which leaves that space for the bag's button.
    openerRect->SetAnchors({1.f, 0.f}, {1.f, 0.f});
    openerRect->SetPivot({1.f, 0.f});
    openerRect->SetAnchoredPosition({-154.f, 24.f});
    engine::ui::Button* open = engine::ui::MakeButton(*opener, "btnSkills", "Skills", {120.f, 56.f}, {},
                                                      theme::Button(theme::Action::Main, 22.f));
    // The listener and the static hooks can outlive the window. A handle turns null when its
    // object is gone, so each of them asks it again on every call and does nothing without a
    // window.
    engine::Handle<UIWindow> handle(frame);
    // One button for both ways: it closes an open tree and opens a closed one. The hooks below
    // each go one way and do nothing if the tree is already in that state.
    open->onClick.AddListener([handle] {
        if (UIWindow* w = handle.get()) {
            w->IsShown() ? w->Close() : w->Open();
        }
    });
    tree->_btnOpenTree = open;
    // The companion's panel opens the tree beside it, so its slots can take skills from the rows. Set
    // here, since the window sleeps until it is first shown.
    UIGenieDetail::OpenSkillTree = [handle] {
        if (UIWindow* w = handle.get(); w != nullptr && !w->IsShown()) {
            w->Open();
        }
    };
    UIGenieDetail::CloseSkillTree = [handle] {
        if (UIWindow* w = handle.get(); w != nullptr && w->IsShown()) {
            w->Close();
        }
    };
    // A window that no longer exists counts as closed.
    UIGenieDetail::SkillTreeOpen = [handle] {
        const UIWindow* w = handle.get();
        return w != nullptr && w->IsShown();
    };
    // Last, once the parts are wired. The opener hangs under the interface root and not under the
    // window, so it stays visible to wake it.
    window->SetActive(false);
    return frame;
}

}  // namespace game
