# Installs the program as a desktop application (menu entry, themed icon, software-centre metadata) and
# describes its Debian package. The executable's own install rule sits with its target in ui/.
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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velantro)
set(CPACK_PACKAGE_VENDOR "Velantro")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "caries risk assessment with a five-sector pie chart")
set(CPACK_PACKAGE_DESCRIPTION
  "Velantro is an educational desktop tool with which dental clinicians and students score ten\n\
caries-risk factors and see the patient's risk of new caries lesions as a five-sector pie chart,\n\
with advice texts, patient notes and a printed report. The user interface is in Spanish.")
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
# The desktop's own file dialog on GTK desktops; KDE brings its own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme")
include(CPack)
