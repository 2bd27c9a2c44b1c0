# Shared build settings and the one-library-per-folder helper.

add_library(powerspire_options INTERFACE)
target_compile_options(powerspire_options INTERFACE -Wall -Wextra)
# Paths and versions live in one generated header (build_info.h), not on every command line, so
# compiler caches can share objects between checkouts.
configure_file(${PROJECT_SOURCE_DIR}/cmake/build_info.h.in ${PROJECT_BINARY_DIR}/generated/build_info.h @ONLY)
target_include_directories(powerspire_options INTERFACE ${PROJECT_BINARY_DIR}/generated)
if(POWERSPIRE_SANITIZE)
  target_compile_options(powerspire_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(powerspire_options INTERFACE -fsanitize=address,undefined)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 gives false positives for these on valid coroutine and std::string code at -O2.
  target_compile_options(powerspire_options INTERFACE -Wno-maybe-uninitialized -Wno-restrict)
endif()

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

# ps_layer(<target> [DEPS <targets...>]): a static library of every .cpp below the current folder.
function(ps_layer target)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  ps_platform_sources(srcs)
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC powerspire_options ${L_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE powerspire_options ${L_DEPS})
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
  target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${exe} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "POWERSPIRE_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets")
endfunction()
