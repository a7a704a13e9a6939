/*
 * Reads the simulated ad network's settings from a JSON file and refuses the whole file at the
 * first bad value. Number and Count fetch one required field each and check its type and range;
 * their errors name the file and the field.
 */
#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/ads/SimulatedRewardedVideo.h"

namespace platform {
namespace {

double Number(const nlohmann::json& doc, const char* name, double low, double high, const std::string& file) {
    auto it = doc.find(name);
    if (it == doc.end() || !it->is_number() || it->get<double>() < low || it->get<double>() > high)
        throw std::runtime_error(
            fmt::format("{}: {}: expected a number from {} to {}", file, name, low, high));
    return it->get<double>();
}

int Count(const nlohmann::json& doc, const char* name, const std::string& file) {
    auto it = doc.find(name);
    // The range is tested on 64 bits before narrowing to int, so 3000000000 is refused rather than
    // wrapped; 5.0 is refused too, being no JSON integer.
    if (it == doc.end() || !it->is_number_integer() || it->get<std::int64_t>() < 1 ||
        it->get<std::int64_t>() > 100000)
        throw std::runtime_error(fmt::format("{}: {}: expected a whole number from 1 to 100000", file, name));
    return it->get<int>();
}

}  // namespace

SimulatedAdConfig LoadAdConfig(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) throw std::runtime_error(name + ": cannot read the ad network's settings");
    // With false, a syntax error gives a discarded value instead of throwing, so the message below
    // can name the file.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(name + ": not a JSON object");
    SimulatedAdConfig config;
    config.videoSeconds = Number(doc, "videoSeconds", 0, 3600, name);
    const int perHour = Count(doc, "capPerHour", name);
    const int perDay = Count(doc, "capPerDay", name);
    // Equal caps pass: 5 an hour with 5 a day is accepted, with 4 a day it throws.
    if (perDay < perHour)
        throw std::runtime_error(
            fmt::format("{}: capPerDay: {} is less than capPerHour ({})", name, perDay, perHour));
    config.cap = AdFrequencyCap{perHour, perDay};
    return config;
}

}  // namespace platform
