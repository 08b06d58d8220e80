"""Drives a session through pyvisa's own ctypes wrapper of a VISA library, as an application
that uses pyvisa would, against libqrgscpi.

Usage: pyvisa_session.py LIBRARY RESOURCE EXPORT_LIST
Fails (exit 1, the reason on stderr) when pyvisa cannot bind a function it knows, or a call
answers wrongly.
"""
import sys
import warnings

from pyvisa import constants, errors
from pyvisa.ctwrapper.highlevel import IVIVisaLibrary

library_path, resource, export_list = sys.argv[1:4]
problems = []


def check(what, actual, expected):
    if actual != expected:
        problems.append("%s: %r, expected %r" % (what, actual, expected))


def fails_with(what, code, call, *args):
    try:
        call(*args)
    except errors.VisaIOError as error:
        check(what, error.error_code, code)
    else:
        problems.append("%s: succeeded, expected %s" % (what, code))


lib = IVIVisaLibrary(library_path)

# pyvisa binds every VISA function it knows by name; each must be there with its signature.
check("functions pyvisa could not bind", lib.lib._functions_failed, [])
with open(export_list) as names:
    exported = set(names.read().split())
unknown = sorted(exported - set(lib.lib._functions))
if unknown:
    print("exported, not known to pyvisa: %s" % " ".join(unknown))

# No resource manager: the high-level ResourceManager cannot be used, viOpen takes session 0.
fails_with("viOpenDefaultRM", constants.StatusCode.error_system_error, lib.open_default_resource_manager)

session, status = lib.open(0, resource, constants.AccessModes.no_lock, 5000)
check("open", status, constants.StatusCode.success)

check("default time limit", lib.get_attribute(session, constants.VI_ATTR_TMO_VALUE),
      (1000, constants.StatusCode.success))
check("set time limit", lib.set_attribute(session, constants.VI_ATTR_TMO_VALUE, 2500),
      constants.StatusCode.success)
check("time limit", lib.get_attribute(session, constants.VI_ATTR_TMO_VALUE)[0], 2500)
check("termination character", lib.get_attribute(session, constants.VI_ATTR_TERMCHAR)[0], 10)

check("write", lib.write(session, b"*IDN?\n"), (6, constants.StatusCode.success))
identity, status = lib.read(session, 1024)
check("read *IDN?", (identity.endswith(b"\n"), identity.count(b"\n"), status),
      (True, 1, constants.StatusCode.success_termination_character_read))

lib.write(session, b"BOGUS:HEADER\n")
lib.write(session, b"SYST:ERR:COUN?;:SYST:ERR?\n")
check("read the error queue", lib.read(session, 1024),
      (b'1;-113,"Undefined header"\n', constants.StatusCode.success_termination_character_read))

lib.write(session, b"SYST:ERR:COUN?\n")
with warnings.catch_warnings():
    warnings.simplefilter("ignore", errors.VisaIOWarning)  # pyvisa warns of VI_SUCCESS_MAX_CNT
    check("a read smaller than the response", lib.read(session, 1),
          (b"0", constants.StatusCode.success_max_count_read))
check("the rest of it", lib.read(session, 1024), (b"\n", constants.StatusCode.success_termination_character_read))

fails_with("a function that is not implemented", constants.StatusCode.error_nonimplemented_operation,
           lib.clear, session)
check("close", lib.close(session), constants.StatusCode.success)
fails_with("write after close", constants.StatusCode.error_invalid_object, lib.write, session, b"*IDN?\n")

if problems:
    sys.exit("\n".join(problems))
print("pyvisa drove a session through %d bound functions" % len(lib.lib._functions))
