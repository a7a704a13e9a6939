/*
 * Shows and hides the save failure line by switching its game object on and off; the new reason is
 * set before the line appears.
 */
#include "persistence/SaveNotice.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Scripts::Screens::Overlay {

std::string SaveNotice::Message(const std::string& reason) {
    return "Your progress could not be saved: " + reason;
}

void SaveNotice::Show(const std::string& reason) {
    if (txtMessage) txtMessage->SetText(Message(reason));
    gameObject().SetActive(true);
}

void SaveNotice::Hide() {
    gameObject().SetActive(false);
}

}  // namespace Scripts::Screens::Overlay
