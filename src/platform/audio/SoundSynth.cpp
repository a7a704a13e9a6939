/*
 * Turns a clip recipe into samples: Render makes a zeroed buffer, checks the settings and passes
 * the buffer to the generator the recipe names. The effect generators write each sample once, from
 * a sine, filtered noise or both, shaped by a volume curve. Music instead adds notes and drums on
 * top of each other and scales the result at the end. Each noise source starts from the same seed,
 * so the order in which samples are drawn is part of the result.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace platform {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A small fixed-seed noise source, so a clip is the same on every run.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly. Dividing by 2^24 gives 0 up to but not including 1,
        // and the rest maps that to -1 up to 1; a shifted value of 2^23 gives 0.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};

double MidiHz(double note) {
    // Note 69 is 440 Hz and 12 notes make an octave, so note 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A missing field takes the fallback, but one that is present and not a number throws, so a
// mistyped setting is not replaced silently.
double Param(const engine::ClipRecipe& clip, const char* name, double fallback) {
    auto it = clip.params.find(name);
    if (it == clip.params.end()) return fallback;
    if (!it->is_number())
        throw engine::SoundBankError("clip '" + clip.name + "': field '" + name + "': expected a number");
    return it->get<double>();
}

// Attack of a few milliseconds against clicks, then an exponential decay.
double Envelope(double t, double decayPerSecond, double attack = 0.004) {
    // The rise is linear: with the default attack, t = 0.002 gives half volume. The decay already
    // runs during the rise.
    const double rise = t < attack ? t / attack : 1.0;
    return rise * std::exp(-t * decayPerSecond);
}

void Shot(std::vector<float>& out, int rate, double pitch) {
    Noise noise;
    double phase = 0, low = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = (60 + 160 * std::exp(-t * 25)) * pitch;
        // The phase is summed sample by sample because the frequency keeps changing, here from 220
        // Hz down towards 60 Hz at pitch 1. Computing it as frequency times time would bend the
        // sweep wrongly.
        phase += kTwoPi * hz / rate;
        // A simple low-pass filter: the value moves 35% of the way to each new noise sample, which
        // dulls the hiss.
        low += 0.35 * (noise.Next() - low);
        out[i] = static_cast<float>(0.55 * low * Envelope(t, 28) + 0.7 * std::sin(phase) * Envelope(t, 14));
    }
}

void Explosion(std::vector<float>& out, int rate, double pitch) {
    Noise noise;
    double phase = 0, low = 0;
    // Pitch also sets how bright the noise is: pitch 2 gives 0.12, while pitch 20 would give 1.2
    // and is held at 0.5. A factor above 1 would overshoot the noise instead of smoothing it.
    const double smoothing = std::clamp(0.06 * pitch, 0.01, 0.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += kTwoPi * (38 + 30 * std::exp(-t * 6)) * pitch / rate;
        low += smoothing * (noise.Next() - low);
        out[i] =
            static_cast<float>(2.2 * low * Envelope(t, 4.5, 0.008) + 0.6 * std::sin(phase) * Envelope(t, 5));
    }
}

void Coin(std::vector<float>& out, int rate, double pitch) {
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const bool second = t >= 0.08;
        phase += kTwoPi * (second ? 1318.5 : 987.8) * pitch / rate;
        // The second tone restarts the envelope, so t = 0.10 counts as 0.02 into it. The phase is
        // not reset, so the wave itself runs on without a jump.
        const double local = second ? t - 0.08 : t;
        const double tone = std::sin(phase) + 0.3 * std::sin(2 * phase);
        out[i] = static_cast<float>(0.5 * tone * Envelope(local, second ? 9 : 20));
    }
}

void Tap(std::vector<float>& out, int rate, double pitch) {
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += kTwoPi * 1400 * pitch / rate;
        out[i] = static_cast<float>(0.6 * std::sin(phase) * Envelope(t, 70, 0.001));
    }
}

void Chirp(std::vector<float>& out, int rate, double from, double to, double seconds) {
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Equal times cover equal musical intervals: from 440 to 880 Hz the midpoint is about 622
        // Hz, not 660. Both ends must be above zero, which Render checks.
        const double hz = from * std::pow(to / from, t / seconds);
        phase += kTwoPi * hz / rate;
        // Half a sine over the clip, squared below, is 0 at both ends and 1 in the middle, so no
        // separate attack or release is needed.
        const double shape = std::sin(kTwoPi * 0.5 * t / seconds);
        out[i] = static_cast<float>(0.45 * (std::sin(phase) + 0.25 * std::sin(3 * phase)) * shape * shape);
    }
}

// Eight bars of four beats over a four-chord progression: a bass, an arpeggio in eighths and, for
// the fight, a drum kit. Every note ends inside its own slot, so the loop joins cleanly.
class Music {
public:
    // Eight bars of four beats make 32, so a 16 s clip has beats of 0.5 s. The progressions count
    // scale degrees from 0.
    Music(std::vector<float>& out, int rate, double seconds, bool minor, double root, bool drums)
        : out_(out), rate_(rate), beat_(seconds / 32.0), root_(root), drums_(drums) {
        static constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
        static constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
        scale_ = minor ? kMinor : kMajor;
        progression_ = minor ? std::array<int, 4>{0, 5, 2, 6} : std::array<int, 4>{0, 4, 5, 3};
    }

    void Render(const std::atomic<bool>* stop) {
        stop_ = stop;
        for (int beat = 0; beat < 32; ++beat) {
            if (Stopped()) return;
            // The bar number picks the chord, and the four chords are played twice: beat 21 is in
            // bar 5, which uses entry 1.
            const int degree = progression_[static_cast<std::size_t>((beat / 4) % 4)];
            Note(Tone(degree, 0) - 12, beat * beat_, beat_ * 0.95, 0.32, 3.0, true);
            for (int half = 0; half < 2; ++half) {
                static constexpr std::array<int, 4> kArp{0, 1, 2, 3};
                const int step = kArp[static_cast<std::size_t>((beat * 2 + half) % 4)];
                // Four eighths climb the chord: root, third, fifth, then the root an octave up.
                // The pattern repeats every two beats.
                const double note = step == 3 ? Tone(degree, 0) + 12 : Tone(degree, step);
                Note(note + 12, (beat + 0.5 * half) * beat_, beat_ * 0.48, 0.16, 7.0, false);
            }
            if (drums_) Drums(beat);
        }
        // A stopped render returns before this step, so its samples stay unscaled.
        Normalise();
    }

private:
    // The chord's step-th tone (0 root, 1 third, 2 fifth) over the scale degree.
    [[nodiscard]] double Tone(int degree, int step) const {
        // Chord tones are every second scale step, and steps past the seventh wrap into the next
        // octave. Degree 5, step 2 gives index 9, which is scale entry 2 plus 12 semitones.
        const int index = degree + 2 * step;
        return root_ + scale_[static_cast<std::size_t>(index % 7)] + 12 * (index / 7);
    }

    // Relaxed order is enough because the flag guards no other data. A null pointer means the
    // render cannot be stopped.
    [[nodiscard]] bool Stopped() const { return stop_ && stop_->load(std::memory_order_relaxed); }

    void Note(double midi, double start, double length, double level, double decay, bool triangle) {
        if (Stopped()) return;
        const double hz = MidiHz(midi);
        const std::size_t first = static_cast<std::size_t>(start * rate_);
        const std::size_t count = static_cast<std::size_t>(length * rate_);
        for (std::size_t i = 0; i < count && first + i < out_.size(); ++i) {
            const double t = static_cast<double>(i) / rate_;
            // The position within the current cycle, from 0 to 1; the pitch is fixed within a
            // note, so no running phase is needed. The triangle is 1 at 0, 0 at 0.25 and -1 at
            // 0.5.
            const double p = std::fmod(hz * t, 1.0);
            const double wave =
                triangle ? 4 * std::abs(p - 0.5) - 1 : std::sin(kTwoPi * p) + 0.2 * std::sin(3 * kTwoPi * p);
            const double release = std::min(1.0, (length - t) / 0.01);  // no click at the note's end
            out_[first + i] += static_cast<float>(level * wave * Envelope(t, decay) * release);
        }
    }

    void Drums(int beat) {
        const std::size_t at = static_cast<std::size_t>(beat * beat_ * rate_);
        const std::size_t length = static_cast<std::size_t>(beat_ * 0.9 * rate_);
        double phase = 0;
        for (std::size_t i = 0; i < length && at + i < out_.size(); ++i) {
            const double t = static_cast<double>(i) / rate_;
            const double release = std::min(1.0, (beat_ * 0.9 - t) / 0.01);
            double hit = 0;
            // Even beats get a falling low tone, odd beats a burst of noise.
            if (beat % 2 == 0) {
                phase += kTwoPi * (50 + 90 * std::exp(-t * 30)) / rate_;
                hit += 0.5 * std::sin(phase) * Envelope(t, 9);
            } else {
                hit += 0.25 * noise_.Next() * Envelope(t, 22);
            }
            // Time since the last half beat, so the faint noise tick sounds twice per beat: with
            // beats of 0.5 s, t = 0.3 gives 0.05.
            const double eighth = std::fmod(t, beat_ / 2);
            hit += 0.05 * noise_.Next() * Envelope(eighth, 60);
            out_[at + i] += static_cast<float>(hit * release);
        }
    }

    void Normalise() {
        float peak = 0;
        for (float s : out_) peak = std::max(peak, std::abs(s));
        // A silent buffer has no peak to divide by.
        if (peak <= 0) return;
        // Overlapping notes can add up past 1, so the loudest sample is brought to 0.8; a peak of
        // 1.6 halves everything.
        const float scale = 0.8f / peak;
        for (float& s : out_) s *= scale;
    }

    std::vector<float>& out_;
    int rate_;
    double beat_;
    double root_;
    bool drums_;
    std::array<int, 7> scale_{};
    std::array<int, 4> progression_{};
    Noise noise_;
    const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace

std::vector<float> SoundSynth::Render(const engine::ClipRecipe& clip, int rate, const std::atomic<bool>* stop) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(clip.seconds * rate)), 0.0f);
    const double pitch = Param(clip, "pitch", 1.0);
    // Written as a negated range so that NaN fails too. The check covers every recipe, even those
    // whose generator takes no pitch.
    if (!(pitch > 0.05 && pitch < 20))
        throw engine::SoundBankError("clip '" + clip.name + "': field 'pitch': expected 0.05 to 20");
    if (clip.synth == "shot") {
        Shot(out, rate, pitch);
    } else if (clip.synth == "explosion") {
        Explosion(out, rate, pitch);
    } else if (clip.synth == "coin") {
        Coin(out, rate, pitch);
    } else if (clip.synth == "tap") {
        Tap(out, rate, pitch);
    } else if (clip.synth == "chirp") {
        const double from = Param(clip, "from", 440), to = Param(clip, "to", 880);
        if (!(from > 20 && to > 20 && from < 20000 && to < 20000))
            throw engine::SoundBankError("clip '" + clip.name +
                                         "': fields 'from' and 'to': expected 20 to 20000 Hz");
        Chirp(out, rate, from, to, clip.seconds);
    } else if (clip.synth == "music") {
        auto mode = clip.params.value("mode", std::string("major"));
        if (mode != "major" && mode != "minor")
            throw engine::SoundBankError("clip '" + clip.name +
                                         "': field 'mode': expected \"major\" or \"minor\"");
        Music(out, rate, clip.seconds, mode == "minor", Param(clip, "root", 57),
              clip.params.value("drums", false))
            .Render(stop);
    } else {
        throw engine::SoundBankError("clip '" + clip.name + "': field 'synth': no generator named '" +
                                     clip.synth + "'");
    }
    return out;
}

}  // namespace platform
