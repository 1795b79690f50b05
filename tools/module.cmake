# The level compiler, and the level data it compiles at build time from the
# authoring texts under resources/data/text/MASTER/ into
# ${CMAKE_BINARY_DIR}/generated/Data.Root.MASTER.bin. It first takes the level
# editor's split files into the episode files, so a level saved in the editor is
# compiled. The game reads the committed copy resources/data/Data.Root.MASTER.bin;
# the target update_level_data refreshes it (scripts/build does), and a test fails
# while it differs from the texts.
add_executable(levelc ${CMAKE_SOURCE_DIR}/tools/levelc.cpp)
target_link_libraries(levelc PRIVATE pelloquin_game)

file(GLOB_RECURSE PELLOQUIN_LEVEL_TEXTS CONFIGURE_DEPENDS ${PELLOQUIN_RESOURCES}/data/text/MASTER/*.txt)
# The editor's backups are no source of the level data.
list(FILTER PELLOQUIN_LEVEL_TEXTS EXCLUDE REGEX "/backup/")
set(PELLOQUIN_LEVEL_DATA ${CMAKE_BINARY_DIR}/generated/Data.Root.MASTER.bin)
add_custom_command(OUTPUT ${PELLOQUIN_LEVEL_DATA}
  COMMAND levelc --resources ${PELLOQUIN_RESOURCES} --data-set MASTER --out ${PELLOQUIN_LEVEL_DATA}
          --compare ${PELLOQUIN_RESOURCES}/data/Data.Root.MASTER.bin --take-split yes
  DEPENDS levelc ${PELLOQUIN_LEVEL_TEXTS}
  COMMENT "Compiling the level data MASTER"
  VERBATIM)
add_custom_target(level_data ALL DEPENDS ${PELLOQUIN_LEVEL_DATA})
add_custom_target(update_level_data
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PELLOQUIN_LEVEL_DATA} ${PELLOQUIN_RESOURCES}/data/Data.Root.MASTER.bin
  DEPENDS ${PELLOQUIN_LEVEL_DATA}
  VERBATIM)
