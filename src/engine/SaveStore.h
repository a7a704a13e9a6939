#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A save file that could not be read or written. The message names the file and what went wrong.
// reason() is the short part a player can act on ("No space left on device").
class SaveStoreError : public std::runtime_error {
public:
    explicit SaveStoreError(const std::string& message, std::string reason = {})
        : std::runtime_error(message), reason_(reason.empty() ? message : std::move(reason)) {}
    [[nodiscard]] const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// A save folder that refuses what the store asks of it, the way a read-only folder or a full
// disk would, for tests and `--save-fault`: the store's own error paths run as they would on the
// real fault (which root, running the tests, could not be given with file permissions).
enum class SaveFault {
    None,
    ReadOnly,  // creating, renaming, linking and removing files fail with EROFS
    DiskFull,  // writing file contents fails with ENOSPC
};

// Typed key-value store over one JSON file, with the whole file held in a memory cache so that a
// save is one write of the file and a load is one read of it.
//
// Every entry records its type, so reading a key as the wrong type is noticed instead of silently
// reinterpreting the player's data. Writes are atomic (temporary file, fsync, rename) and keep the
// previous good file as a backup. A file the store failed to parse is never overwritten: writes
// are refused until the file is quarantined or a read succeeds.
class SaveStore {
public:
    // Every whole number is 64 bits wide: times run past 2038, and a file written by an older
    // game (32-bit values under the same type names) reads unchanged.
    using Int = std::int64_t;
    using IntArray = std::vector<Int>;
    using IntMap = std::map<std::string, Int>;
    using BoolMap = std::map<std::string, bool>;
    using IntMapArray = std::vector<IntMap>;

    explicit SaveStore(std::filesystem::path directory, std::string fileName = "SaveFile.json");

    // The temporary files a write goes through carry the process number ("SaveFile.json.tmp-123",
    // "SaveFile.json.bak.tmp-123"), so no two processes ever write the same one.
    [[nodiscard]] static std::string TemporarySuffix();
    // Whether `name` is a temporary file of the store's `fileName` (of any process, or without a
    // number as earlier versions wrote them).
    [[nodiscard]] static bool IsTemporaryOf(std::string_view name, std::string_view fileName);

    // Replaces the cache by the file's contents; a missing file gives an empty cache. Throws
    // SaveStoreError (and leaves the cache empty) when the file cannot be read or parsed.
    void Read();
    // Replaces the cache by the backup file's contents, with the same errors as Read().
    void ReadBackup();
    // Writes the cache to the file atomically, keeping the previous good file as the backup.
    void Write();
    // Moves the save file aside under a timestamped name that does not exist yet, so a file the
    // game could not read is kept, not lost. Returns false when there is no file to move.
    // Throws SaveStoreError (and leaves the file where it is) when the file cannot be moved.
    bool Quarantine();
    void SetFault(SaveFault fault) { fault_ = fault; }

    // Replaces the cache by the entries of a save file's text that came from elsewhere (an
    // import); `origin` names it in errors. Throws SaveStoreError and keeps the cache when the
    // text is no save. The file on disk is not involved.
    void ReadText(std::string_view text, std::string_view origin);
    // The cache as Write() would put it in the file.
    [[nodiscard]] std::string Text() const;
    // Copies the save file to "<file>.<tag>-<UTC time>" (a name that does not exist yet) and
    // returns the new name, or nothing when there is no file. Throws SaveStoreError when the
    // copy cannot be made; the file itself is left alone.
    [[nodiscard]] std::optional<std::string> KeepCopy(std::string_view tag);

    void SetString(std::string_view key, std::string value);
    // As SetString, written into the string the key already holds: a value saved again (the
    // amounts, every autosave) reuses its room instead of allocating.
    void AssignString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, Int value);
    void SetIntArray(std::string_view key, IntArray value);
    void SetIntMap(std::string_view key, IntMap value);
    void SetBoolMap(std::string_view key, BoolMap value);
    void SetIntMapArray(std::string_view key, IntMapArray value);

    // A missing key, or a key stored with another type (logged as a warning), gives the fallback.
    [[nodiscard]] std::string GetString(std::string_view key, std::string fallback = {}) const;
    [[nodiscard]] bool GetBool(std::string_view key, bool fallback = false) const;
    [[nodiscard]] Int GetInt(std::string_view key, Int fallback = 0) const;
    [[nodiscard]] IntArray GetIntArray(std::string_view key, IntArray fallback = {}) const;
    [[nodiscard]] IntMap GetIntMap(std::string_view key, IntMap fallback = {}) const;
    [[nodiscard]] BoolMap GetBoolMap(std::string_view key, BoolMap fallback = {}) const;
    [[nodiscard]] IntMapArray GetIntMapArray(std::string_view key, IntMapArray fallback = {}) const;

    [[nodiscard]] bool HasKey(std::string_view key) const;
    // Every key of the cache, in order.
    [[nodiscard]] std::vector<std::string> Keys() const;
    void Clear();

    [[nodiscard]] std::filesystem::path FilePath() const;
    [[nodiscard]] std::filesystem::path BackupPath() const;

    // One cached value; the alternative's index is its recorded type.
    using Value = std::variant<std::string, bool, Int, IntArray, IntMap, BoolMap, IntMapArray>;

private:
    // What the store knows about the file currently at FilePath().
    enum class FileState { Unchecked, Readable, Unreadable };

    template <typename T>
    [[nodiscard]] T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    void PrepareOverwrite();
    void KeepBackup() const;

    std::filesystem::path directory_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> cache_;
    FileState fileState_ = FileState::Unchecked;
    bool writesRefused_ = false;
    SaveFault fault_ = SaveFault::None;
};

}  // namespace engine
