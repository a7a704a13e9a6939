/*
 * Boils a folder down to one text, a line per entry, and reports a change when a new text differs
 * from the one kept. The text kept at construction makes existing files count as seen, and each
 * difference is reported once.
 */
#include "platform/web/SaveFolderWatch.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace platform {

// Look() reads folder_, so folder_ must stay declared before last_.
SaveFolderWatch::SaveFolderWatch(std::filesystem::path folder) : folder_(std::move(folder)), last_(Look()) {}

bool SaveFolderWatch::Changed() {
    std::string now = Look();
    if (now == last_) return false;
    last_ = std::move(now);
    return true;
}

std::string SaveFolderWatch::Look() const {
    std::vector<std::string> entries;
    std::error_code error;
    // A folder that cannot be opened gives an empty text, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0) continue;
        // Nanoseconds and the inode: two saves in one second, or a rename over the file, differ.
        entries.push_back(entry.path().filename().string() + ':' + std::to_string(info.st_size) + ':' +
                          std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec) + ':' +
                          std::to_string(info.st_ino));
    }
    // Directory order is unspecified; unsorted, the same files could look changed.
    std::sort(entries.begin(), entries.end());
    std::string out;
    for (const auto& e : entries) out += e + '\n';
    return out;
}

}  // namespace platform
