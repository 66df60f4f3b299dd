#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "App/Driver.h"
#include "Engine/Main.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are large and short-lived: keep them in their own mappings, so freeing a level's
    // pictures gives the memory back instead of leaving it in the heap.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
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
