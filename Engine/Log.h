// The log: ordinary and error lines, fanned out to any number of sinks
// (console, a JSON Lines file, a capture for tests).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogKind { Log, Error };

struct LogLine {
    long frame = 0;
    LogKind kind = LogKind::Log;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Error(std::string_view text);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    // Sends lines to stdout/stderr; on by default, tests switch it off.
    static void SetConsoleEnabled(bool enabled);
};

// Keeps every line in memory; tests read it back.
class CaptureSink : public LogSink {
public:
    void Write(const LogLine& line) override { lines.push_back(line); }
    bool Contains(std::string_view text, LogKind kind) const;
    bool Contains(std::string_view text) const;
    std::vector<std::string> Texts() const;
    std::vector<LogLine> lines;
};

// Writes {"frame":N,"kind":"log"|"error","text":"..."} per line.
class JsonLinesSink : public LogSink {
public:
    explicit JsonLinesSink(const std::string& path);
    ~JsonLinesSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    bool writeFailed() const { return writeFailed_; }  // a line could not be written (a full disk)
    void Write(const LogLine& line) override;

private:
    std::FILE* file_ = nullptr;
    bool writeFailed_ = false;
};

// Installs a capture sink for the lifetime of the object.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    CaptureSink& sink() { return *sink_; }
    bool Contains(std::string_view text) const { return sink_->Contains(text); }
    bool ContainsError(std::string_view text) const { return sink_->Contains(text, LogKind::Error); }

private:
    std::shared_ptr<CaptureSink> sink_;
};

}  // namespace eng
