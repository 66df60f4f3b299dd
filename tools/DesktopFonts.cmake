# The desktop build's own interface font: the system's Noto Sans CJK cut down to the characters
# the game can show (tools/web/subset-font.py, as the page and the phone get it), in Fonts/
# beside the executable, where the font locator prefers it to fontconfig's answer. The full
# collection's faces hold megabytes of FreeType tables each; the cut ones a few hundred KB.
# Without python3's fontTools or the collection the game keeps asking fontconfig.
set(HIDDENCATS_NOTO_CJK_DIR "/usr/share/fonts/opentype/noto" CACHE PATH "Where the Noto Sans CJK collections are")

# `target` is the game, whose executable lies at the top of the build folder.
function(hiddencats_desktop_fonts target)
  set(regular "${HIDDENCATS_NOTO_CJK_DIR}/NotoSansCJK-Regular.ttc")
  set(bold "${HIDDENCATS_NOTO_CJK_DIR}/NotoSansCJK-Bold.ttc")
  if(NOT EXISTS "${regular}" OR NOT EXISTS "${bold}")
    message(STATUS "Desktop font subset: no Noto Sans CJK collection in ${HIDDENCATS_NOTO_CJK_DIR} (fonts-noto-cjk); the game asks fontconfig")
    return()
  endif()
  # The python3 on PATH (or the one set here), else Debian's own, which python3-fonttools is
  # installed for whatever interpreter leads PATH.
  find_program(HIDDENCATS_PYTHON3 NAMES python3)
  set(python "")
  foreach(candidate IN ITEMS "${HIDDENCATS_PYTHON3}" /usr/bin/python3)
    if(candidate AND EXISTS "${candidate}")
      execute_process(COMMAND "${candidate}" -c "import fontTools.subset" RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
      if(NOT failed)
        set(python "${candidate}")
        break()
      endif()
    endif()
  endforeach()
  if(NOT python)
    message(STATUS "Desktop font subset: no python3 with fontTools (python3-fonttools); the game asks fontconfig")
    return()
  endif()

  # The files the script reads for the game's characters, as it lists them: a new string
  # anywhere in them makes the faces again.
  set(root "${CMAKE_SOURCE_DIR}")
  set(script "${root}/tools/web/subset-font.py")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${script}")
  execute_process(COMMAND "${python}" "${script}" --patterns OUTPUT_VARIABLE listed
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR NOT listed)
    message(STATUS "Desktop font subset: the script did not list the files it reads; the game asks fontconfig")
    return()
  endif()
  string(REPLACE "\n" ";" listed "${listed}")
  set(globs "")
  foreach(pattern IN LISTS listed)
    string(REPLACE "**/" "" pattern "${pattern}")  # a recursive glob looks in every folder below
    list(APPEND globs "${root}/${pattern}")
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  set(faces "")
  foreach(weight IN ITEMS Regular Bold)
    string(TOLOWER ${weight} name)
    set(face "${CMAKE_BINARY_DIR}/Fonts/HiddenCats-${weight}.ttf")
    add_custom_command(OUTPUT "${face}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/Fonts"
      COMMAND "${python}" "${script}" "${root}" "${${name}}" 2 "${face}"
      DEPENDS "${script}" "${${name}}" ${sources}
      COMMENT "Cutting the ${name} interface font down to the game's characters"
      VERBATIM)
    list(APPEND faces "${face}")
  endforeach()
  add_custom_target(${target}_fonts ALL DEPENDS ${faces})
  add_dependencies(${target} ${target}_fonts)
  message(STATUS "Desktop font subset: ${CMAKE_BINARY_DIR}/Fonts, made with ${python}")
endfunction()
