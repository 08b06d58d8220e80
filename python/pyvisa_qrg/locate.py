"""Where the backend looks for the library when ResourceManager("@qrg") names none, in order:
1. the library the environment variable names, whichever of the two it is;
2. the library installed together with this package: the full VISA flavour (libqrgvisa,
   qrgvisa.dll) where it was installed beside libqrgscpi, then libqrgscpi;
3. the loader's own search (ldconfig's cache, LD_LIBRARY_PATH; on Windows the PATH): the full
   flavour where the loader finds it, then libqrgscpi.
A library named in ResourceManager("PATH@qrg") is taken as it is. With the full flavour the
backend's clear() is a device clear and read_stb() and assert_trigger() work; the sessions
otherwise behave as libqrgscpi's."""
import ctypes.util
import os
from typing import List, Mapping, Optional

from pyvisa.util import LibraryPath

VARIABLE = "QRG_LIBRARY"
INSTALLED = "installed with pyvisa_qrg"
LOADER = "the loader's search path"
NOT_FOUND = "not found: install it, set $%s or name it, ResourceManager('PATH@qrg')" % VARIABLE
_NAME = "qrgscpi"
_FLAVOUR = "qrgvisa"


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
        folder, name = os.path.split(installed)
        flavour = os.path.join(folder, name.replace(_NAME, _FLAVOUR))
        if os.path.exists(flavour):
            paths.append(LibraryPath(flavour, INSTALLED))
        paths.append(LibraryPath(installed, INSTALLED))
    flavour = ctypes.util.find_library(_FLAVOUR)
    if flavour:
        paths.append(LibraryPath(flavour, LOADER))
    # Without a find the plain name still goes to the loader, whose refusal says what it tried.
    plain = _NAME + ".dll" if os.name == "nt" else "lib%s.so" % _NAME
    paths.append(LibraryPath(ctypes.util.find_library(_NAME) or plain, LOADER))
    return paths
