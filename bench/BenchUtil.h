// Small helpers for the benchmark: clocks, order statistics, child processes and the table.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace bench {

double Now();  // seconds on a steady clock

struct Samples {
    std::vector<double> v;
    void Add(double x) { v.push_back(x); }
    bool empty() const { return v.empty(); }
    double Percentile(double p) const;  // 0..100, nearest rank on a sorted copy
    double Median() const { return Percentile(50); }
    double Max() const;
    double Mean() const;
};

struct ChildResult {
    bool ok = false;
    int exitCode = -1;
    double seconds = 0;  // wall time from fork to exit
    long peakRssKb = 0;  // the child's VmHWM (ru_maxrss)
};

// Runs a program (argv[0] is its path) with extra environment variables; its output goes to
// `logFile` (or nowhere when empty).
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
                     const std::string& logFile = "");

// Fixed-width text.
std::string Fmt(const char* format, double value);
std::string Ms(double seconds);    // "12.3 ms"
std::string Us(double seconds);    // "12.3 us"
std::string MiB(double bytes);     // "12.3 MiB"

struct Row {
    std::string figure, game, reference, ratio, target, verdict;
};
void PrintTable(const std::vector<Row>& rows);

}  // namespace bench
