#include <cstdio>

#include "App/Driver.h"

int main(int argc, char** argv) {
    DriverOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "hiddencats: %s\n%s", error.c_str(), HelpText().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", HelpText().c_str());
        return 0;
    }
    return RunGame(options);
}
