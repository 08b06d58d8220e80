#pragma once
// The device the product's sessions get.
#include <memory>

class CGenericDevice;
class CIOBuffer;

std::unique_ptr<CGenericDevice> MakeDefaultDevice(CIOBuffer& session);
