/*
 * Shows message boxes by number, through the engine's message box service or, without an engine,
 * as log lines. Get picks the implementation anew at each call, and ShowServerMessageBox feeds it
 * a box read from a packet. Each implementation counts its own ids from 1, so an id means
 * something only to the one that issued it.
 */
#include "netclient/ClientDialogs.h"

#include <fmt/format.h>
#include <map>
#include <set>

#include "core/ui/messagebox/UIMessageBoxController.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

namespace {

// The shared message box service behind box ids.
class ServiceDialogs final : public ClientDialogs {
public:
    BoxId CreateMessageBox(const std::string& title, const std::string& message, int32_t type,
                           const std::string& id, bool sendResult) override {
        UIMessageBox* box = UIMessageBoxController::Instance().CreateMessageBox(
            title, message, static_cast<MessageBoxType>(type), id, sendResult);
        if (box == nullptr) {
            return 0;
        }
        // Clearing dead entries at each creation keeps the map from growing with boxes that closed
        // themselves.
        Forget();
        // Incremented before use, so the first id is 1 and 0 stays free to mean that no box was
        // made.
        const BoxId boxId = ++last_;
        boxes_[boxId] = engine::Handle<UIMessageBox>(box);
        return boxId;
    }
    void SetMessage(BoxId box, const std::string& message) override {
        if (UIMessageBox* b = Find(box)) {
            b->SetMessage(message);
        }
    }
    void SetActionOK(BoxId box, Action action) override {
        if (UIMessageBox* b = Find(box)) {
            b->ActionOK(std::move(action));
        }
    }
    void SetActionCancel(BoxId box, Action action) override {
        if (UIMessageBox* b = Find(box)) {
            b->ActionCancel(std::move(action));
        }
    }
    void ToggleRaycastTarget(BoxId box, bool on, bool anyAction) override {
        if (UIMessageBox* b = Find(box)) {
            b->ToggleRaycastTarget(on, anyAction);
        }
    }
    void ScaleOutAndDestroy(BoxId box, float) override {
        // The box's own close shrinks it (always in UIMessageBox::kScaleDuration)
        // and stops it answering clicks while it does.
        if (UIMessageBox* b = Find(box)) {
            b->Destroy();
        }
        // The id is forgotten at once, while the box may still be shrinking: Exists turns false
        // and later calls with the id do nothing.
        boxes_.erase(box);
    }
    bool Exists(BoxId box) const override {
        const UIMessageBox* b = Find(box);
        // A box that is closing counts as gone although its handle still resolves.
        return b != nullptr && !b->isClosing();
    }

private:
    // Null both for an unknown id and for a box that no longer exists, so callers may keep ids
    // past the box's life.
    UIMessageBox* Find(BoxId box) const {
        auto it = boxes_.find(box);
        return it == boxes_.end() ? nullptr : it->second.get();
    }
    // Boxes close themselves; drop the ids of those that are gone.
    void Forget() {
        std::erase_if(boxes_, [](const auto& entry) { return !entry.second; });
    }

    BoxId last_ = 0;
    std::map<BoxId, engine::Handle<UIMessageBox>> boxes_;
};

// Without an engine no box can be shown: the text goes to the log so a
// person still sees why the client stopped.
class LoggedDialogs final : public ClientDialogs {
public:
    BoxId CreateMessageBox(const std::string& title, const std::string& message, int32_t type,
                           const std::string&, bool) override {
        engine::Log::Warning(fmt::format("MessageBox [{}] {}: {}", type, title, message));
        const BoxId id = ++last_;
        open_.insert(id);
        return id;
    }
    void SetMessage(BoxId box, const std::string& message) override {
        if (open_.count(box) != 0) {
            engine::Log::Warning(fmt::format("MessageBox {}: {}", box, message));
        }
    }
    // Nobody can click a logged box, so the actions are discarded and never run. The box counts as
    // open until ScaleOutAndDestroy removes its id.
    void SetActionOK(BoxId, Action) override {}
    void SetActionCancel(BoxId, Action) override {}
    void ToggleRaycastTarget(BoxId, bool, bool) override {}
    void ScaleOutAndDestroy(BoxId box, float) override { open_.erase(box); }
    bool Exists(BoxId box) const override { return open_.count(box) != 0; }

private:
    BoxId last_ = 0;
    std::set<BoxId> open_;
};

}  // namespace

ClientDialogs& ClientDialogs::Get() {
    // An implementation set in current_ wins over both defaults, with or without an engine.
    if (current_ != nullptr) {
        return *current_;
    }
    if (engine::Engine::Current() != nullptr) {
        static ServiceDialogs service;
        return service;
    }
    static LoggedDialogs logged;
    return logged;
}

void ClientDialogs::ShowServerMessageBox(vnet::PacketReader& reader) {
    // Separate statements fix the order of the reads: title, message, type. As arguments of one
    // call they could be evaluated in any order and take each other's bytes. A read that throws
    // also leaves no box behind.
    const std::string title = reader.ReadString();
    const std::string message = reader.ReadString();
    const int32_t type = reader.ReadInt();
    Get().CreateMessageBox(title, message, type, "", false);
}

}  // namespace game
