# Run by CPack on the staged files of the Debian package, just before it packs them: what
# dh_strip, dh_installchangelogs and dh_lintian do for a package built the Debian way.

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")

# dh_strip's command for programs: the symbols, and the .comment and .note sections, which
# only name the compiler and the linker.
file(GLOB programs "${root}${CPACK_QUELLAR_GAMES_PATH}/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_QUELLAR_STRIP}" --remove-section=.comment
                            --remove-section=.note "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# The Debian changelog belongs to the package alone, not to a `cmake --install`.
file(COPY "${CPACK_QUELLAR_DEBIAN_CHANGELOG}" DESTINATION "${root}${CPACK_QUELLAR_DOC_PATH}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Tags that do not fit a package made outside Debian, each with its reason in the file.
set(overrides "${root}${CPACK_PACKAGING_INSTALL_PREFIX}/share/lintian/overrides")
file(MAKE_DIRECTORY "${overrides}")
file(COPY_FILE "${CPACK_QUELLAR_LINTIAN_OVERRIDES}" "${overrides}/quellar")
file(CHMOD "${overrides}/quellar" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
