"""Drives libqrgvisa through pyvisa's own ctypes backend, given only the library's path, as a
pyvisa user would: resource manager, listing, resource information, a session with terminations
and a time limit, query, close.

Usage: pyvisa_flavour.py LIBRARY RESOURCE   (QRG_RESOURCES lists RESOURCE among others)
Fails (exit 1, the reasons on stderr) when a call answers wrongly.
"""
import sys

import pyvisa
from pyvisa import constants, errors

library_path, resource = sys.argv[1:3]
problems = []


def check(what, actual, expected):
    if actual != expected:
        problems.append("%s: %r, expected %r" % (what, actual, expected))


rm = pyvisa.ResourceManager(library_path)
tagged = resource + "::QRG"
check("listed sockets", rm.list_resources("?*::SOCKET"), (tagged, "TCPIP0::10.0.0.5::5025::SOCKET::QRG"))
check("listed by pyvisa's default query", rm.list_resources(), ())
check("resource information", tuple(rm.resource_info(resource.lower())),
      (constants.InterfaceType.tcpip, 0, "SOCKET", tagged, None))

inst = rm.open_resource(resource, read_termination="\n", timeout=3000)
check("class pyvisa picked", type(inst).__name__, "TCPIPSocket")
check("time limit", inst.timeout, 3000)
check("resource name", inst.resource_name, tagged)
check("identity", inst.query("*IDN?").split(",")[0], "Quendrix")
check("a list of numbers", inst.query_ascii_values("FREQ?"), [20005000000.0])
inst.timeout = None  # VI_TMO_INFINITE
check("no time limit", inst.timeout, float("inf"))
inst.close()
try:
    inst.query("*IDN?")
    problems.append("a query after close succeeded")
except errors.InvalidSession:
    pass

# A session pyvisa does not keep track of: only the library can close it with the manager.
visalib = rm.visalib
left_open, _ = rm.open_bare_resource(resource)
rm.close()
try:
    visalib.write(left_open, b"*IDN?\n")
    problems.append("closing the resource manager left its session open")
except errors.VisaIOError as error:
    check("a session of a closed manager", error.error_code, constants.StatusCode.error_invalid_object)

if problems:
    sys.exit("\n".join(problems))
print("pyvisa drove libqrgvisa")
