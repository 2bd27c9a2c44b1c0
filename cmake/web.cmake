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

# Compile and link options every web object and the page share.
set(POWERSPIRE_WEB_COMPILE_OPTIONS -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_compile_options(${POWERSPIRE_WEB_COMPILE_OPTIONS})
add_link_options(-fexceptions -mtail-call)

# ps_web_page(<target>): the program as a page in build/web: index.html (the page), index.js,
# index.wasm and index.data (the assets at /assets, the font among them).
function(ps_web_page target)
  set(out "${PROJECT_SOURCE_DIR}/build/web")
  set(font "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: install fonts-dejavu-core")
  endif()
  # CMake would mangle the '$' of these JavaScript names on a command line.
  set(rsp "${CMAKE_CURRENT_BINARY_DIR}/web-library.rsp")
  file(WRITE "${rsp}" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall,$ENV\n")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${out}")
  target_link_options(${target} PRIVATE
    "SHELL:@${rsp}"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@/assets/fonts/DejaVuSans-Bold.ttf")
  set(page "${CMAKE_CURRENT_SOURCE_DIR}/web/index.html")
  add_custom_command(OUTPUT "${out}/index.html" COMMAND ${CMAKE_COMMAND} -E copy "${page}" "${out}/index.html"
    DEPENDS "${page}" COMMENT "Page ${out}/index.html")
  add_custom_target(${target}_page ALL DEPENDS "${out}/index.html")
endfunction()
