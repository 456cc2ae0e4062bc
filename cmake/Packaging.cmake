# A Debian package of the program: "cpack" in the build folder (or "scripts/dev package") writes
# package/ombrel_<version>_<arch>.deb. The package installs under /usr whatever the build's prefix is;
# the program finds its data and helper relative to itself.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ombrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ombrel developers")
set(CPACK_PACKAGE_CONTACT "The Ombrel developers <maintainers@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "talking character in the notification area")
# Debian shows the description as it is written: lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Ombrel shows an animated character that talks: it greets you at start-up,"
    "says the time, reads aloud what you type and plays little animations. It"
    "watches the CD drive, plays Video CDs, and runs a time-of-day alarm that"
    "shuts down, restarts or opens an application after a spoken and shown"
    "warning.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/ombrel/ombrel)
# The libraries the programs link come from dpkg-shlibdeps; listed here is only what they load at run time:
# the voice, and Qt's window-system plugins, X and offscreen, and Wayland, without which a session with no
# XWayland shows nothing at all.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data, qt6-qpa-plugins, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, dbus-user-session, qt6-translations-l10n")
# A Video CD player brings a whole codec stack (370 MB more on a minimal system) for discs few still have.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "mpv | vlc")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
