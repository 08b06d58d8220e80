"""Drives libqrgvisa through pyvisa's own ctypes backend, given only the library's path, as a
pyvisa user would: resource manager, listing, resource information, a session with terminations
and a time limit, query, the status byte, a trigger, service requests through the event queue and
through a handler, clear() after a time-out, close.

Usage: pyvisa_flavour.py LIBRARY RESOURCE   (QRG_RESOURCES lists RESOURCE among others)
Fails (exit 1, the reasons on stderr) when a call answers wrongly.
"""
import sys
import threading
import time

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
inst.timeout = 3000

# The status byte: a response waiting (MAV) shows, and reading it takes nothing.
check("status byte", inst.read_stb(), 0)
inst.write("*IDN?")
deadline = time.monotonic() + 30
while inst.read_stb() != 16 and time.monotonic() < deadline:
    time.sleep(0.001)
check("status byte with a response waiting", inst.read_stb(), 16)
check("the response polled for", inst.read().split(",")[0], "Quendrix")

# The bus trigger does what TRIG does: while the rounds follow one another it is ignored.
inst.write("INIT:CONT ON")
inst.assert_trigger()
check("a trigger ignored", inst.query("SYST:ERR?"), '-211,"Trigger ignored"')
inst.write("INIT:CONT OFF")

# Service requests: *SRE 16 asks for one when a response waits.
SRQ = constants.EventType.service_request
inst.write("*SRE 16")
inst.enable_event(SRQ, constants.EventMechanism.queue)
inst.write("*IDN?")
waited = inst.wait_on_event(SRQ, 30000)
check("event waited for", waited.event.event_type, SRQ)
check("status byte of the request", inst.read_stb(), 64 + 16)
inst.read()
inst.disable_event(SRQ, constants.EventMechanism.queue)

heard = threading.Event()
calls = []


def on_request(session, event_type, context, user_handle):
    calls.append((session, event_type))
    heard.set()
    return constants.StatusCode.success


user_handle = inst.install_handler(SRQ, on_request)
inst.enable_event(SRQ, constants.EventMechanism.handler)
inst.write("*IDN?")
check("handler called", heard.wait(30), True)
check("what the handler was given", calls[:1], [(inst.session, SRQ)])
inst.read()
inst.uninstall_handler(SRQ, on_request, user_handle)

# clear() after a time-out: *OPC? waits for a round that waits for its trigger; after clear()
# the next query gets its own answer, not the one given up.
inst.write("*SRE 0;:TRIG:SOUR EXT;:INIT")
inst.timeout = 300
try:
    inst.query("*OPC?")
    problems.append("*OPC? answered while its round waited for a trigger")
except errors.VisaIOError as error:
    check("a query that timed out", error.error_code, constants.StatusCode.error_timeout)
inst.timeout = 3000
inst.clear()
check("the query after clear()", inst.query("*IDN?").split(",")[0], "Quendrix")
check("the one after it", inst.query("SYST:ERR?"), '+0,"No error"')

inst.enable_event(SRQ, constants.EventMechanism.queue)  # close() switches every event off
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
