# The product libraries (libqrgscpi, libqrgvisa) are both built from one export table,
# api/VisaExports.h: a header that lists every exported VISA function on a line of its own,
# QRG_EXPORT(name, ordinal, ...). These functions read it and give a shared library exactly its
# exports.

# The table's functions as "name ordinal" pairs, in the table's order.
function(qrg_export_pairs table out_var)
  file(STRINGS ${table} lines REGEX "^QRG_EXPORT\\(")
  set(pairs "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^QRG_EXPORT\\(([A-Za-z0-9_]+), ([0-9]+)" _ "${line}")
    list(APPEND pairs "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
  endforeach()
  set(${out_var} ${pairs} PARENT_SCOPE)
endfunction()

# Makes the shared library target export the functions of table and nothing else, by name and,
# on Windows, at their ordinals. Writes beside the target's build files: <target>.map (the Linux
# version script), <target>.def (the Windows module-definition file) and exports.txt (the names,
# one a line, for the tests). On Linux the library is lib<target>.so.<major> (the SONAME programs
# record) with the development link lib<target>.so, and loads the instrument VISA layer from its
# own folder at run time; on Windows it is <target>.dll with the import library <target>.dll.a.
function(qrg_product_library target table)
  qrg_export_pairs(${table} pairs)
  set(version_script "{\n  global:\n")
  set(def_file "LIBRARY ${target}.dll\nEXPORTS\n")
  set(names "")
  foreach(pair IN LISTS pairs)
    string(REPLACE " " ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 ordinal)
    string(APPEND version_script "    ${name};\n")
    string(APPEND def_file "  ${name} @${ordinal}\n")
    string(APPEND names "${name}\n")
  endforeach()
  string(APPEND version_script "  local:\n    *;\n};\n")
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  file(WRITE ${dir}/${target}.map "${version_script}")
  file(WRITE ${dir}/${target}.def "${def_file}")
  file(WRITE ${dir}/exports.txt "${names}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})

  if(WIN32)
    set_target_properties(${target} PROPERTIES PREFIX "" IMPORT_PREFIX "")
    target_sources(${target} PRIVATE ${dir}/${target}.def)
    # The static C++ runtime must not add exports of its own.
    target_link_options(${target} PRIVATE -Wl,--exclude-all-symbols)
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} LINK_DEPENDS ${dir}/${target}.map)
  target_link_options(${target} PRIVATE -Wl,--version-script=${dir}/${target}.map)
  if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
    # Sanitizer runtimes are resolved from the executable, so only plain builds can insist.
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  add_dependencies(${target} qxvisa)
endfunction()
