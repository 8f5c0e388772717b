// The clan panel's layout: a framed window with the clan's symbol, name and
// grade over a page of nine member rows (name, level, rank, class), the pager,
// and two rows of action buttons; outside a clan, a line saying so and the
// create button. Also the grade table with its arm pieces, the donation list
// and the placement of the clan's windows on the game screen.
#include <string>

#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/layout/LayoutElement.h"
#include "social/SocialLayouts.h"
#include "social/clan/ClanWindows.h"
#include "social/clan/UIClanDonatedUserListPanelController.h"
#include "social/clan/UIClanPanelController.h"
#include "social/clan/UICloakController.h"
#include "world/looks/ItemModelShapes.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::TextAnchor;
using sociallayout::SmallButton;

// Positions in this layout are offsets from the parent's centre, so a window of this size reaches
// 320 to each side and 340 up and down.
constexpr Vector2 kSize{640.f, 680.f};
constexpr float kRowHeight = 34.f;
// Rows are placed downwards from here, one row height plus a gap of 2 apart: the first at 150, the
// second at 114, the ninth at -138.
constexpr float kFirstRowY = 150.f;
constexpr Vector2 kDonatedSize{380.f, 480.f};

// Columns of a member row, by their centre.
constexpr float kNameX = -170.f;
constexpr float kLevelX = 20.f;
constexpr float kRankX = 120.f;
constexpr float kJobX = 225.f;

// Labels in this style ignore the pointer, so a press on a member's name reaches the row's toggle
// behind it.
engine::ui::TextStyle LeftText() {
    engine::ui::TextStyle style = theme::Text().Aligned(TextAnchor::MiddleLeft);
    style.raycastTarget = false;
    return style;
}

// The cell fills the row's height, and x is the centre of the cell, not its left edge.
engine::ui::Text* Cell(GameObject& row, const char* name, float x, float width) {
    engine::ui::Text* text =
        engine::ui::MakeLabel(row, name, {width, kRowHeight}, {x, 0.f}, 18.f, LeftText());
    // Names come from other players: shown as typed, never read as markup.
    text->SetSupportRichText(false);
    return text;
}

// The arm band of a grade tier for one nation, with the glow the five best clans wear.
void RegisterArm(const std::string& name, engine::Color band) {
    // Name and colour are captured by value because the builder is kept under the name and can run
    // after this function has returned.
    engine::Templates::Register(name, [name, band](GameObject& root) {
        root.SetName(name);
        ItemModelShapes::AddShape(root, "Band", "cylinder", {0.f, 0.f, 0.f}, {0.2f, 0.12f, 0.2f}, band);
        // The glow is a separate named child, so it can be switched without touching the band.
        GameObject* fx = GameObject::Create("clanaddon_fx", &root);
        ItemModelShapes::AddShape(*fx, "Glow", "sphere", {0.f, 0.12f, 0.f}, {0.12f, 0.12f, 0.12f},
                                  {1.f, 0.9f, 0.4f, 0.8f});
    });
}

// The asset carries just a template name and an empty JSON object. The shape comes from the
// builder registered under that name, so the two spellings must match.
ItemModel Model(const std::string& name) {
    return std::make_shared<engine::TemplateAsset>(name, nlohmann::json::object());
}

// Ten grades share four arm templates, one low and one high for each nation. The templates are
// registered first, so the names are known before an asset refers to them.
std::vector<ClanGradeDatas> GradeTable() {
    RegisterArm("ClanArm_Nation1_Low", {0.55f, 0.4f, 0.25f, 1.f});
    RegisterArm("ClanArm_Nation1_High", {0.25f, 0.45f, 0.9f, 1.f});
    RegisterArm("ClanArm_Nation2_Low", {0.5f, 0.35f, 0.3f, 1.f});
    RegisterArm("ClanArm_Nation2_High", {0.85f, 0.25f, 0.2f, 1.f});
    // Read with grade - 1, so the list needs one entry for each pass of the loop below, in rising
    // order of grade.
    const char* names[] = {"Training", "Accredited 1", "Accredited 2", "Accredited 3", "Accredited 4",
                           "Royal 1",  "Royal 2",      "Royal 3",      "Royal 4",      "Royal 5"};
    std::vector<ClanGradeDatas> grades;
    for (int32_t grade = 1; grade <= 10; ++grade) {
        // Grades 1 to 5, Training and the Accredited ones, take the low arm; 6 to 10, the Royal
        // ones, take the high arm.
        const bool high = grade > 5;
        // Higher grades get a brighter icon: 0.41 for grade 1 up to 0.95 for grade 10, which stays
        // below the limit of 1 for a colour channel.
        const float shade = 0.35f + 0.06f * static_cast<float>(grade);
        ClanGradeDatas data;
        data.Grade = grade;
        data.GradeName = names[grade - 1];
        // The grade is part of the sprite's name, so each colour gets a name of its own.
        data.GradeIcon = SwatchSprite("ClanGrade" + std::to_string(grade), {shade, shade * 0.8f, 0.2f, 1.f});
        data.NationOneGradeArmObject = Model(high ? "ClanArm_Nation1_High" : "ClanArm_Nation1_Low");
        data.NationTwoGradeArmObject = Model(high ? "ClanArm_Nation2_High" : "ClanArm_Nation2_Low");
        grades.push_back(std::move(data));
    }
    return grades;
}

GameObject* Inline(GameObject& root, const char* name) {
    GameObject* inner = engine::ui::MakeStretchedChild(root, name);
    // The top edge comes down by 52 to leave the title bar free. That also moves the page's
    // centre, from which its children are placed, 26 below the window's.
    RectTransform::Of(*inner)->SetOffsetMax({0.f, -52.f});
    return inner;
}

void BuildDonateLine(GameObject& root) {
    root.AddComponent<RectTransform>()->SetSizeDelta({kDonatedSize.x - 32.f, 28.f});
    // The column's layout reads this minimum, so the line keeps its height when the list grows
    // long.
    root.AddComponent<engine::ui::LayoutElement>()->minHeight = 28.f;
    auto* line = root.AddComponent<UIClanDonateLineElement>();
    // The name covers -170 to 50 and the points 55 to 165, so the two do not overlap and both fit
    // the line's 348 units.
    line->_txtName = engine::ui::MakeLabel(root, "txtName", {220.f, 28.f}, {-60.f, 0.f}, 17.f, LeftText());
    // Player names are shown as typed here too, so tags in a name have no effect.
    line->_txtName->SetSupportRichText(false);
    engine::ui::TextStyle right = theme::Text().Aligned(TextAnchor::MiddleRight);
    right.raycastTarget = false;
    line->_txtDonatedLoyalty =
        engine::ui::MakeLabel(root, "txtDonatedLoyalty", {110.f, 28.f}, {110.f, 0.f}, 17.f, right);
}

}  // namespace

void BuildClanPanel(GameObject& root) {
    sociallayout::FramedWindow(root, kSize, "Clan");
    auto* panel = root.AddComponent<UIClanPanelController>();
    panel->_btnClose = sociallayout::CloseButton(root, kSize);
    panel->_clanGradeDatas = GradeTable();
    // The fallback grade uses 0, a number the table never holds because its grades start at 1. It
    // gets a name and an icon but no arm models.
    panel->_unkownGradeData.Grade = 0;
    panel->_unkownGradeData.GradeName = "No Grade";
    panel->_unkownGradeData.GradeIcon = SwatchSprite("ClanGradeUnknown", {0.35f, 0.35f, 0.38f, 1.f});

    // The clan page and the page for players without a clan are built over the same area, and
    // neither is hidden here. The panel gets both objects so that it can switch between them.
    GameObject* clan = Inline(root, "ClanInline");
    panel->_clanInline = clan;
    GameObject* symbol = engine::ui::MakeChild(*clan, "imgClanSymbol", {56.f, 56.f}, {-270.f, 236.f});
    panel->_imgClanSymbol = engine::ui::AddImage(*symbol, engine::Color::white());
    engine::ui::TextStyle title = theme::TitleText().Aligned(TextAnchor::MiddleLeft);
    title.raycastTarget = false;
    panel->_txtClanName =
        engine::ui::MakeLabel(*clan, "txtClanName", {300.f, 30.f}, {-80.f, 250.f}, 22.f, title);
    panel->_txtClanName->SetSupportRichText(false);
    panel->_txtGrade =
        engine::ui::MakeLabel(*clan, "txtGrade", {300.f, 26.f}, {-80.f, 222.f}, 18.f, LeftText());
    engine::ui::MakeLabel(*clan, "lblOnline", {90.f, 26.f}, {150.f, 250.f}, 17.f, LeftText(), "Online");
    panel->_txtTotalOnlineMembers = engine::ui::MakeLabel(*clan, "txtTotalOnlineMembers", {80.f, 26.f},
                                                          {250.f, 250.f}, 17.f, LeftText(), "0");
    engine::ui::MakeLabel(*clan, "lblMembers", {90.f, 26.f}, {150.f, 222.f}, 17.f, LeftText(), "Members");
    panel->_txtNumberOfMembers = engine::ui::MakeLabel(*clan, "txtNumberOfMembers", {80.f, 26.f},
                                                       {250.f, 222.f}, 17.f, LeftText(), "0/0");

    engine::ui::TextStyle head = theme::MutedText().Aligned(TextAnchor::MiddleLeft);
    head.raycastTarget = false;
    const std::pair<const char*, float> headers[] = {
        {"Name", kNameX}, {"Level", kLevelX}, {"Rank", kRankX}, {"Class", kJobX}};
    // A caption also names its object, as in hdrLevel. The headings take their x from the
    // constants the cells use, so moving a column moves both.
    for (const auto& [caption, x] : headers) {
        engine::ui::MakeLabel(*clan, std::string("hdr") + caption, {100.f, 26.f}, {x, 184.f}, 16.f, head,
                              caption);
    }
    for (std::size_t i = 0; i < UIClanPanelController::kRows; ++i) {
        GameObject* object =
            engine::ui::MakeChild(*clan, "Member" + std::to_string(i), {kSize.x - 32.f, kRowHeight},
                                  {0.f, kFirstRowY - static_cast<float>(i) * (kRowHeight + 2.f)});
        auto* row = object->AddComponent<UIClanMemberElement>();
        // No toggle group is passed, unlike the shops' rows, so this layout does not itself limit
        // the choice to one row.
        row->_toggle = engine::ui::AddToggle(*object, "", theme::Tab());
        // The shifts and widths keep the cells apart: name -230 to -30, level 10 to 70, rank 105
        // to 195, class 210 to 300. The row ends at 304, so a wider class cell would stick out.
        row->_txtName = Cell(*object, "txtName", kNameX + 40.f, 200.f);
        row->_txtLevel = Cell(*object, "txtLevel", kLevelX + 20.f, 60.f);
        row->_txtRank = Cell(*object, "txtRank", kRankX + 30.f, 90.f);
        row->_txtJob = Cell(*object, "txtJob", kJobX + 30.f, 90.f);
        // Rows start hidden, so a page with few members shows no blank rows to press.
        object->SetActive(false);
        // Added from top to bottom, so an index in this list is also the row's place on the page.
        panel->_memberElements.emplace_back(row);
    }

    // The 9 is the row count written out and has to change together with kRows, or the pager would
    // overlap the rows or drift from them. Here it gives 150 - 324 - 14 = -188.
    const float pagerY = kFirstRowY - 9.f * (kRowHeight + 2.f) - 14.f;
    panel->_btnPreviousPage = SmallButton(*clan, "btnPreviousPage", "<", {44.f, 32.f}, {-70.f, pagerY});
    engine::ui::TextStyle pageStyle = theme::Text();
    pageStyle.raycastTarget = false;
    panel->_txtPage =
        engine::ui::MakeLabel(*clan, "txtPage", {80.f, 32.f}, {0.f, pagerY}, 19.f, pageStyle, "1");
    panel->_btnNextPage = SmallButton(*clan, "btnNextPage", ">", {44.f, 32.f}, {70.f, pagerY});

    const float firstY = pagerY - 44.f;
    // Six buttons of 96 at steps of 102 leave gaps of 6 and run from -303 to 303, which nearly
    // fills the window's width.
    const Vector2 button{96.f, 34.f};
    panel->_btnRefresh = SmallButton(*clan, "btnRefresh", "Refresh", button, {-255.f, firstY});
    // The field _knights holds the Invite button, and _btnJoin further down holds the one
    // captioned Party.
    panel->_knights =
        SmallButton(*clan, "btnInvite", "Invite", button, {-153.f, firstY}, theme::Action::Main);
    panel->_btnJoin = SmallButton(*clan, "btnJoin", "Party", button, {-51.f, firstY});
    panel->_btnPrivate = SmallButton(*clan, "btnPrivate", "PM", button, {51.f, firstY});
    panel->_btnAppoint = SmallButton(*clan, "btnAppoint", "Promote", button, {153.f, firstY});
    engine::ui::Text* banText = nullptr;
    // Built with MakeButton because that call also hands back the caption's text object, which the
    // panel keeps so that the word Leave can be replaced.
    panel->_btnBan = engine::ui::MakeButton(*clan, "btnBan", "Leave", button, {255.f, firstY},
                                            theme::Button(theme::Action::Refuse, 17.f), &banText);
    panel->_txtBanText = banText;
    // Everything from the pager down hangs on pagerY: the button rows lie at -232 and -274, so
    // moving the member rows moves them too.
    const float secondY = firstY - 42.f;
    panel->_btnDonatedList =
        SmallButton(*clan, "btnDonatedList", "Donations", {110.f, 34.f}, {-240.f, secondY});
    panel->_btnClanBank = SmallButton(*clan, "btnClanBank", "Clan Bank", {110.f, 34.f}, {-120.f, secondY});
    panel->_btnUpgradeClan =
        SmallButton(*clan, "btnUpgradeClan", "Upgrade", {110.f, 34.f}, {0.f, secondY}, theme::Action::Main);
    // The menu sits on the clan page and not on the window, so it is inactive along with its two
    // buttons whenever that page is hidden.
    auto* menu = clan->AddComponent<UICloakMenu>();
    menu->_btnCloak = SmallButton(*clan, "btnCloak", "Cape", {110.f, 34.f}, {120.f, secondY});
    menu->_btnSymbol = SmallButton(*clan, "btnSymbol", "Symbol", {110.f, 34.f}, {240.f, secondY});

    GameObject* noClan = Inline(root, "NoClanInline");
    panel->_noClanInline = noClan;
    engine::ui::TextStyle note = theme::Text();
    note.raycastTarget = false;
    engine::ui::MakeLabel(*noClan, "txtNoClan", {420.f, 30.f}, {0.f, 60.f}, 20.f, note,
                          "You are not in a clan.");
    panel->_btnCreateClan =
        SmallButton(*noClan, "btnCreateClan", "Create Clan", {160.f, 38.f}, {0.f, 0.f}, theme::Action::Main);
}

void BuildClanDonatedListPanel(GameObject& root) {
    sociallayout::FramedWindow(root, kDonatedSize, "Clan War Points");
    auto* panel = root.AddComponent<UIClanDonatedUserListPanelController>();
    panel->_linesParent = sociallayout::ListColumn(root, "Lines", 60.f, 58.f, 2.f);
    // The line's prefab is a function that builds one line on the object it is given, not a stored
    // object.
    panel->_linePrefab = &BuildDonateLine;
    panel->_btnOK = SmallButton(root, "btnOK", "OK", {110.f, 36.f}, {0.f, -kDonatedSize.y / 2.f + 32.f},
                                theme::Action::Main);
}

engine::GameObject* BuildClanWindows(GameObject& parent) {
    const auto centred = [&parent](const char* name, Vector2 size, Vector2 at) {
        GameObject* object = engine::ui::MakeChild(parent, name, size, at);
        return object;
    };
    GameObject* panel = centred("UIClanPanel", kSize, {0.f, 40.f});
    BuildClanPanel(*panel);
    // At 520 the list's left edge is at 330, which leaves 10 between it and the clan panel's right
    // edge at 320.
    BuildClanDonatedListPanel(*centred("UIClanDonatedList", kDonatedSize, {520.f, 40.f}));
    // The size repeats the one BuildCloakWindow uses for its frame, and the symbol shop below does
    // the same; change both places together. The shops are centred on the clan panel and come
    // after it among the siblings, so they are drawn over it.
    BuildCloakWindow(*centred("UICloak", {560.f, 520.f}, {0.f, 40.f}));
    BuildCloakSymbolWindow(*centred("UICloakSymbol", {560.f, 480.f}, {0.f, 40.f}));
    return panel;
}

}  // namespace game
