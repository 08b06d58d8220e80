"""pyvisa's write never loses bytes silently: ten frequency lists of 2500 points (27.5 KB each,
275 KB against the library's 160 KB input queue) and then OUTP OFF, from one thread. With time
enough every write takes everything and the instrument sees the output switched off; when the
time-out comes first a write raises it, and an upload is taken whole or not at all. Each test
runs its own qx-sim, whose trace shows what reached the instrument."""
import time
import unittest
from typing import Any, Callable

import pyvisa
from pyvisa import constants, errors
from simulator import Simulator

UPLOADS = 10
POINTS = 2500
NO_ERROR = '+0,"No error"'
TRACE_LIMIT_S = 30


def list_upload(n: int) -> str:
    """LIST:FREQ with 2500 frequencies of ten digits each, different for each upload."""
    return "LIST:FREQ " + ",".join(str(1000000000 + i * 100000 + n) for i in range(POINTS))


class ListUploads(unittest.TestCase):
    def start(self, *options: str) -> pyvisa.resources.MessageBasedResource:
        """A qx-sim of this test's own, tracing, and a resource on it with the output on."""
        self.sim = Simulator("--trace", *options)
        self.sim.start()
        self.addCleanup(self.sim.stop)
        self.rm = pyvisa.ResourceManager("@qrg")
        self.addCleanup(self.rm.close)
        inst = self.rm.open_resource(self.sim.resource, read_termination="\n")
        inst.timeout = 30000
        self.assertEqual(inst.query("OUTP ON;SYST:ERR?"), NO_ERROR)
        return inst

    def output_settings(self) -> list:
        """The output states the instrument's RF output has been set to, in order."""
        requests = [line for line in self.sim.lines() if "> QX_SET P_RF_OUT2" in line]
        return [line.split("] ")[1].split(",")[0] for line in requests]

    def list_chunks(self) -> int:
        return sum(1 for line in self.sim.lines() if "> QX_SET P_FREQUENCY_LIST2" in line)

    def assertTraceShows(self, read: Callable[[], Any], expected: Any) -> None:
        """read() gives expected once the trace has come through the pipe."""
        deadline = time.monotonic() + TRACE_LIMIT_S
        while read() != expected and time.monotonic() < deadline:
            time.sleep(0.01)
        self.assertEqual(read(), expected)

    def test_with_time_enough_every_upload_is_taken_and_the_output_off_arrives(self):
        inst = self.start()
        for n in range(UPLOADS):
            message = list_upload(n)
            self.assertEqual(inst.write(message), len(message) + len(inst.write_termination))
        inst.write("OUTP OFF")
        self.assertEqual(inst.query("LIST:FREQ:POIN?;:SYST:ERR?"), "2500;" + NO_ERROR)
        self.assertTraceShows(lambda: self.output_settings()[-2:], ["1", "0"])

    def test_a_write_the_time_out_cuts_short_raises_and_leaves_no_piece(self):
        # In list mode each upload travels to the instrument in chunks of 165 points, and the
        # first chunk (after the one-point list that the switch to list mode sends) takes it 2 s:
        # meanwhile the input queue stays full.
        inst = self.start("--fault", "QX_SET/P_FREQUENCY_LIST2:delay=2000:times=1:skip=1")
        self.assertEqual(inst.query("FREQ:MODE LIST;SYST:ERR?"), NO_ERROR)
        inst.timeout = 50
        timed_out = 0
        for n in range(UPLOADS):
            try:
                inst.write(list_upload(n))
            except errors.VisaIOError as error:
                self.assertEqual(error.error_code, constants.StatusCode.error_timeout)
                timed_out += 1
        self.assertGreaterEqual(timed_out, 1)
        inst.write("OUTP OFF")  # a short message still finds room
        inst.timeout = 30000
        self.assertEqual(inst.query("SYST:ERR?"), NO_ERROR)  # nothing torn ran
        self.assertTraceShows(lambda: self.output_settings()[-2:], ["1", "0"])
        # The switch to list mode sent one chunk; each upload that was taken sent all of its own.
        self.assertEqual(self.list_chunks(), 1 + (UPLOADS - timed_out) * -(-POINTS // 165))


if __name__ == "__main__":
    unittest.main()
