# Installs tessary-cli with its man page and packages them as a .deb
# (`cpack -G DEB` in the build folder).
set(CMAKE_INSTALL_DOCDIR share/doc/tessary-cli)
include(GNUInstallDirs)
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(TESSARY_AUTHOR "The Tessary developers" CACHE STRING "Author named in the About box")
set(TESSARY_AUTHOR_EMAIL "developers@tessary.example" CACHE STRING "Author's e-mail address in the About box")
set(TESSARY_HOME_PAGE "https://tessary.example/" CACHE STRING "Home page that the Web site command opens")

# Debian keeps the man page and the changelog compressed, without a time stamp
# in the archive. The changelog's newest entry is the version packaged.
function(tessary_compress source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND gzip -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${source}")
endfunction()
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/tessary-cli.1.gz)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
tessary_compress(${CMAKE_CURRENT_SOURCE_DIR}/tessary-cli.1 ${man_page})
tessary_compress(${root}/packaging/debian/changelog ${changelog})
add_custom_target(tessary-cli-compressed-docs ALL DEPENDS ${man_page} ${changelog})

# Debian's machine-readable copyright file, with the holders and the terms of
# LICENSE: the terms indented by a space, an empty line written as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${root}/LICENSE)
file(READ ${root}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" _ "${licence}")
set(licence_holders "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${licence}" ${terms_start} -1 licence_terms)
string(STRIP "${licence_terms}" licence_terms)
string(REPLACE "\n\n" "\n.\n" licence_terms "${licence_terms}")
string(REPLACE "\n" "\n " licence_terms " ${licence_terms}")
set(copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright)
configure_file(${root}/packaging/debian/copyright.in ${copyright} @ONLY)

install(TARGETS tessary-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${copyright} ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessary-cli)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts plain text files into HTML pages")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "tessary-cli turns text files, or standard input, into HTML pages: it keeps
every byte of the text and replaces only what HTML would misread.")
set(CPACK_PACKAGE_CONTACT "${TESSARY_AUTHOR} <${TESSARY_AUTHOR_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TESSARY_HOME_PAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
