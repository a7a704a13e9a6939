#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {

class NullAudioBackend;
class RecordingNotifications;

// The script commands about what the player hears and is told outside the screen: the sounds
// (through the null audio output), the mixer groups, the recorded notifications and the event
// log. Every part may be missing; a command that needs it then says so.
class ServiceChecks {
public:
    using Words = std::vector<std::string>;

    const NullAudioBackend* audio = nullptr;
    const RecordingNotifications* notifications = nullptr;
    std::filesystem::path eventLog;

    // True when the words are one of these commands (and then it ran, or threw saying why).
    bool Expect(const Words& w) const;
    bool Print(const Words& w, std::ostream& out) const;

private:
    void ExpectSound(const Words& w) const;
    void ExpectMixer(const Words& w) const;
    void ExpectNotification(const Words& w) const;
    void ExpectTracked(const Words& w) const;
    void PrintSounds(std::ostream& out) const;
    void PrintNotifications(std::ostream& out) const;
    void PrintTracked(std::ostream& out) const;
};

}  // namespace platform
