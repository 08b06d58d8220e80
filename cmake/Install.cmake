# What `cmake --install` puts under the prefix: the product library with the instrument VISA
# layer beside it (the library loads it from its own folder), the public header, the programs,
# the pyvisa backend (python/CMakeLists.txt) and the files other builds find the library by
# (pkg-config and a CMake package).
#
# Two components: Runtime (the versioned libraries under their SONAMEs, the programs, the
# backend) is all that measurement programs need; Development adds the unversioned library
# links, the header, the import library and the package files. Without --component both go in.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS qrgscpi EXPORT qrgscpiTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS qxvisa
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/include/qrgvisa.h ${PROJECT_SOURCE_DIR}/include/visa.h ${PROJECT_SOURCE_DIR}/include/visatype.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)

install(TARGETS qx-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
if(TARGET qrg-shell)
  # The shell finds the library in the prefix's library folder, wherever the prefix is.
  file(RELATIVE_PATH to_lib /p/${CMAKE_INSTALL_BINDIR} /p/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(qrg-shell PROPERTIES INSTALL_RPATH "$ORIGIN/${to_lib}")
  install(TARGETS qrg-shell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
endif()

set(QRG_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/qrgscpi)
install(EXPORT qrgscpiTargets NAMESPACE qrgscpi:: DESTINATION ${QRG_CMAKE_DIR} COMPONENT Development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/qrgscpiConfig.cmake.in
  ${PROJECT_BINARY_DIR}/qrgscpiConfig.cmake INSTALL_DESTINATION ${QRG_CMAKE_DIR})
# 0.x releases promise nothing across minor versions.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/qrgscpiConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/qrgscpiConfig.cmake ${PROJECT_BINARY_DIR}/qrgscpiConfigVersion.cmake
  DESTINATION ${QRG_CMAKE_DIR} COMPONENT Development)

# The pkg-config file names its prefix relative to itself, so an installed tree may be moved
# (and `cmake --install --prefix` may differ from the configured prefix). Its link flags carry
# the library folder as run path too, so that what is built with them runs without
# LD_LIBRARY_PATH wherever the prefix is.
file(RELATIVE_PATH QRG_PC_TO_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" QRG_PC_TO_PREFIX "${QRG_PC_TO_PREFIX}")
set(QRG_PC_RUN_PATH "")
if(NOT WIN32)
  set(QRG_PC_RUN_PATH "-Wl,-rpath,\${libdir} ")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/qrgscpi.pc.in ${PROJECT_BINARY_DIR}/qrgscpi.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qrgscpi.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
