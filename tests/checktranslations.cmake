# cmake -DLUPDATE=... -DSOURCE_DIR=... -DDIRS=a;b -DTS_FILES=x.ts;y.ts -DWORK_DIR=... -P this
# Brings a copy of each .ts file up to date with the sources, as `update_translations` does,
# and fails naming every text that has no finished translation.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(missing "")
foreach(ts ${TS_FILES})
    get_filename_component(name ${ts} NAME)
    set(copy ${WORK_DIR}/${name})
    file(COPY_FILE ${ts} ${copy})
    execute_process(
        COMMAND ${LUPDATE} -silent -locations none -no-obsolete -I ${SOURCE_DIR} ${DIRS} -ts ${copy}
        WORKING_DIRECTORY ${SOURCE_DIR}
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name} (${status})")
    endif()
    file(READ ${copy} content)
    # Each message with its context: <source>TEXT</source> then an unfinished or empty
    # <translation>. Texts hold no "<" (lupdate writes it as &lt;).
    string(REGEX MATCHALL
           "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation( type=\"unfinished\")?>(</translation>)?"
           messages "${content}")
    foreach(message IN LISTS messages)
        if(message MATCHES "type=\"unfinished\"" OR message MATCHES "<translation></translation>")
            string(REGEX REPLACE "^<source>([^<]*)</source>.*$" "\\1" text "${message}")
            string(APPEND missing "\n  ${name}: \"${text}\"")
        endif()
    endforeach()
endforeach()
if(missing)
    message(FATAL_ERROR "Texts without a finished translation (build the target "
                        "update_translations, then translate them):${missing}")
endif()
