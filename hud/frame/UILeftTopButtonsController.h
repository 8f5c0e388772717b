// The left-top button fan: the feature windows reached less often than the task bar's
// (quests, daily gifts, store, zone rank, drop search, gifts, gamble, support, wiki). It
// folds into its toggle button and unfolds from it; the quest and level gift buttons
// blink while something waits to be claimed.
#pragma once

#include <vector>

#include "core/singleton/Singleton.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

struct ButtonHomePosition {
    engine::Handle<engine::ui::RectTransform> Button;
    engine::Vector2 Position;
};

class UILeftTopButtonsController : public Singleton<UILeftTopButtonsController> {
public:
    static constexpr float kFoldSeconds = 0.5f;
    static constexpr float kWinkSeconds = 0.3f;
    static constexpr engine::Color kWinkColor{1.f, 0.92156863f, 0.015686275f, 1.f};

    engine::Handle<engine::ui::Button> _btnToggleOpenClose;
    engine::Handle<engine::ui::Button> _btnPus;
    engine::Handle<engine::ui::Button> _btnRank;
    engine::Handle<engine::ui::Button> _btnQuests;
    engine::Handle<engine::ui::Button> _btnDrops;
    engine::Handle<engine::ui::Image> _imgQuest;
    engine::Handle<engine::ui::Image> _imgLevelGift;
    engine::Handle<engine::ui::Button> _btnSpecialGift;
    engine::Handle<engine::ui::Button> _btnGamble;
    engine::Handle<engine::ui::Button> _btnLastWinners;
    engine::Handle<engine::ui::Button> _btnTicket;
    engine::Handle<engine::ui::Button> _btnWiki;
    std::vector<engine::Handle<engine::ui::RectTransform>> _otherButtons;
    engine::Handle<engine::ui::Button> _btnDailyGiftsOpen;
    std::vector<ButtonHomePosition> _homePositions;
    bool _expanded = true;

    engine::GameObject* DailyGiftsButton() const;
    void ToggleOpenClose();
    void ToggleQuestWink(bool on);
    void ToggleLevelGiftWink(bool on);

protected:
    void InitializeInstance() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RefreshRankButton();

    std::size_t zoneToken_ = 0;
};

}  // namespace game
