/*
 * Raises the change event, if one is set.
 */
#include "core/BoolValue.h"

#include "core/GameEvent.h"

namespace Scripts::Objects {

void BoolValue::triggerEvent() {
    if (updateEvent) updateEvent->Rais();
}

}  // namespace Scripts::Objects
