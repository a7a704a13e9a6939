#pragma once
#include <filesystem>
#include <string>

namespace platform {

// Tells whether anything in a folder changed since the last look: a file written, replaced,
// added or removed (each file's name, size and modification time). The browser build looks after
// every frame, so a save reaches IndexedDB right after the game made it, whichever part of the
// game saved (the save, its backup, the event log, the store's pending payments).
class SaveFolderWatch {
public:
    explicit SaveFolderWatch(std::filesystem::path folder);
    // True when the folder differs from the last call (or the construction).
    bool Changed();

private:
    [[nodiscard]] std::string Look() const;

    std::filesystem::path folder_;
    std::string last_;
};

}  // namespace platform
