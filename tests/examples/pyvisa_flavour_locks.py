"""Locks of libqrgvisa through pyvisa's own ctypes backend, given only the library's path: an
exclusive lock bars another session until unlocked, a shared lock's key lets a second session
in and keeps a third out, an exclusive open is refused while another session holds the lock,
and closing the holder lets go of it.

Usage: pyvisa_flavour_locks.py LIBRARY RESOURCE
Fails (exit 1, the reasons on stderr) when a call answers wrongly.
"""
import sys

import pyvisa
from pyvisa import constants, errors

library_path, resource = sys.argv[1:3]
problems = []
LOCKED = constants.StatusCode.error_resource_locked


def check(what, actual, expected):
    if actual != expected:
        problems.append("%s: %r, expected %r" % (what, actual, expected))


def refused(what, call, expected=LOCKED):
    try:
        call()
        problems.append("%s succeeded" % what)
    except errors.VisaIOError as error:
        check(what, error.error_code, expected)


rm = pyvisa.ResourceManager(library_path)
first, second, third = (rm.open_resource(resource, read_termination="\n", timeout=200) for _ in range(3))

first.lock_excl()
check("lock state seen by another session", second.lock_state, constants.AccessModes.exclusive_lock)
refused("a query beside an exclusive lock", lambda: second.query("*OPC?"))
check("the holder's query", first.query("*OPC?"), "+1")
first.unlock()
check("a query once unlocked", second.query("*OPC?"), "+1")
refused("unlocking without a lock", second.unlock, constants.StatusCode.error_session_not_locked)

key = first.lock()
check("a key was made", bool(key), True)
check("the key joins the lock", second.lock(requested_key=key), key)
check("a sharer's query", second.query("*OPC?"), "+1")
refused("another key", lambda: third.lock(timeout=100, requested_key="not the key"))
refused("a query outside the shared lock", lambda: third.query("*OPC?"))
with second.lock_context():  # a sharer takes the exclusive lock too
    refused("the other sharer's query beside it", lambda: first.query("*OPC?"))
first.unlock()
second.unlock()
check("no lock left", third.lock_state, constants.AccessModes.no_lock)

second.lock_excl()
refused("an exclusive open beside a lock",
        lambda: rm.open_resource(resource, access_mode=constants.AccessModes.exclusive_lock, open_timeout=100))
second.close()
exclusive = rm.open_resource(resource, access_mode=constants.AccessModes.exclusive_lock, open_timeout=100)
check("an exclusive open once the holder closed", first.lock_state, constants.AccessModes.exclusive_lock)
exclusive.close()
check("closing let go of the lock", first.lock_state, constants.AccessModes.no_lock)
rm.close()

if problems:
    sys.exit("\n".join(problems))
print("pyvisa locked through libqrgvisa")
