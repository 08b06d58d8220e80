/* A program written to the VISA standard, for libqrgvisa: it opens the default resource manager,
 * finds the generators listed in QRG_RESOURCES, asks each for its identity and prints it, and
 * says what went wrong in the library's words.
 * Usage: QRG_RESOURCES="TCPIP0::10.0.0.5::5025::SOCKET" find_idn [expression]   (default ?*::SOCKET) */
#include <stdio.h>
#include <string.h>

#include <visa.h>

static int Failed(ViObject vi, ViStatus status, const char* what)
{
    char desc[256];
    viStatusDesc(vi, status, desc);
    fprintf(stderr, "%s: %s\n", what, desc);
    return 1;
}

static int Identify(ViSession rm, const char* name)
{
    ViSession vi = VI_NULL;
    ViStatus status = viOpen(rm, name, VI_NO_LOCK, VI_TMO_IMMEDIATE, &vi);
    if (status < VI_SUCCESS) {
        return Failed(rm, status, name);
    }
    char answer[256];
    ViUInt32 count = 0;
    status = viWrite(vi, (ViConstBuf) "*IDN?\n", 6, &count);
    if (status >= VI_SUCCESS) {
        status = viRead(vi, (ViPBuf)answer, sizeof answer, &count);
    }
    if (status < VI_SUCCESS) {
        Failed(vi, status, name);
    } else {
        printf("%s: %.*s", name, (int)count, answer);
    }
    viClose(vi);
    return status < VI_SUCCESS;
}

int main(int argc, char** argv)
{
    ViSession rm = VI_NULL;
    ViStatus status = viOpenDefaultRM(&rm);
    if (status < VI_SUCCESS) {
        return Failed(rm, status, "viOpenDefaultRM");
    }
    ViFindList list = VI_NULL;
    ViUInt32 found = 0;
    char name[VI_FIND_BUFLEN];
    status = viFindRsrc(rm, argc > 1 ? argv[1] : "?*::SOCKET", &list, &found, name);
    if (status < VI_SUCCESS) {
        Failed(rm, status, "viFindRsrc");
        viClose(rm);
        return 1;
    }
    int failures = 0;
    for (ViUInt32 i = 0; i < found; ++i) {
        if (i > 0 && viFindNext(list, name) < VI_SUCCESS) {
            break;
        }
        failures += Identify(rm, name);
    }
    viClose(rm); /* closes the find list too */
    return failures != 0;
}
