"""What to do when an open fails for one of the usual reasons: the tag in lower case, an INSTR
name, no instrument at the address, or the instrument layer missing beside the library.

qrg-shell gives the same advice in the same words (tools/qrg-shell/OpenHints.cpp); a test holds
the two together.
"""
import os
import re
from typing import Optional

from pyvisa import errors
from pyvisa.constants import StatusCode

from .names import TAG

#: The instrument layer the library loads from its own folder.
INSTRUMENT_LAYER = "QXVISA64.dll" if os.name == "nt" else "libqxvisa.so.0"

# TCPIP[board]::host[::LAN device name]::INSTR; a device name of digits is taken for the port.
_INSTR = re.compile(
    r"TCPIP(?P<board>\d*)::(?P<host>[^:]+|\[[^\]]*\])(?:::(?P<device>[^:]+))?::INSTR", re.IGNORECASE
)


class OpenFailure(errors.VisaIOError):
    """An open that failed, with what to do about it in its text and in ``hint``."""

    def __init__(self, error_code: int, resource_name: str, hint: str) -> None:
        super().__init__(error_code)
        self.hint = hint
        self.args = ("%s (%d): cannot open %s: %s" % (self.abbreviation, error_code, resource_name, hint),)


def _tag_hint(name: str) -> Optional[str]:
    tag = name.upper().find(TAG)
    if tag >= 0 and name[tag : tag + len(TAG)] != TAG:
        return "the tag is upper case: " + name[:tag] + TAG + name[tag + len(TAG) :]
    return None


def _instr_hint(name: str) -> Optional[str]:
    untagged = name[: -len(TAG)] if name.upper().endswith(TAG) else name
    match = _INSTR.fullmatch(untagged)
    if match is None:
        return None
    device = match.group("device") or ""
    port = device if device.isdigit() else "PORT"
    socket = "TCPIP%s::%s::%s::SOCKET%s" % (match.group("board"), match.group("host"), port, TAG)
    hint = "the generator is a SOCKET resource, not an INSTR one: " + socket
    return hint if device.isdigit() else hint + ", PORT being the generator's port"


def _layer_hint(library_folder: str) -> Optional[str]:
    if not library_folder or os.path.exists(os.path.join(library_folder, INSTRUMENT_LAYER)):
        return None
    return (
        "the instrument layer %s is missing: it must lie in %s, beside the library "
        "(cmake --install puts both there)" % (INSTRUMENT_LAYER, library_folder)
    )


def for_name(name: str) -> Optional[str]:
    """What to do about a name the backend does not take, or None."""
    return _tag_hint(name) or _instr_hint(name)


def for_status(status: int, library_folder: str) -> Optional[str]:
    """What to do about a status from the library's viOpen, or None."""
    if status == StatusCode.error_resource_not_found:
        return (
            "no instrument answered at that address, or it refused the start-up: is the generator (or qx-sim) running there, and is the port "
            "right?"
        )
    if status == StatusCode.error_system_error:
        return _layer_hint(library_folder)
    return None
