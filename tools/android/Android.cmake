# The Android build: the game as libmain.so, the shared library SDL's Java activity loads and
# whose SDL_main it calls. Gradle (android/) runs this once per ABI with the NDK's toolchain.
#
# SDL and its satellites are built from their sources, laid out as in SDL's own Android
# project: HIDDENCATS_SDL_SOURCES/SDL2, SDL2_image, SDL2_ttf and SDL2_mixer (each with its
# external/ libraries fetched by the maintainer beforehand: nothing downloads here). libcurl
# (with TLS) and nlohmann-json come from a prefix per ABI, HIDDENCATS_ANDROID_PREFIX/<abi>.
set(HIDDENCATS_SDL_SOURCES "${CMAKE_SOURCE_DIR}/android/deps" CACHE PATH "SDL2, SDL2_image, SDL2_ttf, SDL2_mixer sources")
set(HIDDENCATS_ANDROID_PREFIX "${CMAKE_SOURCE_DIR}/android/deps/prefix" CACHE PATH "libcurl and nlohmann-json, one folder per ABI")

foreach(part SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT EXISTS "${HIDDENCATS_SDL_SOURCES}/${part}/CMakeLists.txt")
    message(FATAL_ERROR "Android: ${part} sources not found in ${HIDDENCATS_SDL_SOURCES}/${part} (README: On an Android phone)")
  endif()
endforeach()

# SDL itself is a shared library of its own (its Java classes call into libSDL2.so); the
# satellites are linked into libmain.so, with the formats the game uses: PNG and JPEG
# pictures and Ogg Vorbis sound through SDL's built-in decoders, TrueType text through
# FreeType and HarfBuzz.
foreach(on SDL_SHARED SDL2IMAGE_VENDORED SDL2TTF_VENDORED SDL2TTF_HARFBUZZ SDL2MIXER_VENDORED)
  set(${on} ON CACHE BOOL "" FORCE)
endforeach()
foreach(off SDL_STATIC SDL2IMAGE_SAMPLES SDL2IMAGE_WEBP SDL2IMAGE_AVIF SDL2IMAGE_TIF SDL2IMAGE_JXL SDL2TTF_SAMPLES
            SDL2MIXER_SAMPLES SDL2MIXER_FLAC SDL2MIXER_MOD SDL2MIXER_MIDI SDL2MIXER_OPUS SDL2MIXER_WAVPACK SDL2MIXER_MP3)
  set(${off} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_VORBIS "STB" CACHE STRING "" FORCE)
add_subdirectory("${HIDDENCATS_SDL_SOURCES}/SDL2" sdl2 EXCLUDE_FROM_ALL)
set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)  # the satellites, once SDL is configured shared
add_subdirectory("${HIDDENCATS_SDL_SOURCES}/SDL2_image" sdl2_image EXCLUDE_FROM_ALL)
add_subdirectory("${HIDDENCATS_SDL_SOURCES}/SDL2_ttf" sdl2_ttf EXCLUDE_FROM_ALL)
add_subdirectory("${HIDDENCATS_SDL_SOURCES}/SDL2_mixer" sdl2_mixer EXCLUDE_FROM_ALL)

# The names the game's targets link to on desktop.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static
                                                SDL2_mixer::SDL2_mixer-static SDL2::SDL2)

set(abi_prefix "${HIDDENCATS_ANDROID_PREFIX}/${ANDROID_ABI}")
list(APPEND CMAKE_FIND_ROOT_PATH "${abi_prefix}")
find_package(CURL REQUIRED)
add_library(PkgConfig::CURL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::CURL INTERFACE CURL::libcurl)
find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${NLOHMANN_JSON_INCLUDE_DIR}")

# The game's static libraries end up inside a shared one. The phone finds its fonts among the
# packaged assets (tools/android/assets.sh puts them there) and runs no tests.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(HIDDENCATS_TESTS OFF CACHE BOOL "" FORCE)

# The game's library, libmain.so, which SDL's activity loads (HiddenCatsActivity.java) and
# whose SDL_main it calls.
function(hiddencats_android_library name)
  add_library(${name} SHARED App/main.cpp)
  target_link_libraries(${name} PRIVATE driver)
  set_target_properties(${name} PROPERTIES OUTPUT_NAME main LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()
