# QXVISA64.dll: the same layer over Winsock. It exports the eight functions by name and at the
# VISA standard's ordinals (taken from the export table); the product imports them by ordinal
# only, through an import library that dlltool makes from a NONAME module-definition file. The
# import names carry a prefix of their own because the product exports the VISA names itself.
set_target_properties(qxvisa PROPERTIES OUTPUT_NAME QXVISA64 PREFIX "")

set(export_def "LIBRARY QXVISA64.dll\nEXPORTS\n")
set(import_def "LIBRARY QXVISA64.dll\nEXPORTS\n")
foreach(name IN LISTS QXVISA_EXPORTS)
  qrg_visa_ordinal(${name} ordinal)
  string(APPEND export_def "  ${name} @${ordinal}\n")
  string(APPEND import_def "  qxvisa_${name} @${ordinal} NONAME\n")
endforeach()
set(QXVISA_DEF ${CMAKE_CURRENT_BINARY_DIR}/QXVISA64.def)
set(QXVISA_IMPORT_DEF ${CMAKE_CURRENT_BINARY_DIR}/QXVISA64-imports.def)
file(CONFIGURE OUTPUT ${QXVISA_DEF} CONTENT "${export_def}")
file(CONFIGURE OUTPUT ${QXVISA_IMPORT_DEF} CONTENT "${import_def}")
target_sources(qxvisa PRIVATE ${QXVISA_DEF})
set(QXVISA_DEF ${QXVISA_DEF} CACHE INTERNAL "module-definition file of QXVISA64.dll")

qrg_ordinal_import_library(qxvisa64_imports libqxvisa64-imports.a ${QXVISA_IMPORT_DEF})
# Whatever links the imports runs with QXVISA64.dll beside it.
add_dependencies(qxvisa64_imports qxvisa)
