# games_folder.cmake -- run by cpack on the package's files before it
# packs them: Debian keeps games in /usr/games, so the programs move
# there from the install's bin folder (CPACK_DEPORTMENT_BINDIR). Both are
# folders of /usr, so the game folder the programs find relative to their
# own is the same.
set(usr ${CPACK_TEMPORARY_DIRECTORY}/usr)
set(bin ${usr}/${CPACK_DEPORTMENT_BINDIR})
file(GLOB programs ${bin}/*)
file(MAKE_DIRECTORY ${usr}/games)
foreach(program IN LISTS programs)
    get_filename_component(name ${program} NAME)
    file(RENAME ${program} ${usr}/games/${name})
endforeach()
# The folder left empty goes too.
file(GLOB left ${bin}/*)
if(NOT left)
    file(REMOVE_RECURSE ${bin})
endif()
