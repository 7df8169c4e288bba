# Helpers shared by every module of the project.

function(catgame_warnings target)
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
