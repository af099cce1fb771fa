#include "ChildProcess.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <utility>

extern char** environ;

namespace bench {

namespace {

// The process's resident high-water mark (VmHWM) in kilobytes; -1 when it cannot be read.
long HighWaterKb(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return -1;
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

}  // namespace

// The child's peak resident set is read at its exit stop (traced, PTRACE_O_TRACEEXIT), from its
// own address space: ru_maxrss also counts the pages of the process that started it, and this
// binary is larger than the game it measures. Where tracing is refused, ru_maxrss stands.
ChildCost RunChild(std::vector<std::string> args, const std::string& extraEnv) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    std::string extra = extraEnv;
    if (!extra.empty()) env.push_back(extra.data());
    env.push_back(nullptr);
    ChildCost cost;
    const pid_t pid = fork();
    if (pid < 0) return cost;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);  // refused: the child runs untraced
        execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    long highWater = -1;
    bool traced = false;
    for (;;) {
        if (wait4(pid, &status, 0, &usage) != pid) return cost;
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        if (!WIFSTOPPED(status)) continue;
        int pass = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            highWater = HighWaterKb(pid);
        } else if (WSTOPSIG(status) == SIGTRAP && !traced) {  // the stop after its exec
            traced = true;
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
        } else {
            pass = WSTOPSIG(status);
        }
        ptrace(PTRACE_CONT, pid, nullptr, pass);
    }
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    cost.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    cost.peakRssKb = highWater >= 0 ? highWater : usage.ru_maxrss;
    return cost;
}

long PeakRssKbOf(std::vector<std::string> args, const std::string& extraEnv) {
    const ChildCost cost = RunChild(std::move(args), extraEnv);
    return cost.ok ? cost.peakRssKb : -1;
}

long ResidentKbNow() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long size = 0, resident = 0;
    const bool read = std::fscanf(f, "%ld %ld", &size, &resident) == 2;
    std::fclose(f);
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

}  // namespace bench
