# The browser build (emscripten): the compiled libraries come from the prefix that
# scripts/build-web-deps.sh fills; the header-only ones are the host's, linked into the build tree
# one folder each so the host's C library headers stay out of sight.
set(POWERSPIRE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Prefix of the web libraries")
if(NOT EXISTS "${POWERSPIRE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${POWERSPIRE_WEB_DEPS}: run scripts/build-web-deps.sh first")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${POWERSPIRE_WEB_DEPS}")

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
foreach(lib SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${POWERSPIRE_WEB_DEPS}/lib/libsqlite3.a"
  INTERFACE_INCLUDE_DIRECTORIES "${POWERSPIRE_WEB_DEPS}/include")

add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION "${POWERSPIRE_WEB_DEPS}/lib/libz.a"
  INTERFACE_INCLUDE_DIRECTORIES "${POWERSPIRE_WEB_DEPS}/include")

set(host_headers "${PROJECT_BINARY_DIR}/host-headers")
foreach(dir nlohmann spdlog fmt CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the packages of scripts/debian-packages.txt")
  endif()
  file(MAKE_DIRECTORY "${host_headers}")
  file(CREATE_LINK "/usr/include/${dir}" "${host_headers}/${dir}" SYMBOLIC)
endforeach()
add_library(powerspire_host_headers INTERFACE)
target_include_directories(powerspire_host_headers SYSTEM INTERFACE "${host_headers}")
add_library(nlohmann_json::nlohmann_json ALIAS powerspire_host_headers)
add_library(CLI11::CLI11 ALIAS powerspire_host_headers)
add_library(powerspire_fmt INTERFACE)
target_link_libraries(powerspire_fmt INTERFACE powerspire_host_headers)
target_compile_definitions(powerspire_fmt INTERFACE FMT_HEADER_ONLY)
add_library(fmt::fmt ALIAS powerspire_fmt)
add_library(powerspire_spdlog INTERFACE)
target_link_libraries(powerspire_spdlog INTERFACE powerspire_fmt)
target_compile_definitions(powerspire_spdlog INTERFACE SPDLOG_FMT_EXTERNAL)
add_library(spdlog::spdlog ALIAS powerspire_spdlog)
# No threads on the page: whatever would run on one runs on the main thread.
add_library(Threads::Threads INTERFACE IMPORTED)

# Compile and link options every web object and the page share. POWERSPIRE_WEB_OPT is the
# optimisation of the game's code and of the page's link (see the README's browser section for the
# sizes and frame times behind the default).
set(POWERSPIRE_WEB_OPT "-O3" CACHE STRING "Optimisation of the browser build's code and link (-O3, -Os or -Oz)")
set(CMAKE_CXX_FLAGS_RELEASE "${POWERSPIRE_WEB_OPT} -DNDEBUG")
# Coroutines hand over to each other through tail calls (-mtail-call). Every other tail call stays a
# plain call: this compiler turns calls that pass a struct by value (a Vector3, a Quaternion) into
# tail calls that read the copy from the caller's frame after it is gone (the castle came out upside
# down); -fno-optimize-sibling-calls keeps only the tail calls coroutines must make.
set(POWERSPIRE_WEB_COMPILE_OPTIONS -fexceptions -mtail-call -fno-optimize-sibling-calls
  -Wno-deprecated-experimental-coroutine)
add_compile_options(${POWERSPIRE_WEB_COMPILE_OPTIONS})
add_link_options(-fexceptions -mtail-call)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(POWERSPIRE_PYFTSUBSET pyftsubset REQUIRED)
find_program(POWERSPIRE_BROTLI brotli REQUIRED)

# ps_web_page(<target>): the program as a page in build/web. The link writes index.js and
# index.wasm into a stage folder; the assets (without the recorded solutions) and the fonts, cut
# down to the characters the game draws, become one data package; scripts/web_package.py then gives
# each file a name from its contents and writes the page, the web app manifest, the icons, the
# service worker and the Brotli and gzip copies into build/web.
set(POWERSPIRE_WEB_OUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Folder of the served page")
function(ps_web_page target)
  set(out "${POWERSPIRE_WEB_OUT}")
  set(stage "${PROJECT_BINARY_DIR}/page")
  set(page_src "${CMAKE_CURRENT_SOURCE_DIR}/web")
  set(scripts "${PROJECT_SOURCE_DIR}/scripts")

  # The fonts: the display face of the desktop build and DejaVu for what it lacks.
  set(fonts "${PROJECT_BINARY_DIR}/web-fonts")
  set(characters "${PROJECT_BINARY_DIR}/web-font-characters.txt")
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h"
    "${PROJECT_SOURCE_DIR}/assets/*.json")
  add_custom_command(OUTPUT "${characters}"
    COMMAND ${Python3_EXECUTABLE} "${scripts}/web_font_text.py" "${PROJECT_SOURCE_DIR}" "${characters}"
    DEPENDS ${texts} "${scripts}/web_font_text.py" COMMENT "Characters the game draws")
  set(font_files)
  foreach(font /usr/share/fonts/truetype/lato/Lato-Black.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "${font} is missing: install the packages of scripts/debian-packages-web.txt")
    endif()
    get_filename_component(name "${font}" NAME)
    # SDL_ttf reads the legacy kerning table and hints by itself: the rest of the layout tables goes.
    add_custom_command(OUTPUT "${fonts}/${name}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${fonts}"
      COMMAND ${POWERSPIRE_PYFTSUBSET} "${font}" "--text-file=${characters}" "--output-file=${fonts}/${name}"
        --layout-features= --legacy-kern --drop-tables+=GSUB,GPOS,GDEF --no-hinting --desubroutinize
      DEPENDS "${characters}" "${font}" COMMENT "Font ${name} cut to the game's characters")
    list(APPEND font_files "${fonts}/${name}")
  endforeach()

  # The data package: mounted at /assets before main runs.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
  add_custom_command(OUTPUT "${stage}/index.data" "${stage}/index.data.js"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${stage}"
    COMMAND /usr/share/emscripten/tools/file_packager "${stage}/index.data"
      --preload "${PROJECT_SOURCE_DIR}/assets@/assets" "${fonts}@/assets/fonts"
      --exclude "*/assets/solutions" "*/assets/solutions/*" --no-node "--js-output=${stage}/index.data.js"
    DEPENDS ${assets} ${font_files} COMMENT "Data package of the assets and fonts")

  set(page_files index.html manifest.webmanifest sw.js page_log.js page_settings.js frame_meter.js loader.js
    audio_unlock.js update_notice.js)
  list(TRANSFORM page_files PREPEND "${page_src}/")
  # The page's icons as the game draws them (powerspire-icons keeps them in packaging/icons/web; the
  # window and the desktop show the same drawing).
  set(icons "${PROJECT_SOURCE_DIR}/packaging/icons/web")

  set(library "${page_src}/library_pixel_ratio.js")
  set(rsp "${CMAKE_CURRENT_BINARY_DIR}/web-library.rsp")
  # CMake would mangle the '$' of these JavaScript names on a command line.
  file(WRITE "${rsp}" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall,$ENV\n")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${stage}"
    LINK_DEPENDS "${library}")
  target_link_options(${target} PRIVATE
    "SHELL:@${rsp}" "SHELL:--js-library ${library}" ${POWERSPIRE_WEB_OPT}
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0)

  add_custom_command(OUTPUT "${out}/index.html"
    COMMAND ${Python3_EXECUTABLE} "${scripts}/web_package.py" --stage "${stage}" --page "${page_src}"
      --icons "${icons}" --out "${out}" --brotli "${POWERSPIRE_BROTLI}"
    DEPENDS ${target} "${stage}/index.data" "${stage}/index.data.js" "${icons}/icon-512.png" ${page_files}
      "${scripts}/web_package.py"
    COMMENT "Page in ${out}")
  add_custom_target(${target}_page ALL DEPENDS "${out}/index.html")
endfunction()
