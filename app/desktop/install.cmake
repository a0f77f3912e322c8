# Installs the program with its guide, desktop entry, AppStream data, sheet MIME type and icon.
# Included at the end of app/CMakeLists.txt, once the target `quenvar` exists.
include(GNUInstallDirs)
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH _quenvar_app_root)
cmake_path(GET _quenvar_app_root PARENT_PATH _quenvar_source_root)

install(TARGETS quenvar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window's library is the program's own: in a folder of its own, never on the linker's path.
install(TARGETS quenvar_windowlibrary quenvar_coreshared quenvar_printlibrary
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quenvar
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# A stripped install (as the Debian package makes) drops the compiler's notes too, as
# Debian's own tools do.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quenvar\"
        COMMAND_ERROR_IS_FATAL ANY)
    foreach(library libquenvar-window.so libquenvar-core.so libquenvar-print.so)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/quenvar/\${library}\"
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()")

# The program looks for its guide at <prefix>/share/doc/quenvar/guide.html, whatever
# CMAKE_INSTALL_DOCDIR says (it follows the project name's case).
install(FILES ${_quenvar_source_root}/docs/guide.html ${_quenvar_source_root}/docs/guide.de.html
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quenvar)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/quenvar.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/io.github.quenvar.Quenvar.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/quenvar-mc.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/quenvar.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
