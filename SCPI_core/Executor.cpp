#include "SCPI_core/Executor.h"

// Placeholder until the table-driven engine lands: messages are accepted and ignored.
void ExecuteMessage(const char* /*message*/, std::size_t /*length*/, IResponseStream& /*stream*/, CGenericDevice& /*device*/) {}
