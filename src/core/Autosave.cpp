/*
 * Forwards save requests to one installed Saver, held as a non-owning pointer.
 */
#include "core/Autosave.h"

namespace Scripts::Controller {
namespace {
Autosave::Saver*& Installed() {
    static Autosave::Saver* saver = nullptr;
    return saver;
}
}  // namespace

bool Autosave::AfterPurchase() {
    Saver* saver = Installed();
    return saver && saver->SaveAfterPurchase();
}

void Autosave::Install(Saver* saver) {
    Installed() = saver;
}

void Autosave::Uninstall(const Saver* saver) {
    // A Saver that was already replaced must not remove its successor.
    if (Installed() == saver) Installed() = nullptr;
}

}  // namespace Scripts::Controller
