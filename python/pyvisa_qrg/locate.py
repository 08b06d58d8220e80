"""Where the backend looks for the library when ResourceManager("@qrg") names none, in order:
the environment variable, the library installed together with this package, the loader's own
search (ldconfig's cache, LD_LIBRARY_PATH; on Windows the PATH)."""
import ctypes.util
import os
from typing import List, Mapping, Optional

from pyvisa.util import LibraryPath

VARIABLE = "QRG_LIBRARY"
LOADER = "the loader's search path"
NOT_FOUND = "not found: install it, set $%s or name it, ResourceManager('PATH@qrg')" % VARIABLE
_NAME = "qrgscpi"


def _installed() -> Optional[str]:
    try:
        from ._installed import LIBRARY  # written by cmake --install
    except ImportError:
        return None  # a source tree: nothing was installed with it
    return os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), LIBRARY))


def library_paths(environment: Mapping[str, str]) -> List[LibraryPath]:
    """Each place to try, with how it was found."""
    paths = []
    if environment.get(VARIABLE):
        paths.append(LibraryPath(environment[VARIABLE], "$" + VARIABLE))
    installed = _installed()
    if installed:
        paths.append(LibraryPath(installed, "installed with pyvisa_qrg"))
    # Without a find the plain name still goes to the loader, whose refusal says what it tried.
    plain = _NAME + ".dll" if os.name == "nt" else "lib%s.so" % _NAME
    paths.append(LibraryPath(ctypes.util.find_library(_NAME) or plain, LOADER))
    return paths
