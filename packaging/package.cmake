# The manual page, the Debian documentation files and the Debian package (`make package`).
# Included from the top CMakeLists.txt once the program's own install rules exist.
include(GNUInstallDirs)

set(QUENVAR_PACKAGE_MAINTAINER "The Quenvar developers <quenvar@example.org>"
    CACHE STRING "Maintainer field of the Debian package and its changelog")

# Debian wants these gzip-compressed at the highest level and without a time stamp, so that
# the same sources give the same package.
find_program(QUENVAR_GZIP gzip REQUIRED)
set(_quenvar_packaging_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/../docs/quenvar.1 ${_quenvar_packaging_dir}/quenvar.1
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${_quenvar_packaging_dir}/changelog @ONLY)
set(_quenvar_compressed)
foreach(_name quenvar.1 changelog)
    add_custom_command(
        OUTPUT ${_quenvar_packaging_dir}/${_name}.gz
        COMMAND ${QUENVAR_GZIP} -9n -c ${_name} > ${_name}.gz
        DEPENDS ${_quenvar_packaging_dir}/${_name}
        WORKING_DIRECTORY ${_quenvar_packaging_dir}
        VERBATIM)
    list(APPEND _quenvar_compressed ${_quenvar_packaging_dir}/${_name}.gz)
endforeach()
add_custom_target(quenvar_compressed_docs ALL DEPENDS ${_quenvar_compressed})

install(FILES ${_quenvar_packaging_dir}/quenvar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${_quenvar_packaging_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quenvar)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenvar)
set(CPACK_PACKAGE_VENDOR "The Quenvar developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "phasor calculator for electrical engineering")
# Debian shows the description as it stands: lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quenvar computes with phasors: voltages, currents and impedances given by a\n"
    "real and an imaginary part. Every quantity on its sheet is a harmonic vector\n"
    "of five complex components, so one formula computes the fundamental and every\n"
    "harmonic at once.\n"
    "\n"
    "A working value converts between rectangular, polar and power-factor forms,\n"
    "a panel gives the 50 Hz reactance of an inductance or a capacitance, and a\n"
    "sheet of rows A to O holds values and relationships that RUN evaluates.\n"
    "Sheets are saved as .mc text files; quenvar --run evaluates one without a\n"
    "window and prints the results as text or JSON.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUENVAR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window needs a platform plugin, which no library of Qt's pulls in; FFTW's library is
# loaded when a record is first analysed, so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libfftw3-double3")
# Qt's own dialog texts in the user's language; without them those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
