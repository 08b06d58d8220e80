#pragma once
// How the shell shows bytes that came from the instrument.
#include <string>

// The bytes with every unprintable one made visible: \n, \r, \t, and \xHH for the rest
// (control bytes, DEL and bytes above 127). Printable ASCII is shown as it is.
std::string VisibleText(const std::string& bytes);
