#pragma once
#include "platform/AppOptions.h"

namespace platform {

// `--export-save FILE` and `--import-save FILE`: the save folder's save written out as an export
// text, or an export text checked and put in its place, without a window. Returns the exit status.
int RunSaveTransfer(const AppOptions& options);

}  // namespace platform
