/*
 * Turns the JSON files of a folder into a list of parsed assets in number-aware name order.
 * LoadAll lists and sorts the paths first, then parses them one by one, so the result keeps that
 * order and the first file that fails ends the whole load with an AssetError. LoadFile sends a
 * single path through the same parser. Nothing is cached: each call reads the disk again.
 */
#include "engine/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsDigit(char c) {
    // isdigit is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes, hence the cast.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::string_view DigitRun(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsDigit(text[end])) ++end;
    return text.substr(from, end - from);
}

// Compares two runs of digits by value, without converting, so any length works.
int CompareNumbers(std::string_view left, std::string_view right) {
    // Drops leading zeros: 007 becomes 7, and 000 becomes empty, which ranks below every non-zero
    // number.
    const auto significant = [](std::string_view digits) {
        const auto first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
    };
    left = significant(left);
    right = significant(right);
    // With leading zeros gone, the longer run is the larger number (9 before 10); runs of equal
    // length compare digit by digit (19 before 20).
    if (left.size() != right.size()) return left.size() < right.size() ? -1 : 1;
    return left.compare(right);
}

// The parser's message without its "[json.exception...]" tag; it keeps the line and column.
std::string ParserMessage(const nlohmann::json::parse_error& error) {
    const std::string_view text = error.what();
    const auto tagEnd = text.find("] ");
    return std::string(tagEnd == std::string_view::npos ? text : text.substr(tagEnd + 2));
}

nlohmann::json ParseFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AssetError(fmt::format("{}: cannot open the file", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw AssetError(fmt::format("{}: cannot read the file", file.string()));
    try {
        // Authors may annotate assets with comments.
        return nlohmann::json::parse(text.str(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& error) {
        throw AssetError(fmt::format("{}: invalid JSON: {}", file.string(), ParserMessage(error)));
    }
}

std::vector<fs::path> JsonFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".json") files.push_back(it->path());
    if (error)
        throw AssetError(fmt::format("{}: cannot list the folder: {}", folder.string(), error.message()));
    // Directory iteration has no specified order, so this sort alone makes the result repeatable.
    // It compares stems, leaving the extension out.
    std::sort(files.begin(), files.end(), [](const fs::path& left, const fs::path& right) {
        return Resources::NaturalLess(left.stem().string(), right.stem().string());
    });
    return files;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::vector<AssetFile> Resources::LoadAll(std::string_view folder) const {
    const fs::path directory = root_ / folder;
    std::error_code error;
    if (!fs::exists(directory, error)) return {};
    if (!fs::is_directory(directory, error))
        throw AssetError(fmt::format("{}: expected a folder of assets", directory.string()));
    std::vector<AssetFile> assets;
    for (auto& file : JsonFilesIn(directory)) {
        auto data = ParseFile(file);
        // Braced initialisers are evaluated left to right, so the stem is read before the path is
        // moved from.
        assets.push_back({file.stem().string(), std::move(data), std::move(file)});
    }
    return assets;
}

nlohmann::json Resources::LoadFile(const std::filesystem::path& relative) const {
    return ParseFile(root_ / relative);
}

// Walks both names together, stepping over a whole run of digits when both sides have one and over
// a single byte otherwise.
bool Resources::NaturalLess(std::string_view left, std::string_view right) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < left.size() && j < right.size()) {
        if (IsDigit(left[i]) && IsDigit(right[j])) {
            const auto leftRun = DigitRun(left, i);
            const auto rightRun = DigitRun(right, j);
            if (const int order = CompareNumbers(leftRun, rightRun); order != 0) return order < 0;
            i += leftRun.size();
            j += rightRun.size();
        } else if (left[i] != right[j]) {
            return static_cast<unsigned char>(left[i]) < static_cast<unsigned char>(right[j]);
        } else {
            ++i;
            ++j;
        }
    }
    // The name that runs out first sorts earlier, so Ship comes before Ship_1.
    if (i < left.size() || j < right.size()) return j < right.size() && i == left.size();
    // Equal by value ("Ship_01", "Ship_1"): fall back to plain order so the sort stays strict.
    return left < right;
}

}  // namespace engine
