#pragma once
// The identity an application reads with *IDN?: maker, the instrument's type and its serial
// number, the last two as the instrument's files hold them.
#include <string>

#include "scpi_gen/Driver/InstrumentLink.h"

constexpr const char* kIdentityMaker = "Quendrix";
constexpr const char* kTypeFile = "\\fram\\type.txt";
constexpr const char* kSerialFile = "\\fram\\serial.txt";

// "Quendrix,<type>,<serial>"; a file that cannot be read leaves its field empty.
std::string BuildIdentity(CInstrumentLink& link);
