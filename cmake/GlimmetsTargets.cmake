# Targets pick up their sources by folder so that new files need no list edits.

function(glimmets_warnings target)
  get_target_property(kind ${target} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    target_compile_options(${target} PRIVATE -Wall -Wextra)
  endif()
endfunction()

# glimmets_library(NAME DIR [EXCLUDE_REGEX re] [PUBLIC_DEPS ...] [PRIVATE_DEPS ...])
# A folder with no sources yet becomes an interface library so that dependants still link.
function(glimmets_library name dir)
  cmake_parse_arguments(ARG "" "EXCLUDE_REGEX" "PUBLIC_DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*.h")
  if(ARG_EXCLUDE_REGEX)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE_REGEX}")
  endif()
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(compiled)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/${dir}")
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    glimmets_warnings(${name})
  else()
    add_library(${name} INTERFACE ${sources})
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/${dir}")
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS})
  endif()
endfunction()

# glimmets_test(NAME DIR DEPS... [EXCLUDE_FROM_DISCOVERY pattern]) — one test executable per library,
# discovered by CTest. Suites matching the pattern (a gtest filter) are left out of the discovery: they
# run elsewhere (the end-to-end scripts run the X11-only suites on a virtual display).
function(glimmets_test name dir)
  cmake_parse_arguments(ARG "OFFSCREEN" "EXCLUDE_FROM_DISCOVERY" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/Support")
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  glimmets_warnings(${name})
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
