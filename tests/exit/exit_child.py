"""A Python program that ends with its sessions still open, for the exit tests.

Usage: exit_child.py LIBRARY RESOURCE STATES ENDING
  STATES  as for exit_child.c: idle, query, rounds, opc (comma-separated, a session each)
  ENDING  normal (the script runs to its end, status 0) or exception (an uncaught exception,
          status 1)

It loads the library with ctypes and talks to the test as exit_child.c does: "open", a line of
input, "armed", a line of input, then it ends.
"""
import ctypes
import sys

OPEN_TIMEOUT_MS = 60000
WORK = {
    "idle": b"",
    "query": b"*STB?\n",
    "rounds": b"FREQ:MODE SWE;:INIT:CONT ON\n",
    "opc": b"TRIG:SOUR EXT;:INIT;*OPC?\n",
}


def step(where):
    print(where, flush=True)
    sys.stdin.readline()


def main():
    library, resource, states, ending = sys.argv[1:5]
    visa = ctypes.CDLL(library)
    sessions = []
    for state in states.split(","):
        vi = ctypes.c_uint32(0)
        status = visa.viOpen(0, resource.encode(), 0, OPEN_TIMEOUT_MS, ctypes.byref(vi))
        if status != 0:
            sys.exit("cannot open a session for %s: %d" % (state, status))
        sessions.append((vi.value, WORK[state]))
    step("open")
    for vi, message in sessions:
        if message and visa.viWrite(vi, message, len(message), None) != 0:
            sys.exit("cannot write to session %d" % vi)
    step("armed")
    print("ending with %d sessions open" % len(sessions), end="")
    if ending == "exception":
        raise RuntimeError("ending with sessions open")


main()
