"""Opens through pyvisa that fail for the usual reasons say what to do, in the very words
qrg-shell prints for the same name (QRG_SHELL in the environment names it).

Port 1 on the loopback refuses connections at once."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from typing import Dict, Optional

import pyvisa
from pyvisa import errors
from pyvisa.constants import StatusCode
from pyvisa_qrg import OpenFailure

SHELL_LIMIT_S = 120
_SHELL_PREFIX = "qrg-shell: "

# Opens the name in sys.argv[1] and prints the failure's status and hint.
_OPEN_IN_CHILD = """
import sys
import pyvisa
try:
    pyvisa.ResourceManager("@qrg").open_resource(sys.argv[1])
except pyvisa.errors.VisaIOError as failure:
    print(failure.abbreviation)
    print(getattr(failure, "hint", "no hint: " + str(failure)))
"""


def shell_hint(resource: str, environment: Optional[Dict[str, str]] = None) -> str:
    """The advice qrg-shell gives when it cannot open resource."""
    run = subprocess.run(
        [os.environ["QRG_SHELL"], "-c", "*IDN?", resource],
        capture_output=True,
        text=True,
        timeout=SHELL_LIMIT_S,
        env=environment,
    )
    advice = [line for line in run.stderr.splitlines() if line.startswith(_SHELL_PREFIX)][1:]
    return advice[0][len(_SHELL_PREFIX) :] if advice else "no advice in: " + run.stderr


class OpenHints(unittest.TestCase):
    def test_names_and_addresses_get_the_shells_advice(self):
        rm = pyvisa.ResourceManager("@qrg")
        cases = [
            (
                "TCPIP0::127.0.0.1::1::SOCKET::qrg",
                StatusCode.error_invalid_resource_name,
                "the tag is upper case: TCPIP0::127.0.0.1::1::SOCKET::QRG",
            ),
            (
                "TCPIP0::127.0.0.1::1::INSTR",
                StatusCode.error_invalid_resource_name,
                "the generator is a SOCKET resource, not an INSTR one: TCPIP0::127.0.0.1::1::SOCKET::QRG",
            ),
            (
                "TCPIP0::127.0.0.1::1::SOCKET",
                StatusCode.error_resource_not_found,
                "no instrument answered at that address, or it refused the start-up: is the generator (or qx-sim) running there, and is the "
                "port right?",
            ),
        ]
        for name, status, hint in cases:
            with self.subTest(name):
                with self.assertRaises(OpenFailure) as raised:
                    rm.open_resource(name)
                self.assertIsInstance(raised.exception, errors.VisaIOError)  # what pyvisa users catch
                self.assertEqual(raised.exception.error_code, status)
                self.assertEqual(raised.exception.hint, hint)
                self.assertIn("cannot open %s: %s" % (name, hint), str(raised.exception))
                # The shell is given the tag where the backend would add it.
                self.assertEqual(shell_hint(name if "::SOCKET::" in name.upper() else name + "::QRG"), hint)
        rm.close()

    def test_a_missing_instrument_layer_is_named_as_the_shell_names_it(self):
        # The library alone in a folder of its own, loaded by a fresh interpreter so that the
        # copy is the library it loads.
        with tempfile.TemporaryDirectory() as folder:
            library = shutil.copy(os.environ["QRG_LIBRARY"], folder)
            child = subprocess.run(
                [sys.executable, "-c", _OPEN_IN_CHILD, "TCPIP0::127.0.0.1::1::SOCKET"],
                capture_output=True,
                text=True,
                timeout=SHELL_LIMIT_S,
                env=dict(os.environ, QRG_LIBRARY=library),
            )
            hint = (
                "the instrument layer libqxvisa.so.0 is missing: it must lie in %s, beside the library "
                "(cmake --install puts both there)" % folder
            )
            self.assertEqual(child.stdout, "VI_ERROR_SYSTEM_ERROR\n%s\n" % hint, child.stderr)
            beside_it = dict(os.environ, LD_LIBRARY_PATH=folder)
            self.assertEqual(shell_hint("TCPIP0::127.0.0.1::1::SOCKET::QRG", beside_it), hint)


if __name__ == "__main__":
    unittest.main()
