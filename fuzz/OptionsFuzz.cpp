// The driver's command line: the text is split into words at white space and handed to
// ParseOptions as argv.
#include <cctype>
#include <vector>

#include "App/Driver.h"
#include "fuzz/FuzzSupport.h"

// Turns raw bytes into an argument list shaped like the one main gets, runs the parser on fresh
// options and checks the outcome. A refusal must carry a message; an accepted command line must
// leave the numeric options within bounds.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"hiddencats"};
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        // The cast matters because isspace is undefined for negative values, which bytes above 127
        // give where char is signed.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is emptied before the next word.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(word));

    std::vector<char*> argv;
    // These pointers lead into the strings of words, so that vector must not grow or change from
    // here on.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    DriverOptions options;
    std::string error;
    const bool ok = ParseOptions(static_cast<int>(words.size()), argv.data(), options, error);
    if (!ok && error.empty()) fuzz::Fail("a refused command line without a reason");
    if (ok) {
        // Written as !(x > 0) so that a NaN fails too; x <= 0 would let it through.
        if (!(options.dt > 0) || !(options.dpi > 0)) fuzz::Fail("a frame time or density not above zero");
        if (options.width < 16 || options.height < 16 || options.width > 16384 || options.height > 16384)
            fuzz::Fail("a screen size out of bounds");
        if (options.frames < -1) fuzz::Fail("a negative frame count");
    }
    return 0;
}
