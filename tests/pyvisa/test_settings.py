"""The library's own session attributes through the backend: per resource with pyvisa's
get/set_visa_attribute, and as process-wide defaults from QRG_PACING and QRG_ANSWERS, against a
qx-sim process."""
import os
import unittest
from unittest import mock

import pyvisa
from pyvisa import constants, errors
import pyvisa_qrg as qrg
from simulator import setUpModule, sim, tearDownModule  # noqa: F401 (unittest runs them)


class LibrarySettings(unittest.TestCase):
    def setUp(self) -> None:
        self.rm = pyvisa.ResourceManager("@qrg")

    def tearDown(self) -> None:
        self.rm.close()

    def open(self, **environment: str) -> pyvisa.resources.MessageBasedResource:
        with mock.patch.dict(os.environ, environment):
            return self.rm.open_resource(sim.resource, read_termination="\n")

    def settings(self, inst: pyvisa.resources.MessageBasedResource) -> tuple:
        """Pacing, answer form and the form of a boolean answer, as the library has them."""
        return (
            inst.get_visa_attribute(qrg.QRG_ATTR_PACING),
            inst.get_visa_attribute(qrg.QRG_ATTR_ANSWERS),
            inst.query("OUTP?"),
        )

    def test_each_resource_sets_and_reads_them_back(self):
        inst = self.open()
        self.assertEqual(self.settings(inst), (qrg.QRG_PACING_PACED, qrg.QRG_ANSWERS_INSTRUMENT, "OFF"))
        inst.set_visa_attribute(qrg.QRG_ATTR_PACING, qrg.QRG_PACING_FAST)
        inst.set_visa_attribute(qrg.QRG_ATTR_ANSWERS, qrg.QRG_ANSWERS_STANDARD)
        self.assertEqual(self.settings(inst), (qrg.QRG_PACING_FAST, qrg.QRG_ANSWERS_STANDARD, "0"))
        other = self.open()  # sessions are independent
        self.assertEqual(self.settings(other), (qrg.QRG_PACING_PACED, qrg.QRG_ANSWERS_INSTRUMENT, "OFF"))

        # 0x10001 would read as 1 if the value were cut to its 16 bits on the way.
        for attribute in (qrg.QRG_ATTR_PACING, qrg.QRG_ATTR_ANSWERS):
            for value in (2, 0xFFFF, 0x10001):
                with self.subTest(attribute=hex(attribute), value=value):
                    with self.assertRaises(errors.VisaIOError) as raised:
                        inst.set_visa_attribute(attribute, value)
                    self.assertEqual(
                        raised.exception.error_code, constants.StatusCode.error_nonsupported_attribute_state
                    )
        self.assertEqual(self.settings(inst), (qrg.QRG_PACING_FAST, qrg.QRG_ANSWERS_STANDARD, "0"))

    def test_the_environment_sets_every_session_opened(self):
        cases = [
            # (environment, pacing, answer form, OUTP?)
            ({}, qrg.QRG_PACING_PACED, qrg.QRG_ANSWERS_INSTRUMENT, "OFF"),
            ({"QRG_ANSWERS": "standard"}, qrg.QRG_PACING_PACED, qrg.QRG_ANSWERS_STANDARD, "0"),
            ({"QRG_PACING": "fast"}, qrg.QRG_PACING_FAST, qrg.QRG_ANSWERS_INSTRUMENT, "OFF"),
            ({"QRG_PACING": " Fast ", "QRG_ANSWERS": "STANDARD"}, qrg.QRG_PACING_FAST, qrg.QRG_ANSWERS_STANDARD, "0"),
            ({"QRG_PACING": "paced", "QRG_ANSWERS": "instrument"}, qrg.QRG_PACING_PACED, qrg.QRG_ANSWERS_INSTRUMENT, "OFF"),
            ({"QRG_PACING": "", "QRG_ANSWERS": ""}, qrg.QRG_PACING_PACED, qrg.QRG_ANSWERS_INSTRUMENT, "OFF"),
        ]
        for environment, pacing, answers, output in cases:
            with self.subTest(environment):
                inst = self.open(**environment)
                self.assertEqual(self.settings(inst), (pacing, answers, output))
                inst.close()

        inst = self.open(QRG_ANSWERS="standard")  # a default, which the resource may change
        inst.set_visa_attribute(qrg.QRG_ATTR_ANSWERS, qrg.QRG_ANSWERS_INSTRUMENT)
        self.assertEqual(inst.query("OUTP?"), "OFF")

    def test_a_value_that_is_not_a_setting_fails_the_open(self):
        for variable, value, names in [
            ("QRG_PACING", "turbo", "paced or fast"),
            ("QRG_ANSWERS", "1", "instrument or standard"),
        ]:
            with self.subTest(variable), self.assertRaises(qrg.UnknownSetting) as raised:
                self.open(**{variable: value})
            self.assertEqual(str(raised.exception), "%s=%s is not a setting: use %s" % (variable, value, names))
            self.assertEqual(raised.exception.error_code, constants.StatusCode.error_nonsupported_attribute_state)
            self.assertEqual(self.rm.visalib.sessions, {})  # nothing was opened

    def test_a_library_that_refuses_a_default_leaves_no_session_open(self):
        functions = self.rm.visalib.functions
        opened = []

        def open_and_note(*args):
            handle, status = type(functions).open(functions, *args)
            opened.append(handle)
            return handle, status

        refusal = constants.StatusCode.error_nonsupported_attribute  # as a library without it answers
        with mock.patch.object(functions, "open", open_and_note), mock.patch.object(
            functions, "set_attribute", return_value=refusal
        ):
            with self.assertRaises(errors.VisaIOError) as raised:
                self.open(QRG_PACING="fast")
        self.assertEqual(raised.exception.error_code, refusal)
        self.assertEqual(self.rm.visalib.sessions, {})
        self.assertEqual(functions.write(opened[0], b"*IDN?\n")[1], constants.StatusCode.error_invalid_object)


if __name__ == "__main__":
    unittest.main()
