/*
 * Changes the amount and then raises the event, so listeners see the new value; the other update
 * overloads end in the LargeNumber one.
 */
#include "core/DoubleValue.h"

#include "core/GameEvent.h"

namespace Scripts::Objects {

void DoubleValue::update(double add) { update(LargeNumber(add)); }

void DoubleValue::update(const LargeNumber& add) {
    Value = Value + add;
    TriggerEvent();
}

void DoubleValue::update(std::int32_t add) { update(static_cast<double>(add)); }

void DoubleValue::Load(const std::string& val) {
    // If Parse throws, neither the assignment nor the event happens.
    Value = LargeNumber::Parse(val);
    TriggerEvent();
}

void DoubleValue::Load(const LargeNumber& val) {
    Value = LargeNumber::Parse(val.ToString());
    TriggerEvent();
}

void DoubleValue::TriggerEvent() {
    if (updateEvent) updateEvent->Rais();
}

}  // namespace Scripts::Objects
