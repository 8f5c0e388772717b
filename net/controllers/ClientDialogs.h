// The message boxes the client controllers open (errors, the disconnect
// question, the login queue, server messages). The message box service
// installs an implementation with ClientDialogs::Set; until one is installed
// the boxes are written to the engine log and their actions never run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

// Button layouts of a box, as the servers send them.
enum class MessageBoxType : int32_t {
    Ok = 0,
    Cancel = 1,
    OkCancel = 2,
    Confirm = 3,
    ConfirmCancel = 4,
    OkConfirmCancel = 5,
    None = 6
};

class ClientDialogs {
public:
    using BoxId = uint64_t;  // 0: no box
    using Action = std::function<void()>;

    virtual ~ClientDialogs() = default;

    static ClientDialogs& Get();
    static void Set(ClientDialogs* dialogs) { current_ = dialogs; }

    virtual BoxId CreateMessageBox(const std::string& title, const std::string& message, int32_t type,
                                   const std::string& id, bool sendResult) = 0;
    virtual void SetMessage(BoxId box, const std::string& message) = 0;
    virtual void SetActionOK(BoxId box, Action action) = 0;
    virtual void SetActionCancel(BoxId box, Action action) = 0;
    virtual void ToggleRaycastTarget(BoxId box, bool on, bool anyAction) = 0;
    // Shrinks the box away (in-back ease) and destroys it.
    virtual void ScaleOutAndDestroy(BoxId box, float seconds) = 0;
    virtual bool Exists(BoxId box) const = 0;

private:
    static inline ClientDialogs* current_ = nullptr;
};

}  // namespace game
