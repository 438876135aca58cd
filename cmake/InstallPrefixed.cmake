# Runs at install time, when the prefix is known: the links and the menu entry, whose
# contents follow the prefix. Given CORVALENT_INSTALL_PROGRAM_DIR, CORVALENT_ZIP_EXECUTABLE
# (the zip found when configuring) and CORVALENT_DESKTOP_TEMPLATE.
set(programDir "${CMAKE_INSTALL_PREFIX}/${CORVALENT_INSTALL_PROGRAM_DIR}")
set(binDir "${CMAKE_INSTALL_PREFIX}/bin")

# A link that points into the same prefix is relative, so it stays right wherever the tree
# is unpacked (a package's staging folder, a chroot).
function(corvalent_link target link)
    get_filename_component(linkDir "${link}" DIRECTORY)
    string(FIND "${target}" "${CMAKE_INSTALL_PREFIX}/" inPrefix)
    if(inPrefix EQUAL 0)
        file(RELATIVE_PATH target "${linkDir}" "${target}")
    endif()
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${linkDir}")
    message(STATUS "Installing: $ENV{DESTDIR}${link} -> ${target}")
    file(CREATE_LINK "${target}" "$ENV{DESTDIR}${link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${link}")
    set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

# zip.exe: the system's zip as found now, else the one found when configuring.
find_program(zip NAMES zip NO_CACHE)
if(NOT zip)
    set(zip "${CORVALENT_ZIP_EXECUTABLE}")
endif()
corvalent_link("${zip}" "${programDir}/zip.exe")

foreach(program IN LISTS CORVALENT_INSTALLED_PROGRAMS)
    corvalent_link("${programDir}/${program}" "${binDir}/${program}")
endforeach()

if(CORVALENT_DESKTOP_TEMPLATE)
    set(CORVALENT_BIN_DIR "${binDir}")
    set(desktopFile "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/org.example.corvalent.desktop")
    message(STATUS "Installing: ${desktopFile}")
    configure_file("${CORVALENT_DESKTOP_TEMPLATE}" "${desktopFile}" @ONLY)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${desktopFile}")
endif()
