#!/usr/bin/env bash
# What can be checked of the Android build on a machine without the NDK:
#  1. the android/ project holds its files, a portrait activity named 躲猫猫 that extends SDL's,
#     and points Gradle at the repository's CMakeLists.txt and Content/;
#  2. the CMake branch for Android configures and builds libmain.so with SDL_main exported,
#     using a stand-in toolchain (ANDROID set, __ANDROID__ defined, the host compiler) and
#     stand-ins for SDL's sources that wrap this machine's SDL packages.
# It builds nothing for a phone. Usage: tools/android/check.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="${1:-$root/build-android/check}"
fail() { echo "android check: $*" >&2; exit 1; }

# ---- 1. the project files
for f in settings.gradle build.gradle gradle.properties app/build.gradle app/src/main/AndroidManifest.xml \
         app/src/main/res/values/strings.xml app/src/main/java/com/hiddencats/game/HiddenCatsActivity.java; do
    [ -f "$root/android/$f" ] || fail "android/$f is missing"
done
manifest="$root/android/app/src/main/AndroidManifest.xml"
grep -q 'android:screenOrientation="portrait"' "$manifest" || fail "the activity is not portrait"
grep -q 'android:name=".HiddenCatsActivity"' "$manifest" || fail "the manifest does not name HiddenCatsActivity"
grep -q 'android.intent.category.LAUNCHER' "$manifest" || fail "the activity is not the launcher's"
for p in INTERNET VIBRATE; do grep -q "android.permission.$p" "$manifest" || fail "permission $p is missing"; done
grep -q '<string name="app_name">躲猫猫</string>' "$root/android/app/src/main/res/values/strings.xml" || fail "the app is not named 躲猫猫"
grep -q 'extends SDLActivity' "$root/android/app/src/main/java/com/hiddencats/game/HiddenCatsActivity.java" || fail "the activity does not extend SDL's"
gradle="$root/android/app/build.gradle"
grep -q 'CMakeLists.txt' "$gradle" || fail "Gradle does not build the repository's CMakeLists.txt"
grep -q 'Content' "$gradle" || fail "Gradle does not package Content/"
grep -q "targets 'main'" "$gradle" || fail "Gradle does not build libmain.so"
if command -v xmllint > /dev/null; then xmllint --noout "$manifest" "$root/android/app/src/main/res/values/strings.xml"; fi
echo "android check: project files in place"

# ---- 2. the CMake branch, with stand-ins
stand="$work/stand-in"
rm -rf "$work" && mkdir -p "$stand/sdl" "$stand/prefix/arm64-v8a"
cat > "$stand/toolchain.cmake" <<'TOOLCHAIN'
# Not the NDK: the host compiler, with what the branch and the code look at set as on Android.
set(ANDROID ON)
set(ANDROID_ABI arm64-v8a)
set(CMAKE_CXX_FLAGS_INIT "-D__ANDROID__")
TOOLCHAIN
standin() {  # folder, target names...: an interface library wrapping a host package
    local dir="$stand/sdl/$1" pkg="$2"
    shift 2
    mkdir -p "$dir"
    {
        echo "cmake_minimum_required(VERSION 3.20)"
        echo "find_package(PkgConfig REQUIRED)"
        echo "pkg_check_modules(HOST_$pkg REQUIRED IMPORTED_TARGET $pkg)"
        echo "add_library(${pkg}_standin INTERFACE)"
        echo "target_link_libraries(${pkg}_standin INTERFACE PkgConfig::HOST_$pkg)"
        for t in "$@"; do echo "add_library($t ALIAS ${pkg}_standin)"; done
    } > "$dir/CMakeLists.txt"
}
standin SDL2 sdl2 SDL2::SDL2
echo 'add_custom_target(SDL2)' >> "$stand/sdl/SDL2/CMakeLists.txt"  # the shared library Gradle asks for
standin SDL2_image SDL2_image SDL2_image::SDL2_image-static
standin SDL2_ttf SDL2_ttf SDL2_ttf::SDL2_ttf-static
standin SDL2_mixer SDL2_mixer SDL2_mixer::SDL2_mixer-static
cmake -S "$root" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$stand/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DHIDDENCATS_SDL_SOURCES="$stand/sdl" -DHIDDENCATS_ANDROID_PREFIX="$stand/prefix" > "$work/configure.log" 2>&1 ||
    { tail -20 "$work/configure.log"; fail "the Android branch does not configure"; }
grep -q 'HIDDENCATS_TESTS:BOOL=OFF' "$work/build/CMakeCache.txt" || fail "the Android branch builds the tests"
cmake --build "$work/build" --target main -j"${JOBS:-4}" > "$work/build.log" 2>&1 ||
    { grep -E 'error|Error' "$work/build.log" | head -20; fail "libmain.so does not build"; }
lib="$work/build/libmain.so"
[ -f "$lib" ] || fail "no libmain.so"
defined="$(nm -D --defined-only "$lib")"
undefined="$(nm -D --undefined-only "$lib")"
grep -qw SDL_main <<< "$defined" || fail "libmain.so does not export SDL_main"
! grep -qw main <<< "$defined" || fail "libmain.so still defines main"
! grep -q FcInit <<< "$undefined" || fail "libmain.so asks fontconfig for fonts"
grep -qw SDL_Log <<< "$undefined" || fail "the Android code paths were not compiled (no log through SDL)"
echo "android check: the CMake branch builds libmain.so with SDL_main (stand-in toolchain, host SDL)"
