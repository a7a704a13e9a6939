/*
 * Keeps a save folder to one running game by locking a file in it, and clears leftover temporary
 * files. The constructor ends locked, refused, or, after a logged warning, without a lock.
 * RemoveStaleTemporaries does not test the lock itself, so call it only while held() is true, or
 * it could delete a file another game is writing.
 */
#include "platform/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "platform/store/PendingPayments.h"

namespace platform {
namespace fs = std::filesystem;

SaveFolderLock::SaveFolderLock(const fs::path& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    const fs::path file = directory / kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        engine::Log::Warning("cannot open the lock file " + file.string() + ": " +
                             std::error_code(errno, std::generic_category()).message() +
                             "; the save folder is not locked");
        return;
    }
    int result = 0;
    // LOCK_NB returns at once instead of waiting for the other game to end; a call interrupted by
    // a signal is tried again.
    do result = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) return;
    if (errno == EWOULDBLOCK) {
        // fd_ stays open here, which is why held() tests refused_ too; closing it later leaves the
        // other game's lock in place.
        refused_ = true;
        return;
    }
    engine::Log::Warning("cannot lock " + file.string() + ": " +
                         std::error_code(errno, std::generic_category()).message() +
                         "; the save folder is not locked");
    ::close(fd_);
    // Keeps held() false and the destructor from closing the descriptor a second time.
    fd_ = -1;
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the descriptor drops the lock
}

std::string SaveFolderLock::RefusedMessage(const fs::path& directory) {
    return "Brontavo is already running with the save folder " + directory.string() +
           ". Close that game first: two games on one save would undo each other's progress.";
}

void RemoveStaleTemporaries(const fs::path& directory) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        const bool temporary = engine::SaveStore::IsTemporaryOf(name, "SaveFile.json") ||
                               engine::SaveStore::IsTemporaryOf(name, PendingPayments::kFileName);
        // A directory with a matching name is left alone.
        if (!temporary || !entry.is_regular_file(error)) continue;
        if (fs::remove(entry.path(), error))
            engine::Log::Info("removed " + entry.path().string() + ", left by a game that was stopped mid-write");
    }
}

}  // namespace platform
