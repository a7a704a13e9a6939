/*
 * Writes a crash report from inside a signal handler, where allocating or taking a lock could hang
 * or crash again. Install therefore does the heavy work early: it stores paths, build line and
 * program range in prepared, walks a stack once and saves the earlier handlers. On a signal,
 * OnFatalSignal has WriteReport format the report through Out into fixed buffers, then puts the
 * earlier handler back and raises the signal again. Uninstall restores all the earlier handlers.
 */
#include "platform/crash/FatalSignals.h"

#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <boost/stacktrace/safe_dump_to.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "platform/crash/CrashReport.h"

namespace platform {
namespace {

constexpr std::array<int, 5> kSignals{SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

// Everything the handler reads, made before any crash.
struct Prepared {
    // Tells Uninstall whether previous holds real handlers.
    bool installed = false;
    char folder[4096] = {};
    char build[512] = {};
    char program[4096] = {};
    // Where the program is loaded: its frames are written as offsets from the start, which
    // addr2line reads against the file.
    std::uintptr_t programStart = 0;
    // One past the last loaded byte; 0 makes the range empty, so no frame counts as the program's.
    std::uintptr_t programEnd = 0;
    std::array<struct sigaction, kSignals.size()> previous{};
};
Prepared prepared;
// One report a crash: a handler after ours (a sanitizer's) may abort on its own.
volatile sig_atomic_t reported = 0;

// A stack of its own, so a stack overflow can still be reported.
constexpr std::size_t kAltStackBytes = 64 * 1024;
// Static, so it stays valid for as long as the kernel has it registered.
alignas(16) char altStack[kAltStackBytes];

// The handler builds its text in fixed buffers: no allocation, no locale, no stdio. With a file
// descriptor a full buffer is written out; without one (-1) the text stays in the buffer,
// cut at its capacity, and c_str() ends it.
class Out {
public:
    // One byte is held back so that c_str() can end the text even in a full buffer.
    Out(int fd, char* buffer, std::size_t capacity) : fd_(fd), buffer_(buffer), capacity_(capacity - 1) {}
    ~Out() { Flush(); }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    Out& Text(const char* s) { return Bytes(s, std::strlen(s)); }
    Out& Bytes(const char* s, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            if (used_ == capacity_) Flush();
            // Still full after Flush means there is no descriptor to write to, so the rest is
            // dropped.
            if (used_ == capacity_) return *this;
            buffer_[used_++] = s[i];
        }
        return *this;
    }
    // Width is a minimum, filled with leading zeros: 7 at width 2 gives "07", 2027 at width 2
    // stays "2027".
    Out& Number(unsigned long long v, int width = 1) { return Digits(v, 10, width); }
    Out& Hex(std::uintptr_t v) { return Text("0x").Digits(v, 16, 1); }
    const char* c_str() {
        buffer_[used_] = 0;
        return buffer_;
    }
    void Flush() {
        if (fd_ < 0) return;
        std::size_t at = 0;
        while (at < used_) {
            const ssize_t n = ::write(fd_, buffer_ + at, used_ - at);
            // On a failed write the rest of the buffer is given up, as used_ is reset either way;
            // the handler must go on to its end.
            if (n <= 0) break;
            at += static_cast<std::size_t>(n);
        }
        used_ = 0;
    }

private:
    Out& Digits(unsigned long long v, unsigned base, int width) {
        // The longest 64-bit value has 20 decimal digits, so 24 is enough.
        char digits[24];
        int n = 0;
        // Digits come out lowest first and are printed backwards below. The test at the end lets 0
        // yield one digit.
        do {
            digits[n++] = "0123456789abcdef"[v % base];
            v /= base;
        } while (v > 0);
        for (int i = n; i < width; ++i) Text("0");
        while (n > 0) Bytes(&digits[--n], 1);
        return *this;
    }

    int fd_;
    char* buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

const char* Name(int signal) {
    switch (signal) {
        case SIGSEGV: return "SIGSEGV, an access to memory the game does not own";
        case SIGABRT: return "SIGABRT, the program aborted itself";
        case SIGFPE: return "SIGFPE, an arithmetic fault";
        case SIGBUS: return "SIGBUS, a bad memory access";
        case SIGILL: return "SIGILL, an illegal instruction";
        default: return "a fatal signal";
    }
}

// UTC calendar fields of a Unix time (days to civil date, as in Howard Hinnant's algorithm).
struct Civil {
    long long year;
    unsigned month, day, hour, minute, second;
};
// Done by hand because gmtime isn't among the functions a signal handler may call.
Civil ToCivil(long long t) {
    long long days = t / 86400;
    long long rest = t % 86400;
    // Division rounds toward zero, so times before 1970 need a step back: -1 gives day 0, rest -1,
    // which becomes day -1, rest 86399, or 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts days from 1 March of year 0, so that a leap day falls at the end of its year. Time 0
    // gives 719468: era 4, day 135080 of the era, year 369 of it, day 306 of that year.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so day 306 gives month 10, which is January. January and
    // February belong to the next calendar year, hence the added 1: 369 + 1600 + 1 = 1970.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = static_cast<long long>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day, static_cast<unsigned>(rest / 3600), static_cast<unsigned>(rest / 60 % 60),
            static_cast<unsigned>(rest % 60)};
}

// The report's path, its name as CrashReport::FileName makes it.
void ReportPath(Out& path, const Civil& c) {
    path.Text(prepared.folder).Text("/crash-").Number(static_cast<unsigned long long>(c.year), 4);
    path.Number(c.month, 2).Number(c.day, 2).Text("T").Number(c.hour, 2).Number(c.minute, 2);
    path.Number(c.second, 2).Text("Z-").Number(static_cast<unsigned long long>(::getpid())).Text(".txt");
}

void WriteReport(int signal, const siginfo_t* info) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const Civil c = ToCivil(now.tv_sec);
    // The large buffers here are static to spare the 64 KiB signal stack. The extra 64 bytes hold
    // the file name after the folder.
    static char pathText[sizeof prepared.folder + 64];
    Out pathOut(-1, pathText, sizeof pathText);
    ReportPath(pathOut, c);
    const char* path = pathOut.c_str();
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    static char buffer[1024];
    {
        // Shares its buffer with the report's Out below; the block ends its life, and so flushes
        // it, before the other starts filling.
        Out err(STDERR_FILENO, buffer, sizeof buffer);
        err.Text("brontavo: stopped by signal ").Number(static_cast<unsigned>(signal)).Text("; ");
        if (fd >= 0) err.Text("the crash report is ").Text(path).Text("\n");
        else err.Text("the crash report could not be written to ").Text(path).Text("; it follows\n");
    }
    // With no file, the whole report goes to standard error.
    Out out(fd >= 0 ? fd : STDERR_FILENO, buffer, sizeof buffer);
    out.Text("Brontavo crash report\nWhat happened: fatal signal ").Number(static_cast<unsigned>(signal));
    out.Text(" (").Text(Name(signal)).Text(")");
    // si_addr has a meaning for these four signals; for SIGABRT the field doesn't hold a fault
    // address.
    if (info && (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL))
        out.Text(" at address ").Hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
    out.Text("\nWhen: ").Number(static_cast<unsigned long long>(c.year), 4).Text("-").Number(c.month, 2);
    out.Text("-").Number(c.day, 2).Text(" ").Number(c.hour, 2).Text(":").Number(c.minute, 2).Text(":");
    out.Number(c.second, 2).Text(" UTC\nBuild: ").Text(prepared.build).Text("\nSave folder: ").Text(prepared.folder);
    out.Text("\nThe game ended at once: the save in the folder is the one of its last save.\n");
    out.Text("\nLast log lines:\n");
    static char recent[8 * 1024];
    const std::size_t n = engine::Log::CopyRecent(recent, sizeof recent);
    out.Bytes(recent, n);
    if (n == 0) out.Text("(none)\n");
    out.Text("\nStack trace (addresses; for the program's own frames, `addr2line -C -f -e PROGRAM OFFSET` names ");
    out.Text("the function and line):\nProgram: ").Text(prepared.program).Text("\n");
    // Room for 128 addresses and the zero that ends them; count includes that zero, hence i + 1 in
    // the loop.
    static void* frames[129];
    const std::size_t count = boost::stacktrace::safe_dump_to(frames, sizeof frames);
    for (std::size_t i = 0; i + 1 < count && frames[i]; ++i) {
        const auto address = reinterpret_cast<std::uintptr_t>(frames[i]);
        out.Text(" ").Number(i).Text("# ").Hex(address);
        // With the program loaded at 0x5000, address 0x5120 is followed by (program+0x120). Frames
        // in shared libraries get the bare address.
        if (address >= prepared.programStart && address < prepared.programEnd)
            out.Text(" (program+").Hex(address - prepared.programStart).Text(")");
        out.Text("\n");
    }
    // Must come before close: left to the destructor, the last part would be written to a closed
    // descriptor.
    out.Flush();
    if (fd >= 0) ::close(fd);
}

extern "C" void OnFatalSignal(int signal, siginfo_t* info, void*) {
    const int saved = errno;
    if (!reported) {
        // Set before writing, so a different fatal signal raised by the report itself skips to the
        // restore below instead of starting a second report.
        reported = 1;
        WriteReport(signal, info);
    }
    // Back to what was there before, and the signal again: the process ends as it would have.
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] != signal) continue;
        struct sigaction before = prepared.previous[i];
        // An ignored signal would let the process run on after the raise; the default action ends
        // it.
        if (before.sa_handler == SIG_IGN) before.sa_handler = SIG_DFL;
        ::sigaction(signal, &before, nullptr);
    }
    errno = saved;
    ::raise(signal);
}

// Called by dl_iterate_phdr, which stops at the first nonzero return, so just the program's entry
// is seen.
int FindProgram(dl_phdr_info* info, std::size_t, void*) {
    // The first object listed is the program itself; its loaded segments give its range.
    std::uintptr_t high = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD) continue;
        // Segment addresses are relative to the load address, so the highest end is added to
        // dlpi_addr below.
        high = std::max<std::uintptr_t>(high, segment.p_vaddr + segment.p_memsz);
    }
    prepared.programStart = info->dlpi_addr;
    prepared.programEnd = high > 0 ? info->dlpi_addr + high : 0;
    return 1;
}

// Cuts text that is too long and always ends it with a zero.
void Copy(char* to, std::size_t capacity, const std::string& from) {
    const std::size_t n = std::min(capacity - 1, from.size());
    std::memcpy(to, from.data(), n);
    to[n] = 0;
}

}  // namespace

void FatalSignals::Install(const std::filesystem::path& folder) {
    // Without this, a second Install would save our own handler as the previous one, and the
    // handler would then restore itself and raise the signal without end.
    Uninstall();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Resolved now, since a later change of working directory would send a relative path
    // elsewhere.
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    Copy(prepared.folder, sizeof prepared.folder, (error ? folder : absolute).string());
    Copy(prepared.build, sizeof prepared.build, CrashReport::Build());
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    Copy(prepared.program, sizeof prepared.program, error ? std::string("brontavo") : program.string());
    prepared.programStart = prepared.programEnd = 0;
    dl_iterate_phdr(FindProgram, nullptr);
    // The first walk of a stack loads the unwinder's tables; done here, not in the handler.
    void* warm[8];
    (void)boost::stacktrace::safe_dump_to(warm, sizeof warm);

    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = kAltStackBytes;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = OnFatalSignal;
    // SA_ONSTACK selects the stack registered above. SA_NODEFER leaves the signal unblocked, so
    // the handler's raise acts at once. SA_RESETHAND drops to the default action on entry, so the
    // same fault inside the handler ends the process instead of looping.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &prepared.previous[i]);
    prepared.installed = true;
    reported = 0;
}

void FatalSignals::Uninstall() {
    // Before the first Install, previous is all blank entries, and restoring those would wipe out
    // handlers set by others.
    if (!prepared.installed) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &prepared.previous[i], nullptr);
    prepared.installed = false;
}

}  // namespace platform
