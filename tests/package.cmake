# The installed face of the program: its version, desktop entry, AppStream data, manual page
# and the Debian package. Included from tests/CMakeLists.txt when the program is built.
set(_quenvar_app_dir ${PROJECT_SOURCE_DIR}/app/desktop)

add_test(NAME Package.VersionPrintsWithoutADisplay COMMAND quenvar --version)
set_tests_properties(Package.VersionPrintsWithoutADisplay PROPERTIES
    LABELS package
    ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;QT_QPA_PLATFORM=unset:"
    PASS_REGULAR_EXPRESSION "^quenvar ${PROJECT_VERSION}\n$")

# Refused before any window or platform plugin, with a display or without one: the exit status is
# printed after the program's output for the expression to see.
foreach(_display IN ITEMS WithoutADisplay OnADisplay)
    add_test(NAME Package.UnknownOptionExitsWith64${_display}
             COMMAND sh -c "\"$1\" --bogus 2>&1; echo \"exit $?\"" sh $<TARGET_FILE:quenvar>)
    set_tests_properties(Package.UnknownOptionExitsWith64${_display} PROPERTIES
        LABELS package TIMEOUT 30
        PASS_REGULAR_EXPRESSION "^quenvar: Unknown option \"--bogus\".\n\nUsage: quenvar [^\n]*\n.*\nexit 64\n$")
endforeach()
set_tests_properties(Package.UnknownOptionExitsWith64WithoutADisplay PROPERTIES
    ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;QT_QPA_PLATFORM=unset:")
set_tests_properties(Package.UnknownOptionExitsWith64OnADisplay PROPERTIES
    ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
# A small program; the built one is too large to be read as a sheet.
add_test(NAME Package.RunRefusesAProgramFile
         COMMAND sh -c "\"$1\" --run /bin/true 2>&1; echo \"exit $?\"" sh $<TARGET_FILE:quenvar>)
set_tests_properties(Package.RunRefusesAProgramFile PROPERTIES
    LABELS package
    PASS_REGULAR_EXPRESSION "^quenvar: Cannot open \"[^\n]*\": It is not a text sheet.\nexit 2\n$")

add_test(NAME Package.DesktopEntryValidates
         COMMAND desktop-file-validate ${_quenvar_app_dir}/quenvar.desktop)
add_test(NAME Package.AppStreamDataValidates
         COMMAND appstreamcli validate --no-net
                 ${_quenvar_app_dir}/io.github.quenvar.Quenvar.metainfo.xml)
# groff -z prints nothing but its warnings.
add_test(NAME Package.ManualPageRendersWithoutWarnings
         COMMAND groff -ww -man -Tutf8 -z ${CMAKE_BINARY_DIR}/packaging/quenvar.1)
set_tests_properties(Package.ManualPageRendersWithoutWarnings PROPERTIES FAIL_REGULAR_EXPRESSION ".")
set_tests_properties(Package.DesktopEntryValidates Package.AppStreamDataValidates
                     Package.ManualPageRendersWithoutWarnings
                     PROPERTIES LABELS package)

# The package is made afresh from the built tree into the build directory, never the sources.
set(_quenvar_package_dir ${CMAKE_CURRENT_BINARY_DIR}/package)
add_test(NAME Package.Builds
         COMMAND sh -c "rm -rf \"$1\" && \"$2\" --config \"$3\" -B \"$1\"" Package.Builds
                 ${_quenvar_package_dir} ${CMAKE_CPACK_COMMAND}
                 ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
add_test(NAME Package.UnpackedProgramRuns
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/package/check-unpacked.sh ${_quenvar_package_dir}
                 ${PROJECT_VERSION} ${CMAKE_CURRENT_SOURCE_DIR}/golden/supply-and-harmonics.mc)
add_test(NAME Package.LintianFindsNoErrors
         COMMAND sh -c "lintian --fail-on error --display-info \
                        \"$1/quenvar_$2_$(dpkg --print-architecture).deb\"" lintian
                 ${_quenvar_package_dir} ${PROJECT_VERSION})
set_tests_properties(Package.Builds PROPERTIES LABELS package FIXTURES_SETUP quenvar_deb
                     RESOURCE_LOCK build_tree)
set_tests_properties(Package.UnpackedProgramRuns Package.LintianFindsNoErrors
                     PROPERTIES LABELS package FIXTURES_REQUIRED quenvar_deb)
