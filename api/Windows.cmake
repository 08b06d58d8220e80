# qrgscpi.dll exports the functions of the export table by name and at their ordinals, as the
# module-definition file written from VisaExports.h lists them, and nothing else. Its import
# library is lib/qrgscpi.dll.a; QXVISA64.dll is imported by ordinal (see qxvisa/Windows.cmake).
set_target_properties(qrgscpi PROPERTIES PREFIX "" IMPORT_PREFIX "")
target_sources(qrgscpi PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/qrgscpi.def)
# The static C++ runtime must not add exports of its own.
target_link_options(qrgscpi PRIVATE -Wl,--exclude-all-symbols)
set(QRG_DEF_FILE ${CMAKE_CURRENT_BINARY_DIR}/qrgscpi.def CACHE INTERNAL "module-definition file of qrgscpi.dll")
