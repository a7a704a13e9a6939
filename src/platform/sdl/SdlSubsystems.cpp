#include "platform/sdl/SdlSubsystems.h"

namespace platform {
namespace {

// Never destroyed: a sound worker still starting when the process ends may yet take it.
std::mutex& Mutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

}  // namespace

std::unique_lock<std::mutex> SdlSubsystems::Lock() { return std::unique_lock(Mutex()); }

std::unique_lock<std::mutex> SdlSubsystems::TryLock() { return std::unique_lock(Mutex(), std::try_to_lock); }

}  // namespace platform
