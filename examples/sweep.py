#!/usr/bin/env python3
"""Configures a frequency sweep on a generator, runs it once and checks the error queue,
through the library's VISA functions called with ctypes.

Usage: sweep.py [--library PATH] [RESOURCE]
The library is PATH, else $QRG_LIBRARY, else libqrgscpi.so found the usual way.
Exit status: 0 the sweep ran and no error was queued; 1 the generator reported errors
(they are printed); 2 a VISA call failed.
"""
import argparse
import ctypes
import ctypes.util
import os
import sys

VI_SUCCESS = 0
VI_NO_LOCK = 0
VI_ATTR_TMO_VALUE = 0x3FFF001A

ViStatus = ctypes.c_int32
ViSession = ctypes.c_uint32
ViUInt32 = ctypes.c_uint32
# An attribute value is as wide as a pointer.
ViAttrState = ctypes.c_uint64 if ctypes.sizeof(ctypes.c_void_p) == 8 else ctypes.c_uint32

SETUP = ["*CLS", "FREQ:MODE SWE", "FREQ:STAR 1GHZ", "FREQ:STOP 2GHZ", "SWE:POIN 11", "SWE:DWEL 10MS"]


class VisaError(Exception):
    def __init__(self, call, status):
        super().__init__("%s failed: 0x%08X" % (call, status & 0xFFFFFFFF))


def load_library(path):
    path = path or os.environ.get("QRG_LIBRARY") or ctypes.util.find_library("qrgscpi")
    if not path:
        sys.exit("libqrgscpi.so not found: pass --library or set QRG_LIBRARY")
    lib = ctypes.CDLL(path)
    lib.viOpen.argtypes = [ViSession, ctypes.c_char_p, ViUInt32, ViUInt32, ctypes.POINTER(ViSession)]
    lib.viClose.argtypes = [ViSession]
    lib.viWrite.argtypes = [ViSession, ctypes.c_char_p, ViUInt32, ctypes.POINTER(ViUInt32)]
    lib.viRead.argtypes = [ViSession, ctypes.c_char_p, ViUInt32, ctypes.POINTER(ViUInt32)]
    lib.viSetAttribute.argtypes = [ViSession, ViUInt32, ViAttrState]
    for function in (lib.viOpen, lib.viClose, lib.viWrite, lib.viRead, lib.viSetAttribute):
        function.restype = ViStatus
    return lib


class Generator:
    def __init__(self, lib, resource):
        self.lib = lib
        self.vi = ViSession()
        # There is no resource-manager session: viOpen takes any value, here 0.
        status = lib.viOpen(0, resource.encode(), VI_NO_LOCK, 5000, ctypes.byref(self.vi))
        if status != VI_SUCCESS:
            raise VisaError("viOpen(%s)" % resource, status)

    def close(self):
        self.lib.viClose(self.vi)

    def set_timeout(self, milliseconds):
        self.check("viSetAttribute", self.lib.viSetAttribute(self.vi, VI_ATTR_TMO_VALUE, milliseconds))

    def send(self, message):
        data = (message + "\n").encode()
        written = ViUInt32()
        self.check("viWrite", self.lib.viWrite(self.vi, data, len(data), ctypes.byref(written)))

    def query(self, message):
        self.send(message)
        buffer = ctypes.create_string_buffer(4096)
        count = ViUInt32()
        self.check("viRead", self.lib.viRead(self.vi, buffer, len(buffer), ctypes.byref(count)))
        return buffer.raw[: count.value].decode(errors="replace").rstrip("\n")

    def report_errors(self):
        """Prints every entry of the error queue; returns how many there were."""
        errors = 0
        while errors < 100:  # a queue never holds more; do not loop on a confused peer
            entry = self.query("SYST:ERR?")
            code = entry.split(",")[0].strip()
            if not code.lstrip("+-").isdigit() or int(code) == 0:
                break
            print("SCPI error: %s" % entry)
            errors += 1
        return errors

    @staticmethod
    def check(call, status):
        if status < VI_SUCCESS:
            raise VisaError(call, status)


def run_sweep(generator):
    generator.set_timeout(5000)  # 11 points of 10 ms, with room for a slow link
    for message in SETUP:
        generator.send(message)
    if generator.report_errors():
        print("the sweep was not started: its settings were refused")
        return 1
    generator.send("INIT")
    answer = generator.query("*OPC?")  # answers once the sweep is done
    if generator.report_errors():
        return 1
    print("sweep of 11 points from 1 GHz to 2 GHz complete (*OPC? answered %s)" % answer)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", help="path of libqrgscpi.so")
    parser.add_argument("resource", nargs="?", default="TCPIP0::127.0.0.1::5025::SOCKET::QRG")
    args = parser.parse_args()
    lib = load_library(args.library)
    try:
        generator = Generator(lib, args.resource)
    except VisaError as error:
        print(error, file=sys.stderr)
        return 2
    try:
        return run_sweep(generator)
    except VisaError as error:
        print(error, file=sys.stderr)
        return 2
    finally:
        generator.close()


if __name__ == "__main__":
    sys.exit(main())
