#pragma once
#include <cstdint>

namespace engine {

// Wall-clock time in Unix seconds. Game code never reads the system clock directly:
// it asks the current WallClock, which tests and the headless runner replace.
class WallClock {
public:
    virtual ~WallClock() = default;
    [[nodiscard]] virtual double NowSeconds() const = 0;

    // The process-wide clock. Defaults to the system clock.
    static WallClock& Current();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void Install(WallClock* clock);
};

class SystemWallClock final : public WallClock {
public:
    [[nodiscard]] double NowSeconds() const override;
};

// A clock that only moves when told to.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(double start = 1'700'000'000.0) : now_(start) {}
    [[nodiscard]] double NowSeconds() const override { return now_; }
    void Set(double seconds) { now_ = seconds; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

// Installs a clock for the lifetime of the guard (tests).
class ScopedWallClock {
public:
    explicit ScopedWallClock(WallClock& clock) { WallClock::Install(&clock); }
    ~ScopedWallClock() { WallClock::Install(nullptr); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};

}  // namespace engine
