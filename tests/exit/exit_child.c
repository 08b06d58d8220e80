/* A program that ends with its sessions still open, for the exit tests.
 *
 * Usage: exit_child RESOURCE STATES ENDING
 *   STATES  comma-separated, one session each: idle; query (a query whose exchange with the
 *           instrument is in flight); rounds (continuous rounds running); opc (*OPC? waiting
 *           for a round that waits for a trigger); closed (asked for its identity and closed
 *           at once, so that its thread has ended before the program does)
 *   ENDING  return (from main, status 3) or exit (exit(4))
 *
 * It prints "open" once the sessions are open and "armed" once each has been given its work,
 * and after each waits for a line on standard input, so that the test can look at the
 * instrument in between. Its last words stay in the output buffer: only a normal exit writes
 * them.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qrgvisa.h"

/* Long enough that an exit that waited for a session's thread would plainly show. */
#define OPEN_TIMEOUT_MS 60000
#define MAX_SESSIONS 8

static const struct {
    const char* state;
    const char* message; /* written and never read */
} kWork[] = {
    {"idle", NULL},
    {"query", "*STB?\n"},
    {"rounds", "FREQ:MODE SWE;:INIT:CONT ON\n"},
    {"opc", "TRIG:SOUR EXT;:INIT;*OPC?\n"},
};

/* Says where it is and waits for the go-ahead. */
/* Asks for the identity and closes the session. */
static int AskAndClose(ViSession vi)
{
    char answer[256];
    ViUInt32 count = 0;
    const int asked = viWrite(vi, (ViConstBuf) "*IDN?\n", 6, NULL) == VI_SUCCESS &&
                      viRead(vi, (ViPBuf)answer, sizeof answer, &count) == VI_SUCCESS_TERM_CHAR;
    return viClose(vi) == VI_SUCCESS && asked;
}

static int Step(const char* where)
{
    char line[16];
    printf("%s\n", where);
    fflush(stdout);
    return fgets(line, sizeof line, stdin) != NULL;
}

static const char* MessageOf(const char* state)
{
    for (size_t i = 0; i < sizeof kWork / sizeof kWork[0]; ++i) {
        if (strcmp(kWork[i].state, state) == 0) {
            return kWork[i].message != NULL ? kWork[i].message : "";
        }
    }
    return NULL;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: exit_child RESOURCE STATES return|exit\n");
        return 2;
    }
    ViSession sessions[MAX_SESSIONS];
    const char* messages[MAX_SESSIONS];
    int count = 0;
    char states[128];
    snprintf(states, sizeof states, "%s", argv[2]);
    for (char* state = strtok(states, ","); state != NULL && count < MAX_SESSIONS; state = strtok(NULL, ",")) {
        const int closed = strcmp(state, "closed") == 0;
        messages[count] = MessageOf(state);
        if ((messages[count] == NULL && !closed) || viOpen(0, argv[1], VI_NO_LOCK, OPEN_TIMEOUT_MS, &sessions[count]) != VI_SUCCESS) {
            fprintf(stderr, "cannot open a session for %s\n", state);
            return 2;
        }
        if (closed && !AskAndClose(sessions[count])) {
            fprintf(stderr, "the session for %s did not answer\n", state);
            return 2;
        }
        count += closed ? 0 : 1;
    }
    if (!Step("open")) {
        return 2;
    }
    for (int i = 0; i < count; ++i) {
        if (viWrite(sessions[i], (ViConstBuf)messages[i], (ViUInt32)strlen(messages[i]), NULL) != VI_SUCCESS) {
            fprintf(stderr, "cannot write to session %d\n", i);
            return 2;
        }
    }
    if (!Step("armed")) {
        return 2;
    }
    printf("ending with %d sessions open", count);
    if (strcmp(argv[3], "exit") == 0) {
        exit(4);
    }
    return 3;
}
