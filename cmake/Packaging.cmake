# Installation layout and the Debian package.
#
# `cmake --install build --prefix DIR` writes
#   DIR/lib/tarqul/       the programs tarqul and tarqul-install and the
#                         expression module (architecture-dependent)
#   DIR/share/tarqul/     the help, LIESMICH.TXT (code page 1252, CR LF), the
#                         default TARQUL.INI, tarqul.png
#   DIR/bin/tarqul, DIR/bin/tarqul-install   links into lib/tarqul
#   DIR/share/doc/tarqul/ the read-me (UTF-8), copyright, changelog.gz
#   DIR/share/man/man1/   tarqul.1.gz, tarqul-install.1.gz (German)
#   DIR/share/applications/tarqul.desktop, DIR/share/icons/hicolor/*/apps/tarqul.png
# The program and the installer find the shared files beside themselves or
# in ../../share/tarqul (fs/DataFiles.h). In the build tree the generated
# ones lie in build/share/tarqul, the programs and the help in build/bin.
#
# The .deb (`cmake --build build --target package`, or the build preset
# "package"; the release build compiles src/ with debug information) has the same layout below /usr; its
# architecture and library dependencies come from dpkg (dpkg
# --print-architecture, dpkg-shlibdeps), its binaries are stripped, and the
# target debug_symbols puts their debug information by build id into
# tarqul_VERSION_ARCH-debug.tar.xz beside it.
set(TQ_DIST_DIR lib/tarqul)
set(TQ_DATA_DIR share/tarqul)
set(TQ_DOC_DIR share/doc/tarqul)
set(generated ${CMAKE_BINARY_DIR}/share/tarqul)
set(packaging ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${generated} ${packaging})

# The read-me is written in UTF-8 and shipped in the editor's ANSI code page.
add_custom_command(
  OUTPUT ${generated}/LIESMICH.TXT
  COMMAND sh -c "iconv -f UTF-8 -t CP1252 '${PROJECT_SOURCE_DIR}/resources/install/LIESMICH.utf8.txt' | sed 's/$/\\r/' > '${generated}/LIESMICH.TXT'"
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/install/LIESMICH.utf8.txt
  VERBATIM)
add_custom_command(
  OUTPUT ${generated}/tarqul.png
  COMMAND tq_render_icons ${generated}
  DEPENDS tq_render_icons
  VERBATIM)
# The default settings beside the others, for the installer of the build tree.
configure_file(${PROJECT_SOURCE_DIR}/resources/install/TARQUL.INI ${generated}/TARQUL.INI COPYONLY)

# Manual pages and the changelog, compressed as Debian wants them (-9, no
# name or time stamp in the header, so the bytes are reproducible).
set(compressed)
foreach(page tarqul tarqul-install)
  configure_file(${PROJECT_SOURCE_DIR}/resources/man/${page}.1 ${packaging}/${page}.1 @ONLY)
  list(APPEND compressed ${packaging}/${page}.1)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/resources/package/changelog.in ${packaging}/changelog @ONLY)
list(APPEND compressed ${packaging}/changelog)
set(compressedOutputs)
foreach(file ${compressed})
  add_custom_command(
    OUTPUT ${file}.gz
    COMMAND gzip -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND compressedOutputs ${file}.gz)
endforeach()
add_custom_target(distribution_files ALL
                  DEPENDS ${generated}/LIESMICH.TXT ${generated}/tarqul.png ${compressedOutputs})

# Links made here and installed as they are, so the install manifest lists
# them like every other file.
foreach(program tarqul tarqul-install)
  file(CREATE_LINK ../${TQ_DIST_DIR}/${program} ${packaging}/${program} SYMBOLIC)
  install(FILES ${packaging}/${program} DESTINATION bin)
endforeach()

install(TARGETS tarqul tarqul-install RUNTIME DESTINATION ${TQ_DIST_DIR})
foreach(module tq_regex_module)
  if(TARGET ${module})
    # A module loaded at run time, not a program: no execute bits.
    install(TARGETS ${module} LIBRARY DESTINATION ${TQ_DIST_DIR}
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/bin/${TQ_HELP_FILE_NAME} ${generated}/LIESMICH.TXT
              ${generated}/tarqul.png ${generated}/TARQUL.INI
        DESTINATION ${TQ_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/install/LIESMICH.utf8.txt DESTINATION ${TQ_DOC_DIR}
        RENAME LIESMICH)
install(FILES ${PROJECT_SOURCE_DIR}/resources/package/copyright ${packaging}/changelog.gz
        DESTINATION ${TQ_DOC_DIR})
install(FILES ${packaging}/tarqul.1.gz ${packaging}/tarqul-install.1.gz DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/install/tarqul.desktop DESTINATION share/applications)
install(DIRECTORY ${generated}/hicolor DESTINATION share/icons)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarqul)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tarquel-Entwickler <entwickler@tarquel.org>")
set(CPACK_PACKAGE_VENDOR "Tarquel-Entwickler")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tarquel.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Text and hex editor for Windows (ANSI) and DOS (OEM) texts")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarquel is a multi-document text and hex editor with a German user
interface. It edits text files in the Windows (code page 1252), DOS (code
page 850) or UTF-8 character set byte for byte, with stream and column
blocks, undo, bookmarks, search and replace with regular expressions,
multiple replacement, a search through whole directory trees, printing with
header, footer and line numbers, reformatting, conversion and sorting.
The hex editor shows and changes files of any size.

tarqul-install sets up a copy for one user in the home folder, with a
desktop menu entry, and removes it again.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Stripped while installed into the package; the symbols are kept apart by
# debug_symbols (CPack's own -dbgsym package of CMake 3.25 has a broken
# md5sums file).
set(CPACK_STRIP_FILES ON)
# Libraries linked: found by dpkg-shlibdeps. The platform plugins are loaded
# by Qt at run time, so no linker can see them; nor the German texts of Qt's
# own dialogs (the file dialog's), which the program loads at start and does
# without when they are missing.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-dejavu-core, fonts-pc")
include(CPack)

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE TQ_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT TQ_DEB_ARCH)
  set(TQ_DEB_ARCH ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(debugArchive ${CMAKE_BINARY_DIR}/tarqul_${PROJECT_VERSION}_${TQ_DEB_ARCH}-debug.tar.xz)
set(debugInputs $<TARGET_FILE:tarqul> $<TARGET_FILE:tarqul-install>)
if(TARGET tq_regex_module)
  list(APPEND debugInputs $<TARGET_FILE:tq_regex_module>)
endif()
add_custom_command(
  OUTPUT ${debugArchive}
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/split-debug.sh ${debugArchive} ${debugInputs}
  DEPENDS ${debugInputs} ${PROJECT_SOURCE_DIR}/cmake/split-debug.sh
  VERBATIM)
add_custom_target(debug_symbols DEPENDS ${debugArchive})

# The install manifest lists every installed file, the links included.
add_test(NAME install_manifest
         COMMAND ${PROJECT_SOURCE_DIR}/tests/install/scripts/install_manifest.sh ${CMAKE_BINARY_DIR})
set_tests_properties(install_manifest PROPERTIES LABELS gui RESOURCE_LOCK install_manifest)
