# The settings model sits below the command handlers: of the generator's own headers it may
# include only its own (scpi_gen/Model/) and the instrument link's (scpi_gen/Driver/). A model
# file that reached for a handler, the device or the command tables would tie the layers into a
# cycle; this check fails and names each such include.
# Input: -DMODEL_DIR=<scpi_gen/Model folder>
file(GLOB_RECURSE model_files "${MODEL_DIR}/*.h" "${MODEL_DIR}/*.cpp")
if(NOT model_files)
  message(FATAL_ERROR "no model files found in ${MODEL_DIR}")
endif()
set(offences "")
foreach(file IN LISTS model_files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]scpi_gen/")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "scpi_gen/(Model|Driver)/")
      file(RELATIVE_PATH name "${MODEL_DIR}" "${file}")
      string(STRIP "${line}" line)
      string(APPEND offences "\n  Model/${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "model files include headers of the layers above them:${offences}")
endif()
list(LENGTH model_files count)
message(STATUS "${count} model files include only model and link headers")
