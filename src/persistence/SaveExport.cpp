/*
 * Turns a save's JSON into a one-line export text and back, and moves such texts to and from
 * files. Wrap and Unwrap mirror each other. Unwrap works from the outside in (prefix, shape of the
 * checksum, base64, then the CRC itself) and throws at the first check that fails, so the player
 * is told the most basic fault. Nothing here parses the JSON: a text that passes is only known to
 * be unchanged since it was wrapped, and its entries still need checking by the caller.
 */
#include "persistence/SaveExport.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/TextCodec.h"

namespace Scripts::Controller {
namespace {

std::string WithoutSpace(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out += c;
    return out;
}

// "BRONTAVO2:" and later: a format this game does not know yet.
bool IsLaterVersion(std::string_view text) {
    // The digit and colon are left out so that other versions match: in "BRONTAVO2:" the colon is
    // at 9 and "2" is all digits. Version 1 matches as well, so this is only meaningful once
    // PREFIX has been ruled out.
    constexpr std::string_view name = "BRONTAVO";
    if (text.substr(0, name.size()) != name) return false;
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == name.size()) return false;
    for (char c : text.substr(name.size(), colon - name.size()))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsChecksum(std::string_view text) {
    if (text.size() != 8) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string Hex(std::uint32_t crc) {
    return fmt::format("{:08x}", crc);
}

}  // namespace

std::string SaveExport::Wrap(std::string_view json) {
    return std::string(PREFIX) + engine::Base64Encode(json) + ":" + Hex(engine::Crc32(json));
}

std::string SaveExport::Unwrap(std::string_view pasted) {
    const std::string text = WithoutSpace(pasted);
    if (text.empty()) throw SaveImportError("the text is empty");
    if (text.rfind(PREFIX, 0) != 0) {
        if (IsLaterVersion(text))
            throw SaveImportError("it was made by a later version of the game (" +
                                  text.substr(0, text.find(':')) + "); this one reads " +
                                  std::string(PREFIX.substr(0, PREFIX.size() - 1)));
        throw SaveImportError("it is not a save export (it does not start with " + std::string(PREFIX) + ")");
    }
    const std::string body = text.substr(PREFIX.size());
    // Base64 has no colon in its alphabet, so the last one is the separator.
    const auto colon = body.rfind(':');
    if (colon == std::string::npos)
        throw SaveImportError("it is truncated: the checksum at its end is missing");
    const std::string checksum = body.substr(colon + 1);
    if (!IsChecksum(checksum))
        throw SaveImportError("it is truncated or damaged: its end '" + checksum.substr(0, 12) +
                              "' is no checksum of 8 hex digits");
    std::size_t badAt = 0;
    const auto json = engine::Base64Decode(body.substr(0, colon), &badAt);
    if (!json) {
        // A position at or past the separator means the base64 ran out. The test also keeps
        // body[badAt] below inside the base64 part. The position shown counts from 1 over the text
        // without its spaces: badAt 0 is character 11, after the 10 of the prefix.
        if (badAt >= colon) throw SaveImportError("it is truncated: its save text stops part-way");
        throw SaveImportError(fmt::format("it is damaged: '{}' at character {} does not belong in it",
                                          body[badAt], PREFIX.size() + badAt + 1));
    }
    const std::string actual = Hex(engine::Crc32(*json));
    std::string expected = checksum;
    // Hex writes lower case, so a checksum that was capitalised on the way still matches.
    for (char& c : expected) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (actual != expected)
        throw SaveImportError("its checksum does not match (" + expected + " written, " + actual +
                              " computed): the text was changed or cut");
    return *json;
}

std::string SaveExport::OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string() + ": " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return Wrap(bytes.str());
}

void SaveExport::WriteFile(const std::filesystem::path& file, const std::string& text) {
    // A new game has no save folder until its first save.
    std::error_code ignored;
    // A failure here shows up when the file cannot be opened below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << text << "\n";
    // Flushing before the last test makes a failed write, such as on a full disk, throw here; the
    // destructor would swallow it.
    if (out) out.flush();
    if (!out) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
}

}  // namespace Scripts::Controller
