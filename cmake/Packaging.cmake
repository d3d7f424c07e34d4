# Installation layout and the Debian package.
#
# `cmake --install build --prefix DIR` writes
#   DIR/lib/tarqul/       the distribution folder: tarqul, tarqul-install, the
#                         expression module, the help, LIESMICH.TXT (code page
#                         1252, CR LF), a default TARQUL.INI, tarqul.png;
#                         tarqul-install copies from here
#   DIR/bin/tarqul        a link to lib/tarqul/tarqul
#   DIR/share/applications/tarqul.desktop, DIR/share/icons/hicolor/*/apps/tarqul.png
# The .deb (`cmake --build build --target package`) has the same layout below /usr.
set(TQ_DIST_DIR lib/tarqul)
set(generated ${CMAKE_BINARY_DIR}/dist)

# The read-me is written in UTF-8 and shipped in the editor's ANSI code page.
add_custom_command(
  OUTPUT ${generated}/LIESMICH.TXT
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
  COMMAND sh -c "iconv -f UTF-8 -t CP1252 '${PROJECT_SOURCE_DIR}/resources/install/LIESMICH.utf8.txt' | sed 's/$/\\r/' > '${generated}/LIESMICH.TXT'"
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/install/LIESMICH.utf8.txt
  VERBATIM)
add_custom_command(
  OUTPUT ${generated}/tarqul.png
  COMMAND tq_render_icons ${generated}
  DEPENDS tq_render_icons
  VERBATIM)
add_custom_target(distribution_files ALL DEPENDS ${generated}/LIESMICH.TXT ${generated}/tarqul.png)

install(TARGETS tarqul tarqul-install RUNTIME DESTINATION ${TQ_DIST_DIR})
foreach(module tq_regex_module)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION ${TQ_DIST_DIR})
  endif()
endforeach()
foreach(help ${CMAKE_BINARY_DIR}/bin/${TQ_HELP_FILE_NAME})
  install(FILES ${help} DESTINATION ${TQ_DIST_DIR} OPTIONAL)
endforeach()
install(FILES ${generated}/LIESMICH.TXT ${generated}/tarqul.png
              ${PROJECT_SOURCE_DIR}/resources/install/TARQUL.INI
        DESTINATION ${TQ_DIST_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/install/tarqul.desktop DESTINATION share/applications)
install(DIRECTORY ${generated}/hicolor DESTINATION share/icons)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ../${TQ_DIST_DIR}/tarqul \"\${bin}/tarqul\" SYMBOLIC)
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarqul)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarquel developers <tarqul@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Text and hex editor for Windows (ANSI) and DOS (OEM) texts")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6 (>= 2.36), libstdc++6 (>= 12), libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6printsupport6 (>= 6.4), qt6-qpa-plugins (>= 6.4), libpcre2-8-0 (>= 10.42)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core, fonts-pc")
include(CPack)
