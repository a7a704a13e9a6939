#pragma once
// The game binary as a child process, for the tests that watch it from outside: what it prints,
// how it exits, and what a signal does to it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace brontavo::test {

inline std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ChildGame {
public:
    // Starts BRONTAVO_BINARY with `args`; its stdout comes back through Lines(), its stderr goes
    // to `errFile`.
    ChildGame(const std::vector<std::string>& args, const std::filesystem::path& errFile) {
        // Everything the child needs is made before the fork: between fork and exec it only
        // makes system calls.
        std::vector<std::string> words{BRONTAVO_BINARY};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const std::string errPath = errFile.string();
        int out[2];
        if (::pipe(out) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(err, 2);
            ::close(out[0]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        out_ = out[0];
    }
    ~ChildGame() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            (void)Wait();
        }
        if (out_ >= 0) ::close(out_);
    }
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    // Reads what the child printed, waiting at most `timeout`; false once its output has ended.
    bool ReadSome(std::chrono::milliseconds timeout) {
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return true;
        char buffer[64 * 1024];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) return false;
        text_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    // Reads until the output ends (the child has exited or been killed).
    void Drain() {
        while (ReadSome(std::chrono::milliseconds(5000))) {
        }
    }
    [[nodiscard]] const std::string& Output() const { return text_; }
    void Signal(int signal) const { ::kill(pid_, signal); }
    // The wait status of the child (see WIFEXITED / WIFSIGNALED).
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return status;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string text_;
};

}  // namespace brontavo::test
