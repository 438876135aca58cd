# Runs at install time, when the prefix is known: the links, whose targets follow the prefix,
# and the registration of the job file type and the menu entry. Given
# CORVALENT_INSTALL_PROGRAM_DIR, CORVALENT_INSTALL_BINDIR, CORVALENT_INSTALL_DOCDIR,
# CORVALENT_INSTALL_DATADIR (relative to the prefix), CORVALENT_ZIP_EXECUTABLE (the zip found
# when configuring), CORVALENT_INSTALLED_PROGRAMS and CORVALENT_WITH_GUI (the desktop program,
# its manual and menu entry are installed).
set(programDir "${CMAKE_INSTALL_PREFIX}/${CORVALENT_INSTALL_PROGRAM_DIR}")
set(binDir "${CMAKE_INSTALL_PREFIX}/${CORVALENT_INSTALL_BINDIR}")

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

# The manual lives with the documentation; the program looks for it in its own folder.
if(CORVALENT_WITH_GUI)
    corvalent_link("${CMAKE_INSTALL_PREFIX}/${CORVALENT_INSTALL_DOCDIR}/CorvalentHelp.pdf"
                   "${programDir}/CorvalentHelp.pdf")
endif()

# Installed straight into a prefix, the job file type and the menu entry are registered
# there. A package leaves that to the system's triggers: its caches must not be packed.
if(CORVALENT_WITH_GUI AND "$ENV{DESTDIR}" STREQUAL "")
    set(dataDir "${CMAKE_INSTALL_PREFIX}/${CORVALENT_INSTALL_DATADIR}")
    find_program(updateMime update-mime-database NO_CACHE)
    if(updateMime)
        message(STATUS "Registering the job file type in ${dataDir}/mime")
        execute_process(COMMAND "${updateMime}" "${dataDir}/mime" OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(updateDesktop update-desktop-database NO_CACHE)
    if(updateDesktop)
        execute_process(COMMAND "${updateDesktop}" "${dataDir}/applications" OUTPUT_QUIET ERROR_QUIET)
    endif()
endif()
