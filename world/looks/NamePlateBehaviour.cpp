/*
 * Draws one unit's NamePlate state as labels, symbols and bars on a canvas. Build creates the
 * widgets, SetUnit ties the plate to a unit and refills that unit's state, and Step brings the
 * widgets up to date. Step rewrites texts and symbols when the content version or the bubble has
 * changed, but refreshes bars, layout and position on every call that has a unit. The aliases for
 * players of another team are shared by all plates, so a player keeps the same alias whichever
 * plate shows it.
 */
#include "world/looks/NamePlateBehaviour.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/game/GameController.h"
#include "core/ui/UIExtensions.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/RichText.h"
#include "engine/world/Camera.h"
#include "world/WorldServices.h"
#include "world/looks/PlateMarks.h"
#include "world/units/MainPlayer.h"
#include "world/units/PlayerBase.h"
#include "world/units/UnitBase.h"

namespace game {

namespace {

// The width also caps how far a long name can push the symbols and the bar outward in ShowSymbols.
constexpr engine::Vector2 kPlateSize{320.0f, 120.0f};
constexpr float kSymbolSize = 20.0f;
constexpr float kSymbolGap = 3.0f;
constexpr engine::Vector2 kBarSize{70.0f, 4.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

engine::ui::Text* Label(engine::GameObject& parent, const char* name, float y, float size) {
    engine::ui::TextStyle style;
    style.raycastTarget = false;  // taps go through a plate to the unit below it
    style.fontStyle = engine::ui::Text::FontStyle::Bold;
    engine::ui::Text* text =
        engine::ui::MakeLabel(parent, name, {kPlateSize.x, size + 6.0f}, {0.0f, y}, size, style);
    // Labels start hidden; Show turns them on once there is something to display.
    text->gameObject().SetActive(false);
    return text;
}

// The sprite may be null for symbols whose picture depends on the unit. ShowSymbols supplies it
// later and also sets the position, so none is given here.
engine::ui::Image* Symbol(engine::GameObject& parent, const char* name, const engine::ui::SpritePtr& sprite) {
    engine::GameObject* object = engine::ui::MakeChild(parent, name, {kSymbolSize, kSymbolSize});
    engine::ui::Image* image = engine::ui::AddImage(*object, engine::Color::white(), sprite);
    image->SetRaycastTarget(false);
    object->SetActive(false);
    return image;
}

}  // namespace

void NamePlateBehaviour::ClearTeamIDNicks() {
    // The counter and the table are reset together: restarting the counter alone would hand out
    // aliases that are still in the table.
    EventNameIndex = 1;
    TeamNicks.clear();
}

NamePlateBehaviour* NamePlateBehaviour::Build(engine::GameObject& plate) {
    auto* rect = plate.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        rect = plate.AddComponent<engine::ui::RectTransform>();
    }
    // Anchored to the parent's lower left corner, so UpdatePosition can write a screen point,
    // divided by the canvas scale, directly as the anchored position.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // Centred on the head point: the name sits on it, the other lines above and below.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(kPlateSize);
    engine::GameObject* inner = engine::ui::MakeStretchedChild(plate, "Inline");
    auto* self = plate.AddComponent<NamePlateBehaviour>();
    self->_inline = inner;
    // From the bottom up: the lines under the name, the name, and the tag and bubble above it.
    self->_txtSeekingParty = Label(*inner, "SeekingParty", -55.0f, 15.0f);
    self->_txtSpecialClanName = Label(*inner, "SpecialClanName", -37.0f, 15.0f);
    self->_txtClanName = Label(*inner, "ClanName", -19.0f, 16.0f);
    self->_txtName = Label(*inner, "Name", 0.0f, 19.0f);
    // The name is the one label that starts visible.
    self->_txtName->gameObject().SetActive(true);
    self->_txtTag = Label(*inner, "Tag", 20.0f, 15.0f);
    self->_txtChatMessage = Label(*inner, "ChatMessage", 40.0f, 16.0f);
    self->_imgClan = Symbol(*inner, "Clan", nullptr);
    self->_imgParty = Symbol(*inner, "Party", PlateMarks::PartyLeader());
    self->_imgRank = Symbol(*inner, "Rank", nullptr);
    self->_imgBird = Symbol(*inner, "Bird", PlateMarks::Bird());
    self->_imgSpecialClan = Symbol(*inner, "SpecialClan", PlateMarks::SpecialClan());
    // At -28 the line lies halfway between the clan name at -19 and the special clan name at -37.
    engine::GameObject* line =
        engine::ui::MakeChild(*inner, "ClanLeaderAsistLine", {120.0f, 2.0f}, {0.0f, -28.0f});
    self->_imgClanLeaderAsistLine = engine::ui::AddImage(*line, engine::Color::white());
    self->_imgClanLeaderAsistLine->SetRaycastTarget(false);
    line->SetActive(false);

    // The frame is 72 by 11 around two bars of 70 by 4. The bars sit at 2.5 and -2.5, which leaves
    // one unit between them and one around the edge. ShowSymbols later moves the frame beside the
    // name.
    engine::GameObject* bar =
        engine::ui::MakeChild(*inner, "HpMpBar", {kBarSize.x + 2.0f, 2.0f * kBarSize.y + 3.0f}, {0.0f, 0.0f});
    engine::ui::AddImage(*bar, {0.0f, 0.0f, 0.0f, 0.7f})->SetRaycastTarget(false);
    auto fill = [&](const char* name, float y, engine::Color color) {
        engine::GameObject* object = engine::ui::MakeChild(*bar, name, kBarSize, {0.0f, y});
        engine::ui::Image* image = engine::ui::AddImage(*object, color);
        image->SetRaycastTarget(false);
        image->SetType(engine::ui::Image::Type::Filled);
        image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        image->SetFillAmount(1.0f);
        return image;
    };
    self->_imgHpBarFill = fill("HpFill", kBarSize.y / 2.0f + 0.5f, {0.85f, 0.15f, 0.12f, 1.0f});
    self->_imgMpBarFill = fill("MpFill", -kBarSize.y / 2.0f - 0.5f, {0.2f, 0.4f, 0.95f, 1.0f});
    self->_suvHpMpBarParent = bar;
    bar->SetActive(false);
    return self;
}

void NamePlateBehaviour::Show(const engine::Handle<engine::ui::Text>& text, bool shown,
                              const std::string& content) {
    engine::ui::Text* t = text.get();
    if (t == nullptr) {
        return;
    }
    // Text and active state are written only when they differ, so repeated refreshes with the same
    // content do not disturb the label. Content passed along with `shown` false is ignored.
    if (shown && t->text() != content) {
        t->SetText(content);
    }
    if (t->gameObject().activeSelf() != shown) {
        t->gameObject().SetActive(shown);
    }
}

void NamePlateBehaviour::SetUnit(UnitBase* unit, bool showCustomNicks) {
    unit_ = unit;
    customNicks_ = showCustomNicks;
    // Content versions start at 0 and count up, so -1 matches none and the next Step redraws
    // everything for the new unit.
    seenVersion_ = -1;
    inlineShown_ = true;
    if (unit == nullptr) {
        return;
    }
    MainPlayer* me = MainPlayer::Instance();
    // This has to be set before the toggle below, which shows the bar on the local player's plate
    // alone.
    isMainPlayerPlate_ = unit == me;
    ToggleHpMpBarHud(isMainPlayerPlate_ && ShowHpMpBarHud);
    NamePlate& plate = unit->NamePlateBehaviour;
    // The state lives in the unit and may hold marks from an earlier time, so it is emptied first;
    // clearing any later would wipe what is filled in below.
    plate.Clear();
    plate.ChangeName(unit->strName);
    // Units that are not players get a name and nothing more.
    if (auto* player = dynamic_cast<PlayerBase*>(unit)) {
        if (player->IsSeekingParty) {
            const int level = player->bLevel.Value();
            // The range runs from two thirds of the level to one and a half times it, both rounded
            // down: level 50 gives 33 to 75. Level 60 gives 40 to 90, which SetSeekingParty cuts
            // to 83.
            plate.SetSeekingParty(true, 2 * level / 3, static_cast<int>(level * 1.5));
        }
        plate.ToggleChickenSymbol(player->ChickenActive);
        plate.SetSpecialClanName(player->SpecialClanName, player->SpecialClanUser);
        plate.TogglePartyLeaderSymbol(player->IsPartyLeader);
        if (const GameController* game = GameController::instanceSafely()) {
            plate.SetRankSymbol(game->GetRankSymbolData(player->Rank, player->Rank2));
        }
        plate.SetTag(player->strTitle, player->titleColor, !player->strTitle.empty());
        const int localTeam = me != nullptr ? me->TeamID : 0;
        plate.UpdateClanInfo(*player, localTeam);
        // With no local player, or one without a team, localTeam is 0, so every player in a team
        // gets an alias here.
        if (player->TeamID > 0 && player->TeamID != localTeam) {
            auto known = TeamNicks.find(player->strName);
            if (known == TeamNicks.end()) {
                // Aliases are multiples of 111111 in order of first sight: Player_111111, then
                // Player_222222. The lookup goes by real name, so binding the same player again
                // finds the old alias and uses up no number.
                known = TeamNicks.emplace(player->strName, fmt::format("Player_{}", EventNameIndex * 111111))
                            .first;
                ++EventNameIndex;
            }
            // Only the plate shows the alias: the unit keeps the name the server gave it, which
            // chat, parties and the alias table itself go by.
            plate.ChangeName(known->second);
            // UpdateClanInfo sets the team name when both sides have a team; setting it here
            // covers a local player without one, whose view would otherwise show the real clan
            // name beside the alias.
            plate.SetClanName(player->TeamID == 1 ? "RED_TEAM" : "BLUE_TEAM", kRed);
        }
    }
    UpdateNameColor();
}

void NamePlateBehaviour::SetNull() {
    // The unit's own plate state is left as it is; this merely lets go of the unit and hides the
    // bar.
    unit_ = nullptr;
    isMainPlayerPlate_ = false;
    ToggleHpMpBarHud(false);
}

void NamePlateBehaviour::ToggleHpMpBarHud(bool on) {
    if (engine::GameObject* bar = _suvHpMpBarParent.get()) {
        const bool shown = on && isMainPlayerPlate_;
        if (bar->activeSelf() != shown) {
            bar->SetActive(shown);
        }
    }
    // Updating straight after the toggle gives a bar that has just appeared its current values.
    // For a hidden bar the call returns early.
    UpdateHpMpBar();
}

void NamePlateBehaviour::UpdateHpMpBar() {
    const UnitBase* unit = unit_.get();
    const engine::GameObject* bar = _suvHpMpBarParent.get();
    if (unit == nullptr || bar == nullptr || !bar->activeSelf()) {
        return;
    }
    // A maximum of zero (before the own info) reads as an empty bar, never a division by zero.
    auto ratio = [](int32_t current, int32_t maximum) {
        // The casts come before the division, since 150 / 600 in integers would be 0 instead of
        // 0.25. The clamp holds a current value above the maximum at a full bar.
        return maximum > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(maximum), 0.0f, 1.0f)
                           : 0.0f;
    };
    if (engine::ui::Image* hp = _imgHpBarFill.get()) {
        hp->SetFillAmount(ratio(unit->iCurrentHealth.Value(), unit->iMaxHealth.Value()));
    }
    if (engine::ui::Image* mp = _imgMpBarFill.get()) {
        mp->SetFillAmount(ratio(unit->iCurrentMana.Value(), unit->iMaxMana.Value()));
    }
}

engine::Color NamePlateBehaviour::GetColor() {
    UnitBase* unit = unit_.get();
    MainPlayer* me = MainPlayer::Instance();
    if (unit == nullptr) {
        return _enemyColor;
    }
    // Besides choosing a colour this keeps the unit's party flag current. It is cleared first, so
    // each early return below leaves it false, and set again only when the party test is reached.
    unit->NamePlateBehaviour.IsInParty = false;
    if (unit == me) {
        return me->IsInParty() ? _partyColor : _selfColor;
    }
    // Hostility is decided before party membership, so an enemy gets the enemy colour even if it
    // is in the party. Without a local player nobody counts as hostile here.
    const bool enemy = me != nullptr && me->IsEnemy(unit);
    if (unit->IsNPC() && !enemy) {
        return _friendNpcColor;
    }
    if (enemy || !unit->IsPlayer()) {
        return _enemyColor;
    }
    // The party test is a replaceable function that may be unset; then no unit counts as a party
    // member.
    const bool inParty = WorldServices::IsInParty && WorldServices::IsInParty(unit->SocketID);
    unit->NamePlateBehaviour.IsInParty = inParty;
    if (inParty) {
        return _partyColor;
    }
    // Players outside the party are judged by nation. Without a local player there is nothing to
    // compare with, and the enemy colour is used.
    return me != nullptr && unit->bNation == me->bNation ? _friendColor : _enemyColor;
}

void NamePlateBehaviour::UpdateNameColor() {
    if (engine::ui::Text* name = _txtName.get()) {
        name->SetColor(GetColor());
    }
}

void NamePlateBehaviour::Step(const engine::Camera* camera, float deltaTime) {
    UnitBase* unit = unit_.get();
    if (unit == nullptr) {
        return;
    }
    const NamePlate& plate = unit->NamePlateBehaviour;
    if (gameObject().activeSelf() != plate.IsShown()) {
        gameObject().SetActive(plate.IsShown());
    }
    const bool bubble = plate.ChatMessageShown();
    // A bubble that runs out does not raise the version, so its wanted state is also compared with
    // whether its label is showing.
    if (plate.contentVersion != seenVersion_ ||
        bubble != (_txtChatMessage && _txtChatMessage->gameObject().activeSelf())) {
        seenVersion_ = plate.contentVersion;
        // Changed content starts the layout steps again, even if an earlier round has not
        // finished.
        refreshStep = 0;
        // In this mode two fixed lines stand in for the unit's texts, and the symbols are hidden.
        if (customNicks_) {
            Show(_txtName, true, "<b>Velka Online World</b>");
            if (engine::ui::Text* name = _txtName.get()) {
                name->SetColor(kYellow);
            }
            Show(_txtClanName, true, UIExtensions::Colorize("<b>Velka Games</b>", kRed));
            for (auto* text : {&_txtSpecialClanName, &_txtSeekingParty, &_txtChatMessage, &_txtTag}) {
                Show(*text, false);
            }
            ShowSymbols(nullptr);
        } else {
            // Names and clan names are chosen by players: a tag typed into one must show as typed
            // and never restyle the plate.
            Show(_txtName, true, engine::ui::EscapeRichText(plate.shownName));
            UpdateNameColor();
            Show(_txtClanName, plate.clanShown,
                 UIExtensions::Colorize(engine::ui::EscapeRichText(plate.clanName), plate.clanColor));
            Show(_txtSpecialClanName, plate.specialClanShown,
                 engine::ui::EscapeRichText(plate.specialClanName));
            Show(_txtSeekingParty, plate.seekingParty, plate.SeekingPartyText());
            Show(_txtTag, plate.tagShown, UIExtensions::Colorize(plate.tag, plate.tagColor));
            Show(_txtChatMessage, bubble, plate.chatMessage);
            // This must follow the name text, because the symbols are placed by the measured width
            // of the name.
            ShowSymbols(&plate);
        }
    }
    // Health, mana and position change without raising the content version, so these run outside
    // the check above.
    UpdateHpMpBar();
    RefreshLayout();
    UpdatePosition(camera, deltaTime);
}

// A null plate hides every symbol and the line under the clan name. The order of the rows is the
// order on screen, from the name outward to the left.
void NamePlateBehaviour::ShowSymbols(const NamePlate* plate) {
    struct Row {
        engine::ui::Image* image;
        bool shown;
        engine::ui::SpritePtr sprite;
    };
    const bool any = plate != nullptr;
    Row rows[] = {
        {_imgClan.get(), any && plate->clanSymbol != nullptr, any ? plate->clanSymbol : nullptr},
        {_imgParty.get(), any && plate->partyLeaderSymbol, nullptr},
        {_imgRank.get(), any && plate->rankSymbol != nullptr, any ? plate->rankSymbol : nullptr},
        {_imgBird.get(), any && plate->chickenShown, nullptr},
        {_imgSpecialClan.get(), any && plate->specialClanShown, nullptr},
    };
    // The row ends just left of the name and the bar starts just right of it, however long it is.
    const float nameHalf = (_txtName ? std::min(_txtName->preferredWidth(), kPlateSize.x) : 0.0f) / 2.0f;
    if (engine::GameObject* bar = _suvHpMpBarParent.get()) {
        if (auto* rect = bar->GetComponent<engine::ui::RectTransform>()) {
            // With a name 100 wide the half is 50, so the bar's centre lands at 50 + 3 + 35 = 88.
            rect->SetAnchoredPosition({nameHalf + kSymbolGap + kBarSize.x / 2.0f, 0.0f});
        }
    }
    float x = -nameHalf - kSymbolGap;
    for (Row& row : rows) {
        if (row.image == nullptr) {
            continue;
        }
        // A null sprite means the image keeps the one it has, which is how the symbols with a
        // fixed picture from Build are left alone.
        if (row.sprite != nullptr && row.image->sprite() != row.sprite) {
            row.image->SetSprite(row.sprite);
        }
        if (row.shown) {
            if (auto* rect = row.image->gameObject().GetComponent<engine::ui::RectTransform>()) {
                rect->SetAnchoredPosition({x - kSymbolSize / 2.0f, 0.0f});
            }
            // Only shown symbols take up room, so hidden ones leave no gap. For a name 100 wide x
            // starts at -53; the first symbol is centred at -63 and the next at -86.
            x -= kSymbolSize + kSymbolGap;
        }
        if (row.image->gameObject().activeSelf() != row.shown) {
            row.image->gameObject().SetActive(row.shown);
        }
    }
    if (engine::ui::Image* line = _imgClanLeaderAsistLine.get()) {
        const bool shown = any && plate->ClanLeaderLineShown();
        if (shown) {
            line->SetColor(plate->clanFame == 1 ? _clanLeaderColor : _clanAsistColor);
        }
        if (line->gameObject().activeSelf() != shown) {
            line->gameObject().SetActive(shown);
        }
    }
}

void NamePlateBehaviour::RefreshLayout() {
    engine::GameObject* inner = _inline.get();
    bool shown = inlineShown_;
    // After a content change the steps advance by one per call: the first leaves the contents as
    // they were, the second hides them, and the third shows them again if allowed. Step 3 then
    // idles until Step sets 0.
    switch (refreshStep) {
        case 0:
            refreshStep = 1;
            break;
        case 1:
            shown = false;
            refreshStep = 2;
            break;
        case 2: {
            MainPlayer* me = MainPlayer::Instance();
            // The local player is asked here and not on every call, so the answer holds until the
            // content changes again. Without a local player the contents are shown.
            inlineShown_ = me == nullptr || me->CanShowNamePlate(unit_.get());
            shown = inlineShown_;
            refreshStep = 3;
            break;
        }
        default:
            break;
    }
    if (inner != nullptr && inner->activeSelf() != shown) {
        inner->SetActive(shown);
    }
}

void NamePlateBehaviour::UpdatePosition(const engine::Camera* camera, float deltaTime) {
    UnitBase* unit = unit_.get();
    if (IsCustom || unit == nullptr || camera == nullptr) {
        return;
    }
    // A unit without a head point is followed by its own origin.
    engine::GameObject* follow =
        unit->NamePlateTransform() != nullptr ? unit->NamePlateTransform() : &unit->gameObject();
    engine::Vector3 p = camera->WorldToScreenPoint(follow->transform().position());
    if (p.z < 0.0f) {
        // Behind the camera: far off screen rather than mirrored into view.
        p = p * 10000.0f;
    }
    const engine::Vector2 target{p.x, p.y};
    // The local player's plate glides over short distances to smooth out jitter. The limit is a
    // squared length, so it is about 31.6 screen units; beyond that the plate jumps straight to
    // the target, as other plates always do.
    if (isMainPlayerPlate_ && (target - position_).sqrMagnitude() <= 1000.0f) {
        // At 0.02 seconds the plate covers a tenth of the remaining way. The clamp stops a long
        // frame, such as 0.3 seconds giving 1.5, from overshooting.
        position_ = position_ + (target - position_) * std::clamp(deltaTime * 5.0f, 0.0f, 1.0f);
    } else {
        position_ = target;
    }
    auto* rect = gameObject().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    float scale = 1.0f;
    if (const auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>(true)) {
        // The floor keeps the division below from meeting a scale of zero.
        scale = std::max(canvas->EffectiveScaleFactor(), 1e-4f);
    }
    // position_ stays in screen units and is converted only here: 300 on a canvas of scale 1.5
    // becomes 200.
    rect->SetAnchoredPosition(position_ / scale);
}

}  // namespace game
