/*
 * visatype.h - the basic types of the VISA standard, for libqrgvisa and libqrgscpi.
 *
 * Names and sizes are those the VISA standard gives, declared here from scratch over the
 * fixed-width types of <stdint.h>: the 32-bit types are 32 bits on every platform, and the types
 * that carry an address or an attribute value are as wide as a pointer.
 */
#ifndef QRG_VISATYPE_H
#define QRG_VISATYPE_H

#include <stdarg.h>
#include <stdint.h>

/* Calling conventions: the platform's standard one for the functions and for event handlers,
 * the C one for the functions with a variable argument list. */
#if defined(_WIN32)
#define _VI_FUNC __stdcall
#define _VI_FUNCC __cdecl
#define _VI_FUNCH __stdcall
#else
#define _VI_FUNC
#define _VI_FUNCC
#define _VI_FUNCH
#endif
#define _VI_FAR
#define _VI_PTR *
#define _VI_SIGNED signed

typedef uint64_t ViUInt64;
typedef int64_t ViInt64;
typedef uint32_t ViUInt32;
typedef int32_t ViInt32;
typedef uint16_t ViUInt16;
typedef int16_t ViInt16;
typedef uint8_t ViUInt8;
typedef int8_t ViInt8;
typedef char ViChar;
typedef unsigned char ViByte;
typedef void* ViAddr;
typedef float ViReal32;
typedef double ViReal64;
typedef ViUInt16 ViBoolean;

typedef ViUInt64* ViPUInt64;
typedef ViInt64* ViPInt64;
typedef ViUInt32* ViPUInt32;
typedef ViInt32* ViPInt32;
typedef ViUInt16* ViPUInt16;
typedef ViInt16* ViPInt16;
typedef ViUInt8* ViPUInt8;
typedef ViInt8* ViPInt8;
typedef ViChar* ViPChar;
typedef ViByte* ViPByte;
typedef ViAddr* ViPAddr;
typedef ViReal32* ViPReal32;
typedef ViReal64* ViPReal64;
typedef ViBoolean* ViPBoolean;

/* Arrays are passed as pointers to their first element. */
typedef ViUInt64* ViAUInt64;
typedef ViInt64* ViAInt64;
typedef ViUInt32* ViAUInt32;
typedef ViInt32* ViAInt32;
typedef ViUInt16* ViAUInt16;
typedef ViInt16* ViAInt16;
typedef ViUInt8* ViAUInt8;
typedef ViInt8* ViAInt8;
typedef ViChar* ViAChar;
typedef ViByte* ViAByte;
typedef ViAddr* ViAAddr;
typedef ViReal32* ViAReal32;
typedef ViReal64* ViAReal64;
typedef ViBoolean* ViABoolean;

/* Text and byte buffers. */
typedef ViChar* ViString;
typedef const ViChar* ViConstString;
typedef ViChar* ViPString; /* the same as ViString: a buffer the function writes text into */
typedef ViString* ViAString;
typedef ViString ViRsrc;
typedef ViConstString ViConstRsrc;
typedef ViString ViPRsrc;
typedef ViString* ViARsrc;
typedef ViByte* ViBuf;
typedef ViByte* ViPBuf;
typedef const ViByte* ViConstBuf;
typedef ViByte** ViABuf;

/* Status values, versions, objects and sessions. */
typedef ViInt32 ViStatus;
typedef ViStatus* ViPStatus;
typedef ViStatus* ViAStatus;
typedef ViUInt32 ViVersion;
typedef ViVersion* ViPVersion;
typedef ViVersion* ViAVersion;
typedef ViUInt32 ViObject;
typedef ViObject* ViPObject;
typedef ViObject* ViAObject;
typedef ViObject ViSession;
typedef ViSession* ViPSession;
typedef ViSession* ViASession;
typedef ViUInt32 ViAttr;
typedef ViAttr* ViPAttr;
typedef ViAttr* ViAAttr;

#define VI_NULL 0
#define VI_TRUE 1
#define VI_FALSE 0

#endif /* QRG_VISATYPE_H */
