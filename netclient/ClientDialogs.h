// The message boxes the client controllers open (errors, the disconnect
// question, the login queue, server messages), by id so a controller never
// holds a box that may have closed itself. By default they go to the shared
// message box service; tests and tools can install another implementation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ui/messagebox/MessageBoxType.h"
#include "net/PacketReader.h"

namespace game {

class ClientDialogs {
public:
    using BoxId = uint64_t;  // 0: no box
    using Action = std::function<void()>;

    virtual ~ClientDialogs() = default;

    // The installed implementation, else the message box service (the log
    // when there is no engine to show boxes in).
    static ClientDialogs& Get();
    static void Set(ClientDialogs* dialogs) { current_ = dialogs; }
    // MESSAGE_BOX of either connection: title, message and type, then the box.
    static void ShowServerMessageBox(vnet::PacketReader& reader);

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
