"""The backend's resource names: what it takes, how it writes them for pyvisa and for the
library, and what it refuses (before any library is loaded)."""
import unittest

from pyvisa_qrg import names


class ResourceNames(unittest.TestCase):
    def test_names_of_ours_with_or_without_the_tag(self):
        cases = [
            # (as written, canonical)
            ("TCPIP0::127.0.0.1::5025::SOCKET", "TCPIP0::127.0.0.1::5025::SOCKET"),
            ("TCPIP0::127.0.0.1::5025::SOCKET::QRG", "TCPIP0::127.0.0.1::5025::SOCKET"),
            ("tcpip::gen-7.lab::65535::socket", "TCPIP0::gen-7.lab::65535::SOCKET"),
            ("TCPIP3::10.0.0.5::1::Socket::QRG", "TCPIP3::10.0.0.5::1::SOCKET"),
            ("TCPIP0::[::1]::5025::SOCKET", "TCPIP0::[::1]::5025::SOCKET"),
            ("TCPIP::[fe80::2:1]::80::SOCKET::QRG", "TCPIP0::[fe80::2:1]::80::SOCKET"),
        ]
        for written, canonical in cases:
            with self.subTest(written):
                name = names.parse(written)
                self.assertIsNotNone(name)
                self.assertEqual(name.canonical(), canonical)
                self.assertEqual(name.tagged(), canonical + "::QRG")

    def test_other_names_are_refused(self):
        for written in [
            "",
            "GPIB0::12::INSTR",
            "TCPIP0::10.0.0.5::INSTR",
            "TCPIP0::10.0.0.5::5025::INSTR",
            "TCPIP0::10.0.0.5::0::SOCKET",
            "TCPIP0::10.0.0.5::65536::SOCKET",
            "TCPIP0::10.0.0.5::SOCKET",
            "TCPIP0::::5025::SOCKET",
            "TCPIP0::::1::5025::SOCKET",  # an IPv6 address needs its brackets
            "TCPIP0::10.0.0.5::5025::SOCKET::qrg",  # the tag is upper case
            "TCPIP0::10.0.0.5::5025::SOCKET::QRG::QRG",
            " TCPIP0::10.0.0.5::5025::SOCKET",
        ]:
            with self.subTest(written):
                self.assertIsNone(names.parse(written))

    def test_the_list_variable_gives_canonical_names_and_leaves_out_the_rest(self):
        with self.assertLogs("pyvisa_qrg", "WARNING") as logged:
            listed = names.listed(" tcpip::10.0.0.5::5025::socket\n GPIB0::1::INSTR\tTCPIP1::gen::80::SOCKET::QRG ")
        self.assertEqual(listed, ["TCPIP0::10.0.0.5::5025::SOCKET", "TCPIP1::gen::80::SOCKET"])
        self.assertIn("GPIB0::1::INSTR", logged.output[0])
        self.assertEqual(names.listed(""), [])


if __name__ == "__main__":
    unittest.main()
