# The Debian packages, one for each install component (cmake/Install.cmake), built by CPack from
# this build tree as it stands (`cmake --workflow --preset packages`):
#
#   libqrgscpi0         Runtime      libqrgscpi.so.0, libqrgvisa.so.0 and libqxvisa.so.0
#   libqrgscpi-dev      Development  headers, pkg-config files, CMake packages, development links
#   qrgscpi-tools       Tools        qrg-shell and qx-sim, with their manual pages
#   python3-pyvisa-qrg  Python       the pyvisa backend (Architecture: all)
#
# One runtime package carries the three libraries: they are released together under one version
# and one SONAME major, so their SONAMEs always change together, and each product library loads
# libqxvisa.so.0 from its own folder at run time, a dependency no tool can see. The libraries
# lie where this build installs them, /usr/lib, not in the multiarch folder: so the backend,
# which serves every architecture, reaches them by the same relative path everywhere.
# cmake/PackageDebFiles.cmake adds what Debian expects beside the installed files.
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development Tools Python)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps its debug information; the packages do not.
set(CPACK_STRIP_FILES ON)

set(QRG_DEB_MAINTAINER "qrgscpi developers <qrgscpi@example.org>" CACHE STRING
  "Maintainer named in the Debian packages and their changelogs")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QRG_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies on system libraries are what dpkg-shlibdeps finds; those between our packages
# are exact versions, as the packages are built together.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Where dpkg-shlibdeps finds our libraries, which the tools link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libqrgscpi0)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# The shlibs file tells packages built against the libraries which package they need; the
# trigger has the loader's cache brought up to date.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/deb/triggers)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "VISA libraries giving the signal generator an SCPI interface
libqrgscpi drives a microwave signal generator that speaks a packet
protocol over TCP through the VISA functions, with SCPI program messages.
libqrgvisa is its full VISA flavour, in which programs written to the VISA
standard run unchanged. libqxvisa is the instrument VISA layer both load.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libqrgscpi-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "development files of the qrgscpi VISA libraries
The headers qrgvisa.h, visa.h and visatype.h, the development links of
libqrgscpi and libqrgvisa, and the files other builds find them by:
pkg-config (qrgscpi, qrgvisa) and CMake packages (find_package).")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME qrgscpi-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION electronics)
set(CPACK_COMPONENT_TOOLS_DEPENDS Runtime)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "SCPI console and simulated signal generator
qrg-shell is an interactive SCPI console for the generator, through libqrgscpi;
it also runs scripts. qx-sim simulates the generator on a TCP port, for trying
programs without the instrument.")

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-pyvisa-qrg)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3, python3-pyvisa")
set(CPACK_COMPONENT_PYTHON_DEPENDS Runtime)
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "pyvisa backend for the qrgscpi VISA libraries
pyvisa_qrg lets pyvisa programs reach the generator through libqrgscpi or its
full VISA flavour: pyvisa.ResourceManager('@qrg').")

# What the files script needs to know of this build.
set(CPACK_QRG_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_QRG_PYTHON_DIR ${QRG_PYTHON_DIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageDebFiles.cmake)
