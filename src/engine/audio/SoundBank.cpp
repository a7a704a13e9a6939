/*
 * Reads clip recipes from a JSON file and passes their names and lengths to the audio model.
 * Loading is all or nothing: the first bad entry throws, and no partial list is returned. Defining
 * is a separate step, so a failed load leaves the model untouched.
 */
#include "engine/audio/SoundBank.h"

#include <cmath>
#include <fstream>

#include "engine/audio/Audio.h"

namespace engine {
namespace {

constexpr double kLongestClipSeconds = 600;

// Checks each field's type before converting it, so a wrong type is reported with its place, such
// as "clips[2]", and not as a bare JSON library error. The generator name need only be a string;
// whether such a generator exists isn't checked here.
ClipRecipe ReadClip(const nlohmann::json& entry, const std::string& where) {
    if (!entry.is_object()) throw SoundBankError(where + ": expected an object");
    ClipRecipe clip;
    // Looking for the key first matters because the entry is const and at() would throw the
    // library's own exception.
    auto field = [&](const char* name) -> const nlohmann::json& {
        if (!entry.contains(name)) throw SoundBankError(where + ": missing field '" + name + "'");
        return entry.at(name);
    };
    if (!field("name").is_string() || field("name").get<std::string>().empty())
        throw SoundBankError(where + ": field 'name': expected a clip name");
    clip.name = field("name").get<std::string>();
    if (!field("seconds").is_number()) throw SoundBankError(where + ": field 'seconds': expected a number");
    clip.seconds = field("seconds").get<double>();
    // Exactly 600 passes, 0 does not.
    if (!std::isfinite(clip.seconds) || clip.seconds <= 0 || clip.seconds > kLongestClipSeconds)
        throw SoundBankError(where + ": field 'seconds': expected more than 0 and at most 600");
    if (!field("synth").is_string())
        throw SoundBankError(where + ": field 'synth': expected a generator name");
    clip.synth = field("synth").get<std::string>();
    clip.params = entry;
    return clip;
}

}  // namespace

std::vector<ClipRecipe> SoundBank::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SoundBankError(file.string() + ": cannot open");
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw SoundBankError(file.string() + ": " + e.what());
    }
    // The order counts: contains must succeed before the subscript, which would otherwise insert a
    // null "clips" into this non-const object.
    if (!data.is_object() || !data.contains("clips") || !data["clips"].is_array())
        throw SoundBankError(file.string() + ": expected {\"clips\": [...]}");
    std::vector<ClipRecipe> clips;
    for (std::size_t i = 0; i < data["clips"].size(); ++i) {
        ClipRecipe clip = ReadClip(data["clips"][i], file.string() + ": clips[" + std::to_string(i) + "]");
        // Names are the keys of the audio model, where a second definition would silently replace
        // the first length. The comparison is exact, so names differing in case are separate
        // clips.
        for (const ClipRecipe& other : clips)
            if (other.name == clip.name)
                throw SoundBankError(file.string() + ": clips[" + std::to_string(i) + "]: clip '" +
                                     clip.name + "' defined twice");
        clips.push_back(std::move(clip));
    }
    return clips;
}

void SoundBank::Define(Audio& audio, const std::vector<ClipRecipe>& clips) {
    // Repeating this with the same list changes nothing; clips already defined but absent from the
    // list stay.
    for (const ClipRecipe& clip : clips) audio.DefineClip(clip.name, clip.seconds);
}

}  // namespace engine
