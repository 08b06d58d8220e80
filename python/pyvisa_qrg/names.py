"""The generator's resource names: TCPIP[board]::host::port::SOCKET, as pyvisa users write them.

The library selects itself by a ``::QRG`` tag at the end of the name; users of the backend may
write it or leave it out, and the backend always hands the library the tagged name. The host
is a name, an IPv4 address or an IPv6 address in brackets; keywords match in any case.
"""
import logging
import re
from typing import List, NamedTuple, Optional

TAG = "::QRG"

#: Names that list_resources answers (sockets cannot be discovered), separated by white space.
LIST_VARIABLE = "QRG_RESOURCES"

_SOCKET = re.compile(
    r"TCPIP(?P<board>\d*)::(?P<host>\[[0-9A-Fa-f:.]+\]|[^:\[\]]+)::(?P<port>\d+)::SOCKET",
    re.IGNORECASE,
)

logger = logging.getLogger("pyvisa_qrg")


class SocketName(NamedTuple):
    board: int
    host: str
    port: int

    def canonical(self) -> str:
        """The name as pyvisa shows it: board given, keywords in upper case, no tag."""
        return "TCPIP%d::%s::%d::SOCKET" % (self.board, self.host, self.port)

    def tagged(self) -> str:
        """The name the library opens."""
        return self.canonical() + TAG


def parse(name: str) -> Optional[SocketName]:
    """The parts of name, or None when it is not a name of ours."""
    if name.endswith(TAG):
        name = name[: -len(TAG)]
    match = _SOCKET.fullmatch(name)
    if match is None:
        return None
    port = int(match.group("port"))
    if not 1 <= port <= 65535:
        return None
    return SocketName(int(match.group("board") or 0), match.group("host"), port)


def listed(text: str) -> List[str]:
    """The canonical forms of the names in text (the list variable); others are logged and left out."""
    result = []
    for name in text.split():
        parsed = parse(name)
        if parsed is None:
            logger.warning("%s: %r is not a TCPIP::host::port::SOCKET name", LIST_VARIABLE, name)
        else:
            result.append(parsed.canonical())
    return result
