# The installed program: the program directory (set before the programs are defined) and
# everything around it, plus the Debian package.
set(CORVALENT_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

set(CORVALENT_INSTALLED_PROGRAMS corvalent-run)
set(CORVALENT_DESKTOP_TEMPLATE "")
if(CORVALENT_BUILD_GUI)
    list(PREPEND CORVALENT_INSTALLED_PROGRAMS corvalent)
    set(CORVALENT_DESKTOP_TEMPLATE ${CORVALENT_PACKAGING_DIR}/org.example.corvalent.desktop.in)
    install(FILES ${CORVALENT_PACKAGING_DIR}/org.example.corvalent.metainfo.xml DESTINATION share/metainfo)
    install(FILES ${CORVALENT_PACKAGING_DIR}/icons/org.example.corvalent.svg
            DESTINATION share/icons/hicolor/scalable/apps)
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${CORVALENT_PACKAGING_DIR}/icons/${size}x${size}/org.example.corvalent.png
                DESTINATION share/icons/hicolor/${size}x${size}/apps)
    endforeach()
endif()
install(CODE "
    set(CORVALENT_INSTALL_PROGRAM_DIR \"${CORVALENT_INSTALL_PROGRAM_DIR}\")
    set(CORVALENT_ZIP_EXECUTABLE \"${CORVALENT_ZIP_EXECUTABLE}\")
    set(CORVALENT_INSTALLED_PROGRAMS \"${CORVALENT_INSTALLED_PROGRAMS}\")
    set(CORVALENT_DESKTOP_TEMPLATE \"${CORVALENT_DESKTOP_TEMPLATE}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallPrefixed.cmake\")")

# Debian package: cpack -G DEB (see README).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvalent)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Corvalent maker")
set(CPACK_PACKAGE_CONTACT "The Corvalent maker <maker@corvalent.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "backup tool that packs jobs into dated ZIP archives")
# The long description; the summary above is its first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Corvalent keeps backups as jobs (files and folders to pack, a destination and
patterns to leave out) in job files, and packs every ticked job into a new,
dated ZIP archive with Info-ZIP zip, in its own destination or on a USB drive.
A queue shows the runs live. corvalent-run runs job files without a window,
for cron or a systemd timer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://corvalent.example.org)
# The Qt libraries come from dpkg-shlibdeps; the packer and Qt's platform plugins (the
# desktop program does not start without one) are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zip")
if(CORVALENT_BUILD_GUI)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-qpa-plugins")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
