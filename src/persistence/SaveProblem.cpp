#include "persistence/SaveProblem.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Scripts::Screens::Overlay {

std::string SaveProblem::Message(const std::string& keptAs, const std::string& notMoved, bool backupLoaded) {
    const std::string loaded = backupLoaded ? "the last good copy was loaded." : "a new game was started.";
    if (!notMoved.empty())
        return "Your save could not be read, and it could not be moved aside (" + notMoved +
               "). It was left as it is, nothing will be saved over it, and " + loaded;
    if (keptAs.empty()) return "Your save could not be read, so " + loaded;
    return "Your save could not be read. It was kept as " + keptAs + " and " + loaded;
}

void SaveProblem::Show(const std::string& keptAs, const std::string& notMoved, bool backupLoaded) {
    if (txtMessage) txtMessage->SetText(Message(keptAs, notMoved, backupLoaded));
    gameObject().SetAsLastSibling();
    Open();
}

void SaveProblem::Hide() { Close(); }

}  // namespace Scripts::Screens::Overlay
