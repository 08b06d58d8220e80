#pragma once
// The instrument VISA library the product talks through, bound at run time.
#include "scpi_gen/Driver/InstrumentVisa.h"

// The eight functions of libqxvisa.so, loaded once by its SONAME (libqxvisa.so.0, the name a
// runtime-only install has) from the directory of the library that contains this code (or the
// lib folder beside a program's bin folder, then the loader's search path) and never unloaded.
// The library exports the same VISA names as the product itself, so it is opened local and
// bound by lookup only. When it cannot be loaded the table stays unbound and every open fails
// with VI_ERROR_SYSTEM_ERROR. On Windows the functions are imported from QXVISA64.dll by
// ordinal instead (InstrumentVisaImports.cpp).
const InstrumentVisa& InstrumentVisaLibrary();
