/* A program written to the VISA standard, for libqrgvisa: it asks the generator for its identity,
 * shows that a device clear discards an answer nobody read, then, holding an exclusive lock,
 * waits for the service request the generator raises when an answer is ready. It says what went
 * wrong in the library's words.
 * Usage: service_request TCPIP0::10.0.0.5::5025::SOCKET */
#include <stdio.h>

#include <visa.h>

/* Returns whether status is an error, after printing it. */
static int Failed(ViObject vi, ViStatus status, const char* what)
{
    if (status >= VI_SUCCESS) {
        return 0;
    }
    char desc[256];
    viStatusDesc(vi, status, desc);
    fprintf(stderr, "%s: %s\n", what, desc);
    return 1;
}

static int Identify(ViSession vi)
{
    ViChar identity[256];
    if (Failed(vi, viQueryf(vi, "*IDN?\n", "%255t", identity), "*IDN?")) {
        return 1;
    }
    printf("identity: %s", identity);
    return 0;
}

/* A query whose answer is never read, then a device clear: the next query gets its own answer. */
static int ClearUnreadAnswer(ViSession vi)
{
    ViInt32 complete = 0;
    if (Failed(vi, viPrintf(vi, "*IDN?\n"), "*IDN?") || Failed(vi, viClear(vi), "viClear") ||
        Failed(vi, viQueryf(vi, "*OPC?\n", "%d", &complete), "*OPC?")) {
        return 1;
    }
    printf("after the device clear *OPC? answers %d\n", (int)complete);
    return complete != 1;
}

/* *SRE 16 asks for a service request once an answer waits to be read. */
static int WaitForServiceRequest(ViSession vi)
{
    ViEventType type = 0;
    ViEvent event = VI_NULL;
    ViUInt16 statusByte = 0;
    ViChar identity[256];
    if (Failed(vi, viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE, VI_NULL), "viEnableEvent") ||
        Failed(vi, viPrintf(vi, "*SRE 16;*IDN?\n"), "*SRE 16") ||
        Failed(vi, viWaitOnEvent(vi, VI_EVENT_SERVICE_REQ, 10000, &type, &event), "viWaitOnEvent") ||
        Failed(vi, viReadSTB(vi, &statusByte), "viReadSTB") || Failed(vi, viClose(event), "viClose(event)") ||
        Failed(vi, viScanf(vi, "%255t", identity), "*IDN?") || Failed(vi, viPrintf(vi, "*SRE 0\n"), "*SRE 0") ||
        Failed(vi, viDisableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE), "viDisableEvent")) {
        return 1;
    }
    printf("service request: status byte %u\n", (unsigned)statusByte);
    return type != VI_EVENT_SERVICE_REQ || (statusByte & 0x40) == 0;
}

static int Locked(ViSession vi)
{
    if (Failed(vi, viLock(vi, VI_EXCLUSIVE_LOCK, 5000, VI_NULL, VI_NULL), "viLock")) {
        return 1;
    }
    const int failed = WaitForServiceRequest(vi);
    return Failed(vi, viUnlock(vi), "viUnlock") || failed;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: service_request <resource name>\n");
        return 2;
    }
    ViSession rm = VI_NULL;
    ViSession vi = VI_NULL;
    if (Failed(VI_NULL, viOpenDefaultRM(&rm), "viOpenDefaultRM")) {
        return 1;
    }
    const int failed = Failed(rm, viOpen(rm, argv[1], VI_NO_LOCK, 10000, &vi), argv[1]) ||
                       Failed(vi, viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000), "VI_ATTR_TMO_VALUE") ||
                       Identify(vi) || ClearUnreadAnswer(vi) || Locked(vi);
    viClose(rm); /* closes vi with it */
    return failed;
}
