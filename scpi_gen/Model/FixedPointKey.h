#pragma once
// The key of a value that the instrument holds as a fixed-point number, for answers that read it
// back (NumberKey): two numbers stand for the same value when they encode to the same steps.
#include "SCPI_core/NumberText.h"
#include "scpi_gen/Driver/ValueCodec.h"

template <unsigned Scale>
double FixedPointKey(double value)
{
    return FixedPointSteps(value, Scale);
}
