#!/usr/bin/env python3
"""Configures a frequency sweep on a generator, runs it once and checks the error queue,
through pyvisa and the library's pyvisa backend (pyvisa_qrg).

Usage: sweep.py [--library PATH] [RESOURCE]
The backend finds the library itself (installed beside it, or $QRG_LIBRARY); --library names it.
Exit status: 0 the sweep ran and no error was queued; 1 the generator reported errors
(they are printed); 2 a VISA call failed.
"""
import argparse
import sys

import pyvisa

SETUP = ["*CLS", "FREQ:MODE SWE", "FREQ:STAR 1GHZ", "FREQ:STOP 2GHZ", "SWE:POIN 11", "SWE:DWEL 10MS"]


def report_errors(generator):
    """Prints every entry of the error queue; returns how many there were."""
    errors = 0
    while errors < 100:  # a queue never holds more; do not loop on a confused peer
        entry = generator.query("SYST:ERR?")
        code = entry.split(",")[0].strip()
        if not code.lstrip("+-").isdigit() or int(code) == 0:
            break
        print("SCPI error: %s" % entry)
        errors += 1
    return errors


def run_sweep(generator):
    generator.timeout = 5000  # 11 points of 10 ms, with room for a slow link
    for message in SETUP:
        generator.write(message)
    if report_errors(generator):
        print("the sweep was not started: its settings were refused")
        return 1
    generator.write("INIT")
    answer = generator.query("*OPC?")  # answers once the sweep is done
    if report_errors(generator):
        return 1
    print("sweep of 11 points from 1 GHz to 2 GHz complete (*OPC? answered %s)" % answer)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--library", help="path of libqrgscpi.so")
    parser.add_argument("resource", nargs="?", default="TCPIP0::127.0.0.1::5025::SOCKET")
    args = parser.parse_args()
    try:
        rm = pyvisa.ResourceManager((args.library or "") + "@qrg")
    except (OSError, ValueError, pyvisa.errors.LibraryError) as error:
        print("cannot load the library: %s" % error, file=sys.stderr)
        return 2
    try:
        with rm.open_resource(args.resource, read_termination="\n", write_termination="\n") as generator:
            return run_sweep(generator)
    except pyvisa.VisaIOError as error:
        print("%s: %s" % (args.resource, error), file=sys.stderr)
        return 2
    finally:
        rm.close()


if __name__ == "__main__":
    sys.exit(main())
