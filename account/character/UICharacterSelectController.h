// Character select: the account's eight slots, the 3D scene with the chosen
// character, start (CHARACTER_SELECT, the 4 s fade, the zone load, GAME_START),
// create for an empty slot, delete with the typed name, back and quit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "account/character/CharacterSelectCharacterData.h"
#include "account/character/ScreenScene.h"
#include "account/character/UICharacterSelectElement.h"
#include "account/character/UICharacterSelectSceneController.h"
#include "core/data/ObservableEvent.h"
#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/Sprite.h"
#include "net/PacketReader.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class UIMessageBox;

class UICharacterSelectController : public Singleton<UICharacterSelectController> {
public:
    static constexpr int kSlotCount = 8;
    static constexpr float kFadeSeconds = 4.0f;
    static constexpr int32_t kSilentRefusal = -500;
    static constexpr int32_t kDeleteCostFromLevel = 26;
    static constexpr int32_t kDeleteCost = 400;
    static constexpr const char* kSceneBundle = "characterselectscene";
    static constexpr const char* kSceneHuman = "CharacterSelectSceneHuman.prefab";
    static constexpr const char* kSceneTolvek = "CharacterSelectSceneTolvek.prefab";

    // Where the screen is on its road to the world.
    enum class Phase { Choosing, Starting, Fading, Entering, Entered };

    std::array<game::CharacterSelectCharacterData, kSlotCount> CharacterSelectCharacterData;
    std::vector<engine::Handle<UICharacterSelectElement>> _elements;
    engine::Handle<engine::ui::Button> _btnStartCreate;
    engine::Handle<engine::ui::Text> _txtStartCreate;
    engine::Handle<engine::ui::Image> _imgBlackScreen;
    engine::Handle<engine::GameObject> _allButtons;
    engine::Handle<engine::GameObject> _waitingPanel;
    engine::Handle<engine::ui::Button> _btnPrevius;
    engine::Handle<engine::ui::Button> _btnExit;
    engine::Handle<engine::ui::Button> _btnDelete;
    engine::Handle<engine::ui::Text> _txtCharacterInfo;
    engine::Handle<engine::GameObject> _slideArea;
    float _slideSpeed = 100.0f;
    std::vector<engine::ui::SpritePtr> _classIcons;
    engine::Handle<UICharacterSelectElement> selectedElement;
    engine::Handle<UICharacterSelectSceneController> sceneController;

    static inline int32_t SELECTED_USER_ID = -1;
    static inline int32_t MaxCharacterCount = 4;

    // Program-start values of the static state.
    static void ResetStatics();

    // The character list arrived and the item tables are loaded (the drop
    // search window builds its lists).
    static ObservableEvent<>& OnCharacterListLoaded();
    // GAME_START is about to go out (the camera settings apply their field of view).
    static ObservableEvent<>& OnEnteringGame();

    void ReceivedCharacterInfos(vnet::PacketReader& reader);
    void ReceiveCharacterSelect(vnet::PacketReader& reader);
    void ReceivedDeleteCharacterPacket(vnet::PacketReader& reader);
    void OnSelectedCharacter();
    void CreateCharacter(int32_t slot);
    // The icon of a class; none (with a log line) for a class without one.
    engine::ui::SpritePtr GetClassIcon(int32_t bClass) const;

    void StartOrCreate();
    void AskDeleteCharacter();
    void LeaveGameServer();
    void QuitGame();

    // The game connection went away: a pending fade and zone load are called
    // off and the buttons come back.
    void CancelPendingStart();
    // The player left the world (server select, a lost connection): the next start is a new one.
    void LeftWorld();

    Phase phase() const { return phase_; }
    UIMessageBox* deleteBox() const;

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SpawnSelectScene();
    void DestroyScene();
    void LoadSelectedZone(int32_t zoneId);
    void EnterGame();
    void ConfirmDeleteCharacter(int slot);

    Phase phase_ = Phase::Choosing;
    engine::TweenRef fade_;
    engine::Handle<UIMessageBox> deleteBox_;
    ScreenScene scene_;
    // Each start gets a number; a zone-loaded callback of an older one is ignored.
    uint64_t startNumber_ = 0;
};

}  // namespace game
