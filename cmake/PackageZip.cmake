# The Windows kit: one zip with everything a Windows user needs beside the installed files
# (cmake/Install.cmake): the example programs (sources in examples/, programs in bin/ beside the
# DLLs they load), the module-definition files and import libraries for MSVC next to MinGW's, the
# command reference and README-windows.txt. Built by `cmake --workflow --preset windows-kit`
# into build/windows/kit/.
if(NOT WIN32)
  return()
endif()

# MSVC's linker takes import libraries in the short-import format, which llvm-dlltool writes from
# the same module-definition files the DLLs are built with (Debian's llvm package).
find_program(QRG_LLVM_DLLTOOL NAMES llvm-dlltool llvm-dlltool-16 llvm-dlltool-15 llvm-dlltool-14
  DOC "llvm-dlltool, which makes the kit's MSVC import libraries")
set(msvc_libraries "")
if(QRG_LLVM_DLLTOOL)
  foreach(def IN ITEMS ${QRG_DEF_FILE} ${QRGVISA_DEF_FILE})
    get_filename_component(name ${def} NAME_WE)
    set(library ${CMAKE_ARCHIVE_OUTPUT_DIRECTORY}/${name}.lib)
    add_custom_command(OUTPUT ${library}
      COMMAND ${QRG_LLVM_DLLTOOL} -m i386:x86-64 -d ${def} -l ${library}
      DEPENDS ${def}
      COMMENT "MSVC import library of ${name}.dll")
    list(APPEND msvc_libraries ${library})
  endforeach()
  add_custom_target(qrg_msvc_import_libraries ALL DEPENDS ${msvc_libraries})
else()
  message(WARNING "llvm-dlltool not found: the Windows kit will lack the MSVC import libraries (.lib)")
endif()

install(FILES ${QRG_DEF_FILE} ${QRGVISA_DEF_FILE} ${QXVISA_DEF} ${msvc_libraries}
  ${VISA64_DEF} ${CMAKE_ARCHIVE_OUTPUT_DIRECTORY}/libvisa64.a
  DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)

get_property(example_programs DIRECTORY ${PROJECT_SOURCE_DIR}/examples PROPERTY BUILDSYSTEM_TARGETS)
install(TARGETS ${example_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Runtime)
file(GLOB example_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.c ${PROJECT_SOURCE_DIR}/examples/*.py)
install(FILES ${example_sources} DESTINATION examples COMPONENT Development)
install(FILES ${PROJECT_SOURCE_DIR}/docs/commands.md DESTINATION doc COMPONENT Runtime)
install(FILES ${PROJECT_SOURCE_DIR}/docs/windows-kit.txt DESTINATION . RENAME README-windows.txt COMPONENT Runtime)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME qrgscpi)
set(CPACK_PACKAGE_VENDOR qrgscpi)
set(CPACK_PACKAGE_FILE_NAME qrgscpi-${PROJECT_VERSION}-win64)
# All components in one zip, under one top folder; the programs and DLLs without their debug
# information, which only this build's developers read.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
