# Settings of the Windows build (cmake --preset windows), kept apart from the rest.

# Windows 7 is the oldest target: WSAPoll and inet_pton need Vista or later. The lean header set
# and NOMINMAX keep <windows.h> from defining min, max and the rarely used APIs as macros.
add_compile_definitions(_WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX)

# Test programs are listed when ctest runs, not at build time, so that building needs no wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The ordinal the export table (api/VisaExports.h) gives name.
function(qrg_visa_ordinal name out_var)
  qrg_export_pairs(${PROJECT_SOURCE_DIR}/api/VisaExports.h pairs)
  foreach(pair IN LISTS pairs)
    if(pair MATCHES "^${name} ([0-9]+)$")
      set(${out_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${name} is not in the export table")
endfunction()

# The INTERFACE target <target> that links an import library through which programs import the
# functions of a DLL by ordinal only: dlltool makes it (lib/<library>) from def, a
# module-definition file whose exports all carry NONAME.
function(qrg_ordinal_import_library target library def)
  set(import_library ${CMAKE_ARCHIVE_OUTPUT_DIRECTORY}/${library})
  add_custom_command(OUTPUT ${import_library}
    COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --output-lib ${import_library}
    DEPENDS ${def}
    COMMENT "Import library ${library} (by ordinal only)")
  add_custom_target(${target}_library DEPENDS ${import_library})
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${import_library})
  add_dependencies(${target} ${target}_library)
endfunction()

# GoogleTest cross-built from Debian's sources (libgtest-dev only ships Linux libraries); it
# defines the target names find_package(GTest) gives. Its headers count as system headers, so
# that our warning flags do not apply to them.
macro(qrg_add_googletest)
  set(QRG_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the Windows build")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${QRG_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endmacro()
