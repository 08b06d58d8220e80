"""The qx-sim process of a test module (the environment names it in QRG_SIM): every connection
to it is an instrument of its own. A test module takes it with
    from simulator import setUpModule, sim, tearDownModule
and finds the resource name in sim.resource while its tests run. A test that needs faults or the
instrument's trace starts a Simulator of its own with qx-sim's options."""
import os
import select
import signal
import subprocess
import threading
from typing import List, Optional

SIM_START_LIMIT_S = 30


class Simulator:
    """qx-sim --port 0 and the options given; the first line it prints is its resource name. What
    it prints afterwards (the trace, with --trace) is collected as it comes."""

    def __init__(self, *options: str) -> None:
        self.options = options
        self.process: Optional[subprocess.Popen] = None
        self.resource = ""
        self._lines: List[str] = []
        self._collector: Optional[threading.Thread] = None

    def start(self) -> None:
        self.process = subprocess.Popen(
            [os.environ["QRG_SIM"], "--port", "0", *self.options],
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
        )
        ready, _, _ = select.select([self.process.stdout], [], [], SIM_START_LIMIT_S)
        self.resource = self.process.stdout.readline().strip() if ready else ""
        if not self.resource.startswith("TCPIP0::127.0.0.1::"):
            self.stop()
            raise RuntimeError("qx-sim did not start: %r" % self.resource)
        # Read on, so that a long trace never fills the pipe and holds the simulator up.
        self._collector = threading.Thread(target=self._collect, daemon=True)
        self._collector.start()

    def _collect(self) -> None:
        for line in self.process.stdout:
            self._lines.append(line.rstrip("\n"))

    def lines(self) -> List[str]:
        """What it has printed after its resource name, so far."""
        return list(self._lines)

    def stop(self) -> None:
        if self.process is not None:
            self.process.send_signal(signal.SIGTERM)
            self.process.wait(timeout=SIM_START_LIMIT_S)
            if self._collector is not None:
                self._collector.join(SIM_START_LIMIT_S)  # it ends with the output
            self.process.stdout.close()
            self.process.stderr.close()
            self.process = None


sim = Simulator()


def setUpModule() -> None:
    sim.start()


def tearDownModule() -> None:
    sim.stop()
