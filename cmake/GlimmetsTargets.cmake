# Targets pick up their sources by folder so that new files need no list edits.

include(CheckLinkerFlag)

# Headers nearly every unit parses, compiled once per target (or once for a family of targets). Not
# <filesystem>: it brings std::quoted, which argument lookup would then prefer over a unit's own quoted().
set(GLIMMETS_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <deque>
  <functional> <limits> <map> <memory> <mutex> <numbers> <optional> <set> <span> <string> <string_view>
  <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(GLIMMETS_PCH_QT
  <QAction> <QApplication> <QColor> <QCoreApplication> <QElapsedTimer> <QEvent> <QGuiApplication>
  <QImage> <QLabel> <QMenu> <QMouseEvent> <QObject> <QPainter> <QPainterPath> <QPointer> <QRectF>
  <QScreen> <QString> <QTimer> <QWidget> <QWindow>)
set(GLIMMETS_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# A test program's own code is compiled for a quick build: the code it tests comes from the libraries,
# compiled as the app ships; line tables keep its backtraces readable. Most of a cold build is test
# code, and full optimisation with full debug info doubles its time. Debug builds keep their flags.
set(GLIMMETS_TEST_COMPILE_OPTIONS "-Og;-g1" CACHE STRING
    "Options a test program's own units compile with in optimised builds")

# The linker matters most for the programs that take the whole kit: use lld where it is installed.
check_linker_flag(CXX "-fuse-ld=lld" GLIMMETS_HAVE_LLD)
# Debug info is most of a test program's size: compressed, the programs take a quarter of the disk.
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" GLIMMETS_HAVE_COMPRESSED_DEBUG)

# The program's functions that run at start and while a creature lives, one mangled name a line, laid
# out first and together: spread over the whole program, a few hundred kilobytes of them keep most of
# its several megabytes of code resident. Scripts/update-function-order.sh writes the list; names it no
# longer finds are ignored, so a stale list costs only residency.
set(GLIMMETS_FUNCTION_ORDER "${CMAKE_SOURCE_DIR}/cmake/DesktopGlimmetsFunctionOrder.txt")

# Links a program that takes the whole kit with its functions in that order (lld only).
function(glimmets_order_functions target)
  if(GLIMMETS_HAVE_LLD AND EXISTS "${GLIMMETS_FUNCTION_ORDER}")
    target_link_options(${target} PRIVATE "-Wl,--symbol-ordering-file=${GLIMMETS_FUNCTION_ORDER}"
                                          "-Wl,--no-warn-symbol-ordering")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${GLIMMETS_FUNCTION_ORDER}")
  endif()
endfunction()

function(glimmets_warnings target)
  get_target_property(kind ${target} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  endif()
  if(GLIMMETS_HAVE_LLD AND (kind STREQUAL "EXECUTABLE" OR kind STREQUAL "SHARED_LIBRARY"))
    # Start-up code (static initialisers) together, as GNU ld places it: scattered through the program it
    # keeps nearly all of the program's code resident.
    target_link_options(${target} PRIVATE "-fuse-ld=lld" "-Wl,-z,keep-text-section-prefix")
  endif()
  if(GLIMMETS_HAVE_COMPRESSED_DEBUG AND (kind STREQUAL "EXECUTABLE" OR kind STREQUAL "SHARED_LIBRARY"))
    target_link_options(${target} PRIVATE "-Wl,--compress-debug-sections=zlib")
  endif()
endfunction()

# Most of a unit's time is the headers it parses (and the precompiled header it loads), not its own
# code: a few sources of one folder compiled as one unit build several times faster. Groups never span
# folders, and in a folder of several species they never span species (a file belongs to the species
# whose registration's or view maker's name it starts with), so a change to one species recompiles no
# other's code.
option(GLIMMETS_UNITY_BUILD "Compile the sources of a folder a few at a time as one unit" ON)
set(GLIMMETS_UNITY_GROUP_SIZE 8 CACHE STRING "Sources of one folder compiled together as one unit")

# The species a source of a creature folder belongs to ("" for the folder's shared code).
function(glimmets_source_species source out)
  set(${out} "" PARENT_SCOPE)
  if(NOT source MATCHES "/Characters/([^/]+)/[^/]+$")
    return()
  endif()
  # A family registered from one table still has one view maker a member.
  file(GLOB registrations "${CMAKE_SOURCE_DIR}/Sources/DesktopGlimmets/Characters/${CMAKE_MATCH_1}/*Registration.cpp"
                          "${CMAKE_SOURCE_DIR}/Sources/DesktopGlimmets/Characters/${CMAKE_MATCH_1}/*ViewMaker.h")
  list(LENGTH registrations count)
  if(count LESS 2)
    return()
  endif()
  get_filename_component(stem "${source}" NAME_WE)
  set(best "")
  foreach(registration ${registrations})
    get_filename_component(species "${registration}" NAME_WE)
    string(REGEX REPLACE "(Registration|ViewMaker)$" "" species "${species}")
    string(FIND "${stem}" "${species}" at)
    string(LENGTH "${species}" length)
    string(LENGTH "${best}" bestLength)
    if(at EQUAL 0 AND length GREATER bestLength)
      set(best "${species}")
    endif()
  endforeach()
  if(best STREQUAL "")
    set(best "Shared")
  endif()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

function(glimmets_unity target root)
  if(NOT GLIMMETS_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # Every source of a group is an included file, so GCC would warn about each test fixture in an
  # anonymous namespace; that is only a warning about headers, which these sources are not.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  set(buckets "")
  foreach(source ${ARGN})
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(dir "${source}" DIRECTORY)
    file(RELATIVE_PATH bucket "${root}" "${dir}")
    glimmets_source_species("${source}" species)
    string(MAKE_C_IDENTIFIER "${target}_${bucket}_${species}" bucket)
    list(APPEND files_${bucket} "${source}")
    list(APPEND buckets "${bucket}")
  endforeach()
  list(REMOVE_DUPLICATES buckets)
  foreach(bucket ${buckets})
    list(LENGTH files_${bucket} count)
    if(count LESS 2)
      continue()
    endif()
    list(SORT files_${bucket})
    # Even groups: eleven files make two groups of six and five, not eight and three.
    math(EXPR groups "(${count} + ${GLIMMETS_UNITY_GROUP_SIZE} - 1) / ${GLIMMETS_UNITY_GROUP_SIZE}")
    set(index 0)
    foreach(source ${files_${bucket}})
      math(EXPR group "${index} * ${groups} / ${count}")
      set_source_files_properties("${source}" PROPERTIES UNITY_GROUP "${bucket}_${group}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
endfunction()

# glimmets_precompile(TARGET HEADERS... | REUSE_FROM other)
function(glimmets_precompile target)
  cmake_parse_arguments(ARG "" "REUSE_FROM" "HEADERS" ${ARGN})
  if(ARG_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${ARG_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
  endif()
endfunction()

# Libraries of this project whose folder has no sources yet: they make no target, and dependants
# leave them out until their first source lands.
set_property(GLOBAL PROPERTY GLIMMETS_PENDING_LIBRARIES "")

function(glimmets_present_deps out)
  get_property(pending GLOBAL PROPERTY GLIMMETS_PENDING_LIBRARIES)
  set(present "")
  foreach(dep ${ARGN})
    if(NOT dep IN_LIST pending)
      list(APPEND present ${dep})
    endif()
  endforeach()
  set(${out} ${present} PARENT_SCOPE)
endfunction()

# A folder that does not exist yet is not globbed: the configuration only watches its parent, so that
# the folder's arrival (a new entry in the parent) configures again and picks its sources up.
function(glimmets_watch_missing_folder folder)
  get_filename_component(parent "${folder}" DIRECTORY)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${parent}")
endfunction()

# glimmets_library(NAME DIR [NO_MOC] [EXCLUDE_REGEX re] [PUBLIC_DEPS ...] [PRIVATE_DEPS ...]
#                  [PRECOMPILE headers...])
# A folder with headers only becomes an interface library; a missing folder makes nothing yet. NO_MOC: a
# library without Qt, which needs no moc step.
function(glimmets_library name dir)
  cmake_parse_arguments(ARG "NO_MOC" "EXCLUDE_REGEX" "PUBLIC_DEPS;PRIVATE_DEPS;PRECOMPILE" ${ARGN})
  set(folder "${CMAKE_SOURCE_DIR}/${dir}")
  if(NOT IS_DIRECTORY "${folder}")
    glimmets_watch_missing_folder("${folder}")
    set_property(GLOBAL APPEND PROPERTY GLIMMETS_PENDING_LIBRARIES ${name})
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  if(ARG_EXCLUDE_REGEX)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE_REGEX}")
  endif()
  glimmets_present_deps(public_deps ${ARG_PUBLIC_DEPS})
  glimmets_present_deps(private_deps ${ARG_PRIVATE_DEPS})
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${folder}")
    target_link_libraries(${name} PUBLIC ${public_deps} PRIVATE ${private_deps})
    if(NOT ARG_NO_MOC)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    glimmets_warnings(${name})
    if(GLIMMETS_HAVE_LLD)
      # Each function in a section of its own, so that the linker can place it by the order above.
      target_compile_options(${name} PRIVATE -ffunction-sections)
    endif()
    if(ARG_PRECOMPILE)
      glimmets_precompile(${name} HEADERS ${ARG_PRECOMPILE})
    endif()
    glimmets_unity(${name} "${folder}" ${compiled})
  else()
    add_library(${name} INTERFACE ${sources})
    target_include_directories(${name} INTERFACE "${folder}")
    target_link_libraries(${name} INTERFACE ${public_deps})
  endif()
endfunction()

# glimmets_test(NAME DIR DEPS... [NO_MOC] [SOURCES_REGEX re] [SOURCES_EXCLUDE_REGEX re] [EXTRA_SOURCES files...]
#               [EXCLUDE_FROM_DISCOVERY pattern] [PRECOMPILE headers... | PRECOMPILE_FROM target])
# One test executable per library (or per part of a large one), discovered by CTest. SOURCES_REGEX keeps
# the folder's sources that match, SOURCES_EXCLUDE_REGEX drops those that match. Suites matching the pattern (a gtest filter) are left out of the
# discovery: they run elsewhere (the end-to-end scripts run the X11-only suites on a virtual display).
function(glimmets_test name dir)
  cmake_parse_arguments(ARG "OFFSCREEN;NO_MOC" "EXCLUDE_FROM_DISCOVERY;SOURCES_REGEX;SOURCES_EXCLUDE_REGEX;PRECOMPILE_FROM"
                        "DEPS;EXTRA_SOURCES;PRECOMPILE" ${ARGN})
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  if(NOT IS_DIRECTORY "${folder}")
    glimmets_watch_missing_folder("${folder}")
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  if(ARG_SOURCES_REGEX)
    list(FILTER sources INCLUDE REGEX "${ARG_SOURCES_REGEX}")
  endif()
  if(ARG_SOURCES_EXCLUDE_REGEX)
    list(FILTER sources EXCLUDE REGEX "${ARG_SOURCES_EXCLUDE_REGEX}")
  endif()
  if(NOT sources)
    return()
  endif()
  glimmets_present_deps(deps ${ARG_DEPS})
  add_executable(${name} ${sources} ${ARG_EXTRA_SOURCES})
  glimmets_unity(${name} "${folder}" ${sources})
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Support")
  if(NOT ARG_NO_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  glimmets_warnings(${name})
  target_compile_options(${name} PRIVATE "$<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:${GLIMMETS_TEST_COMPILE_OPTIONS}>")
  if(ARG_PRECOMPILE_FROM)
    glimmets_precompile(${name} REUSE_FROM ${ARG_PRECOMPILE_FROM})
  elseif(ARG_PRECOMPILE)
    glimmets_precompile(${name} HEADERS ${ARG_PRECOMPILE})
  endif()
  # Two single-valued properties: a list value would not survive the discovery script.
  set(platform_mod "")
  if(ARG_OFFSCREEN)
    set(platform_mod "QT_QPA_PLATFORM=set:offscreen")
  else()
    set(platform_mod "QT_QPA_PLATFORM=reset:")
  endif()
  set(discovery_filter "")
  if(ARG_EXCLUDE_FROM_DISCOVERY)
    set(discovery_filter TEST_FILTER "-${ARG_EXCLUDE_FROM_DISCOVERY}")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    ${discovery_filter}
    PROPERTIES ENVIRONMENT "GLIMMETS_RESOURCE_DIR=${CMAKE_BINARY_DIR}/Resources"
               ENVIRONMENT_MODIFICATION "${platform_mod}"
               TIMEOUT 120)
  add_dependencies(${name} GlimmetsResources)
endfunction()
