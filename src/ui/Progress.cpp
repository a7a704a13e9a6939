/*
 * Shows or hides the inner slider at Awake according to innerActive.
 */
#include "ui/Progress.h"

#include "engine/GameObject.h"
#include "engine/ui/Slider.h"

namespace Scripts::Ui {

void Progress::Awake() {
    if (innerProgress) innerProgress->gameObject().SetActive(innerActive);
}

}  // namespace Scripts::Ui
