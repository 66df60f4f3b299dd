# The browser build: the libraries come from the prefix tools/web/build-deps.sh fills from Debian's
# sources; the game's own targets link to the same names as on desktop.
set(WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/prefix" CACHE PATH "Libraries built for the browser")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${WEB_PREFIX}/include/SDL2" "${WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SDL2 INTERFACE
  "${WEB_PREFIX}/lib/libSDL2_ttf.a" "${WEB_PREFIX}/lib/libSDL2_image.a" "${WEB_PREFIX}/lib/libSDL2_mixer.a"
  "${WEB_PREFIX}/lib/libSDL2.a"
  "${WEB_PREFIX}/lib/libharfbuzz.a" "${WEB_PREFIX}/lib/libfreetype.a"
  "${WEB_PREFIX}/lib/libpng16.a" "${WEB_PREFIX}/lib/libjpeg.a" "${WEB_PREFIX}/lib/libz.a"
  "${WEB_PREFIX}/lib/libvorbisfile.a" "${WEB_PREFIX}/lib/libvorbis.a" "${WEB_PREFIX}/lib/libogg.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${WEB_PREFIX}/include")
# libc++ 13 has coroutines only under std::experimental.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/tools/web/compat")
add_compile_options(-fcoroutines-ts)
# The game catches what the JSON reader throws on a broken file; emscripten would otherwise turn
# every throw into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(HIDDENCATS_TESTS OFF CACHE BOOL "" FORCE)

# The page: the game's content packaged beside it, saves on IndexedDB, the canvas filling the page.
set(WEB_ASSETS "${CMAKE_SOURCE_DIR}/build-web/assets" CACHE PATH "Font subset and other page-only files")
file(WRITE "${CMAKE_BINARY_DIR}/web-runtime.rsp" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
function(hiddencats_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(content "${CMAKE_SOURCE_DIR}/Content")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sMAXIMUM_MEMORY=1073741824
    # SDL's browser audio calls these runtime helpers, which are left out unless asked for
    # (a response file keeps their $ away from make and the shell).
    "@${CMAKE_BINARY_DIR}/web-runtime.rsp"
    -sFORCE_FILESYSTEM=1 -sFETCH=1 -lidbfs.js -sMINIFY_HTML=0 -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,UTF8ToString -sEXPORTED_FUNCTIONS=_main,_hiddencats_state_dump,_hiddencats_background
    "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/tools/web/shell.html"
    # The shared art, sounds and the first chapter load with the page; later chapters follow.
    "SHELL:--preload-file ${content}/UI@/Content/UI"
    "SHELL:--preload-file ${content}/Chapters/Chapter1@/Content/Chapters/Chapter1"
    "SHELL:--preload-file ${WEB_ASSETS}/Fonts@/Content/Fonts"
    "SHELL:--exclude-file *.md")
  foreach(extra Album Audio LICENSES)
    if(EXISTS "${content}/${extra}")
      target_link_options(${target} PRIVATE "SHELL:--preload-file ${content}/${extra}@/Content/${extra}")
    endif()
  endforeach()
  file(GLOB top_files "${content}/Chapters/*.json")
  foreach(f ${top_files})
    get_filename_component(n "${f}" NAME)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${f}@/Content/Chapters/${n}")
  endforeach()
endfunction()
