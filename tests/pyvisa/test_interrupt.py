"""Ctrl-C during a read that waits without limit (timeout=None, a round waiting for its
trigger) raises KeyboardInterrupt in the program, and the session goes on: a child Python
process is sent SIGINT while it waits, against a qx-sim process."""
import select
import signal
import subprocess
import sys
import time
import unittest

from simulator import setUpModule, sim, tearDownModule  # noqa: F401 (unittest runs them)

LIMIT_S = 60

# argv: the resource name and qx-sim's process id (SIGUSR1 fires a trigger).
_CHILD = """
import os, signal, sys
import pyvisa

rm = pyvisa.ResourceManager("@qrg")
gen = rm.open_resource(sys.argv[1], read_termination="\\n")
gen.timeout = None
gen.write("TRIG:SOUR EXT;:INIT;*OPC?")
try:
    print("waiting", flush=True)
    print("answered " + gen.read())
except KeyboardInterrupt:
    print("interrupted")
print("timeout", gen.timeout)
# The round still waits for its trigger; once it has one, the answer comes late.
gen.timeout = 100
for _ in range(300):
    os.kill(int(sys.argv[2]), signal.SIGUSR1)
    try:
        print("late " + gen.read())
        break
    except pyvisa.errors.VisaIOError:
        pass
print("then " + gen.query("SYST:ERR?"))
gen.close()
rm.close()
"""


class CtrlC(unittest.TestCase):
    def test_ctrl_c_ends_a_wait_without_limit_and_leaves_the_session_usable(self):
        child = subprocess.Popen(
            [sys.executable, "-c", _CHILD, sim.resource, str(sim.process.pid)],
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
        )
        try:
            ready, _, _ = select.select([child.stdout], [], [], LIMIT_S)
            self.assertTrue(ready, "the child did not start its read")
            self.assertEqual(child.stdout.readline(), "waiting\n")
            time.sleep(0.5)  # well into the read
            child.send_signal(signal.SIGINT)
            out, err = child.communicate(timeout=LIMIT_S)
        finally:
            if child.poll() is None:
                child.kill()
                child.communicate()
        self.assertEqual(out, 'interrupted\ntimeout inf\nlate +1\nthen +0,"No error"\n', err)
        self.assertEqual(child.returncode, 0, err)


if __name__ == "__main__":
    unittest.main()
