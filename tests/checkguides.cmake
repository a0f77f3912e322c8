# cmake -DGUIDE=docs/guide.html -DTRANSLATED=docs/guide.de.html -P this
# Fails when the translated guide does not have the sections of the English one (their ids,
# in the same order): a section added to the guide must be translated too.
file(READ ${GUIDE} english)
file(READ ${TRANSLATED} translated)
string(REGEX MATCHALL " id=\"[^\"]*\"" english_ids "${english}")
string(REGEX MATCHALL " id=\"[^\"]*\"" translated_ids "${translated}")
if(NOT english_ids STREQUAL translated_ids)
    set(only_english ${english_ids})
    list(REMOVE_ITEM only_english ${translated_ids})
    set(only_translated ${translated_ids})
    list(REMOVE_ITEM only_translated ${english_ids})
    message(FATAL_ERROR "${TRANSLATED} does not follow ${GUIDE}. Only in the English guide:"
                        "${only_english}; only in the translation:${only_translated} "
                        "(when both are empty, the sections stand in another order)")
endif()
