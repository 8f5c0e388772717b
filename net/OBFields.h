// The concrete observable fields: Int, Float, BYTE, Short and Long, each
// holding one value of its type (4, 4, 1, 2 and 8 bytes on the wire).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "net/OBFieldBase.h"
#include "net/socket/Event.h"

namespace vnet {

template <class T>
class OBField final : public OBFieldBase<T> {
    using Base = OBFieldBase<T>;

public:
    using typename Base::OBFieldValueChanged;
    using typename Base::SendFunc;
    using typename Base::Token;

    // The first value raises nothing.
    explicit OBField(T value = T{}) : Base(value) { SubscribeRelay(); }
    // A field bound to a send function; only OnValueChanged fires on it.
    OBField(uint16_t opcode, int32_t subcode, SendFunc sendFunc, int32_t socketID) : Base(T{}) {
        this->SetSocket(opcode, subcode, std::move(sendFunc), socketID);
    }
    explicit OBField(std::function<void()> valueChanged) : Base(T{}) {
        SubscribeRelay();
        SubscribeValueChangedWithoutParameters(std::move(valueChanged));
    }

    Token SubscribeValueChanged(OBFieldValueChanged handler) override {
        return OnValueChanged.Subscribe(std::move(handler));
    }
    bool UnsubscribeValueChanged(Token token) override { return OnValueChanged.Unsubscribe(token); }
    Token SubscribeValueChangedWithoutParameters(std::function<void()> handler) {
        return OnValueChangedWithoutParameters.Subscribe(std::move(handler));
    }
    bool UnsubscribeValueChangedWithoutParameters(Token token) {
        return OnValueChangedWithoutParameters.Unsubscribe(token);
    }

    T Value() const override { return this->_value; }

    void SetValue(T value) override {
        // NaN never equals itself, so storing it always counts as a change.
        if (value == this->_value) {
            return;
        }
        const T old = this->_value;
        this->_value = value;
        if (OnValueChanged.HasSubscribers()) {
            OnValueChanged.Raise(old, value);
        }
        // Subscribers above still see the previous change time.
        this->_lastValueChangedTime = Base::Clock::now();
    }

    OBField& operator=(T value) {
        SetValue(value);
        return *this;
    }
    operator T() const { return this->_value; }

private:
    void SubscribeRelay() {
        OnValueChanged.Subscribe([this](T, T) {
            if (OnValueChangedWithoutParameters.HasSubscribers()) {
                OnValueChangedWithoutParameters.Raise();
            }
        });
    }

    // Safe to subscribe to from any thread while a change is raised.
    Event<T, T> OnValueChanged;
    Event<> OnValueChangedWithoutParameters;
};

using Int = OBField<int32_t>;
using Float = OBField<float>;
using BYTE = OBField<uint8_t>;
using Short = OBField<int16_t>;
using Long = OBField<int64_t>;

}  // namespace vnet
