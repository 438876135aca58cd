# The program starts "zip.exe" from its own directory; on this platform that is a
# link to the system's Info-ZIP zip.
find_program(CORVALENT_ZIP_EXECUTABLE NAMES zip)
if(NOT CORVALENT_ZIP_EXECUTABLE)
    message(FATAL_ERROR "Info-ZIP zip was not found. Install it first (Debian: apt-get install zip); "
                        "Corvalent packs every backup with it.")
endif()
message(STATUS "Packing program: ${CORVALENT_ZIP_EXECUTABLE}")

file(MAKE_DIRECTORY ${CORVALENT_PROGRAM_DIR})
add_custom_command(
    OUTPUT ${CORVALENT_PROGRAM_DIR}/zip.exe
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${CORVALENT_ZIP_EXECUTABLE} ${CORVALENT_PROGRAM_DIR}/zip.exe
    COMMENT "Linking zip.exe to ${CORVALENT_ZIP_EXECUTABLE}"
    VERBATIM)
add_custom_target(corvalent_zip_link ALL DEPENDS ${CORVALENT_PROGRAM_DIR}/zip.exe)
