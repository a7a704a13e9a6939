#pragma once
#include <filesystem>
#include <string>

namespace platform {

// One game per save folder. Two games writing one folder undo each other's work (the second
// one's purchase is written over by the first one's next save) and race on the same files, so a
// launch holds an advisory lock (flock) on a lock file in the folder for as long as it runs. The
// kernel drops the lock when the process ends, however it ends, so a crash never leaves the
// folder locked.
class SaveFolderLock {
public:
    static constexpr const char* kFileName = "brontavo.lock";

    // Takes the lock on `directory` (created when missing). held() tells whether it was got;
    // refused() whether another game holds it. A folder the lock file cannot be made in (a
    // read-only folder) is not locked: nothing can be saved there, and the store reports that.
    explicit SaveFolderLock(const std::filesystem::path& directory);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    [[nodiscard]] bool refused() const { return refused_; }
    [[nodiscard]] bool held() const { return fd_ >= 0 && !refused_; }
    // What the player is told when another game holds the folder.
    [[nodiscard]] static std::string RefusedMessage(const std::filesystem::path& directory);

private:
    int fd_ = -1;
    bool refused_ = false;
};

// With the lock held, no other game writes the folder: a temporary file there is left from a
// game that was killed mid-write (SaveFile.json.tmp-<pid>, ...), and is removed.
void RemoveStaleTemporaries(const std::filesystem::path& directory);

}  // namespace platform
