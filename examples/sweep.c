/* Configures a frequency sweep on a generator, runs it once and checks the error queue, all
 * through the VISA functions.
 * Usage: sweep [resource]   (default TCPIP0::127.0.0.1::5025::SOCKET::QRG)
 * Exit status: 0 the sweep ran and no error was queued; 1 the generator reported errors
 * (they are printed); 2 a VISA call failed. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qrgvisa.h"

enum { SWEEP_OK = 0, SWEEP_SCPI_ERRORS = 1, SWEEP_VISA_FAILED = 2 };

/* Writes one program message; the LF completes it. */
static ViStatus send_message(ViSession vi, const char* message)
{
    char text[256];
    const int length = snprintf(text, sizeof text, "%s\n", message);
    ViUInt32 written = 0;
    return viWrite(vi, (ViConstBuf)text, (ViUInt32)length, &written);
}

/* Sends a query and reads its response without the LF. */
static ViStatus query(ViSession vi, const char* message, char* answer, ViUInt32 size)
{
    ViUInt32 count = 0;
    ViStatus status = send_message(vi, message);
    if (status < VI_SUCCESS) {
        return status;
    }
    status = viRead(vi, (ViPBuf)answer, size - 1, &count);
    if (status < VI_SUCCESS) {
        return status;
    }
    if (count > 0 && answer[count - 1] == '\n') {
        --count;
    }
    answer[count] = '\0';
    return VI_SUCCESS;
}

/* Prints every entry of the error queue; the number printed, or -1 when a VISA call failed. */
static int report_errors(ViSession vi)
{
    int errors = 0;
    for (;;) {
        char entry[256];
        const ViStatus status = query(vi, "SYST:ERR?", entry, sizeof entry);
        if (status < VI_SUCCESS) {
            fprintf(stderr, "SYST:ERR? failed: 0x%08X\n", (unsigned)status);
            return -1;
        }
        if (atoi(entry) == 0) {
            return errors;
        }
        printf("SCPI error: %s\n", entry);
        if (++errors == 100) {
            return errors; /* a queue never holds more; do not loop on a confused peer */
        }
    }
}

static int run_sweep(ViSession vi)
{
    static const char* const setup[] = {
        "*CLS", "FREQ:MODE SWE", "FREQ:STAR 1GHZ", "FREQ:STOP 2GHZ", "SWE:POIN 11", "SWE:DWEL 10MS",
    };
    char answer[64];
    size_t i;
    int errors;
    ViStatus status;

    /* 11 points of 10 ms: *OPC? answers within a second; leave room for a slow link. */
    status = viSetAttribute(vi, VI_ATTR_TMO_VALUE, 5000);
    for (i = 0; i < sizeof setup / sizeof setup[0] && status >= VI_SUCCESS; ++i) {
        status = send_message(vi, setup[i]);
    }
    if (status < VI_SUCCESS) {
        fprintf(stderr, "setting up the sweep failed: 0x%08X\n", (unsigned)status);
        return SWEEP_VISA_FAILED;
    }
    errors = report_errors(vi);
    if (errors != 0) {
        if (errors > 0) {
            printf("the sweep was not started: its settings were refused\n");
        }
        return errors < 0 ? SWEEP_VISA_FAILED : SWEEP_SCPI_ERRORS;
    }

    status = send_message(vi, "INIT");
    if (status >= VI_SUCCESS) {
        status = query(vi, "*OPC?", answer, sizeof answer); /* answers once the sweep is done */
    }
    if (status < VI_SUCCESS) {
        fprintf(stderr, "running the sweep failed: 0x%08X\n", (unsigned)status);
        return SWEEP_VISA_FAILED;
    }
    errors = report_errors(vi);
    if (errors != 0) {
        return errors < 0 ? SWEEP_VISA_FAILED : SWEEP_SCPI_ERRORS;
    }
    printf("sweep of 11 points from 1 GHz to 2 GHz complete (*OPC? answered %s)\n", answer);
    return SWEEP_OK;
}

int main(int argc, char** argv)
{
    const char* resource = argc > 1 ? argv[1] : "TCPIP0::127.0.0.1::5025::SOCKET::QRG";
    ViSession vi = 0;
    const ViStatus status = viOpen(0, resource, VI_NO_LOCK, 5000, &vi);
    int result;
    if (status != VI_SUCCESS) {
        fprintf(stderr, "viOpen(%s) failed: 0x%08X\n", resource, (unsigned)status);
        return SWEEP_VISA_FAILED;
    }
    result = run_sweep(vi);
    viClose(vi);
    return result;
}
