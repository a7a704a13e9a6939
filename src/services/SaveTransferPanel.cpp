/*
 * Connects two buttons to the save transfer service and shows the message each operation returns.
 * The service is looked up anew at each use, so no pointer to it is kept here.
 */
#include "services/SaveTransferPanel.h"

#include "core/SaveTransfer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Scripts::Screens::Overlay {
namespace {

Controller::SaveTransfer* Transfer() {
    return Controller::SaveTransfer::Instance();
}

}  // namespace

void SaveTransferPanel::Awake() {
    if (btnExport) btnExport->AddListener([this] { Export(); });
    if (btnImport) btnImport->AddListener([this] { Import(); });
    Refresh();
}

void SaveTransferPanel::Refresh() {
    if (txtMessage) txtMessage->SetText("");
    // Without a service both buttons stay visible but cannot be pressed, until a later Refresh
    // finds one.
    if (btnExport) btnExport->SetInteractable(Transfer() != nullptr);
    if (btnImport) btnImport->SetInteractable(Transfer() != nullptr);
}

void SaveTransferPanel::Export() {
    if (auto* transfer = Transfer(); transfer && txtMessage)
        txtMessage->SetText(transfer->ExportSave().message);
}

void SaveTransferPanel::Import() {
    if (auto* transfer = Transfer(); transfer && txtMessage)
        txtMessage->SetText(transfer->ImportSave().message);
}

}  // namespace Scripts::Screens::Overlay
