"""pyvisa's high-level API through the backend, as its users drive an instrument, against a
qx-sim process; then pyvisa-shell.

The environment names the library (QRG_LIBRARY), qx-sim (QRG_SIM) and the backend (PYTHONPATH).
"""
import os
import subprocess
import unittest

import pyvisa
from pyvisa import constants, errors
from pyvisa.util import LibraryPath
from pyvisa_qrg import QrgVisaLibrary
from simulator import setUpModule, sim, tearDownModule  # noqa: F401 (unittest runs them)


class HighLevelFlow(unittest.TestCase):
    def setUp(self) -> None:
        self.rm = pyvisa.ResourceManager("@qrg")

    def tearDown(self) -> None:
        self.rm.close()

    def library_write(self, handle: int, message: bytes) -> int:
        """The library's own answer for a handle, past the backend's bookkeeping."""
        return self.rm.visalib.functions.write(handle, message)[1]

    def test_the_library_is_the_one_named_in_the_environment_or_given(self):
        self.assertEqual(self.rm.visalib.library_path, os.environ["QRG_LIBRARY"])
        self.assertEqual(self.rm.visalib.library_path.found_by, "$QRG_LIBRARY")
        given = os.path.realpath(os.environ["QRG_LIBRARY"])  # the same library by another name
        rm = pyvisa.ResourceManager(given + "@qrg")
        self.assertIsNot(rm, self.rm)
        self.assertEqual(rm.visalib.library_path, given)
        with rm.open_resource(sim.resource) as inst:
            self.assertIn("QS40", inst.query("*IDN?"))
        rm.close()

        tried = self.rm.visalib.get_library_paths()
        self.assertEqual(tried[0].found_by, "$QRG_LIBRARY")
        self.assertEqual(tried[-1].found_by, "the loader's search path")
        with self.assertRaises(OSError) as raised:  # what the last place says when it fails too
            QrgVisaLibrary(LibraryPath("/nonexistent/libqrgscpi.so.0", tried[-1].found_by))
        self.assertIn("set $QRG_LIBRARY", str(raised.exception))

    def test_queries_values_timeout_and_terminations(self):
        inst = self.rm.open_resource(sim.resource, read_termination="\n")
        self.assertEqual(type(inst).__name__, "TCPIPSocket")
        self.assertIn("QS40", inst.query("*IDN?"))

        inst.write_ascii_values("LIST:FREQ ", [1e9, 1.5e9, 2e9, 2.5e9])
        self.assertEqual(inst.query_ascii_values("LIST:FREQ:POIN?"), [4.0])
        inst.write("FREQ 2GHZ")
        self.assertEqual(inst.query_ascii_values("FREQ?"), [2e9])

        inst.write_termination = "\n"
        self.assertEqual(inst.query("SYST:ERR?"), '+0,"No error"')
        inst.read_termination = None  # the response as it comes, LF and all
        self.assertEqual(inst.query("SYST:ERR:COUN?"), "0\n")

        inst.timeout = 2500
        self.assertEqual(inst.timeout, 2500)
        self.assertEqual(self.rm.visalib.functions.get_attribute(inst.session, constants.VI_ATTR_TMO_VALUE)[0], 2500)
        inst.timeout = None
        self.assertEqual(inst.timeout, float("inf"))
        inst.timeout = 200
        with self.assertRaises(errors.VisaIOError) as raised:
            inst.read()  # nothing was asked
        self.assertEqual(raised.exception.error_code, constants.StatusCode.error_timeout)
        inst.close()

    def test_a_read_termination_the_library_cannot_honour_is_refused(self):
        inst = self.rm.open_resource(sim.resource, read_termination="\n")
        for termination in ["\r", "\n\r", "\0"]:
            with self.subTest(repr(termination)), self.assertRaises(errors.VisaIOError) as raised:
                inst.read_termination = termination
            self.assertEqual(raised.exception.error_code, constants.StatusCode.error_nonsupported_attribute_state)
            self.assertIn("end with LF", str(raised.exception))
        self.assertEqual(inst.read_termination, "\n")
        self.assertEqual(inst.get_visa_attribute(constants.VI_ATTR_TERMCHAR), 10)
        # The library's own answer, which the backend passes on with the reason.
        self.assertEqual(
            self.rm.visalib.functions.set_attribute(inst.session, constants.VI_ATTR_TERMCHAR, ord("\r")),
            constants.StatusCode.error_nonsupported_attribute_state,
        )
        self.assertEqual(inst.query("SYST:ERR:COUN?"), "0")
        inst.close()

    def test_attributes_of_an_open_resource(self):
        with self.rm.open_resource(sim.resource + "::QRG") as inst:
            port = int(sim.resource.split("::")[2])
            self.assertEqual(inst.resource_name, sim.resource)
            self.assertEqual(inst.resource_class, "SOCKET")
            self.assertEqual(inst.interface_type, constants.InterfaceType.tcpip)
            self.assertEqual(inst.interface_number, 0)
            self.assertEqual(inst.get_visa_attribute(constants.VI_ATTR_TCPIP_PORT), port)
            self.assertEqual(inst.lock_state, constants.AccessModes.no_lock)
            self.assertEqual(inst.resource_manufacturer_name, "qrgscpi")
            self.assertEqual(inst.get_visa_attribute(constants.VI_ATTR_TERMCHAR_EN), True)
            self.assertEqual(inst.send_end, True)
            inst.send_end = False
            self.assertEqual(inst.send_end, False)
            self.assertEqual(inst.query("SYST:ERR:COUN?"), "0\n")
            with self.assertRaises(errors.VisaIOError) as raised:
                inst.set_visa_attribute(constants.VI_ATTR_RSRC_NAME, "TCPIP0::elsewhere::1::SOCKET")
            self.assertEqual(raised.exception.error_code, constants.StatusCode.error_attribute_read_only)
            with self.assertRaises(errors.VisaIOError) as raised:
                inst.get_visa_attribute(constants.VI_ATTR_TCPIP_KEEPALIVE)  # the library's answer
            self.assertEqual(raised.exception.error_code, constants.StatusCode.error_nonsupported_attribute)

    def test_closing_closes_the_library_session(self):
        with self.rm.open_resource(sim.resource) as inst:
            handle = inst.session
        self.assertEqual(self.library_write(handle, b"*IDN?\n"), constants.StatusCode.error_invalid_object)
        with self.assertRaises(errors.InvalidSession):
            inst.query("*IDN?")

        left_open = self.rm.open_resource(sim.resource).session
        self.rm.close()  # closes what was opened through it
        self.assertEqual(self.library_write(left_open, b"*IDN?\n"), constants.StatusCode.error_invalid_object)

    def test_clear_discards_complete_unread_answers(self):
        inst = self.rm.open_resource(sim.resource, read_termination="\n")
        inst.clear()  # nothing to discard
        inst.write("*IDN?")
        with inst.ignore_warning(constants.StatusCode.success_max_count_read):
            self.assertEqual(self.rm.visalib.read(inst.session, 1)[0], b"Q")  # waits for the answer
        inst.clear()
        self.assertEqual(inst.query("SYST:ERR:COUN?"), "0")
        inst.close()

    def test_names_the_manager_lists_and_parses(self):
        os.environ["QRG_RESOURCES"] = "%s tcpip::10.0.0.5::5025::socket::QRG" % sim.resource
        try:
            listed = self.rm.list_resources("?*::SOCKET")
        finally:
            del os.environ["QRG_RESOURCES"]
        self.assertEqual(listed, (sim.resource, "TCPIP0::10.0.0.5::5025::SOCKET"))
        self.assertEqual(self.rm.list_resources(), ())  # the default asks for INSTR resources

        info = self.rm.resource_info("tcpip::[::1]::5025::socket::QRG")
        self.assertEqual(
            tuple(info), (constants.InterfaceType.tcpip, 0, "SOCKET", "TCPIP0::[::1]::5025::SOCKET", None)
        )

    def test_failures_to_open(self):
        for name, status in [
            ("TCPIP0::127.0.0.1::1::SOCKET", constants.StatusCode.error_resource_not_found),
            ("TCPIP0::127.0.0.1::5025::INSTR", constants.StatusCode.error_invalid_resource_name),
        ]:
            with self.subTest(name), self.assertRaises(errors.VisaIOError) as raised:
                self.rm.open_resource(name)
            self.assertEqual(raised.exception.error_code, status)


class PyvisaShell(unittest.TestCase):
    def test_pyvisa_shell_drives_the_generator(self):
        commands = [
            "open " + sim.resource,
            "query *IDN?",
            "timeout 2500",
            "timeout",
            "termchar LF",
            "write FREQ 3GHZ",
            "query FREQ?",
            "attr VI_ATTR_RSRC_NAME",
            "termchar CR",
            "close",
            "exit",
        ]
        shell = subprocess.run(
            ["pyvisa-shell", "-b", "qrg"],
            input="\n".join(commands) + "\n",
            capture_output=True,
            text=True,
            timeout=120,
        )
        self.assertEqual(shell.returncode, 0, shell.stderr)
        self.assertEqual(shell.stderr, "")
        for expected in [
            sim.resource + " has been opened.",
            "Response: Quendrix,QS40",
            "Timeout: 2500ms",
            "Response: 3e+09\n",
            "(open) " + sim.resource + "\n",
            "read termination '\\r' is not supported",
            "The resource has been closed.",
        ]:
            self.assertIn(expected, shell.stdout)


if __name__ == "__main__":
    unittest.main()
