# Installs tessary-cli with its man page and packages them as a .deb
# (`cpack -G DEB` in the build folder).
set(CMAKE_INSTALL_DOCDIR share/doc/tessary-cli)
include(GNUInstallDirs)

set(TESSARY_AUTHOR "The Tessary developers" CACHE STRING "Author named in the About box")
set(TESSARY_AUTHOR_EMAIL "developers@tessary.example" CACHE STRING "Author's e-mail address in the About box")

# Debian keeps man pages compressed, without a time stamp in the archive.
set(man_page ${CMAKE_CURRENT_BINARY_DIR}/tessary-cli.1.gz)
add_custom_command(
  OUTPUT ${man_page}
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/tessary-cli.1 > ${man_page}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tessary-cli.1
  COMMENT "Compressing the man page")
add_custom_target(tessary-cli-man-page ALL DEPENDS ${man_page})

set(copyright ${CMAKE_CURRENT_BINARY_DIR}/copyright)
file(WRITE ${copyright} "tessary-cli, part of Tessary ${PROJECT_VERSION}\nCopyright (C) ${TESSARY_AUTHOR}\n")

install(TARGETS tessary-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
