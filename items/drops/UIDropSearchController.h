// The drop search window: which monsters drop what. Monsters are found by name, or by the name of an
// item they drop (alone or in one of their drop groups); a monster's drops show its groups first,
// then its items from the highest chance down, and a group opens into its items. The index is built
// once from the game data bundle's drop tables; the target bar opens the window on its monster.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/data/ObservableEvent.h"
#include "core/singleton/Singleton.h"
#include "core/ui/widgets/PageViewer.h"
#include "engine/Handle.h"
#include "engine/ui/Sprite.h"
#include "items/drops/DropTables.h"

namespace engine::ui {
class Button;
class InputField;
class Toggle;
}  // namespace engine::ui

namespace game {

class UIDropItemBase;
class UIDropMonsterLine;

class UIDropSearchController : public Singleton<UIDropSearchController> {
public:
    static constexpr const char* kBundle = "gameminidata";
    static constexpr const char* kDropList = "dropList";
    static constexpr const char* kDropGroupList = "dropGroupList";

    // Closes the miscellaneous-features window when this one shows; installed by the game screen.
    static inline std::function<void()> CloseVariousWindow;

    engine::Handle<engine::ui::Button> _btnClose;
    engine::Handle<engine::ui::Toggle> _toggleMonster;
    engine::Handle<engine::ui::Toggle> _toggleItemName;
    engine::Handle<engine::ui::InputField> _inputSearch;
    PageViewer<MonsterDropData> _monsterList;
    PageViewer<DropEntry> _dropList;
    std::vector<engine::Handle<UIDropMonsterLine>> _monsterLines;
    std::vector<engine::Handle<UIDropItemBase>> _dropItemBases;
    engine::ui::SpritePtr _spGroupIcon;
    std::vector<MonsterDropData> _monsters;
    std::shared_ptr<const std::vector<DropEntry>> _drops = std::make_shared<std::vector<DropEntry>>();
    std::map<std::int32_t, std::vector<DropGroupRow>> _groups;
    std::map<std::int32_t, std::string> _itemNames;
    bool _initialized = false;
    static inline const std::vector<DropGroupRow> EmptyGroup{};

    UIDropSearchController();
    ~UIDropSearchController() override;

    // Builds the index from the drop tables; without `force` only when it is not built yet.
    void Initialize(bool force);
    void Search(const std::string& text);
    void ShowMonsterPage(const std::vector<MonsterDropData>& page);
    void ShowDropPage(const std::vector<DropEntry>& page);
    void SelectedDropData(const MonsterDropData& monster);
    void ShowDropGroup(std::int32_t groupId, std::int32_t rate);
    void ShowDropByNpcID(std::int32_t npcId);
    void Show();
    void Hide();

    const std::vector<MonsterDropData>& ShownMonsters() const { return *monsterResults_; }

protected:
    void InitializeInstance() override;
    void OnEnable() override;

private:
    void GiveMonsters(std::vector<MonsterDropData> list);
    void HideAll();

    bool initialised_ = false;
    std::shared_ptr<const std::vector<MonsterDropData>> monsterResults_ =
        std::make_shared<std::vector<MonsterDropData>>();
    ObservableEvent<>::Token listToken_ = 0;
};

}  // namespace game
