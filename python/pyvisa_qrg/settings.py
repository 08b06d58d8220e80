"""The library's own session attributes (qrgvisa.h), and the process-wide defaults for them that
the backend takes from the environment.

Per resource: inst.set_visa_attribute(QRG_ATTR_PACING, QRG_PACING_FAST). Driver libraries open
their resources themselves and pass no options of their own, so QRG_PACING and QRG_ANSWERS in
the environment set every session the backend opens.
"""
from typing import Dict, Mapping

from pyvisa import constants, errors

#: How the library's worker paces a session: paced (1 ms after every pass, the default) or fast.
QRG_ATTR_PACING = 0x3FFF8000
QRG_PACING_PACED = 0
QRG_PACING_FAST = 1

#: The form of the answers programs parse: the instrument's own (the default) or IEEE 488.2's.
QRG_ATTR_ANSWERS = 0x3FFF8001
QRG_ANSWERS_INSTRUMENT = 0
QRG_ANSWERS_STANDARD = 1

#: How libqrgscpi's sessions start, where the full VISA flavour's start with the standard's time
#: limit (2000 ms), fast pacing and IEEE 488.2's answers: the backend starts the flavour's sessions
#: so, for a program to get the same session from either library.
LIBRARY_DEFAULTS: Dict[int, int] = {
    constants.VI_ATTR_TMO_VALUE: 1000,
    QRG_ATTR_PACING: QRG_PACING_PACED,
    QRG_ATTR_ANSWERS: QRG_ANSWERS_INSTRUMENT,
}

#: The VISA type of each, for reading the value the library writes.
TYPES: Dict[int, str] = {QRG_ATTR_PACING: "ViUInt16", QRG_ATTR_ANSWERS: "ViUInt16"}

#: The environment variable of each attribute and the values it takes, by name.
_VARIABLES = {
    "QRG_PACING": (QRG_ATTR_PACING, {"paced": QRG_PACING_PACED, "fast": QRG_PACING_FAST}),
    "QRG_ANSWERS": (QRG_ATTR_ANSWERS, {"instrument": QRG_ANSWERS_INSTRUMENT, "standard": QRG_ANSWERS_STANDARD}),
}


class UnknownSetting(errors.VisaIOError):
    """An environment variable of the backend with a value it does not know."""

    def __init__(self, variable: str, value: str, names: Mapping[str, int]) -> None:
        super().__init__(constants.StatusCode.error_nonsupported_attribute_state)
        self.args = ("%s=%s is not a setting: use %s" % (variable, value, " or ".join(names)),)


def from_environment(environment: Mapping[str, str]) -> Dict[int, int]:
    """The attributes the environment sets, with their values; unset or empty variables set
    nothing. Raises UnknownSetting for a value that is not one of the names (in any case)."""
    chosen = {}
    for variable, (attribute, names) in _VARIABLES.items():
        value = environment.get(variable, "").strip()
        if not value:
            continue
        if value.lower() not in names:
            raise UnknownSetting(variable, value, names)
        chosen[attribute] = names[value.lower()]
    return chosen
