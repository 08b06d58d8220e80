"""The backend's library object: what pyvisa's ResourceManager and resources call, served by the
library's six working functions and, where the library has no answer, by the backend itself; with
the full VISA flavour also its device clear, status byte and trigger.

libqrgscpi has no resource-manager session (its viOpenDefaultRM refuses by design), so the
backend keeps one of its own; closing it closes every session opened through it.
"""
import os
from collections import OrderedDict
from typing import Any, Dict, Optional, Tuple

from pyvisa import constants, errors, highlevel, rname
from pyvisa.constants import StatusCode
from pyvisa.typing import VISARMSession, VISASession

from . import hints, locate, names, settings
from .binding import LibraryFunctions
from .session import Session

# The library never hands out VI_NULL as a session, so the backend's own cannot meet one of its.
_RESOURCE_MANAGER = VISARMSession(constants.VI_NULL)


class QrgVisaLibrary(highlevel.VisaLibraryBase):
    """pyvisa.ResourceManager("@qrg") or ("PATH@qrg")."""

    @staticmethod
    def get_library_paths() -> Tuple[str, ...]:
        return tuple(locate.library_paths(os.environ))

    @classmethod
    def get_debug_info(cls) -> Dict[str, Any]:
        info: Dict[str, Any] = OrderedDict()
        info["Library paths, in order"] = ["%s (%s)" % (path, path.found_by) for path in cls.get_library_paths()]
        return info

    def _init(self) -> None:
        try:
            self.functions = LibraryFunctions(self.library_path)
        except OSError as error:
            failure = errors.LibraryError.from_exception(error, self.library_path)
            if self.library_path.found_by == locate.LOADER:
                failure = errors.LibraryError("%s (%s)" % (failure, locate.NOT_FOUND))
            raise failure from error
        self.sessions: Dict[int, Session] = {}
        self.manager_open = False

    def _adopt(self, handle: int, name: names.SocketName, defaults: Dict[int, int]) -> VISASession:
        """Every session the backend opens is set up here, before the application sees it: the
        library's own attributes get the process-wide defaults. A library that refuses one (an
        older one without it) closes the session and raises: the user asked for that setting."""
        session = Session(self.functions, handle, name)
        for attribute, value in defaults.items():
            status = session.set_attribute(attribute, value)
            if status < StatusCode.success:
                session.close()
                self.handle_return_value(VISASession(handle), status)
        self.sessions[handle] = session
        return VISASession(handle)

    def _session(self, session: Any) -> Session:
        """The open session of that handle; VI_ERROR_INV_OBJECT (raised) for any other."""
        if session not in self.sessions:
            self.handle_return_value(session, StatusCode.error_invalid_object)
        return self.sessions[session]

    # --- The resource manager ---------------------------------------------------------------

    def open_default_resource_manager(self) -> Tuple[VISARMSession, StatusCode]:
        self.manager_open = True
        return _RESOURCE_MANAGER, self.handle_return_value(None, StatusCode.success)

    def list_resources(self, session: VISARMSession, query: str = "?*::INSTR") -> Tuple[str, ...]:
        return rname.filter(names.listed(os.environ.get(names.LIST_VARIABLE, "")), query)

    def parse_resource_extended(
        self, session: VISARMSession, resource_name: str
    ) -> Tuple[highlevel.ResourceInfo, StatusCode]:
        name = names.parse(resource_name)
        if name is None:
            unknown = highlevel.ResourceInfo(constants.InterfaceType.unknown, 0, None, None, None)
            return unknown, StatusCode.error_invalid_resource_name
        info = highlevel.ResourceInfo(constants.InterfaceType.tcpip, name.board, "SOCKET", name.canonical(), None)
        return info, StatusCode.success

    def open(
        self,
        session: VISARMSession,
        resource_name: str,
        access_mode: constants.AccessModes = constants.AccessModes.no_lock,
        open_timeout: int = constants.VI_TMO_IMMEDIATE,
    ) -> Tuple[VISASession, StatusCode]:
        """Opens the name with the tag added; an open time-out of 0 (pyvisa's) opens normally.
        A default in the environment that is not a setting fails before anything is opened.
        Failures for the usual reasons raise hints.OpenFailure, which says what to do."""
        if session != _RESOURCE_MANAGER or not self.manager_open:
            return VISASession(0), self.handle_return_value(session, StatusCode.error_invalid_object)
        name = names.parse(resource_name)
        if name is None:
            hint = hints.for_name(resource_name)
            raise self._open_failure(session, resource_name, StatusCode.error_invalid_resource_name, hint)
        defaults = settings.from_environment(os.environ)
        handle, status = self.functions.open(name.tagged(), int(access_mode), int(open_timeout))
        if status < StatusCode.success:
            hint = hints.for_status(status, self.functions.folder())
            raise self._open_failure(session, resource_name, status, hint)
        status = self.handle_return_value(session, status)
        return self._adopt(handle, name, defaults), status

    def _open_failure(
        self, session: VISARMSession, resource_name: str, status: int, hint: Optional[str]
    ) -> errors.VisaIOError:
        """What a failed open (status below 0) raises: pyvisa's own error, or hints.OpenFailure
        when there is a hint. The status is recorded as pyvisa records every status."""
        try:
            self.handle_return_value(session, status)
        except errors.VisaIOError as failure:
            return failure if hint is None else hints.OpenFailure(status, resource_name, hint)
        return errors.VisaIOError(status)

    def close(self, session: Any) -> StatusCode:
        if session == _RESOURCE_MANAGER and self.manager_open:
            for handle in list(self.sessions):
                self.sessions.pop(handle).close()
            self.manager_open = False
            return self.handle_return_value(session, StatusCode.success)
        self._session(session)
        return self.handle_return_value(session, self.sessions.pop(session).close())

    # --- Sessions ---------------------------------------------------------------------------

    def read(self, session: VISASession, count: int) -> Tuple[bytes, StatusCode]:
        data, status = self._session(session).read(count)
        return data, self.handle_return_value(session, status)

    def write(self, session: VISASession, data: bytes) -> Tuple[int, StatusCode]:
        count, status = self._session(session).write(data)
        return count, self.handle_return_value(session, status)

    def get_attribute(self, session: Any, attribute: Any) -> Tuple[Any, StatusCode]:
        value, status = self._session(session).get_attribute(attribute)
        return value, self.handle_return_value(session, status)

    def set_attribute(self, session: VISASession, attribute: Any, attribute_state: Any) -> StatusCode:
        return self.handle_return_value(session, self._session(session).set_attribute(attribute, attribute_state))

    def clear(self, session: VISASession) -> StatusCode:
        return self.handle_return_value(session, self._session(session).clear())

    # Only the full flavour has them; with libqrgscpi they are what pyvisa says of any backend.

    def read_stb(self, session: VISASession) -> Tuple[int, StatusCode]:
        if not self.functions.full_flavour:
            return super().read_stb(session)
        value, status = self._session(session).read_stb()
        return value, self.handle_return_value(session, status)

    def assert_trigger(self, session: VISASession, protocol: constants.TriggerProtocol) -> StatusCode:
        if not self.functions.full_flavour:
            return super().assert_trigger(session, protocol)
        return self.handle_return_value(session, self._session(session).assert_trigger(int(protocol)))

    # pyvisa switches events off on every close; there are none to switch off.

    def disable_event(self, session: VISASession, event_type: Any, mechanism: Any) -> StatusCode:
        self._session(session)
        return self.handle_return_value(session, StatusCode.success)

    def discard_events(self, session: VISASession, event_type: Any, mechanism: Any) -> StatusCode:
        self._session(session)
        return self.handle_return_value(session, StatusCode.success)
