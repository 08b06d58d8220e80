/* A program that closes a session while another of its threads is inside viRead on it, for the
 * exit tests.
 *
 * Usage: close_child RESOURCE return|wait
 *   It opens a session, switches the RF output on, starts a thread that reads from the session
 *   (nothing has been asked, so the read waits for its whole time-out of READ_TIMEOUT_MS unless
 *   the close ends it), writes OUTP OFF and closes the session.
 *   return  returns from main right after viClose (status 3): the reading thread ends with the
 *           process, so the OUTP OFF must have reached the instrument within viClose.
 *   wait    waits for the reading thread and prints "read: STATUS after MS ms" (status 4).
 */
#include <stdio.h>
#include <string.h>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <pthread.h>
#include <time.h>
#endif

#include "qrgvisa.h"

#define OPEN_TIMEOUT_MS 60000
#define READ_TIMEOUT_MS 20000
/* Ample for the reading thread to be inside viRead when the session is closed. */
#define READER_START_MS 200

static ViSession g_vi;
static ViStatus g_readStatus;
static unsigned long g_readMs;

static unsigned long NowMs(void)
{
#if defined(_WIN32)
    return (unsigned long)GetTickCount();
#else
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (unsigned long)now.tv_sec * 1000ul + (unsigned long)(now.tv_nsec / 1000000);
#endif
}

static void Pause(unsigned ms)
{
#if defined(_WIN32)
    Sleep(ms);
#else
    const struct timespec pause = {(time_t)(ms / 1000), (long)(ms % 1000) * 1000000L};
    nanosleep(&pause, NULL);
#endif
}

static void ReadOnce(void)
{
    char answer[64];
    ViUInt32 count = 0;
    const unsigned long start = NowMs();
    g_readStatus = viRead(g_vi, (ViPBuf)answer, sizeof answer, &count);
    g_readMs = NowMs() - start;
}

#if defined(_WIN32)
typedef HANDLE Thread;
static unsigned __stdcall ReaderBody(void* unused)
{
    (void)unused;
    ReadOnce();
    return 0;
}
static int StartReader(Thread* thread)
{
    *thread = (HANDLE)_beginthreadex(NULL, 0, ReaderBody, NULL, 0, NULL);
    return *thread != NULL;
}
static void JoinReader(Thread thread)
{
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
static void LeaveReader(Thread thread)
{
    CloseHandle(thread);
}
#else
typedef pthread_t Thread;
static void* ReaderBody(void* unused)
{
    (void)unused;
    ReadOnce();
    return NULL;
}
static int StartReader(Thread* thread)
{
    return pthread_create(thread, NULL, ReaderBody, NULL) == 0;
}
static void JoinReader(Thread thread)
{
    pthread_join(thread, NULL);
}
static void LeaveReader(Thread thread)
{
    pthread_detach(thread);
}
#endif

static int Send(const char* message)
{
    ViUInt32 count = 0;
    return viWrite(g_vi, (ViConstBuf)message, (ViUInt32)strlen(message), &count) == VI_SUCCESS;
}

int main(int argc, char** argv)
{
    char answer[64];
    ViUInt32 count = 0;
    Thread reader;
    if (argc != 3 || (strcmp(argv[2], "return") != 0 && strcmp(argv[2], "wait") != 0)) {
        fprintf(stderr, "usage: close_child RESOURCE return|wait\n");
        return 2;
    }
    if (viOpen(0, argv[1], VI_NO_LOCK, OPEN_TIMEOUT_MS, &g_vi) != VI_SUCCESS ||
        viSetAttribute(g_vi, VI_ATTR_TMO_VALUE, READ_TIMEOUT_MS) != VI_SUCCESS) {
        fprintf(stderr, "cannot open a session\n");
        return 2;
    }
    if (!Send("OUTP ON;SYST:ERR?\n") || viRead(g_vi, (ViPBuf)answer, sizeof answer, &count) != VI_SUCCESS_TERM_CHAR) {
        fprintf(stderr, "cannot switch the output on\n");
        return 2;
    }
    if (!StartReader(&reader)) {
        fprintf(stderr, "cannot start the reading thread\n");
        return 2;
    }
    Pause(READER_START_MS);
    if (!Send("OUTP OFF\n") || viClose(g_vi) != VI_SUCCESS) {
        fprintf(stderr, "cannot close the session\n");
        return 2;
    }
    if (strcmp(argv[2], "return") == 0) {
        LeaveReader(reader); /* to end with the process, wherever it is */
        return 3;
    }
    JoinReader(reader);
    printf("read: 0x%08lX after %lu ms\n", (unsigned long)g_readStatus, g_readMs);
    return 4;
}
