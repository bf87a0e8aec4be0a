# windows.cmake -- what only the Windows programs have: their resources
# (the manifest, and the desktop game's icon and version) and the zip a
# player unpacks, deportment-VERSION-win64.zip: the desktop game,
# stripped, with the game folder beside it.

enable_language(RC)
set(windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
set(DEPORTMENT_FILE_VERSION "${PROJECT_VERSION}.0")
string(REPLACE "." "," DEPORTMENT_VERSION_COMMAS ${DEPORTMENT_FILE_VERSION})
set(DEPORTMENT_MANIFEST ${PROJECT_BINARY_DIR}/deportment.manifest)
set(DEPORTMENT_ICON ${PROJECT_BINARY_DIR}/deportment.ico)
configure_file(${windows_dir}/deportment.manifest ${DEPORTMENT_MANIFEST} @ONLY)
configure_file(${windows_dir}/deportment.rc.in
               ${PROJECT_BINARY_DIR}/deportment.rc @ONLY)

# The icon in Windows's sizes: 16 and 32 drawn for their size, the
# desktop icon's 48, and that scaled up whole to 96 and 256.
set(icon_dir ${PROJECT_SOURCE_DIR}/data/desktop)
set(icon_source ${icon_dir}/deportment.png)
add_custom_command(
    OUTPUT ${DEPORTMENT_ICON}
    COMMAND deportment-sqz icon ${icon_source} icon-96.png 96
    COMMAND deportment-sqz icon ${icon_source} icon-256.png 256
    COMMAND deportment-sqz ico ${DEPORTMENT_ICON} ${icon_dir}/deportment-16.png
            ${icon_dir}/deportment-32.png ${icon_source} icon-96.png
            icon-256.png
    DEPENDS deportment-sqz ${icon_source} ${icon_dir}/deportment-16.png
            ${icon_dir}/deportment-32.png
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    VERBATIM)
add_custom_target(windows_icon DEPENDS ${DEPORTMENT_ICON})

# Gives target the resources: all programs the manifest, the desktop game
# (DESKTOP) its icon and version too.
function(deportment_windows_resources target)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/deportment.rc)
    if(ARGV1 STREQUAL "DESKTOP")
        # One object of the resources for each program: the desktop's
        # with its icon.
        set_property(TARGET ${target} APPEND PROPERTY COMPILE_DEFINITIONS
                     DEPORTMENT_DESKTOP)
    endif()
    # Each program's resources wait for the icon, which they all name as
    # a dependency.
    add_dependencies(${target} windows_icon)
    set_property(SOURCE ${PROJECT_BINARY_DIR}/deportment.rc APPEND PROPERTY
                 OBJECT_DEPENDS ${DEPORTMENT_MANIFEST} ${DEPORTMENT_ICON})
endfunction()

# The zip, in DEPORTMENT_ZIP_DIR (the build folder's by default): built
# by the target windows_zip.
set(DEPORTMENT_ZIP_DIR ${PROJECT_BINARY_DIR} CACHE PATH
    "Where the Windows zip is made")
set(zip_name deportment-${PROJECT_VERSION}-win64)
set(zip_root ${PROJECT_BINARY_DIR}/zip/${zip_name})
add_custom_target(windows_zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/zip
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_root}/game
    COMMAND ${CMAKE_STRIP} -o ${zip_root}/deportment.exe
            $<TARGET_FILE:deportment>
    COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_BINARY_DIR}/game
            -DTO=${zip_root}/game -P ${windows_dir}/game_files.cmake
    COMMAND ${CMAKE_COMMAND} -E chdir ${PROJECT_BINARY_DIR}/zip
            ${CMAKE_COMMAND} -E tar cf ${DEPORTMENT_ZIP_DIR}/${zip_name}.zip
            --format=zip ${zip_name}
    DEPENDS deportment game_folder
    VERBATIM)
