# The translations: every text the user sees has a finished translation in every language,
# and the German one shows in the window. Included from tests/CMakeLists.txt.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)

# lupdate reads the sources afresh into a copy of each .ts file: a text added or changed
# since the translation was last brought up to date comes in unfinished and fails the test.
add_test(NAME Translations.EveryTextIsTranslated
         COMMAND ${CMAKE_COMMAND} -DLUPDATE=$<TARGET_FILE:Qt6::lupdate>
                 -DSOURCE_DIR=${PROJECT_SOURCE_DIR} "-DDIRS=${QUENVAR_TRANSLATED_DIRS}"
                 "-DTS_FILES=${QUENVAR_TS_FILES}" -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/tscheck
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/checktranslations.cmake)
set_tests_properties(Translations.EveryTextIsTranslated PROPERTIES LABELS core)

# The German guide has every section of the English one, in the same order.
add_test(NAME Translations.GermanGuideFollowsTheGuide
         COMMAND ${CMAKE_COMMAND} -DGUIDE=${PROJECT_SOURCE_DIR}/docs/guide.html
                 -DTRANSLATED=${PROJECT_SOURCE_DIR}/docs/guide.de.html
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/checkguides.cmake)
set_tests_properties(Translations.GermanGuideFollowsTheGuide PROPERTIES LABELS core)

add_executable(test_translation test_gui_main.cpp test_translation.cpp)
target_link_libraries(test_translation PRIVATE quenvar_gui Qt6::Test GTest::gtest)
gtest_discover_tests(test_translation
    PROPERTIES LABELS gui ENVIRONMENT QT_QPA_PLATFORM=offscreen DISCOVERY_TIMEOUT 60)
