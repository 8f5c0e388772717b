#include "app/client/road/DropSearchLeg.h"

#include "core/items/ItemsController.h"
#include "core/ui/window/UIWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/RichText.h"
#include "hud/frame/UILeftTopButtonsController.h"
#include "items/drops/DropTables.h"
#include "items/drops/UIDropMonsterLine.h"
#include "items/drops/UIDropSearchController.h"

namespace app {

std::string DropSearchLeg::Waiting() const {
    switch (stage_) {
        case Stage::Open:
            return "the left-top Drops button";
        case Stage::ItemMode:
            return "the drop search's item toggle";
        case Stage::Focus:
        case Stage::Type:
            return "the drop search's field";
        case Stage::Results:
            return "monsters that drop the shield";
        case Stage::Pick:
            return "the first monster line";
        case Stage::Drops:
            return "the monster's drops";
        case Stage::Close:
            return "the drop search's close button";
        case Stage::Done:
            break;
    }
    return "nothing";
}

ZoneLeg::Progress DropSearchLeg::Step(ZoneLegContext& context) {
    game::UILeftTopButtonsController* fan = game::UILeftTopButtonsController::instanceSafely();
    game::UIDropSearchController* drops = game::UIDropSearchController::instance();
    if (fan == nullptr || drops == nullptr) {
        return Progress::Waiting;
    }
    switch (stage_) {
        case Stage::Open:
            if (!context.press(ObjectOf(fan->_btnDrops))) {
                return Progress::Waiting;
            }
            stage_ = Stage::ItemMode;
            return Progress::Acted;
        case Stage::ItemMode:
            if (!drops->gameObject().activeInHierarchy() ||
                !context.press(ObjectOf(drops->_toggleItemName))) {
                return Progress::Waiting;
            }
            stage_ = Stage::Focus;
            return Progress::Acted;
        case Stage::Focus:
            if (!drops->_toggleItemName->isOn() || !context.press(ObjectOf(drops->_inputSearch))) {
                return Progress::Waiting;
            }
            stage_ = Stage::Type;
            return Progress::Acted;
        case Stage::Type:
            context.driver.Type(kSearch);
            context.driver.Press(engine::ui::Key::Enter);
            context.say(std::string("drops: looks for the monsters that drop \"") + kSearch + "\"");
            stage_ = Stage::Results;
            return Progress::Acted;
        case Stage::Results: {
            if (drops->ShownMonsters().empty()) {
                return Progress::Waiting;
            }
            std::string found;
            for (const game::MonsterDropData& m : drops->ShownMonsters()) {
                found += (found.empty() ? "" : ", ") + m.NpcName + " (" + m.ZoneName + ")";
            }
            context.say("drops: found " + found);
            stage_ = Stage::Pick;
            return Progress::Acted;
        }
        case Stage::Pick: {
            game::UIDropMonsterLine* first =
                drops->_monsterLines.empty() ? nullptr : drops->_monsterLines[0].get();
            if (first == nullptr || !context.press(ObjectOf(first->_toggle))) {
                return Progress::Waiting;
            }
            stage_ = Stage::Drops;
            return Progress::Acted;
        }
        case Stage::Drops: {
            if (drops->_drops->empty()) {
                return Progress::Waiting;
            }
            game::ItemsController* items = game::ItemsController::instance();
            std::string shown;
            for (const game::DropEntry& d : *drops->_drops) {
                std::string what = "group " + std::to_string(d.ID);
                if (d.ID >= game::DropIndex::kItemIdFloor) {
                    game::ItemDataPtr item = items != nullptr ? items->GetItem(d.ID) : nullptr;
                    what = item ? item->Name : std::to_string(d.ID);
                }
                shown += (shown.empty() ? "" : ", ") + what + " " +
                         engine::ui::StripRichText(game::GetStrDropRate(d.Rate));
            }
            context.say("drops: " + drops->_monsterLines[0]->Data.NpcName + " drops " + shown);
            context.picture(RoadScreen::ZoneDropSearch);
            stage_ = Stage::Close;
            return Progress::Acted;
        }
        case Stage::Close:
            if (!context.press(ObjectOf(drops->_btnClose))) {
                return Progress::Waiting;
            }
            context.say("drops: the drop search is closed");
            stage_ = Stage::Done;
            return Progress::Done;
        case Stage::Done:
            return Progress::Done;
    }
    return Progress::Waiting;
}

}  // namespace app
