# Run by the install (install(CODE) sets the variables first): a manual page gzipped as Debian's
# tools do it, at -9 with no name or time inside, naming the file types' folder under the prefix
# it is installed into (the page says /usr/share/mime), and the pattern library's folder too.
#   QUELLAR_MAN_SOURCE  the page
#   QUELLAR_MAN_DEST    its folder, relative to the prefix
#   QUELLAR_DATA_DIR    the data folder, relative to the prefix
#   QUELLAR_GZIP        gzip
#   QUELLAR_MAN_WORK    a folder of the build's own for the page as it is made
get_filename_component(quellar_name ${QUELLAR_MAN_SOURCE} NAME)
set(quellar_work ${QUELLAR_MAN_WORK})
file(MAKE_DIRECTORY ${quellar_work})
file(READ ${QUELLAR_MAN_SOURCE} quellar_page)
string(REPLACE "/usr/share/mime/" "${CMAKE_INSTALL_PREFIX}/${QUELLAR_DATA_DIR}/mime/" quellar_page
       "${quellar_page}")
# And the pattern library's folder, which the install puts under the same prefix.
string(REPLACE "/usr/share/quellar/" "${CMAKE_INSTALL_PREFIX}/${QUELLAR_DATA_DIR}/quellar/"
       quellar_page "${quellar_page}")
file(WRITE ${quellar_work}/${quellar_name} "${quellar_page}")
execute_process(COMMAND ${QUELLAR_GZIP} -9nf ${quellar_work}/${quellar_name}
                COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL ${quellar_work}/${quellar_name}.gz
     DESTINATION ${CMAKE_INSTALL_PREFIX}/${QUELLAR_MAN_DEST})
