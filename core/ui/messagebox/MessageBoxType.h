// The button layouts of a message box; servers send these numbers too.
#pragma once

#include <cstdint>

namespace game {

enum class MessageBoxType : std::int32_t {
    Ok = 0,
    Cancel = 1,
    OkCancel = 2,
    Confirm = 3,
    ConfirmCancel = 4,
    OkConfirmCancel = 5,
    None = 6
};

struct MessageBoxButtons {
    bool ok = false;
    bool confirm = false;
    bool cancel = false;
    constexpr bool operator==(const MessageBoxButtons&) const = default;
};

// The buttons a kind shows; a number outside the enumeration shows none.
constexpr MessageBoxButtons ButtonsOf(MessageBoxType type) {
    switch (type) {
        case MessageBoxType::Ok:
            return {true, false, false};
        case MessageBoxType::Cancel:
            return {false, false, true};
        case MessageBoxType::OkCancel:
            return {true, false, true};
        case MessageBoxType::Confirm:
            return {false, true, false};
        case MessageBoxType::ConfirmCancel:
            return {false, true, true};
        case MessageBoxType::OkConfirmCancel:
            return {true, true, true};
        case MessageBoxType::None:
            break;
    }
    return {};
}

}  // namespace game
