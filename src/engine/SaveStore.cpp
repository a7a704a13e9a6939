#include "engine/SaveStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/Log.h"
#include "engine/WallClock.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The type tags written into the file, in the order of SaveStore::Value's alternatives.
constexpr std::string_view kTypeNames[] = {"string", "bool",    "int",        "intArray",
                                           "intMap", "boolMap", "intMapArray"};
static_assert(std::size(kTypeNames) == std::variant_size_v<SaveStore::Value>);

// A problem inside one entry; the caller adds the file and the key.
class BadEntry : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Closes the descriptor on every path out of the write, including the error ones.
struct UniqueFd {
    int fd = -1;
    explicit UniqueFd(int descriptor) : fd(descriptor) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (fd >= 0) ::close(fd);
    }
    // Closing can report a deferred write error, so the write path closes explicitly and checks.
    [[nodiscard]] int Release() { return std::exchange(fd, -1); }
};

// --- decoding -----------------------------------------------------------------------------------

// No save the game writes nests deeper than 4 (file, entry, array, map); a file that does was not
// written by us, and turning it down early keeps a hostile one from exhausting the stack.
constexpr int kMaxDepth = 64;
// Long enough to recognise a value in a message, short enough that a huge one is not copied out.
constexpr std::size_t kShownLength = 40;

// A value as a message shows it: scalars as written, containers by their type only, so a
// message never serialises a whole (possibly enormous or deeply nested) value.
std::string Clipped(std::string_view text) {
    if (text.size() <= kShownLength) return std::string(text);
    return std::string(text.substr(0, kShownLength)) + "...";
}

std::string Shown(const json& value) {
    if (value.is_structured()) return std::string(value.type_name());
    return Clipped(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

SaveStore::Int DecodeInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto wide = value.get<std::uint64_t>();
        if (wide <= static_cast<std::uint64_t>(std::numeric_limits<SaveStore::Int>::max()))
            return static_cast<SaveStore::Int>(wide);
        throw BadEntry(fmt::format("{} does not fit a 64-bit int", wide));
    }
    if (!value.is_number_integer()) throw BadEntry(fmt::format("expected an int, found {}", Shown(value)));
    return value.get<std::int64_t>();
}

bool DecodeBool(const json& value) {
    if (!value.is_boolean()) throw BadEntry(fmt::format("expected a bool, found {}", Shown(value)));
    return value.get<bool>();
}

std::string DecodeString(const json& value) {
    if (!value.is_string()) throw BadEntry(fmt::format("expected a string, found {}", Shown(value)));
    return value.get<std::string>();
}

template <typename T, typename Decode>
std::vector<T> DecodeArray(const json& value, Decode decode) {
    if (!value.is_array()) throw BadEntry(fmt::format("expected an array, found {}", value.type_name()));
    std::vector<T> result;
    result.reserve(value.size());
    for (const auto& element : value) result.push_back(decode(element));
    return result;
}

template <typename T, typename Decode>
std::map<std::string, T> DecodeMap(const json& value, Decode decode) {
    if (!value.is_object()) throw BadEntry(fmt::format("expected an object, found {}", value.type_name()));
    std::map<std::string, T> result;
    for (const auto& [key, element] : value.items()) result.emplace(key, decode(element));
    return result;
}

SaveStore::IntMap DecodeIntMap(const json& value) {
    return DecodeMap<SaveStore::Int>(value, DecodeInt);
}

SaveStore::Value DecodeValue(std::string_view type, const json& value) {
    if (type == "string") return DecodeString(value);
    if (type == "bool") return DecodeBool(value);
    if (type == "int") return DecodeInt(value);
    if (type == "intArray") return DecodeArray<SaveStore::Int>(value, DecodeInt);
    if (type == "intMap") return DecodeIntMap(value);
    if (type == "boolMap") return DecodeMap<bool>(value, DecodeBool);
    if (type == "intMapArray") return DecodeArray<SaveStore::IntMap>(value, DecodeIntMap);
    throw BadEntry(fmt::format("unknown type '{}'", Clipped(type)));
}

SaveStore::Value DecodeEntry(const json& entry) {
    if (!entry.is_object())
        throw BadEntry(fmt::format("expected a typed entry, found {}", entry.type_name()));
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) throw BadEntry("missing its \"type\" string");
    const auto value = entry.find("value");
    if (value == entry.end()) throw BadEntry("missing its \"value\"");
    return DecodeValue(type->get<std::string>(), *value);
}

// --- encoding -----------------------------------------------------------------------------------

json EncodeEntry(const SaveStore::Value& value) {
    json encoded = json::object();
    encoded["type"] = kTypeNames[value.index()];
    std::visit([&](const auto& alternative) { encoded["value"] = alternative; }, value);
    return encoded;
}

std::string Encode(const std::map<std::string, SaveStore::Value, std::less<>>& cache, const fs::path& file) {
    json root = json::object();
    for (const auto& [key, value] : cache) root[key] = EncodeEntry(value);
    try {
        return root.dump(1, '\t');
    } catch (const json::type_error& error) {
        throw SaveStoreError(fmt::format("cannot write save {}: {}", file.string(), error.what()));
    }
}

// --- file access --------------------------------------------------------------------------------

// The three kinds of change the store makes to the folder, for SaveFault.
enum class Change { CreateFile, WriteData, Name };

// The errno a simulated fault gives for a change, or 0 when the change goes ahead.
int Refused(SaveFault fault, Change change) {
    if (fault == SaveFault::ReadOnly && change != Change::WriteData) return EROFS;
    if (fault == SaveFault::DiskFull && change == Change::WriteData) return ENOSPC;
    return 0;
}

// The whole file, or nothing when it does not exist.
std::optional<std::string> ReadWholeFile(const fs::path& file) {
    UniqueFd in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0) {
        const int error = errno;
        std::error_code ignored;
        // A link to nothing is not "no save": the player's save may be where it pointed (a
        // folder not mounted yet), and writing a new game would replace the link.
        if (error == ENOENT && fs::is_symlink(file, ignored))
            throw SaveStoreError(fmt::format("cannot open save {}: it is a link to {}, which does not exist",
                                             file.string(), fs::read_symlink(file, ignored).string()));
        if (error == ENOENT) return std::nullopt;
        errno = error;
        throw SaveStoreError(fmt::format("cannot open save {}: {}", file.string(), ErrnoText(errno)));
    }
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(in.fd, buffer, sizeof buffer);
        if (count == 0) return text;
        if (count < 0 && errno == EINTR) continue;
        if (count < 0)
            throw SaveStoreError(fmt::format("cannot read save {}: {}", file.string(), ErrnoText(errno)));
        text.append(buffer, static_cast<std::size_t>(count));
    }
}

std::map<std::string, SaveStore::Value, std::less<>> Decode(const std::string& text, const fs::path& file) {
    json root;
    const auto limitDepth = [&file](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth)
            throw SaveStoreError(
                fmt::format("save {} nests deeper than {} levels", file.string(), kMaxDepth));
        return true;
    };
    try {
        root = json::parse(text, limitDepth);
    } catch (const json::exception& error) {
        // Not only bad syntax: a number past a double's range (1E400) is an error of the parse too.
        throw SaveStoreError(fmt::format("save {} is not valid JSON: {}", file.string(), error.what()));
    }
    if (!root.is_object())
        throw SaveStoreError(fmt::format("save {} must hold an object of typed entries, found {}",
                                         file.string(), root.type_name()));
    std::map<std::string, SaveStore::Value, std::less<>> cache;
    for (const auto& [key, entry] : root.items()) {
        try {
            cache.emplace(key, DecodeEntry(entry));
        } catch (const BadEntry& error) {
            throw SaveStoreError(
                fmt::format("save {}: entry '{}': {}", file.string(), Clipped(key), error.what()));
        }
    }
    return cache;
}

std::map<std::string, SaveStore::Value, std::less<>> LoadFile(const fs::path& file) {
    const auto text = ReadWholeFile(file);
    if (!text) return {};
    return Decode(*text, file);
}

[[noreturn]] void FailWrite(const fs::path& file, int error) {
    std::error_code ignored;
    fs::remove(file, ignored);
    throw SaveStoreError(fmt::format("cannot write save {}: {}", file.string(), ErrnoText(error)), ErrnoText(error));
}

// Writes and fsyncs a whole file; on any failure the partial file is removed before throwing.
void WriteDurably(const fs::path& file, std::string_view text, SaveFault fault) {
    if (const int refused = Refused(fault, Change::CreateFile)) FailWrite(file, refused);
    UniqueFd out(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (out.fd < 0) FailWrite(file, errno);
    if (const int refused = Refused(fault, Change::WriteData)) FailWrite(file, refused);
    while (!text.empty()) {
        const ssize_t count = ::write(out.fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) FailWrite(file, errno);
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    if (::fsync(out.fd) != 0) FailWrite(file, errno);
    if (::close(out.Release()) != 0) FailWrite(file, errno);
}

// Makes the renames durable. Some file systems cannot sync a directory; the data itself is
// already on disk by then, so this is worth a warning but not a failed save.
void SyncDirectory(const fs::path& directory) {
    UniqueFd dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0 || ::fsync(dir.fd) != 0)
        Log::Warning(fmt::format("cannot sync save directory {}: {}", directory.string(), ErrnoText(errno)));
}

void RenameOrThrow(const fs::path& from, const fs::path& to, SaveFault fault) {
    std::error_code error;
    if (const int refused = Refused(fault, Change::Name))
        error = std::error_code(refused, std::generic_category());
    else
        fs::rename(from, to, error);
    if (error)
        throw SaveStoreError(
            fmt::format("cannot rename {} to {}: {}", from.string(), to.string(), error.message()), error.message());
}

// Moves a file only if the target name is free; a hard link fails on an existing name instead of
// replacing it, which a plain rename would do.
bool MoveWithoutReplacing(const fs::path& from, const fs::path& to, SaveFault fault) {
    std::error_code error;
    if (const int refused = Refused(fault, Change::Name))
        error = std::error_code(refused, std::generic_category());
    else
        fs::create_hard_link(from, to, error);
    if (error == std::errc::file_exists) return false;
    if (!error) {
        fs::remove(from, error);
        return true;
    }
    // File systems without hard links: check, then rename.
    if (fs::exists(to, error)) return false;
    RenameOrThrow(from, to, fault);
    return true;
}

std::string UtcStamp() {
    const auto now = static_cast<std::time_t>(std::floor(WallClock::Current().NowSeconds()));
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

std::string SaveStore::TemporarySuffix() {
    return ".tmp-" + std::to_string(::getpid());
}

bool SaveStore::IsTemporaryOf(std::string_view name, std::string_view fileName) {
    for (std::string_view stem : {std::string_view(".tmp"), std::string_view(".bak.tmp")}) {
        if (name.substr(0, fileName.size()) != fileName) continue;
        std::string_view rest = name.substr(fileName.size());
        if (rest.substr(0, stem.size()) != stem) continue;
        rest.remove_prefix(stem.size());
        // The name without a process number is what earlier versions of the game wrote.
        if (rest.empty()) return true;
        if (rest.front() != '-' || rest.size() == 1) continue;
        rest.remove_prefix(1);
        if (rest.find_first_not_of("0123456789") == std::string_view::npos) return true;
    }
    return false;
}

SaveStore::SaveStore(std::filesystem::path directory, std::string fileName)
    : directory_(std::move(directory)), fileName_(std::move(fileName)) {}

void SaveStore::Read() {
    try {
        cache_ = LoadFile(FilePath());
    } catch (const SaveStoreError&) {
        cache_.clear();
        fileState_ = FileState::Unreadable;
        writesRefused_ = true;
        throw;
    }
    fileState_ = FileState::Readable;
    writesRefused_ = false;
}

void SaveStore::ReadBackup() {
    try {
        cache_ = LoadFile(BackupPath());
    } catch (const SaveStoreError&) {
        cache_.clear();
        throw;
    }
    // The state now comes from the backup; an unreadable main file is moved aside by Write().
    writesRefused_ = false;
}

void SaveStore::Write() {
    if (writesRefused_)
        throw SaveStoreError(fmt::format(
            "refusing to overwrite unreadable save {}: quarantine it or read a save successfully first",
            FilePath().string()));
    const std::string text = Encode(cache_, FilePath());
    std::error_code error;
    if (const int refused = Refused(fault_, Change::CreateFile); refused && !fs::is_directory(directory_, error))
        error = std::error_code(refused, std::generic_category());
    else
        fs::create_directories(directory_, error);
    if (error)
        throw SaveStoreError(
            fmt::format("cannot create save directory {}: {}", directory_.string(), error.message()),
            "cannot create the save folder " + directory_.string() + " (" + error.message() + ")");
    PrepareOverwrite();
    const fs::path temporary = directory_ / (fileName_ + TemporarySuffix());
    WriteDurably(temporary, text, fault_);
    if (fs::exists(FilePath(), error)) KeepBackup();
    RenameOrThrow(temporary, FilePath(), fault_);
    SyncDirectory(directory_);
    fileState_ = FileState::Readable;
}

// The file about to be replaced becomes the backup, so it has to be one we can read; a file we
// never looked at is checked now, and one we cannot read is kept aside rather than lost.
void SaveStore::PrepareOverwrite() {
    std::error_code error;
    if (!fs::exists(FilePath(), error)) return;
    if (fileState_ == FileState::Unchecked) {
        try {
            (void)LoadFile(FilePath());
            fileState_ = FileState::Readable;
        } catch (const SaveStoreError& problem) {
            Log::Warning(problem.what());
            fileState_ = FileState::Unreadable;
        }
    }
    if (fileState_ == FileState::Unreadable) (void)Quarantine();
}

// Links rather than renames the current file to the backup, so the save file itself exists at
// every moment: a crash between two renames would otherwise leave the game without one.
void SaveStore::KeepBackup() const {
    const fs::path staging = directory_ / (fileName_ + ".bak" + TemporarySuffix());
    std::error_code error;
    // Something else under the backup's name (a folder) is not ours to remove; the save itself
    // matters more than its backup, so it goes ahead without one.
    if (fs::exists(BackupPath(), error) && !fs::is_regular_file(BackupPath(), error)) {
        Log::Warning(fmt::format("cannot keep a backup: {} is not a file", BackupPath().string()));
        return;
    }
    fs::remove(staging, error);
    if (const int refused = Refused(fault_, Change::Name))
        error = std::error_code(refused, std::generic_category());
    else
        fs::create_hard_link(FilePath(), staging, error);
    if (error) {
        const auto text = ReadWholeFile(FilePath());
        if (!text) return;
        WriteDurably(staging, *text, fault_);
    }
    RenameOrThrow(staging, BackupPath(), fault_);
}

bool SaveStore::Quarantine() {
    std::error_code error;
    bool moved = false;
    if (fs::exists(FilePath(), error)) {
        const std::string base = fileName_ + ".broken-" + UtcStamp();
        fs::path target = directory_ / base;
        for (int attempt = 2; !MoveWithoutReplacing(FilePath(), target, fault_); ++attempt)
            target = directory_ / fmt::format("{}-{}", base, attempt);
        SyncDirectory(directory_);
        Log::Warning(fmt::format("moved unreadable save {} to {}", FilePath().string(), target.string()));
        moved = true;
    }
    fileState_ = FileState::Readable;
    writesRefused_ = false;
    return moved;
}

void SaveStore::ReadText(std::string_view text, std::string_view origin) {
    cache_ = Decode(std::string(text), fs::path(origin));
}

std::string SaveStore::Text() const {
    return Encode(cache_, FilePath());
}

std::optional<std::string> SaveStore::KeepCopy(std::string_view tag) {
    const auto text = ReadWholeFile(FilePath());
    if (!text) return std::nullopt;
    const std::string base = fmt::format("{}.{}-{}", fileName_, tag, UtcStamp());
    std::string name = base;
    std::error_code error;
    for (int attempt = 2; fs::exists(directory_ / name, error); ++attempt) name = fmt::format("{}-{}", base, attempt);
    WriteDurably(directory_ / name, *text, fault_);
    SyncDirectory(directory_);
    return name;
}

template <typename T>
T SaveStore::Get(std::string_view key, T fallback) const {
    const auto found = cache_.find(key);
    if (found == cache_.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    // A key that is there with another type is a damaged file, not a missing entry: reading the
    // default would quietly lose what the player had on the next save.
    const Value requested{T{}};
    throw std::runtime_error(fmt::format("save key '{}' is stored as {}, read as {}", key,
                                         kTypeNames[found->second.index()], kTypeNames[requested.index()]));
}

void SaveStore::Set(std::string_view key, Value value) {
    const auto found = cache_.find(key);
    if (found != cache_.end())
        found->second = std::move(value);
    else
        cache_.emplace(std::string(key), std::move(value));
}

void SaveStore::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}
void SaveStore::AssignString(std::string_view key, std::string_view value) {
    const auto found = cache_.find(key);
    if (found == cache_.end()) {
        cache_.emplace(std::string(key), std::string(value));
    } else if (auto* kept = std::get_if<std::string>(&found->second)) {
        kept->assign(value);
    } else {
        found->second = std::string(value);
    }
}
void SaveStore::SetBool(std::string_view key, bool value) {
    Set(key, value);
}
void SaveStore::SetInt(std::string_view key, Int value) {
    Set(key, value);
}
void SaveStore::SetIntArray(std::string_view key, IntArray value) {
    Set(key, std::move(value));
}
void SaveStore::SetIntMap(std::string_view key, IntMap value) {
    Set(key, std::move(value));
}
void SaveStore::SetBoolMap(std::string_view key, BoolMap value) {
    Set(key, std::move(value));
}
void SaveStore::SetIntMapArray(std::string_view key, IntMapArray value) {
    Set(key, std::move(value));
}

std::string SaveStore::GetString(std::string_view key, std::string fallback) const {
    return Get(key, std::move(fallback));
}
bool SaveStore::GetBool(std::string_view key, bool fallback) const {
    return Get(key, fallback);
}
SaveStore::Int SaveStore::GetInt(std::string_view key, Int fallback) const {
    return Get(key, fallback);
}
SaveStore::IntArray SaveStore::GetIntArray(std::string_view key, IntArray fallback) const {
    return Get(key, std::move(fallback));
}
SaveStore::IntMap SaveStore::GetIntMap(std::string_view key, IntMap fallback) const {
    return Get(key, std::move(fallback));
}
SaveStore::BoolMap SaveStore::GetBoolMap(std::string_view key, BoolMap fallback) const {
    return Get(key, std::move(fallback));
}
SaveStore::IntMapArray SaveStore::GetIntMapArray(std::string_view key, IntMapArray fallback) const {
    return Get(key, std::move(fallback));
}

bool SaveStore::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::vector<std::string> SaveStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(cache_.size());
    for (const auto& [key, value] : cache_) keys.push_back(key);
    return keys;
}
void SaveStore::Clear() {
    cache_.clear();
}

std::filesystem::path SaveStore::FilePath() const {
    return directory_ / fileName_;
}
std::filesystem::path SaveStore::BackupPath() const {
    return directory_ / (fileName_ + ".bak");
}

}  // namespace engine
