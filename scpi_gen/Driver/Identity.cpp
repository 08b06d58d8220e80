/*
 * Joins the fixed maker name with the type and serial file contents, separated by commas.
 */
#include "scpi_gen/Driver/Identity.h"

#include "scpi_gen/Driver/InstrumentFile.h"

std::string BuildIdentity(CInstrumentLink& link)
{
    return std::string(kIdentityMaker) + "," + ReadInstrumentFile(link, kTypeFile) + "," +
           ReadInstrumentFile(link, kSerialFile);
}
