/*
 * Supports benchmarks with a monotonic clock, sample statistics, a runner that times a child
 * process, and a plain-text results table. RunChild measures wall time with Now, in seconds; Ms
 * and Us also take seconds and scale them before calling Fmt.
 */
#include "bench/BenchUtil.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace bench {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Samples::Percentile(double p) const {
    if (v.empty()) return 0;
    // Sorts a copy, so the stored sample order survives.
    std::vector<double> s = v;
    std::sort(s.begin(), s.end());
    // Nearest rank without interpolation: 5 samples at p=50 give ceil(2.5) = 3, the third
    // smallest. p=0 gives rank 0, which the clamp lifts to 1.
    size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(s.size())));
    rank = std::clamp<size_t>(rank, 1, s.size());
    return s[rank - 1];
}
double Samples::Max() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
double Samples::Mean() const { return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / v.size(); }

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
                     const std::string& logFile) {
    ChildResult r;
    std::vector<char*> args;
    // These pointers borrow from argv's strings, so argv must stay unchanged until execv.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    double t0 = Now();
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        int out = open(logFile.empty() ? "/dev/null" : logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        // Runs after the fork, so the parent's environment stays untouched.
        for (auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
        // execv does not search PATH and returns only on failure; the parent then sees exit code
        // 127. _exit avoids flushing stdio buffers inherited from the parent.
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports usage for this child, not a maximum across earlier ones.
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = Now() - t0;
    r.peakRssKb = usage.ru_maxrss;
    // Death by signal becomes -1, so ok is false.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.ok = r.exitCode == 0;
    return r;
}

std::string Fmt(const char* format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}
// 0.00512 s prints as "5.12 ms", 0.0123 s as "12.3 ms".
std::string Ms(double s) { return Fmt(s * 1e3 < 10 ? "%.2f ms" : "%.1f ms", s * 1e3); }
std::string Us(double s) { return Fmt(s * 1e6 < 10 ? "%.2f us" : "%.1f us", s * 1e6); }
std::string MiB(double b) { return Fmt("%.1f MiB", b / (1024.0 * 1024.0)); }

void PrintTable(const std::vector<Row>& rows) {
    const std::vector<std::string> head = {"figure", "game (median)", "reference (median)", "ratio", "target", "verdict"};
    std::vector<size_t> w(head.size());
    auto cells = [](const Row& r) { return std::vector<std::string>{r.figure, r.game, r.reference, r.ratio, r.target, r.verdict}; };
    for (size_t i = 0; i < head.size(); ++i) w[i] = head[i].size();
    for (auto& r : rows) {
        auto c = cells(r);
        for (size_t i = 0; i < c.size(); ++i) w[i] = std::max(w[i], c[i].size());
    }
    // Widths must already cover every row, since the unsigned padding subtraction would wrap for a
    // wider cell.
    auto line = [&](const std::vector<std::string>& c) {
        std::string s = "|";
        for (size_t i = 0; i < c.size(); ++i) s += " " + c[i] + std::string(w[i] - c[i].size(), ' ') + " |";
        std::puts(s.c_str());
    };
    line(head);
    std::string sep = "|";
    for (size_t i = 0; i < w.size(); ++i) sep += std::string(w[i] + 2, '-') + "|";
    std::puts(sep.c_str());
    for (auto& r : rows) line(cells(r));
}

}  // namespace bench
