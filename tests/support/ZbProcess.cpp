/*
 * Starts zb as a child process and gathers its stdout and stderr through two pipes until both
 * close or the time runs out, then turns its wait status into an exit code. The stderr text is
 * split into lines, and its warnings and errors are logged again in this process. Built without
 * ZB_EXE, RunZb starts nothing and returns an error text.
 */
#include "support/ZbProcess.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace zbtest {
namespace {

// The child's warnings and errors go to this process's log, so a test fails on those it did not
// expect as it does on its own; a test that expects them holds an engine::LogCapture over the run.
[[maybe_unused]] void PassOnLoggedFaults(const std::vector<std::string>& args, const std::string& err) {
    std::string command = "zb";
    for (const std::string& a : args) command += " " + a;
    size_t start = 0;
    while (start < err.size()) {
        // A last line without a newline, as a crash may leave, still counts.
        size_t end = err.find('\n', start);
        if (end == std::string::npos) end = err.size();
        const std::string_view line(err.data() + start, end - start);
        start = end + 1;
        if (line.starts_with("[error] "))
            engine::Log::Error(command + ": " + std::string(line.substr(8)));
        else if (line.starts_with("[warning] "))
            engine::Log::Warning(command + ": " + std::string(line.substr(10)));
    }
}

}  // namespace

// With no newline, find gives npos and substr returns the whole text.
std::string ZbResult::FirstErrorLine() const {
    const size_t end = err.find('\n');
    return err.substr(0, end);
}

std::string ZbDataDir() {
#ifdef ZB_DATA_DIR
    return ZB_DATA_DIR;
#else
    return "data";
#endif
}

ZbResult RunZb(const std::vector<std::string>& args, double timeoutSeconds) {
    ZbResult result;
#ifndef ZB_EXE
    (void)args;
    (void)timeoutSeconds;
    result.err = "zb executable not configured";
    return result;
#else
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0) return result;
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    // Built before the fork, so the child allocates nothing ahead of execv. cargv points into
    // argv's strings, which must stay unchanged until then.
    std::vector<std::string> argv{ZB_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0) dup2(devNull, STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        execv(cargv[0], cargv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test process.
        _exit(127);
    }
    // A pipe reports its end only once every write end is closed; with the parent's copies open,
    // the loop below would run to the time limit.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        // Both pipes are watched together, because a child blocked on one full pipe would never
        // finish the other.
        if (poll(fds, 2, static_cast<int>(left.count())) < 0) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll ignores negative descriptors, so the other pipe is read on alone.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    PassOnLoggedFaults(args, result.err);
    return result;
#endif
}

}  // namespace zbtest
