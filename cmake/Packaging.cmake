# Installs the program as a desktop application (menu entry, themed icon, software-centre metadata, manual
# page) and describes its Debian package. The executable's own install rule sits with its target in ui/.
include(GNUInstallDirs)

# cpack (and the package test) must not rebuild the whole tree first; `make package` builds before packaging.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(VELANTRO_APP_ID org.velantro.Velantro)
set(VELANTRO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(VELANTRO_ICON_SIZES 16 32 48 64 128 256)

install(FILES ${VELANTRO_PACKAGING_DIR}/${VELANTRO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VELANTRO_PACKAGING_DIR}/${VELANTRO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS VELANTRO_ICON_SIZES)
  install(FILES ${VELANTRO_PACKAGING_DIR}/icons/hicolor/${size}x${size}/apps/${VELANTRO_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/velantro.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VELANTRO_APP_ID}.svg)

# Debian's documentation: the copyright, and the changelog and manual page compressed as Debian wants them
# (gzip -9n: the smallest file, with no name or time stamp that would make two builds differ).
find_program(GZIP gzip REQUIRED)
set(velantro_gzipped)
foreach(file changelog velantro.1)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/packaging/${file})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${VELANTRO_PACKAGING_DIR}/${file} ${copy}
    COMMAND ${GZIP} -9nf ${copy}
    DEPENDS ${VELANTRO_PACKAGING_DIR}/${file}
    COMMENT "Compressing ${file}" VERBATIM)
  list(APPEND velantro_gzipped ${copy}.gz)
endforeach()
add_custom_target(velantro_docs ALL DEPENDS ${velantro_gzipped})
set(velantro_docdir ${CMAKE_INSTALL_DATADIR}/doc/velantro)
install(FILES ${VELANTRO_PACKAGING_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${velantro_docdir})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/velantro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The windows and print modules, in the program's private library folder where the program looks for them
# from its own folder (app/WindowsModule, gui/printing/PrintModule); plain shared objects, not executable.
get_target_property(velantro_module_dir velantro_print VELANTRO_INSTALL_DIR)
install(TARGETS velantro_windows velantro_print LIBRARY DESTINATION ${velantro_module_dir}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(velantro_module_files ${velantro_module_dir}/$<TARGET_FILE_NAME:velantro_windows>
  ${velantro_module_dir}/$<TARGET_FILE_NAME:velantro_print>)

# What lintian flags that is right as it stands, each with its reason.
install(FILES ${VELANTRO_PACKAGING_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME velantro)
# The stripped program and module also lose the compiler's version notes, as in Debian's own packages
# (dh_strip).
install(CODE "set(velantro_objcopy \"${CMAKE_OBJCOPY}\")")
install(CODE "set(velantro_module_files \"${velantro_module_files}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file bin/velantro ${velantro_module_files})
      execute_process(COMMAND ${velantro_objcopy} --remove-section=.comment --remove-section=.note
        "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${file}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velantro)
set(CPACK_PACKAGE_VENDOR "Velantro")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "caries risk assessment with a five-sector pie chart")
# Debian shows each line of the description as it stands: at most 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "Velantro is an educational desktop tool with which dental clinicians and\n\
students score ten caries-risk factors and see the patient's risk of new\n\
caries lesions as a five-sector pie chart, with advice texts, patient notes\n\
and a printed report. The user interface is in Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velantro developers <velantro@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries the program links; the rest is what Qt loads at run time and shlibdeps
# cannot see (platform plugins, the SVG plugins for icons and the splash, Qt's own Spanish texts), the fonts
# the forms and the printed pages are measured against, and the outline fonts that print names in other
# scripts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6 (>= 6.4), qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2, \
fonts-dejavu-core, fonts-wqy-microhei, fonts-symbola, fonts-noto-color-emoji")
# The desktop's own file dialog on GTK desktops (KDE brings its own); Qt's Wayland plugin, without which a
# Wayland desktop runs the program through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, qt6-wayland")
include(CPack)
