/*
 * Keeps one unowned pointer to the installed transfer, null until Install runs.
 */
#include "core/SaveTransfer.h"

namespace Scripts::Controller {
namespace {

SaveTransfer*& Installed() {
    static SaveTransfer* transfer = nullptr;
    return transfer;
}

}  // namespace

SaveTransfer* SaveTransfer::Instance() {
    return Installed();
}
void SaveTransfer::Install(SaveTransfer* transfer) {
    Installed() = transfer;
}
void SaveTransfer::Uninstall(const SaveTransfer* transfer) {
    // The comparison lets an old scene leave late without removing its successor.
    if (Installed() == transfer) Installed() = nullptr;
}

}  // namespace Scripts::Controller
