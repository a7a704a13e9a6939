/*
 * Answers the `expect` and `print` script forms about sounds, mixer groups, notifications and
 * tracked events. Expect and Print look at the second word and hand over to one handler; words
 * that are not theirs return false, and a failed check is thrown as a std::runtime_error that
 * names the expected and the actual value. The handlers change no member: sound and mixer state
 * comes from engine::Audio::Current(), what was really heard from the optional null output, and
 * the rest from the recorder and the event log, read afresh on each command.
 */
#include "platform/headless/ServiceChecks.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/WallClock.h"
#include "engine/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/notifications/RecordingNotifications.h"
#include "platform/tracking/EventLog.h"

namespace platform {
namespace {

using Error = std::runtime_error;

// Quieter than this (-60 dB) no one hears it.
constexpr float kAudible = 0.001f;

// The operator is judged only here, after the caller has evaluated Count() for the right-hand
// side, so a command with both a bad COUNT and a bad operator reports the COUNT.
bool Compare(long long a, const std::string& op, long long b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    throw Error("unknown comparison '" + op + "' (use == != < <= > >=)");
}

long long Count(const std::string& word) {
    // Twelve digits at most (999999999999) keep std::stoll within range, so it cannot throw.
    // Signs, spaces and decimals fail the digit test: "-1" and "2.5" are both refused.
    if (word.empty() || word.size() > 12 || word.find_first_not_of("0123456789") != std::string::npos)
        throw Error("COUNT must be a whole number, got '" + word + "'");
    return std::stoll(word);
}

// The voices that play a clip; a clip no source plays is an error (a typo in the script).
std::vector<int> VoicesOf(const std::string& clip) {
    const auto& voices = engine::Audio::Current().voices();
    std::vector<int> found;
    for (std::size_t i = 0; i < voices.size(); ++i)
        if (voices[i].open && voices[i].clip == clip) found.push_back(static_cast<int>(i));
    return found;
}

// What the listener hears of a voice: what the output was told last, while it still plays (the
// model's own level without an output); 0 once it has ended.
float Heard(int id, const NullAudioBackend* audio) {
    const engine::Audio& model = engine::Audio::Current();
    // Must come before the look into the output, whose entry may still hold the last gain of a
    // voice that has ended.
    if (!model.IsPlaying(id)) return 0;
    if (audio)
        if (auto it = audio->voices().find(id); it != audio->voices().end()) return it->second.gain;
    // Reached without an output, and also when the output has no entry for this voice.
    return model.Level(id);
}

// The id must be that of an existing voice, as v is used without a null check; both callers pass
// indexes of voices they found open.
std::string DescribeVoice(int id, const NullAudioBackend* audio) {
    const engine::Audio& model = engine::Audio::Current();
    const engine::Audio::Voice* v = model.voice(id);
    const float gain = Heard(id, audio);
    return fmt::format("{} ({}) {} volume {:.3f} level {:.4f}{}", v->clip.empty() ? "-" : v->clip, v->group,
                       model.IsPlaying(id) ? "playing" : "stopped", v->volume, gain, v->loop ? " loop" : "");
}

}  // namespace

bool ServiceChecks::Expect(const Words& w) const {
    // One word cannot name a form. False means "not one of these commands", never "the check
    // failed", which is reported by throwing.
    if (w.size() < 2) return false;
    if (w[1] == "sound")
        ExpectSound(w);
    else if (w[1] == "mixer")
        ExpectMixer(w);
    else if (w[1] == "notification")
        ExpectNotification(w);
    else if (w[1] == "tracked")
        ExpectTracked(w);
    else
        return false;
    return true;
}

bool ServiceChecks::Print(const Words& w, std::ostream& out) const {
    // Extra words make the command unknown here, while Expect picks the handler first and lets it
    // answer a wrong word count with its own usage text.
    if (w.size() != 2) return false;
    if (w[1] == "sounds")
        PrintSounds(out);
    else if (w[1] == "notifications")
        PrintNotifications(out);
    else if (w[1] == "tracked")
        PrintTracked(out);
    else
        return false;
    return true;
}

void ServiceChecks::ExpectSound(const Words& w) const {
    // `expect sound CLIP played >= 2` is six words. A four-word line ending in `played` gets past
    // the usage check and is then refused as an unknown state.
    const bool played = w.size() == 6 && w[3] == "played";
    if (w.size() != 4 && !played)
        throw Error(
            "usage: expect sound CLIP playing|stopped|audible|silent | expect sound CLIP played OP COUNT");
    const engine::Audio& model = engine::Audio::Current();
    // Without this check a misspelled clip would have no voices, and `stopped` or `silent` would
    // pass for it.
    if (!model.HasClip(w[2])) throw Error("no clip named '" + w[2] + "'");
    if (played) {
        const long long count = model.PlayedCount(w[2]);
        if (!Compare(count, w[4], Count(w[5])))
            throw Error(
                fmt::format("expected sound {} played {} {} times, actual {}", w[2], w[4], w[5], count));
        return;
    }
    const std::string& state = w[3];
    if (state != "playing" && state != "stopped" && state != "audible" && state != "silent")
        throw Error("unknown sound state '" + state + "' (playing|stopped|audible|silent)");
    // Several voices may play one clip, and one is enough to make it playing or audible: with one
    // voice running and one ended, `playing` passes and `stopped` fails. With no voice both flags
    // stay false, so `stopped` and `silent` pass.
    bool playing = false, audible = false;
    std::string actual;
    for (int id : VoicesOf(w[2])) {
        playing = playing || model.IsPlaying(id);
        // Playing and audible are separate questions: a voice running at gain 0.0005 is playing
        // yet silent, while one at 0.001 counts as audible.
        audible = audible || Heard(id, audio) >= kAudible;
        actual += (actual.empty() ? "" : "; ") + DescribeVoice(id, audio);
    }
    const bool ok = state == "playing"   ? playing
                    : state == "stopped" ? !playing
                    : state == "audible" ? audible
                                         : !audible;
    if (!ok)
        throw Error("expected sound " + w[2] + " " + state + ", actual " +
                    (actual.empty() ? "no source" : actual));
}

void ServiceChecks::ExpectMixer(const Words& w) const {
    if (w.size() != 4) throw Error("usage: expect mixer GROUP DECIBELS");
    float decibels = 0;
    if (!engine::Audio::Current().mixer().GetFloat(w[2], decibels))
        throw Error("no mixer group '" + w[2] + "' (music, effects)");
    double expected = 0;
    std::size_t used = 0;
    try {
        // stod stops at the first character it cannot use, so `used` shows whether the whole word
        // was a number: "-6dB" gives 2 of 4 characters and is refused below.
        expected = std::stod(w[3], &used);
    } catch (const std::exception&) {
        // A word such as "loud" makes stod throw; 0 then differs from its length and the check
        // below reports it.
        used = 0;
    }
    // "nan" compares unequal to everything, so the check could never fail.
    if (used != w[3].size() || !std::isfinite(expected))
        throw Error("DECIBELS must be a finite number, got '" + w[3] + "'");
    // The mixer holds a float and the script gives a decimal text, so an exact comparison would
    // fail on values such as -6.02 that a float cannot hold.
    if (std::abs(decibels - expected) > 0.01)
        throw Error(fmt::format("expected mixer {} at {} dB, actual {} dB", w[2], w[3], decibels));
}

void ServiceChecks::ExpectNotification(const Words& w) const {
    if (w.size() != 4) throw Error("usage: expect notification ID pending|absent|shown");
    if (!notifications) throw Error("notifications are recorded only in headless runs");
    const std::string& state = w[3];
    if (state != "pending" && state != "absent" && state != "shown")
        throw Error("unknown notification state '" + state + "' (pending|absent|shown)");
    bool pending = false, shown = false;
    // Pending() and shown() first move the recorder to the present, so a reminder that has just
    // fallen due is already counted as shown. The two flags are independent: an identifier shown
    // once and scheduled again is both, and passes `pending` as well as `shown`.
    for (const auto& p : notifications->Pending()) pending = pending || p.notification.identifier == w[2];
    for (const auto& s : notifications->shown()) shown = shown || s.notification.identifier == w[2];
    const bool ok = state == "pending" ? pending : state == "absent" ? !pending : shown;
    if (!ok)
        throw Error(fmt::format("expected notification {} {}, actual {}{}", w[2], state,
                                pending ? "pending" : "absent", shown ? " (shown before)" : ""));
}

void ServiceChecks::ExpectTracked(const Words& w) const {
    // Both forms have five words, so `score` in the operator's place has to be recognised before
    // the count form, where Compare would reject it.
    if (w.size() == 5 && w[3] == "score") {
        nlohmann::json last;
        // Each match overwrites the one before, so the score checked is that of the last matching
        // event read.
        for (const auto& event : EventLog::Read(eventLog))
            if (event.value("name", "") == w[2]) last = event;
        if (last.is_null()) throw Error("nothing tracked as " + w[2]);
        // Scores are compared as JSON text: 12 matches "12" but not "12.0". An event without a
        // score yields "null", since operator[] adds a null member to this local copy.
        if (last["score"].dump() != w[4])
            throw Error(fmt::format("expected {} tracked with score {}, actual {}", w[2], w[4],
                                    last["score"].dump()));
        return;
    }
    if (w.size() != 5) throw Error("usage: expect tracked NAME OP COUNT | expect tracked NAME score SCORE");
    long long count = 0;
    // An event without a name takes the empty default instead of throwing. A NAME that was not
    // tracked leaves the count at 0, so `== 0` checks for absence.
    for (const auto& event : EventLog::Read(eventLog))
        if (event.value("name", "") == w[2]) ++count;
    if (!Compare(count, w[3], Count(w[4])))
        throw Error(fmt::format("expected {} tracked {} {} times, actual {}", w[2], w[3], w[4], count));
}

void ServiceChecks::PrintSounds(std::ostream& out) const {
    const engine::Audio& model = engine::Audio::Current();
    for (const auto& [name, decibels] : model.mixer().parameters())
        out << fmt::format("mixer {} {} dB\n", name, decibels);
    // The index in voices() serves as the voice id. Open voices that have ended are listed too, as
    // "stopped" with level 0.
    for (std::size_t i = 0; i < model.voices().size(); ++i)
        if (model.voices()[i].open) out << "sound " << DescribeVoice(static_cast<int>(i), audio) << "\n";
}

void ServiceChecks::PrintNotifications(std::ostream& out) const {
    if (!notifications) throw Error("notifications are recorded only in headless runs");
    // Rounded down as the recorder rounds its own clock, so the differences below are whole
    // seconds on the same scale: at 1000, a reminder due at 1060 prints "in 60 s".
    const auto now = static_cast<std::int64_t>(std::floor(engine::WallClock::Current().NowSeconds()));
    // The recorder stores the due time in `at`, so the age counts from when the reminder fell due,
    // not from when someone looked.
    for (const auto& s : notifications->shown())
        out << fmt::format("shown {} {} s ago: \"{}\"\n", s.notification.identifier, now - s.at,
                           s.notification.title);
    for (const auto& p : notifications->Pending())
        out << fmt::format(
            "pending {} in {} s{}: \"{}\" \"{}\"\n", p.notification.identifier, p.dueAt - now,
            p.notification.repeats ? fmt::format(", then every {} s", p.notification.interval) : "",
            p.notification.title, p.notification.body);
}

void ServiceChecks::PrintTracked(std::ostream& out) const {
    int skipped = 0;
    // The count of unreadable lines is asked for only here; ExpectTracked reads the log without it
    // and does not mention them.
    for (const auto& event : EventLog::Read(eventLog, &skipped)) out << "tracked " << event.dump() << "\n";
    if (skipped) out << "tracked: " << skipped << " unreadable line(s) skipped\n";
}

}  // namespace platform
