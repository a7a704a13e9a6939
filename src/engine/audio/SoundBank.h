#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Audio;

class SoundBankError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's clips as authored in assets/Sounds.json: each a name, a length in seconds and the
// recipe a platform synthesiser turns into samples. The game itself only needs the lengths.
struct ClipRecipe {
    std::string name;
    double seconds = 0;
    std::string synth;      // which generator: "music", "shot", "explosion", "coin", "tap", "chirp"
    nlohmann::json params;  // that generator's settings (the whole entry)
};

class SoundBank {
public:
    // Throws SoundBankError naming the file, the entry and the field.
    [[nodiscard]] static std::vector<ClipRecipe> Load(const std::filesystem::path& file);
    // Tells the audio model every clip's length.
    static void Define(Audio& audio, const std::vector<ClipRecipe>& clips);
};

}  // namespace engine
