"""The qx-sim process of a test module (the environment names it in QRG_SIM): every connection
to it is an instrument of its own. A test module takes it with
    from simulator import setUpModule, sim, tearDownModule
and finds the resource name in sim.resource while its tests run."""
import os
import select
import signal
import subprocess
from typing import Optional

SIM_START_LIMIT_S = 30


class Simulator:
    """qx-sim --port 0; the first line it prints is its resource name."""

    def __init__(self) -> None:
        self.process: Optional[subprocess.Popen] = None
        self.resource = ""

    def start(self) -> None:
        self.process = subprocess.Popen(
            [os.environ["QRG_SIM"], "--port", "0"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True
        )
        ready, _, _ = select.select([self.process.stdout], [], [], SIM_START_LIMIT_S)
        self.resource = self.process.stdout.readline().strip() if ready else ""
        if not self.resource.startswith("TCPIP0::127.0.0.1::"):
            self.stop()
            raise RuntimeError("qx-sim did not start: %r" % self.resource)

    def stop(self) -> None:
        if self.process is not None:
            self.process.send_signal(signal.SIGTERM)
            self.process.communicate(timeout=SIM_START_LIMIT_S)
            self.process = None


sim = Simulator()


def setUpModule() -> None:
    sim.start()


def tearDownModule() -> None:
    sim.stop()
