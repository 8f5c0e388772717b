// What the item and accessory upgrade windows share: the two covers that slide together while a
// request runs, the success or fail line played behind them, the result slot and its button, the
// rate and cost texts, the confirmation box, the anti-macro gate, and the end of a run the server
// never answers.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "combat/CombatReceivers.h"
#include "combat/bars/UISkillController.h"
#include "core/services/InfoBar.h"
#include "core/singleton/Singleton.h"
#include "core/ui/messagebox/UIMessageBox.h"
#include "core/ui/messagebox/UIMessageBoxController.h"
#include "core/ui/widgets/DoubleClickDetector.h"
#include "core/utils/FormatUtility.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/PointerEventData.h"
#include "items/inventory/UIInventoryController.h"
#include "items/tooltip/UIItemTooltipController.h"
#include "items/upgrade/UpgradeItemRoles.h"
#include "items/widgets/UIItemBasev2.h"
#include "net/PacketReader.h"

namespace game {

template <class T>
class UIUpgradeWindow : public Singleton<T> {
public:
    using Action = std::function<void()>;

    static constexpr float kCoverTravel = 127.f;
    static constexpr float kCoverSeconds = 0.2f;
    static constexpr float kResultButtonDelay = 1.5f;
    // A run the server leaves unanswered ends by then and says so, so the window never stays locked.
    static constexpr double kReplyTimeoutSeconds = 10.0;
    static constexpr const char* kNoReply = "The upgrade got no answer from the server. Please try again.";
    static constexpr const char* kStaleSlot = "The item has moved in the bag. Please place it again.";

    engine::Handle<engine::ui::Button> _btnOK;
    engine::Handle<engine::ui::Button> _btnCancel;
    engine::Handle<engine::ui::Button> _btnPreview;
    engine::Handle<engine::ui::Text> _txtNeedCoins;
    engine::Handle<engine::ui::Text> _txtUpgradeRate;
    engine::Handle<engine::ui::RectTransform> _coverUpper;
    engine::Handle<engine::ui::RectTransform> _coverBottom;
    float _animationSpeed = 0.05f;
    std::vector<engine::ui::SpritePtr> _successLineSprites;
    std::vector<engine::ui::SpritePtr> _failLineSprites;
    engine::Handle<engine::ui::Image> _lineImage;
    engine::Handle<UIItemBasev2> _resultItemBase;
    engine::Handle<engine::ui::Button> _btnResultItem;
    engine::Handle<engine::ui::Image> _imgDraggingItemIcon;
    engine::Handle<UIItemBasev2> _draggingItem;
    engine::Handle<UIMessageBox> _confirmBox;
    const std::vector<engine::ui::SpritePtr>* _playingLineSprites = nullptr;
    int _lineFrameIndex = 0;
    float _lineFrameTimer = 0.f;
    bool _isLinePlaying = false;
    bool _coversClosed = false;
    bool _isWaitingReply = false;
    DoubleClickDetector _doubleClick;

    void CloseCovers(Action action) {
        if (_coversClosed) {
            if (action) {
                action();
            }
            return;
        }
        KillCoverTweens();
        SetCover(_coverBottom, -coverCloseFrom_);
        SetCover(_coverUpper, coverCloseFrom_);
        engine::Handle<T> self(static_cast<T*>(this));
        TweenCover(_coverUpper, 0.f, nullptr);
        TweenCover(_coverBottom, 0.f, [self, action] {
            if (T* window = self.get()) {
                window->_coversClosed = true;
                if (action) {
                    action();
                }
            }
        });
    }

    void OpenCovers(Action action = nullptr) {
        KillCoverTweens();
        SetCover(_coverBottom, 0.f);
        SetCover(_coverUpper, 0.f);
        engine::Handle<T> self(static_cast<T*>(this));
        TweenCover(_coverUpper, kCoverTravel, nullptr);
        TweenCover(_coverBottom, -kCoverTravel, [self, action] {
            if (T* window = self.get()) {
                window->_coversClosed = false;
                if (action) {
                    action();
                }
            }
        });
    }

    void ShowLine(bool success) {
        if (engine::ui::Image* line = _lineImage.get()) {
            line->gameObject().SetActive(true);
        }
        _playingLineSprites = success ? &_successLineSprites : &_failLineSprites;
        _lineFrameIndex = 0;
    }

    // The rate as the windows show it: "%" and the percentage with one decimal.
    static std::string RateText(std::int32_t tenThousandths) {
        return UpgradeItemRoles::RateText(tenThousandths);
    }

    // The upgrade button: the anti-macro gate, then a confirmation unless a run or a box is open.
    void OnUpgradeClicked() {
        if (RefusedByRobot()) {
            return;
        }
        if (!Self().IsReady() || _isWaitingReply || _confirmBox) {
            return;
        }
        engine::Handle<T> self(&Self());
        AskConfirm([self] {
            if (T* window = self.get()) {
                window->StartUpgrade(false);
            }
        });
    }
    void OnPreviewClicked() {
        if (!_isWaitingReply) {
            Self().StartUpgrade(true);
        }
    }
    void OnResultItemClicked() { Self().ResetPanel(); }

protected:
    explicit UIUpgradeWindow(float coverCloseFrom = kCoverTravel) : coverCloseFrom_(coverCloseFrom) {}

    T& Self() { return static_cast<T&>(*this); }

    // Shown: the window starts empty and the skill bar steps aside; hidden: the same, and it comes back.
    void OnEnable() override {
        Self().ResetPanel();
        ShowSkillBar(false);
    }
    void OnDisable() override {
        Self().ResetPanel();
        ShowSkillBar(true);
    }

    void WireButtons() {
        engine::Handle<T> self(&Self());
        engine::ui::WireClick(_btnOK, self, &T::OnUpgradeClicked);
        engine::ui::WireClick(_btnCancel, self, &T::ResetPanel);
        engine::ui::WireClick(_btnPreview, self, &T::OnPreviewClicked);
        engine::ui::WireClick(_btnResultItem, self, &T::OnResultItemClicked);
    }
    void WireBagWidgets(const std::vector<engine::Handle<UIItemBasev2>>& widgets) {
        engine::Handle<T> self(&Self());
        for (const auto& handle : widgets) {
            if (UIItemBasev2* widget = handle.get()) {
                widget->OnItemDrag.Add([self](UIItemBasev2& w, engine::ui::PointerEventData& e) {
                    if (T* window = self.get()) {
                        window->DraggingUpgradeItem(w, e);
                    }
                });
                widget->OnItemPointerUp.Add([self](UIItemBasev2& w) {
                    if (T* window = self.get()) {
                        window->PointerUpUpgradeItem(w);
                    }
                });
            }
        }
    }

    // A release on a bag widget without a drag: its tooltip, and a second one soon places it.
    void PressedBagWidget(UIItemBasev2& widget, bool countsTowardDoublePress) {
        if (UIItemTooltipController* tooltip = UIItemTooltipController::instance()) {
            tooltip->ShowTooltip(widget.ItemData.get(), widget.RectTransform(), 0, "");
        }
        if (!countsTowardDoublePress) {
            return;
        }
        engine::Handle<T> self(&Self());
        engine::Handle<UIItemBasev2> pressed(&widget);
        _doubleClick.Click(widget.id().key(), [self, pressed] {
            T* window = self.get();
            if (UIItemBasev2* w = pressed.get(); window != nullptr && w != nullptr) {
                window->PlaceByDoubleClick(*w);
            }
        });
    }

    // An upgrade's result R: a success borrows a unit of the item from its bag widget for the
    // result slot and brings the result button up later; the slot shows R (nothing for R <= 0) and
    // the line plays.
    void ShowResult(std::int32_t result, UIItemBasev2* lender) {
        UIItemBasev2* resultSlot = _resultItemBase.get();
        if (result > 0) {
            if (lender != nullptr && resultSlot != nullptr) {
                resultSlot->SetFromSource(lender, 1);
            }
            ShowResultButtonLater();
        }
        if (resultSlot != nullptr) {
            resultSlot->SetItemData(result > 0 ? result : 0, result > 0 ? 1 : 0, 0);
        }
        EndWaiting();
        ShowLine(result > 0);
    }
    void ShowPreview(vnet::PacketReader& reader) {
        const std::int32_t id = reader.ReadInt();
        if (UIItemBasev2* resultSlot = _resultItemBase.get()) {
            resultSlot->SetItemData(id, 1, 0);
        }
        EndWaiting();
        ShowLine(true);
    }
    // A refused run: the covers open and everything stays placed.
    void RefusedRun() {
        EndWaiting();
        OpenCovers();
    }

    void Update() override {
        StepLine(engine::Time::deltaTime());
        if (_isWaitingReply && engine::Time::realtimeSinceStartup() - waitingSince_ >= kReplyTimeoutSeconds) {
            EndWaiting();
            OpenCovers();
            InfoBar::WriteText(kNoReply);
        }
    }

    // The bag slot a placed item came from and the id the bag holds there. A slot and the id it held
    // when placed name the item together: a slot that changed since (the server moved or used the
    // item) would upgrade something the player did not choose, so it reads as false.
    static bool ReadBagSlot(const UIItemBasev2* source, std::int32_t placedId, std::uint8_t& slot,
                            std::int32_t& id) {
        UIInventoryController* bag = UIInventoryController::instance();
        if (bag == nullptr || source == nullptr || source->SlotIndex < 0 || source->SlotIndex > 255) {
            return false;
        }
        const UserItemData* record = bag->GetUserItem(source->SlotIndex);
        if (record == nullptr || record->ItemID == 0 || record->ItemID != placedId) {
            return false;
        }
        slot = static_cast<std::uint8_t>(source->SlotIndex);
        id = record->ItemID;
        return true;
    }
    // A placed slot went stale: the window starts again and says why.
    void RefuseStale() {
        engine::Log::Warning(
            "item upgrade: a placed bag slot no longer holds its item; the window is cleared");
        InfoBar::WriteText(kStaleSlot);
    }

    // The anti-macro prompt is up: the two lines it asks for, and nothing is sent.
    static bool RefusedByRobot() {
        if (!UIRobotController::RobotActive) {
            return false;
        }
        InfoBar::WriteText("Are you Robot?");
        InfoBar::WriteText("Robot musun?");
        return true;
    }

    void StartWaiting() {
        _isWaitingReply = true;
        waitingSince_ = engine::Time::realtimeSinceStartup();
        SetRunButtons(false);
    }
    void EndWaiting() {
        _isWaitingReply = false;
        SetRunButtons(true);
    }

    // "Do you Want this Item Upgrade?" as a child of the window; `onOk` runs on its OK.
    void AskConfirm(Action onOk) {
        UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
            "Item Upgrade", "Do you Want this Item Upgrade?", MessageBoxType::OkCancel, "", false);
        if (box == nullptr) {
            return;
        }
        box->gameObject().SetParent(&this->gameObject(), false);
        if (auto* rect = engine::ui::RectTransform::Of(box->gameObject())) {
            rect->SetAnchoredPosition({0.f, 0.f});
        }
        _confirmBox = engine::Handle<UIMessageBox>(box);
        engine::Handle<T> self(static_cast<T*>(this));
        box->ActionOK([self, onOk] {
            if (T* window = self.get()) {
                window->_confirmBox = {};
                onOk();
            }
        });
        box->ActionCancel([self] {
            if (T* window = self.get()) {
                window->_confirmBox = {};
            }
        });
    }

    // The rate-and-cost reply: ok, then the rate and the cost.
    void ShowQuote(vnet::PacketReader& reader, bool clearWhenRefused) {
        if (!reader.ReadBool()) {
            if (clearWhenRefused) {
                ClearRateAndCost();
            }
            return;
        }
        const std::int32_t rate = reader.ReadInt();
        ShowRateAndCost(rate, reader.ReadInt());
    }
    void ShowRateAndCost(std::int32_t rate, std::int32_t cost) {
        if (engine::ui::Text* coins = _txtNeedCoins.get()) {
            coins->SetText(FormatUtility::FormatN0(cost));
        }
        if (engine::ui::Text* shown = _txtUpgradeRate.get()) {
            shown->SetText(RateText(rate));
        }
    }
    void ClearRateAndCost() {
        if (engine::ui::Text* coins = _txtNeedCoins.get()) {
            coins->SetText("-");
        }
        if (engine::ui::Text* shown = _txtUpgradeRate.get()) {
            shown->SetText("-");
        }
    }

    // The result button comes up on real time, so a paused game still shows it.
    void ShowResultButtonLater() {
        engine::Handle<engine::ui::Button> button = _btnResultItem;
        engine::Tweens::DelayedCall(
            engine::TweenTarget(this->gameObject()), kResultButtonDelay,
            [button] {
                if (engine::ui::Button* b = button.get()) {
                    b->gameObject().SetActive(true);
                }
            },
            true);
    }
    void HideResultButton() {
        if (engine::ui::Button* button = _btnResultItem.get()) {
            button->gameObject().SetActive(false);
        }
    }

    // The skill bar steps aside while the window is up.
    static void ShowSkillBar(bool shown) {
        if (UISkillController* bar = UISkillController::instanceSafely()) {
            bar->gameObject().SetActive(shown);
        }
    }

    // Starts the dragging icon on the first event of a drag and keeps it under the pointer.
    void FollowDrag(UIItemBasev2& widget, const engine::ui::PointerEventData& pointer) {
        engine::ui::Image* icon = _imgDraggingItemIcon.get();
        if (_draggingItem.get() == nullptr) {
            _draggingItem = engine::Handle<UIItemBasev2>(&widget);
            if (icon != nullptr) {
                icon->SetSprite(widget.ItemData ? widget.ItemData->Icon : nullptr);
                icon->gameObject().SetActive(true);
            }
            if (widget.ItemCount() <= 1) {
                widget.ToggleIcon(false);
            }
        }
        if (icon != nullptr) {
            if (auto* rect = engine::ui::RectTransform::Of(icon->gameObject())) {
                rect->SetPosition({pointer.position.x, pointer.position.y, 0.f});
            }
        }
    }
    void HideDraggingIcon() {
        if (engine::ui::Image* icon = _imgDraggingItemIcon.get()) {
            icon->gameObject().SetActive(false);
        }
    }

private:
    void StepLine(float dt) {
        if (_playingLineSprites == nullptr) {
            return;
        }
        _lineFrameTimer += dt;
        if (_lineFrameTimer < _animationSpeed) {
            return;
        }
        _isLinePlaying = true;
        _lineFrameIndex += 3;
        _lineFrameTimer = 0.f;
        engine::ui::Image* line = _lineImage.get();
        if (_lineFrameIndex < static_cast<int>(_playingLineSprites->size())) {
            if (line != nullptr) {
                line->SetSprite((*_playingLineSprites)[static_cast<std::size_t>(_lineFrameIndex)]);
            }
            return;
        }
        if (line != nullptr) {
            line->gameObject().SetActive(false);
        }
        _playingLineSprites = nullptr;
        _isLinePlaying = false;
        if (!_isWaitingReply && _coversClosed) {
            OpenCovers();
        }
    }

    void SetRunButtons(bool interactable) {
        for (auto* button : {_btnOK.get(), _btnPreview.get()}) {
            if (button != nullptr) {
                button->SetInteractable(interactable);
            }
        }
    }

    static void SetCover(const engine::Handle<engine::ui::RectTransform>& cover, float y) {
        if (engine::ui::RectTransform* rect = cover.get()) {
            rect->SetAnchoredPosition({0.f, y});
        }
    }
    void KillCoverTweens() {
        for (auto* rect : {_coverUpper.get(), _coverBottom.get()}) {
            if (rect != nullptr) {
                engine::Tweens::KillTweensOf(engine::TweenTarget(rect->gameObject()));
            }
        }
    }
    void TweenCover(const engine::Handle<engine::ui::RectTransform>& cover, float y, Action onComplete) {
        engine::ui::RectTransform* rect = cover.get();
        if (rect == nullptr) {
            // A layout without covers still finishes the step.
            if (onComplete) {
                onComplete();
            }
            return;
        }
        engine::Handle<engine::ui::RectTransform> handle = cover;
        engine::TweenRef tween =
            engine::Tweens::To([handle] { return handle ? handle->anchoredPosition() : engine::Vector2{}; },
                               [handle](engine::Vector2 p) {
                                   if (handle) {
                                       handle->SetAnchoredPosition(p);
                                   }
                               },
                               engine::Vector2{0.f, y}, kCoverSeconds);
        tween.SetEase(engine::Ease::Linear).SetTarget(engine::TweenTarget(rect->gameObject()));
        if (onComplete) {
            tween.OnComplete(std::move(onComplete));
        }
    }

    float coverCloseFrom_;
    double waitingSince_ = 0.0;
};

}  // namespace game
