/* A program written to the VISA standard with formatted I/O, for libqrgvisa: it finds the first
 * generator listed in QRG_RESOURCES, sets its frequency, reads it back with the output state and
 * the status byte, and says what went wrong in the library's words.
 * Usage: QRG_RESOURCES="TCPIP0::10.0.0.5::5025::SOCKET" set_frequency [frequency in Hz] */
#include <stdio.h>
#include <stdlib.h>

#include <visa.h>

static ViStatus Report(ViObject vi, ViStatus status, const char* what)
{
    if (status < VI_SUCCESS) {
        char desc[256];
        viStatusDesc(vi, status, desc);
        fprintf(stderr, "%s: %s\n", what, desc);
    }
    return status;
}

/* viClear and viReadSTB are optional here: a library that does not offer them answers
 * VI_ERROR_NIMPL_OPER, and the program goes on without them. */
static int Optional(ViSession vi, ViStatus status, const char* what)
{
    return status == VI_ERROR_NIMPL_OPER ? 0 : Report(vi, status, what) < VI_SUCCESS;
}

static int Run(ViSession vi, ViReal64 frequency)
{
    ViChar identity[256];
    ViReal64 answer = 0.0;
    ViInt32 output = -1;
    ViUInt16 statusByte = 0;
    if (Report(vi, viQueryf(vi, "*IDN?\n", "%255t", identity), "*IDN?") < VI_SUCCESS ||
        Optional(vi, viClear(vi), "viClear") ||
        Report(vi, viPrintf(vi, "FREQ %f\n", frequency), "FREQ") < VI_SUCCESS ||
        Report(vi, viQueryf(vi, "FREQ?\n", "%lf", &answer), "FREQ?") < VI_SUCCESS ||
        Report(vi, viPrintf(vi, "OUTP?\n"), "OUTP?") < VI_SUCCESS ||
        Report(vi, viScanf(vi, "%d", &output), "OUTP?") < VI_SUCCESS) {
        return 1;
    }
    printf("%sfrequency %.0f Hz, output %d\n", identity, answer, (int)output);
    const ViStatus status = viReadSTB(vi, &statusByte);
    if (Optional(vi, status, "viReadSTB")) {
        return 1;
    }
    if (status >= VI_SUCCESS) {
        printf("status byte %u\n", (unsigned)statusByte);
    }
    return 0;
}

int main(int argc, char** argv)
{
    const ViReal64 frequency = argc > 1 ? atof(argv[1]) : 2.5e9;
    ViSession rm = VI_NULL;
    if (Report(rm, viOpenDefaultRM(&rm), "viOpenDefaultRM") < VI_SUCCESS) {
        return 1;
    }
    ViFindList list = VI_NULL;
    ViUInt32 found = 0;
    ViChar name[VI_FIND_BUFLEN];
    ViSession vi = VI_NULL;
    if (Report(rm, viFindRsrc(rm, "?*::SOCKET", &list, &found, name), "viFindRsrc") < VI_SUCCESS ||
        Report(rm, viOpen(rm, name, VI_NO_LOCK, VI_TMO_IMMEDIATE, &vi), name) < VI_SUCCESS) {
        viClose(rm);
        return 1;
    }
    const int failed = Run(vi, frequency);
    viClose(vi);
    viClose(rm);
    return failed;
}
