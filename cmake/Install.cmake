# `make install` and `make package`: the program, its data, the desktop entry, icons drawn by the
# program itself, the metainfo and the man page; CPack turns the same rules into a .deb.
include(GNUInstallDirs)

set(BRIM_APP_ID org.brimwick.Brimwick)
set(BRIM_DIST ${CMAKE_SOURCE_DIR}/dist)
set(BRIM_GEN ${CMAKE_BINARY_DIR}/dist)

install(TARGETS brimwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brimwick
        PATTERN "README.md" EXCLUDE)
install(FILES ${BRIM_DIST}/${BRIM_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${BRIM_DIST}/${BRIM_APP_ID}.metainfo.xml ${BRIM_GEN}/${BRIM_APP_ID}.metainfo.xml @ONLY)
install(FILES ${BRIM_GEN}/${BRIM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Man pages go compressed, without a time stamp, so the package stays reproducible.
configure_file(${BRIM_DIST}/brimwick.6.in ${BRIM_GEN}/brimwick.6 @ONLY)
add_custom_command(OUTPUT ${BRIM_GEN}/brimwick.6.gz
                   COMMAND gzip -9nf -k ${BRIM_GEN}/brimwick.6
                   DEPENDS ${BRIM_DIST}/brimwick.6.in VERBATIM)
install(FILES ${BRIM_GEN}/brimwick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(BRIM_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/brimwick)
add_custom_command(OUTPUT ${BRIM_GEN}/changelog.gz
                   COMMAND gzip -9n -c ${BRIM_DIST}/changelog > ${BRIM_GEN}/changelog.gz
                   DEPENDS ${BRIM_DIST}/changelog)
install(FILES ${BRIM_DIST}/copyright ${BRIM_GEN}/changelog.gz DESTINATION ${BRIM_DOCDIR})
install(FILES ${BRIM_DIST}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME brimwick)

# The icon theme's sizes, drawn by the program's own art code.
set(BRIM_ICONS "")
foreach(size 48 128 256 512)
  list(APPEND BRIM_ICONS ${BRIM_GEN}/icons/${size}x${size}/apps/brimwick.png)
endforeach()
add_custom_command(OUTPUT ${BRIM_ICONS}
                   COMMAND brimwick icons --out ${BRIM_GEN}/icons --name brimwick
                   DEPENDS brimwick VERBATIM)
add_custom_target(brim_dist ALL DEPENDS ${BRIM_ICONS} ${BRIM_GEN}/brimwick.6.gz ${BRIM_GEN}/changelog.gz)
install(DIRECTORY ${BRIM_GEN}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brimwick)
set(CPACK_PACKAGE_VENDOR "Brimwick")
set(CPACK_PACKAGE_CONTACT "Brimwick developers <dev@brimwick.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "merge board under an idle auto-battler")
set(CPACK_PACKAGE_DESCRIPTION "Brimwick is a casual single-player game: merge gear on a board while\nthe mage wears it against waves of monsters and a boss on every map.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the scan of what the program links; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

add_test(NAME Install.InstalledProgramRunsWithoutTheSourceTree
         COMMAND ${CMAKE_SOURCE_DIR}/tests/app/install_run.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
set_tests_properties(Install.InstalledProgramRunsWithoutTheSourceTree PROPERTIES SKIP_RETURN_CODE 77)
