# Shared build settings and the one-library-per-folder helper.

add_library(powerspire_options INTERFACE)
target_compile_options(powerspire_options INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
# The tree builds warning-free with the CI compilers; a newer compiler with new warnings can turn this off.
option(POWERSPIRE_WERROR "Treat compiler warnings as errors" ON)
if(POWERSPIRE_WERROR)
  target_compile_options(powerspire_options INTERFACE -Werror)
endif()
# The build folder is laid out as an installed prefix where the programs look for their files:
# share/powerspire (a link to the source assets) and lib/powerspire (the modules a program opens at
# run time, libpowerspire_http.so), found from each program's own folder.
set(POWERSPIRE_MODULE_DIR ${PROJECT_BINARY_DIR}/lib/powerspire)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/share)
if(NOT EXISTS ${PROJECT_BINARY_DIR}/share/powerspire)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets ${PROJECT_BINARY_DIR}/share/powerspire SYMBOLIC)
endif()
# Versions live in one generated header (build_info.h), not on every command line, so compiler
# caches can share objects between checkouts; the source folder only in the tests' build_paths.h.
configure_file(${PROJECT_SOURCE_DIR}/cmake/build_info.h.in ${PROJECT_BINARY_DIR}/generated/build_info.h @ONLY)
target_include_directories(powerspire_options INTERFACE ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/build_paths.h.in ${PROJECT_BINARY_DIR}/generated-tests/build_paths.h @ONLY)
if(POWERSPIRE_SANITIZE)
  target_compile_options(powerspire_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(powerspire_options INTERFACE -fsanitize=address,undefined)
endif()
if(POWERSPIRE_TSAN)
  if(POWERSPIRE_SANITIZE)
    message(FATAL_ERROR "POWERSPIRE_TSAN and POWERSPIRE_SANITIZE cannot be combined")
  endif()
  target_compile_options(powerspire_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(powerspire_options INTERFACE -fsanitize=thread)
endif()
# POWERSPIRE_UNITY=ON in the environment (CI does this: its compiler cache starts empty) compiles each
# target's .cpp files in batches, so a batch reads the headers they share once; a build from nothing
# takes about half the time, an edit recompiles its whole batch. Names in anonymous namespaces must
# then differ between the files of one target.
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ takes the .cpp files a batch includes for headers and warns of their anonymous-namespace types.
  target_compile_options(powerspire_options INTERFACE -Wno-subobject-linkage)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 gives false positives for these on valid coroutine and std::string code at -O2.
  target_compile_options(powerspire_options INTERFACE -Wno-maybe-uninitialized -Wno-restrict)
endif()

# The layer table (cmake/layers.txt): for each folder of src/, its library and the folders it may use.
set(PS_LAYER_TABLE ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PS_LAYER_TABLE})
file(STRINGS ${PS_LAYER_TABLE} ps_layer_rows REGEX "^[^#].*:")
set(PS_LAYER_FOLDERS "")
foreach(row IN LISTS ps_layer_rows)
  if(NOT row MATCHES "^([^ \t]+)[ \t]+([^ \t:]+):(.*)$")
    message(FATAL_ERROR "cmake/layers.txt: cannot read the row '${row}'")
  endif()
  set(folder ${CMAKE_MATCH_1})
  set(PS_LAYER_LIB_${folder} ${CMAKE_MATCH_2})
  string(STRIP "${CMAKE_MATCH_3}" uses)
  string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
  set(PS_LAYER_USES_${folder} ${uses})
  list(APPEND PS_LAYER_FOLDERS ${folder})
endforeach()

# ps_platform_sources(<list variable>): a file in a web/ folder stands in for its namesake one folder
# up in the browser build, and is left out of every other build.
function(ps_platform_sources var)
  set(kept)
  foreach(src ${${var}})
    get_filename_component(dir ${src} DIRECTORY)
    get_filename_component(name ${src} NAME)
    get_filename_component(folder ${dir} NAME)
    if(folder STREQUAL "web")
      if(EMSCRIPTEN)
        list(APPEND kept ${src})
      endif()
    elseif(NOT (EMSCRIPTEN AND EXISTS ${dir}/web/${name}))
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(${var} ${kept} PARENT_SCOPE)
endfunction()

# ps_layer(<target> [DEPS <outside libraries...>] [EXCLUDE <files...>]): a static library of every
# .cpp below the current folder, linked to the libraries of the folders its row in cmake/layers.txt
# names. Its include root holds only its own folder, so code sees a folder's headers only through
# a dependency on that folder's library.
function(ps_layer target)
  cmake_parse_arguments(L "" "" "DEPS;EXCLUDE" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT DEFINED PS_LAYER_LIB_${folder})
    message(FATAL_ERROR "src/${folder} has no row in cmake/layers.txt")
  endif()
  if(NOT PS_LAYER_LIB_${folder} STREQUAL target)
    message(FATAL_ERROR "src/${folder} builds ${target}, but cmake/layers.txt names ${PS_LAYER_LIB_${folder}}")
  endif()
  set(uses "")
  foreach(used IN LISTS PS_LAYER_USES_${folder})
    if(NOT DEFINED PS_LAYER_LIB_${used})
      message(FATAL_ERROR "cmake/layers.txt: ${folder} uses ${used}, which has no row")
    endif()
    list(APPEND uses ${PS_LAYER_LIB_${used}})
  endforeach()
  set(root ${PROJECT_BINARY_DIR}/layer-roots/${target})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(excluded IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  ps_platform_sources(srcs)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC powerspire_options ${uses} ${L_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE powerspire_options ${uses} ${L_DEPS})
  endif()
endfunction()

# ps_test(<dir> DEPS <targets...>): one GoogleTest program (tests_<dir with _>) of every .cpp in tests/<dir>.
function(ps_test name)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" exe tests_${name})
  add_executable(${exe} ${srcs})
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_BINARY_DIR}/generated-tests)
  target_link_libraries(${exe} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "POWERSPIRE_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets")
  # The whole program once more in one process, in a shuffled order (the seed is printed): faults of
  # teardown order only show when tests share a process.
  add_test(NAME Whole.${exe} COMMAND ${exe} --gtest_shuffle)
  set_tests_properties(Whole.${exe} PROPERTIES
    ENVIRONMENT "POWERSPIRE_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets" TIMEOUT 300)
endfunction()
