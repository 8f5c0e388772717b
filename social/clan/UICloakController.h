// Clan capes: the catalogues of cape designs, frames and symbols that every
// player's look is drawn from, and the two shop windows in which a clan buys a
// cape with its frame, or a symbol, with the requirements coloured by whether
// the clan meets them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "net/PacketReader.h"
#include "netclient/ReceiveTargets.h"
#include "world/looks/UnitArmorBehaviour.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIMessageBox;

struct CloakData {
    int32_t CloakID = 0;
    std::string Name;
    // Values below 0 count as 0.
    int32_t NeedGrade = 0;
    int32_t NeedDonatedLoyalty = 0;
    int32_t NeedPrice = 0;
    // The list icon and the cape's picture.
    engine::ui::SpritePtr Icon;
    ItemModel CapeObject;
};

struct CloakFrameData {
    int32_t FrameID = 0;
    std::string Name;
    int32_t NeedPrice = 0;
    engine::ui::SpritePtr Icon;
};

struct SymbolData {
    int32_t ID = 0;
    engine::ui::SpritePtr Symbol;
    std::string SymbolName;
    int32_t NeedGrade = 0;
    int32_t NeedPrice = 0;
};

// A row of the cape, frame or symbol list: its picture and a toggle that picks it.
class UICloakElement : public engine::Component {
public:
    engine::Handle<engine::ui::Image> _imgIcon;
    engine::Handle<engine::ui::Toggle> _toggle;
    engine::Handle<engine::ui::Text> _txtName;
    // Index into the list shown, or -1.
    int32_t entry = -1;
};

// The requirement lines of a purchase, coloured as the local player meets them.
struct CloakRequirements {
    // Grade line (when grade is not 0), points line (when not 0), price line (when not 0).
    static std::string Describe(int32_t grade, int32_t points, int64_t price);
};

class UICloakController : public Singleton<UICloakController> {
public:
    static constexpr const char* kResultTitle = "Cape Buy Result";
    static constexpr double kReplySeconds = 10.0;
    static constexpr const char* kNoResultLine = "The cape purchase was not answered; try again.";

    // The catalogues, set by the layout.
    std::vector<CloakData> _cloaks;
    std::vector<CloakFrameData> _cloakFrames;
    const std::vector<CloakData>& Cloaks() const { return _cloaks; }
    const std::vector<CloakFrameData>& CloakFrames() const { return _cloakFrames; }

    engine::Handle<engine::ui::Button> _btnBuy;
    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::Text> _txtCloakDescription;
    engine::Handle<engine::GameObject> _waitingPanel;
    // The chosen cape in its frame, with the clan's symbol.
    engine::Handle<engine::ui::Image> _imgPreviewFrame;
    engine::Handle<engine::ui::Image> _imgPreviewCape;
    engine::Handle<engine::ui::Image> _imgPreviewSymbol;
    std::vector<engine::Handle<UICloakElement>> _cloakElements;
    std::vector<engine::Handle<UICloakElement>> _cloakFrameElements;

    const CloakData* CurrentSelectedCloakData() const;
    const CloakFrameData* CurrentSelectedCloakFrameData() const;

    // The first entry with that id, or none; through the live catalogue when there is one.
    static const CloakData* GetCloakData(int32_t id);
    static const CloakFrameData* GetCloakFrameData(int32_t id);
    // A player's clan cape from its ids: removed when the cape id names no design.
    static CapeBehaviour* SetCapeData(UnitArmorBehaviour& armor, int32_t capeId, int32_t frameId);

    // Index into the catalogue, or -1 for none.
    void SetCurrentCape(int32_t index);
    void SetCurrentFrameData(int32_t index);
    void Buy();
    void Open();
    void Close();
    // CAPE from the server. Throws the reader's errors.
    void ReceivedCloakPackets(vnet::PacketReader& reader);
    void OnRowToggled(UICloakElement& row, bool frameRow, bool on);

    void Update() override;

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override { EndWaiting(); }
    void OnDestroy() override;

private:
    ReceiverSet receivers_;
    int32_t cape_ = -1;
    int32_t frame_ = -1;
    double waitingSince_ = 0.0;

    void EndWaiting();

    void Refresh();
    void ShowRows();
};

class UICloakSymbolController : public Singleton<UICloakSymbolController> {
public:
    static constexpr const char* kBuyTitle = "Buy Symbol";
    static constexpr const char* kSelectLine = "Select a Symbol";
    static constexpr double kReplySeconds = 10.0;
    static constexpr const char* kNoResultLine = "The symbol purchase was not answered; try again.";

    std::vector<SymbolData> _symbolDatas;
    engine::Handle<engine::ui::Button> _btnPurchase;
    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::Text> _txtDescription;
    engine::Handle<engine::GameObject> _waitingPanel;
    engine::Handle<engine::ui::Image> _imgPreviewSymbol;
    std::vector<engine::Handle<UICloakElement>> _cloakSymbolElements;

    const SymbolData* CurrentSelectedSymbolData() const;
    static const SymbolData* GetSymbolData(int32_t id);

    // Index into the catalogue, or -1 for none.
    void SelectedSymbolData(int32_t index);
    void Purchase();
    void Open();
    void Close();
    // The symbol purchase's result (after the sub-opcode). Throws the reader's errors.
    void ReceivedPackets(int32_t subOpcode, vnet::PacketReader& reader);
    void OnRowToggled(UICloakElement& row, bool on);

    void Update() override;

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override { EndWaiting(); }

private:
    int32_t symbol_ = -1;
    double waitingSince_ = 0.0;
    engine::Handle<UIMessageBox> buyBox_;

    void EndWaiting();
};

// The opener of both windows.
class UICloakMenu : public Singleton<UICloakMenu> {
public:
    engine::Handle<engine::ui::Button> _btnCloak;
    engine::Handle<engine::ui::Button> _btnSymbol;

protected:
    void InitializeInstance() override;
};

// The catalogues of the packed world: a few cape designs, frames and symbols.
std::vector<CloakData> ClanCapeCatalogue();
std::vector<CloakFrameData> ClanCapeFrameCatalogue();
std::vector<SymbolData> ClanSymbolCatalogue();
// A small picture of one colour with a lighter border, for the catalogues and the grade icons.
engine::ui::SpritePtr SwatchSprite(const std::string& name, engine::Color color);

// The two windows' layouts (hidden until opened) and the menu's two buttons.
void BuildCloakWindow(engine::GameObject& root);
void BuildCloakSymbolWindow(engine::GameObject& root);

}  // namespace game
