// The cape and symbol shops' layouts: a framed window with the catalogue's
// rows (a picture and a name each; capes beside frames in the cape shop), the
// chosen piece drawn at the right with its requirements under it, the buy
// button and the waiting cover that stands until the server answers.
#include <string>

#include "core/ui/theme/Theme.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "social/SocialLayouts.h"
#include "social/clan/UICloakController.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::TextAnchor;
using sociallayout::SmallButton;

// With the gap of 6 added in Rows, entries are 50 apart.
constexpr float kRowHeight = 44.f;

// One row per catalogue entry, in a column starting under the title bar; picked one at a time.
template <class Entry>
std::vector<engine::Handle<UICloakElement>> Rows(GameObject& root, const char* prefix,
                                                 const std::vector<Entry>& entries, float x, float top,
                                                 std::string Entry::*name) {
    // The group lives on a child object of its own, named after the prefix, so the cape and frame
    // columns of one window keep separate choices.
    auto* group =
        GameObject::Create(std::string(prefix) + "Group", &root)->AddComponent<engine::ui::ToggleGroup>();
    // Lets a column have nothing chosen: pressing the chosen row again clears it.
    group->allowSwitchOff = true;
    engine::ui::TextStyle style = theme::Text().Aligned(TextAnchor::MiddleLeft);
    style.raycastTarget = false;
    std::vector<engine::Handle<UICloakElement>> rows;
    // A column with its top at 170 puts its entries at 170, 120, 70 and so on. An empty catalogue
    // yields an empty list.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        GameObject* object = engine::ui::MakeChild(root, prefix + std::to_string(i), {170.f, kRowHeight},
                                                   {x, top - static_cast<float>(i) * (kRowHeight + 6.f)});
        auto* row = object->AddComponent<UICloakElement>();
        row->_toggle = engine::ui::AddToggle(*object, "", theme::Tab(), group);
        GameObject* icon = engine::ui::MakeChild(*object, "imgIcon", {32.f, 32.f}, {-62.f, 0.f});
        row->_imgIcon = engine::ui::AddImage(*icon, engine::Color::white());
        // Picture and label both ignore the pointer, so a press on either one reaches the row's
        // toggle.
        row->_imgIcon->SetRaycastTarget(false);
        row->_txtName = engine::ui::MakeLabel(*object, "txtName", {118.f, kRowHeight}, {22.f, 0.f}, 16.f,
                                              style, entries[i].*name);
        // Rows are added in catalogue order, so a row's index is also the index of its entry.
        rows.emplace_back(row);
    }
    return rows;
}

engine::ui::Text* Description(GameObject& root, Vector2 at) {
    engine::ui::TextStyle style = theme::Text().Aligned(TextAnchor::UpperLeft);
    style.raycastTarget = false;
    return engine::ui::MakeLabel(root, "txtDescription", {220.f, 90.f}, at, 16.f, style);
}

// Covers the whole window with a dark sheet. Its image, unlike the pictures, still takes the
// pointer, so while shown it can catch presses meant for the buttons beneath.
GameObject* WaitingPanel(GameObject& root, Vector2 size) {
    GameObject* cover = engine::ui::MakeChild(root, "WaitingPanel", size);
    engine::ui::AddImage(*cover, {0.f, 0.f, 0.f, 0.6f});
    engine::ui::TextStyle style = theme::TitleText();
    style.raycastTarget = false;
    engine::ui::MakeLabel(*cover, "txtWaiting", {size.x, 40.f}, {0.f, 0.f}, 22.f, style, "Please wait...");
    cover->SetActive(false);
    return cover;
}

engine::ui::Image* Picture(GameObject& root, const char* name, Vector2 size, Vector2 at) {
    GameObject* object = engine::ui::MakeChild(root, name, size, at);
    engine::ui::Image* image = engine::ui::AddImage(*object, engine::Color::white());
    image->SetRaycastTarget(false);
    // Hidden at first, since an image without a sprite would stand there as a white block.
    object->SetActive(false);
    return image;
}

}  // namespace

void BuildCloakWindow(GameObject& root) {
    const Vector2 size{560.f, 520.f};
    sociallayout::FramedWindow(root, size, "Clan Cape");
    auto* window = root.AddComponent<UICloakController>();
    // The catalogues must be in place before the rows are built from them. Entries added
    // afterwards get no row.
    window->_cloaks = ClanCapeCatalogue();
    window->_cloakFrames = ClanCapeFrameCatalogue();
    window->_btnClose = sociallayout::CloseButton(root, size);
    const float top = size.y / 2.f - 90.f;
    // Capes cover -260 to -90 and frames -80 to 90, which leaves the right side, from 120 on, to
    // the preview.
    window->_cloakElements = Rows(root, "Cape", window->_cloaks, -175.f, top, &CloakData::Name);
    window->_cloakFrameElements = Rows(root, "Frame", window->_cloakFrames, 5.f, top, &CloakFrameData::Name);
    // The order matters, as later siblings are drawn on top: frame, then cape, then symbol. The
    // cape is 18 smaller each way, so 9 of the frame shows on every side.
    window->_imgPreviewFrame = Picture(root, "imgPreviewFrame", {130.f, 190.f}, {185.f, top - 70.f});
    window->_imgPreviewCape = Picture(root, "imgPreviewCape", {112.f, 172.f}, {185.f, top - 70.f});
    window->_imgPreviewSymbol = Picture(root, "imgPreviewSymbol", {44.f, 44.f}, {185.f, top - 50.f});
    window->_txtCloakDescription = Description(root, {150.f, -120.f});
    window->_btnBuy =
        SmallButton(root, "btnBuy", "Buy", {140.f, 38.f}, {0.f, -size.y / 2.f + 34.f}, theme::Action::Main);
    // Built last so that it lies over everything else in the window.
    window->_waitingPanel = WaitingPanel(root, size);
}

void BuildCloakSymbolWindow(GameObject& root) {
    const Vector2 size{560.f, 480.f};
    sociallayout::FramedWindow(root, size, "Clan Symbol");
    auto* window = root.AddComponent<UICloakSymbolController>();
    window->_symbolDatas = ClanSymbolCatalogue();
    window->_btnClose = sociallayout::CloseButton(root, size);
    // Here the first row is at 480 / 2 - 90 = 150, so the list starts 90 below the top edge, as in
    // the cape shop.
    const float top = size.y / 2.f - 90.f;
    window->_cloakSymbolElements =
        Rows(root, "Symbol", window->_symbolDatas, -150.f, top, &SymbolData::SymbolName);
    window->_imgPreviewSymbol = Picture(root, "imgPreviewSymbol", {96.f, 96.f}, {130.f, top - 40.f});
    window->_txtDescription = Description(root, {130.f, -60.f});
    window->_btnPurchase = SmallButton(root, "btnPurchase", "Purchase", {150.f, 38.f},
                                       {0.f, -size.y / 2.f + 34.f}, theme::Action::Main);
    // Again the last child, so that it covers the rows and the purchase button.
    window->_waitingPanel = WaitingPanel(root, size);
}

}  // namespace game
