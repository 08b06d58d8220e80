"""The backend over the full VISA flavour (QRG_FLAVOUR_LIBRARY): clear() is a device clear,
read_stb() and assert_trigger() go to the library, and the sessions otherwise start as
libqrgscpi's; over libqrgscpi (QRG_LIBRARY) the last two are not there. Then where the backend
looks for a library, the flavour first. Against a qx-sim process."""
import os
import tempfile
import time
import unittest
from unittest import mock

import pyvisa
from pyvisa import constants, errors
import pyvisa_qrg as qrg
from pyvisa_qrg import locate
from simulator import setUpModule, sim, tearDownModule  # noqa: F401 (unittest runs them)

PATIENCE_S = 30


class OverTheFullFlavour(unittest.TestCase):
    def setUp(self) -> None:
        self.rm = pyvisa.ResourceManager(os.environ["QRG_FLAVOUR_LIBRARY"] + "@qrg")
        self.inst = self.rm.open_resource(sim.resource, read_termination="\n")

    def tearDown(self) -> None:
        self.rm.close()

    def test_sessions_start_as_libqrgscpis(self):
        self.assertTrue(self.rm.visalib.functions.full_flavour)
        self.assertEqual(self.inst.timeout, 1000)
        self.assertEqual(self.inst.get_visa_attribute(qrg.QRG_ATTR_PACING), qrg.QRG_PACING_PACED)
        self.assertEqual(self.inst.query("OUTP?"), "OFF")
        with mock.patch.dict(os.environ, {"QRG_ANSWERS": "standard"}):
            self.assertEqual(self.rm.open_resource(sim.resource, read_termination="\n").query("OUTP?"), "0")

    def test_clear_after_a_time_out_gives_the_next_query_its_own_answer(self):
        self.inst.write("TRIG:SOUR EXT;:INIT")  # *OPC? then waits for a trigger
        self.inst.timeout = 300
        with self.assertRaises(errors.VisaIOError) as raised:
            self.inst.query("*OPC?")
        self.assertEqual(raised.exception.error_code, constants.StatusCode.error_timeout)
        self.inst.timeout = PATIENCE_S * 1000
        self.inst.clear()
        self.assertIn("QS40", self.inst.query("*IDN?"))
        self.assertEqual(self.inst.query("SYST:ERR?"), '+0,"No error"')

    def test_the_status_byte_and_the_trigger(self):
        self.assertEqual(self.inst.read_stb(), 0)
        self.inst.write("*IDN?")
        deadline = time.monotonic() + PATIENCE_S
        while self.inst.read_stb() != 16 and time.monotonic() < deadline:
            time.sleep(0.001)
        self.assertEqual(self.inst.read_stb(), 16)  # a response waits
        self.assertIn("QS40", self.inst.read())
        self.inst.write("INIT:CONT ON")
        self.inst.assert_trigger()
        self.assertEqual(self.inst.query("SYST:ERR?"), '-211,"Trigger ignored"')


class OverLibqrgscpi(unittest.TestCase):
    def test_there_is_no_status_byte_nor_trigger(self):
        rm = pyvisa.ResourceManager("@qrg")
        try:
            self.assertFalse(rm.visalib.functions.full_flavour)
            with rm.open_resource(sim.resource, read_termination="\n") as inst:
                with self.assertRaises(NotImplementedError):
                    inst.read_stb()
                with self.assertRaises(NotImplementedError):
                    inst.assert_trigger()
                inst.clear()
                self.assertEqual(inst.query("SYST:ERR:COUN?"), "0")
        finally:
            rm.close()

    def test_clear_refuses_once_when_an_answer_given_up_is_still_to_come(self):
        rm = pyvisa.ResourceManager("@qrg")
        try:
            with rm.open_resource(sim.resource, read_termination="\n") as inst:
                # A round of about 1.2 s: *OPC? answers once it ends.
                inst.write("SWE:POIN 6;DWEL 0.2;:FREQ:MODE SWE;:TRIG:SOUR IMM")
                inst.timeout = 200
                with self.assertRaises(errors.VisaIOError):
                    inst.query("INIT;*OPC?")
                with self.assertRaises(qrg.session.AnswersStillToCome):
                    inst.clear()
                inst.timeout = PATIENCE_S * 1000
                self.assertEqual(inst.read(), "+1")  # the late answer, as the refusal said

                inst.timeout = 200
                with self.assertRaises(errors.VisaIOError):
                    inst.query("INIT;*OPC?")
                inst.timeout = PATIENCE_S * 1000
                with inst.ignore_warning(constants.StatusCode.success_max_count_read):
                    self.assertEqual(rm.visalib.read(inst.session, 1)[0], b"+")  # it has come
                inst.clear()  # and is discarded with its rest
                self.assertEqual(inst.query("FREQ:MODE?"), "SWEep")
        finally:
            rm.close()


class WhereTheLibraryIsLookedFor(unittest.TestCase):
    def test_the_flavour_installed_beside_libqrgscpi_goes_first(self):
        with tempfile.TemporaryDirectory() as folder:
            installed = os.path.join(folder, "libqrgscpi.so.0")
            flavour = os.path.join(folder, "libqrgvisa.so.0")
            with mock.patch.object(locate, "_installed", return_value=installed):
                paths = locate.library_paths({})
                self.assertEqual([str(p) for p in paths[:1]], [installed])  # alone in its folder
                open(flavour, "w").close()
                paths = locate.library_paths({"QRG_LIBRARY": "/named/libqrgscpi.so.0"})
        self.assertEqual(
            [(str(p), p.found_by) for p in paths[:3]],
            [
                ("/named/libqrgscpi.so.0", "$QRG_LIBRARY"),  # a library named is taken as it is
                (flavour, locate.INSTALLED),
                (installed, locate.INSTALLED),
            ],
        )
        self.assertEqual(paths[-1].found_by, locate.LOADER)


if __name__ == "__main__":
    unittest.main()
