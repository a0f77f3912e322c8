# The program's translations. The .ts files in translations/ are the sources; lrelease turns
# them into .qm files at build time, which go into the start's library's resources as
# ":/i18n/quenvar_LANG.qm". Included from app/CMakeLists.txt once `quenvar_headless` exists.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# Seen by tests/ too, which checks that every text has its translation.
set(QUENVAR_TS_FILES ${CMAKE_CURRENT_SOURCE_DIR}/translations/quenvar_de.ts PARENT_SCOPE)
set(QUENVAR_TS_FILES ${CMAKE_CURRENT_SOURCE_DIR}/translations/quenvar_de.ts)
# The folders whose texts the user sees, relative to the source root; the headless runner's
# messages too, its results not.
set(QUENVAR_TRANSLATED_DIRS app report sheet measurements window persistence runner PARENT_SCOPE)
set(QUENVAR_TRANSLATED_DIRS app report sheet measurements window persistence runner)

qt_add_lrelease(quenvar_headless TS_FILES ${QUENVAR_TS_FILES} OPTIONS -silent
                QM_FILES_OUTPUT_VARIABLE quenvar_qm_files)
qt_add_resources(quenvar_headless quenvar_translations PREFIX /i18n BASE ${CMAKE_CURRENT_BINARY_DIR}
                 FILES ${quenvar_qm_files})

# `cmake --build build --target update_translations` brings the .ts files up to date with
# the sources: new texts come in unfinished, texts no longer used go. No line numbers are
# kept, so moving code does not touch the translations.
add_custom_target(update_translations
    COMMAND Qt6::lupdate -silent -locations none -no-obsolete -I ${PROJECT_SOURCE_DIR}
            ${QUENVAR_TRANSLATED_DIRS} -ts ${QUENVAR_TS_FILES}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    VERBATIM)
