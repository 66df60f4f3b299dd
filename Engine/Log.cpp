/*
 * Turns each logged text into one line stamped with the current frame number, prints it if the
 * console is enabled, then hands it to the registered sinks in the order they were added. The sink
 * list and the console switch are shared by the whole program. The list co-owns its sinks until
 * they are removed, so a scoped capture must take its sink out again when it ends.
 */
#include "Engine/Log.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>
#ifdef __ANDROID__
#include <SDL_log.h>
#endif

#include "Engine/Time.h"

namespace eng {

namespace {
std::vector<std::shared_ptr<LogSink>>& Sinks() {
    static std::vector<std::shared_ptr<LogSink>> sinks;
    return sinks;
}
bool& ConsoleEnabled() {
    static bool enabled = true;
    return enabled;
}

void Emit(LogKind kind, std::string_view text) {
    LogLine line{Time::frameCount(), kind, std::string(text)};
    if (ConsoleEnabled()) {
#ifdef __ANDROID__
        // A phone's console is the system log (logcat); SDL writes there.
        if (kind == LogKind::Error)
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", line.text.c_str());
        else
            SDL_Log("%s", line.text.c_str());
#else
        std::FILE* out = kind == LogKind::Error ? stderr : stdout;
        std::fprintf(out, "%s%s\n", kind == LogKind::Error ? "[error] " : "", line.text.c_str());
        std::fflush(out);
#endif
    }
    // Copy so a sink may remove itself while writing.
    auto sinks = Sinks();
    // The copied pointers also keep a sink alive until its Write returns, even if the list has
    // dropped it.
    for (auto& s : sinks) s->Write(line);
}
}  // namespace

void Log::Info(std::string_view text) { Emit(LogKind::Log, text); }
void Log::Error(std::string_view text) { Emit(LogKind::Error, text); }
void Log::AddSink(std::shared_ptr<LogSink> sink) { Sinks().push_back(std::move(sink)); }
// Removes every entry of this sink, so one call undoes repeated adds.
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& s = Sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}
void Log::ClearSinks() { Sinks().clear(); }
void Log::SetConsoleEnabled(bool enabled) { ConsoleEnabled() = enabled; }

// Matches the whole text, not a part of it.
bool CaptureSink::Contains(std::string_view text, LogKind kind) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.kind == kind && l.text == text; });
}
bool CaptureSink::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; });
}
std::vector<std::string> CaptureSink::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.text);
    return out;
}

// Mode "w" empties an existing file. If opening fails, file_ is null and Write does nothing.
JsonLinesSink::JsonLinesSink(const std::string& path) { file_ = std::fopen(path.c_str(), "w"); }
JsonLinesSink::~JsonLinesSink() {
    if (file_) std::fclose(file_);
}
void JsonLinesSink::Write(const LogLine& line) {
    if (!file_) return;
    nlohmann::json j = {{"frame", line.frame}, {"kind", line.kind == LogKind::Error ? "error" : "log"}, {"text", line.text}};
    // Invalid UTF-8 is replaced, where the default handler would throw. Line breaks in the text
    // are escaped, so a record stays on one line.
    std::string s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The flush is checked too, because a full disk may show only when buffered bytes are written
    // out.
    if (std::fprintf(file_, "%s\n", s.c_str()) < 0 || std::fflush(file_) != 0) writeFailed_ = true;
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CaptureSink>()) { Log::AddSink(sink_); }
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace eng
