#pragma once
// Advice for the usual reasons an open fails: a resource name without the ::QRG tag (as
// pasted from qx-sim's banner), the tag in lower case, no instrument at the address, an open
// that ran out of time, or the instrument layer libqxvisa.so missing beside the library.
#include <string>

#include "qrgvisa.h"

// What to do about status from opening resource, or an empty text. libraryFolder is where the
// product library lies (ProductLibraryFolder()).
std::string OpenHint(const std::string& resource, ViStatus status, const std::string& libraryFolder);

// The folder of the loaded libqrgscpi.so; empty when it cannot be told.
std::string ProductLibraryFolder();
