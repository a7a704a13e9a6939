/*
 * Checks what FatalSignals leaves behind when a process dies of a signal. The death has to be
 * real, so a forked child installs the handlers and dies, while the test process waits for it and
 * then examines the wait status, the crash report and the child's captured stderr. Both tests run
 * for each signal of the table, once over the default action and once over a handler that was
 * there before.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../ChildGame.h"
#include "../../CaseName.h"
#include "engine/Log.h"
#include "platform/crash/FatalSignals.h"

namespace brontavo::test {
namespace {

namespace fs = std::filesystem;

struct Death {
    const char* name;
    int signal;
    const char* what;
    bool viaAbort;  // std::abort, as a failed check or std::terminate ends a program
};
// The numbers inside the texts are Linux's; SIGBUS, for one, has another number on other systems.
const Death kDeaths[] = {
    {"SIGSEGV", SIGSEGV, "fatal signal 11 (SIGSEGV, an access to memory the game does not own)", false},
    {"SIGABRT by abort", SIGABRT, "fatal signal 6 (SIGABRT, the program aborted itself)", true},
    {"SIGFPE", SIGFPE, "fatal signal 8 (SIGFPE, an arithmetic fault)", false},
    {"SIGBUS", SIGBUS, "fatal signal 7 (SIGBUS, a bad memory access)", false},
    {"SIGILL", SIGILL, "fatal signal 4 (SIGILL, an illegal instruction)", false},
};

std::vector<fs::path> Reports(const fs::path& dir) {
    std::vector<fs::path> found;
    // The prefix test keeps the child's stderr.txt, which lies in the same folder, out of the
    // count.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("crash-", 0) == 0) found.push_back(e.path());
    return found;
}

class FatalSignal : public ::testing::TestWithParam<Death> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("brontavo-signal-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().signal));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A child process that installs the handlers over `before` (null: the default action),
    // logs a line and dies of the case's signal; returns its wait status.
    int Die(void (*before)(int)) {
        const std::string errPath = (dir / "stderr.txt").string();
        // The child must never return into the test framework, where it would run the remaining
        // tests and delete the folder its parent is about to read. If the signal does not end it,
        // _exit(0) does, and both tests then fail on the status.
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);  // the test wants the report, not a core file
            // Set before Install, which has to find this action in place to hand on to it.
            struct sigaction previous{};
            previous.sa_handler = before ? before : SIG_DFL;
            ::sigaction(GetParam().signal, &previous, nullptr);
            engine::Log::SetEcho(false);
            platform::FatalSignals::Install(dir);
            engine::Log::Info("probe: the last line before the signal");
            // abort raises SIGABRT by itself; the other cases send their signal with raise.
            if (GetParam().viaAbort) std::abort();
            ::raise(GetParam().signal);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Kept because the report's file name ends in the process id of the child that died.
        child = pid;
        return status;
    }

    fs::path dir;
    pid_t child = 0;
};

// _exit may be called inside a signal handler, which exit may not. The status 42 differs from the
// child's own _exit(0), so it proves that this handler ran.
extern "C" void ExitWith42(int) { ::_exit(42); }

// The report is written, and the process still dies of its signal: its exit status says which.
TEST_P(FatalSignal, LeavesAReportAndDiesOfIt) {
    const int status = Die(nullptr);
    // WTERMSIG means something only for a process killed by a signal, hence the assertion first.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    const auto reports = Reports(dir);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().filename().string().find("-" + std::to_string(child) + ".txt"), std::string::npos)
        << reports.front();
    const std::string text = Slurp(reports.front());
    // Only the fixed pieces are looked for: "When: 20" stops after the century, and "0x" before an
    // address that changes from run to run.
    for (const std::string& part :
         {std::string("Brontavo crash report\nWhat happened: ") + GetParam().what, std::string("\nWhen: 20"),
          std::string("\nBuild: brontavo "), "\nSave folder: " + fs::absolute(dir).string() + "\n",
          std::string("\nLast log lines:\n"), std::string("probe: the last line before the signal\n"),
          std::string("\nStack trace (addresses"), std::string("\n 0# 0x"), std::string("(program+0x")})
        EXPECT_NE(text.find(part), std::string::npos) << "no '" << part << "' in\n" << text;
    EXPECT_NE(Slurp(dir / "stderr.txt").find("the crash report is " + reports.front().string()), std::string::npos)
        << Slurp(dir / "stderr.txt");
}

// The handler that was there before (a sanitizer's, say) still runs after the report.
TEST_P(FatalSignal, HandsOnToTheHandlerBefore) {
    const int status = Die(ExitWith42);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 42);
    // ExitWith42 ends the process at once, so a report found here was written before the handler
    // was called.
    EXPECT_EQ(Reports(dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignal, ::testing::ValuesIn(kDeaths), CaseName{});

}  // namespace
}  // namespace brontavo::test
