# The Debian package: "make deb" runs cpack -G DEB in the build tree and leaves
# varnel_<version>_<arch>.deb there.  Installed below /usr; the dependencies are
# those dpkg-shlibdeps finds in the program and its web engine module, plus the
# packages the program needs at run time without linking them (fonts, icons,
# dictionaries, Qt's translations and plug-ins).

# The manual pages and the changelog go in compressed, as Debian keeps them.
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(_pkg ${CMAKE_BINARY_DIR}/packaging)
  add_custom_command(
    OUTPUT ${_pkg}/man/varnel.1.gz ${_pkg}/man/cs/varnel.1.gz ${_pkg}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_pkg}/man/cs
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/docs/man/varnel.1 > ${_pkg}/man/varnel.1.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/docs/man/cs/varnel.1 > ${_pkg}/man/cs/varnel.1.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${_pkg}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/varnel.1 ${CMAKE_SOURCE_DIR}/docs/man/cs/varnel.1
            ${CMAKE_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the manual pages and the changelog")
  add_custom_target(varnel_packaging_files ALL
    DEPENDS ${_pkg}/man/varnel.1.gz ${_pkg}/man/cs/varnel.1.gz ${_pkg}/changelog.gz)
  install(FILES ${_pkg}/man/varnel.1.gz DESTINATION share/man/man1)
  install(FILES ${_pkg}/man/cs/varnel.1.gz DESTINATION share/man/cs/man1)
  install(FILES ${_pkg}/changelog.gz DESTINATION share/doc/varnel)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/varnel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VENDOR "Varnel Text Editor developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Varnel Text Editor developers <varnel@varnel.cz>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text and web page editor with a Czech user interface")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.varnel.cz/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
# The synopsis is the summary above; this is the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A desktop editor for plain text, RTF and web documents (HTML, CSS,
JavaScript, PHP, XML) with a Czech user interface. Each document has a tab
of its own in one main window.
.
Around the editor it offers tag dialogs and toolbars for HTML, a CSS style
builder, colouring of the source, a page preview, an RSS reader and
creator, an FTP client, Czech-English and Czech-German dictionaries and
spell checking of the text.")
# Needed at run time without being linked: fonts of the symbol pages and the
# fallback for Arial, the toolbar icons, the spelling dictionaries, Qt's Czech
# texts, image formats and SVG icons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-dejavu-core, breeze-icon-theme, hunspell-cs, hunspell-en-us, qt6-translations-l10n, qt6-image-formats-plugins, libqt6svg6")
# The web engine module uses no libc function itself, so --as-needed would leave
# libc out of its dependencies (lintian: library-not-linked-against-libc).
if(TARGET varnel_browser)
  target_link_options(varnel_browser PRIVATE "LINKER:--no-as-needed")
endif()
include(CPack)
