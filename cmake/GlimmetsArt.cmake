# Our own sprite art: text sources under Art/<species>/ rendered at build time by SpriteBake into the
# frames of the DesktopGlimmets resource bundle (build output only), with one contact sheet per species
# in <build>/Art/. A species re-renders only when one of its own sources (or of a folder it shares) changed.

glimmets_library(SpriteBakeLib Tools/SpriteBake
  EXCLUDE_REGEX "/main\\.cpp$"
  PUBLIC_DEPS Qt6::Gui)
# The loader's backdrop test is header-only; the tool must not relink whenever the core changes.
target_include_directories(SpriteBakeLib PRIVATE "${CMAKE_SOURCE_DIR}/Sources/GlimmetsCore")
add_executable(SpriteBake Tools/SpriteBake/main.cpp)
target_link_libraries(SpriteBake PRIVATE SpriteBakeLib)
glimmets_warnings(SpriteBake)

set(GLIMMETS_SPRITE_OUTPUT "${GLIMMETS_RESOURCE_OUTPUT}/GlimmetsFamily_DesktopGlimmets/Sprites")
set(GLIMMETS_CONTACT_SHEETS "${CMAKE_BINARY_DIR}/Art")

file(GLOB art_folders LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Art/*")
set(art_outputs "")
foreach(folder ${art_folders})
  if(NOT IS_DIRECTORY "${folder}")
    continue()
  endif()
  get_filename_component(species "${folder}" NAME)
  set(species_file "${folder}/species.txt")
  file(GLOB frame_sources CONFIGURE_DEPENDS "${folder}/*.sprite")
  set(frames "")
  foreach(source ${frame_sources})
    get_filename_component(stem "${source}" NAME_WE)
    list(APPEND frames "${GLIMMETS_SPRITE_OUTPUT}/${species}/${stem}.png")
  endforeach()
  # Scaled copies are named in species.txt ("scale N OUT FROM"); re-read it when it changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${species_file}")
  if(EXISTS "${species_file}")
    file(STRINGS "${species_file}" scale_lines REGEX "^[ \t]*scale[ \t]")
    foreach(line ${scale_lines})
      string(REGEX MATCH "^[ \t]*scale[ \t]+[0-9]+[ \t]+([a-z0-9-]+)" matched "${line}")
      if(CMAKE_MATCH_1)
        list(APPEND frames "${GLIMMETS_SPRITE_OUTPUT}/${species}/${CMAKE_MATCH_1}.png")
      endif()
    endforeach()
  endif()
  # A folder shared with "share FOLDER" or lent with "borrow FOLDER" lays its frames under this one's:
  # re-render when they change.
  set(shared_sources "")
  if(EXISTS "${species_file}")
    file(STRINGS "${species_file}" share_lines REGEX "^[ \t]*(share|borrow)[ \t]")
    foreach(line ${share_lines})
      string(REGEX MATCH "^[ \t]*(share|borrow)[ \t]+([a-z0-9-]+)" matched "${line}")
      set(lender "${CMAKE_MATCH_2}")
      if(lender)
        file(GLOB owner_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/Art/${lender}/*.sprite")
        list(APPEND shared_sources "${CMAKE_SOURCE_DIR}/Art/${lender}/species.txt" ${owner_sources})
      endif()
    endforeach()
  endif()
  set(sheet "${GLIMMETS_CONTACT_SHEETS}/${species}-contact-sheet.png")
  add_custom_command(OUTPUT "${sheet}" ${frames}
    COMMAND SpriteBake "${folder}" "${GLIMMETS_SPRITE_OUTPUT}/${species}" "${sheet}"
    DEPENDS SpriteBake "${species_file}" ${frame_sources} ${shared_sources}
    COMMENT "Rendering the sprites of ${species}"
    VERBATIM)
  list(APPEND art_outputs "${sheet}" ${frames})
endforeach()

add_custom_target(GlimmetsArt ALL DEPENDS ${art_outputs})
