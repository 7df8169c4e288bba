# Helpers shared by every module of the project.

# The warnings and the shared precompiled header of every target of ours.
# Every test runs with the offscreen video and dummy audio drivers and knows the source tree. One ENVIRONMENT
# pair per variable: a single semicolon-joined value would be split by the discovered tests' script and only
# its first variable would reach the test.
set(CATGAME_TEST_PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
  ENVIRONMENT "SDL_AUDIODRIVER=dummy"
  ENVIRONMENT "CATGAME_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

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
      # g++ 12 at -O3 also flags the small-string copy of an inlined std::string move or concatenation
      # ("forming offset [32, 33] is out of the bounds [0, 32]", "specified bound ... exceeds maximum
      # object size", "reading 43 bytes from a region of size 16" in char_traits.h): the middle-end's bogus
      # -Warray-bounds / -Wstringop-overflow / -Wstringop-overread on basic_string's local buffer, fixed
      # in g++ 13. Only there: the other build types and later compilers keep these warnings fatal.
      if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE
          $<$<CONFIG:Release>:-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread>)
      endif()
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
  # Shared libraries compile position-independent code (-fPIC), executables -fPIE; a header precompiled
  # with one is not used with the other, so the executables of such a build compile with -fPIC as well.
  get_target_property(_type ${target} TYPE)
  if(CATGAME_SHARED_LIBS AND _type STREQUAL "EXECUTABLE")
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
  target_precompile_headers(${target} REUSE_FROM catgame_pch)
endfunction()

# The project's libraries are static by default, so that catgame is one program. CATGAME_SHARED_LIBS=ON
# (the debug and sanitize presets) builds them shared instead: every test program then holds only its own
# objects rather than a copy of the whole game, which keeps a build with every test within a few gigabytes
# and its links short. A shared library runs its registering static initialisers when it is loaded, and
# --no-as-needed keeps a library that only registers components among those loaded.
option(CATGAME_SHARED_LIBS "Build the project's libraries as shared libraries" OFF)
if(CATGAME_SHARED_LIBS)
  set(CATGAME_LIBRARY_KIND SHARED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_link_options(LINKER:--no-as-needed)
else()
  set(CATGAME_LIBRARY_KIND STATIC)
endif()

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
    add_library(${name} ${CATGAME_LIBRARY_KIND} ${_src})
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
      PROPERTIES ${CATGAME_TEST_PROPERTIES})
  endif()
endfunction()

# Components and other classes register themselves from static initialisers in their own object files
# (ENGINE_REGISTER_COMPONENT), which nothing else references: a static library would lose them at link
# time. Every executable of the project therefore links the project's static libraries it uses whole:
# each once, inside -Wl,--whole-archive ... -Wl,--no-whole-archive ahead of its objects (the later
# ordinary mentions of the same archives then add nothing). g++ and clang pass it to the linker alike.
# Built shared, the libraries an executable uses (their private dependencies too, as a static link would)
# are all linked, and so loaded.
# Called once, at the end of the top-level CMakeLists.txt, when every target exists.
function(_catgame_static_closure target out)
  set(_seen)
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    set(_links)
    get_target_property(_type ${_t} TYPE)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_direct ${_t} LINK_LIBRARIES)
      if(_direct)
        list(APPEND _links ${_direct})
      endif()
    endif()
    get_target_property(_iface ${_t} INTERFACE_LINK_LIBRARIES)
    if(_iface)
      list(APPEND _links ${_iface})
    endif()
    foreach(_l ${_links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
      if(TARGET ${_l} AND NOT _l IN_LIST _seen)
        list(APPEND _seen ${_l})
        list(APPEND _todo ${_l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

function(catgame_link_libraries_whole)
  get_property(_ours GLOBAL PROPERTY CATGAME_LIBRARIES)
  list(APPEND _ours catgame_app)
  list(REMOVE_ITEM _ours tools_services_server)
  set(_dirs "${CMAKE_SOURCE_DIR}")
  while(_dirs)
    list(POP_FRONT _dirs _dir)
    get_property(_sub DIRECTORY "${_dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_sub})
    get_property(_targets DIRECTORY "${_dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t ${_targets})
      get_target_property(_type ${_t} TYPE)
      if(NOT _type STREQUAL "EXECUTABLE")
        continue()
      endif()
      _catgame_static_closure(${_t} _used)
      set(_files)
      set(_shared)
      foreach(_lib ${_used})
        get_target_property(_libtype ${_lib} TYPE)
        if(_lib IN_LIST _ours AND _libtype STREQUAL "STATIC_LIBRARY")
          list(APPEND _files "$<TARGET_FILE:${_lib}>")
        elseif(_lib IN_LIST _ours AND _libtype STREQUAL "SHARED_LIBRARY")
          list(APPEND _shared ${_lib})
        endif()
      endforeach()
      if(_shared)
        target_link_libraries(${_t} PRIVATE ${_shared})
      endif()
      if(_files)
        list(JOIN _files " " _joined)
        target_link_options(${_t} PRIVATE "SHELL:-Wl,--whole-archive ${_joined} -Wl,--no-whole-archive")
      endif()
    endforeach()
  endwhile()
endfunction()

# catgame_compile_fail(<name> <source> <regex> [DEPS <targets>...]): a test that passes when <source>
# fails to compile with a message matching <regex>, and fails when it compiles.
function(catgame_compile_fail name source regex)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} OBJECT EXCLUDE_FROM_ALL "${source}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  add_test(NAME compile_fail.${name}
    COMMAND "${CMAKE_COMMAND}" --build "${CMAKE_BINARY_DIR}" --target ${name})
  set_tests_properties(compile_fail.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${regex}")
endfunction()
