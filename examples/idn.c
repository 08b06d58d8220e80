/* Opens a session on a generator, asks for its identity and prints the answer.
 * Usage: idn [resource]   (default TCPIP0::127.0.0.1::5025::SOCKET::QRG) */
#include <stdio.h>
#include <string.h>

#include "qrgvisa.h"

int main(int argc, char** argv)
{
    const char* resource = argc > 1 ? argv[1] : "TCPIP0::127.0.0.1::5025::SOCKET::QRG";
    ViSession vi = 0;
    ViStatus status = viOpen(0, resource, VI_NO_LOCK, 5000, &vi);
    if (status != VI_SUCCESS) {
        fprintf(stderr, "viOpen(%s) failed: 0x%08X\n", resource, (unsigned)status);
        return 1;
    }
    const char* query = "*IDN?\n";
    ViUInt32 count = 0;
    status = viWrite(vi, (ViConstBuf)query, (ViUInt32)strlen(query), &count);
    char answer[256] = {0};
    if (status == VI_SUCCESS) {
        status = viRead(vi, (ViPBuf)answer, sizeof answer - 1, &count);
    }
    if (status == VI_SUCCESS || status == VI_SUCCESS_TERM_CHAR) {
        printf("%s: %.*s", resource, (int)count, answer);
    } else {
        fprintf(stderr, "*IDN? failed: 0x%08X\n", (unsigned)status);
    }
    viClose(vi);
    return status == VI_SUCCESS || status == VI_SUCCESS_TERM_CHAR ? 0 : 1;
}
