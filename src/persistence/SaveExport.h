#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Scripts::Controller {

// A save text the game cannot take; what() is the reason as the player is told it.
class SaveImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save as one line of text a player can paste into a message and hand on:
//
//     BRONTAVO1:<the save file's JSON in base64>:<CRC-32 of that JSON, 8 lower-case hex digits>
//
// The prefix names the format and its version, so a later game can still read this one and an
// older one can say the text is newer than it. The checksum sits at the end, where a cut-short
// paste loses it first. CRC-32 rather than a cryptographic hash: it guards against accidents (a
// paste cut short, a letter changed in a mail), not against the player, whose save it is anyway;
// it catches every change of up to four bytes in a row and keeps the text short.
class SaveExport {
public:
    static constexpr std::string_view PREFIX = "BRONTAVO1:";

    // The save file's text wrapped for handing on.
    [[nodiscard]] static std::string Wrap(std::string_view json);
    // The save file's text inside an export; throws SaveImportError saying what is wrong with it
    // (truncated, a bad checksum, no export at all). White space anywhere is ignored, since a
    // mail or a chat may wrap the line.
    [[nodiscard]] static std::string Unwrap(std::string_view text);

    // The export of a file as it is, damaged or not (a damaged save is handed on as it was
    // kept); throws std::runtime_error naming the file when it cannot be read.
    [[nodiscard]] static std::string OfFile(const std::filesystem::path& file);
    // Writes an export text (one line) to a file; throws std::runtime_error naming the file.
    static void WriteFile(const std::filesystem::path& file, const std::string& text);
};

}  // namespace Scripts::Controller
