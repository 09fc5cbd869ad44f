# What `cmake --install` puts where, and the packages CPack makes of it.
#  - The Linux build (the native preset): stvor-cli with its man page, the
#    Windows program with the `stvor` launcher that opens it under Wine, the
#    desktop entry, the icons and the user guide; CPack makes the Debian
#    package stvor_<version>_amd64.deb. The Windows program comes from a
#    win32 build: STVOR_WINDOWS_EXE=<win32 build>/app/Stvor.exe.
#  - The Windows build (the win32 preset): Stvor.exe, stvor-cli.exe, the user
#    guide, stvor.html and SHA256SUMS; CPack makes stvor-<version>-win32.zip.
#  - Both carry the browser edition's page from a wasm build:
#    STVOR_WEB_PAGE=<wasm build>/web/stvor.html.
# scripts/test, tests/package and scripts/release set both; the install
# stops with a message naming the variable when one is missing.
include(GNUInstallDirs)

# stvor_install_built_file(VARIABLE PRESET TARGET PATH DESTINATION): the
# file that VARIABLE names, made by another preset's build (at PATH in its
# build folder), installed; an unset variable or a missing file stops the
# install and says how to make it.
function(stvor_install_built_file variable preset target path destination)
    set(file "${${variable}}")
    set(how "build the ${preset} preset (cmake --preset ${preset} && cmake --build --preset ${preset} --target ${target}) and configure this build with -D${variable}=<${preset} build>/${path}")
    install(CODE "
        if(\"${file}\" STREQUAL \"\")
            message(FATAL_ERROR \"${variable} is not set: ${how}\")
        elseif(NOT EXISTS \"${file}\")
            message(FATAL_ERROR \"${file} (${variable}) is missing: ${how}\")
        endif()")
    if(file)
        install(FILES ${file} DESTINATION ${destination})
    endif()
endfunction()

set(STVOR_WEB_PAGE "" CACHE FILEPATH
    "The browser edition's page that the packages carry (<wasm build>/web/stvor.html)")

set(STVOR_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(STVOR_GUIDE ${PROJECT_SOURCE_DIR}/docs/user-guide-ru.md)

set(CPACK_PACKAGE_NAME stvor)
set(CPACK_PACKAGE_VENDOR "Stvor developers")
set(CPACK_PACKAGE_CONTACT "Stvor developers <stvor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for a navigational leading line")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_SOURCE_GENERATOR "")
# A package's files in the order of their names, whoever builds it.
set(CPACK_ARCHIVE_THREADS 1)

# The wasm build makes no package of its own: its page goes into the others.
if(EMSCRIPTEN)
    return()
endif()

if(WIN32)
    install(TARGETS Stvor stvor-cli RUNTIME DESTINATION .)
    install(FILES ${STVOR_GUIDE} DESTINATION . RENAME user-guide-ru.txt)
    # The licence under a name that Windows opens in a text editor.
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
    stvor_install_built_file(STVOR_WEB_PAGE wasm stvor_page web/stvor.html .)
    # The checksums of what the zip holds, made in the tree being packed.
    install(CODE [[
        set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
        set(sums "")
        foreach(file Stvor.exe stvor-cli.exe user-guide-ru.txt stvor.html LICENSE.txt)
            file(SHA256 "${root}/${file}" sum)
            string(APPEND sums "${sum}  ${file}\n")
        endforeach()
        file(WRITE "${root}/SHA256SUMS" "${sums}")
    ]])
    set(CPACK_GENERATOR ZIP)
    set(CPACK_SYSTEM_NAME win32)
    set(CPACK_PACKAGE_FILE_NAME stvor-${PROJECT_VERSION}-win32)
    include(CPack)
    return()
endif()

if(NOT UNIX)
    return()
endif()

set(STVOR_WINDOWS_EXE "" CACHE FILEPATH
    "The Stvor.exe that the Linux packages carry (<win32 build>/app/Stvor.exe)")
set(STVOR_EXE_DESTINATION ${CMAKE_INSTALL_LIBDIR}/stvor)
file(RELATIVE_PATH STVOR_EXE_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${STVOR_EXE_DESTINATION}/Stvor.exe)
set(STVOR_PAGE_DESTINATION ${CMAKE_INSTALL_DATADIR}/stvor)
file(RELATIVE_PATH STVOR_PAGE_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${STVOR_PAGE_DESTINATION}/stvor.html)

set(generated ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${STVOR_PACKAGING}/stvor.in ${generated}/stvor @ONLY)
configure_file(${STVOR_PACKAGING}/changelog.in ${generated}/changelog @ONLY)
# Manual pages and the changelog gzipped without a time stamp, as Debian has them.
foreach(page stvor-cli.1 stvor.1)
    configure_file(${STVOR_PACKAGING}/${page}.in ${generated}/${page} @ONLY)
endforeach()
find_program(STVOR_GZIP gzip REQUIRED)
set(gzipped)
foreach(file stvor-cli.1 stvor.1 changelog)
    add_custom_command(OUTPUT ${generated}/${file}.gz
        COMMAND ${STVOR_GZIP} -9nc ${generated}/${file} > ${generated}/${file}.gz
        DEPENDS ${generated}/${file} VERBATIM)
    list(APPEND gzipped ${generated}/${file}.gz)
endforeach()
add_custom_target(stvor_packaging_files ALL DEPENDS ${gzipped})

install(TARGETS stvor-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${generated}/stvor DESTINATION ${CMAKE_INSTALL_BINDIR})
# A Windows program for Wine: read, never executed by the system itself.
stvor_install_built_file(STVOR_WINDOWS_EXE win32 Stvor app/Stvor.exe ${STVOR_EXE_DESTINATION})
# The browser edition: one page that any browser opens from disk.
stvor_install_built_file(STVOR_WEB_PAGE wasm stvor_page web/stvor.html ${STVOR_PAGE_DESTINATION})
install(FILES ${generated}/stvor-cli.1.gz ${generated}/stvor.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${STVOR_PACKAGING}/stvor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/app/res/icons/stvor-${size}x${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME stvor.png)
endforeach()
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/stvor)
install(FILES ${STVOR_GUIDE} ${STVOR_PACKAGING}/copyright ${generated}/changelog.gz
        DESTINATION ${docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Wine, 32-bit, for the window, and its fonts for the window's own typeface:
# recommended, not required, since stvor-cli and the browser edition need
# neither, and `stvor` offers the page where Wine is missing. apt installs
# them with the package unless told not to. "8.0~" and not "8.0": Debian's
# own Wine 8 is 8.0~repack-4, which a plain 8.0 ranks above. zenity shows
# the first start's wait when there is no terminal, xwininfo tells the
# launcher when the window is up, and xdg-open opens the page.
# sensible-browser, the launcher's way to the browser where xdg-open is not.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "sensible-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "wine (>= 8.0~), wine32 (>= 8.0~), fonts-wine, zenity, x11-utils, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Stvor computes the two figures of a leading line, the pair of marks a ship's
officer keeps in line to stay on a track: the distance between the front and
the rear mark, from the range of the line, the critical horizontal angle and
the allowed lateral deviation; and the vertical angle of the line, from the
heights of the marks and of the observer's eye.
.
The package holds the Windows program with the stvor command that opens its
window under Wine, in a prefix of its own; the browser edition, the same
window in a web browser with no Wine (stvor --web); and stvor-cli, the same
calculations on the command line for scripts and CSV tables.
.
Stvor is free software under the MIT licence.")
include(CPack)
