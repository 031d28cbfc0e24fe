# cmake --install: the desktop application with the programs and the archive it
# runs beside, a launcher entry and the MIME type of result files, so that a
# double-clicked .qk4 opens in the application. The programs go to bin/, the
# archive to share/quillmark (the resource directory beside the program
# directory). The entry names the installed program by its full path, worked
# out at install time so that a --prefix given then is honoured.
include(GNUInstallDirs)
set(QM_DESKTOP_DATA ${PROJECT_SOURCE_DIR}/src/interface/desktop/data)
install(TARGETS Quillmark quillmark4 quillmark_x86_64 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${QM_BIN_DIR}/quillmark.qmar DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmark)
install(FILES ${QM_DESKTOP_DATA}/quillmark-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME quillmark.xml)
install(FILES ${QM_DESKTOP_DATA}/quillmark.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(CODE "
  set(QM_INSTALL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${QM_DESKTOP_DATA}/quillmark.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/quillmark.desktop\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/quillmark.desktop\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
