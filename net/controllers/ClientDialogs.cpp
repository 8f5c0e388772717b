#include "net/controllers/ClientDialogs.h"

#include <fmt/format.h>
#include <set>

#include "engine/Log.h"

namespace game {

namespace {

// Stands in while no message box service is installed: the text goes to the
// log so a person still sees why the client stopped.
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
    static LoggedDialogs fallback;
    return current_ != nullptr ? *current_ : fallback;
}

}  // namespace game
