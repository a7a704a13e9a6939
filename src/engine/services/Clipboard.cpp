/*
 * Hands out one process-wide clipboard through a raw, non-owning pointer; installing null brings
 * back the in-memory one, with whatever text it last held.
 */
#include "engine/services/Clipboard.h"

#include "engine/services/MemoryClipboard.h"

namespace engine {
namespace {

Clipboard*& Installed() {
    static Clipboard* clipboard = nullptr;
    return clipboard;
}

}  // namespace

Clipboard& Clipboard::Current() {
    static MemoryClipboard memory;
    Clipboard* installed = Installed();
    return installed ? *installed : memory;
}

void Clipboard::Install(Clipboard* clipboard) {
    Installed() = clipboard;
}

}  // namespace engine
