/*
 * Builds an animator's clips from the "clips" field of a layout. BindAnimator walks the list, Clip
 * reads what starts each clip, and Curve resolves the target object, the animated property and the
 * keys. The text passed along as "where" grows on the way down, so an error can point at, say,
 * "clip 1, curve 0", both counted from 0.
 */
#include <string>
#include <vector>

#include "engine/Layout.h"
#include "engine/ui/Animator.h"
#include "scene/components/WidgetBinds.h"

namespace scene {
namespace {

using engine::AnimationCurve;
using json = nlohmann::json;

// "." is the animator's own object; any other path names one of its descendants.
engine::GameObject& CurveTarget(const engine::Fields& f, const json& curve, const std::string& where) {
    const std::string path = curve.value("target", ".");
    if (path.empty() || path == ".") return f.self();
    // The path is resolved during binding, so the descendant must already exist in the tree by
    // then.
    if (engine::GameObject* found = f.self().Find(path)) return *found;
    throw f.Fail("clips", where + ": no object '" + path + "' under '" + f.self().name() + "'");
}

// [[0, 1], [0.5, 2]] gives two keys: value 1 at time 0 and value 2 at time 0.5. Keys stay in the
// order of the file, and an empty list is refused.
std::vector<AnimationCurve::Key> CurveKeys(const engine::Fields& f, const json& curve, const std::string& where) {
    std::vector<AnimationCurve::Key> keys;
    if (!curve.contains("keys") || !curve["keys"].is_array() || curve["keys"].empty())
        throw f.Fail("clips", where + ": 'keys' must be a list of [time, value] pairs");
    for (const json& key : curve["keys"]) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            throw f.Fail("clips", where + ": key " + key.dump() + " is not a [time, value] pair");
        const float time = key[0].get<float>();
        if (time < 0) throw f.Fail("clips", where + ": key " + key.dump() + " has a negative time");
        keys.push_back({time, key[1].get<float>()});
    }
    return keys;
}

AnimationCurve Curve(const engine::Fields& f, const json& curve, const std::string& where) {
    // Comes first because value() below throws the JSON library's own error on anything but an
    // object, without the clip and curve in its message.
    if (!curve.is_object()) throw f.Fail("clips", where + " is not an object");
    const std::string name = curve.value("property", "");
    const auto property = AnimationCurve::Parse(name);
    if (!property)
        throw f.Fail("clips", where + ": property '" + name + "' is not one of scale|x|y|alpha|active");
    // C++ leaves the order of these two calls open, so if both target and keys are wrong, either
    // error may be the one reported.
    return AnimationCurve(CurveTarget(f, curve, where), *property, CurveKeys(f, curve, where));
}

// A clip is played by exactly one parameter: a boolean ("bool") or a trigger ("trigger").
void StartParameter(const engine::Fields& f, const json& clip, const std::string& where, engine::AnimationClip& out) {
    const bool byBool = clip.is_object() && clip.contains("bool");
    const bool byTrigger = clip.is_object() && clip.contains("trigger");
    // A clip that is not an object leaves both flags false and the pointer null.
    const json* name = byBool ? &clip["bool"] : byTrigger ? &clip["trigger"] : nullptr;
    // Equal flags mean neither or both were given. The null pointer occurs only when both are
    // false, and the || then stops before it is dereferenced.
    if (byBool == byTrigger || !name->is_string())
        throw f.Fail("clips", where + ": a clip needs one of 'bool' and 'trigger', the name of what plays it");
    out.parameter = name->get<std::string>();
    out.start = byBool ? engine::AnimationClip::Start::Bool : engine::AnimationClip::Start::Trigger;
}

engine::AnimationClip Clip(const engine::Fields& f, const json& clip, const std::string& where) {
    engine::AnimationClip out;
    // Has to run before the reads below, as it is what rejects a clip that is not an object.
    StartParameter(f, clip, where, out);
    out.name = clip.value("name", "");
    out.loop = clip.value("loop", false);
    // Unlike the keys of a curve, this list may be empty: such a clip is accepted and moves
    // nothing.
    if (!clip.contains("curves") || !clip["curves"].is_array())
        throw f.Fail("clips", where + ": 'curves' must be a list");
    for (std::size_t i = 0; i < clip["curves"].size(); ++i)
        out.curves.push_back(Curve(f, clip["curves"][i], where + ", curve " + std::to_string(i)));
    return out;
}

}  // namespace

// Without "clipLength" the animator keeps the length it already has, and without "clips" it simply
// gets none.
void BindAnimator(engine::Animator& animator, const engine::Fields& f) {
    animator.clipLength = f.Float("clipLength", animator.clipLength);
    if (!f.Has("clips")) return;
    const json& clips = f.Raw("clips");
    if (!clips.is_array()) throw f.Fail("clips", "must be a list of clips");
    // Each clip is added as soon as it is read, so an error in clip 2 is thrown with clips 0 and 1
    // already on the animator.
    for (std::size_t i = 0; i < clips.size(); ++i) animator.AddClip(Clip(f, clips[i], "clip " + std::to_string(i)));
}

}  // namespace scene
