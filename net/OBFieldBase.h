// Observable value fields: one number of a fixed type that tells its
// subscribers when it changes (bars and panels listen instead of polling),
// remembers when it last changed, and can be bound to a send function that
// turns every change into a packet (the servers' use). Written into payloads
// as their current value.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "net/PacketReader.h"
#include "net/PacketWriter.h"

namespace vnet {

// One value handed to a send binding; written as its own width.
struct OBWireValue {
    std::variant<int32_t, float, uint8_t, int16_t, int64_t> value;
};

inline void WriteWireValue(PacketWriter& writer, const OBWireValue& v) {
    std::visit([&writer](auto x) { writer.WriteObject(x); }, v.value);
}

template <class T>
class OBFieldBase {
public:
    static_assert(std::is_arithmetic_v<T>, "observable fields hold numbers");
    using ValueType = T;
    using Clock = std::chrono::system_clock;
    using OBFieldValueChanged = std::function<void(T oldValue, T currentValue)>;
    using SendFunc = std::function<void(uint16_t opcode, const std::vector<OBWireValue>& parameters)>;
    using Token = uint64_t;

    virtual ~OBFieldBase() = default;
    OBFieldBase(const OBFieldBase&) = delete;
    OBFieldBase& operator=(const OBFieldBase&) = delete;

    virtual Token SubscribeValueChanged(OBFieldValueChanged handler) = 0;
    virtual bool UnsubscribeValueChanged(Token token) = 0;
    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;

    Clock::time_point LastValueChangedTime() const { return _lastValueChangedTime; }

    void SetSocket(uint16_t opcode, int32_t subcode, SendFunc sendFunc, int32_t socketID) {
        _opcode = opcode;
        _subcode = subcode;
        _sendFunc = std::move(sendFunc);
        _socketID = socketID;
        SubscribeValueChanged([this](T oldval, T newVal) { SendToSocket(oldval, newVal); });
    }

    void SendToSocket(T oldval, T newVal) {
        if (!_sendFunc) {
            return;
        }
        _sendFunc(_opcode,
                  {OBWireValue{_socketID}, OBWireValue{_subcode}, OBWireValue{newVal}, OBWireValue{oldval}});
    }

    // A payload that ends early assigns the default value (guarded read).
    void ReceivedValue(PacketReader& pkt) { SetValue(pkt.template Read<T>()); }

    std::string ToString() const {
        if constexpr (std::is_floating_point_v<T>) {
            std::string text = std::to_string(Value());
            // to_string pads with zeros; keep the ordinary shortest form.
            while (!text.empty() && text.back() == '0') {
                text.pop_back();
            }
            if (!text.empty() && text.back() == '.') {
                text.pop_back();
            }
            return text;
        } else {
            return std::to_string(static_cast<std::conditional_t<sizeof(T) == 1, int, T>>(Value()));
        }
    }

protected:
    explicit OBFieldBase(T value) : _value(value), _lastValueChangedTime(Clock::now()) {}

    T _value{};
    Clock::time_point _lastValueChangedTime;
    SendFunc _sendFunc;
    uint16_t _opcode = 0;
    int32_t _subcode = 0;
    int32_t _socketID = -1;
};

template <class T>
inline void WriteWireValue(PacketWriter& writer, const OBFieldBase<T>& field) {
    writer.WriteObject(field.Value());
}

}  // namespace vnet
