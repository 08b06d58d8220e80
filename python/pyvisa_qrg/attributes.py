"""The attributes of a session that the backend answers itself, and what it says when the library
refuses a termination character. Everything else goes to the library as it is."""
from typing import Any, Dict

from pyvisa import constants, errors
from pyvisa.constants import ResourceAttribute

from .names import SocketName

MANUFACTURER = "qrgscpi"

#: Settings that describe how the library behaves either way, answered as last set: every
#: response ends at its LF, so a read stops there with or without the termination character
#: enabled (and a response is a whole message, as END would mark it); a program message is
#: complete at its LF however the write that carries it ends.
KEPT_DEFAULTS: Dict[int, Any] = {
    ResourceAttribute.termchar_enabled: True,
    ResourceAttribute.send_end_enabled: True,
}


def fixed(name: SocketName) -> Dict[int, Any]:
    """The read-only attributes the library has no answer for, from the session's name."""
    return {
        ResourceAttribute.resource_name: name.canonical(),
        ResourceAttribute.resource_class: "SOCKET",
        ResourceAttribute.interface_type: constants.InterfaceType.tcpip,
        ResourceAttribute.interface_number: name.board,
        ResourceAttribute.tcpip_port: name.port,
        ResourceAttribute.resource_manufacturer_name: MANUFACTURER,
        ResourceAttribute.resource_lock_state: constants.AccessModes.no_lock,
    }


class UnsupportedTermination(errors.VisaIOError):
    """A read termination that the library cannot end responses with."""

    def __init__(self, character: int) -> None:
        super().__init__(constants.StatusCode.error_nonsupported_attribute_state)
        self.args = (
            "read termination %r is not supported: the generator's responses end with LF only, "
            "so read_termination must be '\\n' (or None)" % chr(character),
        )


def check_library_answer(attribute: int, value: Any, status: int) -> None:
    """Raises, saying why, when the library refuses a termination character: a response ends
    with LF, so that is the only one it takes."""
    if attribute == ResourceAttribute.termchar and status == constants.StatusCode.error_nonsupported_attribute_state:
        raise UnsupportedTermination(value)
