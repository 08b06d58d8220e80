"""One open session of the library: its I/O goes to the library, the attributes the library has
no answer for are answered here. Calls answer (result, status) with the status as VISA gives it."""
import math
import time
from typing import Any, Tuple

from pyvisa import errors
from pyvisa.constants import ResourceAttribute, StatusCode, VI_TMO_IMMEDIATE, VI_TMO_INFINITE

from . import attributes
from .binding import LibraryFunctions
from .names import SocketName

# Enough for any response the library queues; clear() reads until none is left anyway.
_CLEAR_READ_SIZE = 65536

#: A read that may wait longer waits in slices of this many ms. Python runs its signal handlers
#: only between calls into the library, so Ctrl-C (KeyboardInterrupt) comes through between two
#: slices, even while a read waits without limit for a round that waits for a trigger.
WAIT_SLICE_MS = 100

# Statuses of a read that ended its response (one that stopped at the count is only a part).
_RESPONSE_ENDS = (StatusCode.success, StatusCode.success_termination_character_read)


class AnswersStillToCome(errors.VisaIOError):
    """clear() over libqrgscpi while an answer given up by a read is still to come: that library
    has no device clear, so the answer would reach a later read as if it were that read's own."""

    def __init__(self, owed: int) -> None:
        super().__init__(StatusCode.error_nonsupported_operation)
        self.args = (
            "clear(): %d answer(s) given up by a read (a time-out or Ctrl-C) are still to come, and "
            "libqrgscpi has no device clear to discard them: the next read would get the first of "
            "them. Read them first (e.g. with a longer timeout), or use the full flavour "
            "libqrgvisa, whose clear() discards them" % owed,
        )


class Session:
    def __init__(self, functions: LibraryFunctions, handle: int, name: SocketName) -> None:
        self.functions = functions
        self.handle = handle
        self.fixed = attributes.fixed(name)
        self.kept = dict(attributes.KEPT_DEFAULTS)
        # The library's time limit as last set; reads wait up to it in slices.
        self.timeout_ms, _ = functions.get_attribute(handle, ResourceAttribute.timeout_value)
        # Answers that reads gave up (a time-out, Ctrl-C) and that have not been read since: they
        # come to later reads. Only clear() over libqrgscpi needs the count.
        self.owed = 0

    def close(self) -> int:
        return self.functions.close(self.handle)

    def read(self, count: int) -> Tuple[bytes, int]:
        """The library's read, waiting up to the session's time limit in slices. A slice that
        runs out takes nothing: the response that completes later is there for the next one."""
        try:
            data, status = self._read_in_slices(count)
        except KeyboardInterrupt:
            self.owed += 1
            raise
        if status == StatusCode.error_timeout:
            self.owed += 1
        elif status in _RESPONSE_ENDS and self.owed > 0:
            self.owed -= 1
        return data, status

    def _read_in_slices(self, count: int) -> Tuple[bytes, int]:
        if self.timeout_ms <= WAIT_SLICE_MS:
            return self.functions.read(self.handle, count)
        deadline = None if self.timeout_ms == VI_TMO_INFINITE else time.monotonic() + self.timeout_ms / 1000.0
        try:
            while True:
                wait_ms = WAIT_SLICE_MS if deadline is None else _left_ms(deadline)
                self.functions.set_attribute(self.handle, ResourceAttribute.timeout_value, wait_ms)
                data, status = self.functions.read(self.handle, count)
                if status != StatusCode.error_timeout or wait_ms < WAIT_SLICE_MS:
                    return data, status
        finally:
            self.functions.set_attribute(self.handle, ResourceAttribute.timeout_value, self.timeout_ms)

    def write(self, data: bytes) -> Tuple[int, int]:
        return self.functions.write(self.handle, data)

    def get_attribute(self, attribute: int) -> Tuple[Any, int]:
        for answers in (self.fixed, self.kept):
            if attribute in answers:
                return answers[attribute], StatusCode.success
        return self.functions.get_attribute(self.handle, attribute)

    def set_attribute(self, attribute: int, value: Any) -> int:
        if attribute in self.fixed:
            return StatusCode.error_attribute_read_only
        if attribute in self.kept:
            self.kept[attribute] = bool(value)
            return StatusCode.success
        status = self.functions.set_attribute(self.handle, attribute, int(value))
        attributes.check_library_answer(attribute, value, status)
        if attribute == ResourceAttribute.timeout_value and status >= StatusCode.success:
            self.timeout_ms = int(value)
        return status

    def clear(self) -> int:
        """The full flavour's device clear: every answer still to come is discarded, so the next
        query gets its own.

        libqrgscpi has no device clear: there the responses that are complete and not yet read
        are discarded, and messages still queued or being executed answer later, as they would
        without the clear. Its reads with no time to wait hand over whatever response is
        complete and time out at once when none is. When a read gave up an answer that has not
        come yet, clear() raises AnswersStillToCome (once: the count starts again), since that
        answer would reach the next read as if it were its own.
        """
        if self.functions.full_flavour:
            status = self.functions.clear(self.handle)
            if status >= StatusCode.success:
                self.owed = 0
            return status
        timeout, status = self.functions.get_attribute(self.handle, ResourceAttribute.timeout_value)
        if status < StatusCode.success:
            return status
        status = self.functions.set_attribute(self.handle, ResourceAttribute.timeout_value, VI_TMO_IMMEDIATE)
        try:
            while status >= StatusCode.success:
                _, status = self.functions.read(self.handle, _CLEAR_READ_SIZE)
                if status in _RESPONSE_ENDS and self.owed > 0:
                    self.owed -= 1
        finally:
            self.functions.set_attribute(self.handle, ResourceAttribute.timeout_value, timeout)
        if status != StatusCode.error_timeout:
            return status
        owed, self.owed = self.owed, 0
        if owed > 0:
            raise AnswersStillToCome(owed)
        return StatusCode.success


    def read_stb(self) -> Tuple[int, int]:
        return self.functions.read_stb(self.handle)

    def assert_trigger(self, protocol: int) -> int:
        return self.functions.assert_trigger(self.handle, protocol)


def _left_ms(deadline: float) -> int:
    """The next slice: a whole one, or what is left until deadline (0 once it has passed)."""
    return max(0, min(WAIT_SLICE_MS, math.ceil((deadline - time.monotonic()) * 1000)))
