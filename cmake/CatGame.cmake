# Helpers shared by every module of the project.

# The warnings and the shared precompiled header of every target of ours.
function(catgame_warnings target)
  catgame_warning_options(${target})
  catgame_precompiled_header(${target})
endfunction()

function(catgame_warning_options target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # g++ 12 reports false positives from inlined standard-library code at -O2 and above
      # (-Wrestrict in std::string, -Wmaybe-uninitialized and -Wuse-after-free in inlined destructors).
      target_compile_options(${target} PRIVATE -Wno-restrict
        $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized -Wno-use-after-free>)
    endif()
    if(CATGAME_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# The precompiled header (cmake/Precompiled.h): compiled once, in the object library catgame_pch with
# the flags every target of ours has, and reused by all of them but tools/ (the services server stands
# for the remote services and sees nothing of the engine). It makes a clean build faster, but a
# compiler launcher such as ccache caches nothing that uses it (and the header differs between
# checkouts), so CATGAME_PCH=AUTO, the default, turns it on only when no launcher is set.
set(CATGAME_PCH AUTO CACHE STRING "Precompiled header: AUTO (on unless a compiler launcher is set), ON or OFF")
set_property(CACHE CATGAME_PCH PROPERTY STRINGS AUTO ON OFF)

function(catgame_precompiled_header target)
  if(CATGAME_PCH STREQUAL "AUTO")
    if(CMAKE_CXX_COMPILER_LAUNCHER)
      return()
    endif()
  elseif(NOT CATGAME_PCH)
    return()
  endif()
  get_target_property(_dir ${target} SOURCE_DIR)
  string(FIND "${_dir}/" "${CMAKE_SOURCE_DIR}/tools/" _in_tools)
  if(_in_tools EQUAL 0)
    return()
  endif()
  if(NOT TARGET catgame_pch)
    set(_stub "${CMAKE_BINARY_DIR}/catgame_pch.cpp")
    if(NOT EXISTS "${_stub}")
      file(WRITE "${_stub}" "// Compiles the precompiled header (cmake/Precompiled.h) for every target of ours.\n")
    endif()
    add_library(catgame_pch OBJECT "${_stub}")
    target_include_directories(catgame_pch PRIVATE "${CMAKE_SOURCE_DIR}")
    target_precompile_headers(catgame_pch PRIVATE "${CMAKE_SOURCE_DIR}/cmake/Precompiled.h")
    catgame_warning_options(catgame_pch)
  endif()
  target_precompile_headers(${target} REUSE_FROM catgame_pch)
endfunction()

# catgame_module(<name> [DIRS <folders>...] [DEPS <targets>...] [PRIVATE_DEPS <targets>...]
#                 [TEST_DEPS <targets>...])
#
# Builds every .cpp below the current folder (except *_test.cpp) into the
# library <name>, and every *_test.cpp into <name>_tests, registered with CTest.
# DIRS names further folders, relative to the repository root and without a
# CMakeLists.txt of their own, whose sources belong to the same library (one
# library for a subsystem spread over several top-level folders).
# Includes are rooted at the repository: #include "engine/core/GameObject.h".
function(catgame_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS;PRIVATE_DEPS;TEST_DEPS" ${ARGN})
  set(_globs "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(d ${ARG_DIRS})
    if(EXISTS "${CMAKE_SOURCE_DIR}/${d}/CMakeLists.txt")
      message(FATAL_ERROR "${name}: ${d} is a module of its own")
    endif()
    list(APPEND _globs "${CMAKE_SOURCE_DIR}/${d}/*.cpp" "${CMAKE_SOURCE_DIR}/${d}/*.h")
  endforeach()
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${_globs})
  set(_src)
  set(_tests)
  foreach(f ${_all})
    if(f MATCHES "_test\\.cpp$")
      list(APPEND _tests ${f})
    else()
      list(APPEND _src ${f})
    endif()
  endforeach()

  set(_has_cpp FALSE)
  foreach(f ${_src})
    if(f MATCHES "\\.cpp$")
      set(_has_cpp TRUE)
    endif()
  endforeach()

  if(_has_cpp)
    add_library(${name} STATIC ${_src})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    catgame_warnings(${name})
  else()
    add_library(${name} INTERFACE ${_src})
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()

  set_property(GLOBAL APPEND PROPERTY CATGAME_LIBRARIES ${name})

  if(CATGAME_TESTS AND _tests)
    add_executable(${name}_tests ${_tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} GTest::gmock GTest::gtest_main)
    catgame_warnings(${name}_tests)
    gtest_discover_tests(${name}_tests
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;CATGAME_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()
endfunction()
