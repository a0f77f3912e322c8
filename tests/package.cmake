# The installed face of the program: its version, desktop entry, AppStream data, manual page
# and the Debian package. Included from tests/CMakeLists.txt when the program is built.
set(_quenvar_app_dir ${PROJECT_SOURCE_DIR}/app)

add_test(NAME version_without_display COMMAND quenvar --version)
set_tests_properties(version_without_display PROPERTIES
    LABELS package
    ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;QT_QPA_PLATFORM=unset:"
    PASS_REGULAR_EXPRESSION "^quenvar ${PROJECT_VERSION}\n$")

add_test(NAME desktop_entry_validates
         COMMAND desktop-file-validate ${_quenvar_app_dir}/quenvar.desktop)
add_test(NAME appstream_validates
         COMMAND appstreamcli validate --no-net
                 ${_quenvar_app_dir}/io.github.quenvar.Quenvar.metainfo.xml)
# groff -z prints nothing but its warnings.
add_test(NAME manpage_renders_without_warnings
         COMMAND groff -ww -man -Tutf8 -z ${CMAKE_BINARY_DIR}/packaging/quenvar.1)
set_tests_properties(manpage_renders_without_warnings PROPERTIES FAIL_REGULAR_EXPRESSION ".")
set_tests_properties(desktop_entry_validates appstream_validates manpage_renders_without_warnings
                     PROPERTIES LABELS package)

# The package is made afresh from the built tree into the build directory, never the sources.
set(_quenvar_package_dir ${CMAKE_CURRENT_BINARY_DIR}/package)
add_test(NAME package_builds
         COMMAND sh -c "rm -rf \"$1\" && \"$2\" --config \"$3\" -B \"$1\"" package_builds
                 ${_quenvar_package_dir} ${CMAKE_CPACK_COMMAND}
                 ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
add_test(NAME package_unpacked_program_runs
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/package/check-unpacked.sh ${_quenvar_package_dir}
                 ${PROJECT_VERSION} ${CMAKE_CURRENT_SOURCE_DIR}/golden/supply-and-harmonics.mc)
add_test(NAME package_lintian_has_no_errors
         COMMAND sh -c "lintian --fail-on error --display-info \
                        \"$1/quenvar_$2_$(dpkg --print-architecture).deb\"" lintian
                 ${_quenvar_package_dir} ${PROJECT_VERSION})
set_tests_properties(package_builds PROPERTIES LABELS package FIXTURES_SETUP quenvar_deb
                     RESOURCE_LOCK build_tree)
set_tests_properties(package_unpacked_program_runs package_lintian_has_no_errors
                     PROPERTIES LABELS package FIXTURES_REQUIRED quenvar_deb)
