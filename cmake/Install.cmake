# What `cmake --install` puts under the prefix: the two product libraries (libqrgscpi and the full
# VISA flavour libqrgvisa) with the instrument VISA layer beside them (each loads it from its own
# folder), the public headers, the programs, the pyvisa backend (python/CMakeLists.txt) and the
# files other builds find each library by (pkg-config and a CMake package).
#
# Four components, which are also the Debian packages (cmake/PackageDeb.cmake): Runtime (the
# versioned libraries under their SONAMEs) is all that measurement programs need; Tools (the
# programs) and Python (the pyvisa backend) run on it; Development adds the unversioned library
# links, the headers, the import libraries and the package files. Without --component all go in.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS qxvisa
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/include/qrgvisa.h ${PROJECT_SOURCE_DIR}/include/visa.h ${PROJECT_SOURCE_DIR}/include/visatype.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT Development)

install(TARGETS qx-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)
if(TARGET qrg-shell)
  # The shell finds the library in the prefix's library folder, wherever the prefix is.
  file(RELATIVE_PATH to_lib /p/${CMAKE_INSTALL_BINDIR} /p/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(qrg-shell PROPERTIES INSTALL_RPATH "$ORIGIN/${to_lib}")
  install(TARGETS qrg-shell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)
endif()

# The pkg-config files name their prefix relative to themselves, so an installed tree may be moved
# (and `cmake --install --prefix` may differ from the configured prefix). Their link flags carry
# the library folder as run path too, so that what is built with them runs without
# LD_LIBRARY_PATH wherever the prefix is.
file(RELATIVE_PATH QRG_PC_TO_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" QRG_PC_TO_PREFIX "${QRG_PC_TO_PREFIX}")
set(QRG_PC_RUN_PATH "")
if(NOT WIN32)
  set(QRG_PC_RUN_PATH "-Wl,-rpath,\${libdir} ")
endif()

# A product library, with the CMake package (find_package(NAME), target NAME::NAME) and the
# pkg-config file NAME.pc that other builds find it by.
function(qrg_install_product QRG_PACKAGE QRG_PACKAGE_DESCRIPTION)
  install(TARGETS ${QRG_PACKAGE} EXPORT ${QRG_PACKAGE}Targets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime NAMELINK_COMPONENT Development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${QRG_PACKAGE})
  install(EXPORT ${QRG_PACKAGE}Targets NAMESPACE ${QRG_PACKAGE}:: DESTINATION ${cmake_dir} COMPONENT Development)
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/packageConfig.cmake.in
    ${PROJECT_BINARY_DIR}/${QRG_PACKAGE}Config.cmake INSTALL_DESTINATION ${cmake_dir})
  # 0.x releases promise nothing across minor versions.
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/${QRG_PACKAGE}ConfigVersion.cmake
    COMPATIBILITY SameMinorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/${QRG_PACKAGE}Config.cmake ${PROJECT_BINARY_DIR}/${QRG_PACKAGE}ConfigVersion.cmake
    DESTINATION ${cmake_dir} COMPONENT Development)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/package.pc.in ${PROJECT_BINARY_DIR}/${QRG_PACKAGE}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${QRG_PACKAGE}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endfunction()

qrg_install_product(qrgscpi "VISA library that gives the signal generator an SCPI interface")
qrg_install_product(qrgvisa "the full VISA flavour of qrgscpi, for programs written to the VISA standard")
