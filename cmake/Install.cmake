# What `cmake --install` puts under the prefix: the product library with the instrument VISA
# layer beside it (the library loads it from its own folder), the public header, the programs,
# and the files other builds find the library by (pkg-config and a CMake package).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS qrgscpi EXPORT qrgscpiTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS qxvisa
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/qrgvisa.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(TARGETS qx-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET qrg-shell)
  # The shell finds the library in the prefix's library folder, wherever the prefix is.
  file(RELATIVE_PATH to_lib /p/${CMAKE_INSTALL_BINDIR} /p/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(qrg-shell PROPERTIES INSTALL_RPATH "$ORIGIN/${to_lib}")
  install(TARGETS qrg-shell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

set(QRG_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qrgscpi)
install(EXPORT qrgscpiTargets NAMESPACE qrgscpi:: DESTINATION ${QRG_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/qrgscpiConfig.cmake.in
  ${PROJECT_BINARY_DIR}/qrgscpiConfig.cmake INSTALL_DESTINATION ${QRG_CMAKE_DIR})
# 0.x releases promise nothing across minor versions.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qrgscpiConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qrgscpiConfig.cmake ${PROJECT_BINARY_DIR}/qrgscpiConfigVersion.cmake
  DESTINATION ${QRG_CMAKE_DIR})

# The pkg-config file names its prefix relative to itself, so an installed tree may be moved
# (and `cmake --install --prefix` may differ from the configured prefix).
file(RELATIVE_PATH QRG_PC_TO_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" QRG_PC_TO_PREFIX "${QRG_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/qrgscpi.pc.in ${PROJECT_BINARY_DIR}/qrgscpi.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qrgscpi.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
