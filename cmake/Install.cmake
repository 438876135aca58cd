# The installed program: the program directory (set before the programs are defined) and
# everything around it, plus the Debian package. Every folder comes from GNUInstallDirs.
set(CORVALENT_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CORVALENT_DESKTOP_ID io.github.corvalent.Corvalent)

set(CORVALENT_INSTALLED_PROGRAMS corvalent-run)
set(CORVALENT_MAN_PAGES corvalent-run.1)
if(CORVALENT_BUILD_GUI)
    list(PREPEND CORVALENT_INSTALLED_PROGRAMS corvalent)
    list(PREPEND CORVALENT_MAN_PAGES corvalent.1)
    install(FILES ${CORVALENT_PACKAGING_DIR}/${CORVALENT_DESKTOP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CORVALENT_PACKAGING_DIR}/${CORVALENT_DESKTOP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${CORVALENT_PACKAGING_DIR}/${CORVALENT_DESKTOP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    install(FILES ${CORVALENT_PACKAGING_DIR}/icons/${CORVALENT_DESKTOP_ID}.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${CORVALENT_PACKAGING_DIR}/icons/${size}x${size}/${CORVALENT_DESKTOP_ID}.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    install(FILES ${CORVALENT_PROGRAM_DIR}/CorvalentHelp.pdf DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# Man pages and the changelog, compressed as Debian keeps them; -n leaves name and time out,
# so two builds give the same bytes.
find_program(CORVALENT_GZIP gzip REQUIRED)
set(CORVALENT_COMPRESSED_DOCS)
foreach(page IN LISTS CORVALENT_MAN_PAGES)
    list(APPEND CORVALENT_COMPRESSED_DOCS ${PROJECT_SOURCE_DIR}/docs/man/${page})
endforeach()
list(APPEND CORVALENT_COMPRESSED_DOCS ${CORVALENT_PACKAGING_DIR}/debian/changelog)
set(CORVALENT_COMPRESSED_OUTPUTS)
foreach(source IN LISTS CORVALENT_COMPRESSED_DOCS)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
        COMMAND sh -c "\"$1\" -9n -c \"$2\" >\"$3\"" gzip ${CORVALENT_GZIP} ${source} ${output}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND CORVALENT_COMPRESSED_OUTPUTS ${output})
endforeach()
add_custom_target(corvalent_compressed_docs ALL DEPENDS ${CORVALENT_COMPRESSED_OUTPUTS})
foreach(page IN LISTS CORVALENT_MAN_PAGES)
    install(FILES ${CMAKE_BINARY_DIR}/compressed/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/compressed/changelog.gz ${CORVALENT_PACKAGING_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(CODE "
    set(CORVALENT_INSTALL_PROGRAM_DIR \"${CORVALENT_INSTALL_PROGRAM_DIR}\")
    set(CORVALENT_INSTALL_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
    set(CORVALENT_INSTALL_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
    set(CORVALENT_INSTALL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(CORVALENT_ZIP_EXECUTABLE \"${CORVALENT_ZIP_EXECUTABLE}\")
    set(CORVALENT_INSTALLED_PROGRAMS \"${CORVALENT_INSTALLED_PROGRAMS}\")
    set(CORVALENT_WITH_GUI \"${CORVALENT_BUILD_GUI}\")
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
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://corvalent.example.org)
# The Qt libraries and libarchive (listing, checking and restoring archives) come from
# dpkg-shlibdeps; the packer, the tester of archives (Test each
# archive, --test) and Qt's platform plugins (the desktop program does not start without
# one) are not linked, so they are named here. xdg-open shows the manual.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "zip, unzip")
if(CORVALENT_BUILD_GUI)
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", qt6-qpa-plugins")
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
