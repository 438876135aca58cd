# The installed program: the program directory (set before the programs are defined) and
# everything around it. Every folder comes from GNUInstallDirs; debian/ packs the result.
set(CORVALENT_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(CORVALENT_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/debian)
set(CORVALENT_DESKTOP_ID io.github.corvalent.Corvalent)

set(CORVALENT_INSTALLED_PROGRAMS corvalent-run)
set(CORVALENT_MAN_PAGES corvalent-run.1)
if(CORVALENT_BUILD_GUI)
    list(PREPEND CORVALENT_INSTALLED_PROGRAMS corvalent)
    list(PREPEND CORVALENT_MAN_PAGES corvalent.1)
    install(FILES ${CORVALENT_PACKAGING_DIR}/${CORVALENT_DESKTOP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # The AppStream data gets its releases from the Debian changelog, so the two never disagree.
    set(metainfo ${CMAKE_BINARY_DIR}/metainfo/${CORVALENT_DESKTOP_ID}.metainfo.xml)
    add_custom_command(
        OUTPUT ${metainfo}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${CORVALENT_PACKAGING_DIR}/${CORVALENT_DESKTOP_ID}.metainfo.xml
                -DCHANGELOG=${CORVALENT_DEBIAN_DIR}/changelog -DOUTPUT=${metainfo} -P
                ${PROJECT_SOURCE_DIR}/cmake/MetainfoReleases.cmake
        DEPENDS ${CORVALENT_PACKAGING_DIR}/${CORVALENT_DESKTOP_ID}.metainfo.xml ${CORVALENT_DEBIAN_DIR}/changelog
                ${PROJECT_SOURCE_DIR}/cmake/MetainfoReleases.cmake
        VERBATIM)
    add_custom_target(corvalent_metainfo ALL DEPENDS ${metainfo})
    install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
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
list(APPEND CORVALENT_COMPRESSED_DOCS ${CORVALENT_DEBIAN_DIR}/changelog)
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
install(FILES ${CMAKE_BINARY_DIR}/compressed/changelog.gz ${CORVALENT_DEBIAN_DIR}/copyright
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
