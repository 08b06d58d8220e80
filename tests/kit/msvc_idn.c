/* The identity example as a program of the MSVC toolchain would link it: against the kit's
 * qrgscpi.lib, built for the x86_64-pc-windows-msvc target and linked by lld-link. Without the
 * MSVC C runtime, which is not to be had here, it brings its own entry point and writes with the
 * few kernel32 functions it declares itself (.ci/windows-kit makes their import library).
 * Usage: msvc_idn RESOURCE; prints the identity line, exit status 0 on success. */
#include "qrgvisa.h"

typedef void* Handle;

__declspec(dllimport) char* __stdcall GetCommandLineA(void);
__declspec(dllimport) Handle __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(Handle file, const void* data, unsigned long size, unsigned long* written,
                                              void* overlapped);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);

#define STANDARD_OUTPUT ((unsigned long)-11)
#define STANDARD_ERROR ((unsigned long)-12)

static unsigned long Length(const char* text)
{
    unsigned long n = 0;
    while (text[n] != '\0') {
        ++n;
    }
    return n;
}

static void Write(unsigned long stream, const char* text, unsigned long size)
{
    unsigned long written = 0;
    WriteFile(GetStdHandle(stream), text, size, &written, 0);
}

/* The last word of the command line (a resource name has no blanks), in place. */
static char* LastWord(char* line)
{
    unsigned long end = Length(line);
    while (end > 0 && line[end - 1] == ' ') {
        line[--end] = '\0';
    }
    unsigned long start = end;
    while (start > 0 && line[start - 1] != ' ') {
        --start;
    }
    return line + start;
}

void __stdcall Start(void)
{
    const char* resource = LastWord(GetCommandLineA());
    ViSession vi = 0;
    ViStatus status = viOpen(0, resource, VI_NO_LOCK, 5000, &vi);
    if (status < VI_SUCCESS) {
        Write(STANDARD_ERROR, "viOpen failed\n", 14);
        ExitProcess(1);
    }
    ViUInt32 count = 0;
    status = viWrite(vi, (ViConstBuf) "*IDN?\n", 6, &count);
    char answer[256];
    if (status >= VI_SUCCESS) {
        status = viRead(vi, (ViPBuf)answer, sizeof answer, &count);
    }
    if (status >= VI_SUCCESS) {
        Write(STANDARD_OUTPUT, answer, count);
    } else {
        Write(STANDARD_ERROR, "*IDN? failed\n", 13);
    }
    viClose(vi);
    ExitProcess(status >= VI_SUCCESS ? 0 : 1);
}
