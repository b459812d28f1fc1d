// Runs a command several times and prints the median wall time and the median
// peak resident memory of its runs: startup_probe RUNS COMMAND [ARG...]. The
// time of a run ends with the first line the command writes on its standard
// output (the programs measured write one once their window is painted) or
// with its end, whichever comes first; its memory is the peak of the whole run.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

template <typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe RUNS COMMAND [ARG...]\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<double> milliseconds;
    std::vector<long> kilobytes;
    for (int run = 0; run < runs; ++run) {
        int output[2];
        if (pipe(output) != 0)
            return 1;
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child < 0)
            return 1;
        if (child == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            execvp(argv[2], argv + 2);
            _exit(127);
        }
        close(output[1]);
        char byte = 0;
        while (read(output[0], &byte, 1) == 1 && byte != '\n') {
        }
        const auto shown = std::chrono::steady_clock::now();
        // Nothing more is read: a program the command started (funds starts
        // its welcome screen) may hold the pipe open after the command ended.
        close(output[0]);
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "startup_probe: %s did not end cleanly\n", argv[2]);
            return 1;
        }
        milliseconds.push_back(std::chrono::duration<double, std::milli>(shown - start).count());
        kilobytes.push_back(usage.ru_maxrss);
    }
    std::printf("%.1f %ld\n", median(milliseconds), median(kilobytes));
    return 0;
}
