// The driver's input script: ParseScript on any text. What it keeps must be well formed.
#include "App/Driver.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto events = ParseScript(std::string(fuzz::AsText(data, size)));
    int lastLine = 0;
    for (const ScriptEvent& e : events) {
        if (e.frame < 1) fuzz::Fail("an event before frame 1");
        if (e.command.empty()) fuzz::Fail("an event without a command");
        if (e.line <= lastLine) fuzz::Fail("events out of line order");
        lastLine = e.line;
    }
    return 0;
}
