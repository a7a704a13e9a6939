#pragma once
#include "core/LargeNumber.h"

namespace Scripts::Bonus {

// The screen that confirms a money video's reward; the screens folder implements it.
class MoneyVideoScreen {
public:
    virtual void Show(const LargeNumber& credits) = 0;

protected:
    ~MoneyVideoScreen() = default;
};

}  // namespace Scripts::Bonus
