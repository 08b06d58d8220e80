"""The library's six working VISA functions, bound with ctypes, and with the full VISA flavour its
resource manager, device clear, status byte and trigger too. Each call answers the library's
status as it is (and its results); what a status means is for the caller to decide."""
import ctypes
import os
from typing import Any, Dict, List, Tuple

from pyvisa import attributes

from . import settings

ViStatus = ctypes.c_int32
ViSession = ctypes.c_uint32
ViUInt32 = ctypes.c_uint32
ViAttr = ctypes.c_uint32
# An attribute value is as wide as a pointer.
ViAttrState = ctypes.c_uint64 if ctypes.sizeof(ctypes.c_void_p) == 8 else ctypes.c_uint32

# How the library writes an attribute's value, by the type VISA (or qrgvisa.h for the library's
# own) gives it; other attributes pyvisa does not know are read as wide as a value can be. The
# buffer has room for any attribute, a string one (256 characters) included, so that no answer
# can write past it.
_VALUE_ROOM = 256
_VALUE_TYPES = {
    "ViUInt8": ctypes.c_uint8,
    "ViBoolean": ctypes.c_uint16,
    "ViUInt16": ctypes.c_uint16,
    "ViInt16": ctypes.c_int16,
    "ViUInt32": ctypes.c_uint32,
    "ViInt32": ctypes.c_int32,
}


class _DlInfo(ctypes.Structure):
    _fields_ = [
        ("dli_fname", ctypes.c_char_p),
        ("dli_fbase", ctypes.c_void_p),
        ("dli_sname", ctypes.c_char_p),
        ("dli_saddr", ctypes.c_void_p),
    ]


def _module_file(function: Any, handle: int) -> str:
    """The file the loader took the library from, whatever name it was asked for; empty when it
    cannot be told."""
    if os.name == "nt":
        path = ctypes.create_unicode_buffer(32768)
        length = ctypes.windll.kernel32.GetModuleFileNameW(ctypes.c_void_p(handle), path, len(path))  # type: ignore
        return path.value if length else ""
    info = _DlInfo()
    dladdr = ctypes.CDLL(None).dladdr
    dladdr.argtypes = [ctypes.c_void_p, ctypes.POINTER(_DlInfo)]
    if not dladdr(ctypes.cast(function, ctypes.c_void_p), ctypes.byref(info)) or not info.dli_fname:
        return ""
    return os.fsdecode(info.dli_fname)


class LibraryFunctions:
    def __init__(self, path: str) -> None:
        """Loads the library at path; OSError when it cannot be loaded."""
        # The VISA calling convention is the C one, except for 32-bit Windows.
        loader = ctypes.WinDLL if os.name == "nt" else ctypes.CDLL  # type: ignore[attr-defined]
        lib = loader(path)
        signatures = {
            "viOpen": [ViSession, ctypes.c_char_p, ViUInt32, ViUInt32, ctypes.POINTER(ViSession)],
            "viClose": [ViSession],
            "viRead": [ViSession, ctypes.c_char_p, ViUInt32, ctypes.POINTER(ViUInt32)],
            "viWrite": [ViSession, ctypes.c_char_p, ViUInt32, ctypes.POINTER(ViUInt32)],
            "viGetAttribute": [ViSession, ViAttr, ctypes.c_void_p],
            "viSetAttribute": [ViSession, ViAttr, ViAttrState],
        }
        _bind(lib, signatures)
        self._lib = lib
        # libqrgscpi refuses to open a resource manager by design; the full flavour has one, and
        # opens its sessions only through it.
        _bind(lib, {"viOpenDefaultRM": [ctypes.POINTER(ViSession)]})
        manager = ViSession()
        self.manager = manager.value if lib.viOpenDefaultRM(ctypes.byref(manager)) == 0 else None
        if self.manager is not None:
            _bind(
                lib,
                {
                    "viClear": [ViSession],
                    "viReadSTB": [ViSession, ctypes.POINTER(ctypes.c_uint16)],
                    "viAssertTrigger": [ViSession, ctypes.c_uint16],
                },
            )

    @property
    def full_flavour(self) -> bool:
        """The library is the full VISA flavour: clear, read_stb and assert_trigger are there."""
        return self.manager is not None

    def folder(self) -> str:
        """The folder of the loaded library, where it looks for the instrument layer; empty when
        it cannot be told."""
        file = _module_file(self._lib.viOpen, self._lib._handle)
        return (os.path.dirname(file) or ".") if file else ""

    def open(self, name: str, access_mode: int, timeout: int) -> Tuple[int, int]:
        """The new session's handle and the status. libqrgscpi needs no resource manager. A
        session of the full flavour starts as libqrgscpi's would (settings.LIBRARY_DEFAULTS)."""
        handle = ViSession()
        status = self._lib.viOpen(self.manager or 0, name.encode(), access_mode, timeout, ctypes.byref(handle))
        if status < 0 or self.manager is None:
            return handle.value, status
        for attribute, value in settings.LIBRARY_DEFAULTS.items():
            refused = self.set_attribute(handle.value, attribute, value)
            if refused < 0:
                self.close(handle.value)
                return 0, refused
        return handle.value, status

    def close(self, handle: int) -> int:
        return self._lib.viClose(handle)

    def read(self, handle: int, count: int) -> Tuple[bytes, int]:
        buffer = ctypes.create_string_buffer(count)
        received = ViUInt32()
        status = self._lib.viRead(handle, buffer, count, ctypes.byref(received))
        return buffer.raw[: received.value], status

    def write(self, handle: int, data: bytes) -> Tuple[int, int]:
        sent = ViUInt32()
        status = self._lib.viWrite(handle, data, len(data), ctypes.byref(sent))
        return sent.value, status

    def get_attribute(self, handle: int, attribute: int) -> Tuple[Any, int]:
        known = attributes.AttributesByID.get(attribute)
        visa_type = known.visa_type if known else settings.TYPES.get(attribute, "")
        room = ctypes.create_string_buffer(_VALUE_ROOM)
        status = self._lib.viGetAttribute(handle, attribute, room)
        return _VALUE_TYPES.get(visa_type, ViAttrState).from_buffer(room).value, status

    def set_attribute(self, handle: int, attribute: int, value: int) -> int:
        return self._lib.viSetAttribute(handle, attribute, value)

    # The full flavour's only.

    def clear(self, handle: int) -> int:
        return self._lib.viClear(handle)

    def read_stb(self, handle: int) -> Tuple[int, int]:
        status_byte = ctypes.c_uint16()
        status = self._lib.viReadSTB(handle, ctypes.byref(status_byte))
        return status_byte.value, status

    def assert_trigger(self, handle: int, protocol: int) -> int:
        return self._lib.viAssertTrigger(handle, protocol)


def _bind(lib: Any, signatures: Dict[str, List[Any]]) -> None:
    for name, arguments in signatures.items():
        function = getattr(lib, name)
        function.argtypes = arguments
        function.restype = ViStatus
