"""Generic signal-generator drivers of pymeasure, written for native-SCPI generators of other
makers, drive the generator through the backend unchanged, as their users would: the driver is
given the resource name and visa_library="@qrg", and QRG_ANSWERS=standard in the environment
(set for this test) gives the answer forms those drivers parse. A driver given the full VISA
flavour's path as visa_library goes through pyvisa's own ctypes backend instead, and needs
neither: the flavour starts with those answer forms. Against a qx-sim process.

Left out, since the generator has no such commands (-113): modulation (OUTP:MOD, AM source and
internal oscillator, LFO), the pulse source keywords SCAL/SQU/FRUN/..., the step-sweep set-up
(SWE:GEN, SWE:MODE, TSW, LIST:RETR, SWE:CONT:STAT), blanking and the reference output.
"""
import os
import unittest
from unittest import mock

from pymeasure.instruments.agilent import Agilent8257D
from pymeasure.instruments.anapico import APSIN12G
from pymeasure.instruments.anritsu import AnritsuMG3692C
from simulator import setUpModule, sim, tearDownModule  # noqa: F401 (unittest runs them)


class GenericDrivers(unittest.TestCase):
    def open(self, driver: type):
        gen = driver(sim.resource, visa_library="@qrg")
        self.addCleanup(gen.adapter.connection.close)
        return gen

    def assertNoErrors(self, gen) -> None:
        self.assertEqual(gen.ask("SYST:ERR?").strip(), '+0,"No error"')

    def test_a_driver_with_frequency_power_sweep_and_output(self):
        gen = self.open(Agilent8257D)
        self.assertEqual(len(gen.id.split(",")), 4)  # maker, model, serial, version

        settings = [
            # (property, value set, value read back); the sweep's centre follows its start and stop
            ("frequency", 2.5e9, 2.5e9),
            ("power", -12.34, -12.34),
            ("start_frequency", 1e9, 1e9),
            ("stop_frequency", 3e9, 3e9),
            ("center_frequency", 2e9, 2e9),
            ("start_power", -20, -20.0),
            ("stop_power", 5, 5.0),
            ("dwell_time", 0.01, 0.01),  # as :SOUR:SWE:DWEL1 0.010
            ("step_points", 101, 101.0),
        ]
        for name, value, expected in settings:
            with self.subTest(name):
                setattr(gen, name, value)
                self.assertEqual(getattr(gen, name), expected)
        gen.center_frequency = 2.5e9  # moves the sweep, keeping its span
        self.assertEqual((gen.start_frequency, gen.stop_frequency), (1.5e9, 3.5e9))

        self.assertIs(gen.is_enabled, False)  # "0"; the word OFF would read as a true string
        gen.enable()
        self.assertIs(gen.is_enabled, True)
        gen.disable()
        self.assertIs(gen.is_enabled, False)
        gen.enable()
        gen.reset()  # the safe state such drivers expect after *RST
        self.assertIs(gen.is_enabled, False)
        self.assertEqual(gen.values("*STB?"), [0.0])  # a decimal number
        self.assertEqual(gen.values("*OPC?"), [1.0])
        self.assertNoErrors(gen)

    def test_drivers_that_parse_the_output_state_as_a_number_or_glue_units(self):
        numeric = self.open(AnritsuMG3692C)  # int(ask(":OUTPUT?")); ":FREQUENCY %e Hz;"
        numeric.frequency, numeric.power = 3.25e9, 7.5
        self.assertEqual((numeric.frequency, numeric.power, numeric.output), (3.25e9, 7.5, False))
        numeric.enable()
        self.assertIs(numeric.output, True)
        numeric.disable()
        self.assertIs(numeric.output, False)
        self.assertNoErrors(numeric)

        glued = self.open(APSIN12G)  # "SOUR:FREQ:CW %eHz;", "SOUR:POW:LEV:IMM:AMPL %gdBm;", OUTP:STAT 1
        glued.frequency, glued.power = 1.125e9, -3
        self.assertEqual((glued.frequency, glued.power), (1.125e9, -3.0))
        glued.enable_rf()
        self.assertEqual(glued.values("OUTP?"), [1.0])
        glued.disable_rf()
        self.assertEqual(glued.values("OUTP?"), [0.0])
        self.assertNoErrors(glued)

    def test_a_driver_on_the_full_flavour_through_pyvisas_own_backend(self):
        library = os.environ["QRG_FLAVOUR_LIBRARY"]
        with mock.patch.dict(os.environ):
            os.environ.pop("QRG_ANSWERS", None)
            gen = Agilent8257D(sim.resource, visa_library=library)
        self.addCleanup(gen.adapter.connection.close)
        self.assertEqual(str(gen.adapter.connection.visalib.library_path), library)  # not the backend
        gen.frequency, gen.power = 1.75e9, -7.5
        self.assertEqual((gen.frequency, gen.power), (1.75e9, -7.5))
        gen.enable()
        self.assertIs(gen.is_enabled, True)
        gen.disable()
        self.assertIs(gen.is_enabled, False)
        self.assertNoErrors(gen)


if __name__ == "__main__":
    unittest.main()
