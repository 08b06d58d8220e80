# Warnings for every target of ours: on, and treated as errors so they stay clean.
add_library(qrg_warnings INTERFACE)
target_compile_options(qrg_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  "$<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor;-Wold-style-cast>" -Wcast-align
  "$<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>"
  -Werror)
