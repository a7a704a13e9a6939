#include "core/Autosave.h"

namespace Scripts::Controller {
namespace {
Autosave::Saver*& Installed() {
    static Autosave::Saver* saver = nullptr;
    return saver;
}
}  // namespace

void Autosave::AfterPurchase() {
    if (Saver* saver = Installed()) saver->SaveAfterPurchase();
}

void Autosave::Install(Saver* saver) {
    Installed() = saver;
}

void Autosave::Uninstall(const Saver* saver) {
    if (Installed() == saver) Installed() = nullptr;
}

}  // namespace Scripts::Controller
